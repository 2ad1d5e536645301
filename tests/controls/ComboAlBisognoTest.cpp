// A combo box whose list is made when first needed: whatever reads its items, through the box or
// through QComboBox, and whatever the user does to it finds the whole list; painting, sizing,
// showing and hiding do not make it.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_ComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with the waiting box showing "Beta" (site 7) and a field before it.
struct Finestra
{
    QWidget w;
    QLineEdit* prima = new QLineEdit(&w);
    QS_ComboBox* box = new QS_ComboBox(&w);
    int riempite = 0;

    Finestra()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(prima);
        l->addWidget(box);
        box->SetColumnCount(2);
        box->RiempiAlBisogno(
            [this] {
                ++riempite;
                EXPECT_EQ(box->count(), 0) << "the filler finds the box empty";
                box->InsertItems(0, {"Alfa", "Beta", "Beta", "Gamma"}, 1, {"3", "5", "7", "9"});
                box->setCurrentIndex(2);
            },
            QStringLiteral("Beta"), QStringLiteral("7"));
        w.resize(300, 100);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QComboBox* q() { return box; }
};

QStringList Testi(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

TEST(ComboAlBisogno, OgniLetturaEOgniToccoTrovanoLElencoIntero)
{
    struct Caso
    {
        const char* nome;
        std::function<QVariant(Finestra&)> fai;
        QVariant atteso;
    };
    const Caso casi[] = {
        {"count", [](Finestra& f) { return QVariant(f.q()->count()); }, 4},
        {"itemText", [](Finestra& f) { return QVariant(f.q()->itemText(3)); }, "Gamma"},
        {"findText", [](Finestra& f) { return QVariant(f.q()->findText("Gamma")); }, 3},
        {"currentText", [](Finestra& f) { return QVariant(f.box->currentText()); }, "Beta"},
        {"currentIndex", [](Finestra& f) { return QVariant(f.box->currentIndex()); }, 2},
        {"setCurrentIndex",
         [](Finestra& f) {
             f.q()->setCurrentIndex(0);
             return QVariant(f.q()->currentText());
         },
         "Alfa"},
        {"GetItemText", [](Finestra& f) { return QVariant(f.box->GetItemText(1, 1)); }, "5"},
        {"FindItemWithColumnText",
         [](Finestra& f) { return QVariant(f.box->FindItemWithColumnText(1, "9")); }, 3},
        {"Tab",
         [](Finestra& f) {
             f.prima->setFocus();
             QTest::keyClick(f.prima, Qt::Key_Tab);
             return QVariant(f.box->hasFocus());
         },
         true},
        {"press",
         [](Finestra& f) {
             QTest::mousePress(f.box, Qt::LeftButton);
             return QVariant(f.box->view()->model()->rowCount());
         },
         4},
        {"Alt+Down",
         [](Finestra& f) {
             f.box->setFocus();
             QTest::keyClick(f.box, Qt::Key_Down, Qt::AltModifier);
             return QVariant(f.box->view()->isVisible());
         },
         true},
        {"wheel",
         [](Finestra& f) {
             // The wheel changes only a box the clerk entered (Tab here).
             f.box->setFocus(Qt::TabFocusReason);
             const QPoint p = f.box->rect().center();
             QWheelEvent e(p, f.box->mapToGlobal(p), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
             QApplication::sendEvent(f.box, &e);
             return QVariant(f.q()->currentText());
         },
         "Gamma"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Finestra f;
        EXPECT_EQ(f.riempite, 0);
        EXPECT_EQ(k.fai(f).toString(), k.atteso.toString());
        EXPECT_EQ(f.riempite, 1);
        EXPECT_FALSE(f.box->InAttesa());
        EXPECT_EQ(Testi(f.q()), (QStringList{"Alfa", "Beta", "Beta", "Gamma"}));
    }
}

// What only shows the box leaves the list waiting, the shown item current; clear drops it.
TEST(ComboAlBisogno, MostrareNonFaLElenco)
{
    Finestra f;
    f.box->sizeHint();
    f.box->minimumSizeHint();
    f.w.resize(400, 120);
    f.box->setFont(QFont(QStringLiteral("Sans"), 14));
    f.w.hide();
    f.w.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.box->InAttesa());
    EXPECT_EQ(f.riempite, 0);
    EXPECT_TRUE(f.box->HaVoceCorrente());
    EXPECT_EQ(f.box->TestoCorrente(0), QStringLiteral("Beta"));
    EXPECT_EQ(f.box->TestoCorrente(1), QStringLiteral("7"));
    f.box->MostraInAttesa(QString(), QString());
    EXPECT_FALSE(f.box->HaVoceCorrente());
    f.box->MostraInAttesa(QStringLiteral("Beta"), QStringLiteral("7"));
    // QComboBox's own text of the current item is the shown one, made from nothing.
    EXPECT_EQ(f.q()->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(f.riempite, 0);
    const QImage vista = f.box->grab().toImage();
    // The shown item looks as the whole list's current item does.
    EXPECT_EQ(f.box->count(), 4);
    EXPECT_EQ(f.box->grab().toImage(), vista);

    Finestra g;
    g.box->clear();
    EXPECT_FALSE(g.box->InAttesa());
    EXPECT_EQ(g.box->count(), 0);
    EXPECT_EQ(g.riempite, 0);
}
