// A one-sheet spreadsheet written in BIFF2 (Excel 2.x worksheet), which every spreadsheet
// program opens: a grid of text and number cells with border attributes.
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <deque>

class QS_XlsCell
{
public:
    enum Kind
    {
        Empty = 0,
        Number = 1,
        Text = 2
    };

    void SetText(const QString& text);
    void SetNumber(double value);
    // Bits 3 to 6 of the mask: 0x08 left, 0x10 right, 0x20 top, 0x40 bottom.
    void SetBorders(int mask);
    int GetBorders() const { return m_attributes[2] & 0x78; }
    QString GetText() const { return m_strText; }
    double GetNumber() const { return m_dNumber; }
    int GetKind() const { return m_nKind; }
    void Clear();

    std::uint32_t m_nRow = 0;
    std::uint32_t m_nColumn = 0;
    std::uint8_t m_attributes[3] = {0, 0, 0};
    QString m_strText;
    double m_dNumber = 0.0;
    int m_nKind = Empty;
};

class QS_XlsSheet
{
public:
    QS_XlsSheet() = default;
    ~QS_XlsSheet() = default;

    // The cell at (row, column), growing the grid as needed. References stay valid while the
    // grid grows.
    QS_XlsCell& Cell(unsigned row, unsigned column);
    // Writes BOF, the code page (Windows-1252), every number cell, every text cell and EOF, then
    // closes the file. False when the file is missing or not every byte reached it.
    bool Write(FILE* file);

private:
    std::deque<std::deque<QS_XlsCell>> m_rows;
};
