// A text box with the stop of its column, typed and pasted into as the office does: it stops
// there, and says what it left out instead of losing the end of a name unseen.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Edit.h"
#include "platform/ui/Casella.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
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

namespace {

QString ConNul(const char* prima, const char* dopo)
{
    return QString::fromUtf8(prima) + QChar(u'\0') + QString::fromUtf8(dopo);
}

// A text dropped on the box at its end, as a drag from another program ends.
void Trascina(QWidget* box, const QString& testo)
{
    QMimeData mime;
    mime.setText(testo);
    const QPoint dove(box->width() - 2, box->height() / 2);
    // The drag enters the box first: only then does the box take the drop.
    QDragEnterEvent entra(dove, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &entra);
    QDropEvent drop(QPointF(dove), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

template <class Edit> void IncollatoSenzaInvisibili()
{
    const QString kTolti = QStringLiteral("\"Nome\" non accetta caratteri di controllo invisibili: %1 dal testo incollato.");
    struct Caso
    {
        QString incollato;
        const char* dopo;
        QString messaggio; // empty: nothing to say
    };
    const Caso casi[] = {
        // NUL, a Tab from a spreadsheet, a right-to-left override and its end, a zero width, a
        // byte order mark: the box shows none of them, the database and the prints would.
        {ConNul("Rossi", " Srl"), "Rossi Srl", QStringLiteral("ATTENZIONE! \n") + kTolti.arg(QStringLiteral("1 è stato tolto"))},
        {QStringLiteral("Bianchi\tEdile"), "BianchiEdile",
         QStringLiteral("ATTENZIONE! \n") + kTolti.arg(QStringLiteral("1 è stato tolto"))},
        {QStringLiteral("\u202EVerdi Srl\u202C"), "Verdi Srl",
         QStringLiteral("ATTENZIONE! \n") + kTolti.arg(QStringLiteral("2 sono stati tolti"))},
        {QStringLiteral("Neri\u200B Mario\uFEFF\u200E"), "Neri Mario",
         QStringLiteral("ATTENZIONE! \n") + kTolti.arg(QStringLiteral("3 sono stati tolti"))},
        // Letters of every kind stay, the joiners of an emoji too; line breaks go unsaid.
        {QStringLiteral("Caffè Nerò"), "Caffè Nerò", QString()},
        {QStringLiteral("Gruppo \U0001F468\u200D\U0001F527"), "Gruppo \U0001F468\u200D\U0001F527", QString()},
        {QStringLiteral("Sant'Anna\r\n"), "Sant'Anna", QString()},
        // Past the stop as well: both said in one box.
        {ConNul("Bianchi", " Costruzioni"), "Bianchi Cost",
         QStringLiteral("ATTENZIONE! \n\"Nome\" contiene al massimo 12 caratteri: 7 caratteri incollati non sono "
                        "entrati (\"ruzioni\").\n") +
             kTolti.arg(QStringLiteral("1 è stato tolto"))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dopo);
        Nome<Edit> n(12);
        QApplication::clipboard()->setText(c.incollato);
        QTest::keyClick(n.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(n.box->text(), QString::fromUtf8(c.dopo));
        EXPECT_EQ(n.desk.boxTexts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }
}

// A window holding one box after its label, shown and active.
struct Finestra
{
    ScriptedDesktop desk;
    MessageTargetWidget dlg;

    Finestra(const QString& etichetta, QWidget* box)
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(etichetta));
        l->addWidget(box);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
};

} // namespace

TEST(LimiteCasella, IncollatoSenzaCaratteriInvisibiliEDetto)
{
    IncollatoSenzaInvisibili<QLineEdit>();
    IncollatoSenzaInvisibili<QS_Edit>();
}

TEST(LimiteCasella, TrascinatoEntraFinoAlloStopSenzaInvisibili)
{
    {
        Nome<QLineEdit> n(12, QStringLiteral("Ing. "));
        Trascina(n.box, QStringLiteral("Verdi Mario"));
        EXPECT_EQ(n.box->text(), QStringLiteral("Ing. Verdi M"));
        EXPECT_EQ(n.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Nome\" contiene al massimo 12 caratteri: "
                                                                "4 caratteri incollati non sono entrati (\"ario\").")});
    }
    {
        Nome<QLineEdit> n(12);
        Trascina(n.box, ConNul("Rossi", " Srl"));
        EXPECT_EQ(n.box->text(), QStringLiteral("Rossi Srl"));
        EXPECT_EQ(n.desk.boxes.size(), 1u);
    }
    {
        // What fits goes in as the box puts it, without a word.
        Nome<QLineEdit> n(12, QStringLiteral("Ing. "));
        Trascina(n.box, QStringLiteral("Verdi"));
        EXPECT_EQ(n.box->text(), QStringLiteral("Ing. Verdi"));
        EXPECT_TRUE(n.desk.boxes.empty());
    }
}

// An editable list has the focus for its line and hands it the keys itself, past the line's
// own filters: typed and pasted, the line still stops where its column does, and says so.
TEST(LimiteCasella, RigaDellaListaScrivibileFermaAlloStopConITastiDellaLista)
{
    auto* citta = new QComboBox;
    citta->setEditable(true);
    citta->setInsertPolicy(QComboBox::NoInsert);
    citta->addItems({QStringLiteral("Milano"), QStringLiteral("Monza")});
    Finestra f(QStringLiteral("Città:"), citta);
    ScriptedDesktop& desk = f.desk;
    LimitaCasella(citta->lineEdit(), 12);
    citta->setFocus(Qt::TabFocusReason);
    citta->lineEdit()->clear();
    QApplication::clipboard()->setText(QString(5'000'000, u'x'));
    QTest::keyClick(citta, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(citta->currentText(), QString(12, u'x'));
    ASSERT_EQ(desk.boxes.size(), 1u);
    EXPECT_EQ(desk.boxTexts()[0], QStringLiteral("ATTENZIONE! \n\"Città\" contiene al massimo 12 caratteri: 4.999.988 caratteri "
                                                 "incollati non sono entrati (\"%1…\").")
                                      .arg(QString(kCaratteriMostrati, u'x')));
    desk.boxes.clear();
    QTest::keyClick(citta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(citta, QStringLiteral("San Donato M."));
    EXPECT_EQ(citta->currentText(), QStringLiteral("San Donato M"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desk.boxes.empty(); }));
    EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Città\" contiene al massimo 12 caratteri: 1 "
                                                          "carattere digitato non è entrato (\".\").")});
}

TEST(LimiteCasella, NoteDigitateOltreLoStopRifiutateEDette)
{
    auto* note = new QPlainTextEdit;
    Finestra f(QStringLiteral("Note:"), note);
    ScriptedDesktop& desk = f.desk;
    LimitaTesto(note, 12);
    note->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(note, QStringLiteral("Posa cavi"));
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("el."));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Posa cavi\nel"));
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Posa cavi\nel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desk.boxes.empty(); }));
    EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Note\" contiene al massimo 12 caratteri: 2 "
                                                          "caratteri digitati non sono entrati (\".\n\").")});
    // Backspace makes room again.
    QTest::keyClick(note, Qt::Key_Backspace);
    QTest::keyClicks(note, QStringLiteral("a"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Posa cavi\nea"));
}
