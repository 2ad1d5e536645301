// A question the program asks takes its answer from Enter, Esc or the mouse only, never from a
// letter: the client archive's "Eliminare i filtri?" shown for real (the program's own message
// box), a key pressed once the box has the keyboard but before it is drawn, then letters typed at
// it in sight, the letter of "Sì" first. None answers it, and all land in the filter box the clerk
// was typing in, in order, once the box is answered by a click on "No" or by Esc.
#include "XReale.h"

#include "clients/ClientiFixture.h"

#include "clients_suppliers/DlgArchivioClienti.h"
#include "forms/DlgMesage.h"
#include "main/DlgArchivi.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

// X's headers last: their macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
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
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<RispostaBox>(std::function<void()>)> risposta;
    };
    const Caso casi[] = {
        {"clic su No", [](auto prima) { return std::make_unique<RispostaBox>(QStringLiteral("No"), prima); }},
        {"Esc", [](auto prima) { return std::make_unique<RispostaBox>(Qt::Key_Escape, prima); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_tasto.box = nullptr;
        m_tasto.tasto = QChar();
        m_pDesk->bVeri = true;
        // The name filter the scene before left saved: none.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
        DlgArchivioClienti d;
        d.InitDialog();
        ASSERT_TRUE(MostraAttiva(&d));
        auto* nome = d.GetDlgItemAs<QLineEdit>(DlgArchivioClienti::IDC_FILTRO_NOME);

        // In sight: whether the key pressed before it was drawn pressed "Sì"; then the clerk goes
        // on typing, the letter of "Sì" first, before answering by hand.
        bool bSiPremuto = false;
        bool bAncoraAperta = false;
        const std::unique_ptr<RispostaBox> risposta = c.risposta([&] {
            QMessageBox* b = m_tasto.box;
            if (!b) return;
            bSiPremuto = b->button(QMessageBox::Yes)->isDown();
            DigitaAlRitmo(QString(m_tasto.tasto) + QStringLiteral("a"));
            bAncoraAperta = m_tasto.box && m_tasto.box->isVisible() && !b->button(QMessageBox::Yes)->isDown();
        });
        Clic(nome);
        DigitaAlRitmo(QStringLiteral("Rossiz"));
        // The filter's pause over (unless it was already): no client matches "Rossiz", the
        // question.
        constexpr UINT_PTR kTimerFiltroNome = 3;
        d.FireTimer(kTimerFiltroNome);
        ASSERT_TRUE(risposta->AttendiRisposta());
        // The filter typed on asks again after its pause: not this scene's question.
        m_pDesk->bVeri = false;

        ASSERT_FALSE(m_tasto.tasto.isNull());
        EXPECT_FALSE(bSiPremuto);
        EXPECT_TRUE(bAncoraAperta);
        ASSERT_EQ(m_pDesk->boxes.size(), 1u);
        EXPECT_EQ(m_pDesk->boxes.back().answer, IDNO);
        // Answered "No": the filter stays, with every key typed at the question after it, in order.
        EXPECT_EQ(nome->text(), QStringLiteral("Rossiz") + m_tasto.tasto + m_tasto.tasto + QStringLiteral("a"));
        m_pDesk->boxes.clear();
    }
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
