// The footer of an archive shows what the program counted and added up: a click into its count
// or its total and what is typed there change nothing.
#include "XReale.h"

#include "clients/ClientiFixture.h"

#include "credit_payments/DlgArchivioPagamenti.h"

#include <QLineEdit>

using namespace xreale;

namespace {

class PiedeArchivioX : public ClientiTest
{
};

} // namespace

TEST_F(PiedeArchivioX, ConteggioETotaleDeiPagamentiNonPrendonoLaDigitazione)
{
    exec({QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (0, 2, 50, #2025/03/10#)"),
          QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (0, 2, 27.5, #2025/03/11#)")});
    DlgArchivioPagamenti a;
    a.InitDialog();
    ASSERT_TRUE(MostraAttiva(&a));
    for (UINT_PTR t = 1; t <= 5; ++t)
        a.FireTimer(t);
    Attendi();
    for (int id : {DlgArchivioPagamenti::IDC_NUMRIGHE, DlgArchivioPagamenti::IDC_IMPORTOTOTALE}) {
        SCOPED_TRACE(id);
        auto* e = a.GetDlgItemAs<QLineEdit>(id);
        ASSERT_NE(e, nullptr);
        const QString prima = e->text();
        ASSERT_FALSE(prima.isEmpty());
        Clic(e);
        Tasto(Qt::Key_End);
        xreale::Digita(QStringLiteral("077,009"));
        Tasto(Qt::Key_Home);
        Tasto(Qt::Key_Delete);
        Tasto(Qt::Key_Backspace);
        EXPECT_EQ(e->text(), prima);
    }
    // The figures the list gives: two payments, 50,00 + 27,50.
    EXPECT_EQ(a.GetDlgItemAs<QLineEdit>(DlgArchivioPagamenti::IDC_NUMRIGHE)->text(), QStringLiteral("2"));
    EXPECT_EQ(a.GetDlgItemAs<QLineEdit>(DlgArchivioPagamenti::IDC_IMPORTOTOTALE)->text(), QStringLiteral("77,50"));
}
