#include "forms/EditorBase.h"

#include "QS_Func/QS_ComboBox.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QStringList Testi(const QComboBox& c)
{
    QStringList t;
    for (int i = 0; i < c.count(); ++i)
        t << c.itemText(i);
    return t;
}

} // namespace

// Filling at once puts every name exactly where adding them one by one would, also after a first
// entry that is out of order, with equal names in arrival order; each name's index comes back.
TEST(ElencoOrdinato, AllAtOnceAsOneByOne)
{
    struct Caso
    {
        QStringList prima, nomi, atteso;
    };
    const Caso casi[] = {
        {{}, {"rossi", "Bianchi", "verdi", "bianchi"}, {"Bianchi", "bianchi", "rossi", "verdi"}},
        {{"   *** NO FILTRO ***"}, {"Zeta", "alfa"}, {"   *** NO FILTRO ***", "alfa", "Zeta"}},
        // A first entry greater than some names: those go before it, the rest after.
        {{"Nuovo", "Alfa"}, {"Beta", "Zeta", "Alfa", ""}, {"", "Alfa", "Beta", "Nuovo", "Alfa", "Zeta"}},
        {{"Bruno", "Marco"}, {"marco", "Anna", "Carla"}, {"Anna", "Bruno", "Carla", "Marco", "marco"}},
        {{"x"}, {}, {"x"}},
        // Punctuation between the capitals and the small letters, accented letters after every
        // plain one, a shorter name before a longer one it begins.
        {{},
         {"Città", "citta", "CITTÀ", "a_b", "aBc", "Ab", "[x", "Zz", "é", "E", "cittá"},
         {"[x", "a_b", "Ab", "aBc", "citta", "Città", "CITTÀ", "cittá", "E", "Zz", "é"}},
    };
    for (const Caso& c : casi) {
        QS_ComboBox uno, tutti;
        for (const QString& t : c.prima) {
            uno.addItem(t);
            tutti.addItem(t);
        }
        if (!c.prima.isEmpty()) tutti.SetItemText(0, 1, QStringLiteral("id0"));
        for (const QString& t : c.nomi)
            AggiungiOrdinato(&uno, t);
        const std::vector<int> indici = AggiungiOrdinati(&tutti, c.nomi);
        EXPECT_EQ(Testi(tutti), c.atteso) << c.nomi.join(',').toStdString();
        EXPECT_EQ(Testi(uno), c.atteso) << c.nomi.join(',').toStdString();
        ASSERT_EQ(indici.size(), size_t(c.nomi.size()));
        // Each index names its own text, and equal texts get distinct indexes.
        std::vector<int> visti;
        for (size_t k = 0; k < indici.size(); ++k) {
            EXPECT_EQ(tutti.itemText(indici[k]), c.nomi.at(int(k)));
            EXPECT_EQ(std::count(visti.begin(), visti.end(), indici[k]), 0);
            visti.push_back(indici[k]);
        }
        // An item already there keeps what it carries.
        if (!c.prima.isEmpty()) {
            EXPECT_EQ(tutti.GetItemText(Testi(tutti).indexOf(c.prima.first()), 1), "id0");
        }

        // Filled with an identity per name: the same list, each item carrying its own name's
        // identity (equal names included), the items already there keeping theirs.
        QS_ComboBox conId;
        for (const QString& t : c.prima)
            conId.addItem(t);
        if (!c.prima.isEmpty()) conId.SetItemText(0, 1, QStringLiteral("id0"));
        QStringList ids;
        for (int k = 0; k < c.nomi.size(); ++k)
            ids << QStringLiteral("ID %1").arg(k + 1);
        EXPECT_EQ(AggiungiOrdinati(&conId, c.nomi, ids), indici);
        EXPECT_EQ(Testi(conId), c.atteso);
        for (size_t k = 0; k < indici.size(); ++k)
            EXPECT_EQ(conId.GetItemText(indici[k], 1), ids.at(int(k))) << c.nomi.at(int(k)).toStdString();
        if (!c.prima.isEmpty()) {
            EXPECT_EQ(conId.GetItemText(Testi(conId).indexOf(c.prima.first()), 1), "id0");
        }
        EXPECT_EQ(conId.currentIndex(), tutti.currentIndex());
    }
}
