// An extra discount larger than the taxable amount of its own VAT rate, typed into the estimate
// and the sales invoice: the rest goes onto the other rates, no VAT row below zero, on screen,
// stored and printed. (The commission invoice has no rate of its own for the discount: it spreads
// it over every rate.)
#include "DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"

#include <QAbstractButton>
#include <QFile>
#include <QProcess>

namespace {

class ScontoSulleAliquote : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 100, 12); // 22 %
        const QString a2 = articolo(QStringLiteral("A2"), QStringLiteral("Pannello"), 40, 12, QString(), QString(),
                                    QStringLiteral("801"));
        exec(QStringLiteral("UPDATE ARTICOLI SET IVA = 10 WHERE ID = ") + a2);
    }
    // Typed into the cell editor; the sales invoice's cell editor does not keep the keyboard focus
    // on the test desktop, so there its text is set and the edit ended as the keys would.
    static void Scrivi(EditorDocumento& d, char kind, int r, int c, const QString& testo)
    {
        if (kind == 'V')
            Cella(d, r, c, testo);
        else
            Digita(d, r, c, testo);
    }
    static QString Pdf(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

} // namespace

TEST_F(ScontoSulleAliquote, LoScontoOltreLaSuaAliquotaVaSulleAltre)
{
    // An article 100,00 at 22 % and one of 40,00 at 10 %, the discount at 22 %.
    const struct
    {
        const char* sconto;
        const char *imponibile, *iva, *totale;
        const char* riga10; // the 10 % row of the printed VAT detail
    } casi[] = {
        {"10", "130,00", "23,80", "153,80", "Imposta al 10% di 40.00€ = 4.00€"},    // within 22 %: 90 and 40
        {"120", "20,00", "2,00", "22,00", "Imposta al 10% di 20.00€ = 2.00€"},     // 100 at 22 %, 20 at 10 %
        {"140", "0,00", "0,00", "0,00", "Imposta al 10% di 0.00€ = 0.00€"},       // equal to the lines
    };
    for (const TipoDocumento& t : kTipiDocumento) {
        if (t.kind == 'C') continue;
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(1, t.kind) + " " + c.sconto);
            auto d = NuovoEditor(t.kind);
            Apri(*d);
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
            ScegliCliente(*d, QStringLiteral("Rossi"));
            Scrivi(*d, t.kind, 0, COL_CODICE, QStringLiteral("A1"));
            Scrivi(*d, t.kind, 1, COL_CODICE, QStringLiteral("A2"));
            ASSERT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("100,00"));
            ASSERT_EQ(T(*d, 1, COL_IMPORTO), QStringLiteral("40,00"));
            DigitaBox(*d, IDC_DOC_SCONTOU, QLatin1String(c.sconto));
            EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QLatin1String(c.imponibile));
            EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QLatin1String(c.iva));
            EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.totale));
            if (t.kind == 'P') {
                auto& p = static_cast<DlgPreventivo&>(*d);
                p.Stampa().m_bPdf = 1;
                p.Stampa().m_strNomePdf = QStringLiteral("sconto");
                ASSERT_EQ(p.StampaPreventivo(), 0);
                p.Stampa().m_bPdf = 0;
                const QString testo = Pdf(prog() + QStringLiteral("Pdf/sconto.pdf"));
                EXPECT_TRUE(testo.contains(QString::fromUtf8(c.riga10))) << qPrintable(testo);
                EXPECT_FALSE(testo.contains(QStringLiteral("-4.80"))) << qPrintable(testo);
                QFile::remove(prog() + QStringLiteral("Pdf/sconto.pdf"));
            }
            QTest::mouseClick(d->GetDlgItemAs<QAbstractButton>(IDOK), Qt::LeftButton);
            ASSERT_FALSE(d->m_strID.isEmpty());
            EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM %1 WHERE ID=%2").arg(QLatin1String(t.testata), d->m_strID)),
                      QString::number(StrToDouble(QLatin1String(c.iva))));
            EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM %1 WHERE ID=%2").arg(QLatin1String(t.testata), d->m_strID)),
                      QString::number(StrToDouble(QLatin1String(c.totale))));
        }
    }
}
