// A sales invoice of twenty pages printed to a PDF file: the lines as table rows, the head and
// the foot of every page, the file written by the PDF printer. Goal: under 100 ms a page.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr int kRighe = 430; // twenty A4 pages of lines
constexpr int kArticoli = 50;

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Pdf"));
    bench::UseDatabase(bench::CopyTemplateDatabase(dir));
    theApp.m_strNome = QStringLiteral("Edil Prova");
    theApp.m_strBanca = QStringLiteral("Banca Popolare");
    theApp.m_strIban = QStringLiteral("IT60X0542811101000000123456");
    bench::Filler f(theApp.m_pDB->handle(), bench::OnError::Continue);
    f.Exec("BEGIN");
    f.Exec("INSERT INTO CLIENTI (NOME, ADDRESS, CITTA) VALUES ('Cliente', 'Via Roma 1', 'Milano')");
    f.Exec("INSERT INTO TIPOPAG (ID, NOME) VALUES (90, 'Bonifico banca 30gg')");
    for (int i = 1; i <= kArticoli; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO ARTICOLI (COD, NOME, BARCODE, PREZZOACQ, PREZZO3, IVA, MISURA) VALUES "
                   "('A%1', 'Articolo %1', '80%1', 5, 10, 22, 'PZ')")
                   .arg(i));
    f.Exec("INSERT INTO FATTUREV (ID, IDCL, DATA, COD, IDCANT, IDTPAG, RITACC, STAMPAD) VALUES "
           "(1, 1, '2024-03-05', '1/2024', 0, 90, 20, TRUE)");
    for (int i = 0; i < kRighe; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, NOTE, MISURA, QUANTITA, PREZZO, "
                   "SCONTO, IVA, TOTALE, IMPORTO, IDCANT, ORDINAM) VALUES (1, %1, 1, 'Articolo %1', "
                   "'posa a regola d''arte', 'PZ', 2, 10, 0, %3, 24.4, 5, 1, %2)")
                   .arg(1 + i % kArticoli)
                   .arg(i + 1)
                   .arg(i % 3 ? 22 : 10));
    f.Exec("COMMIT");
}

int Pagine(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

void BM_FatturaStampaPdf(benchmark::State& state)
{
    DlgFatturaVen dlg;
    bench::OpenRecord(dlg, QStringLiteral("1"));
    const QString pdf = bench::ScratchDir().path() + QStringLiteral("/Pdf/bench.pdf");
    int nPagine = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        QElapsedTimer t;
        t.start();
        dlg.Stampa().m_bPdf = 1;
        dlg.Stampa().m_strNomePdf = QStringLiteral("bench");
        const int r = dlg.StampaFattura();
        dlg.Stampa().m_bPdf = 0;
        const double s = t.nsecsElapsed() / 1e9;
        state.PauseTiming();
        nPagine = Pagine(pdf);
        state.ResumeTiming();
        state.SetIterationTime(s / std::max(1, nPagine));
        if (r != 0 || nPagine < 20) state.SkipWithError("print failed or too short");
    }
    dlg.m_bModificato = 0;
    state.counters["pagine"] = nPagine;
}
// The time reported is per page.
BENCHMARK(BM_FatturaStampaPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
