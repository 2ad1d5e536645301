// The header boxes of the estimate, the sales and the commission invoice typed into as the office
// does: a rate outside 0-100, a discount above the lines, an amount below 0 or above
// 999.999.999,99 or a text is refused at the save with a message naming the box, the editor open
// and nothing stored; a discount equal to the lines saves a document of 0,00. Entered by a mouse
// press on the figure a money box shows, what is typed replaces it, shown at the cent.
#include "DocumentoFixture.h"

#include "app/NumberText.h"

namespace {

class TestataLimiti : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    // A new document with the client and one article line.
    std::unique_ptr<EditorDocumento> Nuovo(char kind)
    {
        auto d = NuovoEditor(kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Riga(*d, 0, QStringLiteral("A1"));
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    // Into the box by a mouse press, everything selected, the text typed over it.
    static void Digita(EditorDocumento& d, int id, const QString& testo)
    {
        auto* e = d.GetDlgItemAs<QLineEdit>(id);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, testo);
        ASSERT_EQ(e->text(), testo);
    }
    // Into the box by a mouse press on the figure it shows, nothing selected first; the figure
    // typed, then Tab.
    static void SulMostrato(EditorDocumento& d, int id, const QString& testo)
    {
        auto* e = d.GetDlgItemAs<QLineEdit>(id);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, testo);
        ASSERT_EQ(e->text(), testo);
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

const char* Tabella(char kind)
{
    return kind == 'P' ? "PREVENTIVI" : kind == 'V' ? "FATTUREV" : "FATTUREVP";
}

} // namespace

TEST_F(TestataLimiti, ValoriFuoriLimiteOTestoRifiutatiAlSalvataggio)
{
    constexpr int kRitenuta = DlgFatturaVen::IDC_RITACC;
    struct Caso
    {
        char kind;
        int id;
        const char* digitato; // "=": the lines' amount; "+": one cent more
        const char* casella;  // named by the refusal
    };
    const Caso casi[] = {
        {'P', IDC_DOC_IVASUP, "150", "IVA Ulteriore %"},  {'V', IDC_DOC_IVASUP, "150", "IVA Ulteriore %"},
        {'V', IDC_DOC_IVASUP, "-1", "IVA Ulteriore %"},   {'V', kRitenuta, "250", "Al netto R.A."},
        {'C', kRitenuta, "250", "R.A. %"},                {'C', IDC_DOC_SPESE, "101", "Enasarco %"},
        {'P', IDC_DOC_SCONTOU, "+", "Sconto ulteriore"},  {'V', IDC_DOC_SCONTOU, "+", "Sconto ulteriore"},
        {'C', IDC_DOC_SCONTOU, "+", "Sconto ulteriore"},  {'V', IDC_DOC_SCONTOU, "-5", "Sconto ulteriore"},
        {'P', IDC_DOC_SCONTOU, "abc", "Sconto ulteriore"}, {'V', IDC_DOC_SPESE, "1.00.0", "Sp Trasporto/varie"},
        {'C', IDC_DOC_SCONTOU, "12,3,4", "Sconto ulteriore"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + c.digitato + " " + c.casella);
        const QString tabella = QLatin1String(Tabella(c.kind));
        const QString prima = text(QStringLiteral("SELECT Count(*) FROM ") + tabella);
        auto d = Nuovo(c.kind);
        const double righe = StrToDouble(T(*d, 0, COL_IMPORTO));
        ASSERT_GT(righe, 0);
        QString testo = QString::fromUtf8(c.digitato);
        if (testo == QLatin1String("+")) testo = FormatMoney(righe + 0.01);
        desk->boxes.clear();
        Digita(*d, c.id, testo);
        // Saved with the focus still in the box, as F10 or Enter on OK do.
        d->OnBnClickedOk();
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString msg = desk->boxes[0].text;
        EXPECT_TRUE(msg.contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.casella)))) << qPrintable(msg);
        EXPECT_FALSE(msg.contains(QStringLiteral("PrepareStrToDb"))) << qPrintable(msg);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(d->GetFocus(), d->GetDlgItem(c.id));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + tabella), prima);
    }
}

TEST_F(TestataLimiti, ScontoUgualeAlleRigheSalvaUnDocumentoAZero)
{
    for (char kind : {'P', 'V', 'C'}) {
        SCOPED_TRACE(std::string(1, kind));
        auto d = Nuovo(kind);
        const QString righe = T(*d, 0, COL_IMPORTO);
        desk->boxes.clear();
        Digita(*d, IDC_DOC_SCONTOU, righe);
        d->OnBnClickedOk();
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        ASSERT_TRUE(d->IsEnded());
        const QString id = d->m_strIDCarica;
        const QString tabella = QLatin1String(Tabella(kind));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM %1 WHERE ID=%2").arg(tabella, id)).toDouble(),
                         StrToDouble(righe));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM %1 WHERE ID=%2").arg(tabella, id)).toDouble(), 0);
    }
}

TEST_F(TestataLimiti, TestoNellaCasellaRifiutatoAppenaLasciataColTab)
{
    auto d = Nuovo('P');
    desk->boxes.clear();
    Digita(*d, IDC_DOC_SCONTOU, QStringLiteral("1.00.0"));
    QTest::keyClick(d->GetDlgItem(IDC_DOC_SCONTOU), Qt::Key_Tab);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"1.00.0\" in \"Sconto ulteriore\" non è un "
                                                           "numero: scriverlo come 1.234,56.")});
    EXPECT_EQ(d->GetFocus(), d->GetDlgItem(IDC_DOC_SCONTOU));
    // Written as the office writes a thousand it is taken: shown 1.000,00 once the focus leaves.
    Digita(*d, IDC_DOC_SCONTOU, QStringLiteral("1.000"));
    QTest::keyClick(d->GetDlgItem(IDC_DOC_SCONTOU), Qt::Key_Tab);
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("1.000,00"));
    EXPECT_EQ(desk->boxes.size(), 1u);
}

TEST_F(TestataLimiti, CifraDigitataSostituisceQuellaMostrataEResta)
{
    struct Caso
    {
        char kind;
        int id;
        const char* colonna;
        const char* digitato;
        const char* mostrato;
        double salvato;
    };
    const Caso casi[] = {
        {'V', IDC_DOC_SPESE, "SPESE", "7,125", "7,13", 7.13},        {'V', IDC_DOC_SPESE, "SPESE", "30", "30,00", 30},
        {'P', IDC_DOC_SCONTOU, "SCONTOU", "5", "5,00", 5},       {'V', IDC_DOC_SCONTOU, "SCONTOU", "12.50", "12,50", 12.5},
        {'C', IDC_DOC_SCONTOU, "SCONTOU", "5", "5,00", 5},       {'V', IDC_DOC_SPESE, "SPESE", "1.500", "1.500,00", 1500},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + c.colonna + " " + c.digitato);
        auto d = Nuovo(c.kind);
        // The box already shows a figure: a new invoice's expenses are empty until a 0 is typed.
        if (d->GetDlgItemText(c.id).isEmpty()) SulMostrato(*d, c.id, QStringLiteral("0"));
        ASSERT_EQ(d->GetDlgItemText(c.id), QStringLiteral("0,00"));
        desk->boxes.clear();
        SulMostrato(*d, c.id, QString::fromUtf8(c.digitato));
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(d->GetDlgItemText(c.id), QString::fromUtf8(c.mostrato));
        d->OnBnClickedOk();
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3")
                                  .arg(QLatin1String(c.colonna), QLatin1String(Tabella(c.kind)), d->m_strIDCarica))
                             .toDouble(),
                         c.salvato);
    }
}

TEST_F(TestataLimiti, ImportoNegativoOTroppoGrandeOConLettereRifiutato)
{
    struct Caso
    {
        char kind;
        int id;
        const char* digitato;
        const char* casella;
        const char* testo; // part of the refusal
    };
    const Caso casi[] = {
        {'V', IDC_DOC_SPESE, "-100", "Sp Trasporto/varie", "negativo"},
        {'V', IDC_DOC_SPESE, "-500", "Sp Trasporto/varie", "negativo"},
        {'V', IDC_DOC_SPESE, "12345678901234567890", "Sp Trasporto/varie", "supera il massimo di 999.999.999,99"},
        {'P', IDC_DOC_SCONTOU, "1.000.000.000", "Sconto ulteriore", "supera il massimo"},
        {'C', IDC_DOC_SCONTOU, "-5", "Sconto ulteriore", "negativo"},
        {'V', IDC_DOC_SPESE, "1e5", "Sp Trasporto/varie", "non è un numero"},
        {'P', IDC_DOC_SCONTOU, "1r50", "Sconto ulteriore", "non è un numero"},
        {'V', IDC_DOC_SCONTOU, "tre", "Sconto ulteriore", "non è un numero"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + c.digitato);
        const QString tabella = QLatin1String(Tabella(c.kind));
        const QString prima = text(QStringLiteral("SELECT Count(*) FROM ") + tabella);
        auto d = Nuovo(c.kind);
        desk->boxes.clear();
        SulMostrato(*d, c.id, QString::fromUtf8(c.digitato));
        // A text that is no number is refused as the box is left; an amount at the save.
        if (desk->boxes.empty()) d->OnBnClickedOk();
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString msg = desk->boxes[0].text;
        EXPECT_TRUE(msg.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.casella)))) << qPrintable(msg);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.testo))) << qPrintable(msg);
        EXPECT_EQ(d->GetFocus(), d->GetDlgItem(c.id));
        // Saved anyway: refused again, nothing stored.
        d->OnBnClickedOk();
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + tabella), prima);
    }
}

TEST_F(TestataLimiti, CifraRifiutataNonEntraNeiTotaliERestaSelezionata)
{
    // One line of 20,00 at 22 %: 24,40 before and while "1e5" stands refused in the expenses.
    auto d = Nuovo('V');
    ASSERT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("24,40"));
    desk->boxes.clear();
    SulMostrato(*d, IDC_DOC_SPESE, QStringLiteral("1e5"));
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("24,40"));
    auto* e = d->GetDlgItemAs<QLineEdit>(IDC_DOC_SPESE);
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->selectedText(), QStringLiteral("1e5"));
    // The correction replaces the refused text.
    QTest::keyClicks(e, QStringLiteral("15"));
    EXPECT_EQ(e->text(), QStringLiteral("15"));
}

TEST_F(TestataLimiti, ScontoSalvatoRiapertoAlCentesimo)
{
    for (char kind : {'P', 'V'}) {
        SCOPED_TRACE(std::string(1, kind));
        auto d = Nuovo(kind);
        SulMostrato(*d, IDC_DOC_SCONTOU, QStringLiteral("10,080"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("10,08"));
        d->OnBnClickedOk();
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString id = d->m_strIDCarica;
        // Reopened: the estimate reads its discount with three decimals, the box shows it at the cent.
        auto r = NuovoEditor(kind);
        r->m_strID = id;
        r->m_strIDCarica = id;
        Apri(*r);
        EXPECT_EQ(r->GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("10,08"));
    }
}
