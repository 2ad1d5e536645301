// The payment window under the clerk's hand, through the real X server: its boxes stay where they
// are while the kind and the invoice are chosen (the rows that come and go keep their place), and
// a change is never dropped unasked: Esc asks, F10 saves as its OK button says.
#include "XReale.h"

#include "credit_payments/CreditiFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "credit_payments/DlgPagamento.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "forms/DlgMesageConf.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRect>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

using namespace xreale;
using Id = DlgPagamento::Id;

namespace {

class PagamentoX : public CreditiTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        CreditiTest::SetUp();
        m_fattura = fattura(1500, QStringLiteral("7"));
        desk->onModal<DlgMesageConf>([this](DlgMesageConf& d) {
            domande << d.m_strMessaggio;
            return rispostaChiusura;
        });
    }
    void TearDown() override
    {
        d.reset();
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        CreditiTest::TearDown();
    }

    // The window as the archive's "Nuovo" opens it, on the screen.
    void Apri()
    {
        d = std::make_unique<DlgPagamento>();
        d->m_strTitolo = QStringLiteral("Nuovo");
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
    }

    // The list opened by a click, then the entry whose column `colonna` holds `valore` clicked.
    void ScegliConClic(int id, int colonna, const QString& valore)
    {
        auto* lista = d->GetDlgItemAs<QS_ComboBox>(id);
        int i = -1;
        for (int k = 0; k < lista->count() && i < 0; ++k)
            if (lista->GetItemText(k, colonna) == valore) i = k;
        ASSERT_GE(i, 0) << qPrintable(valore);
        Clic(lista);
        QAbstractItemView* v = lista->view();
        ASSERT_TRUE(v->isVisible());
        Clic(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
        ASSERT_FALSE(v->isVisible());
        ASSERT_EQ(lista->currentIndex(), i);
    }

    // Where every box of the window is on the screen, by id (shown boxes only).
    std::map<int, std::string> Posizioni() const
    {
        std::map<int, std::string> p;
        for (int id : std::initializer_list<int>{Id::IDC_TIPOPAGAMENTO, Id::IDC_CLIENTE, Id::IDC_CANTIERE, Id::IDC_FATTURA, Id::IDC_DATA,
                       Id::IDC_DESCRIZIONE, Id::IDC_IMPORTO, Id::IDC_SALDA, Id::IDC_RIFERIMENTO, Id::IDC_PAGATO,
                       Id::IDC_DAINCASSARE, Id::IDC_TOTALEFATTURA, Id::IDC_FATTOOGGI, IDOK, IDCANCEL}) {
            QWidget* w = d->GetDlgItem(id);
            if (!w || !w->isVisible()) continue;
            const QPoint o = w->mapToGlobal(QPoint(0, 0));
            p[id] = QStringLiteral("%1,%2 %3x%4").arg(o.x()).arg(o.y()).arg(w->width()).arg(w->height()).toStdString();
        }
        return p;
    }

    QString m_fattura;
    QStringList domande;
    int rispostaChiusura = 2;
    std::unique_ptr<DlgPagamento> d;
};

} // namespace

TEST_F(PagamentoX, LeCaselleRestanoAlLoroPostoQuandoSiScelgonoTipoEFattura)
{
    Apri();
    const std::map<int, std::string> prima = Posizioni();
    ASSERT_EQ(prima.count(Id::IDC_FATTOOGGI), 0u); // hidden until a kind shows it
    QWidget* rif = d->GetDlgItem(Id::IDC_RIFERIMENTO);
    const QRect riferimento = rif->geometry();
    const QString dataPrima = d->GetDlgItemAs<QS_DateCtrl>(Id::IDC_DATA)->DisplayedText();

    // The kind "Pagamento fattura" with no invoice yet shows "Fatto a oggi".
    ScegliConClic(Id::IDC_TIPOPAGAMENTO, 1, QStringLiteral("Pagamento fattura"));
    const std::map<int, std::string> conTipo = Posizioni();
    EXPECT_EQ(conTipo.count(Id::IDC_FATTOOGGI), 1u);

    // A click aimed where "Riferimento" was when the window opened lands in it.
    Clic(rif->parentWidget(), riferimento.center());
    DigitaAlRitmo(QStringLiteral("As 123"));
    EXPECT_TRUE(rif->hasFocus());
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_RIFERIMENTO), QStringLiteral("As 123"));
    EXPECT_EQ(d->GetDlgItemAs<QS_DateCtrl>(Id::IDC_DATA)->DisplayedText(), dataPrima);

    // The invoice hides "Fatto a oggi" again.
    ScegliConClic(Id::IDC_FATTURA, 0, m_fattura);
    const std::map<int, std::string> conFattura = Posizioni();
    EXPECT_EQ(conFattura.count(Id::IDC_FATTOOGGI), 0u);

    for (const auto& [id, r] : prima) {
        EXPECT_EQ(conTipo.at(id), r) << "box " << id << " after the kind";
        EXPECT_EQ(conFattura.at(id), r) << "box " << id << " after the invoice";
    }
}

// Before, the invoice list refused a number it does not hold calling it a name ('Nome "9" non
// trovato in "Fattura".'). Now the word says what the list holds; corrected, the number is taken.
TEST_F(PagamentoX, IlNumeroDiFatturaCheNonCeDettoNumero)
{
    Apri();
    ScegliConClic(Id::IDC_TIPOPAGAMENTO, 1, QStringLiteral("Pagamento fattura"));
    auto* lista = d->GetDlgItemAs<QS_ComboBox>(Id::IDC_FATTURA);
    Clic(lista);
    DigitaAlRitmo(QStringLiteral("9"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Numero \"9\" non trovato in \"Fattura\".\n"
                                                           "Correggere il numero o sceglierlo dall'elenco.")});
    EXPECT_TRUE(lista->hasFocus());
    Tasto(Qt::Key_Backspace);
    DigitaAlRitmo(QStringLiteral("7"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(lista->GetItemText(lista->currentIndex(), 0), m_fattura);
}

// A new payment of the invoice, as the invoice's own button opens it (the figures proposed), then
// one box changed as a clerk changes it and Esc or F10: an untouched window closes at once, a
// changed one asks; "Chiudi e SALVA" stores what was typed, "Chiudi e NON SALVARE" nothing,
// "Rimani nella finestra" keeps it open for F10, which saves as OK does.
TEST_F(PagamentoX, UnaModificaNonSiPerdeSenzaDomandaEF10Salva)
{
    struct Caso
    {
        const char* nome;
        int idCasella;           // 0: nothing changed
        const char* digitato;
        Qt::Key tasto;           // Esc or F10
        int risposta;            // to the close question
        const char* colonna;     // what the stored row holds, "" none stored
        const char* memorizzato;
    };
    const Caso casi[] = {
        {"untouched", 0, "", Qt::Key_Escape, 1, "", ""},
        {"amount, don't save", Id::IDC_IMPORTO, "250", Qt::Key_Escape, 7, "", ""},
        {"amount, save", Id::IDC_IMPORTO, "250", Qt::Key_Escape, 1, "IMPORTO", "250"},
        {"reference, save", Id::IDC_RIFERIMENTO, "As 123", Qt::Key_Escape, 1, "RIF", "As 123"},
        // Esc while the date is still being typed: the date counts.
        {"date, save", Id::IDC_DATA, "05/03/25", Qt::Key_Escape, 1,
         "YEAR(DATA) * 10000 + MONTH(DATA) * 100 + DAY(DATA)", "20250305"},
        {"amount, stay, then F10", Id::IDC_IMPORTO, "250", Qt::Key_Escape, 2, "IMPORTO", "250"},
        {"amount, F10", Id::IDC_IMPORTO, "250", Qt::Key_F10, 0, "IMPORTO", "250"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM PAGAMENTI"));
        domande.clear();
        rispostaChiusura = c.risposta;
        d = std::make_unique<DlgPagamento>();
        d->m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
        d->m_strTipoPagamento = QStringLiteral("2");
        d->m_strFattura = m_fattura;
        d->m_strIDCol = QStringLiteral("12");
        d->m_strIDCliente = m_idCliente;
        d->m_strTotaleFattura = QStringLiteral("1500,00");
        d->m_strDescrizione = QStringLiteral("Pagamento della fattura");
        d->m_strRiferimento = QStringLiteral("Contanti");
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        if (c.idCasella != 0) {
            // The box entered by a click, its text replaced by what the clerk types.
            Clic(d->GetDlgItem(c.idCasella));
            if (c.idCasella != Id::IDC_DATA) Tasto(Qt::Key_A, Qt::ControlModifier);
            DigitaAlRitmo(QString::fromUtf8(c.digitato));
        }
        Tasto(c.tasto);
        const bool bDomanda = c.idCasella != 0 && c.tasto == Qt::Key_Escape;
        EXPECT_EQ(domande, bDomanda ? QStringList{QStringLiteral("Attenzione modifiche aportate!")} : QStringList());
        if (c.risposta == 2) {
            EXPECT_FALSE(d->IsEnded());
            Tasto(Qt::Key_F10);
        }
        EXPECT_TRUE(d->IsEnded());
        const bool bSalvato = *c.colonna != 0;
        EXPECT_EQ(d->GetResult(), bSalvato ? IDOK : IDCANCEL);
        ASSERT_EQ(conta(QStringLiteral("PAGAMENTI")), bSalvato ? QStringLiteral("1") : QStringLiteral("0"))
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        if (bSalvato) {
            EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM PAGAMENTI").arg(QLatin1String(c.colonna))),
                      QString::fromUtf8(c.memorizzato));
            EXPECT_EQ(text(QStringLiteral("SELECT TIPO FROM PAGAMENTI")), QStringLiteral("2"));
            EXPECT_EQ(text(QStringLiteral("SELECT IDCOL FROM PAGAMENTI")), m_fattura);
        }
        d.reset();
        Attendi();
    }
}

// A new payment as the archive's "Nuovo" opens it. Choosing the client clears the figures, which
// belong to an invoice or a site; choosing the invoice shows it: 3,80 taxable + 22 % VAT = 4,64,
// 2,00 already paid, 4,64 - 2,00 = 2,64 to collect. The invoice list shows each invoice's taxable.
// "<< Salda" and OK record the 2,64; the invoice is then settled on the day, and the invoice and
// client archives say so with the same figures.
TEST_F(PagamentoX, CifreDellaFatturaSceltaEArchiviDopoIlSaldo)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                        "#2026/12/01#, '9', 3.8, 0.84, 4.64, 12)")
             .arg(m_idCliente));
    const QString fattura = text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    pagamento(2, fattura, 2, QStringLiteral("2026/12/05"));
    Apri();

    ScegliConClic(Id::IDC_CLIENTE, 1, m_idCliente);
    for (int id : {Id::IDC_PAGATO, Id::IDC_DAINCASSARE, Id::IDC_TOTALEFATTURA})
        EXPECT_EQ(d->GetDlgItemText(id), QStringLiteral("0")) << id;
    auto* lista = d->GetDlgItemAs<QS_ComboBox>(Id::IDC_FATTURA);
    int riga = -1;
    for (int k = 0; k < lista->count(); ++k)
        if (lista->GetItemText(k, 0) == fattura) riga = k;
    ASSERT_GE(riga, 0);
    EXPECT_EQ(lista->GetItemText(riga, 3), QStringLiteral("3,80"));

    ScegliConClic(Id::IDC_FATTURA, 0, fattura);
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_PAGATO), QStringLiteral("2,00"));
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_TOTALEFATTURA), QStringLiteral("4,64"));
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_DAINCASSARE), QStringLiteral("2,64"));
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_LBL_TOTALEFATTURA), QStringLiteral("Totale fattura:"));

    Clic(d->GetDlgItem(Id::IDC_SALDA));
    EXPECT_EQ(d->GetDlgItemText(Id::IDC_IMPORTO), QStringLiteral("2,64"));
    Clic(d->GetDlgItem(Id::IDC_DESCRIZIONE));
    DigitaAlRitmo(QStringLiteral("Saldo fattura 9"));
    Clic(d->GetDlgItem(IDOK));
    ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT Sum(IMPORTO) FROM PAGAMENTI WHERE TIPO = 2 AND IDCOL = ") + fattura),
              QStringLiteral("4.64"));
    EXPECT_EQ(text(QStringLiteral("SELECT YEAR(DATAPG) * 10000 + MONTH(DATAPG) * 100 + DAY(DATAPG) FROM FATTUREV "
                                  "WHERE ID = ") +
                   fattura),
              QStringLiteral("20261217"));
    d.reset();
    Attendi();

    {
        DlgArchivioFattureVen a;
        a.InitDialog();
        ASSERT_TRUE(MostraAttiva(&a));
        a.FireTimer(1);
        Attendi();
        QS_ListCtrl* l = a.Lista();
        int r = -1;
        for (int i = 0; i < l->GetItemCount(); ++i)
            if (l->GetItemText(i, DlgArchivioFattureVen::ColId) == fattura) r = i;
        ASSERT_GE(r, 0);
        EXPECT_EQ(l->GetItemText(r, DlgArchivioFattureVen::ColDataPagamento), QStringLiteral("17/12/26"));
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
        // The 2,00 and the 2,64 collected; the fixture's other invoice of 1.500,00 still owed.
        EXPECT_EQ(l->GetItemText(r, DlgArchivioClienti::ColIncassati), QStringLiteral("4,64"));
        EXPECT_EQ(l->GetItemText(r, DlgArchivioClienti::ColFattureNP), QStringLiteral("1.500,00"));
    }
}

// A new payment whose kind was "Pagamento fornitore" (the supplier's form: "Fornitore:", the
// client, site and invoice lists closed to a choice), then "Pagamento fattura" typed in "Tipo
// Pagamento": the form follows the kind the typing finds before it is settled, and Esc, giving the
// typing up, puts the supplier's back. Typed again and settled by Tab, the clerk goes on into the
// client's list, chooses the invoice, and F10 stores a payment of that invoice.
TEST_F(PagamentoX, IlModuloSegueIlTipoTrovatoMentreSiDigita)
{
    Apri();
    auto* tipo = d->GetDlgItemAs<QS_ComboBox>(Id::IDC_TIPOPAGAMENTO);
    const auto modulo = [this] {
        QString m = d->GetDlgItemText(Id::IDC_LBL_CLIENTE);
        for (int id : {Id::IDC_CLIENTE, Id::IDC_CANTIERE, Id::IDC_FATTURA})
            m += d->GetDlgItem(id)->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off");
        return m;
    };
    ScegliConClic(Id::IDC_TIPOPAGAMENTO, 1, QStringLiteral("Pagamento fornitore"));
    ASSERT_EQ(modulo(), QStringLiteral("Fornitore: off off off"));

    DigitaAlRitmo(QStringLiteral("Pagamento fa"));
    EXPECT_EQ(tipo->GetItemText(tipo->currentIndex(), 1), QStringLiteral("Pagamento fattura"));
    EXPECT_EQ(modulo(), QStringLiteral("Cliente: on on on"));
    Tasto(Qt::Key_Escape);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(tipo->GetItemText(tipo->currentIndex(), 1), QStringLiteral("Pagamento fornitore"));
    EXPECT_EQ(modulo(), QStringLiteral("Fornitore: off off off"));

    DigitaAlRitmo(QStringLiteral("Pagamento fattura"));
    EXPECT_EQ(modulo(), QStringLiteral("Cliente: on on on"));
    Tasto(Qt::Key_Tab);
    EXPECT_TRUE(d->GetDlgItem(Id::IDC_CLIENTE)->hasFocus());
    DigitaAlRitmo(QStringLiteral("Rossi Mario"));
    Tasto(Qt::Key_Tab);
    ScegliConClic(Id::IDC_FATTURA, 0, m_fattura);
    Clic(d->GetDlgItem(Id::IDC_DESCRIZIONE));
    DigitaAlRitmo(QStringLiteral("Saldo fattura 7"));
    Clic(d->GetDlgItem(Id::IDC_SALDA));
    Tasto(Qt::Key_F10);
    ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(d->GetResult(), IDOK);
    ASSERT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("1"));
    // The invoice's 1.500,00 with nothing paid yet: all of it.
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO & '|' & IDCOL FROM PAGAMENTI")), QStringLiteral("2|") + m_fattura);
    EXPECT_EQ(text(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI")), QStringLiteral("1500"));
}
