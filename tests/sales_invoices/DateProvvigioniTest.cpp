// The commission invoice's three date boxes read a typed date as every date box does: the forms
// the office types, whether the box was entered by Tab or by a mouse press, and the refusal of a
// date that does not exist, with the date of before kept.
#include "FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "support/TastieraItaliana.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class DateProvvigioni : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    static QString DataSql(const char* colonna)
    {
        return text(
            QStringLiteral("SELECT IIF(%1 IS NULL, 'vuota', DAY(%1) & '/' & MONTH(%1) & '/' & YEAR(%1)) "
                           "FROM FATTUREVP WHERE ID = (SELECT MAX(ID) FROM FATTUREVP)")
                .arg(QLatin1String(colonna)));
    }
};

enum class Ingresso
{
    Tab,        // from the box before it in the tab order
    ClicGiorno, // a press on the day
    ClicFine,   // a press towards the end of the box
};

} // namespace

TEST_F(DateProvvigioni, DataDigitataSalvataComeScritta)
{
    using D = DlgFatturaVenProv;
    const QString oggi = testenv::oggi().toString(QStringLiteral("d/M/yyyy"));
    const struct
    {
        int casella;
        int prima; // the box before it in the tab order
        const char* colonna;
        const char* digitato;
        Ingresso ingresso;
        const char* salvata; // day/month/year stored; "oggi" the date proposed; "vuota" none
        const char* rifiuto; // the start of the refusal, or nullptr
    } casi[] = {
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "05/03/2025", Ingresso::Tab, "5/3/2025", nullptr},
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "5/3/2025", Ingresso::ClicGiorno, "5/3/2025", nullptr},
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "05/03/25", Ingresso::ClicFine, "5/3/2025", nullptr},
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "05032025", Ingresso::Tab, "5/3/2025", nullptr},
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "050325", Ingresso::ClicGiorno, "5/3/2025", nullptr},
        {D::IDC_DATA, IDC_DOC_NUMERO, "DATA", "31/02/26", Ingresso::Tab, "oggi",
         "La data 31/02/2026 non esiste.\nResta la data di prima."},
        {D::IDC_DATA_SCADENZA, IDC_DOC_CANTIERE, "DATASC", "050325", Ingresso::Tab, "5/3/2025", nullptr},
        {D::IDC_DATA_SCADENZA, IDC_DOC_CANTIERE, "DATASC", "31/02/26", Ingresso::ClicGiorno, "vuota",
         "La data 31/02/2026 non esiste.\nResta la data di prima."},
        {D::IDC_DATA_PAGAMENTO, D::IDC_DATA_SCADENZA, "DATAPG", "05/03/25", Ingresso::ClicFine, "5/3/2025",
         nullptr},
        {D::IDC_DATA_PAGAMENTO, D::IDC_DATA_SCADENZA, "DATAPG", "5/3", Ingresso::ClicGiorno, "vuota",
         "La data \"5/3\" non si legge"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.digitato + " " + std::to_string(int(c.ingresso)));
        desk->boxes.clear();
        // Each case a first invoice: its number would be taken in the year of the case before.
        exec(QStringLiteral("DELETE FROM FATTUREVPEL"));
        exec(QStringLiteral("DELETE FROM FATTUREVP"));
        D d;
        Apri(d);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ScegliCliente(d, QStringLiteral("Rossi"));
        Riga(d, 0, QStringLiteral("A1"));
        auto* data = d.GetDlgItemAs<QS_DateCtrl>(c.casella);
        ASSERT_NE(data, nullptr);
        if (c.ingresso == Ingresso::Tab) {
            QWidget* prima = d.GetDlgItem(c.prima);
            prima->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            QLineEdit* le = data->findChild<QLineEdit*>();
            const int x =
                c.ingresso == Ingresso::ClicGiorno ? le->textMargins().left() + 6 : le->width() - 12;
            QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(x, le->height() / 2));
        }
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitato));
        // OK pressed with the mouse while the date box still has the focus.
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        QApplication::processEvents();
        if (c.rifiuto) {
            ASSERT_FALSE(desk->boxTexts().isEmpty());
            EXPECT_TRUE(desk->boxTexts().first().startsWith(QString::fromUtf8(c.rifiuto)))
                << qPrintable(desk->boxTexts().join(" | "));
            if (!d.IsEnded()) QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        } else {
            EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
        }
        ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        const QString atteso =
            QLatin1String(c.salvata) == QLatin1String("oggi") ? oggi : QString::fromLatin1(c.salvata);
        EXPECT_EQ(DataSql(c.colonna), atteso);
    }
}

// The sales invoice's and the commission invoice's "Data" typed as an Italian keyboard sends it
// ("/" is Shift+7, the Shift press alone before it), the box entered by a press at the centre of
// the date it shows, OK pressed with the mouse: the day typed is stored.
TEST_F(DateProvvigioni, DataDigitataConShiftSalvata)
{
    for (const char* digitato : {"10/12/2026", "10/12/26", "10-12-26"}) {
        for (bool bVendita : {true, false}) {
            SCOPED_TRACE(std::string(digitato) + (bVendita ? " vendita" : " provvigioni"));
            desk->boxes.clear();
            const char* testata = bVendita ? "FATTUREV" : "FATTUREVP";
            exec(QStringLiteral("DELETE FROM %1EL").arg(QLatin1String(testata)));
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(testata)));
            std::unique_ptr<EditorDocumento> d;
            if (bVendita)
                d = std::make_unique<DlgFatturaVen>();
            else
                d = std::make_unique<DlgFatturaVenProv>();
            Apri(*d);
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
            ScegliCliente(*d, QStringLiteral("Rossi"));
            Riga(*d, 0, QStringLiteral("A1"));
            QWidget* data = d->GetDlgItem(bVendita ? int(IDC_DOC_DATA) : int(DlgFatturaVenProv::IDC_DATA));
            ASSERT_NE(data, nullptr);
            PremiAlCentro(data->findChild<QLineEdit*>());
            ASSERT_TRUE(data->hasFocus());
            DigitaItaliano(QString::fromLatin1(digitato));
            QTest::mouseClick(d->GetDlgItem(IDOK), Qt::LeftButton);
            QApplication::processEvents();
            for (const QString& b : desk->boxTexts())
                EXPECT_FALSE(b.contains(QStringLiteral("La data"))) << qPrintable(b);
            ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(text(QStringLiteral("SELECT DAY(DATA) & '/' & MONTH(DATA) & '/' & YEAR(DATA) FROM %1")
                               .arg(QLatin1String(testata))),
                      QStringLiteral("10/12/2026"));
        }
    }
}
