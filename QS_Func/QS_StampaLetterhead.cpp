// Letterhead and page footer of QS_Stampa, from the company header of the application.
#include "QS_Stampa.h"

#include "app/MainApp.h"

#include <QStringList>

namespace {

const QString kCredit = QStringLiteral("Stampato con Zelmor - Fatturazione & Magazzino");
// Lines of the advertising text above the foot's rule, at most: the foot has its place.
constexpr int kMaxRighePubblicita = 6;
// Lines of the firm's name beside the logo, and of each line of the letterhead under it: the
// letterhead stands on every page, the page's own lines need the rest.
constexpr int kRigheNome = 3;
constexpr int kRigheLinea = 2;

// Sets a flag of the engine for a scope and clears it on every way out.
struct Flag
{
    explicit Flag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Flag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

bool QS_Stampa::PrintLetterhead()
{
    const bool compact = m_nPosKube > 0;
    // A print that fails half-way leaves the page free to break again.
    const Flag noBreak(m_bNoBreak);
    const COLORREF colour = m_crText;
    if (!NewLines(m_nFontCooper, 1)) return false;
    PrintBitmap(256, 2, QSize(90, 90), compact ? 0 : 20);
    SetFontFace(m_nFontCooper, 3);
    // Each text in the lines its place has, as it will print.
    const auto inPlace = [&](int font, const QString& text, int flags, int x, int lines) {
        return TextLines(font, text, flags, x, 0, lines).join(QLatin1Char('\n'));
    };

    if (!compact) {
        if (!NewLines(m_nFontTNR6, 1)) return false;
        SetTextColor(m_crBlu);
        const bool name = Print(m_nFontCooper, inPlace(m_nFontCooper, theApp.m_strNome, 2 + 8, -1, kRigheNome), 2 + 8, -1);
        SetTextColor(colour);
        if (!name) return false;
        // The fiscal line stands right-aligned on the name's last line when it fits beside it
        // and on the line below when not: a long firm name never runs over it.
        const QString fiscal = inPlace(m_nFontTNR8B, theApp.m_strLineaFiscale + QLatin1Char(' '), 4, -1, kRigheLinea);
        SelectFont(m_nFontTNR8B);
        const int fiscalLeft = m_szPage.width() - m_nMarginRight - Extent(fiscal).width();
        if (m_nX + ConvX(10) > fiscalLeft || fiscal.contains(QLatin1Char('\n'))) {
            SelectFont(m_nFontCooper);
            m_nY += Extent(QStringLiteral("A")).height() + ConvY(m_nLineSpacing);
        }
        m_nY += ConvY(6);
        if (!Print(m_nFontTNR8B, fiscal, 4, -1)) return false;
        m_nY -= 20;
        DrawHLine(PS_SOLID, 120, 0, 0, m_crBlu);
        m_nY += 20;
        const QString joined = theApp.m_strLineaIndirizzo + QLatin1Char(' ') + theApp.m_strLineaContatti;
        if (joined.size() < 141) {
            if (!Print(m_nFontTNR8B, joined, 2, 120)) return false;
        } else {
            for (const QString& line : {theApp.m_strLineaIndirizzo, theApp.m_strLineaContatti})
                if (!Print(m_nFontTNR8B, inPlace(m_nFontTNR8B, line, 2, 120, kRigheLinea), 2, 120)) return false;
        }
        if (theApp.m_strSuplem.size() > 3 &&
            !Print(m_nFontTNR8B, inPlace(m_nFontTNR8B, theApp.m_strSuplem, 2, 120, kRigheLinea), 2, 120))
            return false;
    } else {
        if (!NewLines(m_nFontTNR6, 1)) return false;
        m_nY -= 20;
        SetTextColor(m_crBlu);
        const bool name = Print(m_nFontCooper, theApp.m_strNome.left(20), 2, 120);
        SetTextColor(colour);
        if (!name) return false;
        DrawHLine(PS_SOLID, 120, 0, 0, m_crBlu);
        m_nY += 10;
        if (!Print(m_nFontTNR8B,
                   inPlace(m_nFontTNR8B, theApp.m_strLineaIndirizzo + QStringLiteral("     ") + theApp.m_strLineaContatti,
                           2, 120, kRigheLinea),
                   2, 120))
            return false;
        if (!Print(m_nFontTNR8B, theApp.m_strLineaFiscale.left(18) + QLatin1Char(' '), 2, 120)) return false;
    }

    return NewLines(m_nFontCooper, 1);
}

QStringList QS_Stampa::FooterUpperLines() const
{
    const QString& text = theApp.m_strSPub;
    const int n = int(text.size());
    // The last part, up to 150 characters from a blank, prints beside the page number under the
    // rule; the text before it on lines of at most 150 characters above the rule, broken at
    // blanks, up to the lines the foot has: the last of them ends with "…" when the text goes on.
    QStringList upper;
    if (n <= 150) return upper;
    int b = int(text.indexOf(QLatin1Char(' '), n - 150));
    if (b < 0) b = n - 150;
    // Up to 300 characters the part above the rule is one line, however long.
    for (int from = 0; from < b;) {
        if (upper.size() == kMaxRighePubblicita) {
            upper.last() = upper.last().trimmed() + QChar(0x2026);
            break;
        }
        int cut = b;
        if (n > 300 && b - from > 150) {
            const int blank = int(text.lastIndexOf(QLatin1Char(' '), from + 149));
            cut = blank > from ? blank + 1 : from + 150;
        }
        upper << text.mid(from, cut - from);
        from = cut;
    }
    return upper;
}

int QS_Stampa::FooterNeed()
{
    if (!m_pDC || m_nFontTNR6 < 0 || m_nFontTNR8 < 0) return 0;
    const int font = m_nCurFont;
    SelectFont(m_nFontTNR6);
    const int h6 = Extent(QStringLiteral("A")).height() + ConvY(m_nLineSpacing);
    SelectFont(m_nFontTNR8);
    const int h8 = Extent(QStringLiteral("A")).height() + ConvY(m_nLineSpacing);
    SelectFont(font);
    return int(FooterUpperLines().size()) * h6 + 40 + h8;
}

void QS_Stampa::PrintFooter()
{
    const Flag noBreak(m_bNoBreak);
    const Flag footer(m_bInFooter);
    const QString& text = theApp.m_strSPub;
    const int n = int(text.size());
    QStringList upper = FooterUpperLines();
    QString lower = text;
    if (n > 150) {
        int b = int(text.indexOf(QLatin1Char(' '), n - 150));
        if (b < 0) b = n - 150;
        lower = text.mid(b);
    }
    if (m_pDC && !upper.isEmpty()) {
        SelectFont(m_nFontTNR6);
        const int h6 = Extent(QStringLiteral("A")).height() + ConvY(m_nLineSpacing);
        SelectFont(m_nFontTNR8);
        const int h8 = Extent(QStringLiteral("A")).height();
        // The foot ends with the page, under what the window printed above it: the advertising
        // text takes the lines that fit there, the last ending with "…" when it goes on. Only a
        // foot without room for one line starts higher.
        const int fit = qMax(1, (m_szPage.height() - m_nY - 40 - h8) / qMax(1, h6));
        if (upper.size() > fit) {
            upper.resize(fit);
            if (!upper.last().endsWith(QChar(0x2026))) upper.last() = upper.last().trimmed() + QChar(0x2026);
        }
        const int bottom = m_nY + int(upper.size()) * h6 + 40 + h8;
        if (bottom > m_szPage.height()) m_nY -= bottom - m_szPage.height();
    }
    if (!upper.isEmpty()) {
        m_nY += 20;
        for (const QString& line : upper)
            Print(m_nFontTNR6, line, 1, 0);
        m_nY -= 20;
    }
    m_nY += 20;
    DrawHLine(PS_SOLID, 0, 0, 0, m_crBlu);
    m_nY += 20;
    Print(m_nFontTNR6, QStringLiteral(" %1 ").arg(lower), 1 + 8, 0);
    Print(m_nFontTNR8, QStringLiteral(" < Pag %1 >").arg(m_nPage), 4, 0);
    if (m_nPosKube < 1) PrintCreditLine();
}

void QS_Stampa::PrintCreditLine()
{
    if (!m_pDC) return;
    const int previousFont = m_nCurFont;
    SelectFont(m_nFontTNR4);
    const int h = Extent(QStringLiteral("A")).height();
    const int w = Extent(kCredit).width();
    QPoint at;
    if (SetFontRotation(m_nFontTNR4, 90) == -1)
        at = QPoint(m_szPage.width() / 2 - w / 2, m_szPage.height() - h);
    else
        at = QPoint(h, m_szPage.height() / 2 + w / 2);
    const COLORREF colour = SetTextColor(RGB(0, 0, 255));
    m_pDC->textOut(at.x(), at.y(), kCredit);
    SetTextColor(colour);
    SelectFont(previousFont);
}
