// The sales-invoice tests' fixture: the document editors' fixture with progress rows, estimate
// lines, lines already billed, payment types and payments.
#pragma once

#include "documents/DocumentoFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "app/NumberText.h"

class FatturaTest : public DocumentoTest
{
protected:
    // A progress row of the site: qty × done % at price, no discount.
    static QString rigaSAL(const QString& sito, const QString& ser, double qta, double perc,
                           double prezzo = 50, const QString& idPrevEl = QStringLiteral("0"))
    {
        // The row carries its service's rate, as the program writes it.
        exec(QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, "
                            "NOTE, COSTO, IDPREVEL, IVA) VALUES (%1, %2, 'Posa %3', %3, %4, 0, %5, 'nota sal', 20, "
                            "%6, (SELECT IVA FROM SERVIZI WHERE ID = %1))")
                 .arg(ser, sito)
                 .arg(qta)
                 .arg(prezzo)
                 .arg(perc)
                 .arg(idPrevEl));
        return ultimo("SAL");
    }
    // An estimate of the site (IDCANT written only while confirmed).
    static QString preventivo(const QString& idCl, const QString& sito)
    {
        exec(QStringLiteral(
                 "INSERT INTO PREVENTIVI (COD, IDCL, IDCANT, CONF, DATA) VALUES ('P1', %1, %2, TRUE, "
                 "#2026/01/10#)")
                 .arg(idCl, sito));
        return ultimo("PREVENTIVI");
    }
    static QString rigaPreventivo(const QString& prev, const QString& sito, int tipo, const QString& idArt,
                                  double qta, const QString& nome = QStringLiteral("Riga"),
                                  double prezzo = 20, double iva = 22)
    {
        exec(
            QStringLiteral(
                "INSERT INTO PREVENTIVIEL (IDPREV, IDART, QUANTITA, PREZZO, SCONTO, IVA, NOTE, TIPO, MISURA, "
                "NOME, IDCANT, TOTALE) VALUES (%1, %2, %3, %4, 0, %5, 'nota prev', %6, 'PZ', '%7', %8, 0)")
                .arg(prev, idArt)
                .arg(qta)
                .arg(prezzo)
                .arg(iva)
                .arg(tipo)
                .arg(q(nome), sito));
        return ultimo("PREVENTIVIEL");
    }
    // A line of some other invoice that billed `qta` of a source row (IDSALEL or IDPREVEL).
    static void fatturato(const char* colonna, const QString& id, double qta)
    {
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, QUANTITA, TIPO, %1) VALUES (999, %2, 1, %3)")
                 .arg(QLatin1String(colonna))
                 .arg(qta)
                 .arg(id));
    }
    static QString tipoPag(const QString& nome)
    {
        exec(QStringLiteral("INSERT INTO TIPOPAG (NOME) VALUES ('%1')").arg(q(nome)));
        return ultimo("TIPOPAG");
    }
    // A payment of kind 2 of the invoice.
    static void pagamento(const QString& idFatt, double importo, const QString& data)
    {
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (%1, 2, %2, #%3#)")
                 .arg(idFatt)
                 .arg(importo)
                 .arg(data));
    }
    // A date typed as a person types it into the date box idData, entered with Tab from the
    // number box of the active window: the digits only, as the field moves on by itself after
    // two digits of day and of month.
    static void DigitaData(CDialog& d, int idData, const QString& testo)
    {
        if (!d.isActiveWindow()) {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        }
        QWidget* numero = d.GetDlgItem(IDC_DOC_NUMERO);
        QWidget* data = d.GetDlgItem(idData);
        numero->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(numero, Qt::Key_Tab);
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(data, testo);
        QTest::keyClick(data, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The number box clicked, its text selected with Ctrl+A and typed over.
    static void DigitaNumero(CDialog& d, const QString& testo)
    {
        auto* e = d.GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, testo);
    }
    // The grid's lines (rows with a name).
    static int Linee(const EditorDocumento& d)
    {
        int n = 0;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (!T(d, r, COL_NOME).trimmed().isEmpty()) ++n;
        return n;
    }
    // Text and background colour of a grid row.
    static std::pair<COLORREF, COLORREF> Colori(const EditorDocumento& d, int r)
    {
        COLORREF bk = 0, tx = 0;
        QS_ListCtrl* l = d.Griglia();
        const int cur = l->m_nCurItem;
        l->m_nCurItem = -1; // the current row is drawn highlighted
        l->GetCellDrawColors(r, COL_NOME, bk, tx);
        l->m_nCurItem = cur;
        return {tx, bk};
    }
};
