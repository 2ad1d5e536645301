// The category dialog and the cascade discount calculator.
#include "ClientiFixture.h"

#include "catalogue/DlgCalcolaScM.h"
#include "catalogue/DlgCategoria.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Builds the key-down by hand and passes it straight to PreTranslateMessage, so no event loop or
// real focus is needed: the control in hwnd stands for the focused one. The result is TRUE when
// the dialog consumed the key.
BOOL Premi(CDialog& d, int idFocus, int vk)
{
    MSG m;
    m.hwnd = d.GetDlgItem(idFocus);
    m.message = WM_KEYDOWN;
    m.wParam = WPARAM(vk);
    return d.PreTranslateMessage(&m);
}

} // namespace

class PiccoliDialoghiTest : public ClientiTest
{
};

TEST_F(PiccoliDialoghiTest, CategoriaModiCampiEChiusura)
{
    {
        // Supplier mode: both flags named, no abbreviation; the identity comes back unchanged.
        DlgCategoria d;
        // The mode and the record's values go in before InitDialog, which picks the title, the
        // flag labels and the visible boxes from them.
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
        // click() toggles the box and emits clicked as a user would; setChecked would emit only
        // the toggle signals.
        qobject_cast<QCheckBox*>(d.GetDlgItem(1176))->click();
        Premi(d, IDOK, VK_RETURN); // Enter on OK confirms
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(d.m_bOpzione2, 1);
        EXPECT_EQ(d.m_strID, QStringLiteral("7"));
        // The abbreviation can't be edited in this mode, yet OK must hand back the stored one and
        // not blank it.
        EXPECT_EQ(d.m_strAbrev, QStringLiteral("ED"));
    }
    {
        // A ticked flag is a change: Esc and Enter on Cancel ask before dropping it.
        int domande = 0;
        // Answer 2 is Cancel: the dialog stays open after the first question, so the same instance
        // can be asked again and the count reaches 2.
        RispondiChiusura(*desk, domande, 2);
        DlgCategoria d;
        d.m_nTipo = 1;
        d.InitDialog();
        qobject_cast<QCheckBox*>(d.GetDlgItem(1175))->click();
        EXPECT_EQ(d.m_bModificato, 1);
        EXPECT_TRUE(Premi(d, 1074, VK_ESCAPE));
        EXPECT_TRUE(Premi(d, IDCANCEL, VK_RETURN));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(domande, 2);
    }
    {
        // Article mode; nothing changed: Esc closes at once.
        DlgCategoria d;
        // m_nTipo is left at its default, which selects article mode.
        d.InitDialog();
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Categoria Articoli"));
        EXPECT_TRUE(d.GetDlgItem(1175)->isHidden());
        EXPECT_TRUE(Premi(d, 1074, VK_ESCAPE));
        EXPECT_EQ(d.GetResult(), IDCANCEL);
    }
}

TEST_F(PiccoliDialoghiTest, ScontoMultiplo)
{
    struct Caso
    {
        const char* s1;
        const char* s2;
        const char* s3;
        double totale;
    };
    // Each discount applies to what the previous one left: 10, 5 and 2 leave 100 × 0.90 × 0.95 ×
    // 0.98 = 83.79, so the total is 16.21. A 100 leaves nothing for the later ones to reduce.
    const Caso casi[] = {
        {"10", "5", "2", 16.21}, {"50", "0", "0", 50}, {"100", "30", "20", 100}, {"0", "0", "0", 0}};
    for (const Caso& c : casi) {
        DlgCalcolaScM d;
        d.InitDialog();
        // No button is pressed: the total has to follow the text changes alone.
        qobject_cast<QLineEdit*>(d.GetDlgItem(1195))->setText(QString::fromUtf8(c.s1));
        qobject_cast<QLineEdit*>(d.GetDlgItem(1196))->setText(QString::fromUtf8(c.s2));
        qobject_cast<QLineEdit*>(d.GetDlgItem(1197))->setText(QString::fromUtf8(c.s3));
        EXPECT_NEAR(d.GetDlgItemText(1198).toDouble(), c.totale, 1e-9) << c.s1 << " " << c.s2 << " " << c.s3;
        Premi(d, IDOK, VK_RETURN);
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_NEAR(d.m_dScontoTotale, c.totale, 1e-9);
    }
    // Esc does nothing; Enter on Annulla cancels; a total typed by hand is returned as typed.
    DlgCalcolaScM d;
    d.InitDialog();
    // TRUE means the key was swallowed, so it never reaches the default handling that would close
    // the dialog.
    EXPECT_TRUE(Premi(d, 1195, VK_ESCAPE));
    EXPECT_FALSE(d.IsEnded());
    // Typed last, because a later change to a discount would recalculate the total over it.
    qobject_cast<QLineEdit*>(d.GetDlgItem(1198))->setText(QStringLiteral("12.5"));
    d.OnCommand(IDOK, BN_CLICKED);
    EXPECT_DOUBLE_EQ(d.m_dScontoTotale, 12.5);
    DlgCalcolaScM a;
    a.InitDialog();
    Premi(a, IDCANCEL, VK_RETURN);
    EXPECT_EQ(a.GetResult(), IDCANCEL);
}
