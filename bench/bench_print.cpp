// An invoice-like document of a few pages (letterhead, table, footer) printed to a PDF file by the
// program's print engine, beside the same rows printed by plain QPdfWriter and QPainter on as many
// pages (the limit); the wall clock per page, medians of five. The engine reads no database: a print of a
// few pages of fixed rows is the honest case for it; the documents' own prints from the large
// database are timed by bench_fattura_stampa.
#include "BenchSupport.h"
#include "StampaLimite.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRighe = 90;

// The pages of the engine's print, which the limit prints as many of.
int g_pagine = 0;

QString Riga(int i)
{
    return QStringLiteral("A%1|Mattoni pieni %1 - posa in opera compresa di malta, sfridi e "
                          "pulizia finale del cantiere|%2|%1,50")
        .arg(i)
        .arg(i % 7 + 1);
}

class PrintingDialog : public MessageTarget
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QS_PRINTPAGE || !engine) return 0;
        if (lParam) {
            engine->PrintLetterhead();
            if (wParam > 1)
                engine->AddTableRecord(engine->m_nFontTNR10, QStringLiteral("Cod|Descrizione|Q.tà|Importo"),
                                       1, 0);
        } else {
            engine->SetY(footerY);
            engine->PrintFooter();
        }
        return 1;
    }
    QS_Stampa* engine = nullptr;
    int footerY = 0;
};

int PrintDocument(const QString& name)
{
    PrintingDialog dialog;
    QS_Stampa engine;
    dialog.engine = &engine;
    engine.SetParentWindow(&dialog);
    engine.m_bPdf = 1;
    engine.m_strNomePdf = name;
    if (engine.SelectPrinter() != 0) return 0;
    engine.StartPrint();
    engine.SetMargins(10, 0, 10, 10);
    engine.SetLineSpacing(5);
    const int footer = 4 * engine.GetCharSize().height();
    engine.SetFooterHeight(footer);
    dialog.footerY = engine.GetPageSize().height() - footer - engine.GetMargins().bottom();
    engine.SelectFont(engine.m_nFontTNR8);
    engine.EnablePageCallback();
    engine.StartPage();
    engine.SetFontFace(engine.m_nFontTNR12, 3);
    engine.Print(engine.m_nFontTNR12, QStringLiteral("Fattura N° 12 del 05/03/2024"), 1, 0);
    engine.DrawHLine(2, 0, 0, 2, 0);
    const int widths[4] = {60, 380, 60, 100};
    const int aligns[4] = {0, 0, 4, 4};
    engine.SetTableColumns(4, widths, aligns);
    engine.SetFontFace(engine.m_nFontTNR10, 1);
    engine.AddTableRecord(engine.m_nFontTNR10, QStringLiteral("Cod|Descrizione|Q.tà|Importo"), 1, 0);
    for (int i = 1; i <= kRighe; ++i)
        engine.AddTableRecord(engine.m_nFontTNR8, Riga(i), 2, 0);
    engine.EndPage();
    const int pages = engine.GetPageNumber();
    engine.EndPrint();
    return pages;
}

void BM_PrintPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Pdf"));
    shell::setProgramFolderForTests(dir.path());
    shell::Settings::setFileForTests(dir.filePath(QStringLiteral("settings.ini")));
    shell::Settings::setValue(QStringLiteral("Software\\PDFCreator\\Program\\AutosaveDirectory"), dir.path());
    theApp.m_strNome = QStringLiteral("Edil Impianti Rossi s.r.l.");
    theApp.m_strLineaFiscale = QStringLiteral("P.IVA 01234567890");
    theApp.m_strLineaIndirizzo = QStringLiteral("Via Roma, 12 - 20100 Milano (MI)");
    theApp.m_strLineaContatti = QStringLiteral("Tel. 02 1234567 - info@rossi.it");
    theApp.m_strSPub = QStringLiteral("Impianti elettrici, idraulici e ristrutturazioni chiavi in mano");

    // Wall time: the printer's file writing and the fonts' loading count as the user waits for them.
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int pages = PrintDocument(QStringLiteral("Fattura 12"));
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        bench::Record("stampa pagina", s / std::max(1, pages));
        g_pagine = pages;
        state.counters["pages"] = pages;
        if (pages < 3) bench::Fail(state, "fewer than three pages");
    }
    shell::Settings::setFileForTests(QString());
    shell::setProgramFolderForTests(QString());
}
BENCHMARK(BM_PrintPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PrintPdfLimite(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::StampaLimite s;
    s.testa = QStringList{QStringLiteral("Edil Impianti Rossi s.r.l."), QStringLiteral("P.IVA 01234567890"),
                          QStringLiteral("Via Roma, 12 - 20100 Milano (MI) Tel. 02 1234567 - info@rossi.it"),
                          QStringLiteral("Fattura N° 12 del 05/03/2024")};
    s.colonne = QStringLiteral("Cod|Descrizione|Q.tà|Importo").split(QLatin1Char('|'));
    s.larghezze = {150, 950, 150, 250};
    for (int i = 1; i <= kRighe; ++i)
        s.righe << Riga(i).split(QLatin1Char('|'));
    s.piede = QStringLiteral("Pagina %1");
    if (g_pagine > 0) s.righePerPagina = (kRighe + g_pagine - 1) / g_pagine;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int pages = bench::StampaPdfLimite(dir.filePath(QStringLiteral("limite.pdf")), s);
        const double secondi = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secondi);
        bench::Record("stampa pagina limite", secondi / std::max(1, pages));
        state.counters["pages"] = pages;
    }
}
BENCHMARK(BM_PrintPdfLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, {}, [] { bench::PrintFigures({{"stampa pagina", 0.1, false}}); });
}
