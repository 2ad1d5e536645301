// What the file of a database says of itself, for the messages that name why it cannot be read.
#pragma once

#include <QString>

// True when the file at `percorso` is shorter than its own header says it is (cut short, or
// copied only in part); *pAttesi and *pPresenti then receive the two sizes in bytes.
bool DatabaseTroncato(const QString& percorso, qint64* pAttesi, qint64* pPresenti);

// The phrase that says so, in the program's words with figures in the Italian form
// ("il file è più corto di quanto dovrebbe: 40.960 byte invece di 1.048.576, ..."); empty when
// the file is not cut short.
QString MotivoTroncato(const QString& percorso);
