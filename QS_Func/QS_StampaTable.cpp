// Tables of QS_Stampa: rows of '|'-separated cells laid out in the declared columns.
#include "QS_Stampa.h"

#include <QStringList>

#include <algorithm>

int QS_Stampa::SetTableColumns(int n, const int* widths, const int* aligns, const ColumnKind* kinds)
{
    n = qBound(0, n, kMaxColumns);
    m_table.count = n;
    m_table.rowLines = 0;
    m_table.declared.clear();
    m_table.declared.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        m_table.widths[i] = widths ? ConvX(widths[i]) : 0;
        m_table.aligns[i] = aligns ? aligns[i] : 0;
        m_table.kinds[i] = kinds ? kinds[i] : ColumnKind::Text;
        m_table.declared << m_table.widths[i] << int(m_table.kinds[i]);
    }
    // The same columns declared again (the next page's head) keep the widths their figures took.
    const auto fitted = m_fittedWidths.constFind(m_table.declared);
    if (fitted != m_fittedWidths.constEnd())
        for (int i = 0; i < n; ++i)
            m_table.widths[i] = fitted->at(i);
    return n;
}

void QS_Stampa::SetTableAlign(int placement)
{
    m_table.placement = placement;
}

void QS_Stampa::SetTableRowLines(int n)
{
    m_table.rowLines = qMax(0, n);
}

void QS_Stampa::WidenFigureColumn(int column, int need)
{
    int missing = need - m_table.widths[column];
    // The widest text column gives first, each down to half the width it was declared with.
    while (missing > 0) {
        int giver = -1;
        int room = 0;
        for (int j = 0; j < m_table.count; ++j) {
            if (m_table.kinds[j] != ColumnKind::Text) continue;
            const int r = m_table.widths[j] - m_table.declared.at(2 * j) / 2;
            if (r > room && (giver < 0 || m_table.widths[j] > m_table.widths[giver])) {
                giver = j;
                room = r;
            }
        }
        if (giver < 0) break;
        const int take = qMin(room, missing);
        m_table.widths[giver] -= take;
        m_table.widths[column] += take;
        missing -= take;
    }
    QList<int>& kept = m_fittedWidths[m_table.declared];
    kept.resize(m_table.count);
    for (int i = 0; i < m_table.count; ++i)
        kept[i] = m_table.widths[i];
}

void QS_Stampa::FitTableFigures(int font, const QList<QStringList>& rows)
{
    if (!m_pDC) return;
    SelectFont(font);
    for (const QStringList& row : rows)
        for (int i = 0; i < qMin(int(row.size()), m_table.count); ++i) {
            if (m_table.kinds[i] != ColumnKind::Figure || row.at(i).isEmpty()) continue;
            const int w = Extent(row.at(i)).width();
            if (w > m_table.widths[i]) WidenFigureColumn(i, w);
        }
}

QList<QS_Stampa::TextLine> QS_Stampa::CellLines(const QString& text, int column, int maxLines)
{
    if (text.isEmpty()) return {TextLine()};
    const int width = m_table.widths[column];
    if (m_table.kinds[column] == ColumnKind::Figure) return {TextLine{text, Extent(text).width()}};
    if (m_table.kinds[column] == ColumnKind::Code) {
        // A code is one word: a blank in it does not end a piece sooner than its separators.
        QList<TextLine> lines =
            BreakLines(QString(text).replace(QLatin1Char(' '), QChar(0x00A0)), width, width + 1, true, maxLines);
        for (TextLine& l : lines)
            l.text.replace(QChar(0x00A0), QLatin1Char(' '));
        return lines;
    }
    // A line may fill the column to its last dot.
    return BreakLines(text, width, width + 1, true, maxLines);
}

void QS_Stampa::DrawSmaller(int font, int x, int y, int width, int align, const QString& text)
{
    const int lineHeight = Extent(QStringLiteral("A")).height();
    PrintFont f = m_fonts[font][qMax(0, m_nVariant[font])];
    int w = Extent(text).width();
    const int sign = f.height < 0 ? -1 : 1;
    for (int size = qMax(1, int(qint64(qAbs(f.height)) * width / qMax(1, w))); size >= 1; --size) {
        f.height = sign * size;
        m_pDC->selectFont(f);
        w = Extent(text).width();
        if (w <= width) break;
    }
    // On the bottom of the line, where the row's other figures stand.
    const int tx = align == 4 ? x + width - w : align == 1 ? x + (width - w) / 2 : x;
    m_pDC->textOut(tx, y + lineHeight - Extent(QStringLiteral("A")).height(), text);
    SelectFont(font);
}

int QS_Stampa::NextPageTop() const
{
    return m_nTopAfterHead >= 0 ? m_nTopAfterHead : m_nMarginTop;
}

void QS_Stampa::BreakPageInTable(int font)
{
    // The page's head and foot declare tables of their own: the one being printed goes on.
    const TableSettings saved = m_table;
    m_bNoBreak = true;
    NewPage();
    m_bNoBreak = false;
    m_table = saved;
    SelectFont(font);
}

bool QS_Stampa::AddTableRecord(int font, const QString& row, int flags, int x)
{
    return AddTableRecord(font, row.split(QLatin1Char('|')), flags, x);
}

void QS_Stampa::AddTableRecords(int font, const QList<QStringList>& rows, int flags, int x)
{
    for (const QStringList& row : rows) {
        SetFontFace(font, 0);
        AddTableRecord(font, row, flags, x);
    }
}

bool QS_Stampa::AddTableRecord(int font, const QStringList& row, int flags, int x)
{
    if (!m_pDC) return true;
    SelectFont(font);
    const int n = m_table.count;
    QStringList cells = row;
    if (cells.size() > n) cells.resize(n);

    // The figures first: a figure column takes from the text columns what its figure needs.
    int figureWidths[kMaxColumns];
    for (int i = 0; i < int(cells.size()); ++i)
        if (m_table.kinds[i] == ColumnKind::Figure && !cells.at(i).isEmpty()) {
            figureWidths[i] = Extent(cells.at(i)).width();
            if (figureWidths[i] > m_table.widths[i]) WidenFigureColumn(i, figureWidths[i]);
        }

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
    const int spacing = ConvY(m_nLineSpacing);

    // The whole row is laid out first: every cell on as many lines as its column needs, so that
    // a row that would not end above the foot can move whole to the next page.
    struct Cell
    {
        QList<TextLine> lines;
        int align = 0;
    };
    QList<Cell> layout;
    layout.reserve(cells.size());
    const int h = Extent(QStringLiteral("A")).height();
    // In a page's head or foot the row takes the lines its place has; elsewhere every line.
    const bool fixed = InFixedPlace();
    int maxLines = FixedPlaceLines(h, h, spacing);
    if (m_table.rowLines > 0) maxLines = maxLines > 0 ? qMin(maxLines, m_table.rowLines) : m_table.rowLines;
    int rowLines = 1;
    int codeLines = 1; // the row's first lines, which hold every piece of its codes
    for (int i = 0; i < int(cells.size()); ++i) {
        Cell cell;
        if (m_table.kinds[i] == ColumnKind::Figure && !cells.at(i).isEmpty())
            cell.lines = {TextLine{cells.at(i), figureWidths[i]}};
        else
            cell.lines = CellLines(cells.at(i), i, maxLines);
        if (flags & 2)
            cell.align = m_table.aligns[i];
        else if (flags & 1)
            cell.align = 1;
        else if (flags & 4)
            cell.align = 4;
        rowLines = qMax(rowLines, int(cell.lines.size()));
        if (m_table.kinds[i] == ColumnKind::Code) codeLines = qMax(codeLines, int(cell.lines.size()));
        layout << cell;
    }

    const auto limit = [&] {
        return m_bInPageEnd ? m_szPage.height()
                            : m_szPage.height() - (m_nMarginBottom + m_nFooterHeight + ConvY(50));
    };
    // A title row (all centred) or a row of the page's head or foot is no line of the table.
    const bool tableRow = !(flags & 1) && m_nInPageCallback == 0;
    if (!fixed) {
        // Whether `lines` lines of the row end above the foot when it starts at y.
        const auto fits = [&](int y, int lines) { return y + h * lines + spacing <= limit(); };
        const int top = NextPageTop();
        const bool pageHoldsTable = m_nPageTableRows > 0 && m_pageTable == m_table.declared;
        // A row that fits under the next page's head never starts where it cannot end once the
        // page holds a row of its table. No row starts where the foot would cut its codes, if
        // they are whole under the next page's head. A longer row whose codes fit here would
        // leave this page's room empty for nothing: it starts where the last row ended and goes on.
        const bool fitsThere = fits(top, rowLines);
        const bool move = !fits(m_nY, 1) || (fitsThere && !fits(m_nY, rowLines) && pageHoldsTable) ||
                          (tableRow && !fits(m_nY, codeLines) && fits(top, codeLines));
        if (move) {
            BreakPageInTable(font);
            SetPen(Pen{PS_SOLID, m_table.penWidth, 0});
        }
    }

    for (int first = 0; first < rowLines;) {
        // The lines of the row this page takes: all of them where the page cannot break.
        int count = rowLines - first;
        if (!fixed) count = qBound(1, (limit() - spacing - m_nY) / qMax(1, h), count);

        int c = rowStart;
        for (int i = 0; i < int(layout.size()); ++i) {
            const Cell& cell = layout.at(i);
            const int width = m_table.widths[i];
            int pad = P;
            if (i == 0) pad = (m_table.placement == 2 && !m_table.vGrid) ? 0 : P / 4;
            c += pad;
            const int end = qMin(int(cell.lines.size()), first + count);
            for (int j = first; j < end; ++j) {
                const TextLine& line = cell.lines.at(j);
                const int ly = m_nY + (j - first) * h;
                if (line.text.isEmpty()) continue;
                if (ly + h > m_szPage.height()) {
                    // Only where the page really ends before the line.
                    m_bOutside = true;
                    WarnOnce(QStringLiteral("Attenzione!! \nScrittura fuori area di disegno: \n\n%1 \n\n "
                                           "DimMaxPage=%2, DimDrawNow=%3")
                                .arg(line.text, QString::number(m_szPage.height()), QString::number(ly)));
                    break;
                }
                if (line.width > width) {
                    DrawSmaller(font, c, ly, width, cell.align, line.text);
                    continue;
                }
                // Each line takes its place in the column by itself: a right-aligned or centred
                // text that needed several lines stays inside its column.
                int tx = c;
                if (cell.align == 1)
                    tx = c + (width - line.width) / 2;
                else if (cell.align == 4)
                    tx = c + width - line.width;
                m_pDC->textOut(tx, ly, line.text);
            }
            c += width;
        }

        if (m_table.vGrid) {
            const int top = m_nY - spacing;
            const int bottom = m_nY + spacing + h * count;
            m_pDC->line(rowStart, top, rowStart, bottom);
            int sum = 0;
            for (int k = 1; k <= n; ++k) {
                sum += m_table.widths[k - 1];
                const int rx = rowStart + P / 4 + sum + k * P - P / 2;
                m_pDC->line(rx, top, rx, bottom);
            }
        }
        const bool last = first + count >= rowLines;
        if (m_table.hGrid) {
            const int right = rowStart + S + P * int(cells.size()) - P / 4;
            m_nY -= spacing;
            if (!(flags & 16) || first > 0) m_pDC->line(rowStart, m_nY, right, m_nY);
            m_nY += ConvY(2 * m_nLineSpacing) + h * count;
            if (!(flags & 32) || !last) m_pDC->line(rowStart, m_nY, right, m_nY);
            m_nY += spacing;
        } else if (!(flags & 8) || !last) {
            m_nY += h * count + spacing;
        }
        first += count;
        if (!last) {
            BreakPageInTable(font);
            SetPen(Pen{PS_SOLID, m_table.penWidth, 0});
        }
    }

    if (m_pDrawnCells)
        for (int i = 0; i < int(layout.size()); ++i) {
            DrawnCell d;
            d.kind = m_table.kinds[i];
            d.text = cells.at(i);
            d.page = m_nPage;
            for (const TextLine& l : layout.at(i).lines) {
                d.lines << l.text;
                d.smaller = d.smaller || l.width > m_table.widths[i];
            }
            *m_pDrawnCells << d;
        }
    if (tableRow) {
        if (m_pageTable != m_table.declared) {
            m_pageTable = m_table.declared;
            m_nPageTableRows = 0;
        }
        ++m_nPageTableRows;
    }
    SetPen(previousPen);
    return true;
}
