// The ordering of the list's header-click sort: number texts by value, then dates by date,
// then the other texts as texts, empty texts last in both directions. The rows are put in
// order by a merge sort that only ever asks the rule and stays in bounds whatever it answers.
#pragma once

#include <QCollatorSortKey>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What the number sort reads from a cell's text, worked out when a sort or a sum needs it:
// whether it is a number text, and its value (a text with two commas is valued only when a
// sort needs it, so its warning still comes once per sort).
struct QS_ListCellKey
{
    double value = 0;
    bool bNumber = false;      // QS_ListIsNumberText of the trimmed text
    bool bValueKnown = true;   // value holds StrToDouble of the trimmed text
    bool bEmpty = true;        // the trimmed text is empty
};
QS_ListCellKey QS_ListCellKeyOf(const QString& text);

// One row's text in the sort column, with what the comparison derives from it, worked out
// once (a text with two commas warns once per sort, not once per pair).
class QS_ListSortKey
{
public:
    explicit QS_ListSortKey(const QString& text);
    // With the number part already known from the cell.
    QS_ListSortKey(const QString& text, const QS_ListCellKey& key);

    const QString& Text() const { return m_text; }
    bool IsNumberText() const { return m_bNumber; }
    double Value();
    // The date or time the text reads as, as seconds; empty when it is none.
    std::optional<double> DateValue();
    // Case-insensitive comparison in the user's collation.
    int CompareText(QS_ListSortKey& other);
    // 0 a number text, 1 a date or time, 2 any other text.
    int Kind();

private:
    const QCollatorSortKey& CollationKey();

    QString m_text; // trimmed
    bool m_bNumber = false;
    std::optional<double> m_value;
    std::optional<std::optional<double>> m_date;
    std::optional<QCollatorSortKey> m_collationKey;
};

// The comparison of two rows: negative puts a first. Empty texts go last in both directions.
int QS_ListCompareKeys(QS_ListSortKey& a, QS_ListSortKey& b, bool bAscending);

// Number text of the sort: digits, '.', '+', the first ',' and a leading '-' (text of two
// characters or more).
bool QS_ListIsNumberText(const QString& text);

// A date (day first, as the lists write it, or a written-out year first) or time, as seconds
// from a fixed origin.
std::optional<double> QS_ListParseDateTime(const QString& text);

// Stable bottom-up merge sort of order[] by a three-way comparison. Deterministic for any
// comparison and never out of bounds.
void QS_ListMergeSort(std::vector<int>& order, const std::function<int(int, int)>& compare);
