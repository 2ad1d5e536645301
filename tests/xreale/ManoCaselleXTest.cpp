// What each kind of box does under the hand, one scene per rule on the windows where the office
// met it: the wheel over a list or a date without the focus, a name with a space typed into a
// header list, the first click into an editable list, a refused barcode's proposal, the
// declaration's commissioner list, and the one form of the extra VAT rate.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "sales_delivery/DlgDdtVendita.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class ManoCaselleX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // Names that share their first words: only what follows the space tells them apart.
        for (const char* nome : {"Cliente prova 01", "Cliente prova 02", "Cliente prova 23", "Rossi Mario"})
            cliente(QString::fromUtf8(nome));
    }
    void TearDown() override
    {
        Attendi();
        DocumentoTest::TearDown();
    }
    // A new sales invoice, open and active.
    std::unique_ptr<DlgFatturaVen> Fattura()
    {
        auto d = std::make_unique<DlgFatturaVen>();
        d->InitDialog();
        EXPECT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
        return d;
    }
};

} // namespace

TEST_F(ManoCaselleX, LaRotellaCambiaSoloLaCasellaColFuoco)
{
    auto d = Fattura();
    auto* cliente = d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE);
    ScegliCliente(*d, QStringLiteral("Rossi Mario"));
    // The clerk is writing the notes.
    Clic(d->GetDlgItem(IDC_DOC_NOTE));
    auto* data = d->GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA);
    const QString dataPrima = data->DisplayedText();
    // The pointer resting over the boxes, no click: one notch each way changes nothing.
    for (int scatti : {1, -1}) {
        Rotella(cliente, scatti);
        Rotella(data, scatti);
    }
    EXPECT_EQ(cliente->currentText(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(d->m_strIDCliente, text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'")));
    EXPECT_EQ(data->DisplayedText(), dataPrima);
    EXPECT_FALSE(cliente->hasFocus());
    EXPECT_FALSE(data->hasFocus());

    // With the focus the date answers the wheel.
    Clic(data);
    Rotella(data, 1);
    EXPECT_NE(data->DisplayedText(), dataPrima);
}

TEST_F(ManoCaselleX, UnNomeConLoSpazioScegliePerIntero)
{
    struct Caso
    {
        const char* nome;
        bool bApri; // the list left open by the click into the box, else closed with Esc
        const char* digitato;
        Qt::Key tasto;
        const char* scelto;
    };
    const Caso casi[] = {
        {"aperta, Invio", true, "Cliente prova 23", Qt::Key_Return, "Cliente prova 23"},
        {"aperta, Tab", true, "Cliente prova 0", Qt::Key_Tab, "Cliente prova 01"},
        {"chiusa, Tab", false, "Cliente prova 02", Qt::Key_Tab, "Cliente prova 02"},
        {"chiusa, minuscole", false, "cliente prova 2", Qt::Key_Tab, "Cliente prova 23"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = Fattura();
        auto* cliente = d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE);
        if (c.bApri) {
            Clic(cliente);
            ASSERT_TRUE(cliente->view()->isVisible());
        } else {
            Clic(cliente);
            Tasto(Qt::Key_Escape);
            ASSERT_TRUE(cliente->hasFocus());
            ASSERT_FALSE(cliente->view()->isVisible());
        }
        xreale::Digita(QString::fromUtf8(c.digitato));
        // The space opened no list.
        if (!c.bApri) {
            EXPECT_FALSE(cliente->view()->isVisible());
        }
        Tasto(c.tasto);
        EXPECT_FALSE(cliente->view()->isVisible());
        EXPECT_EQ(cliente->currentText(), QString::fromUtf8(c.scelto));
        EXPECT_EQ(d->m_strIDCliente,
                  text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = '%1'").arg(QString::fromUtf8(c.scelto))));
    }
}

TEST_F(ManoCaselleX, IlPrimoClicInUnaListaScrivibileSelezionaIlTesto)
{
    const QString id = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
    exec(QStringLiteral("UPDATE CLIENTI SET CITTA = 'Foligno' WHERE ID = %1").arg(id));
    DlgCliente d;
    d.m_strTitolo = QStringLiteral("Modifica -> Rossi Mario");
    d.m_strID = id;
    d.m_strIDCarica = id;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    d.FireTimer(6);
    auto* citta = d.GetDlgItemAs<QComboBox>(DlgCliente::IDC_CITTA);
    ASSERT_TRUE(citta->isEditable());
    ASSERT_EQ(citta->currentText(), QStringLiteral("Foligno"));
    // A click in the middle of the town: what is typed replaces it.
    Clic(citta->lineEdit());
    xreale::Digita(QStringLiteral("Spoleto"));
    EXPECT_EQ(citta->currentText(), QStringLiteral("Spoleto"));
    // Once typed, a click places the caret.
    Clic(citta->lineEdit(), QPoint(2, citta->lineEdit()->height() / 2));
    xreale::Digita(QStringLiteral("X"));
    EXPECT_EQ(citta->currentText(), QStringLiteral("XSpoleto"));
    Tasto(Qt::Key_Backspace);
    // The town settled by F10 fills its C.A.P.: the save stops with it in sight, the next F10 saves.
    Tasto(Qt::Key_F10);
    EXPECT_EQ(GetWindowText(d.GetDlgItem(DlgCliente::IDC_CAP)), QStringLiteral("06049"));
    EXPECT_EQ(text(QStringLiteral("SELECT CITTA FROM CLIENTI WHERE ID = %1").arg(id)),
              QStringLiteral("Foligno"));
    Tasto(Qt::Key_F10);
    EXPECT_EQ(text(QStringLiteral("SELECT CITTA FROM CLIENTI WHERE ID = %1").arg(id)), QStringLiteral("Spoleto"));
}

TEST_F(ManoCaselleX, DopoIlRifiutoDelBarcodeLaPropostaESelezionata)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<EditorBase>()> apri;
        const char* tabella;
    };
    const Caso casi[] = {
        {"articolo", [] { return std::unique_ptr<EditorBase>(new DlgArticolo); }, "ARTICOLI"},
        {"servizio", [] { return std::unique_ptr<EditorBase>(new DlgServizio); }, "SERVIZI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        std::unique_ptr<EditorBase> d = c.apri();
        d->m_strTitolo = QStringLiteral("Nuovo");
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        auto* nome = d->GetDlgItemAs<QLineEdit>(DlgServizio::IDC_NOME);
        auto* barcode = d->GetDlgItemAs<QLineEdit>(DlgServizio::IDC_BARCODE);
        const QString proposto = barcode->text();
        ASSERT_FALSE(proposto.isEmpty());
        Clic(nome);
        xreale::Digita(QStringLiteral("Posa caldaia"));
        // A name typed into the barcode is refused as the box is left; the proposal comes back.
        Clic(barcode);
        xreale::Digita(QStringLiteral("Caldaia 24 kW"));
        Tasto(Qt::Key_Tab);
        ASSERT_EQ(desk->boxTexts().size(), 1);
        ASSERT_EQ(barcode->text(), proposto);
        ASSERT_TRUE(barcode->hasFocus());
        // The barcode typed now replaces the proposal.
        xreale::Digita(QStringLiteral("8031234567890"));
        EXPECT_EQ(barcode->text(), QStringLiteral("8031234567890"));
        Tasto(Qt::Key_F10);
        EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM %1 WHERE NOME = 'Posa caldaia'").arg(QLatin1String(c.tabella))),
                  QStringLiteral("8031234567890"))
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        d.reset();
        Attendi();
    }
}

TEST_F(ManoCaselleX, IlCommittenteDellaDichiarazioneEUnaListaComeLeAltre)
{
    DlgCertif d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    d.FireTimer(6);
    Attendi();
    auto* nome = d.GetDlgItemAs<QComboBox>(DlgCertif::IDC_COMMITTENTE);
    auto* descrizione = d.GetDlgItem(DlgCertif::IDC_DESCRIMP);
    ASSERT_TRUE(nome->isEditable());
    auto apri = [&] {
        Clic(nome->lineEdit());
        Tasto(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(nome->view()->isVisible());
    };

    // Open, typed, Tab: the first name that begins with it.
    apri();
    xreale::Digita(QStringLiteral("Ross"));
    Tasto(Qt::Key_Tab);
    EXPECT_FALSE(nome->view()->isVisible());
    EXPECT_EQ(nome->currentText(), QStringLiteral("Rossi Mario"));
    EXPECT_FALSE(nome->hasFocus());

    // A name with a space.
    apri();
    xreale::Digita(QStringLiteral("Cliente prova 2"));
    Tasto(Qt::Key_Return);
    EXPECT_EQ(nome->currentText(), QStringLiteral("Cliente prova 23"));

    // Open, a click into "Descrizione": the list closes and what is typed next lands there.
    apri();
    Clic(descrizione);
    EXPECT_FALSE(nome->view()->isVisible());
    xreale::Digita(QStringLiteral("abc"));
    EXPECT_EQ(nome->currentText(), QStringLiteral("Cliente prova 23"));
    EXPECT_TRUE(GetWindowText(descrizione).endsWith(QStringLiteral("abc"))) << qPrintable(GetWindowText(descrizione));
}


TEST_F(ManoCaselleX, LIvaUlterioreHaUnaFormaSolaPropostaODigitata)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<EditorDocumento>()> apri;
    };
    const Caso casi[] = {
        {"preventivo", [] { return std::unique_ptr<EditorDocumento>(new DlgPreventivo); }},
        {"fattura", [] { return std::unique_ptr<EditorDocumento>(new DlgFatturaVen); }},
        {"ddt", [] { return std::unique_ptr<EditorDocumento>(new DlgDdtVendita); }},
        {"nota di accredito", [] { return std::unique_ptr<EditorDocumento>(new DlgNotaAccredito); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        std::unique_ptr<EditorDocumento> d = c.apri();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
        auto* iva = d->GetDlgItemAs<QLineEdit>(IDC_DOC_IVASUP);
        ASSERT_TRUE(iva->isVisible() && iva->isEnabled() && !iva->isReadOnly());
        // Typed, the totals following each figure: the same form as proposed once the box is left.
        Clic(iva);
        Tasto(Qt::Key_A, Qt::ControlModifier);
        xreale::Digita(QStringLiteral("10"));
        EXPECT_EQ(iva->text(), QStringLiteral("10"));
        Tasto(Qt::Key_Tab);
        EXPECT_FALSE(iva->hasFocus());
        EXPECT_EQ(iva->text(), QStringLiteral("10,00"));
        EXPECT_EQ(desk->boxTexts(), QStringList());
        d.reset();
        Attendi();
    }
}
