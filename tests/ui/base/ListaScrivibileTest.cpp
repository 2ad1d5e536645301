// The editable list's kind: the line completed as typed with the rest of the entry the search
// finds (an apostrophe, an accent or a doubled blank of the typed text kept where it was typed),
// and the settle the window hears of once: the entry in its own spelling, or a text no entry
// holds with what the box held before it; nothing for a text the box already held; Esc gives the
// typing up.
#include "platform/ui/ListaScrivibile.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(ListaScrivibile, IlTestoDigitatoCompletatoComeEScritto)
{
    QComboBox lista;
    lista.setEditable(true);
    lista.addItems({QStringLiteral("Sant'Agata de' Goti"), QStringLiteral("Sant'Anna"),
                    QStringLiteral("Città di Castello"), QStringLiteral("Tubi PVC"), QStringLiteral("Tubi"),
                    QStringLiteral("Villa Rosa"), QStringLiteral(" ***** Nuovo *****")});
    ui::ListaScrivibile(&lista);
    const struct
    {
        const char* digitato;
        const char* mostrato;
    } casi[] = {
        {"sant'an", "sant'anna"},
        {"santan", "santanna"},
        {"sant", "sant'Agata de' Goti"},
        {"sant'", "sant'Agata de' Goti"},
        {"citta d", "citta di Castello"},
        {"CITTÀ", "CITTÀ di Castello"},
        {"villa  r", "villa  rosa"},
        // The whole name before a longer one that comes first.
        {"tubi", "tubi"},
        {"tubi p", "tubi pVC"},
        {"Zanetti", "Zanetti"},
        {" ", " "},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ui::TestoCompletato(&lista, QString::fromUtf8(c.digitato)), QString::fromUtf8(c.mostrato))
            << c.digitato;
}

namespace {

// A window with a unit list holding `prima`, whose settled text the window hears of, and a line
// box after it.
class FinestraConUnita : public CDialog
{
public:
    explicit FinestraConUnita(const QString& prima)
    {
        QGridLayout* g = NewGrid();
        lista = static_cast<QComboBox*>(AddControl(g, 0, 1, 1063, CtrlKind::ComboEdit));
        lista->addItems({QStringLiteral("PZ"), QStringLiteral("KG"), QStringLiteral("MQ")});
        lista->setEditText(prima);
        AddControl(g, 1, 1, 1017, CtrlKind::Edit);
        MapCommand(1063, CBN_SELCHANGE, [this] {
            udite << QStringLiteral("%1 %2 <%3>")
                         .arg(lista->currentIndex())
                         .arg(lista->currentText(), ui::TestoPrimaDellaScelta(lista));
        });
    }
    QComboBox* lista = nullptr;
    QStringList udite;
};

} // namespace

TEST(ListaScrivibile, LaFinestraSenteIlTestoConclusoUnaVolta)
{
    const struct
    {
        const char* prima;
        const char* digitato; // '\b' is Backspace; "" the line emptied with Delete
        Qt::Key tasto;
        const char* dopo;  // what the line shows after the key
        const char* udita; // what the window heard ("" nothing)
    } casi[] = {
        {"", "kg", Qt::Key_Tab, "KG", "1 KG <>"},
        {"MQ", "kg", Qt::Key_F10, "KG", "1 KG <MQ>"},
        // Backspace back from a text that finds nothing: the entry found again, and taken.
        {"MQ", "kx\b", Qt::Key_Tab, "KG", "1 KG <MQ>"},
        // The same entry again: nothing to hear.
        {"KG", "Kg", Qt::Key_Tab, "KG", ""},
        {"KG", "Poreta", Qt::Key_Return, "Poreta", "-1 Poreta <KG>"},
        {"Poreta", "", Qt::Key_Tab, "", "-1  <Poreta>"},
        // Esc gives the typing up.
        {"Poreta", "mq", Qt::Key_Escape, "Poreta", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        FinestraConUnita d(QString::fromUtf8(c.prima));
        d.InitDialog();
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // Entered with Shift+Tab from the line box after it: its text selected, what is typed
        // replaces it.
        QWidget* riga = d.GetDlgItem(1017);
        QTest::mouseClick(riga, Qt::LeftButton);
        QTest::keyClick(riga, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(d.lista->hasFocus());
        if (!*c.digitato) QTest::keyClick(d.lista, Qt::Key_Delete);
        for (const QChar ch : QString::fromUtf8(c.digitato)) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(d.lista, Qt::Key_Backspace);
            else
                QTest::keyClicks(d.lista, QString(ch));
        }
        QTest::keyClick(d.lista, c.tasto);
        QApplication::processEvents();
        EXPECT_EQ(d.lista->currentText(), QString::fromUtf8(c.dopo));
        EXPECT_EQ(d.udite.join(QLatin1Char('|')), QString::fromUtf8(c.udita));
    }
}
