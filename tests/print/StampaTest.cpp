// The print engine on the recording device (600 dpi, fixed metrics: a character is half its
// font's height wide; Times New Roman 8 pt is 67 high and 33 wide).
#include "PrintTestSupport.h"

#include "app/MainApp.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingDevice::Kind;

QList<RecordingDevice::Op> OpsOf(const RecordingDevice& dev, Kind kind)
{
    QList<RecordingDevice::Op> out;
    for (const auto& op : dev.ops)
        if (op.kind == kind) out << op;
    return out;
}

QStringList TextsOf(const RecordingDevice& dev)
{
    QStringList out;
    for (const auto& op : dev.texts())
        out << op.text;
    return out;
}

} // namespace

TEST(StampaGeometry, WorkedExamplesAt600Dpi)
{
    PrintDesktop desktop;
    CompanyHeader header;
    RecordedEngine r;
    r.dialog.handler = [&](int, int start) {
        if (start) r.engine.PrintLetterhead();
    };
    r.Open();
    EXPECT_EQ(r.engine.GetMargins(), QMargins(53, 53, 53, 0));

    // Letterhead: the picture at the left margin + 20/114 inch, 474 x 474; the name to its right.
    const auto images = OpsOf(*r.dev, Kind::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].rect.size(), QSize(474, 474));
    EXPECT_EQ(images[0].rect.left(), 53 + 105);
    const auto* name = r.dev->findText(theApp.m_strNome);
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->rect.left(), images[0].rect.right());
    EXPECT_EQ(name->colour, 0xFF0000u);

    // Three columns of 100, 200 and 100 centred: the row starts at 1275.
    const int widths[3] = {100, 200, 100};
    const int aligns[3] = {0, 0, 0};
    r.engine.SetTableColumns(3, widths, aligns);
    const int linesBefore = int(OpsOf(*r.dev, Kind::Line).size());
    r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("uno|due|tre"), 0, 0);
    EXPECT_EQ(r.dev->findText(QStringLiteral("uno"))->rect.left(), 1275 + 13);
    EXPECT_EQ(r.dev->findText(QStringLiteral("due"))->rect.left(), 1275 + 13 + 526 + 53);
    EXPECT_EQ(r.dev->findText(QStringLiteral("tre"))->rect.left(), 1275 + 13 + 526 + 53 + 1053 + 53);
    const auto lines = OpsOf(*r.dev, Kind::Line).mid(linesBefore);
    ASSERT_EQ(lines.size(), 6); // four vertical rules, one above and one below
    EXPECT_EQ(lines[0].rect.left(), 1275);
    EXPECT_EQ(lines[1].rect.left(), 1275 + 13 + 526 + 53 - 26);
    EXPECT_EQ(lines[4].rect.left(), 1275);
    EXPECT_EQ(lines[4].rect.right(), 1275 + 2105 + 3 * 53 - 13);
}

TEST(StampaPages, TwoPageDocumentSendsStartAndEndInOrder)
{
    PrintDesktop desktop;
    RecordedEngine r;
    // The dialog prints its footer low on the page while handling the page end: no break.
    r.dialog.handler = [&](int, int start) {
        if (!start) {
            r.engine.SetY(6790);
            r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("piede"), 4, 0);
        }
    };
    r.Open();
    for (int i = 0; i < 200 && r.engine.GetPageNumber() < 2; ++i)
        r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("riga %1").arg(i), 0, 0);
    r.engine.EndPage();

    const QList<QPair<int, int>> expected{{1, 1}, {1, 0}, {2, 1}, {2, 0}};
    EXPECT_EQ(r.dialog.calls, expected);
    // The line that did not fit opens page 2 at the top margin.
    const auto texts = r.dev->texts();
    const auto it = std::find_if(texts.begin(), texts.end(), [](const auto& op) { return op.page == 2; });
    ASSERT_NE(it, texts.end());
    EXPECT_EQ(it->rect.top(), 53);
    EXPECT_EQ(r.dev->pages, 2);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST(StampaPages, AnswerZeroToFirstPageStartFailsStartPage)
{
    PrintDesktop desktop;
    RecordedEngine r;
    r.dialog.answer = 0;
    r.engine.SelectPrinter();
    r.engine.StartPrint();
    r.engine.EnablePageCallback();
    EXPECT_EQ(r.engine.StartPage(), -1);
}

TEST(StampaText, WrapsWordByWordOnAsManyLinesAsTheTextNeeds)
{
    // A page 1000 wide: 894 between the margins, a line holds 26 characters; with a right
    // indent of 100/114 inch (526) it holds 10.
    struct Case
    {
        QString text;
        QStringList lines;
        int indent = 0;
    };
    const QString word40(40, QLatin1Char('x'));
    const QList<Case> cases{
        {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg"),
         {QStringLiteral("aaaa bbbb cccc dddd eeee"), QStringLiteral("ffff gggg")}},
        // Nothing after the second line is dropped.
        {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii llll mmmm nnnn oooo pppp"),
         {QStringLiteral("aaaa bbbb cccc dddd eeee"), QStringLiteral("ffff gggg hhhh iiii llll"),
          QStringLiteral("mmmm nnnn oooo pppp")}},
        {word40, {QString(26, QLatin1Char('x')), QString(14, QLatin1Char('x'))}},
        {QString(60, QLatin1Char('y')), {QString(26, QLatin1Char('y')), QString(26, QLatin1Char('y')), QString(8, QLatin1Char('y'))}},
        // A line feed starts a new line; the carriage return before it is not printed.
        {QStringLiteral("Via Roma 1\r\n20100 Milano"), {QStringLiteral("Via Roma 1"), QStringLiteral("20100 Milano")}},
        // The box ends where the right indent says.
        {QStringLiteral("aaaa bbbb cccc dddd"), {QStringLiteral("aaaa bbbb"), QStringLiteral("cccc dddd")}, 100},
        {QStringLiteral("corto"), {QStringLiteral("corto")}},
        {QString(), {}},
    };
    PrintDesktop desktop;
    for (const Case& c : cases) {
        RecordedEngine r(QSize(1000, 6800));
        r.Open(false);
        const int y0 = r.engine.GetY();
        EXPECT_EQ(r.engine.TextLines(r.engine.m_nFontTNR8, c.text, 0, 0, c.indent).size(), qMax<qsizetype>(1, c.lines.size()));
        const int n = qMax(1, int(c.lines.size()));
        EXPECT_EQ(r.engine.PrintText(r.engine.m_nFontTNR8, c.text, 0, 0, c.indent), n * 93) << c.text.toStdString();
        EXPECT_EQ(TextsOf(*r.dev), c.lines) << c.text.toStdString();
        const auto texts = r.dev->texts();
        for (int i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].rect.top(), y0 + i * 93) << c.text.toStdString();
        EXPECT_EQ(r.engine.GetY(), y0 + n * 93) << c.text.toStdString();
    }
}

// A long text near the page foot goes on over the page break, every word of it.
TEST(StampaText, ALongTextGoesOnOnTheNextPage)
{
    PrintDesktop desktop;
    RecordedEngine r(QSize(1000, 6800));
    r.Open();
    r.engine.SetY(6800 - 53 - 150);
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words << QStringLiteral("parola%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(r.engine.Print(r.engine.m_nFontTNR8, words.join(QLatin1Char(' ')), 2, 0));
    EXPECT_EQ(TextsOf(*r.dev).join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
    EXPECT_EQ(r.dev->texts().first().page, 1);
    EXPECT_EQ(r.dev->texts().last().page, 2);
    EXPECT_EQ(r.dev->texts().last().rect.top(), 53 + 93);
}

// Two texts side by side: each wraps in its own box, the page goes on below the longer.
TEST(StampaText, TextsSideBySideWrapInTheirOwnBoxes)
{
    PrintDesktop desktop;
    RecordedEngine r; // 4694 between the margins
    r.Open(false);
    const int y0 = r.engine.GetY();
    // The left box runs from 50 to 10/114 inch short of 490: 2210 device units, 65 characters.
    const QString sinistra = QString(60, QLatin1Char('s')) + QStringLiteral(" ") + QString(20, QLatin1Char('s'));
    r.engine.PrintBeside(r.engine.m_nFontTNR8, sinistra, 50, QStringLiteral("destra"), 490);
    const auto texts = r.dev->texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].rect.top(), y0);
    EXPECT_EQ(texts[1].rect.top(), y0 + 93);
    EXPECT_EQ(texts[2].text, QStringLiteral("destra"));
    EXPECT_EQ(texts[2].rect.top(), y0);
    EXPECT_LT(texts[0].rect.right(), texts[2].rect.left());
    EXPECT_EQ(r.engine.GetY(), y0 + 2 * 93);
}

TEST(StampaText, FlagsPlaceTheLine)
{
    struct Case
    {
        int flags;
        int x;
        int left;
    };
    // Width between the margins 4694; "abc" is 99 wide.
    const QList<Case> cases{
        {0, 40, 53},
        {2, 40, 53 + 211},
        {1, 0, 2347 + 53 - 49},
        {4, 0, 4694 + 53 - 99},
        {4, 10, 4694 - 53 + 53 - 99},
    };
    PrintDesktop desktop;
    for (const Case& c : cases) {
        RecordedEngine r;
        r.Open(false);
        r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("abc"), c.flags, c.x);
        ASSERT_EQ(r.dev->texts().size(), 1);
        EXPECT_EQ(r.dev->texts()[0].rect.left(), c.left) << c.flags << " " << c.x;
    }

    // Flag 8 keeps the line; flag 2 at x -1 goes on right after the text.
    RecordedEngine r;
    r.Open(false);
    const int y0 = r.engine.GetY();
    r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("Totale:"), 2 + 8, 0);
    EXPECT_EQ(r.engine.GetY(), y0);
    r.engine.Print(r.engine.m_nFontTNR8, QStringLiteral("12,50"), 2, -1);
    const auto* value = r.dev->findText(QStringLiteral("12,50"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rect.topLeft(), QPoint(53 + 7 * 33, y0));
}

TEST(StampaTable, RowReachingTheFooterZoneMovesToTheNextPageUnderTheHeader)
{
    PrintDesktop desktop;
    RecordedEngine r;
    const int widths[3] = {100, 200, 100};
    const int aligns[3] = {0, 0, 0};
    const int headerWidths[2] = {300, 100};
    r.dialog.handler = [&](int page, int start) {
        if (start && page > 1) {
            // The header may use a layout of its own; the rows keep theirs.
            r.engine.SetTableColumns(2, headerWidths, aligns);
            r.engine.AddTableRecord(r.engine.m_nFontTNR10, QStringLiteral("Descrizione|Importo"), 1, 0);
        }
    };
    r.Open();
    r.engine.SetFooterHeight(300);
    r.engine.SetTableColumns(3, widths, aligns);
    // Rows end 50/114 inch above the footer zone: 6800 - 300 - 263 = 6237.
    r.engine.SetY(6100);
    r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("A1|Mattoni|12,50"), 2, 0);
    EXPECT_EQ(r.engine.GetY(), 6220);
    r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("A2|Sabbia|7,00"), 2, 0);

    const QList<QPair<int, int>> expected{{1, 1}, {1, 0}, {2, 1}};
    EXPECT_EQ(r.dialog.calls, expected);
    const auto* first = r.dev->findText(QStringLiteral("Mattoni"));
    const auto* header = r.dev->findText(QStringLiteral("Descrizione"));
    const auto* moved = r.dev->findText(QStringLiteral("Sabbia"));
    ASSERT_TRUE(first && header && moved);
    EXPECT_EQ(first->page, 1);
    EXPECT_EQ(header->page, 2);
    EXPECT_EQ(header->rect.top(), 53);
    EXPECT_EQ(moved->page, 2);
    EXPECT_EQ(moved->rect.top(), 53 + 83 + 53); // below the header row in Times New Roman 10
    EXPECT_EQ(moved->rect.left(), first->rect.left());
    EXPECT_EQ(r.dev->findText(QStringLiteral("7,00"))->rect.left(),
              r.dev->findText(QStringLiteral("12,50"))->rect.left());
}

TEST(StampaTable, CellsBreakAtBlanksAndLineFeeds)
{
    PrintDesktop desktop;
    RecordedEngine r;
    r.Open(false);
    const int widths[2] = {30, 30};
    const int aligns[2] = {0, 0};
    r.engine.SetTableColumns(2, widths, aligns); // 158 wide: four characters fit
    const int y0 = r.engine.GetY();
    r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("ab c de|x\ny"), 0, 0);
    EXPECT_EQ(TextsOf(*r.dev), (QStringList{QStringLiteral("ab c"), QStringLiteral("de"),
                                            QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(r.dev->findText(QStringLiteral("de"))->rect.top(), y0 + 67);
    EXPECT_EQ(r.dev->findText(QStringLiteral("y"))->rect.top(), y0 + 67);
    // A two-line row: rules above and below it, y past both lines.
    EXPECT_EQ(r.engine.GetY(), y0 + 53 + 2 * 67);
}

// Whatever its alignment, a cell's text breaks inside its column, a word wider than the column
// broken in it: every character prints, one line under the other, none past the column's edges.
TEST(StampaTable, EveryLineOfACellStaysInsideItsColumn)
{
    struct Case
    {
        const char* name;
        QString text;
        int width; // 1/114 inch
        int flags;
        int align;
        int lines;
    };
    // Times New Roman 8: 33 wide, 67 high. A column of 100/114 inch is 526 wide (15 characters),
    // one of 20 is 105 (3 characters).
    const QString vettore = QStringLiteral("Vettore: Autotrasporti Dell'Orto & Figli S.n.c. - Cesena (FC)");
    const QList<Case> cases{
        {"left", vettore, 100, 2, 2, 5},
        {"right-aligned by the column", vettore, 100, 2, 4, 5},
        {"every cell right-aligned", vettore, 100, 4, 0, 5},
        {"every cell centred", vettore, 100, 1, 0, 5},
        // 35 characters without a blank: 15 + 15 + 5.
        {"a code wider than its column", QStringLiteral("EL-CAVO-FG16OR16-3G2,5-ROTOLO-100MT"), 100, 2, 2, 3},
        {"a figure wider than its column", QStringLiteral("12,75"), 20, 2, 4, 2},
        {"a line feed", QStringLiteral("Posa\nin opera"), 100, 2, 4, 2},
        {"a text that fits", QStringLiteral("Tubo rame"), 100, 2, 4, 1},
    };
    PrintDesktop desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedEngine r;
        r.Open(false);
        r.engine.SetTableAlign(2);
        const int widths[2] = {c.width, 100};
        const int aligns[2] = {c.align, 2};
        r.engine.SetTableColumns(2, widths, aligns);
        const int y0 = r.engine.GetY();
        // At the printer's own left edge the row starts at the left margin (53), the first cell
        // a quarter padding (13) in.
        r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringList{c.text, QStringLiteral("accanto")}, c.flags,
                                r.dev->printableOffset().x());
        const int left = 53 + 13;
        const int right = left + (c.width * 600 + 57) / 114;
        QString printed;
        int j = 0;
        for (const auto& op : r.dev->texts()) {
            if (op.text == QStringLiteral("accanto")) {
                EXPECT_GT(op.rect.left(), right);
                continue;
            }
            printed += op.text;
            EXPECT_GE(op.rect.left(), left) << op.text.toStdString();
            EXPECT_LE(op.rect.left() + op.rect.width(), right) << op.text.toStdString();
            EXPECT_EQ(op.rect.top(), y0 + j++ * 67) << op.text.toStdString();
        }
        EXPECT_EQ(j, c.lines);
        QString expected = c.text;
        expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        EXPECT_EQ(printed.remove(QLatin1Char(' ')), expected);
        // The row is as high as its longest cell.
        EXPECT_EQ(r.engine.GetY(), y0 + 53 + c.lines * 67);
    }
}

// A row that would not end above the foot moves whole to the next page, under the header the
// page start prints, once the page holds a row of its table; the page's first row, and a row
// longer than a whole page, start where they are and go on, page after page, every line once.
TEST(StampaTable, ARowThatDoesNotFitMovesWholeToTheNextPage)
{
    struct Case
    {
        const char* name;
        int y;
        int lines;
        bool rowBefore; // a one-line row of the table ends at y
        int firstPage;
        bool carried; // its lines go on over the next pages
    };
    // Rows end 50/114 inch above a foot of 300: 6800 - 300 - 263 = 6237. A row of n lines of
    // 67 needs n * 67 + 26 below its top.
    const QList<Case> cases{
        {"three lines from 6140: the first fits, the third would not", 6140, 3, true, 2, false},
        {"three lines from 6030 end at 6257", 6030, 3, true, 2, false},
        {"three lines from 6000 end at 6227", 6000, 3, true, 1, false},
        {"the page's first row starts where it is", 6140, 3, false, 1, true},
        {"longer than a page", 3000, 120, true, 1, true},
    };
    PrintDesktop desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedEngine r;
        r.dialog.handler = [&](int page, int start) {
            if (start && page > 1) {
                const int w[1] = {400};
                const int a[1] = {0};
                r.engine.SetTableColumns(1, w, a);
                r.engine.AddTableRecord(r.engine.m_nFontTNR10, QStringLiteral("Descrizione"), 1, 0);
            }
        };
        r.Open();
        r.engine.SetFooterHeight(300);
        const int widths[2] = {100, 100};
        const int aligns[2] = {0, 0};
        r.engine.SetTableColumns(2, widths, aligns);
        // A one-line row takes 67 and the rules' 53.
        r.engine.SetY(c.rowBefore ? c.y - 120 : c.y);
        if (c.rowBefore) r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringLiteral("prima|x"), 2, 0);
        ASSERT_EQ(r.engine.GetY(), c.y);
        QStringList righe;
        for (int i = 0; i < c.lines; ++i)
            righe << QStringLiteral("riga%1").arg(i, 3, 10, QLatin1Char('0'));
        r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringList{righe.join(QLatin1Char('\n')), QStringLiteral("x")}, 2, 0);

        const auto* first = r.dev->findText(righe.first());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->page, c.firstPage);
        EXPECT_EQ(r.dev->findText(QStringLiteral("Richiedi la stampa separata (continua...)")), nullptr);
        EXPECT_TRUE(desktop.boxes.isEmpty());
        desktop.boxes.clear();
        int page = c.firstPage;
        for (const QString& riga : righe) {
            int times = 0;
            for (const auto& op : r.dev->texts())
                times += op.text == riga ? 1 : 0;
            EXPECT_EQ(times, 1) << riga.toStdString();
            const auto* op = r.dev->findText(riga);
            ASSERT_NE(op, nullptr) << riga.toStdString();
            // In order, page after page; on one page when it moved whole.
            EXPECT_GE(op->page, page);
            page = op->page;
            if (!c.carried) {
                EXPECT_EQ(op->page, c.firstPage);
            }
            EXPECT_LE(op->rect.bottom(), 6237);
            if (op->page > 1) {
                const auto* header = r.dev->findText(QStringLiteral("Descrizione"));
                ASSERT_NE(header, nullptr);
                EXPECT_GT(op->rect.top(), header->rect.bottom());
            }
        }
        EXPECT_EQ(page > c.firstPage, c.carried);
    }
}

TEST(StampaFooter, AdvertisingTextSplitsAroundTheRule)
{
    struct Case
    {
        int length;
        bool split;
    };
    const QList<Case> cases{{0, false}, {150, false}, {151, true}, {300, true}};
    PrintDesktop desktop;
    CompanyHeader header;
    for (const Case& c : cases) {
        QString text;
        for (int i = 0; text.size() < c.length; ++i)
            text += QStringLiteral("parola%1 ").arg(i % 10);
        text = text.left(c.length);
        theApp.m_strSPub = text;
        RecordedEngine r;
        r.Open(false);
        r.engine.SetY(6000);
        r.engine.PrintFooter();
        const QStringList texts = TextsOf(*r.dev);
        ASSERT_EQ(texts.size(), c.split ? 4 : 3) << c.length;
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral(" < Pag 1 >"));
        const QString lower = texts[texts.size() - 3];
        if (c.split) {
            EXPECT_EQ(texts[0] + lower.mid(1, lower.size() - 2), text);
            EXPECT_TRUE(lower.startsWith(QStringLiteral("  ")));
        } else {
            EXPECT_EQ(lower, QStringLiteral(" %1 ").arg(text));
        }
        // The page label right-aligned at the right margin; the credit line runs upwards.
        const auto label = r.dev->texts()[texts.size() - 2];
        EXPECT_EQ(label.rect.right() + 1, 4800 - 53);
        EXPECT_EQ(r.dev->texts().last().font.escapement, 900);
    }
}

namespace {

// Words that differ, so that a missing piece shows, up to `length` characters.
QString FooterWords(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("w%1 ").arg(i, 3, 10, QLatin1Char('0'));
    return text.left(length);
}

// The footer printed by `r` from `y` with the advertising text in theApp: the index of the page
// number among the device's texts (-1 when missing).
int FooterFrom(RecordedEngine& r, int y)
{
    r.Open(false);
    r.engine.SetY(y);
    r.engine.PrintFooter();
    const QList<RecordingDevice::Op> ops = r.dev->texts();
    for (int i = int(ops.size()) - 1; i >= 0; --i)
        if (ops[i].text == QStringLiteral(" < Pag 1 >")) return i;
    return -1;
}

} // namespace

// A text longer than two foot lines prints whole: the lines above the rule in order, the last
// one beside the page number, none wider than the page, none over another, all on the page.
TEST(StampaFooter, LongAdvertisingTextPrintsWholeOnAsManyLinesAsItNeeds)
{
    PrintDesktop desktop;
    CompanyHeader header;
    for (const int length : {301, 400, 700}) {
        SCOPED_TRACE(length);
        const QString text = FooterWords(length);
        theApp.m_strSPub = text;
        RecordedEngine r;
        const int page = FooterFrom(r, 6000);
        const QList<RecordingDevice::Op> ops = r.dev->texts();
        ASSERT_GE(page, 2);
        // Upper lines, then the lower one as " %s ".
        QString joined;
        for (int i = 0; i < page - 1; ++i)
            joined += ops[i].text;
        const QString lower = ops[page - 1].text;
        ASSERT_TRUE(lower.startsWith(QLatin1Char(' ')) && lower.endsWith(QLatin1Char(' ')));
        EXPECT_EQ(joined + lower.mid(1, lower.size() - 2), text);
        EXPECT_GE(page, (length + 149) / 150); // lines of at most 150 characters
        for (int i = 0; i < page; ++i) {
            EXPECT_GE(ops[i].rect.left(), 53) << i;
            EXPECT_LE(ops[i].rect.right(), 4800 - 53) << i;
            EXPECT_LE(ops[i].rect.bottom(), 6800) << i;
            if (i > 0) {
                EXPECT_GE(ops[i].rect.top(), ops[i - 1].rect.bottom()) << i;
            }
        }
        EXPECT_EQ(ops[page].rect.top(), ops[page - 1].rect.top());
        // The blue rule between the upper lines and the last one.
        const QList<RecordingDevice::Op> lines = OpsOf(*r.dev, Kind::Line);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_GT(lines.last().rect.top(), ops[page - 2].rect.top());
        EXPECT_LT(lines.last().rect.top(), ops[page - 1].rect.top());
    }
}

// A window whose foot leaves the footer less room than its advertising text's lines: the text
// takes the lines that fit between the window's foot and the page's end, the last ending with
// "…", and nothing of the footer rises over the window's foot (before, the footer started higher,
// over the window's last rows).
TEST(StampaFooter, LongAdvertisingTextKeepsToTheRoomUnderTheWindowsFoot)
{
    PrintDesktop desktop;
    CompanyHeader header;
    const QString text = FooterWords(1200);
    theApp.m_strSPub = text;
    // Room for the rule, the page number and a few lines of 6 points (76 each here) below y.
    for (const int y : {6800 - 500, 6800 - 300}) {
        SCOPED_TRACE(y);
        RecordedEngine r;
        const int page = FooterFrom(r, y);
        const QList<RecordingDevice::Op> ops = r.dev->texts();
        ASSERT_GE(page, 2);
        const int upper = page - 1;
        EXPECT_LT(upper, 6);
        EXPECT_TRUE(ops[upper - 1].text.endsWith(QChar(0x2026))) << qPrintable(ops[upper - 1].text);
        for (int i = 0; i <= page; ++i) {
            EXPECT_GE(ops[i].rect.top(), y) << i;
            EXPECT_LE(ops[i].rect.bottom(), 6800) << i;
        }
        // Every upper line but the cut one whole, in order, from the text's start.
        QString joined;
        for (int i = 0; i + 1 < upper; ++i)
            joined += ops[i].text;
        EXPECT_TRUE(text.startsWith(joined));
    }
}

TEST(StampaPrinter, KubeInThePrinterNameAfterItsFirstCharacterSelectsTheCompactForm)
{
    const QList<QPair<QString, int>> cases{{QString(), -1},
                                           {QStringLiteral("HP LaserJet"), -1},
                                           {QStringLiteral("EPSON KUBE 80"), 6},
                                           {QStringLiteral("KUBE80"), 0}};
    PrintDesktop desktop;
    for (const auto& c : cases) {
        QS_Stampa engine;
        engine.SetPrintDevice(std::make_unique<RecordingDevice>());
        engine.m_strStampante = c.first;
        ASSERT_EQ(engine.SelectPrinter(), 0);
        EXPECT_EQ(engine.m_nPosKube, c.second) << c.first.toStdString();
    }
}

TEST(StampaPrinter, CancelledPrinterDialogPrintsNothing)
{
    PrintDesktop desktop;
    QS_Stampa engine;
    EXPECT_EQ(engine.SelectPrinter(), -1);
    EXPECT_EQ(desktop.printerDialogs, 1);
    EXPECT_TRUE(desktop.boxes.isEmpty());
    // Nothing to print on: the document calls do no harm.
    engine.StartPrint();
    EXPECT_EQ(engine.StartPage(), -1);
    EXPECT_FALSE(engine.Print(engine.m_nFontTNR8, QStringLiteral("testo")));
    engine.EndPage();
    engine.EndPrint();
}
