// The CSV export of the address book: the file's bytes against golden files, its name and folder,
// the replacement within the same minute, the failures, and the file read back by a spreadsheet.
#include "RubricaFixture.h"

#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(9, 7, 42));

QByteArray Leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray Golden(const QString& name)
{
    return Leggi(testenv::sourceDir() + QStringLiteral("/tests/rubrica/") + name);
}

// Two clients: Windows-1252 letters, a note with quotes, a ';', a line break and a backslash,
// backslashes in the phones, a client without e-mail, fax, web and Skype.
QList<Contatto> DueClienti()
{
    return {
        {.id = "12",
         .nome = "Rossi Mario",
         .piva = "01234567890",
         .cfiscale = "RSSMRA70A01F205X",
         .address = "Via Garibaldi 5",
         .cap = "06012",
         .citta = QStringLiteral("Città di Castello"),
         .prov = "PG",
         .telefono = "075/123456",
         .fax = "075\\654321",
         .mobile = "333/1234567",
         .email = "mario@rossi.it",
         .skype = "mario.rossi",
         .web = "www.rossi.it",
         .note = "Cliente \"storico\"; paga a 30 gg",
         .telUff = "075/999"},
        {.id = "7",
         .nome = "Bianchi & Figli",
         .address = "Corso Mazzini 1",
         .citta = QStringLiteral("Forlì"),
         .telefono = "0543/22\\33",
         .note = "Prima riga\nrif. 12\\B"},
    };
}

// Two suppliers: a name with quotes; the note is never exported.
QList<Contatto> DueFornitori()
{
    return {
        {.id = "3",
         .nome = "Ferramenta \"Il Chiodo\"",
         .piva = "987",
         .address = "Via dell'Industria 8",
         .cap = "40100",
         .citta = "Bologna",
         .prov = "BO",
         .telefono = "051/777",
         .email = "info@chiodo.it",
         .web = "www.chiodo.it",
         .note = "nota \"interna\"",
         .telUff = "051/778"},
        {.id = "4",
         .nome = "Edilforniture",
         .cap = "47121",
         .citta = QStringLiteral("Città"),
         .prov = "FC",
         .fax = "0544/11",
         .mobile = "347/000",
         .skype = "edilf",
         .note = "da non esportare"},
    };
}

class RubricaCsv : public ::testing::Test
{
protected:
    testenv::ProgramFolder folder{false};
    ScriptedDesktop desk;
};

} // namespace

TEST_F(RubricaCsv, BothArchivesWriteTheGoldenFileInDocAndOpenIt)
{
    struct Caso
    {
        Rubrica::Archivio archivio;
        QList<Contatto> righe;
        QString golden;
        QString nome;
    };
    const Caso casi[] = {
        {Rubrica::Clienti, DueClienti(), "RubricaClienti.csv", "RubricaClienti__2024_03_05_Ore09.07.csv"},
        {Rubrica::Fornitori, DueFornitori(), "RubricaFornitori.csv",
         "RubricaFornitori__2024_03_05_Ore09.07.csv"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome.toStdString());
        desk.paths.clear();
        auto lista = ListaArchivio(caso.archivio, caso.righe);
        const QString path = Rubrica(*lista, caso.archivio).Esporta(kOra);

        EXPECT_EQ(path, folder.path() + QStringLiteral("Doc/") + caso.nome);
        const QByteArray atteso = Golden(caso.golden);
        const QByteArray scritto = Leggi(path);
        EXPECT_EQ(scritto, atteso);
        EXPECT_EQ(desk.paths, QStringList{path});
        EXPECT_TRUE(desk.boxes.empty());
    }
}

TEST_F(RubricaCsv, TheHeaderHoldsTheExactBytesOfItsOddNames)
{
    const QByteArray h = Rubrica::IntestazioneCsv();
    EXPECT_EQ(h.size(), 945 + 3); // the header text, its CR, and the empty second line
    EXPECT_TRUE(h.endsWith("\"\" \r\n\r\n"));
    EXPECT_EQ(h.count("\"Citt\xE0\xA0 "), 3);
    EXPECT_TRUE(h.contains("\"Societ\xE0\";"));
    EXPECT_EQ(h.count(';'), 55);
}

TEST_F(RubricaCsv, AnEmptyListInTheSameMinuteReplacesTheFileWithTheHeaderOnly)
{
    QDir(folder.path() + QStringLiteral("Doc")).removeRecursively(); // made again when missing
    auto piena = ListaArchivio(Rubrica::Clienti, DueClienti());
    const QString primo = Rubrica(*piena, Rubrica::Clienti).Esporta(kOra);
    ASSERT_FALSE(primo.isEmpty());

    auto vuota = ListaArchivio(Rubrica::Clienti, {});
    const QString secondo = Rubrica(*vuota, Rubrica::Clienti).Esporta(kOra.addSecs(10));
    EXPECT_EQ(secondo, primo);
    EXPECT_EQ(Leggi(secondo), Rubrica::IntestazioneCsv());
    EXPECT_EQ(desk.paths.size(), 2);
}

// Mended: a file that cannot be created or written was opened anyway, with no word.
TEST_F(RubricaCsv, AFileThatCannotBeWrittenIsShownAndNotOpened)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
    };
    const QString doc = folder.path() + QStringLiteral("Doc");
    const Caso casi[] = {
        {"no folder: Doc is a file",
         [&] {
             QDir(doc).removeRecursively();
             QFile f(doc);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        {"the disk is full",
         [&] {
             QFile::remove(doc);
             QDir().mkpath(doc);
             // The file is written under its working name first.
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"),
                                     doc + QStringLiteral("/.RubricaClienti__2024_03_05_Ore09.07.csv.tmp")));
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        desk.boxes.clear();
        desk.paths.clear();
        caso.prepara();
        auto lista = ListaArchivio(Rubrica::Clienti, DueClienti());
        EXPECT_EQ(Rubrica(*lista, Rubrica::Clienti).Esporta(kOra), QString());
        ASSERT_EQ(desk.boxes.size(), 1u);
        EXPECT_TRUE(desk.boxes[0].text.contains(QStringLiteral("RubricaClienti__2024_03_05_Ore09.07.csv")));
        EXPECT_TRUE(desk.boxes[0].type & MB_ICONWARNING);
        EXPECT_TRUE(desk.paths.isEmpty());
        // Nothing partial is left, under either name.
        EXPECT_EQ(QDir(doc).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
    }
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
}

TEST_F(RubricaCsv, NoProgramForTheFileSaysWhereItWasWritten)
{
    desk.setLaunchSucceeds(false);
    auto lista = ListaArchivio(Rubrica::Clienti, DueClienti());
    const QString path = Rubrica(*lista, Rubrica::Clienti).Esporta(kOra);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(desk.paths, QStringList{path});
    ASSERT_EQ(desk.boxes.size(), 1u);
    EXPECT_EQ(desk.boxes[0].text,
              QStringLiteral("Nessun programma del sistema apre questo file.\n\nIl file si trova in:\n\n") + path);
}

// A spreadsheet reads the file back as 56 fields per row, quotes, ';' and line breaks in place.
TEST_F(RubricaCsv, ASpreadsheetReadsTheFieldsBack)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";

    auto lista = ListaArchivio(Rubrica::Clienti, DueClienti());
    const QString path = Rubrica(*lista, Rubrica::Clienti).Esporta(kOra);
    ASSERT_FALSE(path.isEmpty());

    // Read as ';'-separated Windows-1252 (code 1), written back tab-separated in UTF-8 (76).
    QTemporaryDir out;
    QTemporaryDir profile;
    QProcess p;
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
             QStringLiteral("--infilter=CSV:59,34,1,1"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76,1"), QStringLiteral("--outdir"),
             out.path(), path});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile tsv(out.path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    const QString testo = QString::fromUtf8(tsv.readAll());

    // Split into records by hand: a quoted field may hold a line break.
    QList<QStringList> righe{{}};
    QString campo;
    bool bVirgolette = false;
    for (int i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (bVirgolette) {
            if (c == QLatin1Char('"') && i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                bVirgolette = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            bVirgolette = true;
        } else if (c == QLatin1Char('\t')) {
            righe.last() << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n')) {
            righe.last() << campo;
            campo.clear();
            righe << QStringList();
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    // The empty second line may come back as nothing at all.
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                               [](const QStringList& r) { return r.join(QString()).isEmpty(); }),
                righe.end());
    ASSERT_EQ(righe.size(), 3); // header, two clients
    const QStringList& rossi = righe[1];
    const QStringList& bianchi = righe[2];
    // The 56th field is empty in every line, so a spreadsheet may drop that column.
    for (const QStringList& r : righe) {
        EXPECT_GE(r.size(), 55);
        EXPECT_LE(r.size(), 56);
    }
    EXPECT_EQ(righe[0].value(24), QStringLiteral("Città\u00A0 generica"));
    EXPECT_EQ(rossi[1], QStringLiteral("Rossi Mario"));
    EXPECT_EQ(rossi[12], QStringLiteral("Cliente \"storico\"; paga a 30 gg"));
    EXPECT_EQ(rossi[15], QStringLiteral("mario@rossi.it"));
    EXPECT_EQ(rossi[54], QString());
    EXPECT_EQ(rossi[38], QStringLiteral("Città di Castello"));
    EXPECT_EQ(rossi[40], QStringLiteral("Italia"));
    EXPECT_EQ(bianchi[12].split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(bianchi[38], QStringLiteral("Forlì"));
}
