/*
 * Builds a worksheet in memory and writes it as one BIFF2 stream. Callers fill cells through
 * Cell(), and each cell's kind decides which pass of Write() takes it: numbers first, then texts,
 * while empty cells leave no record even when they have borders. Write() sets row and column from
 * the cell's place in the grid, overwriting what stood there. It also closes the file it is given,
 * so the caller must not use the handle afterwards.
 */
#include "QS_XlsSheet.h"

#include <QByteArray>

#include <cstring>

namespace {

// Windows-1252, the code page spreadsheet programs assume for BIFF2 text.
QByteArray ToAnsi(const QString& text)
{
    // Indexed by byte minus 0x80: 0x20AC at index 0 becomes byte 0x80. A 0 marks a byte without a
    // character.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // Whatever the table lacks becomes '?', one for each UTF-16 unit, so a surrogate pair
        // gives two.
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] == u && u != 0) mapped = char(0x80 + i);
        out.append(mapped);
    }
    return out;
}

void Put16(QByteArray& out, unsigned v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void PutCellHeader(QByteArray& out, unsigned type, unsigned length, const QS_XlsCell& cell)
{
    Put16(out, type);
    Put16(out, length);
    Put16(out, cell.m_nRow & 0xFFFF);
    Put16(out, cell.m_nColumn & 0xFFFF);
    out.append(reinterpret_cast<const char*>(cell.m_attributes), 3);
}

} // namespace

void QS_XlsCell::SetText(const QString& text)
{
    m_strText = text;
    m_nKind = Text;
}

void QS_XlsCell::SetNumber(double value)
{
    m_dNumber = value;
    m_nKind = Number;
}

void QS_XlsCell::SetBorders(int mask)
{
    // Only bits 3 to 6 are replaced: 0x83 with a mask of 0x18 becomes 0x9B.
    m_attributes[2] = std::uint8_t((m_attributes[2] & 0x87) | (mask & 0x78));
}

void QS_XlsCell::Clear()
{
    // The attributes stay, so a cleared cell keeps its borders.
    m_strText.clear();
    m_dNumber = 0.0;
    m_nKind = Empty;
}

QS_XlsCell& QS_XlsSheet::Cell(unsigned row, unsigned column)
{
    // Rows grow separately: Cell(2, 3) on an empty grid makes three rows, and only the last gets
    // cells, four of them.
    while (m_rows.size() <= row)
        m_rows.emplace_back();
    auto& cells = m_rows[row];
    while (cells.size() <= column)
        cells.emplace_back();
    return cells[column];
}

bool QS_XlsSheet::Write(FILE* file)
{
    if (!file) return false;
    QByteArray out;
    Put16(out, 0x0009);
    Put16(out, 4);
    Put16(out, 0x0002);
    Put16(out, 0x0010);
    // The code page of the texts: without it a reader takes them for ASCII and stops at the
    // first accented letter.
    Put16(out, 0x0042);
    Put16(out, 2);
    Put16(out, 1252);

    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        for (std::size_t c = 0; c < m_rows[r].size(); ++c) {
            QS_XlsCell& cell = m_rows[r][c];
            if (cell.m_nKind != QS_XlsCell::Number) continue;
            cell.m_nRow = std::uint32_t(r);
            cell.m_nColumn = std::uint32_t(c);
            // The length 15 counts row and column (4), attributes (3) and the double (8).
            PutCellHeader(out, 0x0003, 15, cell);
            char bytes[8];
            std::memcpy(bytes, &cell.m_dNumber, 8); // IEEE double, little-endian on our targets
            out.append(bytes, 8);
        }
    }
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        for (std::size_t c = 0; c < m_rows[r].size(); ++c) {
            QS_XlsCell& cell = m_rows[r][c];
            if (cell.m_nKind != QS_XlsCell::Text) continue;
            cell.m_nRow = std::uint32_t(r);
            cell.m_nColumn = std::uint32_t(c);
            // The length is one byte: longer texts are cut to what it can say.
            const QByteArray text = ToAnsi(cell.m_strText).left(255);
            // The 8 counts row and column (4), attributes (3) and the length byte (1).
            PutCellHeader(out, 0x0004, 8 + unsigned(text.size()), cell);
            out.append(char(text.size()));
            out.append(text);
        }
    }
    Put16(out, 0x000A);
    Put16(out, 0);

    // A short write (a full disk) shows in the count, in the flush or in the close.
    bool bOk = std::fwrite(out.constData(), 1, std::size_t(out.size()), file) == std::size_t(out.size());
    // The call stands before bOk, so an earlier failure skips neither the flush nor the close.
    bOk = std::fflush(file) == 0 && bOk;
    bOk = std::ferror(file) == 0 && bOk;
    bOk = std::fclose(file) == 0 && bOk;
    return bOk;
}
