// A refused barcode as the clerk meets it: the program's own message, answered by a click on its
// OK or by Enter, the keys at a clerk's pace. The proposal (or the stored barcode) comes back
// selected, so that the barcode typed next replaces it and is stored alone; also where the
// window gets the keyboard back from the window manager only after the refusal is over.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class RifiutoBarcodeX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
    }
    void TearDown() override
    {
        if (m_pDesk) m_pDesk->bVeri = false;
        Attendi();
        DocumentoTest::TearDown();
    }

    DesktopBoxVeri* m_pDesk = nullptr;
};

// A message shown in a window of its own that, once read, leaves the keyboard to the window
// manager: the window under it becomes active again only after the refusal is over, as on a busy
// desktop.
class DesktopAttivazioneTarda : public ScriptedDesktop
{
public:
    int messageBox(const QString& text, const QString& caption, UINT type) override
    {
        const int risposta = ScriptedDesktop::messageBox(text, caption, type);
        QLabel finestra(text);
        // Over the modal editor, as every message is.
        finestra.setWindowModality(Qt::ApplicationModal);
        EXPECT_TRUE(MostraAttiva(&finestra));
        finestra.hide();
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
        return risposta;
    }
};

// The editor run as an archive runs it, modal, the scene played inside its loop.
void Modale(CDialog& d, const std::function<void()>& scena)
{
    QTimer::singleShot(0, &d, [&] {
        if (MostraAttiva(&d))
            scena();
        else
            ADD_FAILURE() << "not shown";
        if (!d.IsEnded()) d.EndDialog(IDCANCEL);
    });
    d.exec();
}

} // namespace

TEST_F(RifiutoBarcodeX, IlBarcodeDigitatoDopoIlRifiutoSostituisceQuelloRimesso)
{
    const QString idArt = articolo(QStringLiteral("TU32"), QStringLiteral("Tubo rame 32"));
    const QString idSer = servizio(QStringLiteral("PC01"), QStringLiteral("Posa caldaia"));
    exec(QStringLiteral("UPDATE ARTICOLI SET BARCODE = '8012345000035' WHERE ID = %1").arg(idArt));
    exec(QStringLiteral("UPDATE SERVIZI SET BARCODE = '8012345000035' WHERE ID = %1").arg(idSer));

    // Each editor new and loaded, each answer twice: a click on OK, Enter.
    struct Caso
    {
        const char* nome;
        std::function<EditorBase*()> crea;
        const char* tabella;
        QString id; // empty: a new record
        bool bClic;
    };
    const Caso casi[] = {
        {"articolo nuovo, clic su OK", [] { return new DlgArticolo; }, "ARTICOLI", QString(), true},
        {"articolo, Invio", [] { return new DlgArticolo; }, "ARTICOLI", idArt, false},
        {"servizio nuovo, Invio", [] { return new DlgServizio; }, "SERVIZI", QString(), false},
        {"servizio, clic su OK", [] { return new DlgServizio; }, "SERVIZI", idSer, true},
    };
    int n = 0;
    for (const Caso& e : casi) {
        SCOPED_TRACE(e.nome);
        ++n;
        std::unique_ptr<EditorBase> d(e.crea());
        d->m_strTitolo = e.id.isEmpty() ? QStringLiteral("Nuovo") : QStringLiteral("Modifica");
        d->m_strID = e.id;
        d->m_strIDCarica = e.id;
        Modale(*d, [&] {
            auto* nome = d->GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_NOME);
            auto* barcode = d->GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_BARCODE);
            const QString prima = barcode->text();
            ASSERT_FALSE(prima.isEmpty());
            const QString strNome = QStringLiteral("Tubo multistrato %1").arg(n);
            Clic(nome);
            Tasto(Qt::Key_A, Qt::ControlModifier);
            xreale::Digita(strNome);

            // A name typed into the barcode by mistake, then Tab: refused, answered by hand.
            const size_t nBox = m_pDesk->boxes.size();
            Clic(barcode);
            {
                std::unique_ptr<RispostaBox> risposta =
                    e.bClic ? std::make_unique<RispostaBox>(QStringLiteral("OK"))
                            : std::make_unique<RispostaBox>(Qt::Key_Return);
                DigitaAlRitmo(QStringLiteral("Tubo multistrato 32 mm\t"));
                ASSERT_TRUE(risposta->AttendiRisposta());
                EXPECT_TRUE(risposta->Testo().contains(QStringLiteral("non è un barcode")))
                    << qPrintable(risposta->Testo());
            }
            ASSERT_EQ(m_pDesk->boxes.size(), nBox + 1);
            EXPECT_EQ(barcode->text(), prima);
            EXPECT_TRUE(barcode->hasFocus());
            EXPECT_EQ(barcode->selectedText(), prima);

            // The barcode typed now replaces what came back.
            const QString nuovo = QStringLiteral("803123456789%1").arg(n);
            DigitaAlRitmo(nuovo);
            EXPECT_EQ(barcode->text(), nuovo);
            Tasto(Qt::Key_F10);
            EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM %1 WHERE NOME = '%2'")
                               .arg(QLatin1String(e.tabella), strNome)),
                      nuovo)
                << qPrintable(m_pDesk->boxTexts().join(QLatin1Char('|')));
        });
        d.reset();
        Attendi();
    }
}

TEST_F(RifiutoBarcodeX, LaSelezioneRestaSeLaFinestraTornaAttivaDopoIlRifiuto)
{
    m_pDesk->bVeri = false;
    desk.reset();
    desk = std::make_unique<DesktopAttivazioneTarda>();
    m_pDesk = nullptr;
    for (const bool bServizio : {false, true}) {
        SCOPED_TRACE(bServizio ? "servizio" : "articolo");
        std::unique_ptr<EditorBase> d(bServizio ? static_cast<EditorBase*>(new DlgServizio)
                                                : new DlgArticolo);
        d->m_strTitolo = QStringLiteral("Nuovo");
        Modale(*d, [&] {
            auto* barcode = d->GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_BARCODE);
            const QString prima = barcode->text();
            Clic(barcode);
            DigitaAlRitmo(QStringLiteral("Tubo multistrato 32 mm\t"));
            ASSERT_EQ(desk->boxes.size(), 1u);
            desk->boxes.clear();
            ASSERT_TRUE(MostraAttiva(d.get()));
            EXPECT_EQ(barcode->text(), prima);
            EXPECT_TRUE(barcode->hasFocus());
            EXPECT_EQ(barcode->selectedText(), prima);
            DigitaAlRitmo(QStringLiteral("8031234567890"));
            EXPECT_EQ(barcode->text(), QStringLiteral("8031234567890"));
        });
        d.reset();
        Attendi();
    }
}
