// The header boxes of the estimate, the sales and the commission invoice typed into as the office
// does: a rate outside 0-100, a discount above the lines or a text is refused at the save with a
// message naming the box, the editor open and nothing stored; a discount equal to the lines saves
// a document of 0,00.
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
    // Written as the office writes a thousand it is taken: shown 1.000,0 once the focus leaves.
    Digita(*d, IDC_DOC_SCONTOU, QStringLiteral("1.000"));
    QTest::keyClick(d->GetDlgItem(IDC_DOC_SCONTOU), Qt::Key_Tab);
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("1.000,0"));
    EXPECT_EQ(desk->boxes.size(), 1u);
}
