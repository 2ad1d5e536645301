// The PDF printer: its four settings around a preview or a PDF file, and a real document
// read back from the PDF.
#include "PrintTestSupport.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\PDFCreator\\Program\\");
// The order matters: PdfSettings and SetPdfSettings both work by position, so in every list below
// index 0 is the folder, 1 the autosave switch, 2 the file name and 3 the start of the standard
// program.
const QStringList kNames{QStringLiteral("AutosaveDirectory"), QStringLiteral("UseAutosave"),
                         QStringLiteral("AutosaveFilename"), QStringLiteral("AutosaveStartStandardProgram")};

QStringList PdfSettings()
{
    QStringList values;
    // The marker keeps an absent setting apart from one that is present but empty.
    for (const QString& name : kNames)
        values << shell::Settings::value(kKey + name).value_or(QStringLiteral("<missing>"));
    return values;
}

// Takes one value per entry of kNames, in that order; a shorter list would be read past its end.
void SetPdfSettings(const QStringList& values)
{
    for (int i = 0; i < kNames.size(); ++i)
        shell::Settings::setValue(kKey + kNames[i], values[i]);
}

} // namespace

TEST(PdfPrinter, SettingsPointAtThePdfFolderWhileTheEngineLivesAndComeBackAfter)
{
    PrintDesktop desktop;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    const QStringList user{QStringLiteral("/home/ufficio/PDF"), QStringLiteral("0"),
                           QStringLiteral("<Title>"), QStringLiteral("1")};
    SetPdfSettings(user);
    const QString pdfFolder = folder.path() + QStringLiteral("Pdf");
    const QString oldPdf = pdfFolder + QStringLiteral("/Fattura 12.pdf");
    QFile(oldPdf).open(QIODevice::WriteOnly);
    {
        // The inner block ends the engine's life before the last checks, since the user's values
        // are expected back once it is destroyed.
        QS_Stampa engine;
        engine.m_bAnteprima = 1;
        engine.SetPrintDevice(std::make_unique<RecordingDevice>());
        ASSERT_EQ(engine.SelectPrinter(), 0);
        EXPECT_EQ(PdfSettings(),
                  (QStringList{pdfFolder, QStringLiteral("1"), QStringLiteral("Anteprima Stampa by Zelmor"),
                               QStringLiteral("1")}));
        // This second selection runs while the settings already hold the preview's values. If it
        // saved those as the user's, the comparison after the block would fail.
        engine.SetPrintDevice(std::make_unique<RecordingDevice>());
        ASSERT_EQ(engine.SelectPrinter(), 0);

        // A PDF file for the mail: the older file of that name goes first.
        engine.m_bAnteprima = 0;
        engine.m_bPdf = 1;
        engine.m_strNomePdf = QStringLiteral("Fattura 12");
        engine.SetPrintDevice(std::make_unique<RecordingDevice>());
        ASSERT_EQ(engine.SelectPrinter(), 0);
        // The old file is gone as soon as the printer is selected, before any page is started.
        EXPECT_FALSE(QFileInfo::exists(oldPdf));
        // The last value is 0 for a file and 1 for a preview; the name now comes from m_strNomePdf
        // instead of the fixed preview title.
        EXPECT_EQ(PdfSettings(), (QStringList{pdfFolder, QStringLiteral("1"), QStringLiteral("Fattura 12"),
                                              QStringLiteral("0")}));
    }
    EXPECT_EQ(PdfSettings(), user);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST(PdfPrinter, MissingSettingsTakeTheirDefaultsWithoutAQuestion)
{
    // The PDF output is part of the program: nothing to install, nothing to ask.
    PrintDesktop desktop;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    {
        QS_Stampa engine;
        engine.m_bAnteprima = 1;
        engine.SetPrintDevice(std::make_unique<RecordingDevice>());
        EXPECT_EQ(engine.SelectPrinter(), 0);
        EXPECT_EQ(PdfSettings()[0], folder.path() + QStringLiteral("Pdf"));
    }
    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QStringLiteral(" / ")).toStdString();
    // With no earlier values to bring back, the engine leaves defaults behind: autosave is off
    // again and the name is Documento, but the folder stays on Pdf.
    EXPECT_EQ(PdfSettings(), (QStringList{folder.path() + QStringLiteral("Pdf"), QStringLiteral("0"),
                                          QStringLiteral("Documento"), QStringLiteral("1")}));
}

namespace {

// Prints the road of a document mailed as a PDF: letterhead and footer by the dialog, a
// table long enough for two pages.
void PrintDocument(QS_Stampa& engine, PageRecorder& dialog, int rows)
{
    const int widths[3] = {60, 400, 100};
    const int aligns[3] = {0, 0, 4};
    // Filled in further down, once the page and character sizes are known. The handler captures it
    // by reference and so sees the later value.
    int footerY = 0;
    dialog.handler = [&](int page, int start) {
        if (start) {
            engine.PrintLetterhead();
            // Page 1 is left out because its table header is printed below, after the title; later
            // pages repeat it under the letterhead.
            if (page > 1)
                engine.AddTableRecord(engine.m_nFontTNR10, QStringLiteral("Cod|Descrizione|Importo"), 1, 0);
        } else {
            // Jumps to the reserved strip, so the footer sits at the same height however far the
            // rows reached.
            engine.SetY(footerY);
            engine.PrintFooter();
        }
    };
    engine.SetParentWindow(&dialog);
    ASSERT_EQ(engine.SelectPrinter(), 0);
    engine.StartPrint();
    engine.SetMargins(10, 0, 10, 10);
    engine.SetLineSpacing(5);
    const QSize page = engine.GetPageSize();
    const int footer = 4 * engine.GetCharSize().height();
    engine.SetFooterHeight(footer);
    // The footer strip ends at the bottom margin. For example, with a page height of 6800, a
    // character height of 100 and a bottom margin of 200, the footer takes 400 and starts at 6200.
    footerY = page.height() - footer - engine.GetMargins().bottom();
    engine.SelectFont(engine.m_nFontTNR8);
    // Callbacks are switched on after footerY is set and before the first page starts, so page 1
    // gets its letterhead and no footer is drawn at height 0.
    engine.EnablePageCallback();
    ASSERT_EQ(engine.StartPage(), 0);
    engine.SetFontFace(engine.m_nFontTNR12, 3);
    engine.Print(engine.m_nFontTNR12, QStringLiteral("Fattura N° 12 del 05/03/2024"), 1, 0);
    engine.DrawHLine(PS_DOT, 0, 0, 2, 0);
    engine.NewLines(engine.m_nFontTNR8, 1);
    engine.SetTableColumns(3, widths, aligns);
    engine.SetFontFace(engine.m_nFontTNR10, 1);
    engine.AddTableRecord(engine.m_nFontTNR10, QStringLiteral("Cod|Descrizione|Importo"), 1, 0);
    // arg replaces both the code and the later %1 markers with the same number: row 7 becomes A7,
    // Mattoni pieni 7 and 7,50.
    for (int i = 1; i <= rows; ++i)
        engine.AddTableRecord(
            engine.m_nFontTNR8,
            QStringLiteral("A%1|Mattoni pieni %1 - posa in opera compresa di malta e sfridi|%1,50").arg(i), 2,
            0);
    engine.EndPage();
    engine.EndPrint();
    // The handler refers to locals of this function and to the engine, while the dialog outlives
    // both, so it is cleared before returning.
    dialog.handler = nullptr;
}

// The final dash makes pdftotext write to standard output. If the tool fails to start or prints
// nothing, the result is empty and the callers' text checks fail.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PdfPrinter, RealDocumentWithLetterheadAndFooterReadsBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    PrintDesktop desktop;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    CompanyHeader header;
    SetPdfSettings({QStringLiteral("/home/ufficio/PDF"), QStringLiteral("0"), QStringLiteral("<Title>"),
                    QStringLiteral("1")});

    // Declared outside the block so that it outlives the engine, which keeps it as parent window,
    // and its calls can still be read afterwards.
    PageRecorder dialog;
    {
        QS_Stampa engine;
        engine.m_bPdf = 1;
        engine.m_strNomePdf = QStringLiteral("Fattura 12 del 05-03-2024");
        PrintDocument(engine, dialog, 70);
    }
    const QString pdf = folder.path() + QStringLiteral("Pdf/Fattura 12 del 05-03-2024.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Setting the variable to a path keeps a copy for viewing. QFile::copy does not overwrite, so
    // an existing file at that path stays as it is.
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF"));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QStringLiteral(" / ")).toStdString();
    // Two pages with a start and an end call each make four. The last call has to be the end of
    // page 2, so the 70 rows must fill exactly two pages.
    EXPECT_GE(dialog.calls.size(), 4);
    EXPECT_EQ(dialog.calls.last(), qMakePair(2, 0));

    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(theApp.m_strNome)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mattoni pieni 7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("< Pag 2 >"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("P.IVA 01234567890")));
}

TEST(PdfPrinter, PreviewOpensInTheViewer)
{
    PrintDesktop desktop;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    CompanyHeader header;
    SetPdfSettings({QStringLiteral("/home/ufficio/PDF"), QStringLiteral("0"), QStringLiteral("<Title>"),
                    QStringLiteral("1")});
    PageRecorder dialog;
    QS_Stampa engine;
    engine.m_bAnteprima = 1;
    PrintDocument(engine, dialog, 3);
    const QString pdf = folder.path() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The engine is still alive here, so the preview has to be handed over during printing, not on
    // destruction.
    EXPECT_EQ(desktop.opened, QStringList{pdf});
}

TEST(PdfPrinter, AnOutputThatCannotBeWrittenIsReportedOnceAndLeavesNoFile)
{
    PrintDesktop desktop;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    CompanyHeader header;
    // The Pdf folder is a file: the PDF can be neither made nor written.
    const QString pdfFolder = folder.path() + QStringLiteral("Pdf");
    // The folder has to go first, because a file cannot be created under the name of an existing
    // directory.
    QDir(pdfFolder).removeRecursively();
    {
        QFile f(pdfFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "anteprima" : "file");
        // Both rounds share one desktop, so the boxes of the first are cleared before the second
        // is counted.
        desktop.boxes.clear();
        PageRecorder dialog;
        QS_Stampa engine;
        engine.m_bAnteprima = preview ? 1 : 0;
        engine.m_bPdf = preview ? 0 : 1;
        engine.m_strNomePdf = QStringLiteral("Fattura 12");
        engine.SetParentWindow(&dialog);
        // Selecting the printer still succeeds; the failure shows up when the first page starts.
        ASSERT_EQ(engine.SelectPrinter(), 0);
        engine.StartPrint();
        EXPECT_EQ(engine.StartPage(), -1);
        engine.EndPrint();
        // Counted after EndPrint, so a second report from closing the failed document would be
        // noticed.
        ASSERT_EQ(desktop.boxes.size(), 1) << desktop.boxes.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(desktop.boxes[0].startsWith(QStringLiteral("ATTENZIONE! \n\nImpossibile scrivere il file PDF:")))
            << desktop.boxes[0].toStdString();
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    // The patterns also catch partly written names and hidden temporary files. The file called Pdf
    // does not match, as it has no dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QStringList{QStringLiteral("*.pdf*"), QStringLiteral(".*.tmp")},
                                            QDir::Files | QDir::Hidden),
              QStringList{});
}

TEST(PdfPrinter, NoViewerSaysWhereThePreviewWasWritten)
{
    PrintDesktop desktop;
    desktop.openSucceeds = false;
    ScopedSettings settings;
    testenv::ProgramFolder folder(false);
    CompanyHeader header;
    PageRecorder dialog;
    QS_Stampa engine;
    engine.m_bAnteprima = 1;
    PrintDocument(engine, dialog, 3);
    const QString pdf = folder.path() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // PrintDesktop records the path before it returns openSucceeds, so the failed attempt is
    // listed too.
    EXPECT_EQ(desktop.opened, QStringList{pdf});
    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_TRUE(desktop.boxes[0].startsWith(QStringLiteral("Nessun programma del sistema apre questo file.")));
    EXPECT_TRUE(desktop.boxes[0].endsWith(pdf)) << desktop.boxes[0].toStdString();
    // Only the finished file is in the folder: no working copy left.
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("Pdf")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Anteprima Stampa by Zelmor.pdf")});
}
