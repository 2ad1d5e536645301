// The outside-program runner: the verdict on a run, missing and unusable programs, arguments
// passed without a shell, and the wait for a file.
#include "MainWindowFixture.h"

#include "forms/CDlgProgress.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>

#include <chrono>
#include <thread>

namespace {

class RunnerTest : public MainWindowTest
{
protected:
    // A shell script in the program folder; returns its path.
    QString script(const QString& name, const QByteArray& body, bool eseguibile = true)
    {
        const QString path = prog() + name;
        scrivi(path, "#!/bin/sh\n" + body + "\n");
        if (eseguibile) QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // Runs the runner on the program as the backup does; returns DoModal's result.
    int esegui(CDlgProgress& dlg, const QString& programma, const QStringList& args = {})
    {
        runnerSubito();
        dlg.m_strMessaggio = QStringLiteral("Salvataggio dati in corso");
        dlg.m_strComando = programma;
        dlg.m_lstArgomenti = args;
        return int(dlg.DoModal());
    }
};

} // namespace

TEST_F(RunnerTest, VerdettoDallUscitaEDalCodice)
{
    struct Caso
    {
        const char* nome;
        QByteArray corpo;
        int esito;
        QString messaggio; // the runner's message afterwards
    };
    const QByteArray lungo = "i=0; while [ $i -lt 3000 ]; do echo \"Compressing  Imm/Articoli/$i/000.jpg\"; "
                             "i=$((i+1)); done; ";
    const Caso casi[] = {
        // 7zz goes on after the verdict line and ends lines with LF.
        {"ok_poi_altre_righe",
         "printf 'Scanning the drive\\n\\nEverything is Ok\\n\\nFolders: 1\\nFiles: 2\\nSize: 7\\n'", IDOK,
         QStringLiteral("***** OK *****")},
        {"ok_crlf", "printf 'Creating archive\\r\\nEverything is Ok\\r\\n'", IDOK,
         QStringLiteral("***** OK *****")},
        {"ok_su_stderr", "echo 'Everything is Ok' >&2", IDOK, QStringLiteral("***** OK *****")},
        // Output after a quiet spell, and more than a pipe's buffer before the verdict.
        {"ok_dopo_pausa", "sleep 0.4; echo 'Everything is Ok'; sleep 0.2; echo 'Files: 1'", IDOK,
         QStringLiteral("***** OK *****")},
        {"ok_dopo_molto_output", lungo + "echo 'Everything is Ok'; echo; echo 'Files: 3000'", IDOK,
         QStringLiteral("***** OK *****")},
        {"niente", "exit 0", IDCANCEL, QString()},
        {"codice_diverso_da_zero", "echo 'Everything is Ok'; exit 2", IDCANCEL,
         QStringLiteral("Everything is Ok\n")},
        {"riga_di_errore", "echo 'Scanning'; sleep 0.2; echo 'ERROR: No more files'; exit 2", IDCANCEL,
         QStringLiteral("ERROR: No more files\n")},
        {"ok_solo_dentro_una_riga", "echo 'Not Everything is Ok here'", IDCANCEL,
         QStringLiteral("Not Everything is Ok here\n")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CDlgProgress dlg;
        EXPECT_EQ(esegui(dlg, script(QString::fromLatin1(c.nome), c.corpo)), c.esito);
        // A failure's message is the last chunk read, which may hold only the end of the output.
        if (c.esito == IDOK || c.messaggio.isEmpty())
            EXPECT_EQ(dlg.m_strMessaggio, c.messaggio);
        else
            EXPECT_TRUE(!dlg.m_strMessaggio.isEmpty() && c.messaggio.endsWith(dlg.m_strMessaggio))
                << qPrintable(dlg.m_strMessaggio);
        EXPECT_EQ(dlg.m_progress->value(), 100);
        EXPECT_TRUE(desk->boxes.empty());
    }
}

TEST_F(RunnerTest, MessaggioDiFallimentoELUltimoPezzo)
{
    // A failed run hands back the last chunk read (at most 64 characters), not the whole output.
    CDlgProgress dlg;
    const QString s = script(QStringLiteral("lungo"), "printf '%0200d\\nERRORE FINALE\\n' 0; exit 1");
    EXPECT_EQ(esegui(dlg, s), IDCANCEL);
    EXPECT_LE(dlg.m_strMessaggio.size(), 64);
    EXPECT_TRUE(dlg.m_strMessaggio.endsWith(QStringLiteral("ERRORE FINALE\n")))
        << qPrintable(dlg.m_strMessaggio);
}

TEST_F(RunnerTest, ProgrammaMancanteONonEseguibile)
{
    {
        CDlgProgress dlg;
        const QString manca = prog() + QStringLiteral("zlmrz.e");
        EXPECT_EQ(esegui(dlg, manca, {QStringLiteral("a"), QStringLiteral("-t7z")}), IDCANCEL);
        ASSERT_EQ(desk->boxes.size(), 1u);
        EXPECT_EQ(desk->boxes[0].text,
                  QStringLiteral("ATTENZIONE! Manca il file: \n\n  ") + manca + QStringLiteral(" a -t7z"));
        EXPECT_EQ(dlg.m_strMessaggio, QStringLiteral("Salvataggio dati in corso")); // the caller's text stays
    }
    {
        desk->boxes.clear();
        CDlgProgress dlg;
        const QString s = script(QStringLiteral("non_eseguibile"), "echo 'Everything is Ok'", false);
        EXPECT_EQ(esegui(dlg, s, {QStringLiteral("x")}), IDCANCEL);
        ASSERT_EQ(desk->boxes.size(), 1u);
        const QString t = desk->boxes[0].text;
        // The program and the reason in words, with no developer details.
        EXPECT_EQ(t, QStringLiteral("ATTENZIONE! Il programma ") + s +
                         QStringLiteral(" non si può avviare: mancano i permessi necessari"));
    }
}

TEST_F(RunnerTest, ArgomentiPassatiComeSonoSenzaShell)
{
    CDlgProgress dlg;
    dlg.m_bRitornaOutput = TRUE;
    const QString s = script(QStringLiteral("eco"), "for a in \"$@\"; do printf '[%s]' \"$a\"; done");
    const QStringList args{QStringLiteral("./nome con spazi.zlmr"), QStringLiteral("$(touch pwned)"),
                           QStringLiteral("*"), QStringLiteral("a;b")};
    EXPECT_EQ(esegui(dlg, s, args), IDOK);
    EXPECT_EQ(dlg.m_strOutput, QStringLiteral("[./nome con spazi.zlmr][$(touch pwned)][*][a;b]"));
    EXPECT_FALSE(QFile::exists(prog() + QStringLiteral("pwned")));
}

TEST_F(RunnerTest, AttesaDiUnFile)
{
    const QString atteso = prog() + QStringLiteral("Pdf/Fattura.pdf");
    {
        // Written by another program while the runner waits.
        std::thread scrittore([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            QFile f(atteso);
            f.open(QIODevice::WriteOnly);
        });
        runnerSubito();
        CDlgProgress dlg;
        dlg.m_strMessaggio = QStringLiteral("Attendo il PDF");
        dlg.m_strFileAtteso = atteso;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(dlg.DoModal(), IDOK);
        scrittore.join();
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_EQ(dlg.GetWindowText(), QStringLiteral("Attendo il PDF"));
    }
    {
        // Never written: gives up after about five seconds.
        runnerSubito();
        CDlgProgress dlg;
        dlg.m_strFileAtteso = prog() + QStringLiteral("Pdf/MaiScritto.pdf");
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_GE(t.elapsed(), 4500);
    }
}
