// Keys and presses of the office on the boxes: the keypad's decimal key, a refused figure or
// date selected when the focus comes back, a pasted date, a text the program proposed replaced
// by what is typed, one box for a burst of typing past a stop, a count read as every figure.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "platform/ui/Casella.h"
#include "support/BoxPrendeFuoco.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A row as the editors lay one out: the label, the box, a field after it.
template <class Box> struct Riga
{
    // Declared first, so it is built before the window and destroyed after it: the scripted
    // desktop covers the whole life of dlg.
    ScriptedDesktop desk;
    MessageTargetWidget dlg;
    // Neither field needs a delete: the layout of dlg takes both as children of the window, which
    // destroys them with itself.
    Box* box = new Box;
    QLineEdit* dopo = new QLineEdit;

    explicit Riga(const QString& etichetta = QStringLiteral("Importo:"))
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(etichetta));
        l->addWidget(box);
        l->addWidget(dopo);
        dlg.resize(500, 60);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // The focus starts on the neighbour, so that the click of Entra() is a true entry into the
        // box. Selection on entry could not be checked if the box already held the focus.
        dopo->setFocus(Qt::OtherFocusReason);
    }
    void Entra() { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }
};

// The keypad's decimal key with NumLock on, as the Italian layout sends it: ".".
void TastoDecimale(QWidget* w)
{
    // The character sent is the same "." as the main keyboard's; the keypad modifier alone tells
    // the two keys apart, so it must stay.
    QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
}

// Digits carry the keypad modifier as well, as they would from the real keys: "2.25" becomes 2,
// the decimal key, 2, 5. The conversion to Latin-1 limits the input to such plain characters.
void Tastierino(QWidget* w, const QString& cifre)
{
    for (QChar c : cifre) {
        if (c == QLatin1Char('.'))
            TastoDecimale(w);
        else
            QTest::keyClick(w, c.toLatin1(), Qt::KeypadModifier);
    }
}

} // namespace

TEST(TastiCaselle, TastoDecimaleDelTastierinoScriveLaVirgola)
{
    struct Caso
    {
        bool bConteggio; // a text box holding a number
        int nDecimali;
        const char* tastierino;
        const char* mostrato;
        const char* membro;
    };
    const Caso casi[] = {
        {false, -1, "1.230", "1,230", "1,230"},
        {false, 2, "2.25", "2,25", "2,25"},
        {true, -1, "2.250", "2,250", "2,250"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tastierino);
        Riga<QS_EditNum> r;
        // Rows with false keep the type the box was built with; the number type is set only for
        // the third row.
        if (c.bConteggio) r.box->SetTipo(TipoNumero::Numero);
        r.box->SetDecimali(c.nDecimali);
        r.Entra();
        Tastierino(r.box, QString::fromUtf8(c.tastierino));
        // Read while the box still has the focus, so the comma must come from the key press itself
        // and not from a rewriting on leaving.
        EXPECT_EQ(r.box->text(), QString::fromUtf8(c.mostrato));
        QString t;
        // The point of the keypad must end up as a decimal mark: "1.230" gives the member "1,230",
        // not the one thousand two hundred and thirty that a thousands point would mean.
        ASSERT_TRUE(r.box->NumberText(&t));
        EXPECT_EQ(t, QString::fromUtf8(c.membro));
    }
    // A text box keeps the keypad's point: a code is no figure.
    Riga<QS_Edit> testo;
    testo.Entra();
    Tastierino(testo.box, QStringLiteral("1.2"));
    EXPECT_EQ(testo.box->text(), QStringLiteral("1.2"));
}

TEST(TastiCaselle, CifraRifiutataSelezionataAlRitornoDelFuoco)
{
    Riga<QS_EditNum> r(QStringLiteral("Sp Trasporto/varie:"));
    r.box->SetDecimali(2);
    BoxPrendonoIlFuoco(true);
    r.Entra();
    QTest::keyClicks(r.box, QStringLiteral("1e5"));
    QTest::keyClick(r.box, Qt::Key_Tab);
    ASSERT_EQ(r.desk.boxes.size(), 1u);
    ASSERT_TRUE(r.box->hasFocus());
    // The whole refused text must be selected: with only a caret at its end, the "15" typed next
    // would give "1e515".
    EXPECT_EQ(r.box->selectedText(), QStringLiteral("1e5"));
    // The correction replaces the refused figure.
    QTest::keyClicks(r.box, QStringLiteral("15"));
    QTest::keyClick(r.box, Qt::Key_Tab);
    // Leaving the box pads the accepted figure to the two decimals set above, 15 to "15,00".
    EXPECT_EQ(r.box->text(), QStringLiteral("15,00"));
    // The desktop keeps the boxes already shown, so a count still at 1 means the second Tab raised
    // none.
    EXPECT_EQ(r.desk.boxes.size(), 1u);
}

TEST(TastiCaselle, ConteggioLettoComeOgniCifraEInteroORifiutato)
{
    struct Caso
    {
        const char* digitato;
        const char* membro; // nullptr: refused naming the box
    };
    // A point groups thousands ("1.500" is 1500), a zero decimal part is dropped ("3,0" is 3) and
    // an empty box is valid, with an empty member. An exponent, a sign, a true fraction and a
    // figure of twenty digits, more than a signed 64-bit integer holds, are refused.
    const Caso casi[] = {{"1.500", "1500"}, {"12", "12"}, {"3,0", "3"}, {"", ""},
                         {"1e5", nullptr},  {"-5", nullptr}, {"2,5", nullptr}, {"12345678901234567890", nullptr}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        Riga<QS_Edit> r(QStringLiteral("Colli:"));
        r.box->SetTipo(TipoNumero::Intero);
        r.Entra();
        QTest::keyClicks(r.box, QString::fromUtf8(c.digitato));
        QTest::keyClick(r.box, Qt::Key_Tab);
        QString t;
        // A null member picks the refusal checks below; the empty string is not null, so the empty
        // box is checked here as accepted.
        if (c.membro) {
            EXPECT_TRUE(r.box->NumberText(&t));
            EXPECT_EQ(t, QString::fromUtf8(c.membro));
            EXPECT_TRUE(r.desk.boxes.empty()) << qPrintable(r.desk.boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(r.box->text(), QString::fromUtf8(c.digitato)); // never rewritten
            continue;
        }
        EXPECT_FALSE(r.box->NumberText(&t));
        // Counted after both the Tab and NumberText, so the two together may raise one box only.
        // The assert also guards the reading of boxes[0] below.
        ASSERT_EQ(r.desk.boxes.size(), 1u);
        // The message names the box by its label without the colon: for "2,5" it must hold "2,5"
        // in "Colli", both between quotes.
        EXPECT_TRUE(r.desk.boxes[0].text.contains(QStringLiteral("\"%1\" in \"Colli\"").arg(QString::fromUtf8(c.digitato))))
            << qPrintable(r.desk.boxes[0].text);
        EXPECT_TRUE(r.box->hasFocus());
        EXPECT_EQ(r.box->selectedText(), QString::fromUtf8(c.digitato));
    }
}

namespace {

// The same row as Riga with a date box, except that the date starts with the focus, as if reached
// by Tab, so the tests can type or paste at once.
struct Data
{
    ScriptedDesktop desk;
    MessageTargetWidget dlg;
    QS_DateCtrl* data = new QS_DateCtrl;
    QLineEdit* note = new QLineEdit;

    Data()
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(QStringLiteral("Data Chiusura:")));
        l->addWidget(data);
        l->addWidget(note);
        dlg.resize(500, 60);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        data->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

TEST(TastiCaselle, DataRifiutataRiportaIlFuocoSullaData)
{
    Data f;
    QTest::keyClicks(f.data, QStringLiteral("31"));
    // Shift goes down and up as keys of their own around the slash, as on a keyboard where "/" is
    // a shifted key. The box must take these bare modifier events without losing the "31" already
    // typed.
    QTest::keyPress(f.data, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(f.data, '/', Qt::ShiftModifier);
    QTest::keyRelease(f.data, Qt::Key_Shift);
    QTest::keyClicks(f.data, QStringLiteral("2"));
    // The text is now 31/2, a day February does not have, and leaving the box is what gets it
    // judged.
    QTest::keyClick(f.data, Qt::Key_Tab);
    ASSERT_EQ(f.desk.boxes.size(), 1u);
    EXPECT_TRUE(f.data->hasFocus());
    EXPECT_FALSE(f.note->hasFocus());
    auto* riga = f.data->findChild<QLineEdit*>();
    ASSERT_NE(riga, nullptr);
    // The text sits in a line edit inside the date control. All of it must be selected, so that
    // the next keys replace the refused date.
    EXPECT_EQ(riga->selectedText(), riga->text());
    // The refused text must not count as a date: the flag stays 0, while an accepted date sets it
    // to 1.
    EXPECT_EQ(f.data->m_bDataImpostata, 0);
    // The next date typed lands in the date, not in the notes.
    QTest::keyClicks(f.data, QStringLiteral("05"));
    QTest::keyClick(f.data, Qt::Key_Tab);
    EXPECT_TRUE(f.note->text().isEmpty());
}

TEST(TastiCaselle, DataIncollataLettaComeDigitataORifiutata)
{
    struct Caso
    {
        const char* incollato;
        QDate attesa; // null: refused
    };
    // Day first: "5/3/2026" is the 5th of March. Spaces around the date are ignored and the year
    // 25 is read as 2025. "31/2/2026" has the right shape but no such day, and "domani" is no date
    // at all.
    const Caso casi[] = {{"5/3/2026", QDate(2026, 3, 5)}, {" 05/03/25 ", QDate(2025, 3, 5)}, {"31/2/2026", QDate()},
                         {"domani", QDate()}};
    for (bool bMenu : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.incollato) + (bMenu ? " menu" : " ctrl+v"));
            Data f;
            QApplication::clipboard()->setText(QString::fromUtf8(c.incollato));
            if (bMenu) {
                // "Incolla" of the box's own menu.
                QTimer::singleShot(0, [] {
                    QMenu* m = nullptr;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* mm = qobject_cast<QMenu*>(w); mm && mm->isVisible()) m = mm;
                    ASSERT_NE(m, nullptr);
                    QAction* incolla = nullptr;
                    // The entry is found by the paste shortcut that ends its text, so the search
                    // does not depend on the language of the menu.
                    for (QAction* a : m->actions())
                        if (a->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                            incolla = a;
                    ASSERT_NE(incolla, nullptr);
                    ASSERT_TRUE(incolla->isEnabled());
                    // Closing only tells the menu's loop to end; control gets back to it after
                    // this function, so the action still exists when triggered on the next line.
                    m->close();
                    incolla->trigger();
                });
                QContextMenuEvent e(QContextMenuEvent::Mouse, f.data->rect().center(),
                                    f.data->mapToGlobal(f.data->rect().center()));
                QApplication::sendEvent(f.data, &e);
            } else {
                QTest::keyClick(f.data, Qt::Key_V, Qt::ControlModifier);
            }
            // No Tab is sent before these checks: a pasted date is accepted or refused at the
            // paste, not on leaving the box.
            if (c.attesa.isValid()) {
                EXPECT_TRUE(f.desk.boxes.empty()) << qPrintable(f.desk.boxTexts().join(QLatin1Char('|')));
                EXPECT_EQ(f.data->m_bDataImpostata, 1);
                EXPECT_EQ(f.data->date(), c.attesa);
                EXPECT_EQ(f.data->DisplayedText(), c.attesa.toString(QStringLiteral("dd/MM/yyyy")));
            } else {
                ASSERT_EQ(f.desk.boxes.size(), 1u);
                EXPECT_EQ(f.data->m_bDataImpostata, 0);
            }
        }
    }
}

// Five million characters pasted into a date box: refused whole by one message that names the
// box and quotes the first characters, the date before kept. A date typed past its length is
// refused and said once the typing pauses.
TEST(TastiCaselle, DataPiuLungaDiUnaDataRifiutataCitandoneLInizio)
{
    // The opening date and space are 11 characters, so the whole is exactly 5,000,000. It begins
    // with a valid date on purpose: cutting the text at ten characters would wrongly accept
    // 05/03/2026.
    const QString enorme = QStringLiteral("05/03/2026 ") + QString(5'000'000 - 11, u'x');
    // The quotation holds kCaratteriMostrati characters: the first 11 of the text, then x up to
    // that number.
    const QString atteso = QStringLiteral("ATTENZIONE! \n\"Data Chiusura\" contiene una data di al massimo 10 caratteri: "
                                          "il testo incollato ne ha 5.000.000 (\"05/03/2026 %1…\").\nResta la data di prima.")
                               .arg(QString(kCaratteriMostrati - 11, u'x'));
    for (bool bMaiusc : {false, true}) {
        SCOPED_TRACE(bMaiusc ? "Maiusc+Ins" : "Ctrl+V");
        Data f;
        f.data->setDate(QDate(2026, 1, 10));
        // The date before is built by hand: value, flag, then the display brought up to date, so
        // there is something to keep when the paste is refused.
        f.data->m_bDataImpostata = 1;
        f.data->UpdateFormat();
        QApplication::clipboard()->setText(enorme);
        if (bMaiusc)
            QTest::keyClick(f.data, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(f.data, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.desk.boxTexts(), QStringList{atteso});
        EXPECT_EQ(f.data->date(), QDate(2026, 1, 10));
        EXPECT_EQ(f.data->DisplayedText(), QStringLiteral("10/01/2026"));
    }
    {
        Data f;
        // Eleven characters typed: the first ten make the date, the last 5 does not fit.
        QTest::keyClicks(f.data, QStringLiteral("05/03/20265"));
        EXPECT_EQ(f.data->findChild<QLineEdit*>()->text(), QStringLiteral("05/03/2026"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.desk.boxes.empty(); }));
        EXPECT_EQ(f.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Data Chiusura\" contiene al massimo 10 "
                                                                "caratteri: 1 carattere digitato non è entrato (\"5\").")});
        QTest::keyClick(f.data, Qt::Key_Tab);
        EXPECT_EQ(f.data->date(), QDate(2026, 3, 5));
    }
}

TEST(TastiCaselle, TestoPropostoSostituitoDaQuelloDigitato)
{
    // A document number, a C.A.P. filled from the town.
    {
        Riga<QS_Edit> r(QStringLiteral("Numero:"));
        r.box->setText(QStringLiteral("0001"));
        SegnaProposto(r.box, QStringLiteral("0001"));
        // The click must select the whole proposal; a mere caret would mix the typed number with
        // the "0001".
        r.Entra();
        EXPECT_EQ(r.box->selectedText(), QStringLiteral("0001"));
        QTest::keyClicks(r.box, QStringLiteral("SRV-77"));
        EXPECT_EQ(r.box->text(), QStringLiteral("SRV-77"));
        // Entered again, the first click selects what the box holds as well; once typed in, a
        // click places the caret.
        r.dopo->setFocus(Qt::OtherFocusReason);
        r.Entra();
        EXPECT_EQ(r.box->selectedText(), QStringLiteral("SRV-77"));
        QTest::keyClicks(r.box, QStringLiteral("SRV-78"));
        r.Entra();
        EXPECT_TRUE(r.box->selectedText().isEmpty());
    }
    {
        // A plain Qt line edit here, so the mark must work without the program's own box classes.
        Riga<QLineEdit> r(QStringLiteral("C.A.P.:"));
        r.box->setText(QStringLiteral("06081"));
        SegnaProposto(r.box, QStringLiteral("06081"));
        r.Entra();
        QTest::keyClicks(r.box, QStringLiteral("06083"));
        EXPECT_EQ(r.box->text(), QStringLiteral("06083"));
    }
    // The goods destination, a block of lines.
    {
        Riga<QPlainTextEdit> r(QStringLiteral("Destinazione Merce:"));
        r.box->setPlainText(QStringLiteral("IDEM"));
        SegnaProposto(r.box, QStringLiteral("IDEM"));
        // A block of text takes its clicks on the viewport, so Entra(), which clicks the box
        // itself, is not used.
        QTest::mouseClick(r.box->viewport(), Qt::LeftButton, {}, r.box->viewport()->rect().center());
        ASSERT_TRUE(r.box->hasFocus());
        QTest::keyClicks(r.box, QStringLiteral("Cantiere Villa"));
        EXPECT_EQ(r.box->toPlainText(), QStringLiteral("Cantiere Villa"));
    }
}

TEST(TastiCaselle, UnSoloAvvisoPerUnaRaffica)
{
    Riga<QS_Edit> r(QStringLiteral("Nome:"));
    LimitaCasella(r.box, 5);
    r.Entra();
    // Nine characters against a limit of 5: "Rossi" enters, and the space counts among the 4 left
    // out.
    QTest::keyClicks(r.box, QStringLiteral("Rossi srl"));
    EXPECT_EQ(r.box->text(), QStringLiteral("Rossi"));
    // The box comes once the typing pauses, one for the burst.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !r.desk.boxes.empty(); }));
    // Waits beyond one more pause, to give a second box the time to show up; checked at once, the
    // list could hold one box merely because the next was still due.
    QTest::qWait(kPausaDigitazioneMs + 100);
    EXPECT_EQ(r.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Nome\" contiene al massimo 5 caratteri: 4 "
                                                            "caratteri digitati non sono entrati (\" srl\").")});
}

TEST(TastiCaselle, IncollatoLunghissimoDiceQuantiEMostraIPrimi)
{
    Riga<QS_Edit> r(QStringLiteral("Indirizzo:"));
    LimitaCasella(r.box, 50);
    r.Entra();
    QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    QTest::keyClick(r.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(r.box->text().size(), 50);
    // No waiting here: unlike typed characters, a refused paste is reported at once.
    ASSERT_EQ(r.desk.boxes.size(), 1u);
    const QString m = r.desk.boxes[0].text;
    // 10,000 pasted less the 50 that fit leaves 9,950, written with the Italian thousands point.
    EXPECT_TRUE(m.contains(QStringLiteral("9.950 caratteri incollati non sono entrati"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QString(kCaratteriMostrati, QLatin1Char('x')) + QStringLiteral("…"))) << qPrintable(m);
    // Bounds the whole message, so the pasted text cannot be quoted in full elsewhere in it.
    EXPECT_LT(m.size(), 300);
}
