// An editor opened on a stored record, as "Modifica" and "Duplica" open it: the focus in its first
// box, and the wheel turned over a date or a list the clerk never entered changes nothing that
// a save stores; once the clerk has clicked into the box, a notch changes it.
#include "XReale.h"

#include "sales_invoices/FatturaFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "credit_payments/DlgPagamento.h"
#include "platform/ui/Casella.h"

#include <QApplication>

#include <memory>

using namespace xreale;

namespace {

class RotellaApertiX : public FatturaTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
        m_idCliente = cliente(QStringLiteral("Rossi Mario"));
        const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        m_idFattura = FatturaDiUnCavo(m_idCliente, art, "#2027/01/15#", "#2027/02/15#");
    }
    void TearDown() override
    {
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        FatturaTest::TearDown();
    }

    static QString Data(const char* tabella, const char* colonna, const QString& id)
    {
        return text(QStringLiteral("SELECT DAY(%2) & '/' & MONTH(%2) & '/' & YEAR(%2) FROM %1 WHERE ID = %3")
                        .arg(QLatin1String(tabella), QLatin1String(colonna), id));
    }
    static QString Fuoco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? NomeCasella(f) : QString();
    }

    QString m_idCliente;
    QString m_idFattura;
};

} // namespace

TEST_F(RotellaApertiX, LaFatturaApertaNonCambiaLaScadenzaSottoLaRotella)
{
    for (const bool bDuplica : {false, true}) {
        SCOPED_TRACE(bDuplica ? "Duplica" : "Modifica");
        auto d = std::make_unique<DlgFatturaVen>();
        d->m_strTitolo = bDuplica ? QStringLiteral("Duplica") : QStringLiteral("Modifica");
        d->m_strIDCarica = m_idFattura;
        if (!bDuplica) d->m_strID = m_idFattura;
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        EXPECT_EQ(Fuoco(), QStringLiteral("Numero"));

        // A notch over the due date, never clicked, then F10.
        auto* scadenza = d->GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_SCADENZA);
        ASSERT_EQ(scadenza->date(), QDate(2027, 2, 15));
        Rotella(scadenza, -1);
        EXPECT_EQ(scadenza->date(), QDate(2027, 2, 15));
        Tasto(Qt::Key_F10);
        const QString id = bDuplica ? ultimo("FATTUREV") : m_idFattura;
        if (bDuplica) {
            EXPECT_NE(id, m_idFattura);
        }
        EXPECT_EQ(Data("FATTUREV", "DATASC", id), QStringLiteral("15/2/2027"))
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        d.reset();
        Attendi();
    }
}

TEST_F(RotellaApertiX, IlPagamentoApertoNonCambiaTipoEDataSottoLaRotella)
{
    const QString idPag = IncassoDiDieci(m_idFattura, "#2027/01/18#");
    DlgPagamento d;
    d.m_strTitolo = QStringLiteral("Modifica");
    d.m_strID = idPag;
    d.m_strIDCarica = idPag;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* tipo = d.GetDlgItemAs<QS_ComboBox>(DlgPagamento::IDC_TIPOPAGAMENTO);
    auto* data = d.GetDlgItemAs<QS_DateCtrl>(DlgPagamento::IDC_DATA);
    const QString tipoPrima = tipo->currentText();
    // The first box of the Tab order has the focus the window gave it.
    EXPECT_EQ(Fuoco(), NomeCasella(tipo));
    ASSERT_TRUE(tipo->hasFocus());

    // A notch over each, never clicked: nothing changes, and OK stores what was loaded.
    Rotella(tipo, 1);
    Rotella(data, -1);
    EXPECT_EQ(tipo->currentText(), tipoPrima);
    EXPECT_EQ(data->date(), QDate(2027, 1, 18));
    Clic(d.GetDlgItem(IDOK));
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO FROM PAGAMENTI WHERE ID = %1").arg(idPag)),
              QStringLiteral("2"))
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(Data("PAGAMENTI", "DATA", idPag), QStringLiteral("18/1/2027"));
}

TEST_F(RotellaApertiX, DopoIlClicLaRotellaCambiaLaData)
{
    auto d = std::make_unique<DlgFatturaVen>();
    d->m_strIDCarica = m_idFattura;
    d->m_strID = m_idFattura;
    d->InitDialog();
    ASSERT_TRUE(MostraAttiva(d.get()));
    d->FireTimer(6);
    Attendi();
    auto* scadenza = d->GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_SCADENZA);
    Clic(scadenza);
    if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
    const QDate prima = scadenza->date();
    Rotella(scadenza, -1);
    EXPECT_NE(scadenza->date(), prima);
}
