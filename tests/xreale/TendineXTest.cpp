// A header list (here the purchase note's "Fornitore") opened with a click, as the office opens
// it: typing, Tab and Enter choose as in the closed box, and a click elsewhere closes the list and
// does what it clicks.
#include "XReale.h"

#include "purchases/DdtFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "platform/ui/RicercaLista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace xreale;

namespace {

class TendineX : public DdtTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        // The list shows them sorted: Alfa Laterizi, Edilmat, Rosa Srl, Rossi Forniture.
        for (const char* nome : {"Rossi Forniture", "Edilmat", "Alfa Laterizi", "Rosa Srl"})
            id[nome] = fornitore(QString::fromUtf8(nome));
    }
    void TearDown() override
    {
        d.reset();
        Attendi();
        DdtTest::TearDown();
    }
    void Apri()
    {
        d = std::make_unique<DDT>();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
        ASSERT_FALSE(Aperta());
    }
    QS_ComboBox* Fornitore() const { return d->GetDlgItemAs<QS_ComboBox>(DDT::IDC_FORNITORE); }
    bool Aperta() const { return Fornitore()->view()->isVisible(); }
    std::unique_ptr<DDT> d;
    std::map<std::string, QString> id;
};

} // namespace

TEST_F(TendineX, ConLaListaApertaTastiTabEInvioScelgono)
{
    struct Caso
    {
        const char* nome;
        const char* digitato;
        std::vector<Qt::Key> tasti;
        const char* scelto;
        bool bTab; // Tab moves on to the next box, past the "..." beside the list
    };
    const Caso casi[] = {
        {"lettera, Tab", "r", {Qt::Key_Tab}, "Rosa Srl", true},
        {"lettera, Invio", "e", {Qt::Key_Return}, "Edilmat", false},
        {"End, Tab", "", {Qt::Key_End, Qt::Key_Tab}, "Rossi Forniture", true},
        {"frecce, Invio", "", {Qt::Key_End, Qt::Key_Up, Qt::Key_Return}, "Rosa Srl", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Apri();
        Clic(Fornitore());
        ASSERT_TRUE(Aperta());
        if (*c.digitato) xreale::Digita(QString::fromUtf8(c.digitato));
        for (Qt::Key k : c.tasti)
            Tasto(k);
        EXPECT_FALSE(Aperta());
        EXPECT_EQ(Fornitore()->currentText(), QString::fromUtf8(c.scelto));
        // The window took the choice as its supplier.
        EXPECT_EQ(d->m_strIDFornitore, id[c.scelto]);
        if (c.bTab) {
            QWidget* f = QApplication::focusWidget();
            EXPECT_TRUE(f && f->window() == d.get() && !qobject_cast<QPushButton*>(f) &&
                        f != Fornitore() && f->parentWidget() != Fornitore())
                << (f ? f->metaObject()->className() : "none");
        }
        d.reset();
        Attendi();
    }
}

// A name typed in one go into the list just opened, as the keys of a fast typist queue up on a
// busy machine: the first letter closes the list, and the letters the server had already sent to
// the list go on into the box. Before, the second was lost ("Rssi F" found Rosa Srl).
TEST_F(TendineX, ILettereGiaInvitateAllaListaApertaVannoNellaCasella)
{
    Apri();
    Clic(Fornitore());
    ASSERT_TRUE(Aperta());
    DigitaInUnFiato(QStringLiteral("Rossi F"));
    EXPECT_FALSE(Aperta());
    EXPECT_EQ(ui::TestoInVista(Fornitore()), QStringLiteral("Rossi Forniture"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(Fornitore()->currentText(), QStringLiteral("Rossi Forniture"));
    EXPECT_EQ(d->m_strIDFornitore, id["Rossi Forniture"]);
}

TEST_F(TendineX, UnClicAltroveChiudeLaListaEFaCioCheClicca)
{
    int archivi = 0;
    desk->onModal<DlgArchivioFornitori>([&archivi](DlgArchivioFornitori&) {
        ++archivi;
        return IDCANCEL;
    });

    // On the notes: the list closes, the notes take what is typed next.
    Apri();
    Clic(Fornitore());
    ASSERT_TRUE(Aperta());
    Clic(d->GetDlgItem(IDC_DOC_NOTE));
    EXPECT_FALSE(Aperta());
    xreale::Digita(QStringLiteral("Consegna al mattino"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_NOTE), QStringLiteral("Consegna al mattino"));
    EXPECT_EQ(d->m_strIDFornitore, QString());

    // On the button beside the list: the list closes and the supplier archive opens.
    Clic(Fornitore());
    ASSERT_TRUE(Aperta());
    Clic(d->GetDlgItem(DDT::IDC_SCELTA_FORNITORE));
    EXPECT_FALSE(Aperta());
    EXPECT_EQ(archivi, 1);
    // The archive's window has come and gone: this one is the active window again, as the
    // clerk sees it before the next click.
    ASSERT_TRUE(MostraAttiva(d.get()));

    // On the box itself: the list only closes.
    Clic(Fornitore());
    ASSERT_TRUE(Aperta());
    Clic(Fornitore());
    EXPECT_FALSE(Aperta());
    EXPECT_EQ(archivi, 1);
}
