// Table columns by kind on the recording device (Times New Roman 10 pt: 83 high, 41 wide; 8 pt:
// 67 high, 33 wide) and once as a real PDF read back: figures whole on one line, codes broken
// after their separators, a row longer than a page carried on from page to page.
#include "PrintTestSupport.h"

#include "TestEnv.h"
#include "platform/print/PainterDevice.h"
#include "support/PdfLetto.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using K = QS_Stampa::ColumnKind;

// The line table of the documents: code, name, unit, then quantity, price, discount, amount.
const int kLarghezze[7] = {80, 435, 40, 40, 60, 40, 70};
const int kAllinea[7] = {2, 2, 2, 1, 4, 1, 4};
const K kTipi[7] = {K::Code, K::Text, K::Text, K::Figure, K::Figure, K::Figure, K::Figure};

bool Separatore(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// The texts a column printed, in order, and where each stood.
struct Pezzo
{
    QString testo;
    QRect rect;
    int pagina = 0;
};
QList<Pezzo> Pezzi(const RecordingDevice& dev, int left, int right)
{
    QList<Pezzo> out;
    for (const auto& op : dev.texts())
        if (op.rect.left() >= left && op.rect.left() < right) out << Pezzo{op.text, op.rect, op.page};
    return out;
}

} // namespace

// A ladder of figures of growing width in every figure column: each prints whole, on one line,
// inside its column; the columns grow from the name's room, and a figure wider even than that
// is drawn smaller in its cell.
TEST(ColonneTabella, EveryFigureOfTheLadderPrintsWholeOnOneLineInItsColumn)
{
    const QStringList scala{QStringLiteral("1"),
                            QStringLiteral("12,75"),
                            QStringLiteral("1.850,00"),
                            QStringLiteral("99.999,99"),
                            QStringLiteral("1.546.020.221,41"),
                            QStringLiteral("16.281.618.123.456.789,26"),
                            QStringLiteral("1.546.020.221.546.020.221.546.020.221.546.020.221,41")};
    PrintDesktop desktop;
    for (const QString& cifra : scala) {
        SCOPED_TRACE(cifra.toStdString());
        RecordedEngine r;
        QList<QS_Stampa::DrawnCell> celle;
        r.engine.m_pDrawnCells = &celle;
        r.Open(false);
        r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
        // One column at a time holds the figure, then all of them at once.
        QList<QStringList> righe;
        for (int col = 3; col <= 7; ++col) {
            QStringList riga{QStringLiteral("A1"), QStringLiteral("Tubo rame"), QStringLiteral("m"),
                             QStringLiteral("3"), QStringLiteral("2,00"), QStringLiteral("0"), QStringLiteral("6,00")};
            for (int i = 3; i < 7; ++i)
                if (i == col || col == 7) riga[i] = cifra;
            righe << riga;
        }
        r.engine.FitTableFigures(r.engine.m_nFontTNR10, righe);
        for (const QStringList& riga : righe)
            r.engine.AddTableRecord(r.engine.m_nFontTNR10, riga, 2, 0);

        ASSERT_EQ(celle.size(), 5 * 7);
        for (const auto& c : celle) {
            if (c.kind != K::Figure) continue;
            EXPECT_EQ(c.lines, QStringList{c.text});
        }
        int volte = 0;
        for (const auto& op : r.dev->texts())
            if (op.text == cifra) ++volte;
        EXPECT_EQ(volte, 8);
        // Never clipped, never over the next cell: no two texts of a row cross.
        const QList<RecordingDevice::Op> testi = r.dev->texts();
        for (int i = 0; i < testi.size(); ++i) {
            EXPECT_LE(testi.at(i).rect.right(), 4800) << testi.at(i).text.toStdString();
            for (int j = i + 1; j < testi.size(); ++j)
                EXPECT_FALSE(testi.at(i).rect.intersects(testi.at(j).rect))
                    << testi.at(i).text.toStdString() << " x " << testi.at(j).text.toStdString();
        }
        // Drawn smaller only where the name could give no more: up to 9.999.999,99 the name's
        // half (1,144 of its 2,289) holds all four columns' growth; 52 characters (2,132) it never does.
        bool piccolo = false;
        for (const auto& c : celle)
            piccolo = piccolo || c.smaller;
        if (cifra.size() <= 12) {
            EXPECT_FALSE(piccolo);
        }
        if (cifra.size() > 40) {
            EXPECT_TRUE(piccolo);
        }
        EXPECT_TRUE(desktop.boxes.isEmpty());
    }
}

// Figures that fit leave the columns as they were declared; a wider one takes its room from the
// name, every page alike (the next page's head declares the same columns again).
TEST(ColonneTabella, FigureColumnsGrowOnlyForAFigureThatDoesNotFit)
{
    PrintDesktop desktop;
    const auto posizioni = [](const QString& importo) {
        RecordedEngine r;
        r.dialog.handler = [&](int page, int start) {
            if (start && page > 1) r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
        };
        r.Open();
        r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
        r.engine.FitTableFigures(r.engine.m_nFontTNR10, {{QString(), QString(), QString(), QString(), QString(),
                                                          QString(), importo}});
        r.engine.AddTableRecord(r.engine.m_nFontTNR10, QStringLiteral("A1|Tubo rame|m|1|2,00|0|%1").arg(importo), 2);
        r.engine.NewPage();
        r.engine.AddTableRecord(r.engine.m_nFontTNR10, QStringLiteral("A2|Curva|n|1|2,00|0|2,00"), 2);
        QList<int> x;
        for (const QString& t : {QStringLiteral("Tubo rame"), QStringLiteral("Curva"), QStringLiteral("m"),
                                 QStringLiteral("n")}) {
            const RecordingDevice::Op* op = r.dev->findText(t);
            x << (op ? op->rect.left() : -1);
        }
        QList<int> verticali;
        for (const auto& op : r.dev->ops)
            if (op.kind == RecordingDevice::Kind::Line && op.rect.left() == op.rect.right())
                verticali << op.rect.left();
        return qMakePair(x, verticali);
    };
    const auto [dichiarate, righeDichiarate] = posizioni(QStringLiteral("2,00"));
    const auto [larghe, righeLarghe] = posizioni(QStringLiteral("1.546.020.221,41"));
    // Declared: the unit's column starts 80 + 435 columns and three paddings in.
    EXPECT_EQ(dichiarate.at(2), dichiarate.at(0) + (435 * 600 + 57) / 114 + 53);
    // The name's column gave the amount its room: the unit moved left, on both pages alike.
    EXPECT_LT(larghe.at(2), dichiarate.at(2));
    EXPECT_EQ(larghe.at(2), larghe.at(3));
    EXPECT_EQ(righeLarghe.mid(0, 8), righeLarghe.mid(8, 8));
    EXPECT_EQ(righeDichiarate.mid(0, 8), righeDichiarate.mid(8, 8));
}

// A code wider than its column breaks after its separators, at the last character that fits
// only where a piece holds none; a word of a name the same.
TEST(ColonneTabella, ACodeBreaksAfterItsSeparators)
{
    const QStringList codici{QStringLiteral("TUBO-R22"),
                             QStringLiteral("TERM-RAD600-H600-8EL"),
                             QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"),
                             QStringLiteral("EL-CAVO-FG16OR16-3G2,5-ROTOLO-100MT"),
                             QStringLiteral("VALV_SFERA_3/4_PN40.INOX.AISI316L"),
                             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"),
                             QStringLiteral("ABCDEFGHIJKLMNOP-QRSTUVWXYZ0123456789"),
                             QStringLiteral("RACCORDO.OTTONE.FF.1/2X3/4.NICHELATO.1")};
    PrintDesktop desktop;
    for (const QString& codice : codici) {
        SCOPED_TRACE(codice.toStdString());
        RecordedEngine r;
        r.Open(false);
        r.engine.SetTableAlign(2);
        r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
        // Columns at the printer's left edge: the code's column runs from 66, 421 wide.
        r.engine.AddTableRecord(r.engine.m_nFontTNR10,
                                QStringList{codice, QStringLiteral("Curva"), QString(), QStringLiteral("1"),
                                            QStringLiteral("2,00"), QString(), QStringLiteral("2,00")},
                                2, r.dev->printableOffset().x());
        const int larghezza = (80 * 600 + 57) / 114;
        const QList<Pezzo> pezzi = Pezzi(*r.dev, 0, 66 + larghezza);
        QString unito;
        for (int i = 0; i < pezzi.size(); ++i) {
            const QString& p = pezzi.at(i).testo;
            unito += p;
            EXPECT_LE(pezzi.at(i).rect.right(), 66 + larghezza) << p.toStdString();
            if (i + 1 == pezzi.size()) continue;
            // Ten characters of 41 fill the column: a piece that ends elsewhere than after a
            // separator is a full line without one.
            const bool haSeparatore = std::any_of(p.begin(), p.end(), Separatore);
            if (haSeparatore) {
                EXPECT_TRUE(Separatore(p.back())) << p.toStdString();
            } else {
                EXPECT_EQ(p.size(), 10) << p.toStdString();
            }
        }
        EXPECT_EQ(unito, codice);
        EXPECT_EQ(pezzi.size() == 1, codice.size() <= 10);
    }
}

// A row longer than what a page holds goes on page after page from where each one ends, under
// each page's head, every line once; the page it starts on holds its first lines whatever the
// head's height, and no box is raised.
TEST(ColonneTabella, ARowLongerThanAPageGoesOnFromPageToPage)
{
    QStringList parole;
    for (int i = 0; parole.join(QLatin1Char(' ')).size() < 3000; ++i)
        parole << QStringLiteral("parola%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString descrizione = parole.join(QLatin1Char(' '));
    PrintDesktop desktop;
    for (const int righeTesta : {0, 10, 20, 27}) {
        SCOPED_TRACE(righeTesta);
        RecordedEngine r(QSize(4800, 3400));
        r.dialog.handler = [&](int, int start) {
            if (!start) return;
            for (int i = 0; i < righeTesta; ++i)
                r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("testa %1").arg(i), 2, 0);
            r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
            r.engine.AddTableRecord(r.engine.m_nFontTNR10, QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."),
                                    1);
        };
        r.Open();
        r.engine.SetFooterHeight(300);
        r.engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
        r.engine.AddTableRecord(r.engine.m_nFontTNR8,
                                QStringList{QStringLiteral("A1"), descrizione, QStringLiteral("m"), QStringLiteral("1"),
                                            QStringLiteral("2,00"), QString(), QStringLiteral("N2K-FINE")},
                                2);
        r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("A2|Curva|n|1|2,00||2,00"), 2);
        r.engine.EndPage();

        QMap<QString, int> volte;
        QSet<int> pagine;
        for (const auto& op : r.dev->texts())
            for (const QString& w : op.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (w.startsWith(QLatin1String("parola"))) {
                    ++volte[w];
                    pagine << op.page;
                    // Above the foot of its page.
                    EXPECT_LE(op.rect.bottom(), 3400 - 300 - 263) << w.toStdString();
                }
        for (const QString& w : parole)
            EXPECT_EQ(volte.value(w), 1) << w.toStdString();
        // Every page from the first holds lines of the row, the first page included.
        EXPECT_TRUE(pagine.contains(1));
        for (int p = 1; p <= *std::max_element(pagine.begin(), pagine.end()); ++p)
            EXPECT_TRUE(pagine.contains(p)) << p;
        EXPECT_GE(pagine.size(), 2);
        EXPECT_EQ(r.dev->findText(QStringLiteral("Richiedi la stampa separata (continua...)")), nullptr);
        EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(r.engine.DrawnOutside());
    }
}

// A foot that ends on the page's last line raises nothing; one whose line really falls past the
// page's end says so once.
TEST(ColonneTabella, TheWarningOnlyWhereALineIsNotPrinted)
{
    struct Caso
    {
        const char* nome;
        int righe; // 8-point lines of the foot from its start
        bool avviso;
    };
    // A page of 3400: a foot starting at 3400 - 14 * 72 = 2392 ends its 14th line at 3400 less the spacing.
    const QList<Caso> casi{{"a foot that ends on the page's last line", 14, false},
                           {"a foot one line too long", 16, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        PrintDesktop desktop;
        RecordedEngine r(QSize(4800, 3400));
        bool fuori = false;
        r.dialog.handler = [&](int, int start) {
            if (start) return;
            r.engine.SetY(3400 - 14 * (67 + 5 * 600 / 114 + 0) + 26);
            const int w[2] = {620, 200};
            const int a[2] = {2, 4};
            const K k[2] = {K::Text, K::Figure};
            r.engine.SetTableColumns(2, w, a, k);
            for (int i = 0; i < c.righe; ++i)
                r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("nota %1").arg(i), 2, 40);
            fuori = r.engine.DrawnOutside();
        };
        r.Open();
        r.engine.EndPage();
        EXPECT_EQ(fuori, c.avviso);
        EXPECT_EQ(!desktop.boxes.isEmpty(), c.avviso);
    }
}

namespace {

// A PDF printed as the documents print: `righeTesta` lines of head and the column titles on
// every page, a foot of 600 below; Inizia() starts the first page and measures the height of a
// 10-point line and where a row must end.
struct StampaConTesta
{
    StampaConTesta(const QString& pdf, int righeTesta)
    {
        engine.SetParentWindow(&dialog);
        engine.SetPrintDevice(PainterDevice::openPdf(pdf, false));
        engine.m_strStampante = QStringLiteral("qualunque");
        EXPECT_EQ(engine.SelectPrinter(), 0);
        engine.StartPrint();
        engine.SetMargins(10, 0, 10, 10);
        engine.SetLineSpacing(5);
        engine.SetFooterHeight(600);
        dialog.handler = [this, righeTesta](int, int start) {
            if (!start) return;
            for (int i = 0; i < righeTesta; ++i)
                engine.Print(engine.m_nFontTNR8, QStringLiteral("testa%1").arg(i), 2, 0);
            engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
            engine.AddTableRecord(engine.m_nFontTNR10, QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."),
                                  1);
        };
        engine.EnablePageCallback();
        engine.SetTableColumns(7, kLarghezze, kAllinea, kTipi);
    }
    void Inizia()
    {
        engine.StartPage();
        engine.SelectFont(engine.m_nFontTNR10);
        h = engine.GetCharSize().height();
        // Above the foot and its margin of 50/114 inch.
        limite = engine.GetPageSize().height() - (600 + (50 * 600 + 57) / 114);
    }
    void Riga(const QStringList& celle) { engine.AddTableRecord(engine.m_nFontTNR10, celle, 2); }
    void Fine()
    {
        engine.EndPage();
        engine.EndPrint();
    }
    PageRecorder dialog;
    QS_Stampa engine;
    int h = 0;
    int limite = 0;
    const int interlinea = (5 * 600 + 57) / 114;
};

} // namespace

// The same read back from a real PDF: every word of a long row once, every code whole when its
// pieces are joined, every figure one word.
TEST(ColonneTabella, ARealPdfHoldsEveryWordOnceAndEveryFigureWhole)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "pdftotext is not installed";
    PrintDesktop desktop;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("colonne.pdf"));
    StampaConTesta s(pdf, 1);
    QStringList parole;
    for (int i = 0; parole.join(QLatin1Char(' ')).size() < 3000; ++i)
        parole << QStringLiteral("voce%1").arg(i, 4, 10, QLatin1Char('0'));
    const QList<QStringList> righe{
        {QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"), parole.join(QLatin1Char(' ')), QStringLiteral("m"),
         QStringLiteral("12,75"), QStringLiteral("1.850,00"), QStringLiteral("100,00"), QStringLiteral("99.999,99")},
        {QStringLiteral("TERM-RAD600-H600-8EL"), QStringLiteral("Radiatore"), QStringLiteral("n"),
         QStringLiteral("1.250,125"), QStringLiteral("1.546.020.221,41"), QStringLiteral("12,5"),
         QStringLiteral("16.281.618,26")}};
    s.engine.FitTableFigures(s.engine.m_nFontTNR10, righe);
    s.Inizia();
    for (const QStringList& riga : righe)
        s.Riga(riga);
    s.Fine();

    const QList<pdfletto::Parola> letto = pdfletto::Parole(pdf);
    QMap<QString, int> volte;
    for (const auto& p : letto)
        ++volte[p.testo];
    for (const QString& w : parole)
        EXPECT_EQ(volte.value(w), 1) << w.toStdString();
    for (const QStringList& riga : righe)
        for (int i = 3; i < 7; ++i)
            EXPECT_EQ(volte.value(riga.at(i)), 1) << riga.at(i).toStdString();
    // The codes' pieces, top to bottom in the code's column (its right edge 100/114 inch from
    // the paper's), join to the codes.
    QList<pdfletto::Parola> pezzi;
    for (const auto& p : letto)
        if (p.x0 < 100 * 72.0 / 114 && p.testo.contains(QRegularExpression(QStringLiteral("^[A-Z0-9/-]+$"))))
            pezzi << p;
    std::sort(pezzi.begin(), pezzi.end(), [](const pdfletto::Parola& a, const pdfletto::Parola& b) {
        return std::make_pair(a.pagina, a.y0) < std::make_pair(b.pagina, b.y0);
    });
    QString codici;
    for (const auto& p : pezzi)
        codici += p.testo;
    EXPECT_TRUE(codici.contains(QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"))) << codici.toStdString();
    EXPECT_TRUE(codici.contains(QStringLiteral("TERM-RAD600-H600-8EL"))) << codici.toStdString();
    EXPECT_TRUE(pdfletto::Sovrapposte(letto).isEmpty()) << pdfletto::Sovrapposte(letto).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(desktop.boxes.isEmpty());
}


// A row that would start near a page's foot with only some pieces of its code there starts on the
// next page, its code whole, when the code fits under that page's head, be the row short or
// taller than a page; a row taller than a page whose codes fit at the foot starts where the last
// row ended. A row taller than the room under the head but shorter than a page starts where it is
// (or would move whole): it never moves and splits. Read back from the PDF: every word, no two
// crossing, the pages, every code's pieces on one page.
TEST(ColonneTabella, ACodeStaysOnOnePageAndARowMovesOnlyWhole)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "pdftotext is not installed";
    PrintDesktop desktop;
    QTemporaryDir dir;
    const auto riga = [](const QString& cod, const QString& nome) {
        return QStringList{cod, nome, QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("2,00"), QString(),
                           QStringLiteral("2,00")};
    };
    QStringList parole;
    for (int i = 0; parole.join(QLatin1Char(' ')).size() < 6000; ++i)
        parole << QStringLiteral("voce%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString lunga = parole.join(QLatin1Char(' '));
    const QString lungo = QStringLiteral("EL_CAVO.FG16OR16/3G2.5_ROTOLO-100MT");

    // Short rows until two or three lines are left above the foot; then the row. Its code of five
    // lines starts on the next page, whole there (before, a row taller than a page started right
    // under the short rows and the foot cut its code); a code of one line starts where the short
    // rows ended.
    struct Caso
    {
        const char* nome;
        bool bLunga;
        QString codice;
        int pagina; // where the row's first line stands
    };
    const QList<Caso> casi{{"a code at the foot", false, lungo, 2},
                           {"a code at the foot of a row taller than a page", true, lungo, 2},
                           {"a short code at the foot of a row taller than a page", true, QStringLiteral("TUBO"), 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = dir.filePath(QStringLiteral("codice.pdf"));
        const QString nome = c.bLunga ? lunga : QStringLiteral("Raccordo");
        StampaConTesta s(pdf, 10);
        s.Inizia();
        QStringList brevi;
        for (int i = 0; s.limite - s.engine.GetY() >= 3 * s.h + s.interlinea; ++i) {
            brevi << QStringLiteral("B%1").arg(i);
            s.Riga(riga(brevi.last(), QStringLiteral("Curva")));
        }
        ASSERT_GE(s.limite - s.engine.GetY(), s.h + s.interlinea);
        s.Riga(riga(c.codice, nome));
        s.Fine();
        const QStringList difetti = pdfletto::Difetti(pdf, QStringList{nome} + brevi);
        EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QLatin1Char('\n')).toStdString();
        const QList<pdfletto::Parola> letto = pdfletto::Parole(pdf);
        const pdfletto::Parola* prima = pdfletto::Trova(letto, nome.section(QLatin1Char(' '), 0, 0));
        const pdfletto::Parola* ultima = pdfletto::Trova(letto, nome.section(QLatin1Char(' '), -1));
        const pdfletto::Parola* breve = pdfletto::Trova(letto, brevi.last());
        ASSERT_TRUE(prima && ultima && breve);
        // The code's pieces, top to bottom in its column, join to the code, all on the row's first page.
        QList<pdfletto::Parola> pezzi;
        for (const auto& p : letto)
            if (p.x0 < 100 * 72.0 / 114 && c.codice.contains(p.testo)) pezzi << p;
        std::sort(pezzi.begin(), pezzi.end(), [](const pdfletto::Parola& a, const pdfletto::Parola& b) {
            return std::make_pair(a.pagina, a.y0) < std::make_pair(b.pagina, b.y0);
        });
        QString pezziCodice;
        QSet<int> pagineCodice;
        for (const auto& p : pezzi) {
            pezziCodice += p.testo;
            pagineCodice << p.pagina;
        }
        EXPECT_EQ(pezziCodice, c.codice);
        EXPECT_EQ(pagineCodice, QSet<int>{c.pagina});
        EXPECT_EQ(prima->pagina, c.pagina);
        if (c.pagina == 1) {
            // Right under the short rows.
            EXPECT_GE(prima->y0, breve->y1);
            EXPECT_LT(prima->y0 - breve->y1, 2 * (breve->y1 - breve->y0));
        }
        EXPECT_EQ(ultima->pagina > prima->pagina, c.bLunga);
        EXPECT_EQ(pdfletto::Pagine(pdf), ultima->pagina);
    }
    {
        SCOPED_TRACE("a row taller than the room under the head");
        const QString pdf = dir.filePath(QStringLiteral("riga.pdf"));
        StampaConTesta s(pdf, 10);
        s.Inizia();
        // As many lines as a page holds from its top margin: more than under the head.
        const int righe = (s.limite - (10 * 600 + 57) / 114 - s.interlinea) / s.h;
        ASSERT_GT(s.engine.GetY() + righe * s.h + s.interlinea, s.limite);
        QStringList voci;
        for (int i = 0; i < righe; ++i)
            voci << QStringLiteral("riga%1").arg(i, 3, 10, QLatin1Char('0'));
        s.Riga(riga(QStringLiteral("A1"), QStringLiteral("Tubo")));
        s.Riga(riga(QStringLiteral("A2"), QStringLiteral("Curva")));
        s.Riga(riga(QStringLiteral("A3"), voci.join(QLatin1Char('\n'))));
        s.Fine();
        const QStringList difetti = pdfletto::Difetti(pdf, {voci.join(QLatin1Char(' ')), QStringLiteral("Tubo Curva")});
        EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QLatin1Char('\n')).toStdString();
        // Started where it was, under the two rows before it, and ended on the next page.
        const QList<pdfletto::Parola> letto = pdfletto::Parole(pdf);
        QSet<int> pagine;
        for (const QString& v : voci)
            if (const pdfletto::Parola* p = pdfletto::Trova(letto, v)) pagine << p->pagina;
        const pdfletto::Parola* prima = pdfletto::Trova(letto, voci.first());
        ASSERT_NE(prima, nullptr);
        EXPECT_TRUE(prima->pagina == 1 || pagine.size() == 1) << prima->pagina << " " << pagine.size();
        EXPECT_EQ(pdfletto::Pagine(pdf), 2);
    }
    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QLatin1Char('\n')).toStdString();
}
