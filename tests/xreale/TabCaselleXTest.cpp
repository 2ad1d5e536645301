// Tab and Shift+Tab as the X server delivers them: they pass only the boxes the clerk can type
// in, never a box that only shows a figure (the article's "Costo", "Costo + IVA", a document's
// totals, an archive's detail panel).
#include "XReale.h"

#include "catalogue/CatalogoFixture.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgCategoria.h"
#include "clients_suppliers/DlgTipoPag.h"
#include "purchases/DlgFatturaAcquisto.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

bool SolaLettura(const QWidget* w)
{
    return w && w->property("readOnly").toBool();
}

QString Nome(const QWidget* w)
{
    if (!w) return QStringLiteral("(nessuno)");
    return QStringLiteral("%1 #%2 \"%3\"")
        .arg(QLatin1String(w->metaObject()->className()))
        .arg(GetDlgCtrlID(const_cast<QWidget*>(w)))
        .arg(w->property("text").toString());
}

// The widgets the focus visits, one key after another, until it is back where it began (or
// after a generous number of keys, where a grid keeps Tab for its cells).
QList<QPointer<QWidget>> Giro(Qt::KeyboardModifiers m)
{
    QList<QPointer<QWidget>> visti;
    QWidget* inizio = QApplication::focusWidget();
    for (int i = 0; i < 80; ++i) {
        Tasto(Qt::Key_Tab, m);
        QWidget* f = QApplication::focusWidget();
        if (!f || f == inizio) break;
        visti << f;
    }
    return visti;
}

struct Finestra
{
    const char* nome;
    std::function<std::unique_ptr<CDialog>()> apri;
    int casellaIniziale;        // clicked before the keys
    std::vector<int> soloLettura; // boxes that show a figure only
};

class TabCaselleX : public CatalogoTest
{
};

} // namespace

TEST_F(TabCaselleX, TabEShiftTabPassanoSoloLeCaselleScrivibili)
{
    const Finestra finestre[] = {
        {"articolo",
         [] {
             auto d = std::make_unique<DlgArticolo>();
             d->m_strTitolo = QStringLiteral("Nuovo");
             return d;
         },
         DlgArticolo::IDC_NOME,
         {DlgArticolo::IDC_COSTO, DlgArticolo::IDC_COSTO_IVA}},
        {"fattura d'acquisto", [] { return std::make_unique<DlgFatturaAcquisto>(); }, 0, {}},
        {"archivio clienti", [] { return std::make_unique<DlgArchivioClienti>(); }, 0, {}},
    };
    cliente(QStringLiteral("Rossi Mario"));
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        std::unique_ptr<CDialog> d = f.apri();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        for (int id : f.soloLettura) ASSERT_TRUE(SolaLettura(d->GetDlgItem(id))) << id;
        if (f.casellaIniziale) Clic(d->GetDlgItem(f.casellaIniziale));
        // Some read-only box must lie on the way, or the window proves nothing.
        bool bSolaLetturaInFinestra = false;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e->isReadOnly() && e->isVisibleTo(d.get()) && e->isEnabled()) bSolaLetturaInFinestra = true;
        ASSERT_TRUE(bSolaLetturaInFinestra);

        for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            SCOPED_TRACE(m == Qt::ShiftModifier ? "Shift+Tab" : "Tab");
            const QList<QPointer<QWidget>> visti = Giro(m);
            int scrivibili = 0;
            for (const QPointer<QWidget>& w : visti) {
                if (!w) continue;
                EXPECT_FALSE(SolaLettura(w)) << qPrintable(Nome(w));
                if (qobject_cast<QLineEdit*>(w) && !SolaLettura(w)) ++scrivibili;
            }
            EXPECT_GT(scrivibili, 0);
        }
        d->hide();
        d.reset();
        Attendi();
    }
}

// Tab from a list with a button beside it goes to the next box: the words typed after it, a space
// among them, land there, and nothing is opened or stored. The button's own key (Alt with its
// letter) still presses it. Before, Tab stopped on "Nuova" and "Nuovo", the space pressed them,
// and the clerk's words became a new category or payment kind.
TEST_F(TabCaselleX, TabPassaOltreIlPulsanteAccantoAllaLista)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<CDialog>()> apri;
        int lista, casellaDopo;
        const char* parole;
        const char* contaNuovo; // what the button would have stored
        Qt::Key lettera;        // the button's Alt+letter
        const char* finestraDelPulsante;
    };
    const Caso casi[] = {
        {"categoria del cliente", [] { return std::make_unique<DlgCliente>(); }, DlgCliente::IDC_CATEGORIA,
         DlgCliente::IDC_ADDRESS, "Via Nursina 10", "SELECT Count(*) FROM CATCLI WHERE NOME LIKE '%Nursina%'", Qt::Key_U,
         "DlgCategoria"},
        {"tipo pagamento del fornitore", [] { return std::make_unique<DlgFornitore>(); }, DlgFornitore::IDC_PAGAMENTO,
         DlgFornitore::IDC_BANCA, "Banca Popolare", "SELECT Count(*) FROM TIPOPAG WHERE NOME LIKE '%Popolare%'",
         Qt::Key_N, "DlgTipoPag"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<CDialog> d = c.apri();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        Clic(d->GetDlgItem(c.lista));
        Tasto(Qt::Key_Tab);
        DigitaAlRitmo(QString::fromUtf8(c.parole));
        EXPECT_TRUE(desk->modals.empty()) << qPrintable(desk->modals.front().className);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(u'|'));
        EXPECT_EQ(d->GetDlgItemText(c.casellaDopo), QString::fromUtf8(c.parole));
        EXPECT_EQ(text(QString::fromUtf8(c.contaNuovo)), QStringLiteral("0"));
        // Alt with its letter still presses the button: its window opens.
        Tasto(c.lettera, Qt::AltModifier);
        // The key shows the button pressed a moment before it acts.
        AttendiFinche([&] { return !desk->modals.empty(); }, 5000);
        ASSERT_EQ(desk->modals.size(), 1u);
        EXPECT_EQ(desk->modals.front().className, QString::fromLatin1(c.finestraDelPulsante));
        desk->modals.clear();
        d->EndDialog(IDCANCEL);
        d->hide();
        d.reset();
        Attendi();
    }
}
