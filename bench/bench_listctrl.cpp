// The report list with an archive's load: 10,000 rows of 30 columns, half of them hidden
// record columns, filled cell by cell as the archive windows do, then sorted on a number column.
#include "QS_Func/QS_ListCtrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 30;

void SetUpColumns(QS_ListCtrl& list)
{
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, QString("Col %1").arg(c), c % 3 == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          c % 2 ? 0 : 80, -1);
    list.SetColumnFormat(1, 2);  // an amount, hidden
    list.SetColumnFormat(2, 2);  // an amount, shown
    list.SetColumnFormat(4, -1); // a quantity
    list.SetColumnFormat(6, 0);  // a count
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

void Fill(QS_ListCtrl& list, const std::vector<std::vector<QString>>& texts)
{
    list.DeleteAllItems();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            list.AddItem(r, c, texts[size_t(r)][size_t(c)]);
}

std::vector<std::vector<QString>> Texts()
{
    std::vector<std::vector<QString>> texts(kRows, std::vector<QString>(kColumns));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            texts[size_t(r)][size_t(c)] = CellText(r, c);
    return texts;
}

void BM_FillList(benchmark::State& state)
{
    const auto texts = Texts();
    QS_ListCtrl list;
    list.resize(1200, 700);
    list.show();
    SetUpColumns(list);
    for (auto _ : state) {
        Fill(list, texts);
        QApplication::processEvents();
    }
    state.counters["rows"] = list.GetItemCount();
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortNumberColumn(benchmark::State& state)
{
    const auto texts = Texts();
    QS_ListCtrl list;
    list.resize(1200, 700);
    list.show();
    SetUpColumns(list);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, texts);
        list.SelectItem(1234, FALSE);
        QApplication::processEvents();
        state.ResumeTiming();
        list.SortItems(2, TRUE);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortNumberColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortTextColumn(benchmark::State& state)
{
    const auto texts = Texts();
    QS_ListCtrl list;
    list.resize(1200, 700);
    list.show();
    SetUpColumns(list);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, texts);
        QApplication::processEvents();
        state.ResumeTiming();
        list.SortItems(0, FALSE);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortTextColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
