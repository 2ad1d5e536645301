// What a document kind changes in the shared editor: the number it proposes, how its amounts
// and totals are written, and the stock pairs a save recomputes.
#include "DocumentoFixture.h"

#include "app/NumberText.h"

#include <QDateTime>

namespace {

// An estimate whose variant a test reshapes before it opens.
class PreventivoVariante : public DlgPreventivo
{
public:
    using EditorDocumento::ProponiNumero;
    using EditorDocumento::TestoImporto;
    VarianteDocumento& V() { return m_v; }
    // The totals by the variant's rule with discount S, expenses E and the extra rate box V.
    TotaliDocumento Totali(double S, double E, double V)
    {
        m_strScontoU = FormatMoney(S);
        m_strSpese = FormatMoney(E);
        m_strIvaSup = FormatMoney(V);
        SommaRighe([](int, double) {});
        return TotaliDellaTabella(false);
    }
};

struct Proposta
{
    const char* nome;
    PropostaNumero proposta;
    QStringList righe; // "COD|yyyy-mm-dd" stored in PREVENTIVI before the proposal
    const char* atteso;
};

PropostaNumero Base(PropostaNumero::Base b, const char* primo, const char* formato)
{
    PropostaNumero p;
    p.nBase = b;
    p.strPrimo = QString::fromLatin1(primo);
    p.szFormato = formato;
    return p;
}

} // namespace

class Varianti : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    }
    void TearDown() override
    {
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }
};

TEST_F(Varianti, NumeroPropostoPerVariante)
{
    const PropostaNumero annuale;
    const PropostaNumero identita = Base(PropostaNumero::UltimaIdentita, "0001", "%d");
    const PropostaNumero certificato = Base(PropostaNumero::Annuale, "001", "%d");
    const Proposta casi[] = {
        {"annuale, vuoto", annuale, {}, "0001"},
        {"annuale, ultimo dell'anno", annuale, {"0007|2026-01-10", "0041|2026-02-01"}, "0042"},
        {"annuale, solo l'anno scorso", annuale, {"0041|2025-12-30"}, "0001"},
        {"annuale, numero non numerico", annuale, {"A/5|2026-02-01"}, ""},
        {"identita, vuoto", identita, {}, "0001"},
        {"identita, qualunque numero", identita, {"XYZ|2025-01-01", "7|2024-01-01"}, "(newest ID + 1)"},
        {"certificato, primo dell'anno", certificato, {"9|2025-05-05"}, "001"},
        {"certificato, poi", certificato, {"001|2026-01-02"}, "2"},
    };
    for (const Proposta& c : casi) {
        exec(QStringLiteral("DELETE FROM PREVENTIVI"));
        for (const QString& r : c.righe) {
            const QStringList p = r.split(QLatin1Char('|'));
            exec(QStringLiteral("INSERT INTO PREVENTIVI (COD, DATA) VALUES ('%1', #%2#)")
                     .arg(p[0], QString(p[1]).replace(QLatin1Char('-'), QLatin1Char('/'))));
        }
        PreventivoVariante d;
        d.V().proposta = c.proposta;
        ASSERT_TRUE(d.ProponiNumero()) << c.nome;
        if (c.proposta.nBase == PropostaNumero::UltimaIdentita && !c.righe.isEmpty())
            EXPECT_EQ(d.m_strCodice, QString::number(ultimo("PREVENTIVI").toInt() + 1)) << c.nome;
        else
            EXPECT_EQ(d.m_strCodice, QString::fromLatin1(c.atteso)) << c.nome;
    }
}

TEST_F(Varianti, ImportoETotaliPerPolitica)
{
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    PreventivoVariante d;
    Apri(d);
    d.m_strCliente = QStringLiteral("x");
    // At the cent, or with the price's own decimals.
    EXPECT_EQ(d.TestoImporto(QStringLiteral("10,5"), 0, 3), QStringLiteral("31.50"));
    d.V().totali.bDecimaliPrezzo = true;
    EXPECT_EQ(d.TestoImporto(QStringLiteral("10,5"), 0, 3), QStringLiteral("31,5"));
    EXPECT_EQ(d.TestoImporto(QStringLiteral("10,5"), 10, 3), QStringLiteral("28,4"));
    EXPECT_EQ(d.TestoImporto(QStringLiteral("10,50"), 10, 3), QStringLiteral("28,35"));

    // Spread over the lines' rates: without lines, discount and costs carry no VAT.
    RegolaTotali ripartita;
    ripartita.nAliquota = RegolaTotali::Ripartita;
    d.V().totali.regola = ripartita;
    TotaliDocumento t = d.Totali(100, 50, 22);
    EXPECT_DOUBLE_EQ(t.dImponibile, -50);
    EXPECT_DOUBLE_EQ(t.dIva, 0);

    // One line of 1.000 at 10 %: discount 100 and costs 50 at the line's rate, not at 22 or 20.
    Riga(d, 0, QStringLiteral("A1"));
    d.Griglia()->SetItemText(0, COL_IMPORTO, QStringLiteral("1000"));
    d.Griglia()->SetItemText(0, COL_IVA, QStringLiteral("10"));
    t = d.Totali(100, 50, 22);
    EXPECT_EQ(FormatMoney(t.dImponibile), QStringLiteral("950,00"));
    EXPECT_EQ(FormatMoney(t.dIva), QStringLiteral("95,00"));
    EXPECT_EQ(FormatMoney(t.dTotale), QStringLiteral("1.045,00"));
    // The document's own extra rate where the variant keeps one: no line at 22 %, so the net
    // discount of 50 goes onto the 10 % line (950 × 10 %) instead of a row of −11,00 at 22 %.
    RegolaTotali ulteriore;
    ulteriore.nAliquota = RegolaTotali::Ulteriore;
    d.V().totali.regola = ulteriore;
    t = d.Totali(100, 50, 22);
    EXPECT_EQ(FormatMoney(t.dIva), QStringLiteral("95,00"));
    // Net expenses at a rate without lines make a row of their own: 1.050 and 50 × 22 % + 100.
    t = d.Totali(0, 50, 22);
    EXPECT_EQ(FormatMoney(t.dIva), QStringLiteral("111,00"));
}

TEST_F(Varianti, InsiemeDelMagazzino)
{
    const QString a = cantiere(QStringLiteral("A"), cliente(QStringLiteral("Rossi")));
    const QString x = articolo(QStringLiteral("X"), QStringLiteral("Cavo"));
    exec(QStringLiteral("INSERT INTO DDTACQ (COD, DATA) VALUES ('1', #2026/03/01#)"));
    const QString ddt = ultimo("DDTACQ");
    for (const char* q : {"10", "2.5"})
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (%1, %2, %3, %4)")
                 .arg(ddt, a, x, QLatin1String(q)));

    StockRecomputeSet set;
    // No made-up site or article enters the set.
    for (const char* s : {"", "0", "abc", "-3"}) {
        set.Aggiungi(QString::fromLatin1(s), x);
        set.Aggiungi(a, QString::fromLatin1(s));
    }
    EXPECT_TRUE(set.Vuoto());
    set.Aggiungi(a, x);
    set.Aggiungi(QStringLiteral(" ") + a, x + QStringLiteral(" "), StockRecomputeSet::Scarico);
    EXPECT_EQ(set.Numero(), 1);
    EXPECT_TRUE(set.Contiene(a, x));
    ASSERT_TRUE(set.Ricalcola());
    const QString dove = QStringLiteral(" FROM MAGAZZINIC WHERE IDCANT=%1 AND IDART=%2").arg(a, x);
    EXPECT_EQ(cell(QStringLiteral("SELECT QCARICO") + dove).toDouble(), 12.5);
    EXPECT_EQ(cell(QStringLiteral("SELECT QGIACE") + dove).toDouble(), 12.5);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*)") + dove), QStringLiteral("1"));
}
