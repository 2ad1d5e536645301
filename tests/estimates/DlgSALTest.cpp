/*
 * Drives the progress statement window DlgSAL over stored rows and checks its two lists, its
 * figures and what it writes back. Each test first inserts its data with riga, lineaPreventivo,
 * fattura or anticipo, whose returned identities find the rows again later, and only then opens
 * the window with apri. The editors a button opens are answered by handlers given to
 * desk->onModal, which have to be in place before the click. Results are read from the grids, from
 * the dialog's public strings and, where a write matters, straight from the tables.
 */
#include "sites/SALFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "credit_payments/DlgPagamento.h"
#include "estimates/DlgPreventivo.h"
#include "sites/DlgSAL_el.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {
using L = DlgSAL;
}

// One progress row, one confirmed and one unconfirmed estimate line, an advance and an invoice are
// enough to make every figure differ from its neighbours, so a sum that takes in the wrong source
// shows up.
TEST_F(SALTest, ListsProgressRowsAndConfirmedEstimateLinesWithTheirFigures)
{
    const QString r = riga(10, 3, 5, 50, QStringLiteral("Posa"), 0, 2);
    const QString conf = lineaPreventivo(true);
    lineaPreventivo(false);
    anticipo(100);
    fattura(200, 44, true);
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* l = dlg.ListaSAL();
    // The unconfirmed estimate line is left out: only the progress row and the confirmed line are
    // listed.
    ASSERT_EQ(l->GetItemCount(), 2);
    const int p = rigaDi(dlg, r);
    // 3 x 10,00 less 5 % is 28,50; at 50 % done the balance on the next line is 14,25.
    EXPECT_EQ(l->GetItemText(p, L::ColTotale), QStringLiteral("28,50"));
    EXPECT_EQ(l->GetItemText(p, L::ColSaldoSal), QStringLiteral("14,25"));
    EXPECT_EQ(l->GetItemText(p, L::ColCodice), QStringLiteral("MO01"));
    // The last argument asks for an estimate line. Progress rows and estimate lines come from two
    // tables, so the same identity can occur in both and the number alone doesn't tell which row
    // is meant.
    const int a = rigaDi(dlg, conf, true);
    ASSERT_GE(a, 0);
    EXPECT_EQ(l->GetItemText(a, L::ColCodice), QStringLiteral("PI01"));
    EXPECT_EQ(l->GetItemText(a, L::ColData), QStringLiteral("10/02/09"));
    // An estimate's article line counts as wholly done: 2 pieces at 20,00 give 40,00 here and in
    // the total.
    EXPECT_EQ(l->GetItemText(a, L::ColSaldoSal), QStringLiteral("40,00"));
    // "SAL%": the progress row's percentage; an estimate's article line has none.
    EXPECT_EQ(l->GetItemText(p, L::ColSal), QStringLiteral("50"));
    EXPECT_EQ(l->GetItemText(a, L::ColSal), QString());
    // The five figures the site archive takes back.
    EXPECT_EQ(dlg.m_strTotale, QStringLiteral("68,50"));
    // 14,25 of the progress row plus 40,00 of the estimate line; the total above takes the full
    // 28,50 instead.
    EXPECT_EQ(dlg.m_strFatto, QStringLiteral("54,25"));
    EXPECT_EQ(dlg.m_strDaPrendereFatture, QStringLiteral("244,00"));
    // The advance of 100,00 is more than the work is worth, and the site's remainder reads 0,00
    // rather than a negative sum, so the overall figure below is just the invoice's 200,00 +
    // 44,00.
    EXPECT_EQ(dlg.m_strDaPrendereCantiere, QStringLiteral("0,00"));
    EXPECT_EQ(dlg.m_strDaPrendere, QStringLiteral("244,00"));
    // Labour is 3 x 2,00 = 6,00, and half of it, 3,00, at the row's 50 %; material is 2 pieces at
    // a cost of 4,00.
    EXPECT_EQ(dlg.m_strCostoMO, QStringLiteral("6,00"));
    EXPECT_EQ(dlg.m_strCostoMOOggi, QStringLiteral("3,00"));
    EXPECT_EQ(dlg.m_strCostoMateriale, QStringLiteral("8,00"));
    EXPECT_EQ(dlg.GetWindowText(), QStringLiteral("SAL - Archivio SAL"));
}

// With no row to act on, Modify, Duplicate and Delete all fall back to the editor for a new row,
// while Up does nothing at all.
TEST_F(SALTest, EmptySiteShowsZeroesAndItsButtonsOpenTheNewRowEditor)
{
    DlgSAL dlg;
    apri(dlg);
    for (const QString* f : {&dlg.m_strTotale, &dlg.m_strFatto, &dlg.m_strDaPrendere, &dlg.m_strUtileOggi,
                             &dlg.m_strUtileFine})
        EXPECT_EQ(*f, QStringLiteral("0,00"));
    int editori = 0;
    desk->onModal<DlgSAL_el>([&](DlgSAL_el& e) {
        EXPECT_EQ(e.m_strTitolo, QStringLiteral("Nuovo Servizio"));
        ++editori;
        // Cancelling keeps the list empty, so the next button meets the same situation and the
        // count reaches 3.
        return IDCANCEL;
    });
    dlg.OnBnClickedModifica();
    dlg.OnBnClickedDuplica();
    dlg.OnBnClickedElimina();
    EXPECT_EQ(editori, 3);
    dlg.OnBnClickedSu(); // nothing to move, no question
    EXPECT_TRUE(desk->boxes.empty());
}

// A line that comes from an estimate belongs to the estimate: the statement refuses to copy it,
// edits it through DlgPreventivo and, on Delete, only drops it from the grid.
TEST_F(SALTest, EstimateLineCannotBeDuplicatedLeavesTheViewOnlyAndOpensItsEstimate)
{
    const QString conf = lineaPreventivo(true);
    const QString prev = text(QStringLiteral("SELECT IDPREV FROM PREVENTIVIEL WHERE ID = ") + conf);
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* l = dlg.ListaSAL();
    l->m_nCurItem = rigaDi(dlg, conf, true);
    dlg.OnBnClickedDuplica();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("Impossibile duplicare un elemento proveniente dal preventivo")));

    QString aperto;
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& p) {
        // Joined into one string so that a single comparison checks the identity, the identity to
        // load and the flag that the statement opened the editor.
        aperto = p.m_strID + QLatin1Char('/') + p.m_strIDCarica + QLatin1Char('/') + QString::number(p.m_bDaSAL);
        return IDCANCEL;
    });
    dlg.OnBnClickedModifica();
    EXPECT_EQ(aperto, prev + QLatin1Char('/') + prev + QStringLiteral("/1"));

    // The row is looked up again because the estimate editor has been opened since the index was
    // taken.
    l->m_nCurItem = rigaDi(dlg, conf, true);
    dlg.OnBnClickedElimina();
    EXPECT_EQ(l->GetItemCount(), 0);
    // The grid is empty by now, yet the stored line is still there.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVIEL")), QStringLiteral("1"));
}

// Invoices appear among the payments without being payments: the row carries a negative made-up
// identity, and the real one is in PagRif.
TEST_F(SALTest, InvoiceRowsOpenTheInvoiceAndCannotBeDuplicated)
{
    const QString pagata = fattura(100, 22, true);
    fattura(50, 11, false);
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* p = dlg.ListaPagamenti();
    ASSERT_EQ(p->GetItemCount(), 2);
    int q = -1;
    // The order of the two rows isn't taken for granted; once q is found, the other row is 1 - q.
    for (int i = 0; i < 2; ++i)
        if (p->GetItemText(i, L::PagRif) == pagata) q = i;
    ASSERT_GE(q, 0);
    EXPECT_EQ(p->GetItemText(q, L::PagId), QStringLiteral("-1"));
    EXPECT_EQ(p->GetItemText(1 - q, L::PagId), QStringLiteral("-2"));
    EXPECT_EQ(p->GetItemText(q, L::PagDescrizione), QStringLiteral("FATTURA (7/2009) PAGATO -> 0,00"));

    QString aperta;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        aperta = f.m_strID;
        return IDCANCEL;
    });
    p->m_nCurItem = q;
    dlg.OnBnClickedPagModifica();
    EXPECT_EQ(aperta, pagata);
    p->m_nCurItem = 0;
    dlg.OnBnClickedPagDuplica();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Impossibile duplicare una fattura.\n")});
}

// The handler plays the part of a saved payment editor: it fills the dialog's fields and returns
// IDOK without storing anything, so the new row must be built from those fields.
TEST_F(SALTest, DuplicatedPaymentOfAnInvoiceShowsItsAmount)
{
    const QString fatt = fattura(100, 22, false);
    const QString acc = anticipo(30);
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* p = dlg.ListaPagamenti();
    for (int i = 0; i < p->GetItemCount(); ++i)
        if (p->GetItemText(i, L::PagId) == acc) p->m_nCurItem = i;
    desk->onModal<DlgPagamento>([&](DlgPagamento& d) {
        // The payment editor loaded the advance as the copy's template (and let go of its identity).
        EXPECT_TRUE(d.m_strIDCarica.isEmpty());
        EXPECT_EQ(d.m_strID, QStringLiteral("0"));
        EXPECT_EQ(d.m_strImporto, QStringLiteral("30,00"));
        d.m_strID = QStringLiteral("99");
        d.m_strFattura = fatt;
        d.m_strImporto = QStringLiteral("30,00");
        d.m_strDescrizione = QStringLiteral(" saldo");
        d.m_dtData = COleDateTime(2009, 3, 5, 0, 0, 0);
        return IDOK;
    });
    dlg.OnBnClickedPagDuplica();
    // The copy is appended as the last row.
    const int n = p->GetItemCount() - 1;
    EXPECT_EQ(p->GetItemText(n, L::PagId), QStringLiteral("99"));
    EXPECT_EQ(p->GetItemText(n, L::PagDescrizione), QStringLiteral("Fattura(7/2009 -> 30,00 \u20AC) saldo"));
    EXPECT_EQ(p->GetItemText(n, L::PagImporto), QStringLiteral("30,00"));
    // The advance of 30,00 and its copy of 30,00; the copy counts here although it now names an
    // invoice.
    EXPECT_EQ(dlg.m_strPagCantiere, QStringLiteral("60,00"));
}

// Moving a row swaps its ORDINAM with its neighbour's, so both rows have to be written, or
// neither.
TEST_F(SALTest, UpAndDownWriteTheOrderAndAskToSortByIt)
{
    const QString a = riga(1, 1, 0, 10, QStringLiteral("A"));     // no order: its identity
    const QString b = riga(1, 1, 0, 10, QStringLiteral("B"), 50); // after it
    DlgSAL dlg;
    apri(dlg);
    QS_ListCtrl* l = dlg.ListaSAL();
    ASSERT_EQ(l->GetItemText(0, L::ColId), a);
    l->m_nCurItem = 1;
    dlg.OnBnClickedSu();
    // Row A had no order of its own and counted as its identity; B takes that value and A takes
    // B's 50.
    EXPECT_EQ(text(QStringLiteral("SELECT ORDINAM FROM SAL WHERE ID = ") + b), a);
    EXPECT_EQ(text(QStringLiteral("SELECT ORDINAM FROM SAL WHERE ID = ") + a), QStringLiteral("50"));
    EXPECT_EQ(l->GetItemText(0, L::ColId), b);
    EXPECT_EQ(l->m_nCurItem, 0);
    dlg.OnBnClickedSu(); // first row: nothing
    EXPECT_EQ(l->GetItemText(0, L::ColId), b);

    // Sorted by description, the neighbours on screen aren't neighbours by ORDINAM, so a move
    // first asks to go back to the order column.
    l->SortItems(L::ColDescrizione, TRUE);
    desk->answerBox(QStringLiteral("Ordinare in base alla colona predefinita?"), IDYES);
    l->m_nCurItem = 0;
    dlg.OnBnClickedGiu();
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Ordinare in base alla colona predefinita?")});
    EXPECT_EQ(l->GetSortColumn(), int(L::ColOrdinamento));
    EXPECT_EQ(text(QStringLiteral("SELECT ORDINAM FROM SAL WHERE ID = ") + a), QStringLiteral("50"));

    // The second row refused: neither moves, in the table or in the grid.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           ("CREATE TRIGGER NOSAL BEFORE UPDATE OF ORDINAM ON SAL WHEN OLD.ID = " + a.toStdString() +
                            " BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Emptied so that the one message counted below is the refusal. B's own update would succeed;
    // it must not survive when A's fails.
    desk->boxes.clear();
    l->m_nCurItem = 0;
    dlg.OnBnClickedGiu();
    EXPECT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ORDINAM FROM SAL WHERE ID = ") + b), a);
    EXPECT_EQ(text(QStringLiteral("SELECT ORDINAM FROM SAL WHERE ID = ") + a), QStringLiteral("50"));
    EXPECT_EQ(l->GetItemText(0, L::ColId), b);
    EXPECT_EQ(l->GetItemText(0, L::ColOrdinamento), a);
}

// The caller reads the selection as pairs of identity and kind, 2 for a progress row and 1 for an
// estimate line.
TEST_F(SALTest, OkRecordsEverySelectedRowInListOrder)
{
    const QString r = riga(10, 1, 0, 100);
    const QString e = lineaPreventivo(true);
    {
        DlgSAL dlg;
        dlg.m_nSeleziona = 1;
        apri(dlg);
        QS_ListCtrl* l = dlg.ListaSAL();
        // The estimate line is selected first on purpose: the pairs must follow the list, not the
        // order of selection.
        l->SelectItem(rigaDi(dlg, e, true), FALSE);
        l->SelectItem(rigaDi(dlg, r), FALSE);
        dlg.OnCommand(IDOK, BN_CLICKED);
        ASSERT_EQ(dlg.GetResult(), IDOK);
        ASSERT_EQ(dlg.m_nSelezionati, 2);
        const int prima = std::min(rigaDi(dlg, e, true), rigaDi(dlg, r));
        const bool bRigaPrima = prima == rigaDi(dlg, r);
        EXPECT_EQ(dlg.m_aSelezione[0], std::make_pair(bRigaPrima ? r.toInt() : e.toInt(), bRigaPrima ? 2 : 1));
        EXPECT_EQ(dlg.m_aSelezione[1], std::make_pair(bRigaPrima ? e.toInt() : r.toInt(), bRigaPrima ? 1 : 2));
        // Past the last selected row the array holds -1, -1.
        EXPECT_EQ(dlg.m_aSelezione[2], std::make_pair(-1, -1));
    }
    for (int i = 0; i < 100; ++i)
        riga(1, 1, 0, 10);
    DlgSAL dlg;
    apri(dlg);
    dlg.ListaSAL()->SelectAllItems();
    dlg.OnCommand(IDOK, BN_CLICKED);
    // 101 progress rows and one estimate line: the array grows to fit and leaves no room for a
    // closing -1 pair, so m_nSelezionati is what gives the length.
    ASSERT_EQ(dlg.m_nSelezionati, 102);
    ASSERT_EQ(dlg.m_aSelezione.size(), 102u);
    EXPECT_NE(dlg.m_aSelezione[101].first, -1);
}

TEST_F(SALTest, OkWritesDiscountAndDetailFlagCancelNothing)
{
    {
        DlgSAL dlg;
        apri(dlg);
        dlg.SetDlgItemText(L::IDC_SCONTOU, QStringLiteral("25,50"));
        dlg.CheckDlgButton(L::IDC_STAMPA_DETT, 1);
        dlg.OnCommand(IDCANCEL, BN_CLICKED);
        EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")), QStringLiteral("0"));
    {
        DlgSAL dlg;
        apri(dlg);
        dlg.SetDlgItemText(L::IDC_SCONTOU, QStringLiteral("25,50"));
        dlg.CheckDlgButton(L::IDC_STAMPA_DETT, 1);
        dlg.OnCommand(IDOK, BN_CLICKED);
        EXPECT_EQ(dlg.GetResult(), IDOK);
    }
    // Typed with a decimal comma, stored as a number.
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")), QStringLiteral("25.5"));
    EXPECT_EQ(text(QStringLiteral("SELECT STAMPAD FROM CANTIERI WHERE ID = 12")), QStringLiteral("1"));
    // Bad input: a clear message, the window stays open, nothing written.
    DlgSAL dlg;
    apri(dlg);
    EXPECT_EQ(dlg.m_strScontoU, QStringLiteral("25,50"));
    dlg.SetDlgItemText(L::IDC_SCONTOU, QStringLiteral("abc"));
    dlg.OnCommand(IDOK, BN_CLICKED);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_FALSE(desk->boxes.empty());
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")), QStringLiteral("25.5"));
}

// The site's extra discount typed as the office does: a mouse press on the 0,00 it shows, the
// figure, Tab. It replaces the figure, shown at the cent; a negative or too large one is refused
// as the box is left and again at OK, naming the box, as every amount box.
TEST_F(SALTest, ScontoDelCantiereDigitatoSulloZeroMostrato)
{
    struct Caso
    {
        const char* digitato;
        const char* mostrato; // after Tab
        const char* salvato;  // nullptr: refused at OK, nothing written
    };
    // A single point is read as the decimal comma, so 12.50 becomes 12,50; a refused figure stays
    // in the box as it was typed.
    const Caso casi[] = {{"50", "50,00", "50"}, {"12.50", "12,50", "12.5"}, {"-50", "-50", nullptr},
                         {"1.000.000.000", "1.000.000.000", nullptr}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        // The previous case may have stored its discount, and each one needs the box to start at
        // 0,00.
        exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU = 0 WHERE ID = 12"));
        DlgSAL dlg;
        apri(dlg);
        dlg.show();
        dlg.activateWindow();
        // The box is checked as it loses the focus, which needs a window that is really active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto* e = dlg.GetDlgItemAs<QLineEdit>(DlgSAL::IDC_SCONTOU);
        ASSERT_EQ(e->text(), QStringLiteral("0,00"));
        desk->boxes.clear();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrato));
        dlg.OnCommand(IDOK, BN_CLICKED);
        if (c.salvato) {
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")), QString::fromUtf8(c.salvato));
            continue;
        }
        EXPECT_FALSE(dlg.IsEnded());
        // One message on Tab and one at OK.
        ASSERT_EQ(desk->boxes.size(), 2u);
        for (const QString& t : desk->boxTexts())
            EXPECT_TRUE(t.contains(QStringLiteral("\"Sconto ulteriore\""))) << qPrintable(t);
        EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID = 12")), QStringLiteral("0"));
    }
}
