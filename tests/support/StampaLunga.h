// A print of texts at their longest (Lungo), as another program may have stored them, read back.
#pragma once

#include "PdfLetto.h"
#include "ScriptedDesktop.h"
#include "TempoDiCalcolo.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

// `stampa` writes `pdf` (removed first) in under a minute of the processor's time, showing at most
// one message box, and nothing lies over another text: the words of the PDF, none when it was not
// written. Kept as `nome`.pdf in the folder ZELMOR_KEEP_PDF names, when set.
inline QList<pdfletto::Parola> StampaLunga(ScriptedDesktop& desk, const QString& pdf, const std::function<void()>& stampa,
                                           const QString& nome)
{
    QFile::remove(pdf);
    desk.boxes.clear();
    const qint64 inizio = MsDiCalcolo();
    stampa();
    EXPECT_LT(MsDiCalcolo() - inizio, 60000);
    EXPECT_LE(desk.boxTexts().size(), 1) << desk.boxTexts().join(QLatin1Char('\n')).left(500).toStdString();
    EXPECT_TRUE(QFile::exists(pdf)) << qPrintable(pdf);
    if (!QFile::exists(pdf)) return {};
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF") + nome + QStringLiteral(".pdf"));
    const QList<pdfletto::Parola> parole = pdfletto::Parole(pdf);
    EXPECT_EQ(pdfletto::InBreve(pdfletto::Sovrapposte(parole)), "");
    return parole;
}

// A document's texts in their places: each root of `fissi` begins where it should and, its place
// fixed, ends with "…"; the line's code (Lungo("codice")) breaks inside itself where its column
// ends, its first word whole; the unit (Lungo("misura")) begins in its narrow column, where a
// word's pieces may fall on two pages; each of `interi` goes on whole over the pages.
inline void TestiLunghiAlLoroPosto(const QList<pdfletto::Parola>& parole, const QStringList& fissi,
                                   std::initializer_list<QString> interi)
{
    EXPECT_EQ(pdfletto::InBreve(pdfletto::IniziMancanti(parole, fissi)), "");
    EXPECT_EQ(pdfletto::InBreve(pdfletto::SenzaPuntini(parole, fissi)), "");
    EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, QStringLiteral("codice0"))), "");
    EXPECT_EQ(pdfletto::InBreve(pdfletto::IniziMancanti(parole, {QStringLiteral("misura")})), "");
    for (const QString& intero : interi)
        EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, intero)), "") << qPrintable(intero.left(12));
}
