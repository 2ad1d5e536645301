// Keys as an Italian keyboard sends them: "/" is Shift+7 (a Shift press, "/" with Shift held,
// the Shift release), every other character as it is; each key goes where the focus is then,
// in an open drop-down or calendar too.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

inline QWidget* DestinatarioTasti()
{
    if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
    return QApplication::focusWidget();
}

inline void DigitaItaliano(const QString& testo)
{
    for (const QChar ch : testo) {
        if (ch == QLatin1Char('/')) {
            QTest::keyPress(DestinatarioTasti(), Qt::Key_Shift, Qt::ShiftModifier);
            QTest::keyClick(DestinatarioTasti(), '/', Qt::ShiftModifier);
            QTest::keyRelease(DestinatarioTasti(), Qt::Key_Shift);
        } else {
            QTest::keyClick(DestinatarioTasti(), ch.toLatin1());
        }
    }
}

// A mouse press at the centre of the widget, with its release, as a person clicks a box that
// already shows a figure.
inline void PremiAlCentro(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
