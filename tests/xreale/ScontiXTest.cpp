// The article's discount typed through the real X server: a discount past 100 % is refused with
// the box's message, stays selected for the correction, and no cost or list price goes below zero.
#include "XReale.h"

#include "catalogue/CatalogoFixture.h"
#include "catalogue/DlgArticolo.h"
#include "support/BoxPrendeFuoco.h"

#include <QLineEdit>

using namespace xreale;

TEST_F(CatalogoTest, ScontoDellArticoloDaZeroACento)
{
    BoxPrendonoIlFuoco(true);
    DlgArticolo d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto casella = [&](int id) { return d.GetDlgItemAs<QLineEdit>(id); };
    xreale::Clic(casella(DlgArticolo::IDC_PREZZO_ACQ));
    xreale::Digita(QStringLiteral("12,50"));
    QLineEdit* sconto = casella(DlgArticolo::IDC_SCONTO_ACQ);
    xreale::Clic(sconto);
    desk->boxes.clear();
    xreale::Digita(QStringLiteral("150"));
    xreale::Tasto(Qt::Key_Tab);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n150 in \"Sconto %\" è fuori dai limiti: da 0 a 100.")});
    EXPECT_TRUE(sconto->hasFocus());
    EXPECT_EQ(sconto->selectedText(), QStringLiteral("150"));
    // No cost or list price below zero while it stands.
    for (int id : {DlgArticolo::IDC_COSTO, DlgArticolo::IDC_PREZZO1, DlgArticolo::IDC_PREZZO2, DlgArticolo::IDC_PREZZO3})
        EXPECT_FALSE(d.GetDlgItemText(id).trimmed().startsWith(QLatin1Char('-'))) << qPrintable(d.GetDlgItemText(id));
    xreale::Digita(QStringLiteral("20"));
    xreale::Tasto(Qt::Key_Tab);
    EXPECT_EQ(sconto->text(), QStringLiteral("20,00"));
    EXPECT_EQ(desk->boxes.size(), 1u);
}
