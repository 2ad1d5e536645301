// Keys as an Italian keyboard sends them: "/" is Shift+7 (a Shift press, "/" with Shift held,
// the Shift release), every other character as it is; each key goes where the focus is then,
// in an open drop-down or calendar too.
#pragma once

#include "QS_Func/QS_ListCtrl.h"

#include <QApplication>
#include <QLineEdit>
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

// The cell (r, c) opened by a double click on the cell drawn under the mouse, as the desktop
// delivers it: the first click reaches the grid, which opens the cell's editor under the mouse;
// the second press and the double click reach that editor. Gives the editor.
inline QWidget* ApriCellaConDoppioClic(QS_ListCtrl* l, int r, int c)
{
    AttivaFinestra(l);
    const QPoint p = l->visualRect(l->model()->index(r, c)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QWidget* sotto = l->viewport()->childAt(p);
    if (!sotto) return nullptr;
    QTest::mouseDClick(sotto, Qt::LeftButton, {}, sotto->mapFrom(l->viewport(), p));
    return sotto;
}

// Figures typed on the keypad with NumLock on: its decimal key sends "." on the Italian layout.
inline void DigitaTastierino(QWidget* w, const QString& cifre)
{
    for (const QChar ch : cifre)
        QTest::keyClick(w, ch == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + ch.digitValue()),
                        Qt::KeypadModifier);
}

// The figure cell (r, c) opened by a double click, `testo` typed over it (on the keypad when
// bTastierino), then Enter. True when the double click had selected the whole figure.
inline bool DigitaDopoDoppioClic(QS_ListCtrl* l, int r, int c, const QString& testo, bool bTastierino)
{
    auto* e = qobject_cast<QLineEdit*>(ApriCellaConDoppioClic(l, r, c));
    if (!e) return false;
    const bool bTutta = e->selectedText() == e->text();
    if (bTastierino)
        DigitaTastierino(e, testo);
    else
        QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    return bTutta;
}
