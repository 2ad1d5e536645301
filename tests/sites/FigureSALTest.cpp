/*
 * Checks the arithmetic of CalcolaUtileSAL and what DlgSAL shows from it. The first two tests need
 * no database: they fill a FigureUtileSAL by hand and compare the results. The SALTest ones write
 * rows with SQL first, then open the window and read its strings, colours and enabled state. Rows
 * must be in place before a window opens, so a later change to the data is checked through a new
 * DlgSAL.
 */
#include "SALFixture.h"

#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "sites/UtileSAL.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(UtileSAL, ProfitWithAndWithoutStockCosts)
{
    // The figures differ enough for most wrong terms to show in the result. With bMag set, the
    // expected labour is 150 - 100 = 50 today and 300 - 100 = 200 at the end, the material 200 -
    // 30 = 170, and bNA adds 70 to make 240.
    FigureUtileSAL base;
    base.T = 1000;
    base.F = 500;
    base.M = 300;
    base.MO = 150;
    base.C = 100;
    base.S = 50;
    base.SF = 100;
    base.MT = 200;
    base.DV = 30;
    base.NA = 70;
    struct Caso
    {
        bool bMag, bNA;
        double SF;
        double oggi, fine;
    } casi[] = {
        {false, false, 100, 500 - (150 + 100 + 50), 1000 - (300 + 100 + 50)},
        {false, true, 100, 500 - (150 + 100 + 50), 1000 - (300 + 100 + 50)}, // 1137 alone counts nothing
        {true, false, 100, 500 - (50 + 170 + 50), 1000 - (200 + 170 + 50)},
        {true, true, 100, 500 - (50 + 240 + 50), 1000 - (200 + 240 + 50)},
        // Services bought above the labour stand for it.
        {true, false, 400, 500 - (400 + 170 + 50), 1000 - (400 + 170 + 50)},
    };
    // Each case starts from a fresh copy of base, so no flag or SF value carries over. In the last
    // one SF 400 exceeds both 150 and 300, so 400 counts in both results: -120 today and 380 at
    // the end.
    for (const Caso& c : casi) {
        FigureUtileSAL f = base;
        f.bConCostiMagazzino = c.bMag;
        f.bCostiMatNA = c.bNA;
        f.SF = c.SF;
        const UtileSAL u = CalcolaUtileSAL(f);
        EXPECT_DOUBLE_EQ(u.dUtileOggi, c.oggi) << c.bMag << c.bNA << c.SF;
        EXPECT_DOUBLE_EQ(u.dUtileFine, c.fine) << c.bMag << c.bNA << c.SF;
    }
}

TEST(UtileSAL, StillToCollect)
{
    // Invoices still to collect are 488 - 88 = 400; work not yet invoiced is 1000 - 300 - 100 -
    // 400 = 200.
    FigureUtileSAL f;
    f.F = 1000;
    f.PC = 300;
    f.S = 100;
    f.FT = 400;
    f.FI = 488;
    f.PF = 88;
    UtileSAL u = CalcolaUtileSAL(f);
    EXPECT_DOUBLE_EQ(u.dDaPrendereFatture, 400);
    EXPECT_DOUBLE_EQ(u.dDaPrendereCantiere, 200);
    EXPECT_DOUBLE_EQ(u.dDaPrendere, 600);
    f.FT = 600; // the work done is invoiced already
    u = CalcolaUtileSAL(f);
    EXPECT_DOUBLE_EQ(u.dDaPrendereCantiere, 0);
}

TEST_F(SALTest, ColoursOfProfitAndOfWhatIsStillToCollect)
{
    const QString r = riga(10, 1, 0, 100);
    exec(QStringLiteral("UPDATE SAL SET COSTO = 10 WHERE ID = ") + r); // profit exactly 0
    DlgSAL dlg;
    apri(dlg);
    auto colore = [&](int id) { return dlg.GetDlgItemAs<QS_Label>(id)->GetTextColor(); };
    // Price 10 less cost 10: a profit of nought still counts as green, and red starts below it.
    EXPECT_EQ(dlg.m_strUtileOggi, QStringLiteral("0,00"));
    EXPECT_EQ(colore(DlgSAL::IDC_UTILE_OGGI), RGB(0, 255, 0));
    EXPECT_EQ(dlg.m_strDaPrendere, QStringLiteral("10,00"));
    EXPECT_EQ(colore(DlgSAL::IDC_DA_PRENDERE_LBL), RGB(0, 255, 0));
    // A discount typed by the user counts as it leaves the field.
    dlg.SetDlgItemText(DlgSAL::IDC_SCONTOU, QStringLiteral("20"));
    // Setting the text moves no focus, so the notification is sent by hand; 0 - 20 then gives
    // -20,00.
    dlg.OnCommand(DlgSAL::IDC_SCONTOU, EN_KILLFOCUS);
    EXPECT_EQ(dlg.m_strUtileOggi, QStringLiteral("-20,00"));
    EXPECT_EQ(colore(DlgSAL::IDC_UTILE_OGGI), RGB(255, 0, 0));
    exec(QStringLiteral("UPDATE SAL SET PREZZO = 50"));
    DlgSAL dlg2;
    apri(dlg2);
    // The full 50,00 is expected: the discount of 20 typed in the first window does not reach this
    // one. 10,00 was green above, 50,00 is red.
    EXPECT_EQ(dlg2.m_strDaPrendere, QStringLiteral("50,00"));
    EXPECT_EQ(dlg2.GetDlgItemAs<QS_Label>(DlgSAL::IDC_DA_PRENDERE_LBL)->GetTextColor(), RGB(255, 0, 0));
    // Ticking 1125 enables 1137.
    EXPECT_FALSE(dlg2.GetDlgItem(DlgSAL::IDC_COSTI_NA)->isEnabled());
    dlg2.CheckDlgButton(DlgSAL::IDC_UTILE_MAG, 1);
    dlg2.OnCommand(DlgSAL::IDC_UTILE_MAG, BN_CLICKED);
    EXPECT_TRUE(dlg2.GetDlgItem(DlgSAL::IDC_COSTI_NA)->isEnabled());
}

// A row without price lists a nought total: the rows below it still count.
TEST_F(SALTest, RowWithoutPriceDoesNotStopTheSums)
{
    riga(10, 1, 0, 100, QStringLiteral("A"), 1);
    const QString vuota = riga(10, 1, 0, 100, QStringLiteral("B"), 2);
    riga(20, 1, 0, 50, QStringLiteral("C"), 3, 4);
    exec(QStringLiteral("UPDATE SAL SET PREZZO = NULL WHERE ID = ") + vuota);
    DlgSAL dlg;
    apri(dlg);
    ASSERT_EQ(dlg.ListaSAL()->GetItemText(1, DlgSAL::ColTotale), QStringLiteral("0,00"));
    // 10 + 0 + 20 = 30 in all; done is 10 + 0 + half of 20 = 20. The labour of 4 is on the last
    // row alone, so its half, 2, shows that the sums went past the empty one.
    EXPECT_EQ(dlg.m_strTotale, QStringLiteral("30,00"));
    EXPECT_EQ(dlg.m_strFatto, QStringLiteral("20,00"));
    EXPECT_EQ(dlg.m_strCostoMO, QStringLiteral("4,00"));
    EXPECT_EQ(dlg.m_strCostoMOOggi, QStringLiteral("2,00"));
}

// A read refused (the file rewritten under the program) shows no cost figure: before, the boxes
// read "-1,00", the error's own result, as if it were a cost.
TEST_F(SALTest, UnaLetturaRifiutataNonMostraCifreDeiCosti)
{
    // 10 tiles on hand at 4,00: 40,00 of stock; a sales note from the site of 25,00.
    exec({QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES (12, %1, 10, "
                         "0, 0, 10)")
              .arg(m_idArticolo),
          QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA) VALUES (#2009/03/05#, '1', 12)")});
    // A separate call, because the note's ID is read while this statement is being built and its
    // header must already be stored.
    exec(QStringLiteral("INSERT INTO DDTVENEL (IDDDTV, IDART, IDCANTDA, QUANTITA, PREZZO, IMPORTO) VALUES (%1, %2, 12, 5, "
                        "5, 25)")
             .arg(text(QStringLiteral("SELECT TOP 1 ID FROM DDTVEN ORDER BY ID DESC")), m_idArticolo));
    const int costi[] = {DlgSAL::IDC_COSTO_GIACENZA, DlgSAL::IDC_MAGAZZINO, DlgSAL::IDC_DDT_VENDITA,
                         DlgSAL::IDC_MAT_NA, DlgSAL::IDC_SERVIZI_FATT};
    {
        // A first window on the intact file proves that these boxes do get figures, so blanks
        // further down can only come from the refused reads.
        DlgSAL dlg;
        apri(dlg);
        EXPECT_EQ(dlg.GetDlgItemText(DlgSAL::IDC_COSTO_GIACENZA), QStringLiteral("40,00"));
        EXPECT_EQ(dlg.GetDlgItemText(DlgSAL::IDC_DDT_VENDITA), QStringLiteral("25,00"));
    }
    const QString file = folder->databasePath(), altro = file + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(file, altro));
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start
    DlgSAL dlg;
    dlg.m_strIDCantiere = QStringLiteral("12");
    dlg.m_strDataInizio = QStringLiteral("01/03/09");
    // Opened step by step, so that the file is rewritten after InitDialog and before the timer
    // fires.
    dlg.InitDialog();
    {
        // The same bytes are written back in place, so the data does not differ. The inner scope
        // closes both files, which flushes the copy before the window reads again.
        QFile f(altro), g(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(f.readAll());
    }
    desk->boxes.clear();
    dlg.FireTimer(1);
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(desk->boxes.empty());
    for (const QString& t : desk->boxTexts())
        EXPECT_TRUE(t.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"))) << qPrintable(t);
    for (int id : costi)
        EXPECT_FALSE(dlg.GetDlgItemText(id).contains(QStringLiteral("-1"))) << id << ": " << qPrintable(dlg.GetDlgItemText(id));
    // IDC_SERVIZI_FATT is left out here: it is only required not to show "-1".
    for (int id : {DlgSAL::IDC_COSTO_GIACENZA, DlgSAL::IDC_MAGAZZINO, DlgSAL::IDC_DDT_VENDITA, DlgSAL::IDC_MAT_NA})
        EXPECT_EQ(dlg.GetDlgItemText(id), QString()) << id;
}
