// The purchase invoice's list of a note's lines shows each quantity as the note's own grid does:
// its decimals kept, at least one.
#include "AcquistiFixture.h"

#include "QS_Func/QS_ListCtrl.h"

TEST_F(AcquistiTest, RigheDelDdtMostranoLaQuantitaConISuoiDecimali)
{
    const QString idFor = fornitore(QStringLiteral("Edilmateriali"));
    const QString nota = ddt(idFor, QStringLiteral("D1"), 100, 22);
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cemento"));
    for (const char* qta : {"2.25", "3", "0.5"})
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, %2, %3, 10, 22)")
                 .arg(nota, art, QLatin1String(qta)));

    DlgFatturaAcquisto d;
    d.InitDialog();
    d.show();
    ScegliVoce(d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    QS_ListCtrl* l = d.Griglia();
    l->m_nCurItem = 0;
    l->m_nEditColumn = DlgFatturaAcquisto::COL_COD;
    l->EndLabelEditFrom(nullptr, 0, DlgFatturaAcquisto::COL_COD, QStringLiteral("D1"));
    ASSERT_EQ(d.Righe()->GetItemCount(), 3);
    QStringList quantita;
    for (int r = 0; r < 3; ++r) quantita << d.Righe()->GetItemText(r, 2);
    EXPECT_EQ(quantita, (QStringList{"2,25", "3,0", "0,5"}));
}
