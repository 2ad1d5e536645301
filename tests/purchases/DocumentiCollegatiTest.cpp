// Purchase documents that depend on one another: a corrected delivery note brings the invoice
// that gathered it (and the supplier's purchases) up to date in its own save, and a copied
// service invoice is a new, unpaid debt with its own due date.
#include "DdtFixture.h"

#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgFatturaAcqSer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <sqlite3.h>

namespace {

class DocumentiCollegati : public DdtTest
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        idFor = fornitore(QStringLiteral("Edilmat"));
        idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"), QStringLiteral("10"));
        idA = sito(QStringLiteral("Cantiere A"));
    }
    void TearDown() override
    {
        COleDateTime::SetClockForTests(QDateTime());
        DdtTest::TearDown();
    }
    static void premi(CDialog& d, int id) { qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }
    // A stored date as the windows show it; empty for none.
    static QString data(const QString& sql)
    {
        QString s;
        DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            const COleDateTime d = VariantToDate(rs.GetFieldValue(0));
            if (d.GetStatus() == COleDateTime::valid) s = d.Format(QStringLiteral("%d/%m/%y"));
        });
        return s;
    }
    QString idFor, idX, idA;
};

} // namespace

// A note of 10 pieces at 10,00 (122,00 with VAT) gathered by an invoice is corrected to 20
// pieces: the invoice becomes 244,00, less its extra discount with the VAT at the note's rate.
TEST_F(DocumentiCollegati, NotaCorrettaAggiornaLaFatturaCheLaRaccoglie)
{
    struct Caso
    {
        double scontoU;
        const char *imponibile, *iva, *totale;
    } casi[] = {
        {0, "200", "44", "244"},
        {10, "190", "41.8", "231.8"}, // 10,00 less, 2,20 of VAT at 22 %
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scontoU);
        const QString id = nota(idFor, QStringLiteral("B-1"), QStringLiteral("2026/03/02"), {{idA, idX, 10}});
        const QString libera = nota(idFor, QStringLiteral("B-2"), QStringLiteral("2026/03/03"), {{idA, idX, 1}});
        exec(QStringLiteral("INSERT INTO FATTUREACQ (IDFOR, COD, DATA, IMPONIBILE, SCONTOU, IVA, TOTALE) VALUES (%1, "
                            "'F1', #2026/03/05#, %2, %3, %4, %5)")
                 .arg(idFor)
                 .arg(100 - c.scontoU)
                 .arg(c.scontoU)
                 .arg(22 - c.scontoU * 0.22)
                 .arg(122 - c.scontoU * 1.22));
        const QString fatt = ultimo("FATTUREACQ");
        exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA = %1 WHERE ID = %2").arg(fatt, id));

        auto d = std::make_unique<DDT>();
        d->m_strID = d->m_strIDCarica = id;
        Apri(*d);
        Digita(*d, 0, DDT::C_QTA, QStringLiteral("20"));
        EXPECT_EQ(d->m_strTotale, QStringLiteral("244,00"));
        premi(*d, IDOK);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM DDTACQ WHERE ID=") + id), QStringLiteral("244"));
        EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE FROM FATTUREACQ WHERE ID=") + fatt), QString::fromLatin1(c.imponibile));
        EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM FATTUREACQ WHERE ID=") + fatt), QString::fromLatin1(c.iva));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID=") + fatt), QString::fromLatin1(c.totale));
        // The supplier's purchases are its invoices.
        EXPECT_DOUBLE_EQ(StrToDouble(theApp.DBGetFornitoreTotaleAcquisti(idFor)), QString::fromLatin1(c.totale).toDouble());
        // The free note stays out of it.
        EXPECT_EQ(text(QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID=") + libera), QStringLiteral("0"));
        for (const char* t : {"DDTACQEL", "DDTACQ", "FATTUREACQ", "MAGAZZINIC"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
}

// The invoice that cannot be written takes the note's save with it: nothing changes.
TEST_F(DocumentiCollegati, FatturaNonAggiornataNotaNonSalvata)
{
    const QString id = nota(idFor, QStringLiteral("B-1"), QStringLiteral("2026/03/02"), {{idA, idX, 10}});
    exec(QStringLiteral("INSERT INTO FATTUREACQ (IDFOR, COD, DATA, IMPONIBILE, IVA, TOTALE) VALUES (%1, 'F1', "
                        "#2026/03/05#, 100, 22, 122)")
             .arg(idFor));
    const QString fatt = ultimo("FATTUREACQ");
    exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA = %1 WHERE ID = %2").arg(fatt, id));
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NOFATT BEFORE UPDATE ON FATTUREACQ BEGIN SELECT RAISE(ABORT, 'bloccata'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto d = std::make_unique<DDT>();
    d->m_strID = d->m_strIDCarica = id;
    Apri(*d);
    Digita(*d, 0, DDT::C_QTA, QStringLiteral("20"));
    premi(*d, IDOK);
    EXPECT_FALSE(d->IsEnded());
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("non è stato salvato"))) << qPrintable(desk->boxes.back().text);
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM DDTACQ WHERE ID=") + id), QStringLiteral("122"));
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTACQEL WHERE IDDDT=") + id), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID=") + fatt), QStringLiteral("122"));
}

// "Duplica" of a paid service invoice: the copy is dated today (15/03/26), unpaid, and due as
// the supplier's payment type says from that date; the template keeps its dates.
TEST_F(DocumentiCollegati, CopiaDiFatturaServiziNuovoDebito)
{
    struct Caso
    {
        const char* pagamento; // FORNITORI.PAGAMENTO: the payment type's identity
        const char* scadenza;
    } casi[] = {
        {"2", "14/04/26"}, // Bonifico 30gg
        {"5", "30/04/26"}, // Bonifico 30gg f.m.: 14 April, then the end of its month
        {"1", "15/03/26"}, // Rimessa diretta
        {"8", "20/03/26"}, // Rimessa 5gg
        {"9", "14/04/26"}, // 30 gg
        {"", ""},          // no payment type: left to the user
    };
    exec(QStringLiteral("INSERT INTO TIPOPAG (ID, NOME) VALUES (8, 'Rimessa 5gg')"));
    exec(QStringLiteral("INSERT INTO TIPOPAG (ID, NOME) VALUES (9, '30 gg')"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagamento);
        exec(QStringLiteral("UPDATE FORNITORI SET PAGAMENTO = '%1' WHERE ID = %2").arg(QString::fromLatin1(c.pagamento), idFor));
        exec(QStringLiteral("INSERT INTO FATTACQS (IDFOR, IDCANT, DATA, COD, IMPONIBILE, IVA, TOTALE, DATASC, DATAPG) "
                            "VALUES (%1, %2, #2026/01/10#, '0001', 100, 22, 122, #2026/02/10#, #2026/01/20#)")
                 .arg(idFor, idA));
        const QString modello = ultimo("FATTACQS");
        exec(QStringLiteral("INSERT INTO FATTACQSEL (IDFATTAS, IDSER, NOME, QUANTITA, PREZZO, IVA, IDCANT) VALUES (%1, 0, "
                            "'Noleggio', 1, 100, 22, %2)")
                 .arg(modello, idA));
        DlgArchivioFattureAcqSer a;
        a.InitDialog();
        a.show();
        ASSERT_EQ(a.Lista()->GetItemCount(), 1);
        desk->onModal<DlgFatturaAcqSer>(
            [&](DlgFatturaAcqSer& d) {
                premi(d, IDOK);
                return IDOK;
            },
            true);
        a.Lista()->m_nCurItem = 0;
        a.OnBnClickedDuplica();
        const QString copia = ultimo("FATTACQS");
        ASSERT_NE(copia, modello) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(data(QStringLiteral("SELECT DATA FROM FATTACQS WHERE ID=") + copia), QStringLiteral("15/03/26"));
        EXPECT_EQ(data(QStringLiteral("SELECT DATAPG FROM FATTACQS WHERE ID=") + copia), QString());
        EXPECT_EQ(data(QStringLiteral("SELECT DATASC FROM FATTACQS WHERE ID=") + copia), QString::fromLatin1(c.scadenza));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTACQS WHERE ID=") + copia), QStringLiteral("122"));
        EXPECT_EQ(data(QStringLiteral("SELECT DATAPG FROM FATTACQS WHERE ID=") + modello), QStringLiteral("20/01/26"));
        EXPECT_EQ(data(QStringLiteral("SELECT DATASC FROM FATTACQS WHERE ID=") + modello), QStringLiteral("10/02/26"));
        exec(QStringLiteral("DELETE FROM FATTACQS"));
        exec(QStringLiteral("DELETE FROM FATTACQSEL"));
    }
}

// A note a purchase invoice gathers keeps its supplier while the invoice holds it: another
// supplier, chosen in the list or through "...", is refused naming the invoice. A note no
// invoice holds changes supplier as before.
TEST_F(DocumentiCollegati, FornitoreDellaNotaRaccoltaNonCambia)
{
    const QString altro = fornitore(QStringLiteral("Ferramenta Bassi"));
    exec(QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR) VALUES (#2026/03/10#, "
                        "'FA12', 100, 22, 122, %1)")
             .arg(idFor));
    const QString fattura = ultimo("FATTUREACQ");
    const QString raccolta = nota(idFor, QStringLiteral("D5"), QStringLiteral("2026/03/02"), {{idA, idX, 10}}, fattura);
    const QString libera = nota(idFor, QStringLiteral("D6"), QStringLiteral("2026/03/03"), {{idA, idX, 2}});
    const QString rifiuto = QStringLiteral("ATTENZIONE! \nIl DDT è nella fattura d'acquisto N° FA12 del 10/03/26: il "
                                           "fornitore non si può cambiare.\nTogliere prima il DDT dalla fattura.");
    desk->onModal<DlgArchivioFornitori>([&](DlgArchivioFornitori& a) {
        a.m_strSelNome = QStringLiteral("Ferramenta Bassi");
        a.m_strSelID = altro;
        return IDOK;
    });
    auto fornitoreMostrato = [](DDT& d) { return d.GetDlgItemAs<QComboBox>(DDT::IDC_FORNITORE)->currentText(); };
    {
        DDT d;
        d.m_strID = d.m_strIDCarica = raccolta;
        Apri(d);
        Scegli(d, DDT::IDC_FORNITORE, Voce(d, DDT::IDC_FORNITORE, QStringLiteral("Ferramenta Bassi")));
        ASSERT_EQ(desk->boxes.size(), 1u);
        EXPECT_EQ(testoBox(*desk, 0), rifiuto);
        EXPECT_EQ(fornitoreMostrato(d), QStringLiteral("Edilmat"));
        QTest::mouseClick(d.GetDlgItem(DDT::IDC_SCELTA_FORNITORE), Qt::LeftButton);
        ASSERT_EQ(desk->boxes.size(), 2u);
        EXPECT_EQ(testoBox(*desk, 1), rifiuto);
        EXPECT_EQ(fornitoreMostrato(d), QStringLiteral("Edilmat"));
        premi(d, IDOK);
        EXPECT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR & '|' & NFORNITORE & '|' & IDFATTURA FROM DDTACQ WHERE ID=") + raccolta),
              idFor + QStringLiteral("|Edilmat|") + fattura);
    {
        DDT d;
        d.m_strID = d.m_strIDCarica = libera;
        Apri(d);
        Scegli(d, DDT::IDC_FORNITORE, Voce(d, DDT::IDC_FORNITORE, QStringLiteral("Ferramenta Bassi")));
        EXPECT_EQ(desk->boxes.size(), 2u);
        premi(d, IDOK);
        EXPECT_TRUE(d.IsEnded());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR & '|' & NFORNITORE FROM DDTACQ WHERE ID=") + libera),
              altro + QStringLiteral("|Ferramenta Bassi"));
}
