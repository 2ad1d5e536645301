// The real-X layer itself: what each call sends arrives as the Italian keyboard and the mouse
// give it, at the place on screen where the widget is drawn, and the window is still afterwards.
#include "XReale.h"

#include "QS_Func/QS_Edit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace xreale;

namespace {

// Records the keys a widget receives.
class TastiVisti : public QObject
{
public:
    struct Tasto
    {
        int key;
        Qt::KeyboardModifiers mod;
        QString testo;
    };
    QList<Tasto> visti;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_NumLock) visti.append({k->key(), k->modifiers(), k->text()});
        }
        return false;
    }
};

// A dialog as the program's windows are: boxes in tab order, a default OK button.
class Finestra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg = std::make_unique<QDialog>();
        dlg->setWindowTitle(QStringLiteral("Prova"));
        auto* lay = new QVBoxLayout(dlg.get());
        primo = new QLineEdit(dlg.get());
        secondo = new QS_Edit(dlg.get());
        lista = new QListWidget(dlg.get());
        for (int i = 1; i <= 200; ++i) lista->addItem(QStringLiteral("Voce %1").arg(i));
        lista->setFocusPolicy(Qt::NoFocus);
        auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg.get());
        QObject::connect(bottoni, &QDialogButtonBox::accepted, dlg.get(), &QDialog::accept);
        QObject::connect(bottoni, &QDialogButtonBox::rejected, dlg.get(), &QDialog::reject);
        for (QAbstractButton* b : bottoni->buttons()) b->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(primo);
        lay->addWidget(secondo);
        lay->addWidget(lista);
        lay->addWidget(bottoni);
        dlg->resize(400, 300);
        ASSERT_TRUE(MostraAttiva(dlg.get()));
        ASSERT_TRUE(primo->hasFocus());
    }
    void TearDown() override
    {
        dlg.reset();
        Attendi();
    }
    // A place in the box's middle height where a click puts the caret before character n.
    static QPoint PrimaDelCarattere(QLineEdit* e, int n)
    {
        for (int x = 0; x < e->width(); ++x)
            if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == n) return {x + 1, e->height() / 2};
        return {-1, -1};
    }

    std::unique_ptr<QDialog> dlg;
    QLineEdit* primo = nullptr;
    QS_Edit* secondo = nullptr;
    QListWidget* lista = nullptr;
};

TEST_F(Finestra, CaratteriItalianiConShiftEAltGr)
{
    // "/" and "°" need Shift, "@", "#", "€" and "[" AltGr, "é" Shift on the "è" key.
    const QString testo = QString::fromUtf8("05/03/25 è é à ò ù ì @ # € [x] ° ç \"Sì\" 1.234,56");
    Digita(testo);
    EXPECT_EQ(primo->text(), testo);

    // Ctrl+A selects; the capitals typed next (Shift held) replace the selection.
    Tasto(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(primo->selectedText(), testo);
    Digita(QStringLiteral("CLD"));
    EXPECT_EQ(primo->text(), QStringLiteral("CLD"));
}

TEST_F(Finestra, TabEShiftTabEIlBoxDelProgetto)
{
    Tasto(Qt::Key_Tab);
    ASSERT_TRUE(secondo->hasFocus());
    Digita(QStringLiteral("Via Roma, 5/B"));
    EXPECT_EQ(secondo->text(), QStringLiteral("Via Roma, 5/B"));
    Tasto(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(primo->hasFocus());
    Tasto(Qt::Key_Backtab);
    EXPECT_TRUE(secondo->hasFocus());
    // The keys that move the caret.
    Tasto(Qt::Key_Home);
    EXPECT_EQ(secondo->cursorPosition(), 0);
    Tasto(Qt::Key_End);
    EXPECT_EQ(secondo->cursorPosition(), 13);
    Tasto(Qt::Key_Backspace);
    Tasto(Qt::Key_Left);
    Tasto(Qt::Key_Delete);
    EXPECT_EQ(secondo->text(), QStringLiteral("Via Roma, 5"));
}

TEST_F(Finestra, ClicMetteIlCursoreDoveCade)
{
    Digita(QStringLiteral("abcdef"));
    Tasto(Qt::Key_Tab);
    ASSERT_TRUE(secondo->hasFocus());
    // A click into the other box brings the focus there with the caret where it lands.
    const QPoint p = PrimaDelCarattere(primo, 3);
    ASSERT_NE(p, QPoint(-1, -1));
    Clic(primo, p);
    ASSERT_TRUE(primo->hasFocus());
    EXPECT_EQ(primo->cursorPosition(), 3);
    EXPECT_FALSE(primo->hasSelectedText());
    Digita(QStringLiteral("X"));
    EXPECT_EQ(primo->text(), QStringLiteral("abcXdef"));
}

TEST_F(Finestra, DueClicNonSonoUnDoppioClic)
{
    Digita(QStringLiteral("uno due tre"));
    const QPoint p = PrimaDelCarattere(primo, 5);
    ASSERT_NE(p, QPoint(-1, -1));
    // Two clicks in a row, as fast as the test runs, stay two clicks.
    Clic(primo, p);
    Clic(primo, p);
    EXPECT_FALSE(primo->hasSelectedText());
    EXPECT_EQ(primo->cursorPosition(), 5);
    // A double click selects the word under the pointer.
    DoppioClic(primo, p);
    EXPECT_EQ(primo->selectedText(), QStringLiteral("due"));
}

TEST_F(Finestra, TastierinoConNumLock)
{
    TastiVisti visti;
    primo->installEventFilter(&visti);
    for (QChar c : QStringLiteral("12.5")) TastoTastierino(c);
    EXPECT_EQ(primo->text(), QStringLiteral("12.5"));
    ASSERT_EQ(visti.visti.size(), 4);
    for (const auto& t : visti.visti) EXPECT_TRUE(t.mod & Qt::KeypadModifier) << t.key;
    EXPECT_EQ(visti.visti[2].key, int(Qt::Key_Period));
    // The keys typed after are the plain ones again.
    Tasto(Qt::Key_Home);
    Digita(QStringLiteral("9"));
    EXPECT_EQ(primo->text(), QStringLiteral("912.5"));
}

TEST_F(Finestra, RotellaScorreLaLista)
{
    QScrollBar* barra = lista->verticalScrollBar();
    ASSERT_EQ(barra->value(), 0);
    Rotella(lista, 2);
    const int giu = barra->value();
    EXPECT_GT(giu, 0);
    Rotella(lista, -1);
    EXPECT_GT(barra->value(), 0);
    EXPECT_LT(barra->value(), giu);
    // The wheel moved no focus and chose nothing.
    EXPECT_TRUE(primo->hasFocus());
    EXPECT_EQ(lista->currentRow(), -1);
}

TEST_F(Finestra, ClicSullaVoceEClicDestro)
{
    Clic(lista->viewport(), lista->visualItemRect(lista->item(2)).center());
    EXPECT_EQ(lista->currentRow(), 2);
    int menu = 0;
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(lista, &QWidget::customContextMenuRequested, [&menu] { ++menu; });
    ClicDestro(lista->viewport(), lista->visualItemRect(lista->item(4)).center());
    EXPECT_EQ(menu, 1);
}

TEST_F(Finestra, InvioEdEscChiudonoLaFinestra)
{
    Tasto(Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_TRUE(MostraAttiva(dlg.get()));
    Tasto(Qt::Key_Escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
