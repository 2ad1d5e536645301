#include "main/BloccoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace blocco {

namespace {

const QString kFileBlocco = QStringLiteral("Zelmor.lock");

int g_fd = -1;
QString g_percorsoDb;

QString FileBlocco(const QString& percorsoDb)
{
    return QFileInfo(percorsoDb).absolutePath() + QLatin1Char('/') + kFileBlocco;
}

// Opens the lock file, made when missing; a folder that takes no new file still lets an
// existing one be opened for reading, which is enough for the lock.
int Apri(const QString& file)
{
    const QByteArray nome = QFile::encodeName(file);
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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

int Blocca(const QString& file)
{
    const int fd = Apri(file);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    ScriviTitolare(fd);
    return fd;
}

QString Occupato(const QString& percorsoDb)
{
    const QString cartella = QDir::toNativeSeparators(
        QFileInfo(QFileInfo(percorsoDb).absolutePath()).absolutePath() + QLatin1Char('/'));
    QString computer;
    QFile f(FileBlocco(percorsoDb));
    if (f.open(QIODevice::ReadOnly)) {
        f.readLine();
        computer = QString::fromUtf8(f.readLine()).trimmed();
    }
    if (computer.isEmpty() || computer == QSysInfo::machineHostName())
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
    if (g_fd >= 0 && g_percorsoDb == percorsoDb) return Esito::Preso;
    rilascia();
    const QString file = FileBlocco(percorsoDb);
    int fd = Blocca(file);
    if (fd < 0 && errno == EWOULDBLOCK) {
        *messaggio = Occupato(percorsoDb);
        return Esito::Occupato;
    }
    if (fd < 0 && QFileInfo(percorsoDb).isFile()) {
        // No lock file can be made beside it: the database file itself takes the lock. Only the
        // program uses this kind of lock on it; the database engine's own locks are apart.
        fd = ::open(QFile::encodeName(percorsoDb).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            fd = -1;
            if (e == EWOULDBLOCK) {
                *messaggio = Occupato(percorsoDb);
                return Esito::Occupato;
            }
        }
    }
    if (fd >= 0) {
        g_fd = fd;
        g_percorsoDb = percorsoDb;
        return Esito::Preso;
    }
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
}

int prepara(const QString& percorsoDbNuovo)
{
    if (g_fd < 0) return -1;
    return Blocca(FileBlocco(percorsoDbNuovo));
}

void adotta(int fd, const QString& percorsoDb)
{
    if (fd < 0) return;
    rilascia();
    g_fd = fd;
    g_percorsoDb = percorsoDb;
}

void scarta(int fd)
{
    if (fd >= 0) ::close(fd);
}

} // namespace blocco
