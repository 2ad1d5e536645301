// Keys as an Italian keyboard sends them: "/" is Shift+7 (a Shift press, "/" with Shift held,
// the Shift release), every other character as it is; each key goes where the focus is then,
// in an open drop-down or calendar too.
#pragma once

#include "QS_Func/QS_ListCtrl.h"

#include <QApplication>
#include <QList>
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

// The window active again, as on the desktop once a drop-down list closed (the test desktop
// leaves none active).
inline void AttivaFinestra(QWidget* w)
{
    if (w->window()->isActiveWindow()) return;
    w->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(w->window());
}

// The cell (r, c) of a grid pressed open with the mouse and `testo` typed at once, before the
// button is let go; then the keys `tasti` (End, Home, ...) and Enter.
inline void DigitaInCella(QS_ListCtrl* l, int r, int c, const QString& testo,
                          const QList<Qt::Key>& tasti = {})
{
    AttivaFinestra(l);
    const QPoint p = l->visualRect(l->model()->index(r, c)).center();
    QTest::mousePress(l->viewport(), Qt::LeftButton, {}, p);
    DigitaItaliano(testo);
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
    for (Qt::Key k : tasti)
        QTest::keyClick(DestinatarioTasti(), k);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Return);
    QApplication::processEvents();
}

// A cell editor open again after a refusal corrected: `nCancella` Backspaces, `testo`, Enter.
inline void CorreggiCella(int nCancella, const QString& testo)
{
    for (int i = 0; i < nCancella; ++i)
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Backspace);
    DigitaItaliano(testo);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Return);
    QApplication::processEvents();
}
