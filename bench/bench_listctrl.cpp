// The report list with an archive's load: 10,000 rows of 30 columns, half of them hidden
// record columns, filled cell by cell as the archive windows do, then sorted on a number column.
// Each beside its limit measured in the same run:
//  - the fill beside a minimal custom model doing the same formatting (the same cells, checked);
//    goal within 1.5x;
//  - the number sort beside sorting keys parsed beforehand and reordering that model's rows (the
//    same order, checked); goal within 2x.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QBrush>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 30;

int Format(int col)
{
    switch (col) {
    case 1:
    case 2:
        return 2; // amounts, one hidden and one shown
    case 4:
        return -1; // a quantity
    case 6:
        return 0; // a count
    default:
        return -2;
    }
}

void SetUpColumns(QS_ListCtrl& list)
{
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, QString("Col %1").arg(c), c % 3 == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          c % 2 ? 0 : 80, -1);
    for (int c = 0; c < kColumns; ++c)
        if (Format(c) != -2) list.SetColumnFormat(c, Format(c));
}

QString CellText(int row, int col)
{
    switch (col) {
    case 1:
    case 2:
        return QString::number((row * 7919) % 100000) + "," + QString::number(row % 100);
    case 4:
        return QString::number((row * 31) % 977) + ",5";
    case 6:
        return QString::number(row % 50);
    default:
        return QString("Testo %1 %2").arg(row).arg(col);
    }
}

std::vector<std::vector<QString>> Texts()
{
    std::vector<std::vector<QString>> texts(kRows, std::vector<QString>(kColumns));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            texts[size_t(r)][size_t(c)] = CellText(r, c);
    return texts;
}

void Fill(QS_ListCtrl& list, const std::vector<std::vector<QString>>& texts)
{
    list.DeleteAllItems();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            list.AddItem(r, c, texts[size_t(r)][size_t(c)]);
}

// The limit: texts in a vector per row, each formatted once for its column, shown by a view.
class MinimalModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The list's striped rows and black text, so both sides paint the same cells.
        if (role == Qt::BackgroundRole) return index.row() % 2 ? odd : even;
        if (role == Qt::ForegroundRole) return text;
        if (role != Qt::DisplayRole) return {};
        return rows[size_t(index.row())][size_t(index.column())];
    }
    void Fill(const std::vector<std::vector<QString>>& texts)
    {
        beginResetModel();
        rows.clear();
        endResetModel();
        for (int r = 0; r < kRows; ++r) {
            std::vector<QString> row(kColumns);
            for (int c = 0; c < kColumns; ++c) {
                const QString& t = texts[size_t(r)][size_t(c)];
                row[size_t(c)] = Format(c) == -2 ? t : FormatNumber(t, Format(c));
            }
            beginInsertRows(QModelIndex(), r, r);
            rows.push_back(std::move(row));
            endInsertRows();
        }
    }
    void Reorder(const std::vector<int>& order)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<std::vector<QString>> sorted;
        sorted.reserve(rows.size());
        std::vector<int> newIndexOf(rows.size());
        for (size_t i = 0; i < order.size(); ++i) {
            sorted.push_back(std::move(rows[size_t(order[i])]));
            newIndexOf[size_t(order[i])] = int(i);
        }
        rows.swap(sorted);
        // The selected row stays selected where it went, as in the list.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& idx : from)
            to.append(index(newIndexOf[size_t(idx.row())], idx.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    std::vector<std::vector<QString>> rows;
    const QBrush even{QColor(240, 247, 249)}, odd{QColor(229, 232, 239)}, text{Qt::black};
};

std::vector<double> g_fill, g_fillMinimal, g_sort, g_sortMinimal, g_order, g_orderMinimal, g_sortCpu,
    g_sortMinimalCpu, g_sortText, g_sortTextMinimal;

// Paint events of a view's viewport: a timed sort must include the repaint it causes.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// CPU time of this thread: on a busy machine the wall clock also counts other programs' turns.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Everything queued (repaints, delayed layouts) is done: before a clock starts, and before it
// stops, so that a repaint left for later is never missed on one side only.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

struct Shown
{
    Shown()
    {
        SetUpColumns(list);
        list.resize(1200, 700);
        list.show();
        view.setModel(&model);
        for (int c = 0; c < kColumns; ++c)
            if (c % 2) view.setColumnHidden(c, true);
        // The limit paints what the list paints: the same rows and columns in the same space
        // (a view's default sizes would show about half the cells).
        for (int c = 0; c < kColumns; ++c)
            view.setColumnWidth(c, list.columnWidth(c));
        view.verticalHeader()->hide();
        view.verticalHeader()->setDefaultSectionSize(list.verticalHeader()->defaultSectionSize());
        view.horizontalHeader()->setFixedHeight(list.horizontalHeader()->height());
        view.setShowGrid(list.showGrid());
        view.setWordWrap(false);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(1200, 700);
        view.show();
        QApplication::processEvents();
    }
    QS_ListCtrl list;
    MinimalModel model;
    QTableView view;
};

void BM_FillList(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Fill(s.list, texts);
        QApplication::processEvents();
        g_fill.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = s.list.GetItemCount();
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillMinimalModel(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.model.Fill(texts);
        QApplication::processEvents();
        g_fillMinimal.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The same cells, or the comparison means nothing.
    Fill(s.list, texts);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (s.list.GetItemText(r, c) != s.model.rows[size_t(r)][size_t(c)]) {
                bench::Fail(state, "cells differ from the list's");
                return;
            }
}
BENCHMARK(BM_FillMinimalModel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortNumberColumn(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    PaintCounter painted;
    s.list.viewport()->installEventFilter(&painted);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(s.list, texts);
        s.list.SelectItem(1234, FALSE);
        Settle();
        painted.paints = 0;
        state.ResumeTiming();
        const double cpu0 = ThreadCpuMs();
        QElapsedTimer t;
        t.start();
        s.list.SortItems(2, TRUE);
        g_order.push_back(double(t.nsecsElapsed()) / 1e6);
        Settle();
        g_sort.push_back(double(t.nsecsElapsed()) / 1e6);
        g_sortCpu.push_back(ThreadCpuMs() - cpu0);
        if (painted.paints == 0) {
            bench::Fail(state, "the sort's repaint was not timed");
            return;
        }
    }
}
BENCHMARK(BM_SortNumberColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortPreParsedKeys(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    PaintCounter painted;
    s.view.viewport()->installEventFilter(&painted);
    for (auto _ : state) {
        state.PauseTiming();
        s.model.Fill(texts);
        std::vector<double> keys(kRows);
        for (int r = 0; r < kRows; ++r)
            keys[size_t(r)] = StrToDouble(s.model.rows[size_t(r)][2]);
        // The same selected row as the list's.
        s.view.selectionModel()->select(s.model.index(1234, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Settle();
        painted.paints = 0;
        state.ResumeTiming();
        const double cpu0 = ThreadCpuMs();
        QElapsedTimer t;
        t.start();
        std::vector<int> order(kRows);
        for (int r = 0; r < kRows; ++r)
            order[size_t(r)] = r;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        s.model.Reorder(order);
        g_orderMinimal.push_back(double(t.nsecsElapsed()) / 1e6);
        Settle();
        g_sortMinimal.push_back(double(t.nsecsElapsed()) / 1e6);
        g_sortMinimalCpu.push_back(ThreadCpuMs() - cpu0);
        if (painted.paints == 0) {
            bench::Fail(state, "the sort's repaint was not timed");
            return;
        }
    }
    // The same order as the list's sort, and the selection followed its row.
    Fill(s.list, texts);
    s.list.SelectItem(1234, FALSE);
    s.list.SortItems(2, TRUE);
    for (int r = 0; r < kRows; ++r)
        if (s.list.GetItemText(r, 0) != s.model.rows[size_t(r)][0]) {
            bench::Fail(state, "order differs from the list's");
            return;
        }
    const QModelIndexList selected = s.view.selectionModel()->selectedRows();
    if (selected.size() != 1 || selected[0].row() != s.list.GetNextSelectedItem(-1))
        bench::Fail(state, "selection differs from the list's");
}
BENCHMARK(BM_SortPreParsedKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortTextColumn(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(s.list, texts);
        Settle();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        s.list.SortItems(0, FALSE);
        Settle();
        g_sortText.push_back(double(t.nsecsElapsed()) / 1e6);
    }
}
BENCHMARK(BM_SortTextColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

// The limit of the text sort: each text's collation key (case folded, as the list orders) made
// once, the rows' indexes sorted on them descending, the view repainted.
void BM_SortTextMinimal(benchmark::State& state)
{
    const auto texts = Texts();
    Shown s;
    QCollator collator;
    for (auto _ : state) {
        state.PauseTiming();
        s.model.Fill(texts);
        Settle();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(kRows);
        for (int r = 0; r < kRows; ++r)
            keys.push_back(collator.sortKey(s.model.rows[size_t(r)][0].toCaseFolded()));
        std::vector<int> order(kRows);
        for (int r = 0; r < kRows; ++r)
            order[size_t(r)] = r;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[size_t(b)].compare(keys[size_t(a)]) < 0; });
        s.model.Reorder(order);
        Settle();
        g_sortTextMinimal.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The same order as the list's sort.
    Fill(s.list, texts);
    s.list.SortItems(0, FALSE);
    for (int r = 0; r < kRows; ++r)
        if (s.list.GetItemText(r, 0) != s.model.rows[size_t(r)][0]) {
            bench::Fail(state, "order differs from the list's");
            return;
        }
}
BENCHMARK(BM_SortTextMinimal)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, {}, [] {
        const double f = bench::Median(g_fill), fm = bench::Median(g_fillMinimal), so = bench::Median(g_sort),
                     sm = bench::Median(g_sortMinimal);
        std::printf(
            "\nlist fill 10,000 x 30: list %.1f ms, minimal model %.1f ms, ratio %.2fx (goal <= 1.5x)\n", f,
            fm, bench::Ratio(f, fm));
        std::printf(
            "number sort 10,000:    list %.1f ms, pre-parsed keys %.1f ms, ratio %.2fx (goal <= 2x)\n", so,
            sm, bench::Ratio(so, sm));
        const double sc = bench::Median(g_sortCpu), smc = bench::Median(g_sortMinimalCpu);
        std::printf("  in CPU time:         list %.1f ms, pre-parsed keys %.1f ms, ratio %.2fx\n", sc, smc,
                    bench::Ratio(sc, smc));
        std::printf("  of which ordering:   list %.2f ms, pre-parsed keys %.2f ms\n", bench::Median(g_order),
                    bench::Median(g_orderMinimal));
        const double st = bench::Median(g_sortText), stm = bench::Median(g_sortTextMinimal);
        std::printf("text sort 10,000:      list %.1f ms, collation keys %.1f ms, ratio %.2fx (goal <= 2x)\n", st,
                    stm, bench::Ratio(st, stm));
    });
}
