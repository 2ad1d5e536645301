// Stored texts to program texts and back without losing a byte. Older data may hold bytes that
// are not UTF-8 (a Latin-1 "è" is the byte E8): each such byte is kept in the text as one code
// unit of its own (0xDC00 + the byte, a lone low surrogate, which no valid UTF-8 ever gives), and
// written back as that byte. A record saved untouched so stores what it loaded.
#pragma once

#include <QByteArray>
#include <QString>

// The stored bytes as a text: valid UTF-8 read as such, every other byte kept as above.
QString TestoDaByte(const char* p, qsizetype n);
// The text as the bytes to store: UTF-8, with each kept byte given back as it was.
QByteArray ByteDaTesto(const QString& s);
