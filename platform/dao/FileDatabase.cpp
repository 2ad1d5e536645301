/*
 * Tells why a database file cannot be read, apart from the program's own connection. One check
 * compares the size declared in the raw header with the size on disk; the other opens a brief
 * SQLite connection and judges by the error of a first read. MotivoTroncato runs its check itself,
 * while TestoTenuto only words a result the caller already has.
 */
#include "platform/dao/FileDatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Shifts in the n bytes at p, highest first: 0x10 0x00 gives 4096. n must not exceed 4, or the
// first bytes fall out of the result.
quint32 BigEndian(const unsigned char* p, int n)
{
    quint32 v = 0;
    for (int k = 0; k < n; ++k)
        v = (v << 8) | p[k];
    return v;
}

} // namespace

bool DatabaseTroncato(const QString& percorso, qint64* pAttesi, qint64* pPresenti)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(h.constData());
    const quint32 nPagina = BigEndian(p + 16, 2);
    // A page of 65536 bytes does not fit the two-byte field, so the format stores it as 1.
    const qint64 pagina = nPagina == 1 ? 65536 : nPagina;
    // The page count of the header holds only when it was written with the change counter.
    const quint32 nPagine = BigEndian(p + 28, 4);
    if (pagina < 512 || nPagine == 0 || BigEndian(p + 24, 4) != BigEndian(p + 92, 4)) return false;
    const qint64 attesi = pagina * qint64(nPagine);
    const qint64 presenti = f.size();
    // A longer file is not cut short; on this and every other false return the two outputs stay
    // untouched.
    if (presenti >= attesi) return false;
    *pAttesi = attesi;
    *pPresenti = presenti;
    return true;
}

QString MotivoTroncato(const QString& percorso)
{
    qint64 attesi = 0, presenti = 0;
    if (!DatabaseTroncato(percorso, &attesi, &presenti)) return QString();
    const QLocale it(QLocale::Italian);
    return QStringLiteral("il file è più corto di quanto dovrebbe: %1 byte invece di %2, è stato troncato o "
                          "copiato solo in parte")
        .arg(it.toString(presenti), it.toString(attesi));
}

bool DatabaseTenuto(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile()) return false;
    sqlite3* db = nullptr;
    // Read-only and never made: the look changes nothing, not even a journal left by a crash.
    if (sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a connection, which must be closed; closing a
        // null one does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    // No busy timeout: a held file answers SQLITE_BUSY at once.
    sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    // Opening alone does not read the file; this query does, and so meets the lock.
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The low byte is the primary code, so SQLITE_BUSY_RECOVERY (261) counts as SQLITE_BUSY (5).
    // It is read before the close ends the connection.
    const int primario = sqlite3_extended_errcode(db) & 0xff;
    sqlite3_close_v2(db);
    return rc != SQLITE_OK && (primario == SQLITE_BUSY || primario == SQLITE_LOCKED);
}

QString TestoTenuto(const QString& percorso, bool bSalvataggio)
{
    const QString file = QDir::toNativeSeparators(percorso);
    if (bSalvataggio)
        return QStringLiteral("Impossibile salvare: il database %1 è in uso da un altro programma, che lo tiene "
                              "bloccato. La modifica non è stata salvata.\n\nAttendere che l'altro programma "
                              "abbia finito e ripetere il salvataggio.")
            .arg(file);
    return QStringLiteral("Impossibile leggere: il database %1 è in uso da un altro programma, che lo tiene "
                          "bloccato. Nulla è stato modificato.\n\nAttendere che l'altro programma abbia finito "
                          "e ripetere l'operazione.")
        .arg(file);
}
