// Data backup and restore through the real archiver (7zz behind "zlmrz.e") on a temporary
// program folder: round trip, names, the overwrite question, archives that must change nothing.
#include "MainWindowFixture.h"

#include "app/DbUtil.h"
#include "main/DlgArchivi.h"
#include "forms/DlgMesage.h"
#include "platform/shell/ProgramFolder.h"
#include "tests/support/RigheSALSenzaAliquota.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QRegularExpression>
#include <QFile>
#include <QLocale>

#include <functional>
#include <utility>

#include <unistd.h>
#include <QProcess>

namespace {

class SalvaCaricaTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        installa(QStringLiteral("zlmrz.e"));
        installa(QStringLiteral("zlmrzl.t"));
        runnerSubito();
        desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
        nome(QStringLiteral("Prima Srl"));
        scrivi(prog() + QStringLiteral("Imm/Articoli/3/000.jpg"), "foto3");
        scrivi(prog() + QStringLiteral("Doc/Cantieri/1/preventivo.odt"), "doc1");
        ASSERT_TRUE(m_fuori.isValid());
    }

    // Changes the company name in the database and in the header.
    static void nome(const QString& n)
    {
        theApp.m_pDB->Execute(QStringLiteral("UPDATE INTESTA SET NOME = '%1' WHERE ID = 1").arg(n));
        theApp.DBGetIntesta();
    }

    QString fuori(const QString& name = QString()) const { return m_fuori.path() + QLatin1Char('/') + name; }

    void salva(const QString& scelto)
    {
        desk->answerSaveFile(scelto);
        DlgArchivi dlg;
        dlg.OnBnClickedBtncSalva();
    }
    void carica(const QString& scelto)
    {
        desk->answerOpenFile(scelto);
        DlgArchivi dlg;
        dlg.OnBnClickedBtncCarica();
    }

    // Whatever the program may have left in its folder besides the data.
    QStringList avanzi() const
    {
        QStringList out;
        for (const QFileInfo& fi :
             QDir(prog()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (fi.fileName().startsWith(QLatin1Char('.')) || fi.suffix() == QStringLiteral("zlmr"))
                out << fi.fileName();
        return out;
    }

    // The data as it stands: the company name in the database and every file under Imm and Doc.
    QStringList stato() const
    {
        QStringList out;
        CDaoDatabase db;
        db.Open(folder->databasePath());
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID = 1"), 0);
        out << rs.GetFieldValue(0).strVal;
        rs.Close();
        db.Close();
        for (const QString& top : {QStringLiteral("Imm"), QStringLiteral("Doc")}) {
            QDirIterator it(prog() + top, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            QStringList files;
            while (it.hasNext()) {
                const QString p = it.next();
                files << p.mid(prog().size()) + QLatin1Char('=') + QString::fromLatin1(leggi(p));
            }
            files.sort();
            out += files;
        }
        return out;
    }

    // Runs the real 7zz to make a hand-crafted archive.
    static void z7(const QString& dir, const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral("7zz"), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().constData();
    }

    QTemporaryDir m_fuori;
};

} // namespace

TEST_F(SalvaCaricaTest, SalvataggioECaricamentoRiportanoDatiEFoto)
{
    // A name with blanks that starts like a switch goes both ways.
    salva(fuori(QStringLiteral("-r copia con spazi")));
    const QString archivio = fuori(QStringLiteral("-r copia con spazi.zlmr"));
    ASSERT_TRUE(QFileInfo(archivio).isFile()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
    EXPECT_EQ(desk->boxes.back().type & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    EXPECT_EQ(shell::Settings::getProfileString(QStringLiteral("Config"), QStringLiteral("PathSalvaCarica")),
              fuori());
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'),
              QFileInfo(prog()).canonicalFilePath() + QLatin1Char('/'));
    const QStringList salvato = stato();

    // Changes after the backup.
    nome(QStringLiteral("Dopo Spa"));
    QFile::remove(prog() + QStringLiteral("Imm/Articoli/3/000.jpg"));
    scrivi(prog() + QStringLiteral("Imm/Articoli/9/000.jpg"), "foto9");
    scrivi(prog() + QStringLiteral("Doc/Cantieri/1/preventivo.odt"), "cambiato");
    ASSERT_NE(stato(), salvato);

    desk->boxes.clear();
    carica(archivio);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")});
    EXPECT_EQ(stato(), salvato);
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Prima Srl")); // the header was reloaded
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
    EXPECT_TRUE(QFileInfo(archivio).isFile()); // the chosen archive is never touched
    EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
}

// The program's own restore marks the file anew: the archive's database, restored in another
// folder or copied out of the archive, and later copied over the program's file in place, is told
// apart even when the archive was made by this run of the program.
TEST_F(SalvaCaricaTest, DopoIlCaricamentoLaCopiaDellArchivioNonPrendeIlPostoDelDatabase)
{
    ASSERT_EQ(OpenDb(&theApp.m_pDB, theApp.m_strDBFile, TRUE), 1); // as at start
    salva(fuori(QStringLiteral("oggi")));
    const QString archivio = fuori(QStringLiteral("oggi.zlmr"));
    carica(archivio);
    ASSERT_EQ(desk->boxTexts().last(), QStringLiteral("Caricamento dati completato con successo."));
    ASSERT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

    QTemporaryDir altrove;
    z7(altrove.path(), {QStringLiteral("x"), archivio});
    const QByteArray copia = leggi(altrove.path() + QStringLiteral("/config/") + theApp.m_strDBFile);
    ASSERT_FALSE(copia.isEmpty());
    {
        QFile f(folder->databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(copia);
    }
    desk->boxes.clear();
    theApp.m_strNome = QStringLiteral("Dopo Srl");
    EXPECT_EQ(theApp.DBUpdateIntesta(), -1);
    ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("è stato sostituito mentre il programma era aperto")))
        << qPrintable(desk->boxes[0].text);
    EXPECT_TRUE(leggi(folder->databasePath()) == copia) << "nothing written into the copy";
}

TEST_F(SalvaCaricaTest, NomiEEstensione)
{
    const std::pair<const char*, const char*> casi[] = {
        {"copia", "copia.zlmr"},
        {"copia.ZLMR", "copia.ZLMR.zlmr"},
        {"copia.zip", "copia.zip.zlmr"},
        {"pronta.zlmr", "pronta.zlmr"},
    };
    for (const auto& [scelto, atteso] : casi) {
        SCOPED_TRACE(scelto);
        salva(fuori(QString::fromLatin1(scelto)));
        EXPECT_TRUE(QFileInfo(fuori(QString::fromLatin1(atteso))).isFile());
    }
    EXPECT_EQ(QDir(fuori()).entryList(QDir::Files).size(), 4);
}

TEST_F(SalvaCaricaTest, SovrascritturaChiedePrimaEUnErroreLasciaIlVecchio)
{
    const QString archivio = fuori(QStringLiteral("vecchio.zlmr"));
    scrivi(archivio, "vecchio archivio");
    desk->answerBox(QStringLiteral("Sei sicuro di voler sovrascivere il file esistente?"), IDNO, true);
    salva(archivio);
    EXPECT_EQ(leggi(archivio), QByteArray("vecchio archivio"));
    EXPECT_TRUE(desk->modals.empty()); // the archiver never ran

    // Yes, but the archiver is missing: the runner says so, the backup fails, the old file stays.
    QFile::remove(prog() + QStringLiteral("zlmrz.e"));
    desk->boxes.clear();
    desk->answerBox(QStringLiteral("Sei sicuro di voler sovrascivere il file esistente?"), IDYES, true);
    salva(archivio);
    EXPECT_EQ(leggi(archivio), QByteArray("vecchio archivio"));
    const QStringList box = desk->boxTexts();
    ASSERT_EQ(box.size(), 3) << qPrintable(box.join(QLatin1Char('|')));
    EXPECT_EQ(box[0], QStringLiteral("Sei sicuro di voler sovrascivere il file esistente?"));
    EXPECT_TRUE(box[1].startsWith(QStringLiteral("ATTENZIONE! Manca il file: \n\n  ") + prog() +
                                  QStringLiteral("zlmrz.e a -t7z")))
        << qPrintable(box[1]);
    EXPECT_EQ(box[2], QStringLiteral("ATTENZIONE! Errore nel salvataggio dati \n\nIl salvataggio nel file ") +
                          archivio + QStringLiteral(" non è riuscito: l'archiviatore non è partito."));
    EXPECT_TRUE(avanzi().isEmpty());
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
}

TEST_F(SalvaCaricaTest, LaFinestraDeiFileLasciaLaDomandaDellaSovrascritturaAlProgramma)
{
    // An existing archive chosen in the desktop's own file window: the window takes it without a
    // question of its own, since the program asks "Sei sicuro di voler sovrascivere il file
    // esistente?" itself, once.
    const QString archivio = fuori(QStringLiteral("vecchio.zlmr"));
    scrivi(archivio, "vecchio archivio");
    QStringList domande;
    bool bChiedeDaSe = true;
    QTimer mano;
    mano.setInterval(20);
    QObject::connect(&mano, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            domande << box->text();
            box->done(QMessageBox::Yes);
            return;
        }
        // The file window is looked for among the windows: offscreen it need not be the active one.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<QFileDialog*>(w);
            if (!f || !f->isVisible()) continue;
            bChiedeDaSe = !f->testOption(QFileDialog::DontConfirmOverwrite);
            f->selectFile(archivio);
            static_cast<QDialog*>(f)->done(QDialog::Accepted); // QFileDialog makes its own protected
            return;
        }
    });
    mano.start();
    // (Which name comes back depends on how far the window has read the folder: not asked here.)
    desk->shell::Desktop::getSaveFileName(nullptr, QString(), fuori(), QStringLiteral("Dati(*.zlmr);;Tutti i file(*.*)"));
    mano.stop();
    EXPECT_FALSE(bChiedeDaSe);
    EXPECT_TRUE(domande.isEmpty()) << qPrintable(domande.join(QLatin1Char('|')));
    EXPECT_EQ(leggi(archivio), QByteArray("vecchio archivio"));
}

TEST_F(SalvaCaricaTest, FileSceltoNellaCartellaDelProgramma)
{
    // Saved into the program folder itself: the archive stays where it was chosen.
    const QString qui = prog() + QStringLiteral("qui.zlmr");
    salva(qui);
    ASSERT_TRUE(QFileInfo(qui).isFile());
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
    const QStringList salvato = stato();

    // Restored from there: used in place, and still there afterwards.
    nome(QStringLiteral("Dopo Spa"));
    desk->boxes.clear();
    carica(qui);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")});
    EXPECT_EQ(stato(), salvato);
    EXPECT_TRUE(QFileInfo(qui).isFile());
}

TEST_F(SalvaCaricaTest, RinunciaNonCambiaNulla)
{
    const QStringList prima = stato();
    // A desktop of its own: the question is answered No once, then Yes.
    desk.reset();
    desk = std::make_unique<ScriptedDesktop>();
    desk->onModal<DlgMesage>([](DlgMesage&) { return IDCANCEL; }, true);
    desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
    DlgArchivi dlg;
    dlg.OnBnClickedBtncCarica(); // no to the question: no file dialog
    EXPECT_TRUE(desk->fileDialogCaptions.isEmpty());
    carica(QString()); // yes, then the file dialog cancelled
    salva(QString());
    EXPECT_EQ(desk->fileDialogCaptions.size(), 2);
    EXPECT_EQ(stato(), prima);
    EXPECT_FALSE(shell::Settings::profileValue(QStringLiteral("Config"), QStringLiteral("PathSalvaCarica")));
    EXPECT_TRUE(desk->boxes.empty());
    EXPECT_EQ(desk->modals.size(), 2u); // the two questions, never the runner
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
}

TEST_F(SalvaCaricaTest, ArchivioDentroUnaCartellaSostituitaVieneRifiutato)
{
    for (const char* dove : {"Imm/Articoli/copia.zlmr", "Doc/copia.zlmr", "config/copia.zlmr"}) {
        SCOPED_TRACE(dove);
        const QString archivio = prog() + QString::fromLatin1(dove);
        salva(archivio);
        ASSERT_TRUE(QFileInfo(archivio).isFile());
        nome(QStringLiteral("Dopo Spa"));
        const QStringList prima = stato();
        desk->boxes.clear();
        desk->modals.clear();
        carica(archivio);
        const QStringList box = desk->boxTexts();
        ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_TRUE(
            box[0].startsWith(QStringLiteral("ATTENZIONE! Il file scelto si trova nella cartella \"") +
                              QString::fromLatin1(dove).section(QLatin1Char('/'), 0, 0)))
            << qPrintable(box[0]);
        EXPECT_TRUE(box[0].contains(archivio));
        EXPECT_EQ(desk->modals.size(), 1u); // the question only: the archiver never ran
        EXPECT_EQ(stato(), prima);
        EXPECT_TRUE(QFileInfo(archivio).isFile());
        EXPECT_EQ(theApp.m_strNome, QStringLiteral("Dopo Spa"));
        EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        QFile::remove(archivio);
    }
}

TEST_F(SalvaCaricaTest, ArchivioGuastoOEstraneoNonCambiaNulla)
{
    // A good archive to spoil, and hand-made ones that must be refused.
    salva(fuori(QStringLiteral("buono")));
    const QByteArray buono = leggi(fuori(QStringLiteral("buono.zlmr")));
    ASSERT_GT(buono.size(), 100);
    scrivi(fuori(QStringLiteral("troncato.zlmr")), buono.left(buono.size() / 2));
    scrivi(fuori(QStringLiteral("spazzatura.zlmr")), QByteArray(4096, 'x'));

    QTemporaryDir m;
    const QString src = m.path() + QStringLiteral("/src");
    QDir().mkpath(src + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), src + QStringLiteral("/config/") + theApp.m_strDBFile));
    scrivi(src + QStringLiteral("/Imm/Articoli/3/000.jpg"), "altra foto");
    scrivi(src + QStringLiteral("/zlmrz.e"), "#!/bin/sh\necho sostituito\n");
    QFile::link(QStringLiteral("/etc"), src + QStringLiteral("/Imm/collegamento"));
    z7(src, {QStringLiteral("a"), fuori(QStringLiteral("estraneo.zlmr")), QStringLiteral("config"),
             QStringLiteral("Imm/Articoli"), QStringLiteral("zlmrz.e")});
    z7(src, {QStringLiteral("a"), QStringLiteral("-snl"), fuori(QStringLiteral("collegamento.zlmr")),
             QStringLiteral("config"), QStringLiteral("Imm")});
    z7(src + QStringLiteral("/Imm"),
       {QStringLiteral("a"), QStringLiteral("-spf"), fuori(QStringLiteral("risale.zlmr")),
        QStringLiteral("../config/") + theApp.m_strDBFile});
    z7(src, {QStringLiteral("a"), QStringLiteral("-spf"), fuori(QStringLiteral("assoluto.zlmr")),
             src + QStringLiteral("/Imm/Articoli/3/000.jpg")});
    // Without the database the archive is no backup of this program.
    z7(src, {QStringLiteral("a"), fuori(QStringLiteral("senzadb.zlmr")), QStringLiteral("Imm/Articoli")});

    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    const QByteArray archiviatore = leggi(prog() + QStringLiteral("zlmrz.e"));
    for (const char* nomeFile : {"troncato.zlmr", "spazzatura.zlmr", "estraneo.zlmr", "collegamento.zlmr",
                                 "risale.zlmr", "assoluto.zlmr", "senzadb.zlmr"}) {
        SCOPED_TRACE(nomeFile);
        desk->boxes.clear();
        carica(fuori(QString::fromLatin1(nomeFile)));
        const QStringList box = desk->boxTexts();
        ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_TRUE(box[0].startsWith(QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\n")))
            << qPrintable(box[0]);
        // A file that is no archive at all is said to be so, whatever words the archiver uses.
        if (QLatin1String(nomeFile) == QLatin1String("spazzatura.zlmr")) {
            EXPECT_EQ(box[0], QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\nIl file non è un archivio di "
                                             "salvataggio del programma (un archivio 7z).\n\nIl file %1 non è stato "
                                             "caricato: i dati attuali sono rimasti invariati.")
                                  .arg(fuori(QString::fromLatin1(nomeFile))));
        }
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(theApp.m_strNome, QStringLiteral("Attuale"));
        EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        EXPECT_EQ(leggi(prog() + QStringLiteral("zlmrz.e")), archiviatore);
        EXPECT_FALSE(QFileInfo(prog() + QStringLiteral("Imm/collegamento")).isSymLink());
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    }
}

TEST_F(SalvaCaricaTest, DatabaseNonValidoVieneRifiutatoSenzaToccareNulla)
{
    QTemporaryDir m;
    const QString db = QStringLiteral("config/") + theApp.m_strDBFile;
    auto archivio = [&](const char* nomeArchivio, const std::function<void(const QString&)>& prepara) {
        const QString src = m.path() + QLatin1Char('/') + QString::fromLatin1(nomeArchivio);
        QDir().mkpath(src + QStringLiteral("/config"));
        prepara(src + QLatin1Char('/') + db);
        z7(src, {QStringLiteral("a"), fuori(QString::fromLatin1(nomeArchivio)) + QStringLiteral(".zlmr"),
                 QStringLiteral("config")});
    };
    // Any text carrying the database's name.
    archivio("testo", [](const QString& p) { scrivi(p, "non sono un database\n"); });
    // A database, but not this program's: its tables are missing.
    archivio("estraneo", [](const QString& p) {
        CDaoDatabase d;
        d.Create(p);
        d.Execute(QStringLiteral("CREATE TABLE ALTRO (ID INTEGER)"));
        d.Close();
    });
    // The program's database with a page overwritten halfway through.
    archivio("rovinato", [&](const QString& p) {
        ASSERT_TRUE(QFile::copy(folder->databasePath(), p));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\xA5'));
    });

    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start
    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    const QByteArray database = leggi(folder->databasePath());
    for (const char* nomeFile : {"testo.zlmr", "estraneo.zlmr", "rovinato.zlmr"}) {
        SCOPED_TRACE(nomeFile);
        desk->boxes.clear();
        carica(fuori(QString::fromLatin1(nomeFile)));
        const QStringList box = desk->boxTexts();
        ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_TRUE(box[0].startsWith(QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\nL'archivio "
                                                     "non contiene un database valido.")))
            << qPrintable(box[0]);
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(leggi(folder->databasePath()), database);
        EXPECT_EQ(theApp.m_strNome, QStringLiteral("Attuale"));
        EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    }
}

TEST_F(SalvaCaricaTest, CartelleCheLArchivioNonHaRestanoComeSono)
{
    // An archive with the database only: the photos and documents stay.
    QTemporaryDir m;
    QDir().mkpath(m.path() + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), m.path() + QStringLiteral("/config/") + theApp.m_strDBFile));
    z7(m.path(), {QStringLiteral("a"), fuori(QStringLiteral("solodb.zlmr")), QStringLiteral("config")});
    nome(QStringLiteral("Dopo Spa"));
    QStringList atteso = stato();
    atteso[0] = QStringLiteral("Prima Srl");
    carica(fuori(QStringLiteral("solodb.zlmr")));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")})
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(stato(), atteso);
    EXPECT_TRUE(QFileInfo::exists(prog() + QStringLiteral("Imm/Articoli/3/000.jpg")));
}

TEST_F(SalvaCaricaTest, SalvataggioNonScriveNellaCartellaDelProgramma)
{
    // The archive is built beside its target: a program folder that takes no new file (full or
    // read-only) can still be saved.
    QString lavoro;
    desk.reset();
    desk = std::make_unique<ScriptedDesktop>();
    desk->onModal<CDlgProgress>([&](CDlgProgress& d) {
        lavoro = d.m_lstArgomenti.value(2);
        d.FireTimer(6);
        return IDCANCEL;
    });
    const QStringList primaProg = QDir(prog()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const bool bPermessi = geteuid() != 0; // root writes anywhere: the folder's mode proves nothing
    if (bPermessi) QFile::setPermissions(prog(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    salva(fuori(QStringLiteral("copia")));
    if (bPermessi)
        QFile::setPermissions(prog(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
    EXPECT_TRUE(QFileInfo(fuori(QStringLiteral("copia.zlmr"))).isFile());
    EXPECT_TRUE(lavoro.startsWith(fuori())) << qPrintable(lavoro);
    EXPECT_FALSE(QFileInfo::exists(lavoro));
    EXPECT_EQ(QDir(prog()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), primaProg);
    EXPECT_EQ(QDir(fuori()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("copia.zlmr")});
    // No note of a backup under way is left in the settings.
    EXPECT_FALSE(QString::fromUtf8(leggi(shell::Settings::fileName()))
                     .contains(QRegularExpression(QStringLiteral("SalvataggioInCorso[^=\\n]*=[^\\n]+"))))
        << leggi(shell::Settings::fileName()).constData();
}

TEST_F(SalvaCaricaTest, CaricamentoInterrottoSiSistemaAllAvvio)
{
    const QString cfg = prog() + QStringLiteral("config");
    nome(QStringLiteral("Vecchia Srl"));
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    const QStringList vecchio = stato();
    // Each start sets the folder right; one that undid a restore cut short says so.
    auto riprendi = [&](bool bDetto = true) {
        desk->boxes.clear();
        DlgArchivi::SistemaOperazioniInterrotte();
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
        const QStringList attesi{QStringLiteral(
            "ATTENZIONE! L'ultimo caricamento dei dati non si è concluso: il programma si è chiuso mentre caricava "
            "l'archivio.\n\nI dati sono quelli di prima del caricamento. Per caricare l'archivio, ripetere il "
            "caricamento.")};
        EXPECT_EQ(desk->boxTexts(), bDetto ? attesi : QStringList());
    };

    // Ended between the two renames of "config": the old one comes back.
    ASSERT_TRUE(QDir().rename(cfg, prog() + QStringLiteral(".config.old-17")));
    QDir().mkpath(prog() + QStringLiteral(".caricamento-AbC123/Imm"));
    scrivi(prog() + QStringLiteral(".caricamento-AbC123/config/") + theApp.m_strDBFile, "nuovo");
    scrivi(prog() + QStringLiteral(".caricamento-171.zlmr"), "copia");
    scrivi(prog() + QStringLiteral(".salvataggio-171.zlmr"), "mezzo");
    riprendi();
    EXPECT_EQ(stato(), vecchio);

    // "config" swapped, "Imm" still waiting in the extracted folder: undone as a whole.
    ASSERT_TRUE(QDir().rename(cfg, prog() + QStringLiteral(".config.old-18")));
    scrivi(prog() + QStringLiteral("config/") + theApp.m_strDBFile, "nuovo");
    scrivi(prog() + QStringLiteral(".caricamento-XyZ987/Imm/nuova.jpg"), "nuova");
    riprendi();
    EXPECT_EQ(stato(), vecchio);

    // A start cut short while it undid that: the new "config" set aside, the old one not back yet.
    ASSERT_TRUE(QDir().rename(cfg, prog() + QStringLiteral(".config.old-21")));
    scrivi(prog() + QStringLiteral(".config.nuovo-22/") + theApp.m_strDBFile, "nuovo");
    scrivi(prog() + QStringLiteral(".caricamento-Qw1234/Imm/nuova.jpg"), "nuova");
    riprendi();
    EXPECT_EQ(stato(), vecchio);

    // Cut short while it extracted, before anything was put in place.
    scrivi(prog() + QStringLiteral(".caricamento-Est456/config/") + theApp.m_strDBFile, "nuovo");
    riprendi();
    EXPECT_EQ(stato(), vecchio);

    // Every folder swapped, only the old copies left: finished, nothing to say.
    const QString imm = prog() + QStringLiteral("Imm");
    ASSERT_TRUE(QDir().rename(imm, prog() + QStringLiteral(".Imm.old-19")));
    scrivi(imm + QStringLiteral("/nuova.jpg"), "nuova");
    QDir().mkpath(prog() + QStringLiteral(".caricamento-Fine00"));
    riprendi(false);
    EXPECT_EQ(leggi(imm + QStringLiteral("/nuova.jpg")), QByteArray("nuova"));
    EXPECT_FALSE(QFileInfo::exists(imm + QStringLiteral("/Articoli/3/000.jpg")));
    EXPECT_EQ(stato()[0], QStringLiteral("Vecchia Srl"));
}

TEST_F(SalvaCaricaTest, UnAvvioSuUnAltraCartellaNonToccaIlSalvataggioDiQuesta)
{
    // Folder B: another program folder of the same user, whose settings are the same.
    QTemporaryDir b;
    const QString progB = b.path() + QLatin1Char('/');
    const QString impostazioni = shell::Settings::fileName();
    const QString istantanea = fuori(QStringLiteral("impostazioni.ini"));
    auto avvioSu = [&](const QString& cartella) {
        shell::setProgramFolderForTests(cartella);
        DlgArchivi::SistemaOperazioniInterrotte();
        shell::setProgramFolderForTests(prog());
    };
    // The backup of this folder, built in B's top (where its office chose to save it) or in a
    // folder of its own.
    for (const QString& scelto : {progB + QStringLiteral("copia"), fuori(QStringLiteral("copia"))}) {
        SCOPED_TRACE(qPrintable(scelto));
        desk.reset();
        desk = std::make_unique<ScriptedDesktop>();
        QString lavoro;
        desk->onModal<CDlgProgress>([&](CDlgProgress& d) {
            lavoro = d.m_lstArgomenti.value(2);
            // Half the archive is written when the program starts on B: it stays.
            scrivi(lavoro, "mezzo");
            avvioSu(progB);
            EXPECT_EQ(leggi(lavoro), QByteArray("mezzo"));
            QFile::remove(istantanea);
            EXPECT_TRUE(QFile::copy(impostazioni, istantanea));
            QFile::remove(lavoro);
            d.FireTimer(6);
            return IDCANCEL;
        });
        salva(scelto);
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
        EXPECT_TRUE(QFileInfo(scelto + QStringLiteral(".zlmr")).isFile());

        QFile::remove(scelto + QStringLiteral(".zlmr"));
        if (scelto.startsWith(progB)) continue;

        // The same backup ended by a crash: its half archive and its note as it left them. Only a
        // start on this folder takes them away.
        scrivi(lavoro, "mezzo");
        scrivi(lavoro + QStringLiteral(".in-corso"), "");
        QFile::remove(impostazioni);
        ASSERT_TRUE(QFile::copy(istantanea, impostazioni));
        avvioSu(progB);
        EXPECT_EQ(leggi(lavoro), QByteArray("mezzo"));
        avvioSu(prog());
        EXPECT_FALSE(QFileInfo::exists(lavoro));
        EXPECT_FALSE(QFileInfo::exists(lavoro + QStringLiteral(".in-corso")));
    }
    EXPECT_EQ(QDir(progB).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

namespace {

// What no message of the office may show: developer details and the archiver's own text.
void SoloParoleDellUfficio(const QStringList& box)
{
    for (const QString& t : box)
        for (const char* vietato : {"File:", "Funzione:", "Line:", "Errors:", "CDaoException", "DlgArchivi::"})
            EXPECT_FALSE(t.contains(QString::fromLatin1(vietato))) << qPrintable(t);
}

QString Sql1(const QString& db, const QString& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString v;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

void Esegui(const QString& db, const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
    char* errore = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &errore), SQLITE_OK) << errore;
    sqlite3_free(errore);
    sqlite3_close(h);
}

// Makes the database at `db` one of version 1: its stock indexes still without the quantities
// and amounts that the later steps add.
void Versione1(const QString& db, const QString& nome)
{
    Esegui(db, QStringLiteral("UPDATE INTESTA SET NOME = '%1' WHERE ID = 1; "
                              "DROP INDEX IX_DDTVENEL_IDCANTA; "
                              "CREATE INDEX IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART); "
                              "DROP INDEX IX_DDTACQEL_IDCANTIERE; "
                              "CREATE INDEX IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART); "
                              "PRAGMA user_version = 1")
                   .arg(nome));
}

} // namespace

TEST_F(SalvaCaricaTest, UnDatabaseCheIlProgrammaNonPuoUsareNonSostituisceQuelloAttuale)
{
    QTemporaryDir m;
    const QString db = QStringLiteral("/config/") + theApp.m_strDBFile;
    // A backup made by a later version of the program, and one whose tables have lost their columns.
    const std::pair<const char*, const char*> casi[] = {
        {"nuovo", "il database è di una versione più recente (10) di quella che questo programma conosce (9)"},
        {"vuoto", "non è il database del programma: nella tabella INTESTA manca la colonna NOME"},
    };
    for (const auto& [nomeArchivio, motivo] : casi) {
        const QString src = m.path() + QLatin1Char('/') + QString::fromLatin1(nomeArchivio);
        QDir().mkpath(src + QStringLiteral("/config"));
        if (QLatin1String(nomeArchivio) == QLatin1String("nuovo")) {
            ASSERT_TRUE(QFile::copy(folder->databasePath(), src + db));
            Esegui(src + db, QStringLiteral("UPDATE INTESTA SET NOME = 'Dal futuro' WHERE ID = 1; PRAGMA user_version = 10"));
        } else {
            QString sql;
            for (const QString& t : DbProgramTables())
                sql += QStringLiteral("CREATE TABLE %1 (ID INTEGER);").arg(t);
            Esegui(src + db, sql);
        }
        z7(src, {QStringLiteral("a"), fuori(QString::fromLatin1(nomeArchivio)) + QStringLiteral(".zlmr"),
                 QStringLiteral("config")});
    }
    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    for (const auto& [nomeArchivio, motivo] : casi) {
        SCOPED_TRACE(nomeArchivio);
        const QString archivio = fuori(QString::fromLatin1(nomeArchivio)) + QStringLiteral(".zlmr");
        desk->boxes.clear();
        carica(archivio);
        const QStringList box = desk->boxTexts();
        ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_EQ(box[0], QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\nL'archivio non contiene un "
                                         "database valido. Il suo database non si può usare: %1.\n\nIl file %2 non "
                                         "è stato caricato: i dati attuali sono rimasti invariati.")
                              .arg(QString::fromUtf8(motivo), archivio));
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(Sql1(folder->databasePath(), QStringLiteral("PRAGMA user_version")), QStringLiteral("9"));
        EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    }
}

TEST_F(SalvaCaricaTest, UnDatabasePiuVecchioVieneAggiornatoEUnoInterrottoRecuperato)
{
    QTemporaryDir m;
    const QString db = QStringLiteral("/config/") + theApp.m_strDBFile;
    // A backup of version 1.
    const QString vecchio = m.path() + QStringLiteral("/vecchio");
    QDir().mkpath(vecchio + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), vecchio + db));
    Versione1(vecchio + db, QStringLiteral("Vecchia Srl"));
    z7(vecchio, {QStringLiteral("a"), fuori(QStringLiteral("vecchio.zlmr")), QStringLiteral("config")});

    // A copy taken in the middle of a write, after a crash: the file holds half a change and its
    // journal beside it the pages to put back.
    const QString guasto = m.path() + QStringLiteral("/guasto");
    QDir().mkpath(guasto + QStringLiteral("/config"));
    const QString sorgente = m.path() + QStringLiteral("/sorgente.dat");
    ASSERT_TRUE(QFile::copy(folder->databasePath(), sorgente));
    Esegui(sorgente, QStringLiteral("UPDATE INTESTA SET NOME = 'Prima del guasto' WHERE ID = 1"));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(sorgente).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                     "PRAGMA cache_size = 4; BEGIN; UPDATE INTESTA SET NOME = 'A metà' WHERE ID = 1; "
                     "UPDATE CITTA SET COMUNE = COMUNE || ' (modificata)';",
                     nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFile::copy(sorgente, guasto + db));
        ASSERT_TRUE(QFile::copy(sorgente + QStringLiteral("-journal"), guasto + db + QStringLiteral("-journal")));
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    ASSERT_GT(QFileInfo(guasto + db + QStringLiteral("-journal")).size(), 512);
    z7(guasto, {QStringLiteral("a"), fuori(QStringLiteral("guasto.zlmr")), QStringLiteral("config")});

    const std::pair<const char*, const char*> casi[] = {{"vecchio.zlmr", "Vecchia Srl"},
                                                        {"guasto.zlmr", "Prima del guasto"}};
    for (const auto& [nomeArchivio, intestazione] : casi) {
        SCOPED_TRACE(nomeArchivio);
        desk->boxes.clear();
        carica(fuori(QString::fromLatin1(nomeArchivio)));
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")})
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(stato()[0], QString::fromUtf8(intestazione));
        EXPECT_EQ(Sql1(folder->databasePath(), QStringLiteral("PRAGMA user_version")), QStringLiteral("9"));
        EXPECT_TRUE(Sql1(folder->databasePath(),
                         QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'IX_DDTVENEL_IDCANTA'"))
                        .contains(QStringLiteral("QUANTITA")));
        // Step 3: the purchase lines' site index holds the amounts.
        EXPECT_TRUE(Sql1(folder->databasePath(),
                         QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'IX_DDTACQEL_IDCANTIERE'"))
                        .contains(QStringLiteral("IMPORTO")));
        EXPECT_EQ(Sql1(folder->databasePath(), QStringLiteral("SELECT count(*) FROM CITTA WHERE COMUNE LIKE "
                                                              "'%(modificata)'")),
                  QStringLiteral("0"));
        EXPECT_EQ(Sql1(folder->databasePath(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_FALSE(QFileInfo::exists(folder->databasePath() + QStringLiteral("-journal")));
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    }
}

// Backups of the previous version and of the first schema whose progress rows hold the rate's
// default 0: the restore gives each the rate of its estimate line, else its service's.
TEST_F(SalvaCaricaTest, RigheSALSenzaAliquotaPrendonoQuellaDelPreventivoODelServizio)
{
    QTemporaryDir m;
    const QString db = QStringLiteral("/config/") + theApp.m_strDBFile;
    const QString precedente = m.path() + QStringLiteral("/precedente");
    QDir().mkpath(precedente + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), precedente + db));
    Esegui(precedente + db, QString::fromLatin1(righesal::kRighe) + QStringLiteral("; PRAGMA user_version = 5"));
    z7(precedente, {QStringLiteral("a"), fuori(QStringLiteral("precedente.zlmr")), QStringLiteral("config")});

    const QString zero = m.path() + QStringLiteral("/zero");
    QDir().mkpath(zero + QStringLiteral("/config"));
    {
        CDaoDatabase d;
        d.Create(zero + db);
        QFile schema(QStringLiteral(ZELMOR_SCHEMA_V0));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        ASSERT_EQ(sqlite3_exec(d.handle(), schema.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Through the same connection, which knows that schema's own collation.
        const QByteArray righe = QByteArrayLiteral("INSERT INTO INTESTA (ID, NOME) VALUES (1, 'Prima versione'); "
                                                   "INSERT INTO CANTIERI (ID, NOME) VALUES (1, 'Magazzino'); ") +
                                 righesal::kRighe;
        ASSERT_EQ(sqlite3_exec(d.handle(), righe.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        d.Close();
    }
    z7(zero, {QStringLiteral("a"), fuori(QStringLiteral("zero.zlmr")), QStringLiteral("config")});

    for (const char* nomeArchivio : {"precedente.zlmr", "zero.zlmr"}) {
        SCOPED_TRACE(nomeArchivio);
        desk->boxes.clear();
        carica(fuori(QString::fromLatin1(nomeArchivio)));
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")})
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(Sql1(folder->databasePath(), QStringLiteral("PRAGMA user_version")), QStringLiteral("9"));
        EXPECT_EQ(Sql1(folder->databasePath(), QString::fromLatin1(righesal::kAliquote)),
                  QLatin1String(righesal::kAttese));
    }
}

TEST_F(SalvaCaricaTest, MessaggiInItalianoSenzaDettagliDelProgramma)
{
    // A tar whose entry is a hard link to a file outside the folder: no 7z archive, so no backup
    // of the program, whatever it holds.
    QTemporaryDir m;
    QDir().mkpath(m.path() + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), m.path() + QStringLiteral("/config/") + theApp.m_strDBFile));
    scrivi(m.path() + QStringLiteral("/config/a"), "a");
    ASSERT_EQ(::link(QFile::encodeName(m.path() + QStringLiteral("/config/a")).constData(),
                     QFile::encodeName(m.path() + QStringLiteral("/config/b")).constData()),
              0);
    QProcess tar;
    tar.setWorkingDirectory(m.path());
    tar.start(QStringLiteral("tar"), {QStringLiteral("cf"), fuori(QStringLiteral("collegato.zlmr")),
                                      QStringLiteral("--transform=s,.*,/etc/passwd,RSh"), QStringLiteral("config")});
    ASSERT_TRUE(tar.waitForFinished(30000));
    ASSERT_EQ(tar.exitCode(), 0);
    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    carica(fuori(QStringLiteral("collegato.zlmr")));
    QStringList box = desk->boxTexts();
    ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
    EXPECT_TRUE(box[0].startsWith(QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\nIl file non è un "
                                                 "archivio di salvataggio del programma (un archivio 7z).")))
        << qPrintable(box[0]);
    EXPECT_TRUE(box[0].endsWith(QStringLiteral("Il file %1 non è stato caricato: i dati attuali sono rimasti invariati.")
                                    .arg(fuori(QStringLiteral("collegato.zlmr")))));
    SoloParoleDellUfficio(box);
    EXPECT_EQ(stato(), prima);

    // A program folder that takes no copy of the archive (full, or closed to writing).
    if (!testenv::canSetReadOnly()) return;
    salva(fuori(QStringLiteral("buono")));
    ASSERT_TRUE(testenv::setReadOnly(prog(), true));
    desk->boxes.clear();
    carica(fuori(QStringLiteral("buono.zlmr")));
    testenv::setReadOnly(prog(), false);
    box = desk->boxTexts();
    ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
    EXPECT_TRUE(box[0].startsWith(QStringLiteral("ATTENZIONE! Errore.\n\nIl file %1 non si è potuto copiare nella "
                                                 "cartella del programma per caricarlo; i dati attuali sono rimasti "
                                                 "invariati: ")
                                      .arg(fuori(QStringLiteral("buono.zlmr")))))
        << qPrintable(box[0]);
    SoloParoleDellUfficio(box);
    EXPECT_EQ(stato(), prima);
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
}

TEST_F(SalvaCaricaTest, UnDiscoPienoNelCaricamentoDiceQualeENonCambiaNulla)
{
    // The program folder on a small disk of its own, which the extracted archive leaves full: the
    // older database inside cannot be brought to this version there.
    if (geteuid() != 0) GTEST_SKIP() << "only root mounts a small disk here";
    QTemporaryDir punto;
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64m"), QStringLiteral("tmpfs"), punto.path()}) != 0)
        GTEST_SKIP() << "no small disk can be mounted here";
    const QString disco = punto.path() + QStringLiteral("/Zelmor/");
    const QString riempi = punto.path() + QStringLiteral("/riempi");
    struct Ripristina
    {
        std::function<void()> fai;
        ~Ripristina() { fai(); }
    } ripristina{[&] {
        if (!theApp.m_pDB) theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Close();
        shell::setProgramFolderForTests(prog());
        theApp.m_pDB->Open(folder->databasePath());
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), punto.path()});
    }};
    theApp.m_pDB->Close();
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), prog(), disco}), 0);
    shell::setProgramFolderForTests(disco);
    theApp.m_pDB->Open(disco + QStringLiteral("config/") + theApp.m_strDBFile);
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start

    // A backup of version 1.
    QTemporaryDir m;
    const QString db = QStringLiteral("/config/") + theApp.m_strDBFile;
    QDir().mkpath(m.path() + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::copy(folder->databasePath(), m.path() + db));
    Versione1(m.path() + db, QStringLiteral("Vecchia Srl"));
    const QString archivio = fuori(QStringLiteral("vecchio.zlmr"));
    z7(m.path(), {QStringLiteral("a"), archivio, QStringLiteral("config")});

    // Right after the first extraction the rest of the disk fills up.
    desk.reset();
    desk = std::make_unique<ScriptedDesktop>();
    desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
    bool riempire = true;
    desk->onModal<CDlgProgress>([&](CDlgProgress& d) {
        d.FireTimer(6);
        QFile f(riempi);
        if (std::exchange(riempire, false) && f.open(QIODevice::WriteOnly)) {
            const QByteArray blocco(4096, 'x');
            while (::write(f.handle(), blocco.constData(), size_t(blocco.size())) > 0) {
            }
        }
        return IDCANCEL;
    });
    const QString vivo = disco + QStringLiteral("config/") + theApp.m_strDBFile;
    const QByteArray prima = leggi(vivo);
    carica(archivio);
    const QStringList box = desk->boxTexts();
    ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
    EXPECT_EQ(box[0], QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\nIl database dell'archivio non si è "
                                     "potuto preparare: il disco della cartella %1 è pieno.\n\nIl file %2 non è stato "
                                     "caricato: i dati attuali sono rimasti invariati.")
                          .arg(disco, archivio));
    EXPECT_EQ(leggi(vivo), prima);
    EXPECT_EQ(QDir(disco).entryList(QStringList{QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden |
                                                                        QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

    // With room again the same archive loads.
    ASSERT_TRUE(QFile::remove(riempi));
    desk->boxes.clear();
    carica(archivio);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")})
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(Sql1(vivo, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID = 1")), QStringLiteral("Vecchia Srl"));
}

// Another program holds a write transaction on the database while the backup runs: the archive
// holds the database as last committed, copied through the engine, and nothing of the write under
// way (no journal); its entries are those the program folder has, under the same names.
TEST_F(SalvaCaricaTest, IlSalvataggioTieneUnoStatoConfermatoDelDatabase)
{
    scrivi(prog() + QStringLiteral("config/zelmor"), "gruppo");
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder->databasePath()).constData(), &altro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altro, "BEGIN IMMEDIATE; UPDATE INTESTA SET NOME = 'Non confermato' WHERE ID = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFileInfo::exists(folder->databasePath() + QStringLiteral("-journal")));

    salva(fuori(QStringLiteral("copia")));
    sqlite3_exec(altro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(altro);
    const QString archivio = fuori(QStringLiteral("copia.zlmr"));
    ASSERT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
    EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));

    QProcess p;
    p.start(QStringLiteral("7zz"), {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), archivio});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList voci;
    for (const QByteArray& riga : p.readAll().split('\n'))
        if (riga.startsWith("Path = ") && !riga.endsWith(".zlmr")) voci << QString::fromUtf8(riga.mid(7).trimmed());
    voci.sort();
    const QString db = QStringLiteral("config/") + theApp.m_strDBFile;
    QStringList attese;
    for (const QString& top : {QStringLiteral("config"), QStringLiteral("Imm"), QStringLiteral("Doc")}) {
        attese << top;
        QDirIterator it(prog() + top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            attese << it.next().mid(prog().size());
    }
    attese.removeAll(db + QStringLiteral("-journal")); // gone with the write it belonged to
    attese.sort();
    EXPECT_EQ(voci, attese);
    EXPECT_TRUE(voci.contains(db));
    EXPECT_FALSE(voci.contains(db + QStringLiteral("-journal")));

    // Extracted as a restore extracts it, the database alone reads the committed name.
    QTemporaryDir estratto;
    z7(estratto.path(), {QStringLiteral("x"), QStringLiteral("-r"), QStringLiteral("--"), archivio, QStringLiteral("*")});
    CDaoDatabase letto;
    letto.Open(estratto.path() + QLatin1Char('/') + db);
    CDaoRecordset rs(&letto);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM INTESTA WHERE ID = 1"), 0);
    EXPECT_EQ(rs.GetFieldValue(0).strVal, QStringLiteral("Prima Srl"));
}

// A backup cut short (copied in part): the refusal says the file is incomplete, and nothing
// changes.
TEST_F(SalvaCaricaTest, UnArchivioTroncatoDiceCheIlFileEIncompleto)
{
    scrivi(prog() + QStringLiteral("Imm/grande.bin"), QByteArray(200000, 'z') + QByteArray::number(qint64(::getpid())));
    salva(fuori(QStringLiteral("intero")));
    const QString intero = fuori(QStringLiteral("intero.zlmr"));
    ASSERT_TRUE(QFileInfo(intero).isFile());
    const QString troncato = fuori(QStringLiteral("troncato.zlmr"));
    scrivi(troncato, leggi(intero).left(int(QFileInfo(intero).size() / 2)));
    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    desk->boxes.clear();
    carica(troncato);
    const QStringList box = desk->boxTexts();
    ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
    const QLocale it(QLocale::Italian);
    EXPECT_TRUE(box[0].contains(QStringLiteral("Il file non si può leggere come archivio: il file è incompleto, finisce "
                                               "prima della fine dell'archivio: %1 byte invece di %2 (è stato troncato "
                                               "o copiato solo in parte).")
                                    .arg(it.toString(QFileInfo(troncato).size()), it.toString(QFileInfo(intero).size()))))
        << qPrintable(box[0]);
    EXPECT_EQ(stato(), prima);
}

// A database cut short (an interrupted copy, a disk fault) or with a damaged page is never
// archived: the backup says why, and the good archive it would have replaced stays byte for byte.
TEST_F(SalvaCaricaTest, UnDatabaseNonInteroNonSostituisceUnArchivioBuono)
{
    const QString buona = fuori(QStringLiteral("buona.zlmr"));
    salva(buona);
    ASSERT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Salvataggio dati completato con successo.")});
    const QByteArray archivio = leggi(buona);
    const QString db = folder->databasePath();
    const QByteArray intero = leggi(db);
    const qint64 pagina = 4096;
    ASSERT_GT(intero.size(), 8 * pagina);
    // Half the file, at a page's edge; a page in the middle filled with rubbish.
    const qint64 meta = intero.size() / 2 / pagina * pagina;
    const QLocale it(QLocale::Italian);
    const struct
    {
        const char* caso;
        QByteArray contenuto;
        QString motivo;
    } casi[] = {
        {"troncato", intero.left(meta),
         QStringLiteral("il file è più corto di quanto dovrebbe: %1 byte invece di %2, è stato troncato o copiato solo "
                        "in parte")
             .arg(it.toString(meta), it.toString(qint64(intero.size())))},
        {"pagina guasta", intero.left(meta) + QByteArray(pagina, '\xA5') + intero.mid(meta + pagina),
         QStringLiteral("il database è danneggiato (non supera il controllo di integrità)")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        CloseDb(&theApp.m_pDB);
        scrivi(db, c.contenuto);
        desk->boxes.clear();
        desk->answerBox(QStringLiteral("Sei sicuro di voler sovrascivere il file esistente?"), IDYES, true);
        salva(buona);
        EXPECT_EQ(leggi(buona), archivio);
        const QStringList box = desk->boxTexts();
        ASSERT_GE(box.size(), 2) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_EQ(box[1], QStringLiteral("ATTENZIONE! Errore nel salvataggio dati \n\nIl salvataggio nel file %1 non è "
                                         "riuscito: il database %2 non si è potuto copiare intero: %3.")
                              .arg(buona, db, c.motivo));
        EXPECT_FALSE(box.contains(QStringLiteral("Salvataggio dati completato con successo.")));
        EXPECT_TRUE(avanzi().isEmpty()) << qPrintable(avanzi().join(QLatin1Char(' ')));
    }
    // The archive kept is the whole database.
    CloseDb(&theApp.m_pDB);
    scrivi(db, intero);
    desk->boxes.clear();
    carica(buona);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Caricamento dati completato con successo.")});
}

// A backup cut inside its first 32 bytes (the archive's start header) is still said to be
// incomplete, not something else.
TEST_F(SalvaCaricaTest, UnArchivioTroncatoNellIntestazioneEIncompleto)
{
    salva(fuori(QStringLiteral("intero")));
    const QByteArray intero = leggi(fuori(QStringLiteral("intero.zlmr")));
    ASSERT_GT(intero.size(), 64);
    nome(QStringLiteral("Attuale"));
    const QStringList prima = stato();
    const struct
    {
        int byte;
        QString atteso;
    } casi[] = {
        {4, QStringLiteral("il file è incompleto, finisce prima della fine dell'archivio: 4 byte invece di almeno 32 "
                           "(è stato troncato o copiato solo in parte).")},
        {20, QStringLiteral("il file è incompleto, finisce prima della fine dell'archivio: 20 byte invece di almeno ")},
        {31, QStringLiteral("il file è incompleto, finisce prima della fine dell'archivio: 31 byte invece di almeno ")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.byte);
        const QString troncato = fuori(QStringLiteral("troncato.zlmr"));
        scrivi(troncato, intero.left(c.byte));
        desk->boxes.clear();
        carica(troncato);
        const QStringList box = desk->boxTexts();
        ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
        EXPECT_TRUE(box[0].contains(QStringLiteral("Il file non si può leggere come archivio: ") + c.atteso))
            << qPrintable(box[0]);
        EXPECT_EQ(stato(), prima);
    }
}
