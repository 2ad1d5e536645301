#include "ControlsTestSupport.h"
#include "QS_Func/QS_DateCtrl.h"
#include "support/TastieraItaliana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct DateForm
{
    MessageTargetWidget dlg;
    QS_DateCtrl* date = new QS_DateCtrl(&dlg);
    QLineEdit* other = new QLineEdit(&dlg);

    DateForm()
    {
        SetDlgCtrlID(date, 1042);
        date->resize(120, 24);
        other->move(0, 40);
        dlg.resize(200, 80);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        other->setFocus(); // the window gives its first field the focus
    }
    int dateChanges() const
    {
        int n = 0;
        for (const RecordedMessage& m : dlg.messages)
            if (m.message == WM_QS_DATECHANGE && m.wParam == 1042) ++n;
        return n;
    }
    QColor painted() { return date->grab().toImage().pixelColor(date->width() / 2, 3); }
};

} // namespace

TEST(DateCtrl, NewPickerIsEmptyUntilTheUserChangesIt)
{
    DateForm f;
    EXPECT_EQ(f.date->m_bDataImpostata, 0);
    EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("__ /__ /__"));
    SaveShot(f.dlg, QStringLiteral("date-empty"));

    // Loading a record is not a change of the user's.
    f.date->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(f.date->m_bDataImpostata, 0);
    EXPECT_EQ(f.dateChanges(), 0);

    // The first keyboard change shows the date and tells the parent.
    f.date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.date, Qt::Key_Up);
    EXPECT_EQ(f.date->m_bDataImpostata, 1);
    EXPECT_EQ(f.dateChanges(), 1);
    EXPECT_EQ(f.date->DisplayedText(), f.date->date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.date->DisplayedText().size(), 10);
    SaveShot(f.dlg, QStringLiteral("date-set"));
}

TEST(DateCtrl, DialogEmptiesAndFillsItThroughUpdateFormat)
{
    DateForm f;
    f.date->setDate(QDate(2023, 12, 31));
    f.date->m_bDataImpostata = 1;
    f.date->UpdateFormat();
    EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("31/12/2023"));

    f.date->m_bDataImpostata = 0;
    f.date->UpdateFormat();
    EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("__ /__ /__"));
    // The date underneath is kept.
    EXPECT_EQ(f.date->date(), QDate(2023, 12, 31));
    EXPECT_EQ(f.dateChanges(), 0);
}

TEST(DateCtrl, CalendarPickIsReportedWhenTheCalendarCloses)
{
    DateForm f;
    f.date->InitControl();
    // Opened as the user opens it: a press on the drop-down button at the field's right end.
    QTest::mouseClick(f.date, Qt::LeftButton, {}, QPoint(f.date->width() - 6, f.date->height() / 2));
    QWidget* popup = f.date->calendarWidget()->window();
    ASSERT_TRUE(popup->isVisible());
    // In the office's colours.
    EXPECT_EQ(f.date->calendarWidget()->palette().color(QPalette::Base), QColor(176, 236, 240));
    f.date->calendarWidget()->setSelectedDate(QDate(2024, 6, 1));
    emit f.date->calendarWidget()->activated(QDate(2024, 6, 1));
    popup->hide();
    EXPECT_EQ(f.date->m_bDataImpostata, 1);
    EXPECT_EQ(f.dateChanges(), 1);
    EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("01/06/2024"));
}

// The office reads the calendar in Italian: month and day names, weeks from Monday, also on a
// desktop set to English.
TEST(DateCtrl, CalendarInItalian)
{
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        DateForm f;
        f.date->InitControl();
        f.date->setDate(QDate(2025, 3, 5));
        QTest::mouseClick(f.date, Qt::LeftButton, {}, QPoint(f.date->width() - 6, f.date->height() / 2));
        QCalendarWidget* cal = f.date->calendarWidget();
        ASSERT_TRUE(cal->window()->isVisible());
        auto* mese = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mese, nullptr);
        EXPECT_EQ(mese->text(), QStringLiteral("marzo"));
        EXPECT_EQ(cal->firstDayOfWeek(), Qt::Monday);
        auto* vista = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(vista, nullptr);
        // The header row of day names, from Monday.
        QStringList giorni;
        for (int c = 0; c < vista->model()->columnCount(); ++c)
            if (const QString g = vista->model()->data(vista->model()->index(0, c)).toString(); !g.isEmpty()) giorni << g;
        EXPECT_EQ(giorni, (QStringList{"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));
        cal->window()->hide();
    }
    QLocale::setDefault(prima);
}

TEST(DateCtrl, BackgroundByState)
{
    DateForm f;
    EXPECT_EQ(f.date->CurrentBkColor(), QColor(255, 255, 150));
    f.date->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.date->CurrentBkColor(), QColor(255, 255, 0));
    EXPECT_EQ(f.painted(), QColor(255, 255, 0));
    f.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.painted(), QColor(255, 255, 150));
    f.date->setEnabled(false);
    EXPECT_EQ(f.date->CurrentBkColor(), QColor(255, 255, 150));
    f.date->setEnabled(true);
    f.date->setReadOnly(true);
    EXPECT_EQ(f.date->CurrentBkColor(), QColor(255, 240, 240));
}

TEST(DateCtrl, ADayThatDoesNotExistIsRefusedAndTheOldDateKept)
{
    for (const QString& typed : {QStringLiteral("31/02/2026"), QStringLiteral("31022026"), QStringLiteral("29/02/2027")}) {
        SCOPED_TRACE(typed.toStdString());
        ScriptedDesktop desk;
        DateForm f;
        f.date->setDate(QDate(2026, 3, 10));
        f.date->m_bDataImpostata = 1;
        f.date->UpdateFormat();
        QTest::keyClick(f.other, Qt::Key_Tab);
        ASSERT_TRUE(f.date->hasFocus());
        QTest::keyClicks(f.date, typed);
        QTest::keyClick(f.date, Qt::Key_Tab);
        f.other->setFocus();
        QString shown = typed;
        if (!shown.contains(QLatin1Char('/'))) shown = shown.left(2) + "/" + shown.mid(2, 2) + "/" + shown.mid(4);
        EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("La data %1 non esiste.\nResta la data di prima.").arg(shown)});
        EXPECT_EQ(f.date->date(), QDate(2026, 3, 10));
        EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("10/03/2026"));
    }
}

// The forms the office types, whether the field was entered by Tab or by a press anywhere in
// it (on the day, the month or the year): the typed date, and one Tab leaves the field.
TEST(DateCtrl, TypedDateWhateverWayTheFieldWasEntered)
{
    enum Ingresso { Tab, SulGiorno, SulMese, SullAnno };
    const struct
    {
        Ingresso ingresso;
        const char* nome;
    } ingressi[] = {{Tab, "Tab"}, {SulGiorno, "giorno"}, {SulMese, "mese"}, {SullAnno, "anno"}};
    const struct
    {
        const char* digitato;
        QDate data;
    } casi[] = {
        {"05/03/2025", QDate(2025, 3, 5)}, {"5/3/2025", QDate(2025, 3, 5)}, {"05/03/25", QDate(2025, 3, 5)},
        {"05032025", QDate(2025, 3, 5)},   {"050325", QDate(2025, 3, 5)},   {"05/01/2027", QDate(2027, 1, 5)},
        {"5.3.25", QDate(2025, 3, 5)},     {"31-12-26", QDate(2026, 12, 31)},
    };
    for (const auto& in : ingressi) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(in.nome) + " " + c.digitato);
            ScriptedDesktop desk;
            DateForm f;
            f.date->setDate(QDate(2026, 1, 10));
            f.date->m_bDataImpostata = 1;
            f.date->UpdateFormat();
            if (in.ingresso == Tab) {
                QTest::keyClick(f.other, Qt::Key_Tab);
            } else {
                // A press at the middle of the part, as the mouse finds it on the screen.
                QLineEdit* le = f.date->findChild<QLineEdit*>();
                const QString testo = le->text();
                const int inizio = in.ingresso == SulGiorno ? 0 : in.ingresso == SulMese ? 3 : 6;
                const int lunghezza = in.ingresso == SullAnno ? 4 : 2;
                const QFontMetrics fm(le->font());
                const int x = le->textMargins().left() + 2 + fm.horizontalAdvance(testo.left(inizio)) +
                              fm.horizontalAdvance(testo.mid(inizio, lunghezza)) / 2;
                QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(x, le->height() / 2));
            }
            ASSERT_TRUE(f.date->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitato));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(f.other->hasFocus()) << "one Tab leaves the field";
            EXPECT_EQ(f.date->date(), c.data);
            EXPECT_EQ(f.date->DisplayedText(), c.data.toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_GE(f.dateChanges(), 1);
            EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
        }
    }
}

// Kept as proposed: one Tab through; an empty field stays empty; a date typed into the empty
// field sets it; a text that is no date is refused and the date before stays.
TEST(DateCtrl, KeptEmptyOrUnreadableDates)
{
    {
        DateForm f;
        f.date->setDate(QDate(2026, 1, 10));
        f.date->m_bDataImpostata = 1;
        f.date->UpdateFormat();
        QTest::keyClick(f.other, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(f.other->hasFocus());
        EXPECT_EQ(f.date->date(), QDate(2026, 1, 10));
        EXPECT_EQ(f.dateChanges(), 0);
    }
    {
        DateForm f;
        f.date->setDate(QDate(2026, 1, 10));
        QTest::keyClick(f.other, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.date->m_bDataImpostata, 0);
        EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("__ /__ /__"));
        EXPECT_EQ(f.dateChanges(), 0);

        QTest::keyClick(f.other, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100126"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.date->m_bDataImpostata, 1);
        EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("10/01/2026"));
        EXPECT_EQ(f.dateChanges(), 1);
    }
    for (const char* digitato : {"5/3/", "0503", "05/03/2", "290219"}) {
        SCOPED_TRACE(digitato);
        ScriptedDesktop desk;
        DateForm f;
        f.date->setDate(QDate(2026, 1, 10));
        f.date->m_bDataImpostata = 1;
        f.date->UpdateFormat();
        QTest::keyClick(f.other, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(digitato));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(desk.boxTexts().size(), 1);
        EXPECT_TRUE(desk.boxTexts()[0].endsWith(QStringLiteral("\nResta la data di prima."))) << qPrintable(desk.boxTexts()[0]);
        EXPECT_EQ(f.date->date(), QDate(2026, 1, 10));
        EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("10/01/2026"));
    }
}

namespace {

// A box showing 10/01/2026, entered as the office enters it: by Tab, or by a press at the centre
// of the date it shows.
void Entra(DateForm& f, bool bTab)
{
    f.date->setDate(QDate(2026, 1, 10));
    f.date->m_bDataImpostata = 1;
    f.date->UpdateFormat();
    if (bTab)
        QTest::keyClick(f.other, Qt::Key_Tab);
    else
        PremiAlCentro(f.date->findChild<QLineEdit*>());
}

} // namespace

// "/" is Shift+7 on an Italian keyboard: the Shift press alone goes by and the date typed goes
// on; '.' and '-' separate alike; Control or AltGr pressed alone change nothing either.
TEST(DateCtrl, TypedWithShiftAsAnItalianKeyboardSendsIt)
{
    const struct
    {
        const char* digitato;
        QDate data;
    } casi[] = {
        {"05/03/2025", QDate(2025, 3, 5)}, {"05/03/25", QDate(2025, 3, 5)}, {"5/3/25", QDate(2025, 3, 5)},
        {"10/12/2026", QDate(2026, 12, 10)}, {"5.3.25", QDate(2025, 3, 5)},  {"5-3-25", QDate(2025, 3, 5)},
    };
    for (bool bTab : {true, false}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(bTab ? "Tab " : "press ") + c.digitato);
            ScriptedDesktop desk;
            DateForm f;
            Entra(f, bTab);
            ASSERT_TRUE(f.date->hasFocus());
            DigitaItaliano(QString::fromLatin1(c.digitato));
            // Still being typed: no refusal, the date before unchanged.
            EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
            EXPECT_EQ(f.date->date(), QDate(2026, 1, 10));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(f.other->hasFocus());
            EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
            EXPECT_EQ(f.date->date(), c.data);
            EXPECT_EQ(f.date->DisplayedText(), c.data.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    for (Qt::Key modificatore : {Qt::Key_Control, Qt::Key_AltGr, Qt::Key_Alt, Qt::Key_CapsLock}) {
        SCOPED_TRACE(int(modificatore));
        ScriptedDesktop desk;
        DateForm f;
        Entra(f, true);
        DigitaItaliano(QStringLiteral("05"));
        // Sent as the keyboard sends it: the key alone, no text.
        QKeyEvent premuto(QEvent::KeyPress, modificatore, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &premuto);
        QKeyEvent lasciato(QEvent::KeyRelease, modificatore, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &lasciato);
        DigitaItaliano(QStringLiteral("/03/25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
        EXPECT_EQ(f.date->date(), QDate(2025, 3, 5));
    }
}

// The day alone, or day and month, in a box showing 10/01/2026: the box's own month and year
// complete it. A day the month lacks, or a text that reads as no date, is refused as before; an
// empty box shows no month to complete from.
TEST(DateCtrl, DayAloneTakesTheMonthAndYearTheBoxShows)
{
    const struct
    {
        const char* digitato;
        QDate data;          // invalid: refused, 10/01/2026 kept
        const char* rifiuto; // the refusal
    } casi[] = {
        {"31", QDate(2026, 1, 31), nullptr},
        {"31/1", QDate(2026, 1, 31), nullptr},
        {"31/01", QDate(2026, 1, 31), nullptr},
        {"5", QDate(2026, 1, 5), nullptr},
        {"5/3", QDate(2026, 3, 5), nullptr},
        {"31/2", QDate(), "La data 31/02/2026 non esiste.\nResta la data di prima."},
        {"32", QDate(), "La data 32/01/2026 non esiste.\nResta la data di prima."},
        {"310", QDate(),
         "La data \"310\" non si legge: scriverla come 05/03/2025 o 05/03/25.\nResta la data di prima."},
        {"31/", QDate(),
         "La data \"31/\" non si legge: scriverla come 05/03/2025 o 05/03/25.\nResta la data di prima."},
    };
    for (bool bTab : {true, false}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(bTab ? "Tab " : "press ") + c.digitato);
            ScriptedDesktop desk;
            DateForm f;
            Entra(f, bTab);
            DigitaItaliano(QString::fromLatin1(c.digitato));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QDate attesa = c.data.isValid() ? c.data : QDate(2026, 1, 10);
            EXPECT_EQ(f.date->date(), attesa);
            EXPECT_EQ(f.date->DisplayedText(), attesa.toString(QStringLiteral("dd/MM/yyyy")));
            if (c.rifiuto) {
                EXPECT_EQ(desk.boxTexts(), QStringList{QString::fromUtf8(c.rifiuto)});
            } else {
                EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
            }
        }
    }
    ScriptedDesktop desk;
    DateForm f;
    f.date->setDate(QDate(2026, 1, 10));
    QTest::keyClick(f.other, Qt::Key_Tab);
    DigitaItaliano(QStringLiteral("31"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(desk.boxTexts().size(), 1);
    EXPECT_EQ(f.date->m_bDataImpostata, 0);
    EXPECT_EQ(f.date->DisplayedText(), QStringLiteral("__ /__ /__"));
}

// A date typed while the calendar is open is read as the box reads it: one that does not exist
// is refused with the box's own words and the date shown stays; one that exists is taken.
TEST(DateCtrl, DateTypedIntoTheOpenCalendar)
{
    const struct
    {
        const char* digitato;
        QDate data;
        const char* rifiuto;
    } casi[] = {
        {"30.02.2026", QDate(2026, 1, 10), "La data 30/02/2026 non esiste.\nResta la data di prima."},
        {"30/02/2026", QDate(2026, 1, 10), "La data 30/02/2026 non esiste.\nResta la data di prima."},
        {"05/03/25", QDate(2025, 3, 5), nullptr},
        {"20", QDate(2026, 1, 20), nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        ScriptedDesktop desk;
        DateForm f;
        f.date->setDate(QDate(2026, 1, 10));
        f.date->m_bDataImpostata = 1;
        f.date->UpdateFormat();
        QTest::mouseClick(f.date, Qt::LeftButton, {}, QPoint(f.date->width() - 6, f.date->height() / 2));
        QWidget* popup = f.date->calendarWidget()->window();
        ASSERT_TRUE(popup->isVisible());
        DigitaItaliano(QString::fromLatin1(c.digitato));
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(f.date->date(), c.data);
        EXPECT_EQ(f.date->DisplayedText(), c.data.toString(QStringLiteral("dd/MM/yyyy")));
        if (c.rifiuto) {
            EXPECT_EQ(desk.boxTexts(), QStringList{QString::fromUtf8(c.rifiuto)});
        } else {
            EXPECT_TRUE(desk.boxTexts().isEmpty()) << qPrintable(desk.boxTexts().join(" | "));
            EXPECT_EQ(f.dateChanges(), 1);
        }
    }
}
