// Every line of a document is saved, counted and printed once: a line whose name was cleared,
// a grid sorted by a header click, an article without a code. Driven as the office does: codes
// typed into the grid's cell editor, OK pressed, the PDF read back.
#include "DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"

#include <QHeaderView>
#include <QProcess>
#include <QTest>

#include <functional>

namespace {

// The -layout option keeps the figures of a printed row on one text line, and "-" sends the text
// to standard output. A timeout or a tool that does not start gives an empty string, which makes
// the callers' contains checks fail.
QString PdfTesto(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size pdftotext reports, in points.
QString PaginaPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000)) return QString();
    // The label is 10 characters long, so mid(10) leaves only the value: "Page size: 595 x 842 pts
    // (A4)" becomes "595 x 842 pts (A4)".
    for (const QString& riga : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (riga.startsWith(QLatin1String("Page size:"))) return riga.mid(10).trimmed();
    return QString();
}

} // namespace

class RigheStampate : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi Mario"));
    }
    // A click on the grid's column header, as the user sorts.
    static void Ordina(EditorDocumento& d, int c)
    {
        // The section position already allows for horizontal scrolling. The 5 pixels keep the
        // click off the section's left border, where a header may take it as the start of a resize
        // instead of a sort.
        QHeaderView* h = d.Griglia()->horizontalHeader();
        const QPoint pt(h->sectionViewportPosition(c) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, pt);
        // Lets pending events run, so that the rows are read in their new order.
        QApplication::processEvents();
    }
    // The document printed into the PDF "Pdf/<nome>.pdf"; its text read back.
    QString StampaPdf(EditorDocumento& d, const std::function<int()>& stampa, const QString& nome)
    {
        // The print engine belongs to this editor, so the stampa callback must print the same d.
        // PDF mode is on only around the call, and later prints of the editor are not diverted to
        // the file.
        QS_Stampa& st = d.Motore();
        st.m_bPdf = 1;
        st.m_strNomePdf = nome;
        const int n = stampa();
        st.m_bPdf = 0;
        // A print reports success with 0. The check does not stop the helper, so the caller still
        // gets whatever text the PDF holds.
        EXPECT_EQ(n, 0);
        const QString pdf = prog() + QStringLiteral("Pdf/") + nome + QStringLiteral(".pdf");
        EXPECT_TRUE(PaginaPdf(pdf).contains(QStringLiteral("(A4)"))) << nome.toStdString();
        return PdfTesto(pdf);
    }
    // Picks the print method from the editor's real type. The editor must be one of these three
    // kinds, and since the returned function keeps a bare pointer to it, it must outlive the
    // function.
    static std::function<int()> Stampa(EditorDocumento& d)
    {
        if (auto* p = dynamic_cast<DlgPreventivo*>(&d)) return [p] { return p->StampaPreventivo(); };
        if (auto* v = dynamic_cast<DlgFatturaVen*>(&d)) return [v] { return v->StampaFattura(); };
        auto* c = dynamic_cast<DlgFatturaVenProv*>(&d);
        return [c] { return c->StampaFattura(); };
    }
    // Reads the text of the control itself, which is what the clerk sees, rather than the member
    // behind it.
    static QString Box(CDialog& d, int id) { return d.GetDlgItemText(id); }
};

// Follows a line with no name through the totals on screen, the PDF and the tables. The print
// comes before OK, so it works from the open grid and not from stored lines.
TEST_F(RigheStampate, UnNomeCancellatoNonFaSparireLaRiga)
{
    struct Caso
    {
        char tipo;
        const char* testata;
        const char* righe;
        const char* colonna;
    };
    const Caso casi[] = {{'P', "PREVENTIVI", "PREVENTIVIEL", "IDPREV"}, {'V', "FATTUREV", "FATTUREVEL", "IDFATTV"}};
    articolo(QStringLiteral("TB30"), QStringLiteral("Tubo rame"), 30);
    articolo(QStringLiteral("VL20"), QStringLiteral("Valvola"), 20);
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.tipo);
        auto d = NuovoEditor(k.tipo);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi Mario"));
        Digita(*d, 0, COL_CODICE, QStringLiteral("TB30"));
        Digita(*d, 1, COL_CODICE, QStringLiteral("VL20"));
        ASSERT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Tubo rame"));
        ASSERT_EQ(T(*d, 1, COL_IMPORTO), QStringLiteral("20,00"));
        // The name of the first line cleared: the line keeps its article and amount.
        Digita(*d, 0, COL_NOME, QString());
        // Makes sure the name really is empty; otherwise the checks below would prove nothing
        // about a nameless line.
        ASSERT_EQ(T(*d, 0, COL_NOME), QString());
        // 30 + 20 at 22 %: 50,00 / 11,00 / 61,00.
        EXPECT_EQ(Box(*d, IDC_DOC_IMPONIBILE), QStringLiteral("50,00"));
        EXPECT_EQ(Box(*d, IDC_DOC_IVA), QStringLiteral("11,00"));
        EXPECT_EQ(Box(*d, IDC_DOC_TOTALE), QStringLiteral("61,00"));

        const QString testo = StampaPdf(*d, Stampa(*d), QStringLiteral("NomeCancellato_%1").arg(k.tipo));
        EXPECT_TRUE(testo.contains(QStringLiteral("TB30"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("30,00")));
        EXPECT_TRUE(testo.contains(QStringLiteral("VL20")));
        EXPECT_TRUE(testo.contains(QStringLiteral("61,00 €")));

        d->OnBnClickedOk();
        ASSERT_TRUE(d->IsEnded());
        // Each case saves into its own header table, so the latest ID there is the document just
        // stored.
        const QString id = ultimo(k.testata);
        const QString filtro =
            QStringLiteral(" FROM %1 WHERE %2 = %3").arg(QLatin1String(k.righe), QLatin1String(k.colonna), id);
        // Two rows means that the nameless line was stored and the blank entry row was not.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*)") + filtro), QStringLiteral("2"));
        // Neither quantity was typed, so both are the lookup's 1: 1 x 30 + 1 x 20 = 50.
        EXPECT_DOUBLE_EQ(StrToDouble(text(QStringLiteral("SELECT SUM(QUANTITA*PREZZO)") + filtro)), 50.0);
        EXPECT_DOUBLE_EQ(
            StrToDouble(text(QStringLiteral("SELECT IMPONIBILE FROM %1 WHERE ID = %2").arg(QLatin1String(k.testata), id))),
            50.0);
    }
}

TEST_F(RigheStampate, OgniRigaStampataInOrdineDopoUnOrdinamento)
{
    articolo(QStringLiteral("AA1"), QStringLiteral("Cavo"), 15);
    articolo(QStringLiteral("BB2"), QStringLiteral("Presa"), 25);
    articolo(QStringLiteral("CC3"), QStringLiteral("Scatola"), 35);
    for (char k : {'P', 'V', 'C'}) {
        SCOPED_TRACE(k);
        auto d = NuovoEditor(k);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi Mario"));
        Digita(*d, 0, COL_CODICE, QStringLiteral("BB2"));
        Digita(*d, 1, COL_CODICE, QStringLiteral("AA1"));
        Digita(*d, 2, COL_CODICE, QStringLiteral("CC3"));
        // Makes the quantities differ (2, 1 and 1), so sorting on that column has something to
        // move, and brings the first line to 2 x 25 = 50,00.
        Digita(*d, 0, COL_QTA, QStringLiteral("2"));
        ASSERT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("50,00"));
        // One click on "Q.tà": the blank entry row (no quantity) goes first.
        Ordina(*d, COL_QTA);
        // A blank row above the filled ones is the hard case: a print that stopped at the first
        // empty row would lose all three lines.
        if (k != 'C') {
            ASSERT_TRUE(T(*d, 0, COL_CODICE).isEmpty());
        }
        const QString testo = StampaPdf(*d, Stampa(*d), QStringLiteral("Ordinata_%1").arg(k));
        // Every line once, in the order the grid shows them; the totals of all three.
        QStringList codici;
        // The expected order is read from the sorted grid instead of being written down, so the
        // test does not depend on how the two lines of equal quantity fall. The blank row is left
        // out.
        for (int r = 0; r < d->Griglia()->GetItemCount(); ++r)
            if (!T(*d, r, COL_CODICE).isEmpty()) codici << T(*d, r, COL_CODICE);
        ASSERT_EQ(codici.size(), 3);
        // Starts at -1 because a code may stand at position 0. A code that is not found also gives
        // -1, which is not greater, so it fails the order check too.
        qsizetype dove = -1;
        for (const QString& c : codici) {
            // Counts plain substrings, so a test code must not turn up inside a name or any other
            // printed text.
            EXPECT_EQ(testo.count(c), 1) << c.toStdString() << "\n" << testo.toStdString();
            EXPECT_GT(testo.indexOf(c), dove) << c.toStdString();
            dove = testo.indexOf(c);
        }
        // 50 + 15 + 35.
        EXPECT_TRUE(testo.contains(QStringLiteral("100,00"))) << testo.toStdString();
    }
}

TEST_F(RigheStampate, ArticoloSenzaCodiceStampatoNellaFatturaProvvigioni)
{
    // Inserted directly so that COD can be empty. PREZZO1 of 0 sets no minimum, and PREZZO3 is the
    // 400 that the line takes as its price.
    exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZO1, PREZZO3, IVA, MISURA, VISIBILE) "
                        "VALUES ('', 'Consulenza tecnica', 0, 400, 22, 'PZ', TRUE)"));
    articolo(QStringLiteral("PR1"), QStringLiteral("Provvigione"), 100);
    DlgFatturaVenProv d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi Mario"));
    // The first article has no code: it is chosen by its name.
    Digita(d, 0, COL_NOME, QStringLiteral("Consulenza tecnica"));
    ASSERT_EQ(T(d, 0, COL_IMPORTO), QStringLiteral("400,00"));
    // The case holds only if the lookup by name left the code empty.
    ASSERT_TRUE(T(d, 0, COL_CODICE).isEmpty());
    // A coded line after the one without a code shows that an empty code does not end the printed
    // list.
    Digita(d, 1, COL_CODICE, QStringLiteral("PR1"));
    const QString testo = StampaPdf(d, [&] { return d.StampaFattura(); }, QStringLiteral("ProvvSenzaCodice"));
    EXPECT_TRUE(testo.contains(QStringLiteral("Consulenza tecnica"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Provvigione")));
    // The total of both lines, 400 + 100; it would fall short if either were dropped.
    EXPECT_TRUE(testo.contains(QStringLiteral("500,00")));
}
