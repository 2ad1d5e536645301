// The delivery-note tests' fixture: the document fixture with sites that have addresses,
// suppliers, stock rows, the editor opened as the archive opens it, and the stock as every
// document adds it up, to compare with MAGAZZINIC after each scenario.
#pragma once

#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "app/NumberText.h"
#include "sales_delivery/DlgDdtVendita.h"

#include <QDate>
#include <QLabel>

#include <map>
#include <memory>
#include <utility>

class DdtTest : public DocumentoTest
{
protected:
    static QString sito(const QString& nome, const QString& idCl, const QString& via = QStringLiteral("Via Po 2"))
    {
        exec(QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL, INDIRIZZO, CAP, CITTA, PROV) VALUES ('%1', %2, '%3', "
                            "'10100', 'Torino', 'TO')")
                 .arg(q(nome), idCl, q(via)));
        return ultimo("CANTIERI");
    }
    static QString fornitore(const QString& nome)
    {
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, ADDRESS, CAP, CITTA, PROV, PIVA, CFISCALE) VALUES ('%1', "
                            "'Via Forni 3', '40100', 'Bologna', 'BO', 'IT999', 'CF999')")
                 .arg(q(nome)));
        return ultimo("FORNITORI");
    }
    // Initial stock of an article at a site.
    static void giacenza(const QString& sito, const QString& art, double q)
    {
        exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES (%1, %2, %3, "
                            "0, 0, %3)")
                 .arg(sito, art)
                 .arg(q));
    }
    // A stored note written directly, with one line per (article, quantity).
    static QString nota(const QString& cod, const QString& da, const QString& a, int tipo,
                        const std::vector<std::pair<QString, double>>& righe, const QString& data = QStringLiteral("2025-03-05"))
    {
        exec(QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, IMPONIBILE, IVA, TOTALE, CAUSALE) "
                            "VALUES ('%1', '%2', %3, %4, %5, 100, 22, 122, 'VENDITA')")
                 .arg(data, cod, da, a)
                 .arg(tipo));
        const QString id = ultimo("DDTVEN");
        for (const auto& [art, qta] : righe)
            exec(QStringLiteral("INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, IDCANTDA, "
                                "IDCANTA) VALUES (%1, %2, %3, 10, 10, 22, 12.2, %4, %5)")
                     .arg(art, id)
                     .arg(qta)
                     .arg(da, a));
        return id;
    }

    // The editor as the archive opens it: new (""), to modify (id) or a copy of (template).
    static std::unique_ptr<DlgDdtVendita> Editor(const QString& id = QString(), const QString& modello = QString())
    {
        auto d = std::make_unique<DlgDdtVendita>();
        d->m_strID = id;
        d->m_strIDCarica = id.isEmpty() ? modello : id;
        Apri(*d);
        return d;
    }
    static void ScegliTesto(CDialog& d, int id, const QString& testo)
    {
        const int i = Voce(d, id, testo);
        ASSERT_GE(i, 0) << qPrintable(testo);
        Scegli(d, id, i);
    }
    static QStringList Voci(CDialog& d, int id)
    {
        QStringList l;
        auto* c = d.GetDlgItemAs<QComboBox>(id);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // The choices the note's grid gets for cell (r, c), through the window's own handler.
    static QStringList ScelteDdt(DlgDdtVendita& d, int r, int c)
    {
        QStringList l;
        d.Griglia()->m_nCurItem = r;
        d.OnListEditBeginDdt(WPARAM(c), reinterpret_cast<LPARAM>(&l));
        return l;
    }
    static QString Etichetta(CDialog& d, int id) { return static_cast<QLabel*>(d.GetDlgItem(id))->text(); }

    // Departure, reason and destination chosen as the user does.
    static void Testata(DlgDdtVendita& d, const QString& da, const QString& tipo, const QString& a)
    {
        ScegliTesto(d, DlgDdtVendita::IDC_DA_CANTIERE, da);
        ScegliTesto(d, DlgDdtVendita::IDC_CAUSALE_TIPO, tipo);
        ScegliTesto(d, IDC_DOC_CANTIERE, a);
    }

    // MAGAZZINIC as every document adds it up: initial + loads - unloads per (site, article).
    static void VerificaMagazzino()
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT IDCANT, IDART, QINIZ, QGIACE FROM MAGAZZINIC"));
        int n = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++n) {
            const QString c = QString::number(rs.GetFieldValue(0).lVal);
            const QString a = QString::number(rs.GetFieldValue(1).lVal);
            auto numero = [](const COleVariant& v) { return v.vt == VT_R8 ? v.dblVal : v.vt == VT_I4 ? double(v.lVal) : 0.0; };
            const double iniz = numero(rs.GetFieldValue(2));
            const double giace = numero(rs.GetFieldValue(3));
            auto somma = [](const QString& sql) { return cell(sql).toDouble(); };
            const double carichi =
                somma(QStringLiteral("SELECT Sum(QUANTITA) FROM DDTACQEL WHERE IDCANTIERE=%1 AND IDART=%2").arg(c, a)) +
                somma(QStringLiteral("SELECT Sum(DDTVENEL.QUANTITA) FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = "
                                     "DDTVENEL.IDDDTV WHERE DDTVEN.IDTIPO<3 AND DDTVENEL.IDCANTA=%1 AND IDART=%2")
                          .arg(c, a));
            const double scarichi =
                somma(QStringLiteral("SELECT Sum(QUANTITA) FROM DDTVENEL WHERE IDCANTDA=%1 AND IDART=%2").arg(c, a)) +
                somma(QStringLiteral("SELECT Sum(QUANTITA) FROM FATTUREVEL WHERE TIPO=1 AND IDCANT=%1 AND IDARTSER=%2")
                          .arg(c, a));
            EXPECT_DOUBLE_EQ(giace, iniz + carichi - scarichi) << "site " << c.toStdString() << " article " << a.toStdString();
        }
        EXPECT_GT(n, 0);
    }
    static double Giace(const QString& sito, const QString& art)
    {
        return cell(QStringLiteral("SELECT QGIACE FROM MAGAZZINIC WHERE IDCANT=%1 AND IDART=%2").arg(sito, art)).toDouble();
    }
};
