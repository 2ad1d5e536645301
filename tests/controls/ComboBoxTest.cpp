#include "ControlsTestSupport.h"
#include "QS_Func/QS_ComboBox.h"
#include "support/TendinaAperta.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QImage drawItem(const QS_ComboBox& box, int item, bool selected, QSize size = QSize(300, 20))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    box.DrawItem(&p, QRect(QPoint(0, 0), size), item, selected);
    return img;
}

bool columnHasColour(const QImage& img, int x0, int x1, const QColor& c)
{
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

} // namespace

TEST(ComboBox, ItemTextsPerColumn)
{
    QS_ComboBox box;
    box.addItems({QStringLiteral("A01"), QStringLiteral("B02")});
    box.SetItemText(1, 1, QStringLiteral("Bianchi"));
    EXPECT_EQ(box.GetItemText(1, 0), QStringLiteral("B02"));
    EXPECT_EQ(box.GetItemText(1, 1), QStringLiteral("Bianchi"));
    EXPECT_EQ(box.GetItemText(0, 1), QString());
    EXPECT_EQ(box.GetItemText(5, 0), QString());
    box.SetItemText(5, 1, QStringLiteral("x")); // outside the items: nothing
    box.SetItemTextColor(-1, RGB(255, 0, 0));
    EXPECT_EQ(box.count(), 2);

    // Records go with their items: a refill starts from fresh ones.
    box.SetItemBold(0, TRUE);
    box.SetItemUserValue(0, 7);
    box.clear();
    box.addItems({QStringLiteral("C03")});
    EXPECT_EQ(box.GetItemText(0, 1), QString());
    EXPECT_EQ(box.GetItemUserValue(0), 0);
    // The windows' own item data stays theirs.
    box.setItemData(0, 42);
    box.SetItemText(0, 1, QStringLiteral("Rossi"));
    EXPECT_EQ(box.itemData(0).toInt(), 42);
}

// Every change of the list through the box's own calls and QComboBox's keeps each item's text,
// column text, user value, bold face and data together, wherever the item moves.
TEST(ComboBox, ItemsKeepTheirRecordsThroughEveryChange)
{
    struct Voce
    {
        QString testo, codice;
        int user;
        bool bold;
        QVariant dato;
    };
    struct Caso
    {
        const char* nome;
        std::function<void(QS_ComboBox&)> fai;
        std::vector<Voce> attese;
        int corrente; // the current item moves with it
    };
    const auto base = [](QS_ComboBox& b) {
        b.InsertItems(0, {"Bianchi", "Rossi"}, 1, {"B1", "R2"}, TRUE, {"id-b", "id-r"});
        b.SetItemUserValue(1, 7);
    };
    const std::vector<Caso> casi = {
        {"whole items at once", base,
         {{"Bianchi", "B1", 0, true, "id-b"}, {"Rossi", "R2", 7, true, "id-r"}},
         0},
        {"inserted between, then at the front with a missing column text",
         [&](QS_ComboBox& b) {
             base(b);
             b.insertItem(1, "Neri", 42);
             b.InsertItems(0, {"Alfa", "Beta"}, 1, {"A0"});
         },
         {{"Alfa", "A0", 0, false, {}},
          {"Beta", "", 0, false, {}},
          {"Bianchi", "B1", 0, true, "id-b"},
          {"Neri", "", 0, false, 42},
          {"Rossi", "R2", 7, true, "id-r"}},
         2},
        {"an index past the end appends",
         [&](QS_ComboBox& b) {
             base(b);
             b.InsertItems(99, {"Verdi"}, 1, {"V3"});
             b.addItem("Zeta");
         },
         {{"Bianchi", "B1", 0, true, "id-b"},
          {"Rossi", "R2", 7, true, "id-r"},
          {"Verdi", "V3", 0, false, {}},
          {"Zeta", "", 0, false, {}}},
         0},
        {"removed: the next item moves up with its own record",
         [&](QS_ComboBox& b) {
             base(b);
             b.removeItem(0);
         },
         {{"Rossi", "R2", 7, true, "id-r"}},
         0},
        {"changed in place",
         [&](QS_ComboBox& b) {
             base(b);
             b.setItemText(0, "Bianco");
             b.setItemData(0, 5);
             b.SetItemText(1, 1, "R9");
             b.SetItemBold(1, FALSE);
         },
         {{"Bianco", "B1", 0, true, 5}, {"Rossi", "R9", 7, false, "id-r"}},
         0},
        {"cleared and filled again: fresh records",
         [&](QS_ComboBox& b) {
             base(b);
             b.clear();
             b.addItems({"Uno", "Due"});
         },
         {{"Uno", "", 0, false, {}}, {"Due", "", 0, false, {}}},
         0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QS_ComboBox box;
        box.SetColumnCount(2);
        box.SetColumnWidth(0, 80);
        c.fai(box);
        ASSERT_EQ(box.count(), int(c.attese.size()));
        for (int i = 0; i < box.count(); ++i) {
            const Voce& v = c.attese[size_t(i)];
            EXPECT_EQ(box.itemText(i), v.testo);
            EXPECT_EQ(box.GetItemText(i, 0), v.testo);
            EXPECT_EQ(box.GetItemText(i, 1), v.codice) << v.testo.toStdString();
            EXPECT_EQ(box.GetItemUserValue(i), v.user) << v.testo.toStdString();
            EXPECT_EQ(box.itemData(i), v.dato) << v.testo.toStdString();
            // Bold shows in the drawing: the same item drawn by a box that sets it bold itself.
            QS_ComboBox ref;
            ref.SetColumnCount(2);
            ref.SetColumnWidth(0, 80);
            ref.addItem(v.testo);
            ref.SetItemText(0, 1, v.codice);
            ref.SetItemBold(0, v.bold);
            EXPECT_EQ(drawItem(box, i, false), drawItem(ref, 0, false)) << v.testo.toStdString();
            // Each text and data is found where it is.
            EXPECT_EQ(box.findText(v.testo), i);
            if (v.dato.isValid()) {
                EXPECT_EQ(box.findData(v.dato), i);
            }
        }
        EXPECT_EQ(box.currentIndex(), c.corrente);
        EXPECT_EQ(box.findText("Nessuno"), -1);
    }
    // A window's own role stays with its item, and a case-blind search finds the text.
    QS_ComboBox box;
    box.InsertItems(0, {"Rossi", "Bianchi"}, 1, {"R", "B"});
    box.setItemData(1, "ID7", Qt::UserRole + 3);
    box.insertItem(0, "Alfa");
    EXPECT_EQ(box.itemData(2, Qt::UserRole + 3).toString(), "ID7");
    EXPECT_EQ(box.findData("ID7", Qt::UserRole + 3), 2);
    EXPECT_EQ(box.findText("BIANCHI", Qt::MatchFixedString), 2);
    EXPECT_EQ(box.FindItemByColumnText("B"), 2);
    EXPECT_EQ(box.FindItemWithColumnText(1, "B"), 2);
    EXPECT_EQ(box.FindItemWithColumnText(1, ""), 0); // the new item has no code
    EXPECT_EQ(box.FindItemWithColumnText(1, "b"), -1);
    EXPECT_EQ(box.FindItemWithColumnText(0, "Rossi"), 1);
    EXPECT_EQ(box.FindItemWithColumnText(2, "R"), -1);
}

TEST(ComboBox, ColumnWidths)
{
    QS_ComboBox box;
    EXPECT_EQ(box.GetColumnCount(), 1);
    EXPECT_EQ(box.GetColumnWidth(0), 200);
    box.SetColumnWidth(0, 60);
    box.SetColumnWidth(1, 90); // not below the count: nothing
    box.SetColumnWidth(-1, 90);
    EXPECT_EQ(box.GetColumnCount(), 1);
    box.SetColumnCount(3);
    EXPECT_EQ(box.GetColumnWidth(0), 60);
    EXPECT_EQ(box.GetColumnWidth(1), 200);
    EXPECT_EQ(box.GetColumnWidth(2), 200);
}

TEST(ComboBox, FindItemByColumnTextSkipsTheFirstItem)
{
    QS_ComboBox box;
    box.addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    box.SetItemText(0, 1, QStringLiteral("ROSSI"));
    box.SetItemText(1, 1, QStringLiteral("Bianchi"));
    box.SetItemText(2, 1, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(box.FindItemByColumnText(QStringLiteral("ROSSI")), 2);
    EXPECT_EQ(box.FindItemByColumnText(QStringLiteral("ANCH")), 1);
    EXPECT_EQ(box.FindItemByColumnText(QStringLiteral("rossi")), -1);
}

TEST(ComboBox, DrawsColumnsColoursAndBoldSelection)
{
    QS_ComboBox box;
    box.addItems({QStringLiteral("A01"), QStringLiteral("B02")});
    box.SetColumnCount(2);
    box.SetColumnWidth(0, 60);
    box.SetItemText(0, 1, QStringLiteral("Rossi Mario"));
    box.SetItemTextColor(0, RGB(255, 0, 0));

    const QImage item = drawItem(box, 0, false);
    const QColor bk(255, 255, 150);
    EXPECT_EQ(item.pixelColor(0, 0), bk);
    // Grey separator at left + 1 + 60, red text on both sides of it.
    EXPECT_EQ(item.pixelColor(61, 10), QColor(192, 192, 192));
    auto reddish = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < item.height(); ++y) {
                const QColor c = item.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120) return true;
            }
        return false;
    };
    EXPECT_TRUE(reddish(1, 60));
    EXPECT_TRUE(reddish(62, 200));

    // Colour 0 means the default text colour.
    box.SetItemTextColor(1, 0);
    box.SetItemText(1, 1, QStringLiteral("Bianchi"));
    const QColor text = box.palette().color(QPalette::Active, QPalette::Text);
    EXPECT_TRUE(columnHasColour(drawItem(box, 1, false), 62, 200, text));

    // Selected: highlight colours whatever the item's own colour, always bold.
    const QImage sel = drawItem(box, 0, true);
    const QColor hl = box.palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(sel.pixelColor(0, 0), hl);
    EXPECT_FALSE(columnHasColour(sel, 0, 300, QColor(255, 0, 0)));
    auto inkWidth = [](const QImage& img, const QColor& back) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) != back && img.pixelColor(x, y) != QColor(192, 192, 192)) ++n;
        return n;
    };
    box.SetItemTextColor(0, 0);
    const int plainInk = inkWidth(drawItem(box, 0, false), bk);
    box.SetItemBold(0, TRUE);
    EXPECT_GT(inkWidth(drawItem(box, 0, false), bk), plainInk);

    // The background of items that are not selected.
    box.SetBkColor(RGB(255, 255, 255));
    EXPECT_EQ(drawItem(box, 1, false).pixelColor(0, 0), QColor(Qt::white));

    // Nothing for an item past the end.
    EXPECT_EQ(drawItem(box, 9, false).pixelColor(0, 0), QColor(Qt::black));
}

// The closed box shows the current entry's name alone, as a one-column box of that name shows
// it: never "Bonifico 30gg | 2", "MAGAZZINO | 1" or "*** NO FILTR | FIL".
TEST(ComboBox, ClosedBoxShowsTheNameAlone)
{
    struct Caso
    {
        std::vector<int> larghezze;
        QStringList colonne; // the item's text in each column
        QString nome;        // what the closed box shows
    };
    const Caso casi[] = {
        {{1, 60}, {"2", "Bonifico 30gg"}, "Bonifico 30gg"},
        {{280, 30}, {"MAGAZZINO", "1"}, "MAGAZZINO"},
        {{45, 0, 30}, {"  *** NO FILTRO ***", "0", "  FILTRO *** "}, "  *** NO FILTRO ***"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        QS_ComboBox box, atteso;
        box.SetColumnCount(int(c.larghezze.size()));
        box.addItem(c.colonne.at(0));
        for (int i = 0; i < int(c.larghezze.size()); ++i) {
            box.SetColumnWidth(i, c.larghezze[size_t(i)]);
            if (i > 0) box.SetItemText(0, i, c.colonne.at(i));
        }
        atteso.addItem(c.nome);
        for (QS_ComboBox* b : {&box, &atteso}) {
            b->SetItemBold(0, TRUE);
            b->setCurrentIndex(0);
            b->resize(300, 24);
        }
        EXPECT_EQ(box.grab().toImage(), atteso.grab().toImage());
    }
}

TEST(ComboBox, ListDropsOpenOnClickNotOnFocusAndNeverEatsAClick)
{
    MessageTargetWidget dlg;
    auto* other = new QLineEdit(&dlg);
    auto* box = new QS_ComboBox(&dlg);
    auto* button = new QPushButton(QStringLiteral("OK"), &dlg);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    box->addItems({QStringLiteral("Articoli"), QStringLiteral("Servizi")});
    box->SetColumnCount(2);
    box->SetColumnWidth(0, 80);
    box->SetItemText(0, 1, QStringLiteral("magazzino"));
    box->SetItemText(1, 1, QStringLiteral("lavori"));
    box->SetItemTextColor(1, RGB(0, 128, 0));
    box->setGeometry(0, 30, 220, 24);
    button->setGeometry(0, 150, 80, 24);
    dlg.resize(240, 200);
    // The box has the focus when the window opens: nothing drops down.
    box->setFocus(Qt::TabFocusReason);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible());
    SaveShot(dlg, QStringLiteral("combo-closed"));
    // So the first click goes where it is aimed.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // Tabbing in and out leaves it closed, so Tab goes on to the next control.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->view()->isVisible());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(box->view()->isVisible());

    // A click drops it open; choosing with the keyboard closes it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(box->view()->isVisible());
    SaveShot(*box->view()->window(), QStringLiteral("combo-open"));
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentIndex(), 1);
    // The focus coming back from the list does not open it again.
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible());
}

// The list drops under its box, so no entry lies under the pointer that opened it, and the
// release of that click, however long it was held, chooses nothing: before, the list opened over
// the box and a slow click chose " ***** Nuovo Cliente *****" in a sales invoice.
TEST(ComboBox, ListOpensUnderItsBoxAndTheOpeningReleaseChoosesNothing)
{
    MessageTargetWidget dlg;
    auto* box = new QS_ComboBox(&dlg);
    int scelte = 0;
    QObject::connect(box, &QComboBox::activated, [&scelte] { ++scelte; });
    box->addItems(
        {QStringLiteral(" ***** Nuovo Cliente *****"), QStringLiteral("Bianchi"), QStringLiteral("Rossi")});
    box->setCurrentIndex(2);
    box->setGeometry(10, 60, 220, 24);
    dlg.resize(240, 200);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const QPoint centro = box->rect().center();
    {
        PressioneLunga pressione;
        QTest::mousePress(box, Qt::LeftButton, {}, centro);
        ASSERT_TRUE(box->view()->isVisible());
        const QRect tendina = RettangoloTendina(box), casella = RettangoloCasella(box);
        EXPECT_FALSE(tendina.intersects(casella)) << "list " << tendina.top() << "-" << tendina.bottom()
                                                  << ", box " << casella.top() << "-" << casella.bottom();
        EXPECT_EQ(tendina.top(), casella.bottom() + 1);
        pressione.Rilascia(box, box->mapToGlobal(centro));
    }
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(box->currentIndex(), 2);
    // A click on an entry of the list shown chooses it.
    QAbstractItemView* v = box->view();
    const QPoint bianchi = v->visualRect(v->model()->index(1, 0)).center();
    QTest::mouseMove(v->viewport(), bianchi);
    v->setCurrentIndex(v->model()->index(1, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, bianchi);
    QApplication::processEvents();
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(box->currentIndex(), 1);
}

TEST(ComboBox, LongListTakesTheWidthOfItsWidestName)
{
    // Lists of a few names and of thousands, the widest name first, in the middle or last, filled
    // before the box is shown or only after (as a window fills a list once on screen): the box is
    // as wide and high as a plain QComboBox holding the same names at each step (QComboBox
    // measures its names when first asked, and again once shown), and shows what it holds.
    for (const bool bDopo : {false, true}) {
        for (const int n : {3, 200, 2000}) {
            for (const int widest : {0, n / 2, n - 1}) {
                SCOPED_TRACE(QStringLiteral("%1 names, widest at %2%3")
                                 .arg(n)
                                 .arg(widest)
                                 .arg(bDopo ? QStringLiteral(", filled once shown") : QString())
                                 .toStdString());
                QStringList nomi;
                for (int i = 0; i < n; ++i)
                    nomi << (i == widest ? QStringLiteral("CANTIERE DI VIA GIUSEPPE MAZZINI %1").arg(i)
                                         : QStringLiteral("CANTIERE %1").arg(i, 5, 10, QLatin1Char('0')));
                QS_ComboBox box;
                QComboBox plain;
                for (QComboBox* c : {static_cast<QComboBox*>(&box), &plain}) {
                    if (!bDopo) c->addItems(nomi);
                }
                EXPECT_EQ(box.sizeHint(), plain.sizeHint());
                EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());
                box.show();
                plain.show();
                EXPECT_EQ(box.sizeHint(), plain.sizeHint());
                EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());
                if (bDopo) {
                    box.addItems(nomi);
                    plain.addItems(nomi);
                    EXPECT_EQ(box.sizeHint(), plain.sizeHint());
                    EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());
                }
                box.setCurrentIndex(widest);
                EXPECT_EQ(box.currentText(), nomi.at(widest));
                EXPECT_EQ(box.count(), n);
            }
        }
    }
}
