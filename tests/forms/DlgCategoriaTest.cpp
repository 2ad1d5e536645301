// The category form clients, suppliers, articles and services share.
#include "clients/ClientiFixture.h"

#include "forms/DlgCategoria.h"
#include "support/TastoNelDialogo.h"

#include <QCheckBox>

class DlgCategoriaTest : public ClientiTest
{
};

TEST_F(DlgCategoriaTest, ModiCampiEChiusura)
{
    {
        // Supplier mode: both flags named, no abbreviation; the identity comes back unchanged.
        DlgCategoria d;
        d.m_nTipo = 2;
        d.m_strID = QStringLiteral("7");
        d.m_strNome = QStringLiteral("Edili");
        d.m_strAbrev = QStringLiteral("ED");
        d.InitDialog();
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Categoria Fornitori"));
        EXPECT_EQ(d.GetDlgItemText(1175), QStringLiteral("Fornitore articoli"));
        EXPECT_EQ(d.GetDlgItemText(1176), QStringLiteral("Fornitore servizi"));
        EXPECT_TRUE(d.GetDlgItem(1076)->isHidden());
        EXPECT_FALSE(d.GetDlgItem(1075)->isEnabled());
        qobject_cast<QCheckBox*>(d.GetDlgItem(1176))->click();
        TastoNelDialogo(d, IDOK, VK_RETURN); // Enter on OK confirms
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(d.m_bOpzione2, 1);
        EXPECT_EQ(d.m_strID, QStringLiteral("7"));
        EXPECT_EQ(d.m_strAbrev, QStringLiteral("ED"));
    }
    {
        // A ticked flag is a change: Esc and Enter on Cancel ask before dropping it.
        int domande = 0;
        RispondiChiusura(*desk, domande, 2);
        DlgCategoria d;
        d.m_nTipo = 1;
        d.InitDialog();
        qobject_cast<QCheckBox*>(d.GetDlgItem(1175))->click();
        EXPECT_TRUE(d.Modificato());
        EXPECT_TRUE(TastoNelDialogo(d, 1074, VK_ESCAPE));
        EXPECT_TRUE(TastoNelDialogo(d, IDCANCEL, VK_RETURN));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(domande, 2);
    }
    {
        // Article mode; nothing changed: Esc closes at once.
        DlgCategoria d;
        d.InitDialog();
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Categoria Articoli"));
        EXPECT_TRUE(d.GetDlgItem(1175)->isHidden());
        EXPECT_TRUE(TastoNelDialogo(d, 1074, VK_ESCAPE));
        EXPECT_EQ(d.GetResult(), IDCANCEL);
    }
}
