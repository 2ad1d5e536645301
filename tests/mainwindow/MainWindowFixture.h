// The program fixture with a settings file of its own kept across the test's program folders,
// the company header read, and the program files backup and restore need.
#pragma once

#include "forms/CDlgProgress.h"
#include "app/MainApp.h"
#include "main/TutteLeAperture.h"
#include "platform/shell/Settings.h"
#include "support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class MainWindowTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        m_cwd = QDir::currentPath();
        shell::Settings::setFileForTests(m_settings.path() + QStringLiteral("/settings.ini"));
        ProgramTest::SetUp();
        theApp.DBGetIntesta();
        RegistraTutteLeAperture();
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        QDir::setCurrent(m_cwd);
        shell::Settings::setFileForTests(QString());
    }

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

private:
    QTemporaryDir m_settings;
    QString m_cwd;
};
