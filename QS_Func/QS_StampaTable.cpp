// Tables of QS_Stampa: rows of '|'-separated cells laid out in the declared columns.
#include "QS_Stampa.h"

#include <QStringList>

namespace {

QString WithoutBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

int QS_Stampa::SetTableColumns(int n, const int* widths, const int* aligns)
{
    n = qBound(0, n, kMaxColumns);
    m_table.count = n;
    for (int i = 0; i < n; ++i) {
        m_table.widths[i] = widths ? ConvX(widths[i]) : 0;
        m_nAligns[i] = aligns ? aligns[i] : 0;
    }
    return n;
}

void QS_Stampa::SetTableAlign(int placement)
{
    m_table.placement = placement;
}

// Word-by-word breaking of text[from, end): a word that makes the line too wide starts the
// next line, unless it is alone on its line. Adds the start of every new line.
void QS_Stampa::BreakWords(const QString& text, int from, int end, int width, QList<int>& starts,
                           bool firstBreakOnly)
{
    int lineStart = from;
    int pos = from;
    int words = 0;
    while (starts.size() < 70) {
        const int blank = int(text.indexOf(QLatin1Char(' '), pos));
        if (blank < 0 || blank >= end) {
            if (pos > lineStart &&
                Extent(WithoutBreaks(text.mid(lineStart, end - lineStart))).width() > width)
                starts << pos;
            return;
        }
        if (Extent(WithoutBreaks(text.mid(lineStart, blank - lineStart))).width() > width) {
            if (words >= 1) {
                starts << pos;
                lineStart = pos;
            } else {
                starts << blank + 1;
                lineStart = pos = blank + 1;
            }
            words = 0;
            if (firstBreakOnly) return;
            continue;
        }
        pos = blank + 1;
        ++words;
    }
}

// Start positions of the lines of a cell; line 1 starts at 0.
QList<int> QS_Stampa::BreakCell(const QString& text, int width)
{
    QList<int> starts{0};
    if (text.contains(QLatin1Char('\n'))) {
        int lineStart = 0;
        while (starts.size() < 70) {
            const int nl = int(text.indexOf(QLatin1Char('\n'), lineStart));
            const int end = nl < 0 ? int(text.size()) : nl;
            if (Extent(WithoutBreaks(text.mid(lineStart, end - lineStart))).width() >= width) {
                const int before = int(starts.size());
                BreakWords(text, lineStart, end, width, starts, true);
                if (starts.size() > before) {
                    lineStart = starts.last();
                    continue;
                }
            }
            if (nl < 0) break;
            lineStart = nl + 1;
            starts << lineStart;
        }
    } else if (Extent(text).width() > width) {
        BreakWords(text, 0, int(text.size()), width, starts, false);
    }
    while (starts.size() > 70)
        starts.removeLast();
    return starts;
}

bool QS_Stampa::AddTableRecord(int font, const QString& row, int flags, int x)
{
    return AddTableRecord(font, row.split(QLatin1Char('|')), flags, x);
}

bool QS_Stampa::AddTableRecord(int font, const QStringList& row, int flags, int x)
{
    if (!m_pDC) return true;
    SelectFont(font);
    const int n = m_table.count;
    const int P = m_table.padding;
    int S = 0;
    for (int i = 0; i < n; ++i)
        S += m_table.widths[i];
    const int W = m_szPage.width() - m_nMarginLeft - m_nMarginRight;

    int offset = 0;
    if (m_table.placement == 1)
        offset = W / 2 - (S / 2 + (P * n - P / 4) / 2);
    else if (m_table.placement == 4)
        offset = W - ((P * n - P / 4) + S);
    else
        offset = x - m_pDC->printableOffset().x();
    const int rowStart = m_nMarginLeft + offset;

    const Pen previousPen = m_pen;
    SetPen(Pen{PS_SOLID, m_table.penWidth, 0});

    QStringList cells = row;
    if (cells.size() > n) cells.resize(n);
    const int spacing = ConvY(m_nLineSpacing);
    int c = rowStart;
    int h = Extent(QStringLiteral("A")).height();
    int rowLines = 1;

    for (int i = 0; i < int(cells.size()); ++i) {
        const QString& cell = cells.at(i);
        const QSize ext = Extent(cell.isEmpty() ? QStringLiteral("A") : cell);
        h = ext.height();
        const int width = m_table.widths[i];

        int tx = c;
        int align = 0;
        if (flags & 2)
            align = m_nAligns[i];
        else if (flags & 1)
            align = 1;
        else if (flags & 4)
            align = 4;
        if (align == 1)
            tx = c + (width - ext.width()) / 2;
        else if (align == 4)
            tx = c + width - ext.width();
        int pad = P;
        if (i == 0) pad = (m_table.placement == 2 && !m_table.vGrid) ? 0 : P / 4;
        tx += pad;
        c += pad;

        if (!m_bNoBreak &&
            m_nY + h + spacing > m_szPage.height() - m_nMarginBottom - m_nFooterHeight - ConvY(50)) {
            const TableSettings saved = m_table;
            m_bNoBreak = true;
            NewPage();
            m_bNoBreak = false;
            m_table = saved;
            SelectFont(font);
            SetPen(Pen{PS_SOLID, m_table.penWidth, 0});
        }

        const QList<int> starts = BreakCell(cell, width);
        int lines = int(starts.size());
        m_pDC->setClip(QRect(c, m_nY, width, h * lines + spacing));
        for (int j = 0; j < lines; ++j) {
            const int end = j + 1 < lines ? starts.at(j + 1) : int(cell.size());
            const QString text = WithoutBreaks(cell.mid(starts.at(j), end - starts.at(j)));
            const int ly = m_nY + j * h;
            const int limit = m_bInPageEnd
                                  ? m_szPage.height()
                                  : m_szPage.height() - (m_nMarginBottom + m_nFooterHeight + ConvY(50));
            if (ly > limit) {
                if (m_bInPageEnd)
                    Message(QStringLiteral("Attenzione!! \nScrittura fuori area di disegno: \n\n%1 \n\n "
                                           "DimMaxPage=%2, DimDrawNow=%3")
                                .arg(text, QString::number(limit), QString::number(ly)));
                else
                    Message(
                        QStringLiteral("Attenzione!! \nCi sono articoli che superano il limite delle piè "
                                       "pagina.\nStampale separato ove richiesto. \n\n%1 \n\n DimMaxPage=%2, "
                                       "DimDrawNow=%3")
                            .arg(text, QString::number(limit), QString::number(ly)));
                SelectFont(m_nFontTNR6);
                m_pDC->textOut(tx, ly, QStringLiteral("Richiedi la stampa separata (continua...)"));
                SelectFont(font);
                lines = j + 1;
                break;
            }
            m_pDC->textOut(tx, ly, text);
        }
        m_pDC->setClip(QRect());
        rowLines = qMax(rowLines, lines);
        c += width;
    }

    if (m_table.vGrid) {
        const int top = m_nY - spacing;
        const int bottom = m_nY + spacing + h * rowLines;
        m_pDC->line(rowStart, top, rowStart, bottom);
        int sum = 0;
        for (int k = 1; k <= n; ++k) {
            sum += m_table.widths[k - 1];
            const int rx = rowStart + P / 4 + sum + k * P - P / 2;
            m_pDC->line(rx, top, rx, bottom);
        }
    }
    if (m_table.hGrid) {
        const int right = rowStart + S + P * int(cells.size()) - P / 4;
        m_nY -= spacing;
        if (!(flags & 16)) m_pDC->line(rowStart, m_nY, right, m_nY);
        m_nY += ConvY(2 * m_nLineSpacing) + h * rowLines;
        if (!(flags & 32)) m_pDC->line(rowStart, m_nY, right, m_nY);
        m_nY += spacing;
    } else if (!(flags & 8)) {
        m_nY += h * rowLines + spacing;
    }
    SetPen(previousPen);
    return true;
}
