#include "main/BloccoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace blocco {

namespace {

const QString kFileBlocco = QStringLiteral("Zelmor.lock");

int g_fd = -1;
QString g_percorsoDb;
QString g_fileFd; // the file `g_fd` locks: the lock file, or the database itself
int g_fdCartella = -1;
QString g_cartella;

QString FileBlocco(const QString& percorsoDb)
{
    return QFileInfo(percorsoDb).absolutePath() + QLatin1Char('/') + kFileBlocco;
}

// Opens the lock file, made when missing; a folder that takes no new file still lets an
// existing one be opened for reading, which is enough for the lock.
int Apri(const QString& file, int nPermessi = 0666)
{
    const QByteArray nome = QFile::encodeName(file);
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, nPermessi);
    if (fd < 0) fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Writes who holds the lock: the process and the computer.
void ScriviTitolare(int fd)
{
    if (::ftruncate(fd, 0) != 0) return; // opened for reading only: the lock still holds
    const QByteArray riga = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    if (::pwrite(fd, riga.constData(), size_t(riga.size()), 0) < 0) return;
}

// The system's lock on an open file or folder: `fd`, or -1 with errno kept (EWOULDBLOCK when
// another process holds it) once `fd` is closed.
int Trattieni(int fd)
{
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
}

int Blocca(const QString& file)
{
    const int fd = trattieni(file);
    if (fd >= 0) ScriviTitolare(fd);
    return fd;
}

// True when `fd` is still the file at `file` (not one deleted, or moved away with its folder).
bool AlSuoPosto(int fd, const QString& file)
{
    struct stat aperto{}, sulDisco{};
    return ::fstat(fd, &aperto) == 0 && ::stat(QFile::encodeName(file).constData(), &sulDisco) == 0 &&
           aperto.st_dev == sulDisco.st_dev && aperto.st_ino == sulDisco.st_ino;
}

// The program folder: the folder of "config".
QString Cartella(const QString& percorsoDb)
{
    return QFileInfo(QFileInfo(percorsoDb).absolutePath()).absolutePath();
}

// Locks the folder itself: nothing is written, so a folder that takes no new file is locked too.
// -1 with errno set when it is held (EWOULDBLOCK) or cannot be locked.
int BloccaCartella(const QString& cartella)
{
    return Trattieni(::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// True when a process of this computer holds the system's lock on `file` (the system's table of
// locks names the file's device and inode; a lock held from another computer on a shared folder is
// not in it).
bool BloccatoQui(const QString& file)
{
    struct stat st{};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return false;
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        for (const QByteArray& campo : riga.simplified().split(' ')) {
            const QList<QByteArray> parti = campo.split(':');
            if (parti.size() != 3) continue;
            bool ok1 = false, ok2 = false, ok3 = false;
            const unsigned maggiore = parti[0].toUInt(&ok1, 16), minore = parti[1].toUInt(&ok2, 16);
            const qulonglong inode = parti[2].toULongLong(&ok3);
            if (ok1 && ok2 && ok3 && maggiore == major(st.st_dev) && minore == minor(st.st_dev) &&
                inode == qulonglong(st.st_ino))
                return true;
        }
    }
    return false;
}

// The computer written in the lock file, when that file is the one its holder locks; empty for a
// file nobody holds (deleted and made again, or replaced by hand), whose name may be anyone's,
// and for a text no computer is named by (the file edited by hand): the holder writes a number
// and a computer's name, each on a line of its own.
QString ComputerDelBlocco(const QString& file)
{
    if (!tenuto(file)) return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QList<QByteArray> righe = f.read(512).split('\n');
    if (righe.size() < 2) return QString();
    bool ok = false;
    righe[0].trimmed().toLongLong(&ok);
    const QByteArray nome = righe[1].trimmed();
    static const QRegularExpression reNome(QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_.-]{0,252})$"));
    if (!ok || !reNome.match(QString::fromLatin1(nome)).hasMatch()) return QString();
    return QString::fromLatin1(nome);
}

QString Occupato(const QString& percorsoDb)
{
    const QString cartella = QDir::toNativeSeparators(
        QFileInfo(QFileInfo(percorsoDb).absolutePath()).absolutePath() + QLatin1Char('/'));
    // The system's table knows a holder on this computer, whatever the file says (anyone may edit
    // it); a holder elsewhere is named by its file.
    QString computer;
    if (BloccatoQui(Cartella(percorsoDb)) || BloccatoQui(FileBlocco(percorsoDb)) || BloccatoQui(percorsoDb))
        computer = QSysInfo::machineHostName();
    else
        computer = ComputerDelBlocco(FileBlocco(percorsoDb));
    if (computer.isEmpty())
        return QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\nda un altro computer: questa "
                              "copia non parte.\n\nChiudere il programma sul computer dove è aperto. Se non "
                              "risulta aperto, riavviare i computer che usano la cartella la libera.")
            .arg(cartella);
    if (computer == QSysInfo::machineHostName())
        return QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\nUsare la finestra già aperta: "
                              "questa copia non parte.")
            .arg(cartella);
    return QStringLiteral("Il programma è già aperto sulla cartella:\n%1\n\ndal computer \"%2\": questa copia "
                          "non parte.\n\nChiudere il programma su quel computer. Se lì non risulta aperto, "
                          "riavviare quel computer libera la cartella.")
        .arg(cartella, computer);
}

} // namespace

Esito prendi(const QString& percorsoDb, QString* messaggio)
{
    if (g_fd >= 0 && g_percorsoDb == percorsoDb && AlSuoPosto(g_fd, g_fileFd)) return Esito::Preso;
    // The folder first: it is there even when "config" is not (a restore cut short), and a
    // lock file deleted or replaced by hand does not free it.
    const QString cartella = Cartella(percorsoDb);
    if (g_fdCartella >= 0 && g_cartella == cartella) {
        if (g_fd >= 0) ::close(g_fd);
        g_fd = -1;
        g_percorsoDb.clear();
    } else {
        rilascia();
        const int fdCartella = BloccaCartella(cartella);
        if (fdCartella < 0 && errno == EWOULDBLOCK) {
            *messaggio = Occupato(percorsoDb);
            return Esito::Occupato;
        }
        // A file system that locks no folder leaves the file beside the database alone on guard.
        g_fdCartella = fdCartella;
        g_cartella = cartella;
    }
    const QString file = FileBlocco(percorsoDb);
    QString fileFd = file;
    int fd = Blocca(file);
    if (fd < 0 && errno == EWOULDBLOCK) {
        rilascia();
        *messaggio = Occupato(percorsoDb);
        return Esito::Occupato;
    }
    if (fd < 0 && QFileInfo(percorsoDb).isFile()) {
        // No lock file can be made beside it: the database file itself takes the lock. Only the
        // program uses this kind of lock on it; the database engine's own locks are apart.
        fileFd = percorsoDb;
        fd = Trattieni(::open(QFile::encodeName(percorsoDb).constData(), O_RDONLY | O_CLOEXEC));
        if (fd < 0 && errno == EWOULDBLOCK) {
            rilascia();
            *messaggio = Occupato(percorsoDb);
            return Esito::Occupato;
        }
    }
    if (fd >= 0) {
        g_fd = fd;
        g_percorsoDb = percorsoDb;
        g_fileFd = fileFd;
        return Esito::Preso;
    }
    // The folder's lock alone keeps other copies off.
    if (g_fdCartella >= 0) return Esito::Preso;
    if (::access(QFile::encodeName(percorsoDb).constData(), W_OK) != 0) return Esito::Libero;
    *messaggio = QStringLiteral("Il programma non può partire: non si riesce a creare il file di blocco\n%1\n"
                                "accanto al database. Senza di esso una seconda copia del programma potrebbe "
                                "modificare gli stessi dati.\n\nDare il permesso di scrittura sulla cartella "
                                "\"%2\" e riavviare il programma.")
                     .arg(QDir::toNativeSeparators(file),
                          QDir::toNativeSeparators(QFileInfo(percorsoDb).absolutePath()));
    return Esito::Impossibile;
}

void rilascia()
{
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_percorsoDb.clear();
    g_fileFd.clear();
    if (g_fdCartella >= 0) ::close(g_fdCartella);
    g_fdCartella = -1;
    g_cartella.clear();
}

bool cartellaBloccata()
{
    return g_fdCartella >= 0;
}

int prepara(const QString& percorsoDbNuovo)
{
    if (g_fd < 0) return -1;
    return Blocca(FileBlocco(percorsoDbNuovo));
}

void adotta(int fd, const QString& percorsoDb)
{
    if (fd < 0) return;
    // Only the file beside the database changes: the folder stays locked throughout.
    if (g_fd >= 0) ::close(g_fd);
    g_fd = fd;
    g_percorsoDb = percorsoDb;
    g_fileFd = FileBlocco(percorsoDb);
}

void scarta(int fd)
{
    if (fd >= 0) ::close(fd);
}

int trattieni(const QString& file, int nPermessi)
{
    return Trattieni(Apri(file, nPermessi));
}

bool tenuto(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bTenuto = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return bTenuto;
}

} // namespace blocco
