// A fresh program folder and database per test, opened as theApp's connection, with a scripted
// desktop that answers the boxes and modal dialogs and records what was shown and opened.
#pragma once

#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "app/MainApp.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <memory>

class ClientiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::make_unique<testenv::ProgramFolder>();
        theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Open(m_folder->databasePath());
        desk = std::make_unique<ScriptedDesktop>();
    }

    void TearDown() override
    {
        desk.reset();
        delete theApp.m_pDB;
        theApp.m_pDB = nullptr;
        m_folder.reset();
    }

    static void exec(const QString& sql) { theApp.m_pDB->Execute(sql); }

    // A client row; returns its identity.
    static QString cliente(const QString& nome, int idCat = 0, const QString& piva = QStringLiteral("0"))
    {
        exec(QStringLiteral(
                 "INSERT INTO CLIENTI (NOME, PIVA, IDCAT, CITTA, ADDRESS, CAP) VALUES ('%1', '%2', %3, "
                 "'Milano', 'Via Roma 1', '20100')")
                 .arg(QString(nome).replace(QLatin1Char('\''), QStringLiteral("''")), piva)
                 .arg(idCat));
        return text(QStringLiteral("SELECT TOP 1 ID FROM CLIENTI ORDER BY ID DESC"));
    }

    // One field of the first row as text ("" for null or no row).
    static QString text(const QString& sql)
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        if (rs.IsEOF()) return QString();
        const COleVariant v = rs.GetFieldValue(0);
        switch (v.vt) {
        case VT_NULL:
        case VT_EMPTY:
            return QString();
        case VT_I4:
            return QString::number(v.lVal);
        case VT_I2:
            return QString::number(v.iVal);
        case VT_R8:
            return QString::number(v.dblVal);
        case VT_BOOL:
            return v.boolVal ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return v.strVal;
        }
    }

    std::unique_ptr<ScriptedDesktop> desk;

private:
    std::unique_ptr<testenv::ProgramFolder> m_folder;
};

// The program-wide message dialog (notice or question): answered with `answer` (IDOK or
// IDCANCEL); its texts are collected in `testi`.
inline void RispondiMessaggi(ScriptedDesktop& desk, QStringList& testi, int answer)
{
    desk.onModal<DlgMesage>([&testi, answer](DlgMesage& d) {
        testi << d.m_strMessaggio;
        return answer;
    });
}

// Texts of the message dialogs shown.
inline QStringList TestiMessaggi(const ScriptedDesktop&, const QStringList& testi)
{
    return testi;
}

// The close question: answered 1 (save), 7 (do not save) or 2 (stay); counts the questions.
inline void RispondiChiusura(ScriptedDesktop& desk, int& domande, int answer)
{
    desk.onModal<DlgMesageConf>([&domande, answer](DlgMesageConf& d) {
        EXPECT_EQ(d.m_strMessaggio, QStringLiteral("Attenzione modifiche aportate!"));
        ++domande;
        return answer;
    });
}
