// Helpers of the print tests: a desktop that answers boxes and records hand-offs, a dialog
// stand-in that records page messages, and a private settings file per test.
#pragma once

#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "platform/print/RecordingDevice.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <functional>

class PrintDesktop : public shell::Desktop
{
public:
    PrintDesktop() { shell::Desktop::install(this); }
    ~PrintDesktop() override { shell::Desktop::install(nullptr); }

    int messageBox(const QString& text, const QString&, UINT) override
    {
        boxes << text;
        return answers.isEmpty() ? IDOK : answers.takeFirst();
    }
    bool openPath(const QString& path) override
    {
        opened << path;
        return openSucceeds;
    }
    bool choosePrinter(QPrinter&, QWidget*) override
    {
        ++printerDialogs;
        return false; // the user cancels
    }
    bool composeMail(const shell::MailRequest& mail) override
    {
        mails << mail;
        return mailClientStarts;
    }

    QStringList boxes;
    QList<int> answers;
    QStringList opened;
    bool openSucceeds = true; // false: no program of the desktop takes the file
    QList<shell::MailRequest> mails;
    bool mailClientStarts = true;
    int printerDialogs = 0;
};

// The printing dialog: records (page, start) and runs an optional handler first.
class PageRecorder : public MessageTarget
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QS_PRINTPAGE) return 0;
        calls << qMakePair(int(wParam), int(lParam));
        if (handler) handler(int(wParam), int(lParam));
        return answer;
    }

    QList<QPair<int, int>> calls;
    std::function<void(int, int)> handler;
    LRESULT answer = 1;
};

// Keeps the settings of a test in a file of its own.
class ScopedSettings
{
public:
    ScopedSettings() { shell::Settings::setFileForTests(m_dir.path() + QStringLiteral("/settings.ini")); }
    ~ScopedSettings() { shell::Settings::setFileForTests(QString()); }

private:
    QTemporaryDir m_dir;
};

// An engine printing onto a recording device; the device stays readable through `dev`.
struct RecordedEngine
{
    explicit RecordedEngine(QSize printable = QSize(4800, 6800))
    {
        auto device = std::make_unique<RecordingDevice>(600, printable);
        dev = device.get();
        engine.SetParentWindow(&dialog);
        engine.SetPrintDevice(std::move(device));
    }

    // The windows' usual opening: printer, document, margins, spacing, callbacks, page 1.
    void Open(bool callbacks = true)
    {
        engine.SelectPrinter(QString(), 1);
        engine.StartPrint();
        engine.SetMargins(10, 0, 10, 10);
        engine.SetLineSpacing(5);
        if (callbacks) engine.EnablePageCallback();
        engine.StartPage();
    }

    PageRecorder dialog;
    QS_Stampa engine;
    RecordingDevice* dev = nullptr;
};

// A company header for the letterhead and footer, cleared again afterwards.
struct CompanyHeader
{
    CompanyHeader()
    {
        theApp.m_strNome = QStringLiteral("Edil Impianti Rossi s.r.l.");
        theApp.m_strLineaFiscale = QStringLiteral("P.IVA 01234567890 - C.F. RSSMRA70A01F205X");
        theApp.m_strLineaIndirizzo = QStringLiteral("Via Roma, 12 - 20100 Milano (MI)");
        theApp.m_strLineaContatti = QStringLiteral("Tel. 02 1234567 - info@rossi.it");
        theApp.m_strSuplem = QString();
        theApp.m_strSPub = QStringLiteral("Impianti elettrici, idraulici e ristrutturazioni chiavi in mano");
    }
    ~CompanyHeader()
    {
        theApp.m_strNome.clear();
        theApp.m_strLineaFiscale.clear();
        theApp.m_strLineaIndirizzo.clear();
        theApp.m_strLineaContatti.clear();
        theApp.m_strSPub.clear();
    }
};
