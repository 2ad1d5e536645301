// Texts of any length, as another program may leave them in the database: the engine breaks them
// into lines with work in proportion to their length (counted on the recording device, not
// timed), lets them go on over the pages they need in the page's body, ends them with "…" where
// their place is a page's head or foot, and says at most once that something fell outside.
#include "PrintTestSupport.h"

#include "app/MainApp.h"

#include <gtest/gtest.h>

namespace {

using K = QS_Stampa::ColumnKind;

// Words that differ, so that a missing or repeated piece shows.
QString Parole(int lunghezza, const QString& radice = QStringLiteral("parola"), int ogniCapoverso = 0)
{
    QString s;
    s.reserve(lunghezza + 16);
    for (int i = 0; s.size() < lunghezza; ++i) {
        s += radice + QString::number(i);
        s += ogniCapoverso > 0 && i % ogniCapoverso == ogniCapoverso - 1 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    s.truncate(lunghezza);
    return s;
}

QString SenzaSpazi(QString s)
{
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Every two texts of one page whose boxes cross (the credit line, upright, aside).
QStringList Sovrapposti(const RecordingDevice& dev)
{
    QStringList out;
    const QList<RecordingDevice::Op> t = dev.texts();
    for (int i = 0; i < t.size(); ++i)
        for (int j = i + 1; j < t.size(); ++j)
            if (t[i].page == t[j].page && t[i].font.escapement == 0 && t[j].font.escapement == 0 &&
                t[i].rect.intersects(t[j].rect))
                out << QStringLiteral("p%1 '%2' x '%3'").arg(t[i].page).arg(t[i].text.left(30), t[j].text.left(30));
    return out;
}

} // namespace

// The characters measured to lay out a text four times as long are about four times as many,
// whatever the text: words, one word without a blank, paragraphs, a code of many pieces; printed
// as a text of the page, in a text cell and in a code cell. Every character is printed, once.
TEST(TestiLunghi, LeRigheCostanoQuantoIlTesto)
{
    struct Testo
    {
        const char* nome;
        QString (*fai)(int);
    };
    const Testo testi[] = {
        {"parole", [](int n) { return Parole(n); }},
        {"una parola sola", [](int n) { return QString(n, QLatin1Char('x')); }},
        {"capoversi", [](int n) { return Parole(n, QStringLiteral("riga"), 12); }},
        {"codice a pezzi", [](int n) { return QStringLiteral("AB-CD/").repeated(n / 6); }},
    };
    enum Dove { Pagina, CellaTesto, CellaCodice };
    PrintDesktop desktop;
    for (const Testo& t : testi)
        for (const Dove dove : {Pagina, CellaTesto, CellaCodice}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(t.nome)).arg(int(dove)).toStdString());
            qint64 misurati[2] = {};
            for (int k = 0; k < 2; ++k) {
                const QString testo = t.fai(k == 0 ? 10000 : 40000);
                RecordedEngine r;
                r.Open(false);
                const int w[1] = {440};
                const int a[1] = {2};
                const K kind[1] = {dove == CellaCodice ? K::Code : K::Text};
                r.engine.SetTableColumns(1, w, a, kind);
                const qint64 prima = r.dev->measured;
                if (dove == Pagina)
                    r.engine.Print(r.engine.m_nFontTNR8, testo, 2, 0);
                else
                    r.engine.AddTableRecord(r.engine.m_nFontTNR8, QStringList{testo}, 2);
                misurati[k] = r.dev->measured - prima;
                QString stampato;
                for (const auto& op : r.dev->texts())
                    stampato += op.text;
                EXPECT_EQ(SenzaSpazi(stampato), SenzaSpazi(testo));
                EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_LT(double(misurati[1]) / double(qMax<qint64>(1, misurati[0])), 5.0)
                << misurati[0] << " -> " << misurati[1];
        }
}

// A firm name and an advertising text of a million characters, a client's name and a foot's
// note of 30,000, in a document of three pages: the head keeps half the room above the
// foot for the rows, each text ends with "…" where its place ends, every row prints once,
// nothing lies over another text or off the page, no box comes, and no page measures more than
// its lines (the name is never measured whole).
TEST(TestiLunghi, InTestaEPiedeUnTestoFiniscePuntiniAlSuoPosto)
{
    PrintDesktop desktop;
    CompanyHeader header;
    theApp.m_strNome = Parole(1000000, QStringLiteral("Ditta"));
    theApp.m_strSPub = Parole(1000000, QStringLiteral("pubblicita"));
    const QString cliente = Parole(30000, QStringLiteral("cliente"));
    const QString nota = Parole(30000, QStringLiteral("nota"));
    RecordedEngine r;
    const int w2[2] = {640, 200};
    const int a2[2] = {2, 2};
    const int w3[3] = {80, 400, 100};
    const int a3[3] = {2, 2, 4};
    const K k3[3] = {K::Code, K::Text, K::Figure};
    const int piede = 1400;
    r.dialog.handler = [&](int, int start) {
        QS_Stampa& s = r.engine;
        if (start) {
            s.PrintLetterhead();
            s.Print(s.m_nFontTNR12, cliente, 2, 490);
            s.SetTableColumns(3, w3, a3, k3);
            s.AddTableRecord(s.m_nFontTNR10, QStringLiteral("Codice|Descrizione|Importo"), 1);
            return;
        }
        s.SetY(6800 - piede);
        s.SetTableColumns(2, w2, a2);
        s.AddTableRecord(s.m_nFontTNR8, QStringList{nota, QStringLiteral(" ")}, 20);
        s.PrintFooter();
    };
    r.engine.SelectPrinter(QString(), 1);
    r.engine.StartPrint();
    r.engine.SetMargins(10, 0, 10, 10);
    r.engine.SetLineSpacing(5);
    r.engine.SetFooterHeight(piede);
    r.engine.EnablePageCallback();
    r.engine.StartPage();
    r.engine.SetTableColumns(3, w3, a3, k3);
    for (int i = 0; i < 60; ++i)
        r.engine.AddTableRecord(r.engine.m_nFontTNR10,
                                QStringList{QStringLiteral("C%1").arg(i), QStringLiteral("riga%1").arg(i),
                                            QStringLiteral("%1,00").arg(i)},
                                2);
    r.engine.EndPage();

    EXPECT_TRUE(desktop.boxes.isEmpty()) << desktop.boxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(r.dev->pages, 2);
    EXPECT_LT(r.dev->measured, 1000000);
    const QList<RecordingDevice::Op> t = r.dev->texts();
    for (int i = 0; i < 60; ++i) {
        int volte = 0;
        for (const auto& op : t)
            volte += op.text == QStringLiteral("riga%1").arg(i);
        EXPECT_EQ(volte, 1) << "riga" << i;
    }
    for (const auto& op : t)
        if (op.font.escapement == 0) {
            EXPECT_GE(op.rect.top(), 0) << op.text.left(40).toStdString();
            EXPECT_LE(op.rect.bottom(), 6800) << op.text.left(40).toStdString();
            EXPECT_LE(op.rect.right(), 4800) << op.text.left(40).toStdString();
        }
    EXPECT_EQ(Sovrapposti(*r.dev), QStringList());
    // Each long text begins where it should and ends, cut, on every page.
    const QChar puntini(0x2026);
    for (int p = 1; p <= r.dev->pages; ++p) {
        SCOPED_TRACE(p);
        QStringList pagina;
        for (const auto& op : t)
            if (op.page == p) pagina << op.text;
        const QString tutto = pagina.join(QLatin1Char('\n'));
        for (const QString& inizio : {QStringLiteral("Ditta0 Ditta1"), QStringLiteral("cliente0 cliente1"),
                                      QStringLiteral("nota0 nota1"), QStringLiteral("pubblicita0 pubblicita1")})
            EXPECT_TRUE(tutto.contains(inizio)) << inizio.toStdString();
        EXPECT_GE(tutto.count(puntini), 4);
    }
    // The head of the first page ends by half the room above the foot, give or take the one
    // line each of its texts after the name keeps.
    const RecordingDevice::Op* titoli = r.dev->findText(QStringLiteral("Codice"));
    ASSERT_TRUE(titoli);
    EXPECT_LT(titoli->rect.top(), 53 + (6800 - piede - 53) / 2 + 600);
}
