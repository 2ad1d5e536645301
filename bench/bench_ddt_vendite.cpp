// Sales delivery notes: the archive filled from 10,000 notes (from the first timer tick to the
// list shown with its footer; goal under 1 s), and a transport document of about ten pages
// printed to a PDF file (goal under 100 ms a page).
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "platform/shell/Settings.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_delivery/DlgDdtVendita.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kNote = 10000;
constexpr int kRighe = 260; // about ten pages of lines
constexpr int kSiti = 40;

void Fill(sqlite3* h)
{
    bench::Filler f(h, bench::OnError::Continue);
    f.Exec("BEGIN");
    f.Exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Cliente')"));
    // Sites get explicit identities 101 to 140, which the notes below compute again from their own
    // number. Both %1 markers and the identity take the same value.
    for (int i = 1; i <= kSiti; ++i)
        f.Exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL, INDIRIZZO, CAP, CITTA, PROV) VALUES "
                              "(%1, 'Cantiere %1', "
                              "1, 'Via Roma %1', '20100', 'Milano', 'MI')")
                   .arg(i + 100));
    for (int i = 1; i <= 50; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO ARTICOLI (COD, NOME, BARCODE, PREZZOACQ, PREZZO3, IVA, MISURA) VALUES "
                   "('A%1', 'Articolo %1', '80%1', 5, 10, 22, 'PZ')")
                   .arg(i));
    // Note n goes from site 101 + n % 40 to the next one, wrapping at the end: note 1 runs from
    // 102 to 103, note 39 from 140 to 101. The two sites therefore always differ. The code is
    // padded to four digits, so 7 becomes "0007" while 10000 keeps its five.
    for (int n = 1; n <= kNote; ++n)
        f.Exec(QStringLiteral("INSERT INTO DDTVEN (ID, DATA, COD, IDCANTDA, IDCANTA, IDTIPO, IMPONIBILE, "
                              "IVA, TOTALE) VALUES "
                              "(%1, '2024-03-05', '%2', %3, %4, 1, 100, 22, 122)")
                   .arg(n)
                   .arg(n, 4, 10, QLatin1Char('0'))
                   .arg(101 + n % kSiti)
                   .arg(101 + (n + 1) % kSiti));
    // Gives each note one line, with an article from 1 to 50 and the sites copied from its header.
    f.Exec(QStringLiteral(
        "INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, IDCANTDA, IDCANTA) "
        "SELECT 1 + ID % 50, ID, 1, 10, 10, 22, 12.2, IDCANTDA, IDCANTA FROM DDTVEN"));
    // Adds the long run of lines to note 1, the one printed by BM_DdtDiecipagineInPdf, which then
    // has 261. Sites 102 and 103 repeat that note's header.
    for (int i = 0; i < kRighe; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, IDCANTDA, "
                   "IDCANTA, NOTE) VALUES (%1, 1, 2, 10, 20, 22, 24.4, 102, 103, 'posa in opera')")
                   .arg(1 + i % 50));
    // A filter left in the template would shorten the list and fail the row count in
    // BM_ArchivioDiecimilaNote.
    f.Exec(QStringLiteral(
        "UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV2='', FIL_DDTV3='', FIL_DDTV4='0', FIL_DDTV5='0', "
        "FIL_DDTV8='' WHERE ID=1"));
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

// Carry the figures to the summary line printed from main. They stay 0 when a filter leaves their
// benchmark out.
double g_msArchivio = 0, g_msPagina = 0;

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Pdf"));
    const QString db = bench::CopyTemplateDatabase(dir);
    // Has to come before setValue, so that the output folder is written to a settings file in the
    // scratch folder.
    shell::Settings::setFileForTests(dir + QStringLiteral("/settings.ini"));
    shell::Settings::setValue(QStringLiteral("Software\\PDFCreator\\Program\\AutosaveDirectory"), dir);
    bench::UseDatabase(db);
    Fill(theApp.m_pDB->handle());
}

void BM_ArchivioDiecimilaNote(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioDdtVendite dlg;
        const double s = bench::TimeTimer(dlg, 1);
        state.SetIterationTime(s);
        g_msArchivio = s * 1000;
        if (dlg.Lista()->GetItemCount() != kNote) state.SkipWithError("rows missing");
    }
    state.counters["note"] = kNote;
}
BENCHMARK(BM_ArchivioDiecimilaNote)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_DdtDiecipagineInPdf(benchmark::State& state)
{
    // The dialog is created and the note loaded once, outside the measured time, so each iteration
    // covers printing alone.
    DlgDdtVendita dlg;
    bench::OpenRecord(dlg, QStringLiteral("1"));
    dlg.m_bStampaDescrizione = 1;
    int pagine = 0;
    double secondi = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dlg.Motore().m_bPdf = 1;
        dlg.Motore().m_strNomePdf = QStringLiteral("DDTVendita_bench");
        dlg.Stampa();
        // Read after printing, when the engine has counted its pages. Each iteration overwrites
        // it, as the same note is printed every time.
        pagine = dlg.Motore().GetPageNumber();
        dlg.Motore().m_bPdf = 0;
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        secondi += s;
    }
    state.counters["pagine"] = pagine;
    // Average over all iterations: 0.9 s for three prints of 10 pages gives 30 ms. The test on
    // pagine avoids a division by zero when nothing was printed.
    g_msPagina = pagine > 0 ? secondi * 1000 / (double(pagine) * double(state.iterations())) : 0;
    state.counters["ms_pagina"] = g_msPagina;
}
BENCHMARK(BM_DdtDiecipagineInPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare, [] {
        std::printf("\nArchive of %d notes: %.0f ms; transport document: %.1f ms per page\n", kNote,
                    g_msArchivio, g_msPagina);
        shell::Settings::setFileForTests(QString());
    });
}
