// The document's site and client lists under the clerk's hand, through the real X server: the
// site list's entry " ***** Nuovo Cantiere ***** " opens the site editor on the document's client,
// filled by the program. Nothing typed there, Esc closes it at once (nothing asked), and the list
// shows the site it had, which the document keeps: F10 stores it, and no site is added. The
// client list's entries that open a window leave it on its client the same way.
#include "XReale.h"

#include "FinestraAperta.h"
#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "forms/DlgMesageConf.h"
#include "platform/ui/RicercaLista.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "clients_suppliers/DlgCliente.h"
#include "sites/DlgCantiere.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <memory>

using namespace xreale;

namespace {

class NuovoCantiereX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
        // The close question, had it come: counted, and answered "Chiudi e NON SALVARE".
        m_pDesk->onModal<DlgMesageConf>([this](DlgMesageConf&) {
            ++m_nDomande;
            return 7;
        });
    }
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DocumentoTest::TearDown();
    }

    static QString Mostrato(const QComboBox* c)
    {
        return c->currentIndex() < 0 ? QString() : ui::TestoMostrato(c, c->currentIndex());
    }

    // The list opened by a click on it, then its entry `voce` clicked.
    static void ScegliConClic(QComboBox* lista, const QString& voce)
    {
        const int i = lista->findText(voce);
        ASSERT_GE(i, 0) << qPrintable(voce);
        Clic(lista);
        QAbstractItemView* v = lista->view();
        ASSERT_TRUE(v->isVisible());
        Clic(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
    }

    DesktopBoxVeri* m_pDesk = nullptr;
    int m_nDomande = 0;
    std::unique_ptr<CDialog> finestra;
};

} // namespace

TEST_F(NuovoCantiereX, IlNuovoCantiereAnnullatoLasciaIlCantiereDiPrima)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString idCl = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
    const QString fattura = FatturaDiUnCavo(idCl, cantieri.art, "#2026/12/01#", "#2026/12/31#");
    exec(QStringLiteral("UPDATE FATTUREV SET IDCANT = %1 WHERE ID = %2").arg(cantieri.bellucci, fattura));
    const QString siti = text(QStringLiteral("SELECT Count(*) FROM CANTIERI"));

    // The site editor as the office sees it: what the program filled, then Esc.
    QString nomeCantiere, cliente;
    bool bChiuso = false;
    m_pDesk->Esegui<DlgCantiere>([&](DlgCantiere& c) {
        nomeCantiere = c.GetDlgItemText(DlgCantiere::kNome);
        cliente = c.GetDlgItemText(DlgCantiere::kCliente);
        Tasto(Qt::Key_Escape);
        bChiuso = c.IsEnded() && c.GetResult() == IDCANCEL;
    });

    auto n = std::make_unique<DlgFatturaVen>();
    n->m_strID = n->m_strIDCarica = fattura;
    DlgFatturaVen* d = ApriFinestra(finestra, std::move(n));
    ASSERT_NE(d, nullptr);
    auto* lista = d->GetDlgItemAs<QS_ComboBox>(IDC_DOC_CANTIERE);
    ASSERT_EQ(Mostrato(lista), QStringLiteral("Villa Bellucci"));

    ScegliConClic(lista, QStringLiteral(" ***** Nuovo Cantiere ***** "));
    Attendi();
    ASSERT_EQ(m_pDesk->modals.size(), 1u); // the site editor
    EXPECT_EQ(cliente, QStringLiteral("Rossi Mario"));
    EXPECT_TRUE(nomeCantiere.startsWith(QStringLiteral("Rossi Mario"))) << qPrintable(nomeCantiere);
    EXPECT_TRUE(bChiuso);
    EXPECT_EQ(m_nDomande, 0);

    // The invoice keeps its site.
    EXPECT_EQ(Mostrato(lista), QStringLiteral("Villa Bellucci"));
    EXPECT_EQ(d->m_strIDCantiere, cantieri.bellucci);
    Tasto(Qt::Key_F10);
    ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANT FROM FATTUREV WHERE ID = ") + fattura), cantieri.bellucci);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI")), siti);
    EXPECT_EQ(m_nDomande, 0);
}

// The client list's own entries the same way: " ***** Nuovo Cliente ***** " opens the client
// editor, " ***** Seleziona Cliente ***** " the client picker; either cancelled, the list shows the
// client it had (none on a new invoice), which the invoice keeps. Before, the list kept showing
// the entry, and F10 then refused the invoice with "Selezionare il cliente".
TEST_F(NuovoCantiereX, IlNuovoClienteAnnullatoLasciaIlClienteDiPrima)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString idCl = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
    cliente(QStringLiteral("Bianchi Luca"));
    const QString clienti = text(QStringLiteral("SELECT Count(*) FROM CLIENTI"));
    const QString fattura = FatturaDiUnCavo(idCl, cantieri.art, "#2026/12/01#", "#2026/12/31#");
    // The client editor as the office sees it: nothing typed, Esc.
    int nEditor = 0;
    m_pDesk->Esegui<DlgCliente>([&](DlgCliente& c) {
        ++nEditor;
        Tasto(Qt::Key_Escape);
        EXPECT_TRUE(c.IsEnded());
    });
    struct Caso
    {
        const char* voce;
        bool bNuova; // a new invoice, else Rossi Mario's by "Modifica"
    };
    const Caso casi[] = {
        {" ***** Nuovo Cliente *****", false},
        {" ***** Seleziona Cliente ***** ", false},
        {" ***** Nuovo Cliente *****", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce + std::string(c.bNuova ? ", new invoice" : ", invoice by Modifica"));
        m_pDesk->modals.clear();
        m_pDesk->boxes.clear();
        nEditor = 0;
        auto n = std::make_unique<DlgFatturaVen>();
        if (!c.bNuova) n->m_strID = n->m_strIDCarica = fattura;
        DlgFatturaVen* d = ApriFinestra(finestra, std::move(n));
        ASSERT_NE(d, nullptr);
        auto* lista = d->GetDlgItemAs<QS_ComboBox>(IDC_DOC_CLIENTE);
        const QString prima = c.bNuova ? QString() : QStringLiteral("Rossi Mario");
        ASSERT_EQ(Mostrato(lista), prima);

        ScegliConClic(lista, QString::fromUtf8(c.voce));
        Attendi();
        ASSERT_EQ(m_pDesk->modals.size(), 1u); // the client editor or the picker
        EXPECT_EQ(nEditor, QByteArray(c.voce).contains("Nuovo") ? 1 : 0);
        ASSERT_EQ(Mostrato(lista), prima);
        EXPECT_EQ(d->m_strIDCliente, c.bNuova ? QString() : idCl);
        EXPECT_EQ(m_nDomande, 0);
        if (c.bNuova) {
            // Nothing chosen, nothing changed: Esc closes without a question.
            Tasto(Qt::Key_Escape);
            EXPECT_TRUE(d->IsEnded());
            EXPECT_EQ(m_nDomande, 0);
        } else {
            Tasto(Qt::Key_F10);
            ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(d->GetResult(), IDOK);
            EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM FATTUREV WHERE ID = ") + fattura), idCl);
        }
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CLIENTI")), clienti);
        finestra.reset();
        Attendi();
    }
}
