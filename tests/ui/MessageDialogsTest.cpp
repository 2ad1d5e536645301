// The message dialogs through the seam: their results, keys, texts and the close question.
#include "QS_Func/QS_Label.h"
#include "ScriptedDesktop.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "forms/DlgModifica.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

// gtest finds this through the argument's type, so it has to stand in the global namespace beside
// QString and not in the unnamed one below. Failed comparisons then print the text itself.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A failed ASSERT leaves only this function, not the test that called it, so the caller goes on
// without the click.
void click(CDialog& d, int id)
{
    QWidget* w = d.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton);
}

QPlainTextEdit* testo(CDialog& d)
{
    return d.GetDlgItemAs<QPlainTextEdit>(1032);
}

} // namespace

// The three results are the standard values of IDOK, IDNO and IDCANCEL. The close box has no
// button of its own and must give the same answer as staying in the window.
TEST(DlgMesageConf, ButtonsGiveOneSevenAndTwoAndEscIsSwallowed)
{
    struct Case
    {
        int button; // clicked, 0: close box
        int expected;
        QString caption;
    };
    for (const Case& c :
         {Case{IDOK, 1, QStringLiteral("Chiudi e SALVA")},
          Case{IDNO, 7, QStringLiteral("Chiudi e NON SALVARE")},
          Case{IDCANCEL, 2, QStringLiteral("Rimani nella finestra")}, Case{0, 2, QString()}}) {
        ScriptedDesktop desk;
        DlgMesageConf dlg;
        dlg.m_strMessaggio = QStringLiteral("Attenzione modifiche aportate!");
        desk.onModal<DlgMesageConf>([&](DlgMesageConf& d) {
            EXPECT_EQ(d.GetDlgItemText(1001), QStringLiteral("Attenzione modifiche aportate!"));
            // Esc comes first and the dialog must still be open after it. The result alone would
            // not show this, because in the cases that expect 2 an Esc that cancelled would look
            // the same as the button.
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.IsEnded()) << "Esc does nothing";
            if (c.button == 0) {
                d.close();
            } else {
                EXPECT_EQ(d.GetDlgItemText(c.button), c.caption);
                click(d, c.button);
            }
            return -1;
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.button;
    }
}

// The close question's buttons say what they do, and name only keys that press them: "Rimani
// nella finestra" keeps the window open, so its tooltip does not say it leaves without saving, and
// each key a tooltip names, pressed where the question opened, gives that button's answer.
// Before, "Rimani nella finestra" said "Esce senza salvare. (Esc)", and Esc does nothing here.
TEST(DlgMesageConf, ISuggerimentiDiconoCosaFaIlPulsanteEITastiCheLoPremono)
{
    const std::pair<QString, Qt::Key> tasti[] = {
        {QStringLiteral("F10"), Qt::Key_F10}, {QStringLiteral("Invio"), Qt::Key_Return}, {QStringLiteral("Esc"), Qt::Key_Escape}};
    const std::pair<int, int> pulsanti[] = {{IDOK, 1}, {IDCANCEL, 2}};
    for (const auto& [id, risposta] : pulsanti) {
        SCOPED_TRACE(id);
        QString suggerimento;
        {
            // This first run only reads the tooltip; its result is not checked. The block ends the
            // dialog and its desktop before the runs below make their own.
            ScriptedDesktop desk;
            DlgMesageConf dlg;
            dlg.m_strMessaggio = QStringLiteral("Attenzione modifiche aportate!");
            desk.onModal<DlgMesageConf>([&](DlgMesageConf& d) {
                suggerimento = d.GetDlgItem(id)->toolTip();
                return -1;
            });
            dlg.DoModal();
        }
        EXPECT_FALSE(suggerimento.isEmpty());
        if (id == IDCANCEL) {
            EXPECT_FALSE(suggerimento.contains(QStringLiteral("Esce"), Qt::CaseInsensitive)) << qPrintable(suggerimento);
            EXPECT_FALSE(suggerimento.contains(QStringLiteral("senza salvare"), Qt::CaseInsensitive))
                << qPrintable(suggerimento);
        }
        for (const auto& [nome, tasto] : tasti) {
            // Keys are looked for only from the last parenthesis on, where a tooltip names them.
            // In a text such as "Esce senza salvare." a search of the whole would find "Esc"
            // inside "Esce". A tooltip with no parenthesis gives -1 and no key is tried.
            const qsizetype aperta = suggerimento.lastIndexOf(QLatin1Char('('));
            if (aperta < 0 || !suggerimento.mid(aperta).contains(nome)) continue;
            SCOPED_TRACE(nome.toStdString());
            // A key that works ends the dialog, so each key gets a new one, with the focus where
            // the dialog puts it on opening.
            ScriptedDesktop desk;
            DlgMesageConf dlg;
            dlg.m_strMessaggio = QStringLiteral("Attenzione modifiche aportate!");
            desk.onModal<DlgMesageConf>([&](DlgMesageConf& d) {
                QWidget* fuoco = QApplication::focusWidget();
                // The key goes to the focused control, as it would from the keyboard, and to the
                // dialog itself only if nothing has the focus.
                QTest::keyClick(fuoco ? fuoco : &d, tasto);
                EXPECT_TRUE(d.IsEnded());
                // 0 is neither of the expected answers, so it cannot pass for the one the key
                // should give.
                return 0;
            });
            EXPECT_EQ(dlg.DoModal(), risposta);
        }
    }
}

TEST(DlgMesageConf, ProgramEndChangesCaptionAndColour)
{
    ScriptedDesktop desk;
    for (int tipo : {0, 1}) {
        DlgMesageConf dlg;
        // Set before DoModal, because the handler already finds the caption and the colour that
        // belong to it.
        dlg.m_nTipo = tipo;
        desk.onModal<DlgMesageConf>(
            [&](DlgMesageConf& d) {
                EXPECT_EQ(d.windowTitle(), tipo == 1 ? QStringLiteral("Chiudere il programma?")
                                                     : QStringLiteral("CHIUDI FINESTRA >> Zelmor"));
                const QImage img = d.GetDlgItem(1001)->grab().toImage();
                // A point close to the corner shows the label's background rather than its text:
                // blue when the program ends, red when a window closes.
                EXPECT_EQ(img.pixelColor(2, 2), tipo == 1 ? QColor(0, 0, 255) : QColor(255, 0, 0));
                return IDCANCEL;
            },
            true);
        dlg.DoModal();
    }
}

TEST(DlgMesage, QuestionAndNoticeForms)
{
    struct Case
    {
        int tipo;
        int button; // 0: close box
        int expected;
    };
    // The notice has no case for IDOK because that button is hidden there. The close box answers
    // IDCANCEL in both forms.
    for (const Case& c : {Case{0, IDOK, IDOK}, Case{0, IDCANCEL, IDCANCEL}, Case{0, 0, IDCANCEL},
                          Case{1, IDCANCEL, IDCANCEL}, Case{1, 0, IDCANCEL}}) {
        ScriptedDesktop desk;
        DlgMesage dlg;
        dlg.m_strMessaggio = QStringLiteral("Eliminare il cliente?");
        dlg.m_nTipo = c.tipo;
        desk.onModal<DlgMesage>([&](DlgMesage& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("ATTENZIONE Zelmor"));
            auto* label = d.GetDlgItemAs<QS_Label>(1001);
            EXPECT_EQ(label->text(), QStringLiteral("Eliminare il cliente?"));
            EXPECT_EQ(d.GetDlgItem(IDOK)->isVisible(), c.tipo == 0);
            // alignment() holds flags for both directions, so the horizontal one is masked out
            // before the comparison. The question is centred and the notice is not.
            EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), c.tipo == 0);
            const QImage img = label->grab().toImage();
            EXPECT_EQ(img.pixelColor(2, 2), c.tipo == 1 ? QColor(0, 255, 0) : QColor(0, 0, 0));
            if (c.tipo == 1) {
                // Only the notice swallows Esc; on a question it answers no, as the next test
                // checks.
                QTest::keyClick(&d, Qt::Key_Escape);
                EXPECT_FALSE(d.IsEnded()) << "Esc does nothing";
                // No OK to press: Enter on the label does not answer yes.
                d.GotoDlgCtrl(label);
                QTest::keyClick(label, Qt::Key_Return);
                EXPECT_FALSE(d.IsEnded());
            }
            if (c.button == 0)
                d.close();
            else
                click(d, c.button);
            return -1;
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.tipo << " " << c.button;
    }
}

// A question confirms what cannot be undone (every delete, the restore): it opens on Cancel, and
// Enter where it opened, or Esc, answers no.
TEST(DlgMesage, QuestionOpensOnCancelAndEnterOrEscAnswerNo)
{
    // Return and Enter are separate keys in Qt, the second being the one on the numeric keypad, so
    // both are tried.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(int(tasto));
        ScriptedDesktop desk;
        DlgMesage dlg;
        dlg.m_strMessaggio = QStringLiteral("Eliminare il cliente?");
        desk.onModal<DlgMesage>([&](DlgMesage& d) {
            QWidget* fuoco = QApplication::focusWidget();
            EXPECT_EQ(fuoco, d.GetDlgItem(IDCANCEL));
            // Focus and default button are checked apart: Enter presses the default button when
            // the focus is on a control that is not a button, so both have to be Cancel for Enter
            // to mean no.
            EXPECT_EQ(d.GetDefID(), IDCANCEL);
            QTest::keyClick(fuoco ? fuoco : &d, tasto);
            EXPECT_TRUE(d.IsEnded());
            return IDOK; // what a key that answered nothing would have let through
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

// The question's buttons say what they do on it, not what a save's do ("Conferma il
// salvataggio.", "Esce senza salvare."), and name only keys that press them: each key a tooltip
// names, pressed where the question opened, gives that button's answer. Before, the tick said
// "(F10)", which does not press it on a question that opens on Annulla, and a notice said "(Esc)".
TEST(DlgMesage, ISuggerimentiDiconoCosaFaIlPulsanteEITastiCheLoPremono)
{
    const std::pair<QString, Qt::Key> tasti[] = {
        {QStringLiteral("F10"), Qt::Key_F10}, {QStringLiteral("Invio"), Qt::Key_Return}, {QStringLiteral("Esc"), Qt::Key_Escape}};
    for (const int tipo : {0, 1}) {
        // Both buttons are checked in both forms, even the tick that the notice hides: its tooltip
        // must not be empty either, and a key named in it would have to answer IDOK.
        for (const int id : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(QStringLiteral("tipo %1, pulsante %2").arg(tipo).arg(id).toStdString());
            QString suggerimento;
            {
                ScriptedDesktop desk;
                DlgMesage dlg;
                dlg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare il Cliente:\n\n 7 Rossi Mario");
                dlg.m_nTipo = tipo;
                desk.onModal<DlgMesage>([&](DlgMesage& d) {
                    suggerimento = d.GetDlgItem(id)->toolTip();
                    return -1;
                });
                dlg.DoModal();
            }
            EXPECT_FALSE(suggerimento.isEmpty());
            EXPECT_FALSE(suggerimento.contains(QStringLiteral("salva"), Qt::CaseInsensitive)) << qPrintable(suggerimento);
            for (const auto& [nome, tasto] : tasti) {
                // Only the part from the last parenthesis on counts, so that "Esc" is not found
                // within a word such as "Esce".
                const qsizetype aperta = suggerimento.lastIndexOf(QLatin1Char('('));
                const bool bDetto = aperta >= 0 && suggerimento.mid(aperta).contains(nome);
                if (!bDetto) continue;
                SCOPED_TRACE(nome.toStdString());
                ScriptedDesktop desk;
                DlgMesage dlg;
                dlg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare il Cliente:\n\n 7 Rossi Mario");
                dlg.m_nTipo = tipo;
                desk.onModal<DlgMesage>([&](DlgMesage& d) {
                    QWidget* fuoco = QApplication::focusWidget();
                    QTest::keyClick(fuoco ? fuoco : &d, tasto);
                    EXPECT_TRUE(d.IsEnded());
                    return 0;
                });
                // The dialog answers with the id of the button pressed, so the id serves as the
                // expected result.
                EXPECT_EQ(dlg.DoModal(), id);
            }
        }
    }
}

// One desktop serves all three dialogs, so helpTopics collects their topics in order. The first
// dialog gives its topic twice, once for F1 and once for the button, which also shows that asking
// for help leaves it open. The confirmation is asked only with F1 and the editor only with its
// button, which makes four entries.
TEST(DlgMesage, HelpButtonAndF1OpenTheTopic)
{
    ScriptedDesktop desk;
    DlgMesage msg;
    desk.onModal<DlgMesage>([](DlgMesage& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        click(d, ID_HELP);
        return IDCANCEL;
    });
    msg.DoModal();
    DlgMesageConf conf;
    desk.onModal<DlgMesageConf>([](DlgMesageConf& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        return IDCANCEL;
    });
    conf.DoModal();
    DlgModifica mod;
    desk.onModal<DlgModifica>([](DlgModifica& d) {
        click(d, ID_HELP);
        return IDCANCEL;
    });
    mod.DoModal();
    EXPECT_EQ(
        desk.helpTopics,
        (QStringList{QStringLiteral("HIDD_DLG_MSG.htm"), QStringLiteral("HIDD_DLG_MSG.htm"),
                     QStringLiteral("HIDD_DLG_MSG_CONF.htm"), QStringLiteral("HIDD_DLG_MODIFICA.htm")}));
}

TEST(DlgModifica, EditedTextComesBackOnOk)
{
    ScriptedDesktop desk;
    DlgModifica dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio FATTUREV -> Modifica Descrizione -> 12/2024");
    // The caller's text separates lines with CR LF, while QPlainTextEdit gives its text with a
    // bare LF. The result expected below has CR LF at the old break and at the newly typed one, so
    // the dialog has to convert on the way out.
    dlg.m_strTesto = QStringLiteral("Posa pavimento\r\nsoggiorno");
    desk.onModal<DlgModifica>([](DlgModifica& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifica"));
        EXPECT_EQ(d.GetDlgItemText(1001),
                  QStringLiteral("Archivio FATTUREV -> Modifica Descrizione -> 12/2024"));
        EXPECT_FALSE(d.GetDlgItem(1181)->isVisible());
        QPlainTextEdit* t = testo(d);
        d.GotoDlgCtrl(t);
        t->moveCursor(QTextCursor::End);
        // Enter in the text is a new line, not the OK button.
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, QStringLiteral("e cucina"));
        EXPECT_FALSE(d.IsEnded());
        click(d, IDOK);
        return -1;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strTesto, QStringLiteral("Posa pavimento\r\nsoggiorno\r\ne cucina"));
    // The close question would have been recorded as a second modal dialog.
    EXPECT_TRUE(desk.modals.size() == 1) << "no question on OK";
}

TEST(DlgModifica, ClosingAsksOnlyAfterAChange)
{
    struct Case
    {
        bool typed;
        int answer;   // of DlgMesageConf
        int expected; // DoModal
        QString text; // m_strTesto afterwards
    };
    const QString original = QStringLiteral("testo");
    // Unchanged text closes at once, so the answer 0 is never used. After an X is typed, 2 keeps
    // the window open, 7 closes it and drops the change, and 1 closes it as OK with "testoX". Only
    // that last case may alter m_strTesto.
    for (const Case& c : {Case{false, 0, IDCANCEL, original}, Case{true, 2, IDCANCEL, original},
                          Case{true, 7, IDCANCEL, original}, Case{true, 1, IDOK, QStringLiteral("testoX")}}) {
        ScriptedDesktop desk;
        DlgModifica dlg;
        dlg.m_strTesto = original;
        int asked = 0;
        // This handler has to be in place before the editor opens, because the question appears
        // while the editor's own handler is still running.
        desk.onModal<DlgMesageConf>([&](DlgMesageConf& conf) {
            ++asked;
            EXPECT_EQ(conf.GetDlgItemText(1001), QStringLiteral("Attenzione modifiche aportate!"));
            click(conf, c.answer == 1 ? IDOK : c.answer == 7 ? IDNO : IDCANCEL);
            return -1;
        });
        desk.onModal<DlgModifica>([&](DlgModifica& d) {
            QPlainTextEdit* t = testo(d);
            d.GotoDlgCtrl(t);
            t->moveCursor(QTextCursor::End);
            if (c.typed) QTest::keyClicks(t, QStringLiteral("X"));
            // The question opens and is answered inside this call, so the lines after it already
            // see the outcome. Esc is sent to the text box because that is where the user's focus
            // is while typing.
            QTest::keyClick(t, Qt::Key_Escape);
            if (c.answer == 2) {
                // "Rimani nella finestra": still open with the typed text.
                EXPECT_FALSE(d.IsEnded());
                EXPECT_EQ(t->toPlainText(), QStringLiteral("testoX"));
                // The answer left the editor open, so the handler cancels it to end the run. The
                // typed text is then dropped, and m_strTesto must still be the original.
                return IDCANCEL;
            }
            EXPECT_TRUE(d.IsEnded());
            return -1;
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.typed << " " << c.answer;
        EXPECT_EQ(asked, c.typed ? 1 : 0);
        EXPECT_EQ(dlg.m_strTesto, c.text);
    }
}

TEST(DlgModifica, EditButtonsWorkOnTheTextAndGiveItTheFocus)
{
    ScriptedDesktop desk;
    DlgModifica dlg;
    dlg.m_strTesto = QStringLiteral("uno due");
    desk.onModal<DlgModifica>([](DlgModifica& d) {
        QPlainTextEdit* t = testo(d);
        QTextCursor cur = t->textCursor();
        cur.setPosition(0);
        // Moving the position with KeepAnchor selects from 0 to 4, the space included, so the cut
        // leaves "due" and puts "uno " on the clipboard.
        cur.setPosition(4, QTextCursor::KeepAnchor); // "uno "
        t->setTextCursor(cur);
        click(d, 1178); // Taglia
        EXPECT_EQ(t->toPlainText(), QStringLiteral("due"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("uno "));
        // The click was on a button, yet the text must have the focus afterwards, so that the user
        // can go on typing.
        EXPECT_EQ(d.GetFocus(), t);
        // Pasting happens at the cursor: at the end of "due" it gives "dueuno ".
        t->moveCursor(QTextCursor::End);
        click(d, 1177); // Incolla
        EXPECT_EQ(t->toPlainText(), QStringLiteral("dueuno "));
        click(d, 1180); // Annulla: the paste is undone
        EXPECT_EQ(t->toPlainText(), QStringLiteral("due"));
        // The clipboard still holds "uno " from the cut, so finding "due" there proves that the
        // copy took place.
        t->selectAll();
        click(d, 1179); // Copia
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("due"));
        EXPECT_EQ(d.GetFocus(), t);
        return IDCANCEL;
    });
    dlg.DoModal();
}
