// An archive list driven from the keyboard: every key that moves the highlight (arrows, Page
// Down and Up, Home, End, a typed letter) makes that row the record the window acts on; the
// detail panel, "Elimina" and Enter (Modifica) name the client highlighted, not the one clicked
// before.
#include "XReale.h"

#include "clients/ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"

#include <QAbstractButton>

#include <vector>

using namespace xreale;

namespace {

class ListeX : public ClientiTest
{
protected:
    void SetUp() override
    {
        ClientiTest::SetUp();
        // Listed by identity: row r is client r + 1, whose VAT number is 1000 + its identity.
        for (int i = 1; i <= 40; ++i) {
            const QString nome = i == 2    ? QStringLiteral("Rossi Mario")
                                 : i == 31 ? QStringLiteral("Verdi Anna")
                                           : QStringLiteral("Cliente prova %1").arg(i);
            cliente(nome, 0, QString::number(1000 + i));
        }
    }
    void Apri()
    {
        archivio = std::make_unique<DlgArchivioClienti>();
        archivio->m_strTitolo = QStringLiteral("Archivio Clienti");
        archivio->InitDialog();
        ASSERT_TRUE(MostraAttiva(archivio.get()));
        archivio->FireTimer(1);
        Attendi();
        ASSERT_EQ(Lista()->GetItemCount(), 40);
    }
    void TearDown() override
    {
        archivio.reset();
        Attendi();
        ClientiTest::TearDown();
    }
    QS_ListCtrl* Lista() const { return archivio->Lista(); }
    // The one row drawn highlighted, -1 when none or several.
    int Evidenziata() const
    {
        int r = -1;
        for (int i = 0; i < Lista()->GetItemCount(); ++i)
            if (Lista()->IsItemSelected(i)) {
                if (r >= 0) return -1;
                r = i;
            }
        return r;
    }
    std::unique_ptr<DlgArchivioClienti> archivio;
};

} // namespace

TEST_F(ListeX, IlTastoCheSpostaLaSelezioneCambiaIlClienteCorrente)
{
    struct Caso
    {
        const char* nome;
        int clic;                    // the row clicked first
        std::vector<Qt::Key> tasti;  // then these keys
        const char* digitato;        // then this typed
        int attesa;                  // the row then highlighted, -1: any other than the one clicked
    };
    const Caso casi[] = {
        {"Page Down", 1, {Qt::Key_PageDown}, "", -1},
        {"Page Up", 30, {Qt::Key_PageUp}, "", -1},
        {"End", 1, {Qt::Key_End}, "", 39},
        {"Home", 20, {Qt::Key_Home}, "", 0},
        {"frecce", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "", 2},
        {"lettera", 1, {}, "v", 30},
    };
    // "Elimina" is answered no, every time: the question is all that is read.
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDCANCEL);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        testi.clear();
        Apri();
        ClicCella(Lista(), c.clic, DlgArchivioClienti::ColNome);
        for (Qt::Key k : c.tasti)
            Tasto(k);
        if (*c.digitato) xreale::Digita(QString::fromUtf8(c.digitato));
        const int r = Evidenziata();
        ASSERT_GE(r, 0);
        if (c.attesa >= 0)
            EXPECT_EQ(r, c.attesa);
        else
            EXPECT_NE(r, c.clic);
        const QString id = QString::number(r + 1);
        const QString nome = Lista()->GetItemText(r, DlgArchivioClienti::ColNome);

        // The detail panel shows the highlighted client.
        EXPECT_EQ(archivio->GetDlgItemText(DlgArchivioClienti::IDC_PIVA), QString::number(1000 + r + 1));
        // "Elimina" asks about it.
        Clic(archivio->GetDlgItem(DlgArchivioClienti::IDC_ELIMINA));
        EXPECT_EQ(testi, QStringList{QStringLiteral("Sei sicuro di voler cancellare il Cliente:\n\n %1 %2").arg(id, nome)});
        archivio.reset();
        Attendi();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")), QStringLiteral("40"));
}

TEST_F(ListeX, InvioModificaIlClienteEvidenziato)
{
    Apri();
    ClicCella(Lista(), 1, DlgArchivioClienti::ColNome);
    Tasto(Qt::Key_PageDown);
    const int r = Evidenziata();
    ASSERT_GT(r, 1);
    QString aperto;
    desk->onModal<DlgCliente>([&aperto](DlgCliente& d) {
        aperto = d.m_strID;
        return IDCANCEL;
    });
    Tasto(Qt::Key_Return);
    EXPECT_EQ(aperto, QString::number(r + 1));
}
