/*
 * Follows a mail from the fields of QS_Mail through Send to the desktop, where PrintDesktop
 * records the request or the message box instead of starting a mail client. A PrintDesktop has to
 * exist before Send runs, because its constructor installs it as the current desktop. The tests
 * then compare its two lists: a sent mail adds to mails, while a refusal adds a box or, without a
 * window, nothing. The argument test stands apart and checks the list built from a
 * shell::MailRequest directly.
 */
#include "PrintTestSupport.h"

#include "QS_Func/QS_Mail.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Mail, EmptyRecipientIsRefused)
{
    PrintDesktop desktop;
    QWidget window;
    QS_Mail mail;
    mail.m_strSubject = QStringLiteral("Fattura 12");
    EXPECT_FALSE(mail.Send(&window));
    EXPECT_EQ(desktop.boxes,
              QStringList{QStringLiteral("Inserire l'indirizzo mail prima di provare l'invio")});
    EXPECT_TRUE(desktop.mails.isEmpty());
}

TEST(Mail, ComposeWindowGetsRecipientSubjectBodyAttachmentAndOriginator)
{
    PrintDesktop desktop;
    // Has to come before the two writes below, so that the sender's name and address land in a
    // temporary settings file.
    ScopedSettings settings;
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("MailMittenteNome"),
                                        QStringLiteral("Ufficio Rossi"));
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("MailMittenteIndirizzo"),
                                        QStringLiteral("ufficio@rossi.it"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Fattura 12.pdf"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. Send
    // needs the attachment to exist, not to have content.
    QFile(pdf).open(QIODevice::WriteOnly);
    QWidget window;

    QS_Mail mail;
    mail.m_strTo = QStringLiteral("cliente@example.com");
    mail.m_strSubject = QStringLiteral("Fattura 12");
    mail.m_strBody = QStringLiteral("In allegato la fattura.");
    mail.m_strAttachment = pdf;
    EXPECT_TRUE(mail.Send(&window));
    ASSERT_EQ(desktop.mails.size(), 1);
    const shell::MailRequest& sent = desktop.mails[0];
    EXPECT_EQ(sent.to, QStringLiteral("cliente@example.com"));
    EXPECT_EQ(sent.subject, QStringLiteral("Fattura 12"));
    EXPECT_EQ(sent.body, QStringLiteral("In allegato la fattura."));
    EXPECT_EQ(sent.attachment, pdf);
    EXPECT_EQ(sent.fromName, QStringLiteral("Ufficio Rossi"));
    EXPECT_EQ(sent.fromAddress, QStringLiteral("ufficio@rossi.it"));
    // Send changes its own object: the recipient gains the SMTP: prefix there, while the request
    // handed to the desktop carries the bare address.
    EXPECT_EQ(mail.m_strTo, QStringLiteral("SMTP:cliente@example.com"));
    EXPECT_TRUE(desktop.boxes.isEmpty());

    // Without a window nothing is sent, and nothing is said.
    QS_Mail orphan;
    orphan.m_strTo = QStringLiteral("cliente@example.com");
    EXPECT_FALSE(orphan.Send(nullptr));
    EXPECT_EQ(desktop.mails.size(), 1);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST(Mail, ResultCodesMapToTheirMessages)
{
    // Sent and cancelled are silent; a failed login is a failure like the others.
    const QList<QPair<int, QString>> cases{
        {0, QString()},
        {1, QString()},
        {2, QStringLiteral("Errore: \n[2]Caricamento libreria MAPI falito \n\nProva a inviare nuovamente.")},
        {3, QStringLiteral("Errore: \nMAPI login falito [3]")},
        {25, QStringLiteral("Errore: \nInvalid recipients [25]")},
        {26, QStringLiteral("Send Mail failed to send message.")},
        {40, QStringLiteral("Send Mail failed to send message.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QS_Mail::ResultMessage(c.first), c.second) << c.first;

    // A mail client that cannot be started.
    PrintDesktop desktop;
    desktop.mailClientStarts = false;
    QWidget window;
    QS_Mail mail;
    mail.m_strTo = QStringLiteral("cliente@example.com");
    EXPECT_FALSE(mail.Send(&window));
    // The expected text is borrowed from the table above. Index 2 happens to be code 2 as well,
    // but the two part ways later: index 4 is code 25.
    EXPECT_EQ(desktop.boxes, QStringList{cases[2].second});
}

TEST(Mail, WaitsForAnAttachmentStillBeingWrittenAndRefusesOneThatNeverComes)
{
    PrintDesktop desktop;
    QTemporaryDir dir;
    QWidget window;
    const QString late = dir.filePath(QStringLiteral("late.pdf"));
    // The file appears about 700 ms after the thread starts, so Send succeeds only if it waits.
    // The path is captured by value, which gives the thread its own copy.
    QThread* writer = QThread::create([late] {
        QThread::msleep(700);
        QFile(late).open(QIODevice::WriteOnly);
    });
    writer->start();
    QS_Mail mail;
    mail.m_strTo = QStringLiteral("cliente@example.com");
    mail.m_strAttachment = late;
    EXPECT_TRUE(mail.Send(&window));
    // Destroying a QThread that is still running aborts the program, so the thread is joined
    // before the delete.
    writer->wait();
    delete writer;
    EXPECT_EQ(desktop.mails.size(), 1);

    const QString never = dir.filePath(QStringLiteral("never.pdf"));
    QS_Mail missing;
    missing.m_strTo = QStringLiteral("cliente@example.com");
    missing.m_strAttachment = never;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(missing.Send(&window));
    // Send keeps looking for at least 8 seconds before it gives up, so this test is slow by
    // design.
    EXPECT_GE(timer.elapsed(), 8000);
    EXPECT_EQ(desktop.boxes,
              QStringList{
                  QStringLiteral("ATTENZIONE! si tenta di allegare un file inesistente \n\n%1").arg(never)});
    // Still the one mail from the first half: the refused one did not reach the desktop.
    EXPECT_EQ(desktop.mails.size(), 1);
}

TEST(MailArguments, EachRecipientIsAnArgumentOfItsOwn)
{
    shell::MailRequest m;
    m.subject = QStringLiteral("Preventivo; rm -rf /");
    m.attachment = QStringLiteral("/tmp/a b.pdf");
    // Semicolon, comma and blanks all separate recipients. The word starting with dashes is
    // dropped, so it cannot act as an option, and three addresses remain.
    m.to = QStringLiteral("a@b.it; c@d.it,  --utf8 e@f.it");
    const QStringList args = shell::Desktop::mailArguments(m);
    EXPECT_EQ(args, (QStringList{QStringLiteral("--subject"), QStringLiteral("Preventivo; rm -rf /"),
                                 QStringLiteral("--attach"), QStringLiteral("/tmp/a b.pdf"), QStringLiteral("a@b.it"),
                                 QStringLiteral("c@d.it"), QStringLiteral("e@f.it")}));
}
