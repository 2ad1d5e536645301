// An open drop-down list as the office meets it: where it lies against its box, and the release
// of a click held down on the box (longer than a double click) that opened it.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

// The drop-down's place on the screen and its box's.
inline QRect RettangoloTendina(QComboBox* c)
{
    return c->view()->window()->geometry();
}
inline QRect RettangoloCasella(QComboBox* c)
{
    return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
}

// A press held longer than a double click, without a machine-dependent wait: while this lives
// the double-click interval is 1 ms. Made before the press that opens the list.
class PressioneLunga
{
public:
    PressioneLunga() : m_nPrima(QApplication::doubleClickInterval())
    {
        QApplication::setDoubleClickInterval(1);
    }
    ~PressioneLunga() { QApplication::setDoubleClickInterval(m_nPrima); }
    PressioneLunga(const PressioneLunga&) = delete;
    PressioneLunga& operator=(const PressioneLunga&) = delete;

    // The button let go at `globale`, where it was pressed: the pointer rests on what lies under
    // it (an entry, if the list covers that point), and the release goes where the desktop sends
    // it while a list is open: to that entry, or to the list's frame.
    static void Rilascia(QComboBox* c, QPoint globale)
    {
        QTest::qWait(20);
        QAbstractItemView* v = c->view();
        QWidget* area = v->viewport();
        const QPoint inArea = area->mapFromGlobal(globale);
        if (area->rect().contains(inArea)) {
            v->setCurrentIndex(v->indexAt(inArea));
            QTest::mouseRelease(area, Qt::LeftButton, {}, inArea);
        } else {
            QWidget* cornice = v->window();
            QTest::mouseRelease(cornice, Qt::LeftButton, {}, cornice->mapFromGlobal(globale));
        }
        QApplication::processEvents();
    }

private:
    int m_nPrima;
};
