// The steps of a document's save that run inside its transaction.
#pragma once

#include <QString>

namespace SalvataggioDocumento {
// A statement of the save failed: what the box says.
struct Errore
{
    QString testo;
};
// Runs one statement; a failure throws Errore with the engine's text and `cosa` (what was written).
void Esegui(const QString& sql, const QString& cosa);
// Runs the UPDATE of one stored row (the header, a line) by its identity: as Esegui, and Errore
// also when the row is no longer there (deleted by another program since it was loaded).
void EseguiSulRecord(const QString& sql, const QString& cosa);
// The identity the last insert made; Errore "Identità non letta: <cosa>" when there is none.
QString NuovaIdentita(const QString& cosa);
} // namespace SalvataggioDocumento
