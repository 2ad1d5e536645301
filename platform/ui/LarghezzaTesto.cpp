#include "LarghezzaTesto.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// The least a box showing a text asks, in average characters: the longest name a box keeps.
constexpr int kCaratteriMinimi = 80;

} // namespace

QSize LarghezzaDelTesto(const QWidget* pCasella, QSize hint, bool bMinima)
{
    if (!pCasella || !hint.isValid()) return hint;
    int nMassima = 0;
    if (bMinima) {
        nMassima = kCaratteriMinimi * pCasella->fontMetrics().averageCharWidth();
    } else {
        const QScreen* s = pCasella->screen() ? pCasella->screen() : QGuiApplication::primaryScreen();
        nMassima = s ? s->availableGeometry().width() / 2 : 640;
    }
    // What the box asks beyond the text (its frame, an arrow) is counted in, as for any text.
    hint.setWidth(std::min(hint.width(), std::max(nMassima, 1)));
    return hint;
}

} // namespace ui
