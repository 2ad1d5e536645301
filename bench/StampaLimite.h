// The limit of a printed document, written with plain Qt: a QPdfWriter on A4 at the program's
// 600 dpi and one QPainter. Each page gets the head (the firm's lines and a rule), the table's
// heading, as many rows as fit (the widest cell wrapped over its lines, a rule under each row) and
// the foot; the file is written. The print benchmarks set it beside the program's own print of
// the same rows.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace bench {

struct StampaLimite
{
    QStringList testa;              // the head's lines, the first in large type
    QStringList colonne;            // the table's heading
    std::vector<int> larghezze;     // the columns' widths, in tenths of a millimetre
    QList<QStringList> righe;       // the rows' cells
    QString piede;                  // the foot's line; "%1" takes the page number
    int righePerPagina = 0;         // rows a page holds at most (0: as many as fit), to print as
                                    // many pages as the program's print of the same rows
};

// The rows of the document `id` by `sql` (its one parameter), the first `testi` columns as text and
// the others as the office reads money, "1.234,56", into `s.righe`.
inline void LeggiRighe(StampaLimite& s, sqlite3* h, const char* sql, int id, int testi)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, id);
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const int colonne = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList r;
        for (int c = 0; c < testi; ++c)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        for (int c = testi; c < colonne; ++c)
            r << it.toString(sqlite3_column_double(st, c), 'f', 2);
        s.righe << r;
    }
    sqlite3_finalize(st);
}

// Prints `s` to the PDF file `file`; the pages printed.
inline int StampaPdfLimite(const QString& file, const StampaLimite& s)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter p(&pdf);
    const double mm = 600 / 25.4;
    const QFont grande(QStringLiteral("Times New Roman"), 12, QFont::Bold);
    const QFont medio(QStringLiteral("Times New Roman"), 10);
    const QFont piccolo(QStringLiteral("Times New Roman"), 8);
    const int larghezza = pdf.width(), altezza = pdf.height();
    const int altezzaPiede = int(12 * mm);
    int pagine = 1, y = 0;
    auto riga = [&](const QStringList& celle, const QFont& f, bool bAcapo) {
        p.setFont(f);
        int h = QFontMetrics(f, &pdf).height();
        std::vector<QRect> rett;
        int x = 0;
        for (size_t c = 0; c < s.larghezze.size() && int(c) < celle.size(); ++c) {
            const int w = int(s.larghezze[c] * mm / 10);
            QRect r = p.boundingRect(QRect(x, 0, w, altezza), bAcapo ? Qt::TextWordWrap : 0, celle[int(c)]);
            h = std::max(h, r.height());
            rett.emplace_back(x, 0, w, 0);
            x += w;
        }
        return std::make_pair(h, rett);
    };
    auto testaPagina = [&] {
        y = 0;
        for (int i = 0; i < s.testa.size(); ++i) {
            p.setFont(i == 0 ? grande : piccolo);
            const QRect r = p.boundingRect(QRect(0, y, larghezza, altezza), 0, s.testa[i]);
            p.drawText(r, 0, s.testa[i]);
            y += r.height();
        }
        p.drawLine(0, y + 10, larghezza, y + 10);
        y += int(3 * mm);
        const auto [h, rett] = riga(s.colonne, medio, false);
        for (size_t c = 0; c < rett.size(); ++c)
            p.drawText(QRect(rett[c].x(), y, rett[c].width(), h), 0, s.colonne[int(c)]);
        y += h;
        p.drawLine(0, y, larghezza, y);
    };
    auto piedePagina = [&] {
        p.setFont(piccolo);
        p.drawLine(0, altezza - altezzaPiede, larghezza, altezza - altezzaPiede);
        p.drawText(QRect(0, altezza - altezzaPiede + 10, larghezza, altezzaPiede), Qt::AlignRight,
                   s.piede.arg(pagine));
    };
    testaPagina();
    int nellaPagina = 0;
    for (const QStringList& celle : s.righe) {
        const auto [h, rett] = riga(celle, piccolo, true);
        if (y + h > altezza - altezzaPiede || (s.righePerPagina > 0 && nellaPagina == s.righePerPagina)) {
            nellaPagina = 0;
            piedePagina();
            pdf.newPage();
            ++pagine;
            testaPagina();
            p.setFont(piccolo);
        }
        for (size_t c = 0; c < rett.size(); ++c)
            p.drawText(QRect(rett[c].x(), y, rett[c].width(), h), Qt::TextWordWrap, celle[int(c)]);
        y += h;
        p.drawLine(0, y, larghezza, y);
        ++nellaPagina;
    }
    piedePagina();
    p.end();
    return pagine;
}

} // namespace bench
