// Every window with a date box reads a date typed as an Italian office types it: "/" with
// Shift+7, the box entered by a press at the centre of the date it shows; and the day alone
// takes the month and year the box shows.
#include "MainWindowFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "certificates/DlgArchivioCertificati.h"
#include "certificates/DlgCertif.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "estimates/DlgPreventivo.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL_el.h"
#include "support/TastieraItaliana.h"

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
        {"DlgArchivioPreventivi", Finestra<DlgArchivioPreventivi>()},
        {"DlgFatturaVen", Finestra<DlgFatturaVen>()},
        {"DlgFatturaVenProv", Finestra<DlgFatturaVenProv>()},
        {"DlgArchivioFattureVen", Finestra<DlgArchivioFattureVen>()},
        {"DlgArchivioFattureVenProv", Finestra<DlgArchivioFattureVenProv>()},
        {"DlgPagamento", Finestra<DlgPagamento>()},
        {"DlgArchivioPagamenti", Finestra<DlgArchivioPagamenti>()},
        {"DlgNotaAccredito", Finestra<DlgNotaAccredito>()},
        {"DlgArchivioNoteAccredito", Finestra<DlgArchivioNoteAccredito>()},
        {"DlgDdtVendita", Finestra<DlgDdtVendita>()},
        {"DlgArchivioDdtVendite", Finestra<DlgArchivioDdtVendite>()},
        {"DlgDdtAcquisto", Finestra<DlgDdtAcquisto>()},
        {"DlgArchivioDdtAcquisti", Finestra<DlgArchivioDdtAcquisti>()},
        {"DlgFatturaAcquisto", Finestra<DlgFatturaAcquisto>()},
        {"DlgArchivioFattureAcquisto", Finestra<DlgArchivioFattureAcquisto>()},
        {"DlgFatturaAcqSer", Finestra<DlgFatturaAcqSer>()},
        {"DlgArchivioFattureAcqSer", Finestra<DlgArchivioFattureAcqSer>()},
        {"DlgCantiere", Finestra<DlgCantiere>()},
        {"DlgArchivioCantieri", Finestra<DlgArchivioCantieri>()},
        {"DlgSAL_el", Finestra<DlgSAL_el>()},
        {"DlgCertif", Finestra<DlgCertif>()},
        {"DlgArchivioCertificati", Finestra<DlgArchivioCertificati>()},
    };
    // Typed, then what the box shows afterwards: the day alone completes from 12/2026.
    const struct
    {
        const char* digitato;
        const char* mostrata;
    } digitati[] = {{"10/12/2026", "10/12/2026"}, {"05/03/25", "05/03/2025"}, {"5/3/25", "05/03/2025"},
                    {"10.12.26", "10/12/2026"},   {"31", "31/12/2026"}};
    for (const auto& f : finestre) {
        SCOPED_TRACE(f.nome);
        std::unique_ptr<CDialog> d = f.crea();
        d->InitDialog();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        int nCaselle = 0;
        for (QS_DateCtrl* data : d->findChildren<QS_DateCtrl*>()) {
            if (!data->isVisible() || !data->isEnabled() || data->isReadOnly()) continue;
            SCOPED_TRACE(GetDlgCtrlID(data));
            ++nCaselle;
            // A date as a record puts it there.
            data->setDate(QDate(2026, 1, 10));
            data->m_bDataImpostata = 1;
            data->UpdateFormat();
            for (const auto& c : digitati) {
                SCOPED_TRACE(c.digitato);
                desk->boxes.clear();
                PremiAlCentro(data->findChild<QLineEdit*>());
                ASSERT_TRUE(data->hasFocus());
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
