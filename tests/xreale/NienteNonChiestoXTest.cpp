// A new sales invoice under the clerk's keys, through the real X server: nothing is stored that
// the clerk did not ask for. Tab and Enter through the header store neither the invoice nor a
// payment; a question whose Yes would store the invoice (or the estimate) first opens on No;
// the payment window takes Enter as every editor does and records the money only by OK. After
// the payment the archives show what the invoice shows.
#include "XReale.h"

#include "sales_invoices/FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "credit_payments/DlgPagamento.h"
#include "estimates/DlgPreventivo.h"
#include "sales_invoices/DlgArchivioFattureVen.h"

#include <QAbstractButton>
#include <QApplication>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class NienteNonChiestoX : public FatturaTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
        m_idCliente = cliente(QStringLiteral("Rossi"));
        // 10,00 + 13,80 = 23,80 taxable, 5,24 of VAT at 22 %: 29,04.
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 10);
        articolo(QStringLiteral("B2"), QStringLiteral("Tubo"), 13.80);
    }
    void TearDown() override
    {
        d.reset();
        if (m_pDesk) m_pDesk->bVeri = false;
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        FatturaTest::TearDown();
    }

    // A new editor of that kind on the screen, the client chosen and the two lines typed by
    // their codes.
    void NuovoConDueRighe(char kind = 'V')
    {
        d = NuovoEditor(kind);
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Attendi();
        QS_ListCtrl* g = d->Griglia();
        for (int r = 0; r < 2; ++r) {
            ClicCella(g, r, COL_CODICE);
            xreale::Digita(r == 0 ? QStringLiteral("A1") : QStringLiteral("B2"));
            Tasto(Qt::Key_Return);
        }
        ASSERT_EQ(T(*d, 1, COL_NOME), QStringLiteral("Tubo"));
        ASSERT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("29,04"));
    }
    static QWidget* Fuoco() { return QApplication::focusWidget(); }
    static bool Dentro(QWidget* w) { return Fuoco() && (Fuoco() == w || w->isAncestorOf(Fuoco())); }

    std::unique_ptr<EditorDocumento> d;
    DesktopBoxVeri* m_pDesk = nullptr;
    QString m_idCliente;
};

} // namespace

// As the trial went: Tab into the empty "Data Pagamento", Tab out of it, Enter and Enter again.
// Leaving it moves on as from every box: no question, no payment window, nothing stored. Were a
// box or the payment window to come, they get the Enters the clerk typed.
TEST_F(NienteNonChiestoX, TabEInvioNellaTestataNonRegistranoNulla)
{
    m_pDesk->bVeri = false;
    m_pDesk->setDefaultBoxAnswer(ScriptedDesktop::Enter);
    int finestrePagamento = 0;
    m_pDesk->Esegui<DlgPagamento>([&](DlgPagamento&) {
        ++finestrePagamento;
        Tasto(Qt::Key_Return);
    });
    NuovoConDueRighe();

    auto* pagamento = d->GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO);
    Clic(d->GetDlgItem(DlgFatturaVen::IDC_DATA_SCADENZA));
    for (int i = 0; i < 8 && !Dentro(pagamento); ++i)
        Tasto(Qt::Key_Tab);
    ASSERT_TRUE(Dentro(pagamento));
    DigitaAlRitmo(QStringLiteral("\t\n\n"));

    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(finestrePagamento, 0);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_FALSE(Dentro(pagamento));
    EXPECT_FALSE(pagamento->m_bDataImpostata);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREV")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PAGAMENTI")), QStringLiteral("0"));
}

// Each command that needs the record stored first asks, and Enter at the question answers No:
// the record is not stored, no window opens, the editor stays with what was typed.
TEST_F(NienteNonChiestoX, LeDomandeDiSalvarePrimaApronoSuNo)
{
    struct Caso
    {
        const char* nome;
        char kind;
        int idComando;
        const char* domanda;
        const char* tabella;
    };
    const Caso casi[] = {
        {"invoice, new payment", 'V', DlgFatturaVen::IDC_NUOVO_PAGAMENTO,
         "Prima di ricevere pagamenti per la fattura deve essere salvata.", "FATTUREV"},
        {"invoice, split", 'V', DlgFatturaVen::IDC_IMPORTO_SUDDIVISO, "Prima di suddividere la fattura", "FATTUREV"},
        {"invoice, credit note", 'V', DlgFatturaVen::IDC_NOTA_ACCREDITO, "Prima di suddividere la fattura",
         "FATTUREV"},
        {"estimate, invoice", 'P', DlgPreventivo::IDC_FATTURA,
         "Prima di creare la fattura il preventivo deve essere salvato.", "PREVENTIVI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoConDueRighe(c.kind);
        const size_t finestre = desk->modals.size();
        QWidget* comando = d->GetDlgItem(c.idComando);
        ASSERT_TRUE(comando && comando->isVisible() && comando->isEnabled());
        {
            RispostaBox risposta(Qt::Key_Return);
            Clic(comando);
            ASSERT_TRUE(risposta.Risposto());
            EXPECT_TRUE(risposta.Testo().startsWith(QString::fromUtf8(c.domanda))) << qPrintable(risposta.Testo());
        }
        EXPECT_EQ(desk->boxes.back().answer, IDNO);
        EXPECT_EQ(desk->modals.size(), finestre);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_TRUE(d->Modificato());
        EXPECT_EQ(T(*d, 1, COL_NOME), QStringLiteral("Tubo"));
        if (auto* b = qobject_cast<QAbstractButton*>(comando); b && b->isCheckable()) {
            EXPECT_FALSE(b->isChecked());
        }
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(c.tabella))), QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PAGAMENTI")), QStringLiteral("0"));
        d.reset();
        Attendi();
    }
}

// "Nuovo" and Sì store the invoice and open its payment, 29,04 proposed. Enter walks the window's
// boxes and stores nothing; OK stores the payment once. The invoice then shows its payment date,
// the invoice archive the same date, the client archive 29,04 collected and nothing owed.
TEST_F(NienteNonChiestoX, IlPagamentoSiRegistraSoloConOK)
{
    NuovoConDueRighe();
    int finestre = 0;
    m_pDesk->Esegui<DlgPagamento>(
        [&](DlgPagamento& p) {
            ++finestre;
            EXPECT_EQ(p.GetDlgItemText(DlgPagamento::IDC_IMPORTO), QStringLiteral("29,04"));
            QWidget* primo = Fuoco();
            for (int i = 0; i < 5; ++i)
                Tasto(Qt::Key_Return);
            EXPECT_FALSE(p.IsEnded());
            EXPECT_NE(Fuoco(), primo);
            EXPECT_EQ(p.window(), Fuoco() ? Fuoco()->window() : nullptr);
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PAGAMENTI")), QStringLiteral("0"));
            Clic(p.GetDlgItem(IDOK));
            EXPECT_TRUE(p.IsEnded());
        },
        1);
    {
        RispostaBox risposta(QStringLiteral("Sì"));
        Clic(d->GetDlgItem(DlgFatturaVen::IDC_NUOVO_PAGAMENTO));
        ASSERT_TRUE(risposta.Risposto());
    }
    ASSERT_EQ(finestre, 1);
    const QString fattura = ultimo("FATTUREV");
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PAGAMENTI")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE TIPO = 2 AND IDCOL = ") + fattura),
              QStringLiteral("29.04"));
    EXPECT_EQ(text(QStringLiteral("SELECT YEAR(DATAPG) * 10000 + MONTH(DATAPG) * 100 + DAY(DATAPG) FROM FATTUREV")),
              QStringLiteral("20261217"));
    EXPECT_EQ(d->GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->DisplayedText(),
              QStringLiteral("17/12/2026"));
    d.reset();
    Attendi();

    m_pDesk->bVeri = false;
    {
        DlgArchivioFattureVen a;
        a.InitDialog();
        ASSERT_TRUE(MostraAttiva(&a));
        a.FireTimer(1);
        Attendi();
        ASSERT_EQ(a.Lista()->GetItemCount(), 1);
        EXPECT_EQ(a.Lista()->GetItemText(0, DlgArchivioFattureVen::ColDataPagamento), QStringLiteral("17/12/26"));
    }
    {
        DlgArchivioClienti a;
        a.m_strTitolo = QStringLiteral("Archivio Clienti");
        a.InitDialog();
        ASSERT_TRUE(MostraAttiva(&a));
        a.FireTimer(1);
        Attendi();
        QS_ListCtrl* l = a.Lista();
        int r = -1;
        for (int i = 0; i < l->GetItemCount(); ++i)
            if (l->GetItemText(i, DlgArchivioClienti::ColId) == m_idCliente) r = i;
        ASSERT_GE(r, 0);
        EXPECT_EQ(l->GetItemText(r, DlgArchivioClienti::ColIncassati), QStringLiteral("29,04"));
        EXPECT_EQ(l->GetItemText(r, DlgArchivioClienti::ColFattureNP), QStringLiteral("0,00"));
    }
}
