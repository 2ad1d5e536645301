// The sales invoice of 1,000 lines of the large database (a firm after some years) printed to a
// PDF file, as the user waits for it: from the click on print to the file written (the lines as
// table rows, the head and foot of every page). Beside it, the limit: the same invoice's rows read
// by one statement and printed by plain QPdfWriter and QPainter on as many pages as the program
// printed. Per page, medians of five; goal under 100 ms a page.
#include "BenchSupport.h"
#include "StampaLimite.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench::grande;

// The pages of the program's print, which the limit prints as many of.
int g_pagine = 0;

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Pdf"));
    bench::UseDatabase(bench::LargeDatabase(dir));
    theApp.m_strNome = QStringLiteral("Edil Prova");
    theApp.m_strBanca = QStringLiteral("Banca Popolare");
    theApp.m_strIban = QStringLiteral("IT60X0542811101000000123456");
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
    bench::OpenRecord(dlg, QString::number(kGrande));
    const QString pdf = bench::ScratchDir().path() + QStringLiteral("/Pdf/bench.pdf");
    for (auto _ : state) {
        QFile::remove(pdf);
        QElapsedTimer t;
        t.start();
        dlg.Stampa().m_bPdf = 1;
        dlg.Stampa().m_strNomePdf = QStringLiteral("bench");
        const int r = dlg.StampaFattura();
        dlg.Stampa().m_bPdf = 0;
        const double s = t.nsecsElapsed() / 1e9;
        const int nPagine = Pagine(pdf);
        state.SetIterationTime(s);
        bench::Record("stampa fattura pagina", s / std::max(1, nPagine));
        g_pagine = nPagine;
        state.counters["pagine"] = nPagine;
        if (r != 0 || nPagine < 20) bench::Fail(state, "print failed or too short");
    }
    dlg.RecordInVista();
}
BENCHMARK(BM_FatturaStampaPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_FatturaStampaPdfLimite(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    const QString pdf = bench::ScratchDir().path() + QStringLiteral("/limite.pdf");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bench::StampaLimite s;
        s.testa = QStringList{theApp.m_strNome, QStringLiteral("Fattura"), QStringLiteral("Cliente"),
                              QStringLiteral("Bonifico ") + theApp.m_strBanca + QLatin1Char(' ') + theApp.m_strIban};
        s.colonne = QStringLiteral("Codice|Descrizione|UM|Q.tà|Prezzo|Sc.%|Importo").split(QLatin1Char('|'));
        s.larghezze = {180, 700, 80, 120, 150, 80, 190};
        s.piede = QStringLiteral("Pagina %1");
        bench::LeggiRighe(s, h,
                          "SELECT A.COD, L.NOME, L.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IMPORTO FROM FATTUREVEL "
                          "L LEFT JOIN ARTICOLI A ON A.ID = L.IDARTSER WHERE L.IDFATTV = ? ORDER BY L.ORDINAM",
                          kGrande, 3);
        if (g_pagine > 0) s.righePerPagina = int((s.righe.size() + g_pagine - 1) / g_pagine);
        const int nPagine = bench::StampaPdfLimite(pdf, s);
        const double secondi = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secondi);
        bench::Record("stampa fattura pagina limite", secondi / std::max(1, nPagine));
        state.counters["pagine"] = nPagine;
        if (s.righe.size() < kRigheGrande) bench::Fail(state, "rows missing");
    }
}
BENCHMARK(BM_FatturaStampaPdfLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare, [] { bench::PrintFigures({{"stampa fattura pagina", 0.1, false}}); });
}
