// Boxes of the client and catalogue editors driven through the real X server: "Incolla" chosen
// from a box's right-click menu stops where Ctrl+V stops and says the same; a name typed into the
// service's Barcode after Tab from "Codice" is refused as the box is left, the proposed barcode
// back; the VAT rate keeps its form when the focus passes.
#include "XReale.h"

#include "catalogue/CatalogoFixture.h"

#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgCliente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <memory>

using namespace xreale;

namespace {

// The right click on `w`, then a click on the item of the menu it opens that shows the keys
// `tasti` after its text ("Incolla" shows Ctrl+V). False when no menu, or no such item, came.
bool ScegliDalMenu(QWidget* w, QKeySequence::StandardKey tasti)
{
    // The menu runs its own loop inside the right click: the item is clicked from there.
    struct Stato
    {
        int prove = 0;
        bool scelto = false;
        bool finito = false;
    };
    auto stato = std::make_shared<Stato>();
    std::shared_ptr<std::function<void()>> prova = std::make_shared<std::function<void()>>();
    const QString scorciatoia = QKeySequence(tasti).toString(QKeySequence::NativeText);
    *prova = [stato, prova, scorciatoia] {
        if (stato->finito) return;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            if (++stato->prove < 500) QTimer::singleShot(10, *prova);
            return;
        }
        stato->finito = true;
        for (QAction* a : menu->actions()) {
            if (!a->text().endsWith(QLatin1Char('\t') + scorciatoia) || !a->isEnabled()) continue;
            stato->scelto = true;
            Clic(menu, menu->actionGeometry(a).center());
            return;
        }
        menu->close();
    };
    QTimer::singleShot(0, *prova);
    ClicDestro(w);
    Attendi();
    stato->finito = true;
    *prova = nullptr; // breaks the cycle of the lambda holding itself
    return stato->scelto;
}

class VarieCatalogoX : public CatalogoTest
{
};

} // namespace

TEST_F(VarieCatalogoX, IncollaDalMenuFermaEDiceComeCtrlV)
{
    // 84 characters for the client's name box, which keeps 80.
    const QString ragione = QStringLiteral("Impresa Edile Rossi Mario e Figli di Rossi Giovanni & C. Costruzioni "
                                           "Generali (Roma)");
    ASSERT_EQ(ragione.size(), 84);
    DlgCliente d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    d.FireTimer(6);
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_NOME);
    QApplication::clipboard()->setText(ragione);

    // Ctrl+V: what the office gets with the keys.
    Clic(nome);
    Tasto(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(nome->text(), ragione.left(80));
    ASSERT_EQ(desk->boxes.size(), 1u);
    const QString messaggio = desk->boxes[0].text;
    EXPECT_TRUE(messaggio.contains(QStringLiteral("4 caratteri incollati non sono entrati"))) << qPrintable(messaggio);

    // The box emptied by hand, then "Incolla" from its menu: the same stop, the same message.
    Tasto(Qt::Key_A, Qt::ControlModifier);
    Tasto(Qt::Key_Delete);
    ASSERT_EQ(nome->text(), QString());
    desk->boxes.clear();
    ASSERT_TRUE(ScegliDalMenu(nome, QKeySequence::Paste));
    EXPECT_EQ(nome->text(), ragione.left(80));
    EXPECT_EQ(desk->boxTexts(), QStringList{messaggio});
}

TEST_F(VarieCatalogoX, NomeNelBarcodeRifiutatoUscendoEBarcodeProposto)
{
    DlgServizio d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_NOME);
    auto* codice = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_CODICE);
    auto* barcode = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_BARCODE);
    const QString proposto = barcode->text();
    ASSERT_FALSE(proposto.isEmpty());

    Clic(nome);
    xreale::Digita(QStringLiteral("Posa caldaia"));
    // From "Codice", Tab lands in "Barcode"; the name typed there is refused as it is left.
    Clic(codice);
    Tasto(Qt::Key_Tab);
    ASSERT_TRUE(barcode->hasFocus());
    xreale::Digita(QStringLiteral("Caldaia 24 kW"));
    Tasto(Qt::Key_Tab);
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts().at(0).startsWith(QStringLiteral("\"Caldaia 24 kW\" non è un barcode.")))
        << qPrintable(desk->boxTexts().at(0));
    EXPECT_EQ(barcode->text(), proposto);
    EXPECT_TRUE(barcode->hasFocus());

    // OK stores the service with the barcode proposed.
    desk->boxes.clear();
    Clic(d.GetDlgItem(IDOK));
    ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM SERVIZI WHERE NOME = 'Posa caldaia'")), proposto);
}

TEST_F(VarieCatalogoX, AliquotaIvaTieneLaSuaFormaQuandoPassaIlFuoco)
{
    DlgServizio d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* iva = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_IVA);
    ASSERT_EQ(iva->text(), QStringLiteral("22"));
    // Entered and left: the rate shows as it did.
    Clic(iva);
    Tasto(Qt::Key_Tab);
    EXPECT_FALSE(iva->hasFocus());
    EXPECT_EQ(iva->text(), QStringLiteral("22"));
    // A rate with decimals keeps them, no more.
    Clic(iva);
    Tasto(Qt::Key_A, Qt::ControlModifier);
    xreale::Digita(QStringLiteral("10,5"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(iva->text(), QStringLiteral("10,5"));
}
