// The progress statement's accounts as the office reads them: what the invoices still have to
// collect once credit notes are netted (window, print and mail), a billed row kept, the figures
// after the estimate is saved from the statement, and the material not yet bought at its net
// price.
#include "sites/SALFixture.h"

#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "estimates/DlgPreventivo.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include "support/PdfLetto.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using L = DlgSAL;

// The text of a PDF as a reader extracts it.
QString TestoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The footer of the printed statement: what is still to collect.
QString TotaleStampato(const QString& testo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Totale SAL\\(\u20AC\\):\\s+(-?[0-9.]+,[0-9]{2})")).match(testo);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(assente)");
}

} // namespace

class ContiSALTest : public SALTest
{
protected:
    void premi(DlgSAL& dlg, int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
    // The statement mailed on 5 March 2009: the PDF's text.
    QString pdfDelGiorno(DlgSAL& dlg)
    {
        theApp.m_strNome = QStringLiteral("Edil Rossi");
        DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
        premi(dlg, L::IDC_MAIL);
        DlgSAL::ImpostaOggi(QDate());
        theApp.m_strNome.clear();
        return TestoPdf(prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf"));
    }
};

// 1.220,00 invoiced, 244,00 credited and 976,00 paid: nothing left to collect.
TEST_F(ContiSALTest, CreditNotesLowerWhatTheInvoicesStillCollect)
{
    const QString fatt = fattura(1000, 220, false);
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('1', #2009/03/04#, "
                        "%1, 200, 44, 244)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, TIPO) VALUES (%1, 'Saldo', #2009/03/04#, "
                        "976, 2)")
             .arg(fatt));
    DlgSAL dlg;
    apri(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_FATTURE_IVA), QStringLiteral("1.220,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_PAG_FATT), QStringLiteral("976,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_DA_PRENDERE_FATT), QStringLiteral("0,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_DA_PRENDERE), QStringLiteral("0,00"));
    EXPECT_EQ(dlg.GetDlgItemAs<QS_Label>(L::IDC_DA_PRENDERE_LBL)->GetTextColor(), RGB(0, 255, 0));
    // The print that goes by mail says the same.
    const QString testo = pdfDelGiorno(dlg);
    EXPECT_EQ(TotaleStampato(testo), QStringLiteral("0,00")) << qPrintable(testo);
    ASSERT_EQ(desk->mails.size(), 1u);

    // A second invoice still unpaid counts in full beside it.
    fattura(100, 22, false);
    DlgSAL dlg2;
    apri(dlg2);
    EXPECT_EQ(dlg2.GetDlgItemText(L::IDC_DA_PRENDERE_FATT), QStringLiteral("122,00"));
}

// A row an invoice line bills stays, and the message names the invoice; the row the invoice
// bills through its estimate line too.
TEST_F(ContiSALTest, RowBilledByAnInvoiceIsNotDeleted)
{
    const QString diretta = riga(10, 100, 0, 100, QStringLiteral("Tracce"), 1);
    const QString daPreventivo = riga(10, 50, 0, 100, QStringLiteral("Posa"), 2);
    exec(QStringLiteral("UPDATE SAL SET IDPREVEL = 77 WHERE ID = ") + daPreventivo);
    const QString libera = riga(10, 1, 0, 100, QStringLiteral("Pulizia"), 3);
    const QString fatt = fattura(1000, 220, false);
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, QUANTITA, PREZZO, IDSALEL) VALUES (%1, 2, "
                        "'Tracce', 100, 10, %2)")
             .arg(fatt, diretta));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, QUANTITA, PREZZO, IDPREVEL) VALUES (%1, 2, "
                        "'Posa', 50, 10, 77)")
             .arg(fatt));
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* l = dlg.ListaSAL();
    for (const QString& id : {diretta, daPreventivo}) {
        SCOPED_TRACE(id.toStdString());
        messaggi.clear();
        l->m_nCurItem = rigaDi(dlg, id);
        premi(dlg, L::IDC_ELIMINA);
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("Impossibile cancellare l'elemento:"))) << qPrintable(messaggi[0]);
        EXPECT_TRUE(messaggi[0].contains(QStringLiteral("\tFattura N\u00B0 7/2009 - Del: 03/03/09;")))
            << qPrintable(messaggi[0]);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE ID = ") + id), QStringLiteral("1"));
        EXPECT_GE(rigaDi(dlg, id), 0);
    }
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_TOTALE), QStringLiteral("1.510,00"));
    // A row no invoice bills goes after the question.
    messaggi.clear();
    l->m_nCurItem = rigaDi(dlg, libera);
    premi(dlg, L::IDC_ELIMINA);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("Sei sicuro di voler cancellare l'elemento:")));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE ID = ") + libera), QStringLiteral("0"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_TOTALE), QStringLiteral("1.500,00"));
}

// The estimate saved from "Preventivo": 2 pieces at 20,00 (cost 4,00) become 5; the figures and
// the print follow the rows.
TEST_F(ContiSALTest, FiguresFollowTheEstimateSavedFromTheStatement)
{
    lineaPreventivo(true, 20, 2);
    DlgSAL dlg;
    apri(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_TOTALE), QStringLiteral("40,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_COSTO_MAT), QStringLiteral("8,00"));
    bool bSalvato = false;
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& p) {
        p.FireTimer(6);
        QS_ListCtrl* g = p.Griglia();
        int r = -1;
        for (int i = 0; i < g->GetItemCount(); ++i)
            if (g->GetItemText(i, COL_NOME) == QLatin1String("Piastrella 20x20")) r = i;
        EXPECT_GE(r, 0);
        if (r < 0) return IDCANCEL;
        p.activateWindow();
        g->m_nCurItem = r;
        EXPECT_TRUE(g->EditCell(r, COL_QTA));
        auto* e = qobject_cast<QS_ListInPlaceEdit*>(g->GetInPlaceEditor());
        EXPECT_NE(e, nullptr);
        if (!e) return IDCANCEL;
        QTest::keyClicks(e, QStringLiteral("5"));
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        // F10 saves the estimate.
        QTest::keyClick(g, Qt::Key_F10);
        QApplication::processEvents();
        bSalvato = text(QStringLiteral("SELECT QUANTITA FROM PREVENTIVIEL WHERE IDCANT = 12")) == QLatin1String("5");
        return IDOK;
    });
    premi(dlg, L::IDC_PREVENTIVO);
    ASSERT_TRUE(bSalvato) << qPrintable(messaggi.join(QLatin1Char('|')));
    ASSERT_EQ(dlg.ListaSAL()->GetItemText(0, L::ColTotale), QStringLiteral("100,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_TOTALE), QStringLiteral("100,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_FATTO), QStringLiteral("100,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_COSTO_MAT), QStringLiteral("20,00"));
    // Nothing paid or invoiced: the whole 100,00 is still to collect, on screen and on paper.
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_DA_PRENDERE), QStringLiteral("100,00"));
    EXPECT_EQ(TotaleStampato(pdfDelGiorno(dlg)), QStringLiteral("100,00"));
}

// 10 pieces estimated, bought at 10,00 less 10 %: 90,00 not yet bought, as the material cost.
TEST_F(ContiSALTest, MaterialNotYetBoughtAtTheNetPurchasePrice)
{
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 10, SCOACQ = 10"));
    lineaPreventivo(true, 20, 10);
    DlgSAL dlg;
    apri(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_MAT_NA), QStringLiteral("90,00"));
    EXPECT_EQ(dlg.GetDlgItemText(L::IDC_COSTO_MAT), QStringLiteral("90,00"));
    // 4 of them at the site already: 6 still to buy.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES (12, %1, 1, 3, "
                        "0, 4)")
             .arg(m_idArticolo));
    DlgSAL dlg2;
    apri(dlg2);
    EXPECT_EQ(dlg2.GetDlgItemText(L::IDC_MAT_NA), QStringLiteral("54,00"));
}

// The statement's site and client blocks stand side by side: a client's name of 66 characters
// and a site's name as long, beside a firm's name of 45 characters and a long fiscal line,
// print every word, none over another, on one page.
TEST_F(ContiSALTest, LongNamesSideBySidePrintWhole)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QString cantiere = QStringLiteral("Ristrutturazione completa Residenza Parco dei Tigli scala C piano terzo");
    exec(QStringLiteral("UPDATE CLIENTI SET NOME = '%1' WHERE ID = %2")
             .arg(pdfletto::lunghi::kClienteSql, m_idCliente));
    exec(QStringLiteral("UPDATE CANTIERI SET NOME = '%1' WHERE ID = 12").arg(cantiere));
    fattura(1000, 220, false);
    DlgSAL dlg;
    apri(dlg);
    theApp.m_strLineaFiscale = pdfletto::lunghi::kLineaFiscale;
    theApp.m_strNome = pdfletto::lunghi::kDitta;
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    premi(dlg, L::IDC_MAIL);
    DlgSAL::ImpostaOggi(QDate());
    theApp.m_strNome.clear();
    theApp.m_strLineaFiscale.clear();
    const QString pdf = prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfletto::Difetti(pdf, {pdfletto::lunghi::kCliente, cantiere, pdfletto::lunghi::kDitta,
                                      pdfletto::lunghi::kLineaFiscale}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
}
