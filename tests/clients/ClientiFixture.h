// The client tests' fixture: the program fixture with client rows, and the answers to the
// program-wide message dialogs.
#pragma once

#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "app/MainApp.h"
#include "support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <memory>

class ClientiTest : public ProgramTest
{
protected:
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
