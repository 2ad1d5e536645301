// The progress row's "Avanzamento" clicked and typed into through the real X server: a percentage
// past 100 is refused as typed, the figure held before comes back selected, and the correction
// typed replaces it.
#include "XReale.h"

#include "app/NumberText.h"
#include "sites/DlgSAL_el.h"
#include "sites/SitiTest.h"
#include "support/BoxPrendeFuoco.h"

#include <QLineEdit>

using namespace xreale;

TEST_F(SitiTest, AvanzamentoRifiutatoTornaSelezionatoEIlNuovoLoSostituisce)
{
    // Boxes take the focus while they are up, as a real one does.
    BoxPrendonoIlFuoco(true);
    DlgSAL_el dlg;
    dlg.m_strTitolo = QStringLiteral("Nuovo Servizio");
    dlg.m_strIDCantiere = cantiere(QStringLiteral("Villa"));
    dlg.InitDialog();
    ASSERT_TRUE(MostraAttiva(&dlg));
    auto casella = [&](int id) { return dlg.GetDlgItemAs<QLineEdit>(id); };
    // Price 10, quantity 3, progress 40 %.
    for (const auto& [id, testo] : {std::pair{1023, "10"}, std::pair{1119, "3"}, std::pair{1110, "40"}}) {
        xreale::Clic(casella(id));
        xreale::Digita(QString::fromUtf8(testo));
        xreale::Tasto(Qt::Key_Tab);
    }
    QLineEdit* sal = casella(1110);
    const QString prima = sal->text();
    ASSERT_EQ(StrToDouble(prima), 40);
    desk->boxes.clear();
    xreale::Clic(sal);
    xreale::Digita(QStringLiteral("250"));
    // The box's own message, naming it and its bounds.
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! \n250 in \"Avanzamento\" è fuori dai limiti: da 0 a 100.")});
    EXPECT_TRUE(sal->hasFocus());
    EXPECT_EQ(sal->text(), prima);
    EXPECT_EQ(sal->selectedText(), prima);
    xreale::Digita(QStringLiteral("55"));
    EXPECT_EQ(sal->text(), QStringLiteral("55"));
    xreale::Tasto(Qt::Key_Tab);
    // 10,00 × 3 = 30,00, of which 55 % is 16,50.
    EXPECT_EQ(dlg.GetDlgItemText(1122), QStringLiteral("16,50"));
    EXPECT_EQ(desk->boxes.size(), 1u);
}
