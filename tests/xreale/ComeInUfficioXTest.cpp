// The windows as the office reaches them, through the real X server at a clerk's pace: a list
// entered with Tab from the window's first box (its list closed) and a name typed into it; an
// editor opened by its archive's "Nuovo", "Modifica" or "Duplica" and run in its own event loop,
// with the window manager giving it the keyboard; the program's own message boxes answered by a
// click on their button and by Enter. Each scene reads back what was stored.
#include "FinestraAperta.h"

#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ImageSt.h"
#include "catalogue/CartelleFoto.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgPagamento.h"
#include "forms/ArchivioBase.h"
#include "forms/DlgMesageConf.h"
#include "platform/shell/TastiDellaDomanda.h"
#include "platform/ui/Casella.h"
#include "platform/ui/RicercaLista.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgCantiere.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class ComeInUfficioX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
    }
    void TearDown() override
    {
        finestra.reset();
        if (m_pDesk) m_pDesk->bVeri = false;
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }

    size_t Aperti() const { return desk->boxes.size() + desk->modals.size(); }
    static QString Mostrato(const QComboBox* c)
    {
        return c->currentIndex() < 0 ? QString() : ui::TestoMostrato(c, c->currentIndex());
    }
    static QString Fuoco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? NomeCasella(f) : QString();
    }
    // Tab from where the window put the focus until `w` has it, as a clerk who keeps to the
    // keyboard reaches a box; false if Tab never gets there.
    static bool RaggiungiColTab(QWidget* w)
    {
        for (int i = 0; i < 60; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (f && (f == w || w->isAncestorOf(f))) return true;
            Tasto(Qt::Key_Tab);
        }
        return false;
    }
    // The archive shown as the main window opens it, its list filled, and its first row clicked.
    static bool ApriArchivio(ArchivioBase& a)
    {
        a.InitDialog();
        if (!MostraAttiva(&a)) return false;
        a.FireTimer(1);
        Attendi();
        QS_ListCtrl* l = a.Lista();
        if (!l || l->GetItemCount() == 0) return true;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            if (l->visualRect(l->model()->index(0, c)).width() > 4) {
                ClicCella(l, 0, c);
                break;
            }
        return true;
    }

    std::unique_ptr<CDialog> finestra;
    DesktopBoxVeri* m_pDesk = nullptr;
};

} // namespace

// A name typed into a list the clerk reached with Tab (the list closed, so the box's own search
// takes the keys): a slip in an apostrophe or an accent finds the name it means, a text that finds
// nothing is no entry (the box keeps the one it had, and says so), a code kept out of sight is no
// name, and nothing is asked or opened while typing. Tab takes what is found, never a text that
// finds nothing.
TEST_F(ComeInUfficioX, UnNomeDigitatoInUnaListaRaggiuntaColTab)
{
    cliente(QStringLiteral("Anna Verdi"));
    const QString santanna = cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
    const QString societa = cliente(QStringLiteral("Società Edile Nicolò"));
    exec(QStringLiteral("INSERT INTO TIPOPAG (ID, NOME) VALUES (8, 'Bonifico 30/60gg')"));
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, PAGAMENTO, CITTA) VALUES ('Edilmat', '0', 1, '3', "
                        "'Lodi')"));
    const QString fornitore = ultimo("FORNITORI");
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<CDialog>()> crea;
        int id;
        const char* digitato;
        const char* mostrato; // "" : the entry the box had
        bool bNessuna;        // the box says its search finds nothing
        // After Tab: what the window took (empty: nothing to check).
        std::function<QString(CDialog&)> preso;
        const char* atteso;
    };
    const auto cliente = [](CDialog& d) { return static_cast<DlgFatturaVen&>(d).m_strIDCliente; };
    const auto nuovaFattura = [] { return std::make_unique<DlgFatturaVen>(); };
    const auto fornitoreAperto = [fornitore] {
        auto f = std::make_unique<DlgFornitore>();
        f->m_strID = fornitore;
        return f;
    };
    const auto pagamento = [] {
        auto p = std::make_unique<DlgPagamento>();
        p->m_strTitolo = QStringLiteral("Nuovo");
        return p;
    };
    const QByteArray idSantanna = santanna.toUtf8(), idSocieta = societa.toUtf8();
    const Caso casi[] = {
        {"invoice client, apostrophe left out", nuovaFattura, IDC_DOC_CLIENTE, "Edilizia Santanna",
         "Edilizia Sant'Anna S.r.l.", false, cliente, idSantanna.constData()},
        {"invoice client, accent left out, a space", nuovaFattura, IDC_DOC_CLIENTE, "Societa Edile",
         "Società Edile Nicolò", false, cliente, idSocieta.constData()},
        {"invoice payment, a wrong figure", nuovaFattura, DlgFatturaVen::IDC_PAGAMENTO, "Bonifico 45gg", "", true,
         {}, ""},
        {"invoice payment, a name that begins another", nuovaFattura, DlgFatturaVen::IDC_PAGAMENTO, "Bonifico 30gg",
         "Bonifico 30gg", false, {}, ""},
        {"invoice payment, the longer name", nuovaFattura, DlgFatturaVen::IDC_PAGAMENTO, "Bonifico 30/",
         "Bonifico 30/60gg", false, {}, ""},
        {"supplier payment by name", fornitoreAperto, EditorAnagrafica::IDC_PAGAMENTO, "Bonifico 30gg",
         "Bonifico 30gg", false, {}, ""},
        {"supplier payment by its hidden code", fornitoreAperto, EditorAnagrafica::IDC_PAGAMENTO, "2", "", true,
         {}, ""},
        {"payment kind by name", pagamento, DlgPagamento::IDC_TIPOPAGAMENTO, "Pagamento fattura",
         "Pagamento fattura", false, {}, ""},
        {"payment kind by its hidden code", pagamento, DlgPagamento::IDC_TIPOPAGAMENTO, "2", "", true, {}, ""},
        {"payments archive, kind by name", [] { return std::make_unique<DlgArchivioPagamenti>(); },
         DlgArchivioPagamenti::IDC_TIPO, "Pagamenti a", "Pagamenti a Fornitori", false, {}, ""},
        {"payments archive, kind by its hidden code", [] { return std::make_unique<DlgArchivioPagamenti>(); },
         DlgArchivioPagamenti::IDC_TIPO, "4", "", true, {}, ""},
        {"invoices archive, period by name", [] { return std::make_unique<DlgArchivioFattureVen>(); },
         ArchivioBase::IDC_DATA, "Ultimo anno", "Ultimo anno", false, {}, ""},
    };
    // A list's choice that asks (an archive's filter that then finds nothing) is answered by the script.
    m_pDesk->bVeri = false;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<CDialog> nuova = c.crea();
        const UINT_PTR timer = dynamic_cast<ArchivioBase*>(nuova.get()) ? 1 : 6;
        CDialog* d = ApriFinestra(finestra, std::move(nuova), timer);
        ASSERT_NE(d, nullptr);
        auto* lista = d->GetDlgItemAs<QComboBox>(c.id);
        ASSERT_NE(lista, nullptr);
        const QString prima = Mostrato(lista);
        ASSERT_TRUE(RaggiungiColTab(lista)) << qPrintable(Fuoco());
        const size_t nAperti = Aperti();
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        EXPECT_EQ(Aperti(), nAperti) << qPrintable(desk->boxTexts().join(" | "));
        const QString atteso = *c.mostrato ? QString::fromUtf8(c.mostrato) : prima;
        EXPECT_EQ(Mostrato(lista), atteso);
        EXPECT_EQ(ui::RicercaSenzaEsito(lista), c.bNessuna);
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(Mostrato(lista), atteso);
        EXPECT_EQ(desk->modals.size(), 0u) << desk->modals.back().className.toStdString();
        if (c.preso) {
            EXPECT_EQ(c.preso(*d), QString::fromUtf8(c.atteso));
        }
        finestra.reset();
        Attendi();
        desk->boxes.clear();
        desk->modals.clear();
    }
}

// The sales note's destination typed at a clerk's pace, reached by a click and by Tab: nothing is
// asked while typing; the choice settled by Tab asks "Cambiare la destinazione merce?" once, in the
// program's own box, answered by a click on "Sì" or by Enter; F10 stores the site typed.
TEST_F(ComeInUfficioX, DestinazioneDellaNotaDiVenditaChiedeUnaVoltaNelBoxVero)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString& bellucci = cantieri.bellucci;
    const QString& nuova = cantieri.nuova;
    const QString siti = text(QStringLiteral("SELECT Count(*) FROM CANTIERI"));
    struct Caso
    {
        const char* nome;
        bool bTab;    // reached by Tab, else by a click
        bool bClicSi; // the question answered by a click on "Sì", else by Enter
    };
    for (const Caso& c : {Caso{"click, Sì clicked", false, true}, Caso{"Tab, Enter", true, false}}) {
        SCOPED_TRACE(c.nome);
        const QString id = NotaVersoVillaBellucci(cantieri);
        auto n = std::make_unique<DlgDdtVendita>();
        n->m_strID = n->m_strIDCarica = id;
        DlgDdtVendita* d = ApriFinestra(finestra, std::move(n));
        ASSERT_NE(d, nullptr);
        auto* lista = d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE);
        if (c.bTab)
            ASSERT_TRUE(RaggiungiColTab(lista)) << qPrintable(Fuoco());
        else
            Clic(lista);
        const size_t nAperti = Aperti();
        DigitaAlRitmo(QStringLiteral("Villa Rosa N"));
        EXPECT_EQ(Aperti(), nAperti) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(Mostrato(lista), QStringLiteral("Villa Rosa Nuova"));
        EXPECT_EQ(d->m_strIDCantiereA, bellucci);
        {
            std::unique_ptr<RispostaBox> risposta = c.bClicSi ? std::make_unique<RispostaBox>(QStringLiteral("Sì"))
                                                             : std::make_unique<RispostaBox>(Qt::Key_Return);
            Tasto(Qt::Key_Tab);
            ASSERT_TRUE(risposta->AttendiRisposta());
        }
        ASSERT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Cambiare la destinazione merce?")});
        const bool bSi = desk->boxes.back().answer == IDYES;
        if (c.bClicSi) {
            EXPECT_TRUE(bSi);
        }
        EXPECT_EQ(Mostrato(lista), QStringLiteral("Villa Rosa Nuova"));
        EXPECT_EQ(d->m_strIDCantiereA, nuova);
        EXPECT_TRUE(desk->modals.empty()) << desk->modals.front().className.toStdString();

        m_pDesk->bVeri = false; // what F10 may ask is the script's
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + id), nuova);
        const QString destinazione = text(QStringLiteral("SELECT DESTINM FROM DDTVEN WHERE ID = ") + id);
        EXPECT_EQ(destinazione.contains(QStringLiteral("Villa Rosa Nuova")), bSi) << qPrintable(destinazione);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI")), siti);
        finestra.reset();
        Attendi();
        m_pDesk->bVeri = true;
        desk->boxes.clear();
        desk->modals.clear();
    }
}

// A name typed into the barcode of an article or a service opened by its archive's "Nuovo" or
// "Modifica", then Tab: refused in the program's own box, answered by a click on OK and by Enter.
// The barcode typed next replaces the one that came back, and is stored alone.
TEST_F(ComeInUfficioX, IlBarcodeDopoIlRifiutoNellEditorApertoDallArchivio)
{
    const QString idArt = articolo(QStringLiteral("TU32"), QStringLiteral("Tubo rame 32"), 20, 12, QString(),
                                   QString(), QStringLiteral("8012345000035"));
    const QString idSer = servizio(QStringLiteral("PC01"), QStringLiteral("Posa caldaia"));
    exec(QStringLiteral("UPDATE SERVIZI SET BARCODE = '8012345000035' WHERE ID = %1").arg(idSer));
    struct Caso
    {
        const char* nome;
        bool bServizio;
        int comando; // the archive's button
        bool bClic;  // the refusal answered by a click on OK, else by Enter
        const char* nuovo;
    };
    const Caso casi[] = {
        {"new article, OK clicked", false, ArchivioBase::IDC_NUOVO, true, "8031234567890"},
        {"new article, Enter", false, ArchivioBase::IDC_NUOVO, false, "8031234567890"},
        {"article, OK clicked", false, ArchivioBase::IDC_MODIFICA, true, "8012345000099"},
        {"article, Enter", false, ArchivioBase::IDC_MODIFICA, false, "8012345000099"},
        {"new service, OK clicked", true, ArchivioBase::IDC_NUOVO, true, "8031234567890"},
        {"service, Enter", true, ArchivioBase::IDC_MODIFICA, false, "8012345000099"},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ++n;
        const QString nome = QStringLiteral("Tubo multistrato %1").arg(n);
        const char* tabella = c.bServizio ? "SERVIZI" : "ARTICOLI";
        // The record changed by a case before starts from its barcode again; each case types its
        // own, as another record's barcode is refused.
        exec(QStringLiteral("UPDATE %1 SET BARCODE = '8012345000035' WHERE ID = %2")
                 .arg(QLatin1String(tabella), c.bServizio ? idSer : idArt));
        const QString nuovo = QString::fromLatin1(c.nuovo).chopped(1) + QString::number(n);
        bool bGiocata = false;
        const auto scena = [&](EditorBase& d) {
            bGiocata = true;
            auto* barcode = d.GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_BARCODE);
            auto* boxNome = d.GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_NOME);
            const QString prima = barcode->text();
            ASSERT_FALSE(prima.isEmpty());
            Clic(boxNome);
            Tasto(Qt::Key_A, Qt::ControlModifier);
            DigitaAlRitmo(nome);
            Clic(barcode);
            {
                std::unique_ptr<RispostaBox> risposta = c.bClic ? std::make_unique<RispostaBox>(QStringLiteral("OK"))
                                                                : std::make_unique<RispostaBox>(Qt::Key_Return);
                DigitaAlRitmo(QStringLiteral("Tubo multistrato 32 mm\t"));
                ASSERT_TRUE(risposta->AttendiRisposta());
                EXPECT_TRUE(risposta->Testo().contains(QStringLiteral("non è un barcode"))) << qPrintable(risposta->Testo());
            }
            EXPECT_EQ(barcode->text(), prima);
            DigitaAlRitmo(nuovo);
            EXPECT_EQ(barcode->text(), nuovo);
            Tasto(Qt::Key_F10);
        };
        if (c.bServizio)
            m_pDesk->Esegui<DlgServizio>(scena);
        else
            m_pDesk->Esegui<DlgArticolo>(scena);
        std::unique_ptr<ArchivioBase> a;
        if (c.bServizio)
            a = std::make_unique<DlgArchivioServizi>();
        else
            a = std::make_unique<DlgArchivioArticoli>();
        ASSERT_TRUE(ApriArchivio(*a));
        Clic(a->GetDlgItem(c.comando));
        EXPECT_TRUE(bGiocata);
        EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM %1 WHERE NOME = '%2'").arg(QLatin1String(tabella), nome)),
                  nuovo)
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        a.reset();
        Attendi();
        desk->boxes.clear();
    }
}

// An invoice and a payment opened by their archive's "Modifica" and "Duplica", run as the office
// runs them: the focus in the first box, and a notch of the wheel over a date or a list the clerk
// never entered changes nothing that the save stores.
TEST_F(ComeInUfficioX, LaRotellaNellEditorApertoDallArchivio)
{
    const QString cl = cliente(QStringLiteral("Rossi Mario"));
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    const QString fattura = FatturaDiUnCavo(cl, art, "#2026/12/01#", "#2027/02/15#");
    const QString pag = IncassoDiDieci(fattura, "#2026/12/10#");
    m_pDesk->bVeri = false;
    const auto data = [](const char* tabella, const char* colonna, const QString& id) {
        return text(QStringLiteral("SELECT YEAR(%2) * 10000 + MONTH(%2) * 100 + DAY(%2) FROM %1 WHERE ID = %3")
                        .arg(QLatin1String(tabella), QLatin1String(colonna), id));
    };

    for (const int comando : {int(ArchivioBase::IDC_MODIFICA), int(ArchivioBase::IDC_DUPLICA)}) {
        SCOPED_TRACE(comando == ArchivioBase::IDC_MODIFICA ? "invoice, Modifica" : "invoice, Duplica");
        QString fuoco;
        QDate scadenzaMostrata;
        m_pDesk->Esegui<DlgFatturaVen>([&](DlgFatturaVen& d) {
            fuoco = Fuoco();
            auto* scadenza = d.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_SCADENZA);
            auto* pagamento = d.GetDlgItemAs<QComboBox>(DlgFatturaVen::IDC_PAGAMENTO);
            const QString tipo = pagamento->currentText();
            // A copy is due from today: what it shows at the opening is what it stores.
            scadenzaMostrata = scadenza->date();
            Rotella(scadenza, -1);
            Rotella(pagamento, 1);
            EXPECT_EQ(scadenza->date(), scadenzaMostrata);
            EXPECT_EQ(pagamento->currentText(), tipo);
            Tasto(Qt::Key_F10);
        });
        DlgArchivioFattureVen a;
        ASSERT_TRUE(ApriArchivio(a));
        Clic(a.GetDlgItem(comando));
        EXPECT_EQ(fuoco, QStringLiteral("Numero"));
        const QString id = ultimo("FATTUREV");
        if (comando == ArchivioBase::IDC_DUPLICA) {
            EXPECT_NE(id, fattura);
        }
        if (comando == ArchivioBase::IDC_MODIFICA) {
            EXPECT_EQ(scadenzaMostrata, QDate(2027, 2, 15));
        }
        EXPECT_EQ(data("FATTUREV", "DATASC", id), scadenzaMostrata.toString(QStringLiteral("yyyyMMdd")))
            << qPrintable(desk->boxTexts().join('|'));
    }

    SCOPED_TRACE("payment, Modifica");
    QString fuoco, primo;
    m_pDesk->Esegui<DlgPagamento>(
        [&](DlgPagamento& d) {
            fuoco = Fuoco();
            auto* tipo = d.GetDlgItemAs<QComboBox>(DlgPagamento::IDC_TIPOPAGAMENTO);
            primo = NomeCasella(tipo);
            Rotella(tipo, 1);
            Rotella(d.GetDlgItem(DlgPagamento::IDC_DATA), -1);
            Clic(d.GetDlgItem(IDOK));
        },
        1);
    DlgArchivioPagamenti a;
    ASSERT_TRUE(ApriArchivio(a));
    Clic(a.GetDlgItem(ArchivioBase::IDC_MODIFICA));
    EXPECT_EQ(fuoco, primo);
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO FROM PAGAMENTI WHERE ID = ") + pag), QStringLiteral("2"))
        << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(data("PAGAMENTI", "DATA", pag), QStringLiteral("20261210"));
}

namespace {

// The filter's pause over after each key the box gets, as for a clerk who looks up between two
// letters: the archive filters then, and may ask, while the clerk is still typing.
class PausaDopoOgniTasto : public QObject
{
public:
    PausaDopoOgniTasto(CDialog& d, QWidget* casella, UINT_PTR timer) : m_d(d), m_timer(timer)
    {
        casella->installEventFilter(this);
    }
    bool bAttiva = true;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (bAttiva && e->type() == QEvent::KeyRelease)
            QTimer::singleShot(0, this, [this] {
                if (bAttiva) m_d.FireTimer(m_timer);
            });
        return false;
    }

private:
    CDialog& m_d;
    UINT_PTR m_timer;
};

} // namespace

// "societa" typed into the client archive's name filter (the client being "Società Edile Nicolò"),
// the filter running after every key: the client is found, or the question "Eliminare i filtri?"
// in the program's own box takes none of the letters typed at it: it gives way with "No" at the
// first, and they all reach the filter, in order (a click on "No" or Esc, should it still be
// there, answers it).
TEST_F(ComeInUfficioX, IlFiltroDeiClientiDigitatoMentreFiltra)
{
    cliente(QStringLiteral("Società Edile Nicolò"));
    cliente(QStringLiteral("Rossi Mario"));
    for (const bool bClic : {true, false}) {
        SCOPED_TRACE(bClic ? "No clicked" : "Esc");
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
        m_pDesk->bVeri = true;
        desk->boxes.clear();
        DlgArchivioClienti d;
        d.InitDialog();
        ASSERT_TRUE(MostraAttiva(&d));
        d.FireTimer(1);
        Attendi();
        auto* nome = d.GetDlgItemAs<QLineEdit>(DlgArchivioClienti::IDC_FILTRO_NOME);
        constexpr UINT_PTR kTimerFiltroNome = 3;
        PausaDopoOgniTasto pausa(d, nome, kTimerFiltroNome);
        QString seguito;
        const auto prima = [&] {
            pausa.bAttiva = false;
            seguito = QStringLiteral("s edile");
            DigitaAlRitmo(seguito);
        };
        std::unique_ptr<RispostaBox> risposta = bClic ? std::make_unique<RispostaBox>(QStringLiteral("No"), prima)
                                                      : std::make_unique<RispostaBox>(Qt::Key_Escape, prima);
        Clic(nome);
        DigitaAlRitmo(QStringLiteral("societa"));
        pausa.bAttiva = false;
        if (!desk->boxes.empty() || !seguito.isEmpty()) {
            ASSERT_TRUE(risposta->AttendiRisposta());
        }
        // The filter typed on asks again after its pause: not this scene's question.
        m_pDesk->bVeri = false;
        desk->answerBox(QStringLiteral("Eliminare i filtri?"), IDNO);
        risposta.reset();
        for (const auto& b : desk->boxes)
            EXPECT_NE(b.answer, IDYES) << qPrintable(b.text);
        EXPECT_EQ(nome->text(), QStringLiteral("societa") + seguito) << qPrintable(desk->boxTexts().join('|'));
        if (seguito.isEmpty()) {
            EXPECT_EQ(d.Lista()->GetItemCount(), 1);
        }
        d.EndDialog(IDCANCEL);
        Attendi();
    }
}

// The close question as the clerk answers it: a date typed into the site's "Data Apertura", Esc,
// and the question's own button clicked, or Enter. "Chiudi e SALVA" stores the typed date,
// "Chiudi e NON SALVARE" leaves the stored one, "Rimani nella finestra" (and Enter, which the
// question opens on) keeps the window and the date as typed.
TEST_F(ComeInUfficioX, LaDomandaDiChiusuraRispostaColMouseEConInvio)
{
    struct Caso
    {
        const char* nome;
        int pulsante; // clicked on the question; 0: Enter
        bool bChiusa;
        const char* memorizzato; // the stored date, yyyymmdd ("" none)
    };
    const Caso casi[] = {
        {"click Chiudi e SALVA", IDOK, true, "20250305"},
        {"click Chiudi e NON SALVARE", IDNO, true, ""},
        {"click Rimani nella finestra", IDCANCEL, false, ""},
        // The question opens with the focus on its first button, and Enter presses it.
        {"Enter", 0, false, ""},
    };
    const QString id = cantiere(QStringLiteral("Villa Rosa"), cliente(QStringLiteral("Rossi Mario")));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE CANTIERI SET DATAA = NULL WHERE ID = ") + id);
        int nDomande = 0;
        desk->onModal<DlgMesageConf>(
            [&nDomande, &c](DlgMesageConf& q) {
                ++nDomande;
                EXPECT_TRUE(MostraAttiva(&q));
                if (c.pulsante)
                    Clic(q.GetDlgItem(c.pulsante));
                else
                    Tasto(Qt::Key_Return);
                EXPECT_TRUE(q.IsEnded());
                return IDCANCEL; // only if the question did not end
            },
            true);
        auto s = std::make_unique<DlgCantiere>();
        s->m_strID = s->m_strIDCarica = id;
        s->m_strTitolo = QStringLiteral("Modifica");
        DlgCantiere* d = ApriFinestra(finestra, std::move(s));
        ASSERT_NE(d, nullptr);
        auto* data = d->GetDlgItemAs<QS_DateCtrl>(DlgCantiere::kDataA);
        Clic(data);
        DigitaAlRitmo(QStringLiteral("05/03/25"));
        Tasto(Qt::Key_Escape);
        EXPECT_EQ(nDomande, 1);
        EXPECT_EQ(d->IsEnded(), c.bChiusa);
        if (!c.bChiusa) {
            EXPECT_EQ(data->DisplayedText(), QStringLiteral("05/03/2025"));
        }
        finestra.reset();
        Attendi();
        EXPECT_EQ(text(QStringLiteral("SELECT YEAR(DATAA) * 10000 + MONTH(DATAA) * 100 + DAY(DATAA) FROM CANTIERI "
                                      "WHERE ID = ") +
                       id),
                  QString::fromLatin1(c.memorizzato));
    }
}

// The client's opening balance as the office reaches it, from the archive's "Modifica": a balance
// an older version stored with a third decimal is shown at the cent and, the name changed only,
// saved as it was stored; typed at a clerk's pace it is shown and stored at the cent.
TEST_F(ComeInUfficioX, LAvereInizialeDelClienteAlCentesimo)
{
    const QString id = cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
    exec(QStringLiteral("UPDATE CLIENTI SET AVERE = 1500.555 WHERE ID = ") + id);
    m_pDesk->bVeri = false;
    const auto avere = [&] {
        return cell(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + id).toDouble();
    };
    struct Caso
    {
        const char* nome;
        const char* digitato; // nullptr: only the name changed
        const char* mostrato;
        double salvato;
    };
    const Caso casi[] = {
        {"the name changed only", nullptr, "1.500,56", 1500.555},
        {"1.500,555 typed", "1.500,555", "1.500,56", 1500.56},
        {"1.500 typed", "1.500", "1.500,00", 1500},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString mostrato;
        bool bGiocata = false;
        m_pDesk->Esegui<DlgCliente>([&](DlgCliente& d) {
            bGiocata = true;
            auto* box = d.GetDlgItemAs<QLineEdit>(EditorAnagrafica::IDC_AVERE);
            if (c.digitato) {
                Clic(box);
                Tasto(Qt::Key_A, Qt::ControlModifier);
                DigitaAlRitmo(QString::fromLatin1(c.digitato) + QLatin1Char('\t'));
            } else {
                Clic(d.GetDlgItem(EditorAnagrafica::IDC_NOME));
                Tasto(Qt::Key_End);
                DigitaAlRitmo(QStringLiteral(" "));
            }
            mostrato = box->text();
            Tasto(Qt::Key_F10);
        });
        DlgArchivioClienti a;
        ASSERT_TRUE(ApriArchivio(a));
        Clic(a.GetDlgItem(ArchivioBase::IDC_MODIFICA));
        EXPECT_TRUE(bGiocata);
        EXPECT_EQ(mostrato, QString::fromLatin1(c.mostrato));
        EXPECT_DOUBLE_EQ(avere(), c.salvato) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        Attendi();
        desk->boxes.clear();
    }
}

// A name typed into an archive's name filter at a clerk's pace, without its accent or apostrophe
// or in other capitals: the filter finds the record it means, and asks nothing in the middle of
// the typing. Before, "societa" found nothing and "Eliminare i filtri?" opened.
TEST_F(ComeInUfficioX, IFiltriDegliArchiviTrovanoSenzaAccentiNeApostrofi)
{
    const QString rossi = cliente(QStringLiteral("Rossi Mario"));
    cliente(QStringLiteral("Società Edile Nicolò"));
    cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
    cantiere(QStringLiteral("Villa Sant'Angelo"), rossi);
    cantiere(QStringLiteral("Villa Rosa"), rossi);
    articolo(QStringLiteral("COL1"), QStringLiteral("Colla per piastrelle ad alta qualità"));
    articolo(QStringLiteral("CAV1"), QStringLiteral("Cavo"));
    m_pDesk->bVeri = false;
    desk->answerBox(QStringLiteral("Eliminare i filtri?"), IDNO);
    struct Caso
    {
        const char* digitato;
        std::function<ArchivioBase*()> apri;
        int nFiltro;
        UINT_PTR nTimer; // the filter's own, fired after the typing whether or not it ran
        const char* trovato;
    };
    const Caso casi[] = {
        {"societa", [] { return new DlgArchivioClienti; }, DlgArchivioClienti::IDC_FILTRO_NOME, 3, "Società Edile Nicolò"},
        {"EDILIZIA SANTANNA", [] { return new DlgArchivioClienti; }, DlgArchivioClienti::IDC_FILTRO_NOME, 3,
         "Edilizia Sant'Anna S.r.l."},
        {"santangelo", [] { return new DlgArchivioCantieri; }, DlgArchivioCantieri::IDC_FILTRO_NOME, 2,
         "Villa Sant'Angelo"},
        {"alta qualita", [] { return new DlgArchivioArticoli; }, DlgArchivioArticoli::IDC_FILTRO_NOME, 3,
         "Colla per piastrelle ad alta qualità"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        std::unique_ptr<ArchivioBase> a(c.apri());
        ASSERT_TRUE(ApriArchivio(*a));
        Clic(a->GetDlgItem(c.nFiltro));
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        a->FireTimer(c.nTimer);
        Attendi();
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join('|'));
        QS_ListCtrl* l = a->Lista();
        ASSERT_EQ(l->GetItemCount(), 1);
        QStringList riga;
        for (int k = 0; k < l->model()->columnCount(); ++k)
            riga << l->GetItemText(0, k);
        EXPECT_TRUE(riga.contains(QString::fromUtf8(c.trovato))) << qPrintable(riga.join('|'));
        a->EndDialog(IDCANCEL);
        a.reset();
        Attendi();
    }
}

// Keys typed while the close question is up, then F10, on a new sales note without its
// destination: the first letter gives the question way ("Rimani nella finestra"), the keys are in
// the box they were typed for and F10 saves from the window, so the save that stops ("Selezionare
// il cantiere di destinazione prima di salvare.", the focus sent to "A Cantiere") leaves them
// there, and the save takes them (the destination typed into "A Cantiere" itself, settled as F10
// settles it). Before, the stop dropped them.
TEST_F(ComeInUfficioX, ITastiDellaDomandaDiChiusuraRestanoQuandoIlSalvataggioSiFerma)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    struct Caso
    {
        const char* nome;
        int casella;         // where the clerk is at Esc
        const char* digitato; // typed at the question
        bool bSalvata;
    };
    const Caso casi[] = {
        {"Destinazione Merce", DlgDdtVendita::IDC_DESTINAZIONE, "villa rosa n", false},
        {"Colli", DlgDdtVendita::IDC_COLLI, "12", false},
        {"A Cantiere", IDC_DOC_CANTIERE, "villa rosa n", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString note = text(QStringLiteral("SELECT Count(*) FROM DDTVEN"));
        DlgDdtVendita* d = ApriFinestra(finestra, std::make_unique<DlgDdtVendita>());
        ASSERT_NE(d, nullptr);
        Clic(d->GetDlgItem(DlgDdtVendita::IDC_DA_CANTIERE));
        DigitaAlRitmo(QStringLiteral("Deposito"));
        Tasto(Qt::Key_Tab);
        QWidget* casella = d->GetDlgItem(c.casella);
        // A closed list is reached by Tab: a click opens it.
        if (c.casella == IDC_DOC_CANTIERE)
            ASSERT_TRUE(RaggiungiColTab(casella)) << qPrintable(Fuoco());
        else
            Clic(casella);
        bool bDomanda = false;
        m_pDesk->Esegui<DlgMesageConf>(
            [&](DlgMesageConf&) {
                bDomanda = true;
                DigitaAlRitmo(QString::fromUtf8(c.digitato));
                Tasto(Qt::Key_F10);
            },
            0);
        std::unique_ptr<RispostaBox> stop;
        if (!c.bSalvata) stop = std::make_unique<RispostaBox>(Qt::Key_Return);
        Tasto(Qt::Key_Escape);
        if (stop) {
            ASSERT_TRUE(stop->AttendiRisposta());
        }
        Attendi();
        EXPECT_TRUE(bDomanda);
        if (c.bSalvata) {
            // The site typed fills the destination: the save stops with it in sight, and the next
            // F10 stores it.
            ASSERT_FALSE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(Mostrato(d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE)), QStringLiteral("Villa Rosa Nuova"));
            Tasto(Qt::Key_F10);
            ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN ORDER BY ID DESC")), cantieri.nuova);
        } else {
            EXPECT_EQ(stop->Testo(), QStringLiteral("ATTENZIONE! \n Selezionare il cantiere di destinazione prima di salvare."));
            EXPECT_FALSE(d->IsEnded());
            EXPECT_EQ(Fuoco(), QStringLiteral("A Cantiere"));
            QString t;
            if (auto* e = qobject_cast<QLineEdit*>(casella))
                t = e->text();
            else if (auto* e = qobject_cast<QPlainTextEdit*>(casella))
                t = e->toPlainText();
            else if (auto* e = qobject_cast<QTextEdit*>(casella))
                t = e->toPlainText();
            EXPECT_EQ(t, QString::fromUtf8(c.digitato));
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN")), note);
        }
        finestra.reset();
        Attendi();
        desk->boxes.clear();
        desk->modals.clear();
    }
}

namespace {

// What a box shows, whatever its kind.
QString TestoDi(QWidget* casella)
{
    if (auto* e = qobject_cast<QLineEdit*>(casella)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(casella)) return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(casella)) return e->toPlainText();
    return QString();
}

} // namespace

// The close question that opens while the clerk types on: Esc in a box of a new document, then
// "consegna", Tab and Enter typed without looking at the screen. Its first letter shows he did not
// see it: the question gives way with "Rimani nella finestra", "consegna" goes on into the box,
// Tab and Enter into the window; at a clerk's pace and in one burst. Before, the letters waited,
// Tab moved the question to "Chiudi e NON SALVARE" and Enter threw the document away; in a burst
// the keys Qt had already taken with Esc never reached the box.
TEST_F(ComeInUfficioX, LaDomandaDiChiusuraCedeAChiScriveSenzaGuardare)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<CDialog>()> crea;
        int casella;
    };
    const Caso casi[] = {
        {"sales invoice, Note", [] { return std::make_unique<DlgFatturaVen>(); }, IDC_DOC_NOTE},
        {"sales note, Aspetto", [] { return std::make_unique<DlgDdtVendita>(); }, DlgDdtVendita::IDC_ASPETTO},
        {"purchase invoice, Note", [] { return std::make_unique<DlgFatturaAcquisto>(); }, DlgFatturaAcquisto::IDC_NOTE},
    };
    // In one burst the same key comes again in the same millisecond: the "a" before Esc and the
    // one after it.
    struct Digitato
    {
        int ms;
        const char* tasti;
        const char* testo;
    };
    const Digitato digitati[] = {
        {90,
         "Piano terra, \x1b"
         "consegna\t\n",
         "Piano terra, consegna"},
        {0,
         "Piano terra, \x1b"
         "consegna\t\n",
         "Piano terra, consegna"},
        {0, "Piano terra\x1b a destra\t\n", "Piano terra a destra"},
    };
    m_pDesk->Mostra<DlgMesageConf>();
    for (const Digitato& dg : digitati)
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(dg.tasti);
            SCOPED_TRACE(dg.ms);
            CDialog* d = ApriFinestra(finestra, c.crea());
            ASSERT_NE(d, nullptr);
            QWidget* casella = d->GetDlgItem(c.casella);
            Clic(casella);
            // A message the keys may bring up is answered, and shows below.
            RispostaBox messaggio(Qt::Key_Return);
            DigitaAlRitmo(QString::fromUtf8(dg.tasti), dg.ms);
            Attendi();
            EXPECT_FALSE(d->IsEnded());
            ASSERT_EQ(desk->modals.size(), 1u);
            EXPECT_EQ(desk->modals.back().result, IDCANCEL);
            EXPECT_EQ(TestoDi(casella), QString::fromUtf8(dg.testo));
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
            // Tab took the clerk on.
            EXPECT_NE(QApplication::focusWidget(), casella) << qPrintable(Fuoco());
            finestra.reset();
            Attendi();
            desk->boxes.clear();
            desk->modals.clear();
        }
}

// A sales note to Villa Bellucci by "Modifica": "Villa Rosa N" typed into "A Cantiere", and the
// click on the next line's code cell settles it and asks "Cambiare la destinazione merce?"; the
// clerk, not looking, types the line on: "cav" (the code of the red cable the Deposito holds), Tab, "5",
// Enter, at his pace and in one burst (a busy machine has them all before it handles the click).
// The question gives way at "c" with No: the site is Villa Rosa Nuova, the destination stays
// Villa Bellucci's, and the line is in the grid and stored by F10 with its 5 pieces. Before, the
// letters waited for an answer (which the scene gives by "Sì" if the question is still there once
// they are handled), Tab moved it to No, Enter answered, and the line was lost; in a burst the
// "c" Qt had already taken with the click was dropped, and "av" refused.
TEST_F(ComeInUfficioX, LaDomandaDellaDestinazioneCedeAllaRigaDigitata)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString cavoRosso = articolo(QStringLiteral("CAV1"), QStringLiteral("Cavo rosso"));
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QCARICO, QGIACE) VALUES (%1, %2, 100, 100)")
             .arg(cantieri.deposito, cavoRosso));
    for (int ms : {90, 5, 0}) {
        SCOPED_TRACE(ms);
        m_pDesk->bVeri = true;
        desk->boxes.clear();
        const QString id = NotaVersoVillaBellucci(cantieri);
        auto nota = std::make_unique<DlgDdtVendita>();
        nota->m_strID = nota->m_strIDCarica = id;
        nota->m_strTitolo = QStringLiteral("Modifica");
        DlgDdtVendita* d = ApriFinestra(finestra, std::move(nota));
        ASSERT_NE(d, nullptr);
        const QString destinazione = d->GetDlgItemText(DlgDdtVendita::IDC_DESTINAZIONE);
        ASSERT_TRUE(destinazione.contains(QStringLiteral("Villa Bellucci"))) << qPrintable(destinazione);
        Clic(d->GetDlgItem(IDC_DOC_CANTIERE));
        DigitaAlRitmo(QStringLiteral("Villa Rosa N"));
        ASSERT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
        bool bAncoraAperta = false;
        // A refusal of what was typed (a key lost) is answered, and counted below.
        QTimer rifiuto;
        QObject::connect(&rifiuto, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && box->isVisible() && box->text().startsWith(QStringLiteral("Codice")))
                box->button(QMessageBox::Ok)->click();
        });
        rifiuto.start(500);
        std::vector<Gesto> gesti = {GestoClicCella(d->Griglia(), 1, COL_CODICE)};
        for (const Gesto& g : GestiTesto(QStringLiteral("cav\t5\n")))
            gesti.push_back(g);
        gesti.push_back([&] {
            Attendi();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                bAncoraAperta = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        AlRitmo(gesti, ms);
        Attendi();
        rifiuto.stop();
        m_pDesk->bVeri = false;
        EXPECT_FALSE(bAncoraAperta);
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(desk->boxes.front().text, QStringLiteral("Cambiare la destinazione merce?"));
        EXPECT_EQ(desk->boxes.front().answer, IDNO);
        EXPECT_EQ(d->m_strIDCantiereA, cantieri.nuova);
        EXPECT_EQ(d->GetDlgItemText(DlgDdtVendita::IDC_DESTINAZIONE), destinazione);
        EXPECT_EQ(d->Griglia()->GetItemText(1, COL_NOME), QStringLiteral("Cavo rosso"));
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV = ") + id),
                  QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTVENEL WHERE IDDDTV = %1 AND IDART = %2")
                           .arg(id, cavoRosso)),
                  QStringLiteral("5"));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + id), cantieri.nuova);
        EXPECT_EQ(text(QStringLiteral("SELECT DESTINM FROM DDTVEN WHERE ID = ") + id),
                  QStringLiteral("Villa Bellucci"));
        finestra.reset();
        Attendi();
    }
}

// "Nuovo" by its Alt+N in the client and supplier archives, and the new name typed on at once, as a
// fast clerk types it, at a clerk's pace and in one burst: the name whole in the new editor's
// first box, the archive's list where it was. Before, the keys typed while the editor opened
// reached the archive's list (where they searched), or the editor's first box before its opening
// fill wrote over it: "anchi Luca", "ca" or nothing was left.
TEST_F(ComeInUfficioX, IlNomeDigitatoDopoNuovoArrivaNellEditorCheApre)
{
    cliente(QStringLiteral("Rossi Mario"));
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME) VALUES ('Edilmat')"));
    m_pDesk->bVeri = false;
    struct Caso
    {
        const char* nome;
        std::function<ArchivioBase*()> apri;
    };
    const Caso casi[] = {
        {"clienti", [] { return new DlgArchivioClienti; }},
        {"fornitori", [] { return new DlgArchivioFornitori; }},
    };
    const struct
    {
        int ms;
        const char* nome;
    } ritmi[] = {{90, "Bianchi Luca"}, {20, "Verdi Anna"}, {0, "Neri Paolo"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const auto& r : ritmi) {
            SCOPED_TRACE(r.ms);
            if (std::string(c.nome) == "clienti")
                m_pDesk->Mostra<DlgCliente>();
            else
                m_pDesk->Mostra<DlgFornitore>();
            std::unique_ptr<ArchivioBase> a(c.apri());
            ASSERT_TRUE(ApriArchivio(*a));
            const int nSelezionata = a->Lista()->currentIndex().row();
            // The editor read once every key is home, and closed, from inside its own run: a
            // gesture that waited for it would hold the editor's run inside itself.
            QString aperto;
            QTimer lettore;
            QDeadlineTimer limite;
            bool bVisto = false;
            QObject::connect(&lettore, &QTimer::timeout, [&] {
                auto* e = dynamic_cast<EditorAnagrafica*>(QApplication::activeModalWidget());
                if (!e) return;
                if (!std::exchange(bVisto, true)) limite.setRemainingTime(10000);
                const QString nome = e->GetDlgItemText(EditorAnagrafica::IDC_NOME);
                if ((shell::TastiInViaggio() || nome != QString::fromLatin1(r.nome)) && !limite.hasExpired())
                    return;
                aperto = nome;
                lettore.stop();
                e->EndDialog(IDCANCEL);
            });
            lettore.start(20);
            std::vector<Gesto> gesti = {GestoTasto(Qt::Key_N, Qt::AltModifier)};
            for (const Gesto& g : GestiTesto(QString::fromLatin1(r.nome)))
                gesti.push_back(g);
            AlRitmo(gesti, r.ms);
            AttendiFinche([&] { return !lettore.isActive(); }, 30000);
            Attendi();
            EXPECT_EQ(aperto, QString::fromLatin1(r.nome));
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(a->Lista()->currentIndex().row(), nSelezionata);
            a.reset();
            Attendi();
        }
    }
}

// "Aggiungi Foto" clicked in a new article and the picture's name typed on at once with Enter, at
// a clerk's pace and in one burst: the desktop's file window takes the whole name, and the picture
// is in the article's first slot and copied into its folder. Before, the keys typed while the file
// window opened reached the article under it, which it blocks, and were dropped: the file window
// was left with the name's tail, "not found".
TEST_F(ComeInUfficioX, IlNomeDelFileDigitatoDopoIlClicArrivaNellaFinestraDeiFile)
{
    QTemporaryDir immagini;
    ASSERT_TRUE(immagini.isValid());
    for (const char* f : {"facciata.png", "retro.png"}) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(immagini.filePath(QLatin1String(f))));
    }
    theApp.WriteProfileString(QStringLiteral("Config"), QStringLiteral("ImmaginiDaCaricare"),
                              immagini.path() + QLatin1Char('/'));
    const QString cartella = CartelleFoto::Articoli().CartellaFoto(QStringLiteral("0"));
    m_pDesk->bFileVeri = true;
    for (int ms : {90, 20, 0}) {
        SCOPED_TRACE(ms);
        QDir(cartella).removeRecursively();
        DlgArticolo* d = ApriFinestra(finestra, std::make_unique<DlgArticolo>());
        ASSERT_NE(d, nullptr);
        // A file window (or its "not found") still open once the keys are long home is closed:
        // what its name box held is told below.
        QString rimasto;
        QTimer guardia;
        QDeadlineTimer limite(20000);
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!limite.hasExpired() || !w) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                rimasto += box->text() + QLatin1Char(' ');
                box->reject();
            } else if (auto* f = qobject_cast<QFileDialog*>(w)) {
                if (auto* nome = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    rimasto += nome->text();
                f->reject();
            }
        });
        guardia.start(50);
        std::vector<Gesto> gesti = {GestoClic(d->GetDlgItem(EditorCatalogo::IDC_AGGIUNGI_FOTO))};
        for (const Gesto& g : GestiTesto(QStringLiteral("facciata.png\n")))
            gesti.push_back(g);
        AlRitmo(gesti, ms);
        AttendiFinche(
            [] {
                QWidget* w = QApplication::activeModalWidget();
                return !qobject_cast<QFileDialog*>(w) && !qobject_cast<QMessageBox*>(w);
            },
            30000);
        guardia.stop();
        Attendi();
        EXPECT_EQ(rimasto, QString());
        EXPECT_EQ(d->Slot()[0]->GetImagePath(), immagini.filePath(QStringLiteral("facciata.png")));
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files).size(), 1) << qPrintable(cartella);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
        finestra.reset();
        Attendi();
        desk->boxes.clear();
        desk->modals.clear();
    }
}
