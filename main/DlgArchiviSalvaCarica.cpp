// Data backup and restore of the main window: the program folder's data (the list file names
// it) saved to one 7z archive of the user's choice and loaded back, with the database closed
// while the archiver runs.
#include "forms/CDlgProgress.h"
#include "app/CLastErrorText.h"
#include "app/DbUtil.h"
#include "DlgArchivi.h"
#include "forms/DlgMesage.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "main/AperturaDatabase.h"
#include "main/BloccoDatabase.h"
#include "main/ControlloDatabase.h"
#include "platform/dao/FileDatabase.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kArchiver = QStringLiteral("zlmrz.e");
const QString kListFile = QStringLiteral("zlmrzl.t");
// The working archive of a backup under way (settings value of the "Config" section).
const QString kSalvataggioInCorso = QStringLiteral("SalvataggioInCorso");

// The settings are the user's, whatever program folder a copy runs on: each folder keeps its own
// note of a backup under way, so that a start or a backup on another folder never takes it for its
// own leftover.
QString NotaSalvataggio()
{
    QString cartella = QFileInfo(GetProgramFolder()).canonicalFilePath();
    if (cartella.isEmpty()) cartella = GetProgramFolder();
    return kSalvataggioInCorso + QLatin1Char('-') +
           QString::fromLatin1(QCryptographicHash::hash(cartella.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// The guard beside a backup's working archive: the program making it holds the system's lock on
// it while the archiver runs, and the system lets it go however the program ends. A working
// archive whose guard is held belongs to a backup still at work, wherever it was started.
QString Guardia(const QString& lavoro)
{
    return lavoro + QStringLiteral(".in-corso");
}

// Takes the guard of `lavoro`: the descriptor to hand to LasciaGuardia, -1 when none can be made
// (the backup then goes on unguarded, as older versions made it).
int PrendiGuardia(const QString& lavoro)
{
    // Private, as every file a backup leaves behind.
    return blocco::trattieni(Guardia(lavoro), 0600);
}

void LasciaGuardia(int fd, const QString& lavoro)
{
    if (fd < 0) return;
    QFile::remove(Guardia(lavoro));
    ::close(fd);
}

// The folder a backup lays its data out in for the archiver: the copy of the database and, for
// everything else the archive holds, links to the program folder's own files and folders.
QString Tappa(const QString& lavoro)
{
    return lavoro + QStringLiteral(".d");
}

// Removes a file or a folder tree without ever following a link: a link goes, never what it
// points at (the layout of a backup links to the office's live data).
void RimuoviSenzaSeguire(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink() || !fi.isDir()) {
        QFile::remove(path);
        return;
    }
    for (const QFileInfo& e :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        RimuoviSenzaSeguire(e.filePath());
    QDir().rmdir(path);
}

// Removes the working archive of a backup that never ended, the archiver's own working file beside
// it, its layout and its guard; one whose guard is held stays (false).
bool RimuoviLavoro(const QString& lavoro)
{
    if (blocco::tenuto(Guardia(lavoro))) return false;
    QFile::remove(lavoro);
    QFile::remove(lavoro + QStringLiteral(".tmp"));
    if (QFileInfo(Tappa(lavoro)).isDir() || QFileInfo(Tappa(lavoro)).isSymLink()) RimuoviSenzaSeguire(Tappa(lavoro));
    QFile::remove(Guardia(lavoro));
    return true;
}

// Whether `file` begins as every 7z archive does; a backup of the program is always one.
bool ArchivioSette(const QString& file)
{
    QFile f(file);
    static const QByteArray firma("7z\xBC\xAF\x27\x1C", 6);
    return f.open(QIODevice::ReadOnly) && f.read(firma.size()) == firma;
}

// Whether the 7z archive `file` is shorter than its own start header says (cut short, or copied
// only in part), or ends before that header does: the archiver then only says it cannot open it.
// The reason, with both sizes (the least an archive takes when its header is cut), or empty.
QString ArchivioTroncato(const QString& file)
{
    static const QByteArray firma("7z\xBC\xAF\x27\x1C", 6);
    constexpr int kIntestazione = 32;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray h = f.read(kIntestazione);
    auto numero = [&h](int da) {
        quint64 v = 0;
        for (int k = 7; k >= 0; --k)
            v = (v << 8) | quint8(h[da + k]);
        return v;
    };
    const quint64 presenti = quint64(f.size());
    quint64 attesi = 0;
    bool bAlmeno = false;
    if (h.size() < kIntestazione) {
        // Cut inside the start header: what is there must be the beginning of one.
        if (h.isEmpty() || !(h.startsWith(firma) || firma.startsWith(h))) return QString();
        bAlmeno = true;
        attesi = kIntestazione;
        if (h.size() >= 20 && numero(12) < (quint64(1) << 50)) attesi += numero(12) + 1;
    } else {
        if (!h.startsWith(firma)) return QString();
        attesi = kIntestazione + numero(12) + numero(20);
        if (presenti >= attesi || attesi > (quint64(1) << 50)) return QString();
    }
    const QLocale it(QLocale::Italian);
    return QStringLiteral("il file è incompleto, finisce prima della fine dell'archivio: %1 byte invece di %2%3 (è "
                          "stato troncato o copiato solo in parte)")
        .arg(it.toString(qulonglong(presenti)), bAlmeno ? QStringLiteral("almeno ") : QString(),
             it.toString(qulonglong(attesi)));
}

// A failed file operation, in the office's words: what could not be done to which file, and why.
QString ErroreFile(const QString& azione, const CLastErrorText& err)
{
    return QStringLiteral("ATTENZIONE! Errore.\n\n%1: %2.").arg(azione, err.Motivo());
}

// The disk that has no room left, named by the folder the program was writing into.
QString DiscoPieno(const QString& cartella)
{
    return QStringLiteral("il disco della cartella %1 è pieno")
        .arg(QDir::toNativeSeparators(cartella));
}

// Why the archiver failed, read from its output in the office's words; `cartella` is where it
// was writing.
QString MotivoArchiviatore(const QString& output, const QString& cartella)
{
    if (output.contains(QStringLiteral("No space left"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("not enough space"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Disk full"), Qt::CaseInsensitive))
        return DiscoPieno(cartella);
    if (output.contains(QStringLiteral("Permission denied"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Access is denied"), Qt::CaseInsensitive))
        return QStringLiteral("mancano i permessi necessari");
    // An archive whose end is missing says so among its errors, whatever else the archiver prints.
    if (output.contains(QStringLiteral("Unexpected end"), Qt::CaseInsensitive))
        return QStringLiteral("il file è incompleto, finisce prima della fine dell'archivio (è stato troncato o "
                              "copiato solo in parte)");
    if (output.contains(QStringLiteral("Can not open the file as archive"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Cannot open the file as"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Is not archive"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Headers Error"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Data Error"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Unexpected end"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("CRC Failed"), Qt::CaseInsensitive))
        return QStringLiteral("il file non è un salvataggio del programma o è danneggiato");
    return QStringLiteral("l'archiviatore ha segnalato un errore");
}

// A name handed to the archiver can never be read as one of its switches.
QString ComeArgomento(const QString& name)
{
    return QStringLiteral("./") + name;
}

void RiapriDatabase()
{
    // A database the program cannot use (as after a backup started without one) is said in one
    // box, as at start-up, and left closed; one another program holds is waited for.
    aperturadb::Apri(false);
}

void ChiudiDatabase()
{
    // The object stays: OpenDb replaces it when the connection is opened again.
    if (theApp.m_pDB && theApp.m_pDB->IsOpen()) theApp.m_pDB->Close();
}

// Top-level names the list file puts into an archive.
QStringList VociElenco()
{
    QStringList voci;
    QFile f(GetProgramFolder() + kListFile);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& raw : f.readAll().split('\n')) {
            QString v = QString::fromLocal8Bit(raw).trimmed();
            v.replace(QLatin1Char('\\'), QLatin1Char('/'));
            while (v.endsWith(QLatin1Char('/')))
                v.chop(1);
            if (!v.isEmpty()) voci << v.section(QLatin1Char('/'), 0, 0);
        }
    }
    return voci;
}

// Copies the database at `da` into the new file `a` through the engine, under its read lock: one
// committed state, whatever another program writes meanwhile (a write under way waits, or is
// waited for, and none of it comes along). The engine's result code.
int CopiaCoerente(const QString& da, const QString& a)
{
    sqlite3* sorgente = nullptr;
    sqlite3* copia = nullptr;
    // Read-write, so that a journal left by a program that stopped mid-write is played back first.
    int rc = sqlite3_open_v2(QFile::encodeName(da).constData(), &sorgente, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(sorgente);
        sorgente = nullptr;
        rc = sqlite3_open_v2(QFile::encodeName(da).constData(), &sorgente, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_open_v2(QFile::encodeName(a).constData(), &copia,
                                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(sorgente, 2000);
        sqlite3_busy_timeout(copia, 2000);
        sqlite3_backup* b = sqlite3_backup_init(copia, "main", sorgente, "main");
        if (!b) {
            rc = sqlite3_errcode(copia);
        } else {
            // Whole in one step: the read lock is held from the first page to the last.
            for (int tentativo = 0; tentativo < 10; ++tentativo) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                QThread::msleep(200);
            }
            const int fine = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = fine;
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc == SQLITE_OK && sqlite3_close(copia) != SQLITE_OK) rc = SQLITE_IOERR;
    else if (rc != SQLITE_OK) sqlite3_close(copia);
    sqlite3_close(sorgente);
    return rc;
}

// Lays out in `tappa` what the list file puts into the archive, under the same names: the
// database as a copy made by CopiaCoerente, every other file and folder as a link to the live one,
// which the archiver follows. Empty when done, else why not, in the office's words;
// *pDatabase tells a database that could not be copied whole and checked, wherever laid out.
QString PreparaTappa(const QString& tappa, bool* pDatabase)
{
    *pDatabase = false;
    const QString prog = GetProgramFolder();
    const QString db = prog + QStringLiteral("config/") + theApp.m_strDBFile;
    const QFileInfo infoDb(db);
    const QString nomeDb = infoDb.fileName();
    const QString cartellaDb = QFileInfo(infoDb.absolutePath()).fileName(); // "config"
    if (!QDir().mkpath(tappa)) return DiscoPieno(QFileInfo(tappa).absolutePath());
    auto collega = [](const QString& vivo, const QString& nome) {
        return QFile::link(QFileInfo(vivo).absoluteFilePath(), nome);
    };
    for (const QString& v : VociElenco()) {
        const QString vivo = prog + v;
        const QString qui = tappa + QLatin1Char('/') + v;
        if (QFileInfo::exists(qui) || QFileInfo(qui).isSymLink()) continue; // named twice
        if (!QFileInfo::exists(vivo) && !QFileInfo(vivo).isSymLink()) continue;
        if (v != cartellaDb) {
            if (!collega(vivo, qui)) return QStringLiteral("non si è potuta preparare la cartella di lavoro %1")
                                         .arg(QDir::toNativeSeparators(tappa));
            continue;
        }
        if (!QDir().mkdir(qui)) return DiscoPieno(tappa);
        for (const QFileInfo& e :
             QDir(vivo).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString n = e.fileName();
            // The engine's own files beside the database: its copy holds what they stand for.
            if (n == nomeDb || n == nomeDb + QStringLiteral("-journal") || n == nomeDb + QStringLiteral("-wal") ||
                n == nomeDb + QStringLiteral("-shm"))
                continue;
            if (!collega(e.filePath(), qui + QLatin1Char('/') + n))
                return QStringLiteral("non si è potuta preparare la cartella di lavoro %1")
                    .arg(QDir::toNativeSeparators(tappa));
        }
        if (!infoDb.isFile()) continue; // none to save, as before
        // Only a whole database, checked by the engine, goes into an archive: the archive it
        // replaces may be the office's only good copy. A file cut short is said to be so, with
        // both sizes; one cut or copied over while it was copied fails the check of its copy.
        const auto nonIntero = [&](const QString& motivo) {
            *pDatabase = true;
            return QStringLiteral("il database %1 non si è potuto copiare intero: %2")
                .arg(QDir::toNativeSeparators(db), motivo);
        };
        if (const QString motivo = MotivoTroncato(db); !motivo.isEmpty()) return nonIntero(motivo);
        const QString copia = qui + QLatin1Char('/') + nomeDb;
        const int rc = CopiaCoerente(db, copia);
        if (rc == SQLITE_OK) {
            QString motivo = MotivoTroncato(db);
            if (motivo.isEmpty()) motivo = controllodb::PerSalvataggio(copia);
            if (motivo.isEmpty()) {
                QFile::setPermissions(copia, QFile::permissions(db));
                continue;
            }
            QFile::remove(copia);
            QFile::remove(copia + QStringLiteral("-journal"));
            return nonIntero(motivo);
        }
        QFile::remove(copia);
        QFile::remove(copia + QStringLiteral("-journal"));
        switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("il database è occupato da un altro programma che lo sta modificando; riprovare "
                                  "quando ha finito");
        case SQLITE_FULL:
            return DiscoPieno(QFileInfo(tappa).absolutePath());
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: {
            const QString motivo = MotivoTroncato(db);
            return nonIntero(!motivo.isEmpty()                 ? motivo
                             : (rc & 0xff) == SQLITE_CORRUPT ? QStringLiteral("il file è danneggiato")
                                                             : QStringLiteral("il file non è un database o è danneggiato"));
        }
        default:
            return QStringLiteral("il database non si è potuto copiare (%1)")
                .arg(QString::fromUtf8(sqlite3_errstr(rc)));
        }
    }
    return QString();
}

// Checks what an extracted archive holds: only what the list file names, no links anywhere,
// and the database. Returns an empty text when it is fit to replace the live data.
QString ControllaEstratto(const QString& dir)
{
    const QStringList voci = VociElenco();
    const QFileInfoList top =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : top) {
        if (!voci.contains(fi.fileName()))
            return QStringLiteral("L'archivio contiene dati non previsti: ") + fi.fileName();
    }
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            return QStringLiteral("L'archivio contiene collegamenti non ammessi: ") +
                   it.fileInfo().fileName();
    }
    const QString db = dir + QStringLiteral("/config/") + theApp.m_strDBFile;
    if (!QFileInfo(db).isFile()) return QStringLiteral("L'archivio non contiene il database.");
    // Checked, and brought to this version when older, in the working folder: a file that only
    // carries the name, or that the program cannot use, never replaces the live database.
    bool bPieno = false;
    if (const QString motivo = controllodb::PerCaricamento(db, &bPieno); bPieno)
        return QStringLiteral("Il database dell'archivio non si è potuto preparare: ") +
               DiscoPieno(GetProgramFolder()) + u'.';
    else if (!motivo.isEmpty())
        return QStringLiteral("L'archivio non contiene un database valido. Il suo database non si può usare: ") +
               motivo + u'.';
    return QString();
}

// Lists the archive's entries without extracting: every path must be relative, stay inside,
// start with a name the list file gives, and no entry may be a link. A missing archiver is left
// to the runner, which reports it.
QString ControllaElenco(const QString& archivio)
{
    const QString programma = GetProgramFolder() + kArchiver;
    if (!QFileInfo::exists(programma)) return QString();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(GetProgramFolder());
    p.start(programma, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), archivio});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("Il file non si può leggere come archivio: ") +
               MotivoArchiviatore(QString::fromLocal8Bit(p.readAll()), GetProgramFolder()) + u'.';
    const QStringList voci = VociElenco();
    bool inVoci = false; // the entries follow the archive's own header, after a line of dashes
    QString voce;
    for (const QByteArray& raw : p.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!inVoci) {
            inVoci = line.startsWith(QStringLiteral("----------"));
            continue;
        }
        if (line.startsWith(QStringLiteral("Path = "))) {
            const QString path = line.mid(7);
            voce = path;
            const QStringList parti = path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
            if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
                parti.contains(QStringLiteral("..")) || !voci.contains(parti.first()))
                return QStringLiteral("L'archivio contiene percorsi non ammessi: ") + path;
        } else if ((line.startsWith(QStringLiteral("Hard Link = ")) ||
                    line.startsWith(QStringLiteral("Symbolic Link = "))) &&
                   !line.section(QStringLiteral(" = "), 1).isEmpty()) {
            // A tar's entry that is a link to another file, which may lie outside the folder.
            return QStringLiteral("L'archivio contiene collegamenti non ammessi: ") + voce;
        } else if (line.startsWith(QStringLiteral("Attributes = "))) {
            // "A lrwxrwxrwx": the POSIX mode of the entry, 'l' for a symbolic link.
            const QStringList parti = line.mid(13).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& a : parti)
                if (a.size() == 10 && a.startsWith(QLatin1Char('l')))
                    return QStringLiteral("L'archivio contiene collegamenti non ammessi.");
        }
    }
    return QString();
}

// Removes a folder tree or a file, never following a link.
void Rimuovi(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink()) {
        DeleteFolderTree(path);
        QDir().rmdir(path);
    } else {
        QFile::remove(path);
    }
}

// Puts the extracted folders in place of the live ones. The old ones are kept aside until
// every new one is in place, and put back if anything fails.
bool SostituisciCartelle(const QString& estratto)
{
    const QString prog = GetProgramFolder();
    QStringList voci = VociElenco();
    if (!voci.contains(QStringLiteral("Imm"))) voci << QStringLiteral("Imm");
    // A folder the archive does not hold stays as it is.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    QList<QPair<QString, QString>> spostati; // live -> aside
    QStringList messi;
    bool ok = true;
    for (const QString& v : voci) {
        const QString nuovo = estratto + QLatin1Char('/') + v;
        if (!QFileInfo::exists(nuovo)) continue; // not in the archive: the live copy stays
        const QString vivo = prog + v;
        const QString aparte = prog + QStringLiteral(".") + v + QStringLiteral(".old-") + stamp;
        if (QFileInfo::exists(vivo) || QFileInfo(vivo).isSymLink()) {
            if (!QDir().rename(vivo, aparte)) {
                ok = false;
                break;
            }
            spostati.append({vivo, aparte});
        }
        if (!QDir().rename(nuovo, vivo)) {
            ok = false;
            break;
        }
        messi << vivo;
    }
    if (!ok) {
        for (const QString& m : messi)
            QDir().rename(m, estratto + QLatin1Char('/') + QFileInfo(m).fileName());
        for (const auto& [vivo, aparte] : spostati)
            QDir().rename(aparte, vivo);
        return false;
    }
    for (const auto& [vivo, aparte] : spostati)
        Rimuovi(aparte);
    return true;
}

// The folder of the program's data that holds `file`, when the restore would replace it
// (a name of the list file, and "Imm"); empty otherwise.
QString CartellaSostituita(const QString& file)
{
    const QString percorso = QFileInfo(file).canonicalFilePath();
    QStringList voci = VociElenco();
    if (!voci.contains(QStringLiteral("Imm"))) voci << QStringLiteral("Imm");
    for (const QString& v : voci) {
        const QString cartella = QFileInfo(GetProgramFolder() + v).canonicalFilePath();
        if (!cartella.isEmpty() && percorso.startsWith(cartella + QLatin1Char('/'))) return v;
    }
    return QString();
}

// The working archive of a backup that never ended (the program or the computer stopped), and
// the archiver's own working file beside it.
void RimuoviSalvataggioInterrotto()
{
    const QString salvataggio = shell::Settings::getProfileString(QStringLiteral("Config"), NotaSalvataggio(), QString());
    if (salvataggio.isEmpty()) return;
    if (QFileInfo(salvataggio).fileName().startsWith(QStringLiteral(".salvataggio-")) && !RimuoviLavoro(salvataggio))
        return;
    shell::Settings::writeProfileString(QStringLiteral("Config"), NotaSalvataggio(), QString());
}

} // namespace

void DlgArchivi::SistemaOperazioniInterrotte()
{
    const QString prog = GetProgramFolder();
    static const QRegularExpression reAparte(QStringLiteral("^\\.(.+)\\.old-(\\d+)$"));
    static const QRegularExpression reScartato(QStringLiteral("^\\.(.+)\\.nuovo-\\d+$"));
    QMap<QString, QPair<qint64, QString>> aparte; // live -> its newest copy set aside
    QList<QPair<QString, QString>> vecchie, scartati; // live -> an older copy, a new copy set aside
    QStringList estratti, avanzi;
    const QFileInfoList tutti =
        QDir(prog).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : tutti) {
        const QString nome = fi.fileName();
        if (const auto m = reAparte.match(nome); m.hasMatch()) {
            const QString vivo = prog + m.captured(1);
            const qint64 quando = m.captured(2).toLongLong();
            if (aparte.contains(vivo) && aparte[vivo].first > quando) {
                vecchie.append({vivo, fi.filePath()});
            } else {
                if (aparte.contains(vivo)) vecchie.append({vivo, aparte[vivo].second});
                aparte[vivo] = {quando, fi.filePath()};
            }
        } else if (const auto n = reScartato.match(nome); n.hasMatch()) {
            scartati.append({prog + n.captured(1), fi.filePath()});
        } else if (nome.startsWith(QStringLiteral(".caricamento-")) && fi.isDir() && !fi.isSymLink()) {
            estratti << fi.filePath();
        } else if (nome.startsWith(QStringLiteral(".caricamento-")) || nome.startsWith(QStringLiteral(".salvataggio-"))) {
            avanzi << fi.filePath();
        }
    }
    const auto esiste = [](const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); };
    QStringList voci = VociElenco();
    if (!voci.contains(QStringLiteral("Imm"))) voci << QStringLiteral("Imm");

    // A restore ended between its swaps. It had finished when every folder set aside has its
    // new one in place and nothing is left in the extracted folder to move: then only the old
    // copies go. Otherwise each old copy comes back; the half-placed new one is first set aside
    // under a name of its own, so that a step that fails, or a start cut short here, leaves every
    // copy on disk for the next start to finish the same way.
    // Whether a restore was cut short and its changes undone: the office is told at this start.
    bool bAnnullato = false;
    if (!aparte.isEmpty()) {
        bool bCompleto = true;
        for (auto it = aparte.cbegin(); it != aparte.cend(); ++it)
            if (!esiste(it.key())) bCompleto = false;
        for (const QString& e : estratti)
            for (const QString& v : voci)
                if (esiste(e + QLatin1Char('/') + v)) bCompleto = false;
        bAnnullato = !bCompleto;
        const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
        for (auto it = aparte.cbegin(); it != aparte.cend(); ++it) {
            const QString& vivo = it.key();
            const QString& copia = it.value().second;
            if (bCompleto) {
                Rimuovi(copia);
                continue;
            }
            QString nuovo;
            if (esiste(vivo)) {
                nuovo = prog + QLatin1Char('.') + QFileInfo(vivo).fileName() + QStringLiteral(".nuovo-") + stamp;
                if (!QDir().rename(vivo, nuovo)) continue;
            }
            if (!QDir().rename(copia, vivo)) {
                if (!nuovo.isEmpty()) QDir().rename(nuovo, vivo);
                continue;
            }
            if (!nuovo.isEmpty()) scartati.append({vivo, nuovo});
        }
    }
    // What was only ever a copy goes once the data it stood beside is in place; a copy that is
    // all that is left of a folder stays.
    for (const auto& [vivo, copia] : vecchie + scartati)
        if (esiste(vivo)) Rimuovi(copia);
    for (const QString& e : estratti) {
        bool bUnico = false;
        for (const QString& v : voci) {
            if (esiste(e + QLatin1Char('/') + v) && !esiste(prog + v)) bUnico = true;
            // Extracted data never put in place: the restore stopped before it changed anything.
            if (aparte.isEmpty() && esiste(e + QLatin1Char('/') + v)) bAnnullato = true;
        }
        if (!bUnico) Rimuovi(e);
    }
    // A backup of another folder may be building its archive here, the folder its office chose.
    static const QRegularExpression reLavoro(QStringLiteral("^(.*/\\.salvataggio-\\d+\\.zlmr)(\\.tmp|\\.in-corso|\\.d)?$"));
    for (const QString& f : avanzi) {
        if (const auto m = reLavoro.match(f); m.hasMatch())
            RimuoviLavoro(m.captured(1));
        else
            QFile::remove(f);
    }
    RimuoviSalvataggioInterrotto();
    if (bAnnullato)
        AfxMessageBox(QStringLiteral("ATTENZIONE! L'ultimo caricamento dei dati non si è concluso: il programma si è "
                                     "chiuso mentre caricava l'archivio.\n\nI dati sono quelli di prima del "
                                     "caricamento. Per caricare l'archivio, ripetere il caricamento."),
                      MB_ICONWARNING);
}

void DlgArchivi::OnBnClickedBtncSalva()
{
    // 1-2: proposed name and the save dialog.
    const QString nomeDefault =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_'Ore'HH.mm"));
    const QString cartella = shell::Settings::getProfileString(
        QStringLiteral("Config"), QStringLiteral("PathSalvaCarica"), QDir::homePath() + QLatin1Char('/'));
    const QString scelto = shell::Desktop::instance().getSaveFileName(
        this, QString(), cartella + nomeDefault, QStringLiteral("Dati(*.zlmr);;Tutti i file(*.*)"));
    if (scelto.isEmpty()) return;

    // 3-4: the name always ends in ".zlmr"; the folder is remembered.
    QString nome = QFileInfo(scelto).fileName();
    if (QFileInfo(nome).suffix() != QStringLiteral("zlmr")) nome += QStringLiteral(".zlmr");
    const QString cartellaScelta = GetFolderOfPath(scelto);
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("PathSalvaCarica"),
                                        cartellaScelta);
    const QString destinazione = cartellaScelta + nome;

    // 5: never overwrite without asking.
    if (QFileInfo::exists(destinazione) &&
        AfxMessageBox(QStringLiteral("Sei sicuro di voler sovrascivere il file esistente?"),
                      MB_ICONERROR | MB_YESNO) != IDYES)
        return;

    // 6-8: the archive is built beside its target under a name of its own, so that a full or
    // read-only program folder can still be saved and a failed run never touches the target.
    // A target folder that cannot take it, or one inside the program folder (whose contents go
    // into the archive), gets it through the top of the program folder, which the list file
    // leaves out. The archiver's own working file lies beside it, not in the system's temporary
    // folder, where nobody would remove what a backup cut short leaves.
    const QString prog = GetProgramFolder();
    QDir::setCurrent(prog);
    RimuoviSalvataggioInterrotto();
    const QFileInfo infoCartella(cartellaScelta);
    const QString progCanonico = QFileInfo(prog).canonicalFilePath() + QLatin1Char('/');
    const bool bAccanto = infoCartella.isDir() && infoCartella.isWritable() &&
                          !(infoCartella.canonicalFilePath() + QLatin1Char('/')).startsWith(progCanonico);
    const QString cartellaLavoro = bAccanto ? cartellaScelta : prog;
    const QString locale = cartellaLavoro + QStringLiteral(".salvataggio-") +
                           QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".zlmr");
    // The archiver reads the data from their layout (PreparaTappa), which holds them under the
    // names the list file gives, relative to it, as the program folder does.
    QStringList argomenti{QStringLiteral("a"),  QStringLiteral("-t7z"), locale, QLatin1Char('@') + prog + kListFile,
                          QStringLiteral("-r"), QStringLiteral("-w") + cartellaLavoro};
    // Removed at the next start or backup should the program end before the backup does.
    shell::Settings::writeProfileString(QStringLiteral("Config"), NotaSalvataggio(), locale);
    const int guardia = PrendiGuardia(locale);

    // 9-10: the archiver runs with the database closed. What it writes while it works holds all
    // the office's data: only the owner may read it (the finished archive gets the usual mode).
    ChiudiDatabase();
    CDlgProgress dlg;
    dlg.m_strMessaggio = QStringLiteral("Salvataggio dati in corso");
    dlg.m_strComando = prog + kArchiver;
    dlg.m_lstArgomenti = argomenti;
    const mode_t maschera = ::umask(077);
    // The database goes into the archive as one committed state, copied through the engine.
    QString tappa = Tappa(locale);
    bool bDatabase = false;
    QString erroreTappa = PreparaTappa(tappa, &bDatabase);
    if (!erroreTappa.isEmpty() && bAccanto && !bDatabase) {
        // A folder that takes no links (a memory stick) lays the data out in the program folder.
        RimuoviSenzaSeguire(tappa);
        tappa = Tappa(prog + QFileInfo(locale).fileName());
        erroreTappa = PreparaTappa(tappa, &bDatabase);
    }
    INT_PTR esito = IDCANCEL;
    if (erroreTappa.isEmpty()) {
        QDir::setCurrent(tappa);
        esito = dlg.DoModal();
        QDir::setCurrent(prog);
    }
    ::umask(maschera);
    RimuoviSenzaSeguire(tappa);
    // An archive the archiver says it finished must also be whole by its own header.
    QString erroreArchivio;
    if (esito == IDOK && erroreTappa.isEmpty())
        erroreArchivio = !ArchivioSette(locale) ? QStringLiteral("l'archivio scritto non è un archivio 7z")
                                                : ArchivioTroncato(locale);
    if (esito != IDOK || !erroreArchivio.isEmpty()) {
        // The runner has said already when the archiver could not start at all.
        const QString motivo = !erroreTappa.isEmpty()       ? erroreTappa
                               : !erroreArchivio.isEmpty() ? erroreArchivio
                               : dlg.m_strOutput.isEmpty() ? QStringLiteral("l'archiviatore non è partito")
                                                           : MotivoArchiviatore(dlg.m_strOutput, cartellaLavoro);
        AfxMessageBox(QStringLiteral("ATTENZIONE! Errore nel salvataggio dati \n\nIl salvataggio nel file %1 non "
                                     "è riuscito: %2.")
                          .arg(QDir::toNativeSeparators(destinazione), motivo),
                      MB_ICONERROR);
    } else {
        // 12: the target is replaced only by a complete archive, in one step: renamed over it
        // when built beside it, else copied next to it first. Until then it stays as it was.
        const QString provvisorio = bAccanto ? locale : destinazione + QStringLiteral(".tmp");
        errno = 0;
        bool ok = true;
        if (!bAccanto) {
            QFile::remove(provvisorio);
            ok = QFile::copy(locale, provvisorio);
        }
        ok = ok && ::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(destinazione).constData()) == 0;
        if (ok) ::chmod(QFile::encodeName(destinazione).constData(), 0666 & ~maschera);
        if (!ok) {
            const CLastErrorText err(errno ? errno : EIO);
            if (!bAccanto) QFile::remove(provvisorio);
            AfxMessageBox(ErroreFile(QStringLiteral("Il salvataggio non si è potuto scrivere nel file %1")
                                         .arg(QDir::toNativeSeparators(destinazione)),
                                     err),
                          MB_OK);
        } else {
            AfxMessageBox(QStringLiteral("Salvataggio dati completato con successo."), MB_ICONINFORMATION);
        }
    }
    // 13-14.
    if (QFileInfo::exists(locale)) QFile::remove(locale);
    LasciaGuardia(guardia, locale);
    shell::Settings::writeProfileString(QStringLiteral("Config"), NotaSalvataggio(), QString());
    RiapriDatabase();
}

void DlgArchivi::OnBnClickedBtncCarica()
{
    // 1: nothing changes before the user agrees.
    {
        DlgMesage dlg;
        dlg.m_strMessaggio = QStringLiteral("ATTENZIONE! Salvare prima i dati.\n\nSei sicuro di voler "
                                            "eliminare i dati attualmente caricati?");
        if (dlg.DoModal() != IDOK) return;
    }
    // 2-3.
    const QString cartella = shell::Settings::getProfileString(
        QStringLiteral("Config"), QStringLiteral("PathSalvaCarica"), QDir::homePath() + QLatin1Char('/'));
    const QString scelto = shell::Desktop::instance().getOpenFileName(
        this, QStringLiteral("Seleziona il file da caricare."), cartella,
        QStringLiteral("Dati(*.zlmr);;Tutti i file(*.*)"));
    if (scelto.isEmpty() || !QFileInfo(scelto).isFile()) return;
    // The restore empties and replaces these folders: an archive inside one would be lost
    // halfway through its own extraction.
    if (const QString cartella = CartellaSostituita(scelto); !cartella.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE! Il file scelto si trova nella cartella \"%1\" del programma, "
                           "che il caricamento sostituisce:\n\n   %2\n\nSpostarlo in un'altra "
                           "cartella e ripetere il caricamento.")
                .arg(cartella, QDir::toNativeSeparators(scelto)),
            MB_ICONERROR);
        return;
    }
    shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("PathSalvaCarica"),
                                        GetFolderOfPath(scelto));

    // 4-7: the archive is read from a private copy in the program folder (or in place, when the
    // chosen file already lies there).
    const QString prog = GetProgramFolder();
    QDir::setCurrent(prog);
    const bool inPosto =
        QFileInfo(GetFolderOfPath(scelto)).canonicalFilePath() == QFileInfo(prog).canonicalFilePath();
    const QString nomeLocale = inPosto ? QFileInfo(scelto).fileName()
                                       : QStringLiteral(".caricamento-") +
                                             QString::number(QDateTime::currentMSecsSinceEpoch()) +
                                             QStringLiteral(".zlmr");
    const QString locale = prog + nomeLocale;
    if (!inPosto) {
        errno = 0;
        if (!QFile::copy(scelto, locale)) {
            const CLastErrorText err(errno ? errno : EIO);
            QFile::remove(locale); // a part copy is no use to anyone
            AfxMessageBox(ErroreFile(QStringLiteral("Il file %1 non si è potuto copiare nella cartella del "
                                                    "programma per caricarlo; i dati attuali sono rimasti "
                                                    "invariati")
                                         .arg(QDir::toNativeSeparators(scelto)),
                                     err),
                          MB_OK);
            return;
        }
    }

    // 8-11: the archive is extracted into a new folder and checked before anything live changes.
    // A file that is no 7z archive is said to be so from its own first bytes, whatever the
    // archiver would print about it.
    const QString troncato = ArchivioTroncato(locale);
    QString errore = !troncato.isEmpty() ? QStringLiteral("Il file non si può leggere come archivio: ") + troncato + u'.'
                     : !ArchivioSette(locale) ? QStringLiteral("Il file non è un archivio di salvataggio del "
                                                               "programma (un archivio 7z).")
                                              : ControllaElenco(ComeArgomento(nomeLocale));
    ChiudiDatabase();
    bool riuscito = false;
    if (errore.isEmpty()) {
        QTemporaryDir estratto(prog + QStringLiteral(".caricamento-XXXXXX"));
        CDlgProgress dlg;
        dlg.m_strMessaggio = QStringLiteral("Caricamento dati in corso");
        dlg.m_strComando = prog + kArchiver;
        dlg.m_lstArgomenti = {QStringLiteral("x"),  QStringLiteral("-o") + estratto.path(),
                              QStringLiteral("-r"), QStringLiteral("-aoa"),
                              QStringLiteral("--"), ComeArgomento(nomeLocale),
                              QStringLiteral("*")};
        if (!estratto.isValid()) {
            errore = QStringLiteral("Impossibile creare la cartella di lavoro.");
        } else if (dlg.DoModal() != IDOK) {
            errore = dlg.m_strOutput.isEmpty()
                         ? QStringLiteral("L'archiviatore non è partito.")
                         : QStringLiteral("L'estrazione dell'archivio non è riuscita: ") +
                               MotivoArchiviatore(dlg.m_strOutput, prog) + u'.';
        } else {
            errore = ControllaEstratto(estratto.path());
            if (errore.isEmpty()) {
                // The restored database is guarded by this copy from the moment it is in place.
                const QString dbNuovo = estratto.path() + QStringLiteral("/config/") + theApp.m_strDBFile;
                const int blocco = blocco::prepara(dbNuovo);
                errno = 0;
                if (SostituisciCartelle(estratto.path())) {
                    blocco::adotta(blocco, prog + QStringLiteral("config/") + theApp.m_strDBFile);
                    // The archive may carry the mark the program keeps (a backup of this session):
                    // the restored file is marked anew, so that another copy of the archive put
                    // over it later is told apart.
                    CDaoDatabase::ForgetFileMark(prog + QStringLiteral("config/") + theApp.m_strDBFile);
                } else {
                    const CLastErrorText err(errno ? errno : EIO);
                    blocco::scarta(blocco);
                    errore = QStringLiteral("I dati dell'archivio non si sono potuti mettere al posto di quelli "
                                            "attuali: ") +
                             err.Motivo() + u'.';
                }
            }
        }
        riuscito = errore.isEmpty();
    }
    if (riuscito)
        AfxMessageBox(QStringLiteral("Caricamento dati completato con successo."), MB_OK);
    else
        AfxMessageBox(QStringLiteral("ATTENZIONE! Errore nel caricamento dati \n\n") + errore +
                          QStringLiteral("\n\nIl file %1 non è stato caricato: i dati attuali sono rimasti "
                                         "invariati.")
                              .arg(QDir::toNativeSeparators(scelto)),
                      MB_ICONERROR);

    // 13-14.
    if (!inPosto) {
        if (QFileInfo::exists(locale)) {
            errno = 0;
            if (!QFile::remove(locale)) {
                const CLastErrorText err(errno ? errno : EIO);
                AfxMessageBox(ErroreFile(QStringLiteral("La copia di lavoro %1 non si è potuta cancellare")
                                             .arg(QDir::toNativeSeparators(locale)),
                                         err),
                              MB_OK);
            }
        } else {
            AfxMessageBox(
                QStringLiteral("Annomalia in quanto dopo il caricamento dati manca il file da dove abiamo "
                               "caricato. \n\n %1")
                    .arg(locale),
                MB_OK);
        }
    }
    RiapriDatabase();
    if (theApp.m_pDB) theApp.DBGetIntesta();
}
