// Every editor with a date box reads a date typed as an Italian office types it: "/" with
// Shift+7, the box entered by a press at the centre of the date it shows; and the day alone
// takes the month and year the box shows.
#include "MainWindowFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "certificates/DlgCertif.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "estimates/DlgPreventivo.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL_el.h"
#include "support/TastieraItaliana.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

template <class D> std::function<std::unique_ptr<CDialog>()> Finestra()
{
    return [] { return std::make_unique<D>(); };
}

} // namespace

TEST_F(MainWindowTest, OgniCasellaDataLeggeLaDataDigitataConShift)
{
    const struct
    {
        const char* nome;
        std::function<std::unique_ptr<CDialog>()> crea;
    } finestre[] = {
        {"DlgPreventivo", Finestra<DlgPreventivo>()},
        {"DlgFatturaVen", Finestra<DlgFatturaVen>()},
        {"DlgFatturaVenProv", Finestra<DlgFatturaVenProv>()},
        {"DlgPagamento", Finestra<DlgPagamento>()},
        {"DlgNotaAccredito", Finestra<DlgNotaAccredito>()},
        {"DlgDdtVendita", Finestra<DlgDdtVendita>()},
        {"DlgDdtAcquisto", Finestra<DlgDdtAcquisto>()},
        {"DlgFatturaAcquisto", Finestra<DlgFatturaAcquisto>()},
        {"DlgFatturaAcqSer", Finestra<DlgFatturaAcqSer>()},
        {"DlgCantiere", Finestra<DlgCantiere>()},
        {"DlgSAL_el", Finestra<DlgSAL_el>()},
        {"DlgCertif", Finestra<DlgCertif>()},
    };
    // Typed, then what the box shows afterwards: the day alone completes from 12/2026.
    const struct
    {
        const char* digitato;
        const char* mostrata;
    } digitati[] = {{"10/12/2026", "10/12/2026"}, {"05/03/25", "05/03/2025"}, {"5/3/25", "05/03/2025"},
                    {"10.12.26", "10/12/2026"},   {"31", "31/12/2026"}};
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Rossi')"));
    for (const auto& f : finestre) {
        SCOPED_TRACE(f.nome);
        std::unique_ptr<CDialog> d = f.crea();
        d->InitDialog();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        // A client chosen first where the window asks for one after every change.
        if (auto* cl = qobject_cast<QComboBox*>(d->GetDlgItem(IDC_DOC_CLIENTE))) {
            const int i = cl->findText(QStringLiteral("Rossi"));
            if (i >= 0) {
                cl->setCurrentIndex(i);
                emit cl->activated(i);
            }
        }
        int nCaselle = 0;
        for (QS_DateCtrl* data : d->findChildren<QS_DateCtrl*>()) {
            if (!data->isVisible() || !data->isEnabled() || data->isReadOnly()) continue;
            // Tab out of the sales invoice's due date enters its payment date, which opens the
            // payments of an invoice not saved yet: that box is typed into elsewhere.
            if (dynamic_cast<DlgFatturaVen*>(d.get()) && GetDlgCtrlID(data) == DlgFatturaVen::IDC_DATA_SCADENZA) continue;
            SCOPED_TRACE(GetDlgCtrlID(data));
            ++nCaselle;
            // A date as a record puts it there.
            data->setDate(QDate(2026, 1, 10));
            data->m_bDataImpostata = 1;
            data->UpdateFormat();
            for (const auto& c : digitati) {
                SCOPED_TRACE(c.digitato);
                desk->boxes.clear();
                // A list that Tab dropped down in the box after it is closed, as a person does.
                if (QWidget* p = QApplication::activePopupWidget()) p->close();
                AttivaFinestra(d.get());
                PremiAlCentro(data->findChild<QLineEdit*>());
                if (!data->hasFocus()) {
                    ADD_FAILURE() << "the press does not reach the box";
                    continue;
                }
                DigitaItaliano(QString::fromLatin1(c.digitato));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (const QString& b : desk->boxTexts())
                    EXPECT_FALSE(b.contains(QStringLiteral("La data"))) << qPrintable(b);
                EXPECT_EQ(data->DisplayedText(), QString::fromLatin1(c.mostrata));
                EXPECT_EQ(data->date().toString(QStringLiteral("dd/MM/yyyy")), QString::fromLatin1(c.mostrata));
            }
        }
        EXPECT_GE(nCaselle, 1);
        d->hide();
    }
}
