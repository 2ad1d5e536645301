// The purchase delivery-note archive: filters with codes, the orphan invoice link, the dates,
// the narrowing text filter, the stock window's preset, the footer, delete and F10.
#include "DdtFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "forms/ComboCodici.h"
#include "forms/DlgMesage.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "support/DisegniCombo.h"

#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QTest>

namespace {

using A = DlgArchivioDdtAcquisti;

// Drives the purchase-note archive window against rows stored by the test and reads the outcome
// from the list, the footer members and the database. Saved filters in ULTIMO and preset members
// of the window must be in place before Apri, because opening is what picks them up. After that a
// test acts through Filtro, Codice, the button handlers or a key, and compares what Colonna
// returns. Timers are fired by hand and the modal editor is replaced by a handler, so the steps
// run in a fixed order without waiting for the event loop.
class ArchivioDdt : public DdtTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the suppliers, articles and sites below are stored through
        // its helpers.
        DdtTest::SetUp();
        // The date filter depends on today's date, so the clock is pinned to 15 March 2026 before
        // a window can read it.
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        idFor = fornitore(QStringLiteral("Edilmat"));
        idFor2 = fornitore(QStringLiteral("Ferramenta Sud"));
        idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
        idY = articoloDi(idFor2, QStringLiteral("Y1"), QStringLiteral("Sabbia"));
        idA = sito(QStringLiteral("Cantiere A"));
        idB = sito(QStringLiteral("Cantiere B"));
    }
    void TearDown() override
    {
        // The clock was set by a static call, not on this object, so it is handed back here with a
        // null QDateTime. Left pinned, the March date could carry over into later tests of the
        // same process.
        COleDateTime::SetClockForTests(QDateTime());
        DdtTest::TearDown();
    }
    // Fires the opening timer itself after showing the window, so the list can be read as soon as
    // this returns.
    static void Apri(A& a)
    {
        a.InitDialog();
        a.show();
        a.FireTimer(A::kTimerPrimo);
    }
    // The values come back sorted, so comparisons do not depend on the row order of the list.
    // Duplicates are kept: a note listed twice makes the comparison fail. The sort is by character
    // code, hence "652", "A/52", "a/5299".
    static QStringList Colonna(const A& a, int c)
    {
        QStringList out;
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            out << a.Lista()->GetItemText(r, c);
        out.sort();
        return out;
    }
    // The caller must pass the timer that belongs to the field: setting the text alone is not
    // taken as enough to have the filter applied when the next line reads the list.
    static void Filtro(A& a, int id, const QString& testo, UINT_PTR timer)
    {
        a.GetDlgItemAs<QLineEdit>(id)->setText(testo);
        a.FireTimer(timer);
    }
    // Picks the entry by its stored code, not by its text. setCurrentIndex does not emit
    // activated, which Qt keeps for a user's choice, so the signal is emitted here. A code the box
    // lacks gives index -1.
    static void Codice(A& a, int id, const QString& codice)
    {
        auto* c = a.GetDlgItemAs<QComboBox>(id);
        c->setCurrentIndex(c->findData(codice));
        emit c->activated(c->currentIndex());
    }
    QString idFor, idFor2, idX, idY, idA, idB;
};

} // namespace

TEST_F(ArchivioDdt, FiltriFatturaOrfanaEPiede)
{
    exec(QStringLiteral("INSERT INTO FATTUREACQ (COD, DATA) VALUES ('FA-9', #2026/03/10#)"));
    const QString fattura = ultimo("FATTUREACQ");
    // Two lines on site A and one on B: a site filter that joined the lines without care would
    // list this note twice.
    nota(idFor, "N1", "2026/03/02", {{idA, idX, 1}, {idA, idX, 2}, {idB, idX, 1}}, fattura, 100);
    nota(idFor, "N2", "2026/03/03", {{idB, idX, 1}}, "0", 200);
    nota(idFor2, "N3", "2026/03/04", {{idA, idY, 1}}, "999", 300); // its invoice was deleted
    A a;
    Apri(a);
    EXPECT_TRUE(desk->boxes.empty());
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"N1", "N2", "N3"}));
    // Sorted values: the deleted invoice gives an empty text, the note stored without invoice "0",
    // the invoiced one its number.
    EXPECT_EQ(Colonna(a, A::ColFattura), (QStringList{"", "0", "FA-9"}));
    // The orphan link is released at once: the next fill shows the note as not invoiced.
    EXPECT_EQ(text("SELECT IDFATTURA FROM DDTACQ WHERE COD='N3'"), QStringLiteral("0"));
    EXPECT_EQ(a.m_strNumeroDdt, QStringLiteral("3"));
    // The footer sums the listed notes: 100 + 200 + 300 = 600, and 732 is 600 plus 22 %.
    EXPECT_EQ(a.m_strTotImponibile, QStringLiteral("600,00"));
    EXPECT_EQ(a.m_strTotDdt, QStringLiteral("732,00"));

    // The filter boxes carry the identities beside the names.
    auto* cb = a.GetDlgItemAs<QS_ComboBox>(A::IDC_CANTIERE);
    // The no-filter entry plus the two sites.
    ASSERT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->itemText(0), QStringLiteral("  *** NO FILTRO ***"));
    EXPECT_EQ(cb->GetItemText(1, 1), idA);
    struct Caso
    {
        int box;
        QString codice;
        QStringList attesi;
    };
    // The cases run in this order on one window and their filters add up. Code "0" clears the site
    // before the supplier is chosen, and that supplier stays set for the last two cases. This is
    // why "2" gives N2 alone: N3, its link now released, belongs to the other supplier.
    const Caso casi[] = {
        {A::IDC_CANTIERE, idA, {"N1", "N3"}}, // N1 once, though two of its lines went to A
        {A::IDC_CANTIERE, "0", {"N1", "N2", "N3"}},
        {A::IDC_FORNITORE, idFor, {"N1", "N2"}},
        {A::IDC_FATTURATI, "2", {"N2"}},
        {A::IDC_FATTURATI, "1", {"N1"}},
    };
    for (const Caso& c : casi) {
        Codice(a, c.box, c.codice);
        EXPECT_EQ(Colonna(a, A::ColNumero), c.attesi) << c.box << " " << qPrintable(c.codice);
    }
    // The choices are saved as they are made: the supplier in FIL_DDTA3 and the invoiced state in
    // FIL_DDTA5.
    EXPECT_EQ(text("SELECT FIL_DDTA3 & '|' & FIL_DDTA5 FROM ULTIMO WHERE ID=1"), idFor + QStringLiteral("|1"));
    // The footer follows the filter: only N1, with its 100, is left.
    EXPECT_EQ(a.m_strTotImponibile, QStringLiteral("100,00"));
}

TEST_F(ArchivioDdt, UltimoMeseDalPrimoDelMese)
{
    // With today at 15 March, N1 falls on the first day of the month and N2 on the day before it.
    // N2 is only 15 days old, so a window of the last 30 days would wrongly keep it.
    nota(idFor, "N1", "2026/03/01", {});
    nota(idFor, "N2", "2026/02/28", {});
    nota(idFor, "N3", "2026/01/01", {});
    // Stored before the window opens, so the filter comes from the saved value and not from a
    // choice in the box.
    exec("UPDATE ULTIMO SET FIL_DDTA6 = '1' WHERE ID = 1");
    A a;
    Apri(a);
    EXPECT_EQ(Colonna(a, A::ColNumero), QStringList{"N1"});
    Codice(a, A::IDC_DATA, "2");
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"N1", "N2", "N3"}));
}

TEST_F(ArchivioDdt, NumeroCheCresceRestringeSenzaQuery)
{
    nota(idFor, "A/52", "2026/03/02", {});
    nota(idFor, "A/5264", "2026/03/02", {});
    nota(idFor, "652", "2026/03/02", {});
    A a;
    Apri(a);
    Filtro(a, A::IDC_FILTRO_NUMERO, "52", A::kTimerNumero);
    // The text is looked for anywhere in the number, so "652" matches as well.
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"652", "A/52", "A/5264"}));
    // A note stored now would match: a narrowing does not see it, a new fill does.
    nota(idFor, "a/5299", "2026/03/02", {});
    // "a/52" contains the previous "52", so its matches are already among the listed rows and can
    // be picked from them. Case is ignored: "A/52" stays, while "652" goes.
    Filtro(a, A::IDC_FILTRO_NUMERO, "a/52", A::kTimerNumero);
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"A/52", "A/5264"}));
    EXPECT_EQ(a.m_strNumeroDdt, QStringLiteral("2"));
    // "a/5" is shorter than "a/52", so the rows in the list may not be all the matches and the
    // notes must be read again. That is when "a/5299" appears.
    Filtro(a, A::IDC_FILTRO_NUMERO, "a/5", A::kTimerNumero);
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"A/52", "A/5264", "a/5299"}));
    EXPECT_EQ(text("SELECT FIL_DDTA2 FROM ULTIMO WHERE ID=1"), QStringLiteral("a/5"));
}

TEST_F(ArchivioDdt, PresetDellaFinestraMagazzino)
{
    nota(idFor, "N1", "2026/03/02", {{idA, idX, 1}});
    nota(idFor, "N2", "2026/03/02", {{idB, idX, 1}});
    nota(idFor2, "N3", "2026/03/02", {{idA, idY, 1}});
    // Saved filters that would hide everything are not restored under a site preset.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTA3 = '%1', FIL_DDTA2 = 'zzz', FIL_DDTA5 = '1' WHERE ID = 1").arg(idFor2));
    A a;
    // The preset is written into the members before opening, as the calling window would do. Only
    // N1 meets both parts: N2 went to site B, and the article of N3 is "Sabbia", which does not
    // hold "CEM".
    a.m_strIDCantiere = idA;
    a.m_strCantiere = QStringLiteral("Cantiere A");
    a.m_strFiltroArticolo = QStringLiteral("CEM");
    Apri(a);
    EXPECT_EQ(Colonna(a, A::ColNumero), QStringList{"N1"});
    EXPECT_EQ(a.GetDlgItemAs<QComboBox>(A::IDC_CANTIERE)->currentText(), QStringLiteral("Cantiere A"));
}

TEST_F(ArchivioDdt, EliminaRifiutaLaNotaFatturataERicalcolaIlMagazzino)
{
    exec(QStringLiteral("INSERT INTO FATTUREACQ (COD, DATA) VALUES ('FA-1', #2026/03/10#)"));
    const QString n1 = nota(idFor, "N1", "2026/03/01", {{idA, idX, 10}});
    nota(idFor, "N2", "2026/03/02", {{idA, idX, 5}}, ultimo("FATTUREACQ"));
    nota(idFor, "N3", "2026/03/03", {{idB, idX, 1}});
    // The stock rows for both sites are created before the recompute, so that there is a row to
    // carry each total.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (%1, %2)").arg(idA, idX));
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (%1, %2)").arg(idB, idX));
    theApp.DBUpdateMagazzinoCarichiTutti();
    // 10 from N1 plus 5 from N2; the line of N3 went to site B.
    EXPECT_EQ(carico(idA, idX), 15);
    QStringList domande;
    // Questions are answered with IDOK and gathered in domande, apart from the notices counted in
    // desk->boxes. The test can so tell a refusal from a confirmation.
    RispondiMessaggi(*desk, domande, IDOK);
    A a;
    Apri(a);
    // Sorting by number fixes the rows used below: N1 at 0, N2 at 1, N3 at 2.
    a.Lista()->SortItems(A::ColNumero, TRUE);
    // The claimed note: refused, naming the invoice, before any question.
    a.Lista()->SelectItem(1, FALSE);
    // The current row is set along with the selection, so both point at the same note when the
    // handler runs.
    a.Lista()->m_nCurItem = 1;
    a.OnBnClickedElimina();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("FA-1")));
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(a.Lista()->GetItemCount(), 3);
    // The first row: its question, lines, header and stock gone together, the new first row selected.
    a.Lista()->DeselectAll();
    a.Lista()->SelectItem(0, FALSE);
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedElimina();
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande[0], QStringLiteral("Sei sicuro di voler cancellare il DDT ACQUISTO:\n\n %1 Edilmat").arg(n1));
    EXPECT_EQ(text("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + n1), QStringLiteral("0"));
    EXPECT_EQ(text("SELECT Count(*) FROM DDTACQ WHERE ID=" + n1), QStringLiteral("0"));
    // The 10 of N1 are gone from the 15; the 5 of N2 remain.
    EXPECT_EQ(carico(idA, idX), 5);
    MagazzinoCoerente();
    EXPECT_EQ(a.Lista()->m_nCurItem, 0);
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColNumero), QStringLiteral("N2"));
}

TEST_F(ArchivioDdt, NuovoDallEditoreEF10)
{
    // Stands in for the editor: it fills the members the archive reads back and returns IDOK.
    desk->onModal<DlgDdtAcquisto>([&](DlgDdtAcquisto& d) {
        EXPECT_EQ(d.m_strTitolo, QStringLiteral("Nuovo"));
        d.m_strFornitore = QStringLiteral("Edilmat");
        d.m_strIDFornitore = idFor;
        d.m_strCodice = QStringLiteral("B-7");
        d.m_strImponibile = QStringLiteral("10,00");
        // A saved note, as the editor's OK leaves it.
        exec(QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, COD, IDFOR) VALUES ('Edilmat', 'B-7', %1)").arg(idFor));
        // Read after the insert, because the archive needs the identity of the row just stored;
        // the new list row must carry it in ColId.
        d.m_strIDCarica = ultimo("DDTACQ");
        return IDOK;
    });
    A a;
    Apri(a);
    a.OnBnClickedNuovo();
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColNumero), QStringLiteral("B-7"));
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColId), ultimo("DDTACQ"));
    QTest::keyClick(a.Lista(), Qt::Key_F10, Qt::AltModifier);
    EXPECT_EQ(a.GetResult(), IDOK);
}

TEST_F(ArchivioDdt, ModificaEDuplicaPassanoNotaEFiltro)
{
    const QString n1 = nota(idFor, "N1", "2026/03/02", {{idA, idX, 1}});
    // "cem" matches the article "Cemento", so the note is still listed, and the same text must
    // reach the editor.
    exec("UPDATE ULTIMO SET FIL_DDTA1 = 'cem' WHERE ID = 1");
    QStringList visti;
    desk->onModal<DlgDdtAcquisto>([&](DlgDdtAcquisto& d) {
        // Records title, identity, article filter and supplier. For a copy the identity and the
        // filter arrive empty: a filled m_strID would mean editing the stored note itself.
        visti << d.m_strTitolo + "|" + d.m_strID + "|" + d.m_strFiltroArticolo + "|" + d.m_strFornitore;
        return IDCANCEL;
    });
    A a;
    Apri(a);
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedModifica();
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedDuplica();
    // The editor opened on the stored note (its own header loaded) or as a copy of it.
    EXPECT_EQ(visti, (QStringList{"Modifica -> Edilmat|" + n1 + "|cem|Edilmat", "Duplica -> Edilmat|||Edilmat"}));
}

TEST_F(ArchivioDdt, NuovoECopiaInCodaDopoLUltimaRiga)
{
    const QString n1 = nota(idFor, "N1", "2026/03/02", {});
    const QString n2 = nota(idFor2, "N2", "2026/03/03", {});
    int nSalvate = 0;
    desk->onModal<DlgDdtAcquisto>([&](DlgDdtAcquisto& d) {
        ++nSalvate;
        d.m_strFornitore = QStringLiteral("Edilmat");
        // The numbers C1, C2 and C3 follow the order of the saves, so the list shows which call
        // added which row.
        d.m_strCodice = QStringLiteral("C%1").arg(nSalvate);
        exec(QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, COD, IDFOR) VALUES ('Edilmat', '%1', %2)")
                 .arg(d.m_strCodice, idFor));
        d.m_strIDCarica = d.m_strID = ultimo("DDTACQ");
        return IDOK;
    });
    A a;
    Apri(a);
    ASSERT_EQ(a.Lista()->GetItemCount(), 2);
    // A copy of the first row, then a new note, then another copy: each after the last row.
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedDuplica();
    a.OnBnClickedNuovo();
    // The current row is put back to the first, since a row just added becomes the current one.
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedDuplica();
    // Read in list order and not through Colonna, whose sorting would hide a row added in the
    // wrong place.
    QStringList numeri;
    for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
        numeri << a.Lista()->GetItemText(r, A::ColNumero);
    EXPECT_EQ(numeri.mid(2), (QStringList{"C1", "C2", "C3"}));
    // Two stored notes plus three saves; the last one added, at index 4, is current.
    EXPECT_EQ(a.m_nRighe, 5);
    EXPECT_EQ(a.Lista()->m_nCurItem, 4);
    Q_UNUSED(n1);
    Q_UNUSED(n2);
}

namespace {

// The archive with the shared one-by-one fill of a code combo within reach.
struct ArchivioAperto : A
{
    using ArchivioBase::RiempiComboCodici;
};

} // namespace

// The site box, filled in one insertion, is the box the shared fill makes from the same rows:
// the same names in the same order, codes, data, faces and colours, none current.
TEST_F(ArchivioDdt, BoxDeiCantieriComeIlRiempimentoComune)
{
    const QString idC = sito(QStringLiteral("cantiere c")), idD = sito(QStringLiteral("Borgo D"));
    // A site with no note lines, which must not appear in the box.
    sito(QStringLiteral("Senza righe"));
    nota(idFor, "N1", "2026/03/02", {{idB, idX, 1}, {idA, idX, 2}, {idC, idX, 1}, {idD, idY, 1}});
    ArchivioAperto a;
    Apri(a);
    auto* box = a.GetDlgItemAs<QS_ComboBox>(A::IDC_CANTIERE);
    QS_ComboBox comune;
    // The reference box, made by the shared fill outside the window's own controls.
    a.RiempiComboCodici(&comune,
                        QStringLiteral("SELECT CANTIERI.ID AS CID, CANTIERI.NOME AS CNOME FROM CANTIERI WHERE EXISTS "
                                       "(SELECT DDTACQEL.ID FROM DDTACQEL WHERE DDTACQEL.IDCANTIERE = CANTIERI.ID)"),
                        QStringLiteral("CNOME"), QStringLiteral("CID"));
    QS_ComboBox nuovo;
    RiempiComboCodiciInBlocco(&nuovo,
                              QStringLiteral("SELECT CANTIERI.ID AS CID, CANTIERI.NOME AS CNOME FROM CANTIERI WHERE "
                                             "EXISTS (SELECT DDTACQEL.ID FROM DDTACQEL WHERE DDTACQEL.IDCANTIERE = "
                                             "CANTIERI.ID)"),
                              QStringLiteral("CNOME"), QStringLiteral("CID"));
    ASSERT_EQ(comune.count(), 5);
    // Stored last but listed first after the no-filter entry: the query has no ORDER BY, so the
    // order by name comes from the fill.
    EXPECT_EQ(comune.itemText(1), QStringLiteral("Borgo D"));
    EXPECT_EQ(comune.itemText(3), QStringLiteral("Cantiere B"));
    EXPECT_EQ(comune.itemText(4), QStringLiteral("cantiere c"));
    for (const QS_ComboBox* cb : {static_cast<const QS_ComboBox*>(box), static_cast<const QS_ComboBox*>(&nuovo)}) {
        ASSERT_EQ(cb->count(), comune.count());
        for (int i = 0; i < comune.count(); ++i) {
            EXPECT_EQ(cb->itemText(i), comune.itemText(i)) << i;
            EXPECT_EQ(cb->itemData(i), comune.itemData(i)) << i;
            EXPECT_EQ(cb->GetItemText(i, 1), comune.GetItemText(i, 1)) << i;
        }
        EXPECT_EQ(cb->GetColumnWidth(0), comune.GetColumnWidth(0));
        EXPECT_EQ(cb->GetColumnWidth(1), comune.GetColumnWidth(1));
    }
    EXPECT_EQ(nuovo.currentIndex(), -1);
    EXPECT_EQ(comune.currentIndex(), -1);
    EXPECT_TRUE(Disegni(nuovo) == Disegni(comune));
    // Choosing a site by its code still lists its notes.
    Codice(a, A::IDC_CANTIERE, idC);
    // N1 has lines on four sites and is found through its one line on this site.
    EXPECT_EQ(Colonna(a, A::ColNumero), QStringList{"N1"});
}

// The supplier box, filled in one insertion, is the box the shared fill makes from the same rows.
TEST_F(ArchivioDdt, BoxDeiFornitoriComeIlRiempimentoComune)
{
    const QString idC = fornitore(QStringLiteral("bassi edilizia"));
    // Has no notes, so the inner join leaves it out.
    fornitore(QStringLiteral("Senza note"));
    nota(idFor, "N1", "2026/03/02", {{idA, idX, 1}});
    nota(idFor2, "N2", "2026/03/03", {{idA, idY, 1}});
    nota(idFor2, "N3", "2026/03/04", {{idB, idY, 1}});
    nota(idC, "N4", "2026/03/05", {{idB, idX, 1}});
    ArchivioAperto a;
    Apri(a);
    const auto* box = a.GetDlgItemAs<QS_ComboBox>(A::IDC_FORNITORE);
    QS_ComboBox comune;
    a.RiempiComboCodici(&comune,
                        QStringLiteral("SELECT DISTINCTROW FORNITORI.ID AS FID, FORNITORI.NOME AS FNOME FROM FORNITORI "
                                       "INNER JOIN DDTACQ ON FORNITORI.ID = DDTACQ.IDFOR "),
                        QStringLiteral("FNOME"), QStringLiteral("FID"));
    // The no-filter entry and three suppliers: Ferramenta Sud has two notes but must be listed
    // once.
    ASSERT_EQ(comune.count(), 4);
    // Case is ignored in the ordering: by character code the lower-case "b" would come after
    // "Edilmat".
    EXPECT_EQ(comune.itemText(1), QStringLiteral("bassi edilizia"));
    ASSERT_EQ(box->count(), comune.count());
    for (int i = 0; i < comune.count(); ++i) {
        EXPECT_EQ(box->itemText(i), comune.itemText(i)) << i;
        EXPECT_EQ(box->itemData(i), comune.itemData(i)) << i;
        EXPECT_EQ(box->GetItemText(i, 1), comune.GetItemText(i, 1)) << i;
    }
    EXPECT_EQ(box->GetColumnWidth(0), comune.GetColumnWidth(0));
    EXPECT_EQ(box->GetColumnWidth(1), comune.GetColumnWidth(1));
    EXPECT_TRUE(Disegni(*box) == Disegni(comune));
    // Choosing a supplier by its code still lists its notes.
    Codice(a, A::IDC_FORNITORE, idFor2);
    EXPECT_EQ(Colonna(a, A::ColNumero), (QStringList{"N2", "N3"}));
}

// A discount or expense repeated down the list shows in every row as the value's own text shows
// in its column.
TEST_F(ArchivioDdt, ScontoESpeseRipetutiComeIlLoroTesto)
{
    // The four arrays go together by index. They hold runs of equal values, a return to an earlier
    // value, a null and a negative zero, so text kept from a previous row would show up if reused
    // wrongly. The discount keeps its own decimals, at least one (12.345 gives "12,345"); the
    // expenses show two (1234.5 gives "1.234,50").
    const char* const sconti[] = {"0", "0", "5.5", "5.5", "12.345", "NULL", "0", "-0.0", "1000000"};
    const char* const mostrati[] = {"0,0", "0,0", "5,5", "5,5", "12,345", "0,0", "0,0", "0,0", "1.000.000,0"};
    const char* const spese[] = {"0", "0", "12.5", "12.5", "0", "1234.5", "1234.5", "-0.0", "0"};
    const char* const speseMostrate[] = {"0,00", "0,00", "12,50", "12,50", "0,00", "1.234,50", "1.234,50", "0,00", "0,00"};
    QStringList ids;
    for (int i = 0; i < 9; ++i) {
        ids << nota(idFor, QStringLiteral("S%1").arg(i), "2026/03/02", {{idA, idX, 1}});
        // The values go in unquoted, so "NULL" is stored as a null and not as text.
        exec(QStringLiteral("UPDATE DDTACQ SET SCONTOU=%1, SPESE=%2 WHERE ID=%3")
                 .arg(QString::fromLatin1(sconti[i]), QString::fromLatin1(spese[i]), ids.last()));
    }
    A a;
    Apri(a);
    ASSERT_EQ(a.Lista()->GetItemCount(), 9);
    // Rows are matched by identity, because the notes share one date and their order in the list
    // is not assumed.
    for (int i = 0; i < 9; ++i)
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            if (a.Lista()->GetItemText(r, A::ColId) == ids[i]) {
                EXPECT_EQ((QStringList{a.Lista()->GetItemText(r, A::ColSconto), a.Lista()->GetItemText(r, A::ColSpese)}),
                          (QStringList{QString::fromLatin1(mostrati[i]), QString::fromLatin1(speseMostrate[i])}))
                    << i;
            }
}
