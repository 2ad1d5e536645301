// A credit note whose number another credit note of its year already has is refused at the
// save, with nothing stored.
#include "CreditiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "credit_payments/DlgNotaAccredito.h"

#include <QTest>

// The text of the last box shown (empty when none was).
inline QString UltimoBox(const ScriptedDesktop& desk)
{
    const QStringList l = desk.boxTexts();
    return l.isEmpty() ? QString() : l.last();
}

TEST_F(CreditiTest, NumeroNotaGiaUsatoNellAnnoRifiutato)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME) VALUES ('PI01', 'Piastrella')"));
    const QString fatt = fattura(100, QStringLiteral("7"), QStringLiteral("2026/01/05"));
    exec(QStringLiteral(
             "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
             "TOTALE) VALUES (%1, %2, 1, 'Piastrella', 'pz', 4, 25, 0, 0, 100)")
             .arg(fatt, text(QStringLiteral("SELECT ID FROM ARTICOLI"))));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0001', #2026/02/10#, %1)")
             .arg(fatt));
    DlgNotaAccredito d;
    d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
    d.m_strFattura = QStringLiteral("7");
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strIDCliente = m_idCliente;
    d.InitDialog();
    d.show();
    EXPECT_EQ(d.m_strCodice, QStringLiteral("0002"));
    auto* numero = d.GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO);
    QTest::mouseClick(numero, Qt::LeftButton);
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("1"));
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(UltimoBox(*desk),
              QStringLiteral("ATTENZIONE! \nIl numero 1 è già usato nel 2026 (documento del "
                             "10/02/26).\nScegliere un altro numero: nulla è stato salvato."));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCREL")), QStringLiteral("0"));

    QTest::mouseClick(numero, Qt::LeftButton);
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("0002"));
    d.OnBnClickedOk();
    EXPECT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR WHERE COD = '0002'")), QStringLiteral("1"));
    COleDateTime::SetClockForTests(QDateTime());
}
