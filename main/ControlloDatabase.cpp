#include "main/ControlloDatabase.h"

#include "SchemaDatabase.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FileDatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace controllodb {

namespace {

// The engine's numbers for a file that is no database and for one that cannot be opened.
constexpr long kNonUnDatabase = 3343;
constexpr long kNonSiApre = 3044;

QString Motivo(const CDaoException& e)
{
    switch (e.m_lErrorCode) {
    case DAOERR_FILE_NOT_FOUND:
        return QStringLiteral("il file non esiste");
    case kNonUnDatabase:
        return QStringLiteral("il file non è un database o è danneggiato");
    case kNonSiApre:
        return QStringLiteral("il file non si può aprire (mancano i permessi sul file o sulla sua cartella)");
    case DAOERR_LOCKED:
        return QStringLiteral("il file è bloccato da un altro programma");
    default:
        return QStringLiteral("il file non si può leggere come database");
    }
}

// A file cut short is said to be so, whatever the engine made of it.
QString PerFile(const QString& percorso, const QString& motivo)
{
    const QString troncato = MotivoTroncato(percorso);
    return troncato.isEmpty() ? motivo : troncato;
}

// SQLite's integrity check: empty when it passes, else the reason.
QString Integrita(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    bool integro = false;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        integro = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    return integro ? QString() : QStringLiteral("il database è danneggiato (non supera il controllo di integrità)");
}

// Version and tables (those of the file's version: a column a later step adds comes with that
// step); with `integrita` SQLite's integrity check too.
QString Controlla(sqlite3* h, bool integrita, int* versione)
{
    QString errore;
    if (!dbschema::leggiVersione(h, versione, &errore))
        return QStringLiteral("il file non è un database o è danneggiato");
    if (integrita)
        if (const QString motivo = Integrita(h); !motivo.isEmpty()) return motivo;
    if (*versione > dbschema::versioneCorrente())
        return QStringLiteral("il database è di una versione più recente (%1) di quella che questo programma "
                              "conosce (%2)")
            .arg(*versione)
            .arg(dbschema::versioneCorrente());
    if (const QString m = dbschema::mancanze(h, *versione); !m.isEmpty())
        return QStringLiteral("non è il database del programma: ") + m;
    return QString();
}

} // namespace

QString PerAvvio(const QString& percorso, bool* solaLettura, bool* tenuto)
{
    *solaLettura = false;
    if (tenuto) *tenuto = false;
    try {
        CDaoDatabase db;
        db.Open(percorso, false, false, QString());
        int versione = 0;
        const QString motivo = Controlla(db.handle(), false, &versione);
        // Taken by another program between the opening and the check: held, not damaged.
        if (!motivo.isEmpty() && (sqlite3_errcode(db.handle()) & 0xff) == SQLITE_BUSY) {
            if (tenuto) *tenuto = true;
            return Motivo(CDaoException(DAOERR_LOCKED, QString()));
        }
        *solaLettura = sqlite3_db_readonly(db.handle(), "main") == 1;
        return motivo.isEmpty() ? motivo : PerFile(percorso, motivo);
    } catch (const CDaoException& e) {
        if (tenuto) *tenuto = e.m_lErrorCode == DAOERR_LOCKED;
        return PerFile(percorso, Motivo(e));
    }
}

QString PerCaricamento(const QString& percorso, bool* discoPieno)
{
    *discoPieno = false;
    try {
        CDaoDatabase db;
        db.Open(percorso, false, false, QString());
        sqlite3* h = db.handle();
        int versione = 0;
        if (const QString motivo = Controlla(h, true, &versione); !motivo.isEmpty()) {
            // A hot journal that could not be played back for want of room is no fault of the file.
            *discoPieno = sqlite3_errcode(h) == SQLITE_FULL;
            return PerFile(percorso, motivo);
        }
        if (versione < dbschema::versioneCorrente()) {
            QString errore;
            int passo = 0;
            const bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                            dbschema::eseguiPassi(h, versione, &passo, &errore) &&
                            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok) {
                *discoPieno = sqlite3_errcode(h) == SQLITE_FULL;
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                return QStringLiteral("il database è di una versione precedente (%1) e non si è potuto aggiornarlo "
                                      "alla versione di questo programma (%2)")
                    .arg(versione)
                    .arg(dbschema::versioneCorrente());
            }
            // What the steps made is checked as any other database.
            if (const QString motivo = Controlla(h, false, &versione); !motivo.isEmpty()) return motivo;
        }
        return QString();
    } catch (const CDaoException& e) {
        return PerFile(percorso, Motivo(e));
    }
}

QString PerSalvataggio(const QString& percorso)
{
    try {
        CDaoDatabase db;
        db.Open(percorso, false, true, QString());
        return Integrita(db.handle());
    } catch (const CDaoException& e) {
        return Motivo(e);
    }
}

bool CartellaSolaLettura(const QString& percorso)
{
    const QFileInfo file(percorso);
    return file.exists() && ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) == 0 &&
           ::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) != 0;
}

QString Messaggio(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Il database\n%1\nnon si può usare: %2.\n\nSe c'è una copia di salvataggio dei dati, "
                          "l'ufficio può ricaricarla con il pulsante \"Carica\" della finestra principale.")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

} // namespace controllodb
