// A question the program asks takes its answer from Enter, Esc or the mouse only, never from a
// letter: the client archive's "Eliminare i filtri?" shown for real (the program's own message
// box), and the letter of its "Sì" pressed once the box has the keyboard but before it is drawn.
// The clerk did not see the question: it gives way with "No", and the letter lands in the filter
// box he was typing in. Before, the question waited, and the clerk's next Tab and Enter answered
// it.
#include "XReale.h"

#include "FinestraAperta.h"
#include "clients/ClientiFixture.h"
#include "documents/DocumentoFixture.h"

#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"
#include "forms/ArchivioBase.h"
#include "forms/DlgMesageConf.h"
#include "forms/DlgMesage.h"
#include "main/DlgArchivi.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

// X's headers last: their macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

using namespace xreale;

namespace {

QMessageBox* BoxDellaFinestra(xcb_window_t w)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(t); b && b->internalWinId() && xcb_window_t(b->internalWinId()) == w)
            return b;
    return nullptr;
}

// The first time a message box's window is exposed, before the program draws it: once the X
// server gives the box the keyboard, the key of its "Sì" button is pressed, as a typist's next
// key lands at that moment.
class TastoPrimaDelDisegno : public QAbstractNativeEventFilter
{
public:
    QPointer<QMessageBox> box;
    QChar tasto;

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (box || tipo != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((ev->response_type & 0x7f) != XCB_EXPOSE) return false;
        const xcb_window_t w = reinterpret_cast<const xcb_expose_event_t*>(ev)->window;
        QMessageBox* b = BoxDellaFinestra(w);
        if (!b) return false;
        box = b;
        QAbstractButton* si = b->button(QMessageBox::Yes);
        const QString testo = si ? si->text() : QString();
        const qsizetype e = testo.indexOf(QLatin1Char('&'));
        if (e < 0 || e + 1 >= testo.size()) return false;
        tasto = testo.at(e + 1).toLower();
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy) return false;
        // The window manager gives the box the keyboard on its own time: asked until it has.
        const QDeadlineTimer scadenza(60000);
        Window fuoco = 0;
        int ritorno = 0;
        do
            XGetInputFocus(dpy, &fuoco, &ritorno);
        while (fuoco != Window(w) && !scadenza.hasExpired());
        const KeyCode kc = XKeysymToKeycode(dpy, KeySym(tasto.unicode()));
        XTestFakeKeyEvent(dpy, kc, True, CurrentTime);
        XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
        XSync(dpy, False);
        XCloseDisplay(dpy);
        return false;
    }
};

class DomandaX : public ClientiTest
{
protected:
    void SetUp() override
    {
        ClientiTest::SetUp();
        cliente(QStringLiteral("Rossi Mario"));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
        qApp->installNativeEventFilter(&m_tasto);
    }
    void TearDown() override
    {
        qApp->removeNativeEventFilter(&m_tasto);
        m_pDesk->bVeri = false;
        Attendi();
        ClientiTest::TearDown();
    }

    DesktopBoxVeri* m_pDesk = nullptr;
    TastoPrimaDelDisegno m_tasto;
};

} // namespace

TEST_F(DomandaX, NessunaLetteraRispondeAllaDomandaETornaAlFiltro)
{
    m_pDesk->bVeri = true;
    // The name filter the scene before left saved: none.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
    DlgArchivioClienti d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgArchivioClienti::IDC_FILTRO_NOME);
    // Should the question wait in sight for an answer, the clerk would click "Sì".
    RispostaBox risposta(QStringLiteral("Sì"));
    Clic(nome);
    DigitaAlRitmo(QStringLiteral("Rossiz"));
    // The filter's pause over (unless it was already): no client matches "Rossiz", the question.
    constexpr UINT_PTR kTimerFiltroNome = 3;
    d.FireTimer(kTimerFiltroNome);
    Attendi();
    // The filter typed on asks again after its pause: not this scene's question.
    m_pDesk->bVeri = false;

    ASSERT_FALSE(m_tasto.tasto.isNull());
    ASSERT_EQ(m_pDesk->boxes.size(), 1u);
    EXPECT_EQ(m_pDesk->boxes.back().answer, IDNO);
    EXPECT_TRUE(m_tasto.box.isNull());
    // Answered "No": the filter stays, with the key typed at the question after it.
    EXPECT_EQ(nome->text(), QStringLiteral("Rossiz") + m_tasto.tasto);
}

namespace {

// The program's own questions shown, with no key pressed for the test before they are drawn.
class TastiAllaDomandaX : public ClientiTest
{
protected:
    void SetUp() override
    {
        ClientiTest::SetUp();
        cliente(QStringLiteral("Rossi Mario"));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
    }
    void TearDown() override
    {
        m_pDesk->bVeri = false;
        Attendi();
        ClientiTest::TearDown();
    }
    DesktopBoxVeri* m_pDesk = nullptr;
};

} // namespace

// Editing keys typed at "Eliminare i filtri?" (Ctrl+A, Backspace, Delete, Home, End, the arrows)
// answer nothing; the first letter makes the question give way with "No", and the keys edit the
// filter the clerk was typing in, in order, those after the letter too. Before, Ctrl+A went to
// the question and was lost.
TEST_F(TastiAllaDomandaX, ITastiDiModificaTornanoAlFiltro)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> tasti;
        const char* filtro; // "Rossiz" edited by the keys
    };
    const Caso casi[] = {
        {"Ctrl+A e un nome",
         [] {
             Tasto(Qt::Key_A, Qt::ControlModifier);
             DigitaAlRitmo(QStringLiteral("Mario"));
         },
         "Mario"},
        {"Backspace, Inizio, Canc, Fine, freccia",
         [] {
             // Rossiz -> Rossi -> ossi -> Vossi -> Voss
             Tasto(Qt::Key_Backspace);
             Tasto(Qt::Key_Home);
             Tasto(Qt::Key_Delete);
             DigitaAlRitmo(QStringLiteral("V"));
             Tasto(Qt::Key_End);
             Tasto(Qt::Key_Left);
             Tasto(Qt::Key_Delete);
         },
         "Voss"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_pDesk->bVeri = true;
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
        DlgArchivioClienti d;
        d.InitDialog();
        ASSERT_TRUE(MostraAttiva(&d));
        auto* nome = d.GetDlgItemAs<QLineEdit>(DlgArchivioClienti::IDC_FILTRO_NOME);
        // Answered by the keys: should the question stay, the click on "Sì" clears the filter.
        RispostaBox risposta(QStringLiteral("Sì"), [&] { c.tasti(); });
        Clic(nome);
        DigitaAlRitmo(QStringLiteral("Rossiz"));
        constexpr UINT_PTR kTimerFiltroNome = 3;
        d.FireTimer(kTimerFiltroNome);
        ASSERT_TRUE(risposta.AttendiRisposta());
        m_pDesk->bVeri = false;
        Attendi();
        ASSERT_EQ(m_pDesk->boxes.size(), 1u);
        EXPECT_EQ(m_pDesk->boxes.back().answer, IDNO);
        EXPECT_EQ(nome->text(), QString::fromUtf8(c.filtro));
        m_pDesk->boxes.clear();
    }
}

// The close question "Attenzione modifiche aportate!" holds the keys as the message box does: a
// name with a space and a Backspace typed at it answer nothing (the space does not press
// "Rimani nella finestra", the button it opens on); its first letter shows the clerk did not see
// it, and it gives way with "Rimani nella finestra": every key goes into the address the clerk
// was typing, in order. Before, the letters
// were lost and the space answered; then the letters waited for an answer the clerk never gave.
TEST_F(TastiAllaDomandaX, LaDomandaDiChiusuraNonPrendeLeLettere)
{
    bool bAperta = true;
    m_pDesk->Esegui<DlgMesageConf>(
        [&](DlgMesageConf& q) {
            DigitaAlRitmo(QStringLiteral("Anna V"));
            Tasto(Qt::Key_Backspace);
            DigitaAlRitmo(QStringLiteral("W"));
            bAperta = !q.IsEnded();
        },
        0);
    DlgCliente c;
    c.m_strTitolo = QStringLiteral("Nuovo");
    c.InitDialog();
    ASSERT_TRUE(MostraAttiva(&c));
    auto* indirizzo = c.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_ADDRESS);
    Clic(indirizzo);
    DigitaAlRitmo(QStringLiteral("Via "));
    Tasto(Qt::Key_Escape);
    Attendi();
    EXPECT_FALSE(bAperta);
    ASSERT_EQ(m_pDesk->modals.size(), 1u);
    EXPECT_EQ(m_pDesk->modals.back().result, IDCANCEL);
    EXPECT_FALSE(c.IsEnded());
    EXPECT_EQ(indirizzo->text(), QStringLiteral("Via Anna W"));
    EXPECT_TRUE(indirizzo->hasFocus());
    c.EndDialog(IDCANCEL);
    c.hide();
}

// The client archive's "Elimina" clicked, and the clerk, typing on without looking, types "ro":
// "Sei sicuro di voler cancellare il Cliente" gives way at "r" with No, and the client stays.
// Before, the letters waited for an answer (which the scene gives by OK if the question is still
// there once they are handled).
TEST_F(TastiAllaDomandaX, LaDomandaDellEliminaCedeAllaLettera)
{
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
    const QString clienti = text(QStringLiteral("SELECT Count(*) FROM CLIENTI"));
    m_pDesk->bVeri = false;
    m_pDesk->Mostra<DlgMesage>();
    DlgArchivioClienti d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    d.FireTimer(1);
    Attendi();
    ASSERT_GT(d.Lista()->GetItemCount(), 0);
    ClicCella(d.Lista(), 0, DlgArchivioClienti::ColNome);
    bool bAncoraAperta = false;
    std::vector<Gesto> gesti = {GestoClic(d.GetDlgItem(ArchivioBase::IDC_ELIMINA))};
    for (const Gesto& g : GestiTesto(QStringLiteral("ro")))
        gesti.push_back(g);
    gesti.push_back([&] {
        Attendi();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* q = dynamic_cast<DlgMesage*>(w); q && q->isVisible() && !q->IsEnded()) {
                bAncoraAperta = true;
                q->EndDialog(IDOK);
            }
    });
    AlRitmo(gesti);
    Attendi();
    EXPECT_FALSE(bAncoraAperta);
    ASSERT_EQ(m_pDesk->modals.size(), 1u);
    EXPECT_EQ(m_pDesk->modals.back().result, IDCANCEL);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CLIENTI")), clienti);
    EXPECT_TRUE(d.isActiveWindow());
    d.EndDialog(IDCANCEL);
    d.hide();
}

namespace {

class RifiutoX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DocumentoTest::TearDown();
    }
    std::unique_ptr<CDialog> finestra;
};

} // namespace

// A new service purchase invoice: a click in "Numero" before a supplier is chosen is refused
// ("Selezionare il fornitore") and the focus sent to the supplier's list. The number the clerk
// typed meanwhile, at the refusal, answers nothing and chooses no supplier; nor does it go into
// the number. Before, "NC-91" chose "Noleggi Casentino S.n.c.".
TEST_F(RifiutoX, ITastiDelRifiutoNonSceglieranoIlFornitore)
{
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Noleggi Casentino S.n.c.', '0', 1)"));
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Edilmat', '0', 1)"));
    desk.reset();
    auto desktop = std::make_unique<DesktopBoxVeri>();
    DesktopBoxVeri* pDesk = desktop.get();
    desk = std::move(desktop);
    auto* d = ApriFinestra(finestra, std::make_unique<DlgFatturaAcqSer>());
    ASSERT_NE(d, nullptr);
    auto* fornitore = d->GetDlgItemAs<QS_ComboBox>(IDC_DOC_FORNITORE);
    auto* numero = d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO);
    ASSERT_EQ(fornitore->currentIndex(), -1);
    const QString proposto = numero->text();
    // The refusal answered by Enter as a hand answers it: the key pressed, and the box left to
    // take it in its own time (the window then sends the focus to the supplier's list).
    bool bAncoraAperta = false;
    QString testo;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        guardia.stop();
        Attendi();
        testo = box->text();
        DigitaAlRitmo(QStringLiteral("NC-91"));
        bAncoraAperta = qobject_cast<QMessageBox*>(QApplication::activeWindow()) == box;
        if (Display* dpy = XOpenDisplay(nullptr)) {
            const KeyCode invio = XKeysymToKeycode(dpy, XK_Return);
            XTestFakeKeyEvent(dpy, invio, True, CurrentTime);
            XTestFakeKeyEvent(dpy, invio, False, CurrentTime);
            XSync(dpy, False);
            XCloseDisplay(dpy);
        }
    });
    guardia.start(10);
    Clic(numero);
    Attendi();
    pDesk->bVeri = false;
    EXPECT_TRUE(bAncoraAperta);
    EXPECT_EQ(testo, QStringLiteral("Selezionare il fornitore"));
    EXPECT_EQ(pDesk->boxes.size(), 1u);
    EXPECT_EQ(fornitore->currentIndex(), -1) << qPrintable(fornitore->currentText());
    EXPECT_TRUE(d->m_strIDFornitore.isEmpty());
    EXPECT_EQ(numero->text(), proposto);
    if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
}

namespace {

QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The restore's question, which would put an archive over the office's data, under the real X
// server: it opens on No (Annulla), so a hasty Enter answers no, and so does Esc. Nothing is asked
// after it and nothing changes.
TEST_F(ClientiTest, LaDomandaDelCaricamentoSiApreSuAnnullaEdEscAnnulla)
{
    const QByteArray prima = Contenuto(folder->databasePath());
    DlgArchivi principale;
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(tasto));
        bool bAttiva = false, bChiusa = false;
        int risposta = 0;
        QString testo;
        desk->onModal<DlgMesage>(
            [&](DlgMesage& d) {
                testo = d.m_strMessaggio;
                bAttiva = MostraAttiva(&d);
                Tasto(tasto);
                bChiusa = d.IsEnded();
                risposta = d.IsEnded() ? d.GetResult() : 0;
                return IDOK; // a key that answered nothing would have let the restore go on
            },
            true);
        principale.OnBnClickedBtncCarica();
        EXPECT_TRUE(testo.contains(QStringLiteral("Sei sicuro di voler eliminare i dati attualmente caricati?")));
        EXPECT_TRUE(bAttiva);
        EXPECT_TRUE(bChiusa);
        EXPECT_EQ(risposta, IDCANCEL);
        EXPECT_TRUE(desk->fileDialogCaptions.isEmpty()) << qPrintable(desk->fileDialogCaptions.join(u'|'));
        desk->fileDialogCaptions.clear();
    }
    EXPECT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());
    EXPECT_TRUE(Contenuto(folder->databasePath()) == prima);
}
