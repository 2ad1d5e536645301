// The shared filter combos, filled in one insertion, against boxes built item by item by hand.
#include "forms/ArchivioBase.h"
#include "forms/EditorBase.h"

#include "QS_Func/QS_ComboBox.h"
#include "support/ProgramTest.h"
#include "support/DisegniCombo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The using declarations open the two fill methods to the tests; the overrides are stubs with
// empty answers, there so that the class can be instantiated.
struct Archivio : ArchivioBase
{
    using ArchivioBase::RiempiComboCodici;
    using ArchivioBase::RiempiComboFiltro;
    void CaricaLista() override {}
    int SalvaFiltri() override { return 0; }
    void AggiornaTotali() override {}
    void MostraDettaglio(int) override {}
    void RigaDaEditor(int, EditorBase&, bool) override {}
    std::unique_ptr<EditorBase> CreaEditor() override { return nullptr; }
    QString NomeRiga(int) const override { return {}; }
    QString DocumentiCheUsano(const QString&) override { return {}; }
    QString TestoNonCancellabile(const QString&, const QString&) override { return {}; }
    QString TestoConfermaElimina(const QString&, const QString&) override { return {}; }
    QString SqlElimina(const QString&) override { return {}; }
};

// Compares a filled box with the one built by hand, entry by entry and then by columns. The
// selection is checked against -1 itself, not against the expected box.
void ComeAtteso(const QS_ComboBox& cb, const QS_ComboBox& atteso)
{
    // Stops here when the counts differ, since the loop below uses the expected count to index
    // both boxes; the return leaves this function only, not the calling test.
    ASSERT_EQ(cb.count(), atteso.count());
    for (int i = 0; i < atteso.count(); ++i) {
        EXPECT_EQ(cb.itemText(i), atteso.itemText(i)) << i;
        EXPECT_EQ(cb.itemData(i), atteso.itemData(i)) << i;
        EXPECT_EQ(cb.GetItemText(i, 1), atteso.GetItemText(i, 1)) << i;
    }
    EXPECT_EQ(cb.GetColumnCount(), atteso.GetColumnCount());
    for (int c = 0; c < atteso.GetColumnCount(); ++c)
        EXPECT_EQ(cb.GetColumnWidth(c), atteso.GetColumnWidth(c)) << c;
    EXPECT_EQ(cb.currentIndex(), -1);
    // The checks above read neither bold nor text colour, so a difference in those can show only
    // here.
    EXPECT_TRUE(Disegni(cb) == Disegni(atteso));
}

class ComboFiltro : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // With the table emptied first, the lowest ID belongs to "Zinco", and id(k) counts on from
        // it: id(2) is "Alfa", id(4) is "alfa". This holds while the IDs rise by one per insert,
        // so a new name belongs at the end.
        exec(QStringLiteral("DELETE FROM CATFOR"));
        // Names in no order, two equal but for case (kept in the order read), an empty one (it
        // sorts before the no-filter entry), a sign between the capitals and the small letters
        // ("a_b" before "aZ" whatever the case), an accented capital (after every plain letter)
        // and one whose name reads "NULL".
        for (const char* nome : {"Zinco", "beta", "Alfa", "", "alfa", "Ferro", "aZ", "a_b", "\xc3\x88rba", "ecco"})
            exec(QStringLiteral("INSERT INTO CATFOR (NOME) VALUES ('%1')").arg(QString::fromUtf8(nome)));
        // Neither expected list has an entry for this row: eleven rows give ten names, plus the
        // no-filter entry.
        exec(QStringLiteral("INSERT INTO CATFOR (NOME) VALUES ('NULL')"));
    }
    // The identity of the k-th name inserted above.
    static QString id(int k) { return QString::number(text(QStringLiteral("SELECT MIN(ID) FROM CATFOR")).toInt() + k); }
};

} // namespace

TEST_F(ComboFiltro, NomiInUnaVoltaComeVoceAVoce)
{
    Archivio a;
    QS_ComboBox cb;
    cb.addItem(QStringLiteral("vecchia"));
    // An old entry and a selection are in place beforehand, so the fill has to clear both.
    cb.setCurrentIndex(0);
    // Reading by ID gives the order of insertion, so the sorting has to come from the fill.
    a.RiempiComboFiltro(&cb, QStringLiteral("SELECT NOME FROM CATFOR ORDER BY ID"), QStringLiteral("NOME"));

    QS_ComboBox atteso;
    // Compared in small letters "_" (95) precedes "z" (122), so "a_b" comes before "aZ"; in
    // capitals "Z" (90) would come first.
    for (const char* nome : {"", "  *** NO FILTRO ***", "a_b", "Alfa", "alfa", "aZ", "beta", "ecco", "Ferro", "Zinco",
                             "\xc3\x88rba"}) {
        atteso.addItem(QString::fromUtf8(nome));
        atteso.SetItemBold(atteso.count() - 1, TRUE);
    }
    // The empty name takes index 0, which leaves the coloured no-filter entry at 1.
    atteso.SetItemTextColor(1, RGB(45, 147, 29));
    atteso.setCurrentIndex(-1);
    ComeAtteso(cb, atteso);
}

TEST_F(ComboFiltro, CodiciInUnaVoltaComeVoceAVoce)
{
    Archivio a;
    QS_ComboBox cb;
    cb.addItem(QStringLiteral("vecchia"));
    a.RiempiComboCodici(&cb, QStringLiteral("SELECT ID, NOME FROM CATFOR ORDER BY ID"), QStringLiteral("NOME"),
                        QStringLiteral("ID"), 200, 40);

    QS_ComboBox atteso;
    atteso.SetColumnCount(2);
    atteso.SetColumnWidth(0, 200);
    atteso.SetColumnWidth(1, 40);
    // Here the no-filter entry, with code 0, stays ahead of the empty name, so the colour below
    // goes to index 0.
    const QList<QPair<QString, QString>> voci = {
        {QStringLiteral("  *** NO FILTRO ***"), QStringLiteral("0")}, {QString(), id(3)},
        {QStringLiteral("a_b"), id(7)}, {QStringLiteral("Alfa"), id(2)}, {QStringLiteral("alfa"), id(4)},
        {QStringLiteral("aZ"), id(6)}, {QStringLiteral("beta"), id(1)}, {QStringLiteral("ecco"), id(9)},
        {QStringLiteral("Ferro"), id(5)}, {QStringLiteral("Zinco"), id(0)}, {QString::fromUtf8("\xc3\x88rba"), id(8)}};
    for (const auto& [nome, codice] : voci) {
        // The code is stored twice, as item data and as the text of column 1, and ComeAtteso
        // checks both.
        atteso.addItem(nome, codice);
        atteso.SetItemText(atteso.count() - 1, 1, codice);
        atteso.SetItemBold(atteso.count() - 1, TRUE);
    }
    atteso.SetItemTextColor(0, RGB(45, 147, 29));
    atteso.setCurrentIndex(-1);
    EXPECT_NE(id(2), id(4));
    ComeAtteso(cb, atteso);
}
