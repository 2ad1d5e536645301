// F10 as the clerk meets it through the real X server: a window whose confirming button says
// "(F10)" in its tooltip does what the button does when F10 is pressed, also where the window has
// no keys of its own (the supplier's new payment type, the article's discount calculator, an
// editor's close question "Chiudi e SALVA"). A question that opens on Annulla, as the archive's
// delete question, takes no F10, as it takes no hasty Enter.
#include "FinestraAperta.h"

#include "documents/DocumentoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgCalcolaScM.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgFornitore.h"
#include "clients_suppliers/DlgTipoPag.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "sites/DlgCantiere.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class TastoF10X : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DocumentoTest::TearDown();
    }
    // The window opened as its archive opens it, on the screen.
    template <class D> D* Apri(std::unique_ptr<D> d, UINT_PTR timer = 6)
    {
        return ApriFinestra(finestra, std::move(d), timer);
    }
    // The window of class D the scene opens: shown, `scena` played in it, then F10; whether F10
    // ended it.
    template <class D> void F10In(bool& bFinito, std::function<void(D&)> scena = {})
    {
        desk->onModal<D>(
            [&bFinito, scena](D& w) {
                EXPECT_TRUE(MostraAttiva(&w));
                if (scena) scena(w);
                Tasto(Qt::Key_F10);
                bFinito = w.IsEnded();
                return IDCANCEL; // what a window F10 left open gives when the scene is over
            },
            true);
    }
    std::unique_ptr<CDialog> finestra;
};

} // namespace

// Before, F10 did nothing in the payment type's window, the discount calculator and the close
// question, whatever their button said.
TEST_F(TastoF10X, F10PremeIlPulsanteCheLoDice)
{
    // The supplier's "Nuovo" payment type: a name, F10; the type is stored and shown.
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, PAGAMENTO, CITTA) VALUES ('Edilmat', '0', 1, '3', "
                        "'Lodi')"));
    {
        SCOPED_TRACE("tipo pagamento");
        auto f = std::make_unique<DlgFornitore>();
        f->m_strID = f->m_strIDCarica = ultimo("FORNITORI");
        DlgFornitore* d = Apri(std::move(f));
        ASSERT_NE(d, nullptr);
        bool bFinito = false;
        F10In<DlgTipoPag>(bFinito, [](DlgTipoPag& t) {
            Clic(t.GetDlgItem(DlgTipoPag::IDC_NOME));
            DigitaAlRitmo(QStringLiteral("Rimessa diretta 45gg"));
        });
        Clic(d->GetDlgItem(EditorAnagrafica::IDC_TIPOPAG_NUOVO));
        EXPECT_TRUE(bFinito);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM TIPOPAG WHERE NOME = 'Rimessa diretta 45gg'")),
                  QStringLiteral("1"));
        finestra.reset();
        Attendi();
    }

    // The article's "CALC": 10 % and 5 %, F10; the purchase discount is 1 - 0,90 x 0,95 = 14,50 %.
    {
        SCOPED_TRACE("calcola sconto");
        auto a = std::make_unique<DlgArticolo>();
        a->m_strTitolo = QStringLiteral("Nuovo");
        DlgArticolo* d = Apri(std::move(a));
        ASSERT_NE(d, nullptr);
        bool bFinito = false;
        F10In<DlgCalcolaScM>(bFinito, [](DlgCalcolaScM& c) {
            Clic(c.GetDlgItem(DlgCalcolaScM::IDC_SCONTO1));
            Tasto(Qt::Key_A, Qt::ControlModifier);
            DigitaAlRitmo(QStringLiteral("10"));
            Clic(c.GetDlgItem(DlgCalcolaScM::IDC_SCONTO2));
            Tasto(Qt::Key_A, Qt::ControlModifier);
            DigitaAlRitmo(QStringLiteral("5"));
        });
        Clic(d->GetDlgItem(DlgArticolo::IDC_CALCOLA));
        EXPECT_TRUE(bFinito);
        EXPECT_EQ(d->GetDlgItemText(DlgArticolo::IDC_SCONTO_ACQ), QStringLiteral("14,50"));
        finestra.reset();
        Attendi();
    }

    // A site's name changed, Esc: the close question, and F10 on it saves, as "Chiudi e SALVA".
    const QString cl = cliente(QStringLiteral("Rossi Mario"));
    {
        SCOPED_TRACE("domanda di chiusura");
        const QString id = cantiere(QStringLiteral("Villa Rosa"), cl);
        auto c = std::make_unique<DlgCantiere>();
        c->m_strID = c->m_strIDCarica = id;
        c->m_strTitolo = QStringLiteral("Modifica");
        DlgCantiere* d = Apri(std::move(c));
        ASSERT_NE(d, nullptr);
        bool bFinito = false;
        F10In<DlgMesageConf>(bFinito);
        Clic(d->GetDlgItem(DlgCantiere::kNome));
        Tasto(Qt::Key_End);
        DigitaAlRitmo(QStringLiteral(" Alta"));
        Tasto(Qt::Key_Escape);
        EXPECT_TRUE(bFinito);
        EXPECT_TRUE(d->IsEnded());
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID = ") + id), QStringLiteral("Villa Rosa Alta"));
        finestra.reset();
        Attendi();
    }

    // The client archive's delete question opens on Annulla: F10 answers nothing.
    {
        SCOPED_TRACE("domanda di eliminazione");
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
        DlgArchivioClienti* a = Apri(std::make_unique<DlgArchivioClienti>(), 1);
        ASSERT_NE(a, nullptr);
        auto* lista = a->GetDlgItemAs<QS_ListCtrl>(ArchivioBase::IDC_LISTA);
        ASSERT_EQ(lista->GetItemCount(), 1);
        ClicCella(lista, 0, 1);
        bool bFinito = true;
        F10In<DlgMesage>(bFinito);
        Clic(a->GetDlgItem(ArchivioBase::IDC_ELIMINA));
        EXPECT_FALSE(bFinito);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CLIENTI WHERE ID = ") + cl), QStringLiteral("1"));
    }
}
