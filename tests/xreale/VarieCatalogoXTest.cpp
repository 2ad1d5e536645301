// Boxes of the client and catalogue editors driven through the real X server: "Incolla" chosen
// from a box's right-click menu stops where Ctrl+V stops and says the same; a name typed into the
// service's Barcode after Tab from "Codice" is refused as the box is left, the proposed barcode
// back; the VAT rate keeps its form when the focus passes.
#include "XReale.h"

#include "catalogue/CatalogoFixture.h"
#include "sales_delivery/DdtFixture.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgCliente.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "platform/ui/TestoIntero.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

#include <memory>

using namespace xreale;

namespace {

class VarieCatalogoX : public CatalogoTest
{
};

class NoteX : public DdtTest, public SenzaAiutiFuoriSchermo
{
};

} // namespace

TEST_F(VarieCatalogoX, IncollaDalMenuFermaEDiceComeCtrlV)
{
    // 84 characters for the client's name box, which keeps 80.
    const QString ragione = QStringLiteral("Impresa Edile Rossi Mario e Figli di Rossi Giovanni & C. Costruzioni "
                                           "Generali (Roma)");
    ASSERT_EQ(ragione.size(), 84);
    DlgCliente d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    d.FireTimer(6);
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_NOME);
    QApplication::clipboard()->setText(ragione);

    // Ctrl+V: what the office gets with the keys.
    Clic(nome);
    Tasto(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(nome->text(), ragione.left(80));
    ASSERT_EQ(desk->boxes.size(), 1u);
    const QString messaggio = desk->boxes[0].text;
    EXPECT_TRUE(messaggio.contains(QStringLiteral("4 caratteri incollati non sono entrati"))) << qPrintable(messaggio);

    // The box emptied by hand, then "Incolla" from its menu: the same stop, the same message.
    Tasto(Qt::Key_A, Qt::ControlModifier);
    Tasto(Qt::Key_Delete);
    ASSERT_EQ(nome->text(), QString());
    desk->boxes.clear();
    ASSERT_TRUE(ScegliDalMenu(nome, QKeySequence::Paste));
    EXPECT_EQ(nome->text(), ragione.left(80));
    EXPECT_EQ(desk->boxTexts(), QStringList{messaggio});
}

TEST_F(VarieCatalogoX, NomeNelBarcodeRifiutatoUscendoEBarcodeProposto)
{
    DlgServizio d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_NOME);
    auto* codice = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_CODICE);
    auto* barcode = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_BARCODE);
    const QString proposto = barcode->text();
    ASSERT_FALSE(proposto.isEmpty());

    Clic(nome);
    xreale::Digita(QStringLiteral("Posa caldaia"));
    // From "Codice", Tab lands in "Barcode"; the name typed there is refused as it is left.
    Clic(codice);
    Tasto(Qt::Key_Tab);
    ASSERT_TRUE(barcode->hasFocus());
    xreale::Digita(QStringLiteral("Caldaia 24 kW"));
    Tasto(Qt::Key_Tab);
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts().at(0).startsWith(QStringLiteral("\"Caldaia 24 kW\" non è un barcode.")))
        << qPrintable(desk->boxTexts().at(0));
    EXPECT_EQ(barcode->text(), proposto);
    EXPECT_TRUE(barcode->hasFocus());

    // OK stores the service with the barcode proposed.
    desk->boxes.clear();
    Clic(d.GetDlgItem(IDOK));
    ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM SERVIZI WHERE NOME = 'Posa caldaia'")), proposto);
}

TEST_F(VarieCatalogoX, AliquotaIvaTieneLaSuaFormaQuandoPassaIlFuoco)
{
    DlgServizio d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    ASSERT_TRUE(MostraAttiva(&d));
    auto* iva = d.GetDlgItemAs<QLineEdit>(DlgServizio::IDC_IVA);
    ASSERT_EQ(iva->text(), QStringLiteral("22"));
    // Entered and left: the rate shows as it did.
    Clic(iva);
    Tasto(Qt::Key_Tab);
    EXPECT_FALSE(iva->hasFocus());
    EXPECT_EQ(iva->text(), QStringLiteral("22"));
    // A rate with decimals keeps them, no more.
    Clic(iva);
    Tasto(Qt::Key_A, Qt::ControlModifier);
    xreale::Digita(QStringLiteral("10,5"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(iva->text(), QStringLiteral("10,5"));
}

// "Incolla" from the right-click menu of a multi-line box (the menu comes through the box's
// viewport) stops at the box's stop and says so naming the box, as the paste keys do: 40,000
// characters leave 30,000 in the box and in the database; five million do the same at once (the
// whole text once held the program for minutes laying out its one line).
TEST_F(NoteX, IncollaDalMenuNelleNoteFermaAlloStopEDiceQualeCasella)
{
    const QString cl = cliente(QStringLiteral("Rossi Mario"));
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    const QString nota = DdtTest::nota(QStringLiteral("0001"), sito(QStringLiteral("Deposito"), cl),
                                       sito(QStringLiteral("Villa Bellucci"), cl), 1, {{art, 1}});
    const auto modifica = [](auto d, const QString& id) {
        d->m_strTitolo = QStringLiteral("Modifica");
        d->m_strID = d->m_strIDCarica = id;
        return std::unique_ptr<CDialog>(std::move(d));
    };
    struct Caso
    {
        const char* casella;
        std::function<std::unique_ptr<CDialog>()> apri;
        int id;
        QString tabella, chiave;
    };
    const Caso casi[] = {
        {"Note", [&] { return modifica(std::make_unique<DlgCliente>(), cl); }, DlgCliente::IDC_NOTE,
         QStringLiteral("CLIENTI"), cl},
        {"Note", [&] { return modifica(std::make_unique<DlgDdtVendita>(), nota); }, IDC_DOC_NOTE,
         QStringLiteral("DDTVEN"), nota},
        {"Descrizione dettagliata", [&] { return modifica(std::make_unique<DlgArticolo>(), art); },
         DlgArticolo::IDC_NOTE, QStringLiteral("ARTICOLI"), art},
    };
    const auto detto = [](const char* casella, const char* fuori) {
        return QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo 30000 caratteri: %2 caratteri incollati non "
                              "sono entrati")
            .arg(QLatin1String(casella), QLatin1String(fuori));
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella.toStdString());
        std::unique_ptr<CDialog> d = c.apri();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        auto* note = d->GetDlgItemAs<QPlainTextEdit>(c.id);
        ASSERT_NE(note, nullptr);
        // Emptied by hand, then the menu's "Incolla".
        Clic(note->viewport());
        Tasto(Qt::Key_A, Qt::ControlModifier);
        Tasto(Qt::Key_Delete);
        desk->boxes.clear();
        QApplication::clipboard()->setText(QStringLiteral("Nota ") + QString(40'000 - 5, u'n'));
        ASSERT_TRUE(ScegliDalMenu(note->viewport(), QKeySequence::Paste));
        ASSERT_EQ(note->toPlainText().size(), kCaratteriInCasella);
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(1000));
        EXPECT_TRUE(desk->boxes[0].text.startsWith(detto(c.casella, "10.000"))) << qPrintable(desk->boxes[0].text);

        // Five million characters over the whole text.
        Tasto(Qt::Key_A, Qt::ControlModifier);
        desk->boxes.clear();
        QApplication::clipboard()->setText(QStringLiteral("Nota ") + QString(5'000'000 - 5, u'n'));
        QElapsedTimer tempo;
        tempo.start();
        ASSERT_TRUE(ScegliDalMenu(note->viewport(), QKeySequence::Paste));
        Tasto(Qt::Key_End);
        std::printf("[ tempo    ] \"%s\": 5.000.000 caratteri incollati dal menu in %lld ms\n", c.casella,
                    static_cast<long long>(tempo.elapsed()));
        EXPECT_EQ(note->toPlainText().size(), kCaratteriInCasella);
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(1000));
        EXPECT_TRUE(desk->boxes[0].text.startsWith(detto(c.casella, "4.970.000"))) << qPrintable(desk->boxes[0].text);

        // What OK stores is what the box holds.
        desk->boxes.clear();
        Clic(d->GetDlgItem(IDOK));
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(1000));
        const QString salvato =
            text(QStringLiteral("SELECT NOTE FROM %1 WHERE ID = %2").arg(c.tabella, c.chiave));
        EXPECT_EQ(salvato.size(), kCaratteriInCasella);
        EXPECT_TRUE(salvato.startsWith(QStringLiteral("Nota nnn")));
    }
}
