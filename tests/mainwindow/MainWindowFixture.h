// A fresh program folder and database per test, opened as theApp's connection, a settings file of
// its own, and a scripted desktop that answers boxes, file dialogs and modal windows.
#pragma once

#include "forms/CDlgProgress.h"
#include "app/MainApp.h"
#include "platform/shell/Settings.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cwd = QDir::currentPath();
        shell::Settings::setFileForTests(m_settings.path() + QStringLiteral("/settings.ini"));
        folder = std::make_unique<testenv::ProgramFolder>();
        theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Open(folder->databasePath());
        theApp.DBGetIntesta();
        desk = std::make_unique<ScriptedDesktop>();
    }

    void TearDown() override
    {
        desk.reset();
        delete theApp.m_pDB;
        theApp.m_pDB = nullptr;
        QDir::setCurrent(m_cwd);
        folder.reset();
        shell::Settings::setFileForTests(QString());
    }

    QString prog() const { return folder->path(); }

    // Copies a shipped program file (archiver, list file, background picture) into the folder.
    void installa(const QString& name) const
    {
        const QString dest = prog() + name;
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(testenv::sourceDir() + QStringLiteral("/resources/program/") + name, dest))
            << qPrintable(name);
        QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::ReadOwner |
                                        QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A small file with this content (folders created).
    static void scrivi(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        f.write(content);
    }

    static QByteArray leggi(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The runner starts its job from a 100 ms timer; here it starts as soon as it is shown.
    void runnerSubito()
    {
        desk->onModal<CDlgProgress>([](CDlgProgress& d) {
            d.FireTimer(6);
            return IDCANCEL;
        });
    }

    std::unique_ptr<ScriptedDesktop> desk;
    std::unique_ptr<testenv::ProgramFolder> folder;

private:
    QTemporaryDir m_settings;
    QString m_cwd;
};
