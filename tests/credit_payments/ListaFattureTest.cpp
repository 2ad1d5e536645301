// The credit note's invoice list: each invoice's date has the room to show whole.
#include "CreditiFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "credit_payments/DlgNotaAccredito.h"

#include <QFontMetrics>

TEST_F(CreditiTest, LaDataDellaFatturaSiLeggeIntera)
{
    const QString fatt = fattura(500, QStringLiteral("7"), QStringLiteral("2026/03/07"));
    fattura(300, QStringLiteral("12"), QStringLiteral("2026/12/28"));
    // A new note opened from the first invoice, as the sales-invoice editor opens it.
    DlgNotaAccredito d;
    d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
    d.m_strFattura = QStringLiteral("7");
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strIDCliente = m_idCliente;
    d.InitDialog();
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(DlgNotaAccredito::IDC_FATTURA);
    ASSERT_EQ(cb->count(), 2);
    // The list draws its items bold: the date column must hold the bold text.
    QFont f = cb->font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const QStringList date = {cb->GetItemText(0, 2), cb->GetItemText(1, 2)};
    EXPECT_EQ(date, (QStringList{"07/03/26", "28/12/26"}));
    for (const QString& data : date) EXPECT_GE(cb->GetColumnWidth(2) - 1, fm.horizontalAdvance(data)) << qPrintable(data);
}
