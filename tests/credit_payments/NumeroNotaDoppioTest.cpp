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

namespace {

class NumeroNota : public CreditiTest
{
protected:
    // Invoice 7 of 05/01/2026 with one line of 4 tiles at 25,00.
    QString fatturaConRiga()
    {
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME) VALUES ('PI01', 'Piastrella')"));
        const QString fatt = fattura(100, QStringLiteral("7"), QStringLiteral("2026/01/05"));
        exec(QStringLiteral(
                 "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                 "TOTALE) VALUES (%1, %2, 1, 'Piastrella', 'pz', 4, 25, 0, 0, 100)")
                 .arg(fatt, text(QStringLiteral("SELECT ID FROM ARTICOLI"))));
        return fatt;
    }
    // A new note of the invoice, opened as its credit-note button opens it.
    void ApriDallaFattura(DlgNotaAccredito& d, const QString& fatt)
    {
        d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
        d.m_strFattura = QStringLiteral("7");
        d.m_strCliente = QStringLiteral("Rossi Mario");
        d.m_strIDCliente = m_idCliente;
        d.InitDialog();
        d.show();
    }
};

} // namespace

TEST_F(NumeroNota, NumeroNotaGiaUsatoNellAnnoRifiutato)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const QString fatt = fatturaConRiga();
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0001', #2026/02/10#, %1)")
             .arg(fatt));
    DlgNotaAccredito d;
    ApriDallaFattura(d, fatt);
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

// A new note dated in another year takes that year's next number, as long as the user has not
// typed a number of his own.
TEST_F(NumeroNota, NumeroNotaSegueLAnnoDellaData)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const QString fatt = fatturaConRiga();
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0001', #2026/02/10#, %1)").arg(fatt));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0003', #2027/01/20#, %1)").arg(fatt));
    DlgNotaAccredito d;
    ApriDallaFattura(d, fatt);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_NUMERO), QStringLiteral("0002"));
    QWidget* numero = d.GetDlgItem(IDC_DOC_NUMERO);
    QWidget* data = d.GetDlgItem(IDC_DOC_DATA);
    const struct
    {
        const char *digitata, *numero;
    } passi[] = {{"31012027", "0004"}, {"10122025", "0001"}, {"31012027", "0004"}};
    for (const auto& p : passi) {
        // Entered by Tab from the number box, the digits only.
        numero->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(numero, Qt::Key_Tab);
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(data, QLatin1String(p.digitata));
        QTest::keyClick(data, Qt::Key_Tab);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_NUMERO), QLatin1String(p.numero)) << p.digitata;
    }
    d.OnBnClickedOk();
    EXPECT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(text(QStringLiteral("SELECT COD & '|' & YEAR(DATA) FROM NOTEACCR WHERE ID = (SELECT MAX(ID) FROM NOTEACCR)")),
              QStringLiteral("0004|2027"));
    COleDateTime::SetClockForTests(QDateTime());
}
