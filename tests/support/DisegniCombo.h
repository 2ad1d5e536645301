// Each item of a combo box as its open list draws it, selected and not: two boxes that should be
// the same are compared by what the office sees, not by how they were filled.
#pragma once

#include "QS_Func/QS_ComboBox.h"

#include <QImage>
#include <QList>
#include <QPainter>

inline QList<QImage> Disegni(const QS_ComboBox& cb)
{
    QList<QImage> out;
    for (int i = 0; i < cb.count(); ++i)
        for (bool bSelezionato : {false, true}) {
            QImage img(320, 20, QImage::Format_ARGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            cb.DrawItem(&p, img.rect(), i, bSelezionato);
            out << img;
        }
    return out;
}
