// Pictures for screenshot runs: a gradient with a label, as a photo of a site or an article.
#pragma once

#include <QColor>
#include <QString>

// Writes a 640x480 JPEG at `path` (its folder is made), from `a` to `b` with `testo` across it.
void Immagine(const QString& path, QColor a, QColor b, const QString& testo);
