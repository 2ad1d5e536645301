// Tables of QS_Stampa: rows of '|'-separated cells laid out in the declared columns.
#include "QS_Stampa.h"

#include <QStringList>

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

QStringList QS_Stampa::CellLines(const QString& text, int width)
{
    if (text.isEmpty()) return {QString()};
    // A line may fill the column to its last dot.
    return BreakText(text, width, width + 1);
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

    // The whole row is laid out first: every cell on as many lines as its column needs, so that
    // a row that would not end above the foot moves whole to the next page.
    struct Cell
    {
        QStringList lines;
        int align = 0;
    };
    QList<Cell> layout;
    layout.reserve(cells.size());
    int h = Extent(QStringLiteral("A")).height();
    int rowLines = 1;
    for (int i = 0; i < int(cells.size()); ++i) {
        Cell cell;
        cell.lines = CellLines(cells.at(i), m_table.widths[i]);
        if (flags & 2)
            cell.align = m_nAligns[i];
        else if (flags & 1)
            cell.align = 1;
        else if (flags & 4)
            cell.align = 4;
        h = Extent(cells.at(i).isEmpty() ? QStringLiteral("A") : cells.at(i)).height();
        rowLines = qMax(rowLines, int(cell.lines.size()));
        layout << cell;
    }

    const auto limit = [&] {
        return m_bInPageEnd ? m_szPage.height()
                            : m_szPage.height() - (m_nMarginBottom + m_nFooterHeight + ConvY(50));
    };
    if (!m_bNoBreak) {
        // A row that fits on an empty page never starts where it cannot end; a longer one starts
        // on the page as long as its first line fits.
        const bool firstLineFits = m_nY + h + spacing <= limit();
        const bool rowFits = m_nY + h * rowLines + spacing <= limit();
        const bool fitsOnAPage = m_nMarginTop + h * rowLines + spacing <= limit();
        if (!firstLineFits || (!rowFits && fitsOnAPage)) {
            const TableSettings saved = m_table;
            m_bNoBreak = true;
            NewPage();
            m_bNoBreak = false;
            m_table = saved;
            SelectFont(font);
            SetPen(Pen{PS_SOLID, m_table.penWidth, 0});
        }
    }

    int c = rowStart;
    int printedLines = 1;
    for (int i = 0; i < int(layout.size()); ++i) {
        const Cell& cell = layout.at(i);
        const int width = m_table.widths[i];
        int pad = P;
        if (i == 0) pad = (m_table.placement == 2 && !m_table.vGrid) ? 0 : P / 4;
        c += pad;

        int lines = int(cell.lines.size());
        m_pDC->setClip(QRect(c, m_nY, width, h * lines + spacing));
        for (int j = 0; j < lines; ++j) {
            const QString& text = cell.lines.at(j);
            // Each line takes its place in the column by itself: a right-aligned or centred
            // text that needed several lines stays inside its column.
            int tx = c;
            if (cell.align == 1 || cell.align == 4) {
                const int lw = text.isEmpty() ? 0 : Extent(text).width();
                tx = cell.align == 1 ? c + (width - lw) / 2 : c + width - lw;
            }
            const int ly = m_nY + j * h;
            if (ly > limit()) {
                if (m_bInPageEnd)
                    Message(QStringLiteral("Attenzione!! \nScrittura fuori area di disegno: \n\n%1 \n\n "
                                           "DimMaxPage=%2, DimDrawNow=%3")
                                .arg(text, QString::number(limit()), QString::number(ly)));
                else
                    Message(
                        QStringLiteral("Attenzione!! \nCi sono articoli che superano il limite delle piè "
                                       "pagina.\nStampale separato ove richiesto. \n\n%1 \n\n DimMaxPage=%2, "
                                       "DimDrawNow=%3")
                            .arg(text, QString::number(limit()), QString::number(ly)));
                SelectFont(m_nFontTNR6);
                m_pDC->textOut(c, ly, QStringLiteral("Richiedi la stampa separata (continua...)"));
                SelectFont(font);
                lines = j + 1;
                break;
            }
            if (!text.isEmpty()) m_pDC->textOut(tx, ly, text);
        }
        m_pDC->setClip(QRect());
        printedLines = qMax(printedLines, lines);
        c += width;
    }
    rowLines = printedLines;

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
