// A text box with the stop of its column, typed and pasted into as the office does: it stops
// there, and says what it left out instead of losing the end of a name unseen.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Edit.h"
#include "platform/ui/Casella.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class Edit> struct Nome
{
    ScriptedDesktop desk;
    MessageTargetWidget dlg;
    Edit* box = new Edit;
    QLineEdit* dopo = new QLineEdit;

    explicit Nome(int nMax, const QString& testo = QString())
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(QStringLiteral("Nome:")));
        l->addWidget(box);
        l->addWidget(dopo);
        box->setText(testo);
        LimitaCasella(box, nMax);
        dlg.resize(500, 60);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dopo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dopo, Qt::Key_Tab);
        EXPECT_TRUE(box->hasFocus());
        box->end(false);
    }
};

template <class Edit> void DigitatoOltreLoStop()
{
    Nome<Edit> n(12);
    QTest::keyClicks(n.box, QStringLiteral("Rossi (Roma)"));
    EXPECT_EQ(n.box->text(), QStringLiteral("Rossi (Roma)"));
    EXPECT_TRUE(n.desk.boxes.empty());
    // One more character: refused, and said.
    QTest::keyClicks(n.box, QStringLiteral("!"));
    EXPECT_EQ(n.box->text(), QStringLiteral("Rossi (Roma)"));
    // Said once the typing pauses.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !n.desk.boxes.empty(); }));
    EXPECT_EQ(n.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Nome\" contiene al massimo 12 caratteri: "
                                                            "1 carattere digitato non è entrato (\"!\").")});
    // Backspace and a character in its place still work.
    QTest::keyClick(n.box, Qt::Key_Backspace);
    QTest::keyClicks(n.box, QStringLiteral("]"));
    EXPECT_EQ(n.box->text(), QStringLiteral("Rossi (Roma]"));
    EXPECT_EQ(n.desk.boxes.size(), 1u);
}

template <class Edit> void IncollatoOltreLoStop()
{
    struct Caso
    {
        const char* prima;
        const char* incollato;
        const char* dopo;
        const char* messaggio; // nullptr: it all fits
    };
    const Caso casi[] = {
        {"", "Bianchi Costruzioni", "Bianchi Cost", "7 caratteri incollati non sono entrati (\"ruzioni\")"},
        {"Ing. ", "Verdi Mario", "Ing. Verdi M", "4 caratteri incollati non sono entrati (\"ario\")"},
        {"Ing. ", "Verdi M.", "Ing. Verdi M", "1 carattere incollato non è entrato (\".\")"},
        {"", "Verdi\nMario", "VerdiMario", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.incollato);
        Nome<Edit> n(12, QString::fromUtf8(c.prima));
        QApplication::clipboard()->setText(QString::fromUtf8(c.incollato));
        QTest::keyClick(n.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(n.box->text(), QString::fromUtf8(c.dopo));
        if (!c.messaggio) {
            EXPECT_TRUE(n.desk.boxes.empty()) << qPrintable(n.desk.boxTexts().join(QLatin1Char('|')));
            continue;
        }
        EXPECT_EQ(n.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Nome\" contiene al massimo 12 caratteri: ") +
                                                 QString::fromUtf8(c.messaggio) + QStringLiteral(".")});
        EXPECT_TRUE(n.box->hasFocus());
    }
}

} // namespace

TEST(LimiteCasella, DigitatoOltreLoStopRifiutatoEDetto)
{
    DigitatoOltreLoStop<QLineEdit>();
    DigitatoOltreLoStop<QS_Edit>();
}

TEST(LimiteCasella, IncollatoOltreLoStopDiceQuantoELasciatoFuori)
{
    IncollatoOltreLoStop<QLineEdit>();
    IncollatoOltreLoStop<QS_Edit>();
}

TEST(LimiteCasella, TestoGiaPiuLungoMostratoIntero)
{
    // A stored name longer than the stop is shown whole: a save never stores less than it shows.
    Nome<QLineEdit> n(12, QStringLiteral("Rossi Costruzioni (Roma)"));
    EXPECT_EQ(n.box->text(), QStringLiteral("Rossi Costruzioni (Roma)"));
}

TEST(LimiteCasella, TestoMemorizzatoScrittoDopoLoStopRestaFinoAUnCambio)
{
    // The window sets the stop on the empty box, then writes the stored record into it.
    Nome<QLineEdit> n(12);
    const QString lungo = QStringLiteral("Rossi Costruzioni (Roma)");
    n.box->setText(lungo);
    LimitaCasella(n.box, 12);
    EXPECT_EQ(n.box->text(), lungo);
    EXPECT_TRUE(TestoNelloStop(n.box, n.box->text(), 12));
    // Changed by the user and still too long: no longer the stored text, even once written back.
    QTest::keyClick(n.box, Qt::Key_Backspace);
    n.box->setText(n.box->text());
    LimitaCasella(n.box, 12);
    EXPECT_FALSE(TestoNelloStop(n.box, n.box->text(), 12));
    EXPECT_TRUE(TestoNelloStop(n.box, lungo, 12));
    EXPECT_TRUE(n.desk.boxes.empty());
}

TEST(LimiteCasella, CarattereRifiutatoDalFiltroDettoNominandoLaCasella)
{
    // The sales invoice's own number takes digits only: "12/A" is not quietly made 12.
    Nome<QS_Edit> n(20);
    n.box->SetAllowedChars("01234567890");
    QTest::keyClicks(n.box, QStringLiteral("12"));
    // "/" as an Italian keyboard types it: Shift+7.
    QTest::keyPress(n.box, Qt::Key_Shift);
    QTest::keyClick(n.box, '/', Qt::ShiftModifier);
    QTest::keyRelease(n.box, Qt::Key_Shift);
    QTest::keyClicks(n.box, QStringLiteral("A"));
    EXPECT_EQ(n.box->text(), QStringLiteral("12"));
    EXPECT_EQ(n.desk.boxTexts(),
              (QStringList{QStringLiteral("ATTENZIONE! \n\"Nome\" accetta solo i caratteri 0123456789: \"/\" non è stato "
                                          "inserito."),
                           QStringLiteral("ATTENZIONE! \n\"Nome\" accetta solo i caratteri 0123456789: \"A\" non è stato "
                                          "inserito.")}));
    // Backspace and Ctrl+C are no characters typed: nothing said.
    QTest::keyClick(n.box, Qt::Key_Backspace);
    QTest::keyClick(n.box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(n.box->text(), QStringLiteral("1"));
    EXPECT_EQ(n.desk.boxes.size(), 2u);
}
