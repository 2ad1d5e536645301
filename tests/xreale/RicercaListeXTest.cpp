// The lists as the office met them, through the real X server at a clerk's pace: a name typed
// with a slip finds the entry it means or says it finds none, never another entry; a list's choice
// takes effect once, when the clerk settles it, never between two letters of one name; a list of
// names with a code kept out of sight is searched by the names; a cell list takes a typed
// beginning. Each scene saves, and reads back what was stored.
#include "FinestraAperta.h"

#include "purchases/DdtFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgMesageConf.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "platform/ui/Casella.h"
#include "platform/ui/RicercaLista.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sites/DlgCantiere.h"

#include <QAbstractItemView>
#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

using namespace xreale;

namespace {

class RicercaListeX : public DdtTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        DdtTest::TearDown();
    }
    // The window opened as the office opens it; a list it drops down at the opening closed.
    template <class D> D* Apri(std::unique_ptr<D> d, UINT_PTR timer = 6)
    {
        return ApriFinestra(finestra, std::move(d), timer);
    }
    // What the window showed and opened so far: message boxes and windows.
    size_t Aperti() const { return desk->boxes.size() + desk->modals.size(); }
    // A list clicked open and a name typed into it at the clerk's pace: nothing is asked or opened
    // while it is typed.
    void DigitaNellaLista(CDialog& d, int id, const QString& testo)
    {
        const size_t prima = Aperti();
        Clic(d.GetDlgItem(id));
        DigitaAlRitmo(testo);
        EXPECT_EQ(Aperti(), prima) << "typing " << qPrintable(testo) << ": " << qPrintable(desk->boxTexts().join(" | "));
    }
    static QString Mostrato(CDialog& d, int id)
    {
        auto* c = d.GetDlgItemAs<QComboBox>(id);
        return c->currentIndex() < 0 ? QString() : ui::TestoMostrato(c, c->currentIndex());
    }
    std::unique_ptr<CDialog> finestra;

    // The office of the scenes below: clients Rossi Mario (sites Deposito, Villa Bellucci, Villa
    // Rosa in Via delle Rose 7, Spoleto, and Villa Rosa Nuova), Rossi Marco and Cliente prova 01
    // and 02; Rossi Mario's invoice of one Cavo of 15/12/2026, due the same day; a sales note of
    // one Cavo to Villa Bellucci; the supplier Edilmat paid by Bonifico 60gg; the article "Tubo
    // prova" with no category.
    struct Ufficio
    {
        QString fattura, nota, edilmat, tubo, villaRosa, rossiMario, prova01;
    };
    Ufficio Prepara()
    {
        Ufficio u;
        const CantieriDiRossi cantieri = CantieriDiRossiMario();
        u.rossiMario = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
        cliente(QStringLiteral("Rossi Marco"));
        u.prova01 = cliente(QStringLiteral("Cliente prova 01"));
        cliente(QStringLiteral("Cliente prova 02"));
        u.villaRosa = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = 'Villa Rosa'"));
        exec(QStringLiteral("UPDATE CANTIERI SET INDIRIZZO = 'Via delle Rose 7', CITTA = 'Spoleto' WHERE ID = ") + u.villaRosa);
        u.fattura = FatturaDiUnCavo(u.rossiMario, cantieri.art, "#2026/12/15#", "#2026/12/15#");
        u.nota = NotaVersoVillaBellucci(cantieri);
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, PAGAMENTO, CITTA) VALUES ('Edilmat', '0', 1, '3', "
                            "'Lodi')"));
        u.edilmat = ultimo("FORNITORI");
        u.tubo = articolo(QStringLiteral("TP"), QStringLiteral("Tubo prova"));
        return u;
    }
    // Each window as the office opens it: a record by "Modifica".
    template <class D> CDialog* Modifica(const QString& id)
    {
        auto d = std::make_unique<D>();
        d->m_strID = d->m_strIDCarica = id;
        d->m_strTitolo = QStringLiteral("Modifica");
        return Apri(std::move(d));
    }

    // The ways a clerk settles a list.
    enum class Come
    {
        Tab,
        ShiftTab,
        Invio,
        F10,
        ClicOK,
        ClicAltrove, // a click on another box
        Chiusura,    // the window closed (Alt+F4), then "Chiudi e SALVA"
    };
    void Concludi(CDialog& d, Come come, int idAltrove = 0)
    {
        switch (come) {
        case Come::Tab: Tasto(Qt::Key_Tab); break;
        case Come::ShiftTab: Tasto(Qt::Key_Tab, Qt::ShiftModifier); break;
        case Come::Invio: Tasto(Qt::Key_Return); break;
        case Come::F10: Tasto(Qt::Key_F10); break;
        case Come::ClicOK: Clic(d.GetDlgItem(IDOK)); break;
        case Come::ClicAltrove: Clic(d.GetDlgItem(idAltrove)); break;
        case Come::Chiusura:
            desk->onModal<DlgMesageConf>(
                [](DlgMesageConf& q) {
                    EXPECT_TRUE(MostraAttiva(&q));
                    Clic(q.GetDlgItem(IDOK)); // "Chiudi e SALVA"
                    EXPECT_TRUE(q.IsEnded());
                    return IDCANCEL; // only if the question did not end
                },
                true);
            ChiudiDalGestore(&d);
            // The question answered, the window is the active one again.
            if (!d.IsEnded()) {
                EXPECT_TRUE(MostraAttiva(&d));
            }
            break;
        }
    }
    // Typed at a clerk's pace into the box that has the focus; '\b' is Backspace.
    static void DigitaConIndietro(const QString& testo)
    {
        QString pezzo;
        for (const QChar ch : testo) {
            if (ch != QLatin1Char('\b')) {
                pezzo += ch;
                continue;
            }
            if (!pezzo.isEmpty()) DigitaAlRitmo(std::exchange(pezzo, QString()));
            Tasto(Qt::Key_Backspace);
        }
        if (!pezzo.isEmpty()) DigitaAlRitmo(pezzo);
    }
    // The window saved: F10 until it closes (a settle that changed boxes stops the first).
    static void Salva(CDialog& d)
    {
        for (int i = 0; i < 3 && !d.IsEnded(); ++i)
            Tasto(Qt::Key_F10);
    }
    static QString Rifiuto(const QString& digitato, const QString& casella)
    {
        return QStringLiteral("Nome \"%1\" non trovato in \"%2\".\nCorreggere il nome o sceglierlo dall'elenco.")
            .arg(digitato, casella);
    }
};

} // namespace

// Before, "Edilizia Santanna" + Tab gave Anna Verdi ("n" found nothing and the search started
// again from "n", then "Anna"), stored by F10; "Societa Edile" opened the new client's editor
// with "dile" (the space found " ***** Nuovo Cliente *****"); "Bonifico 45gg" gave Bonifico 30gg
// without a word.
TEST_F(RicercaListeX, FatturaClienteConUnaSvistaSalvataConF10)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    cliente(QStringLiteral("Anna Verdi"));
    const QString santanna = cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
    const QString societa = cliente(QStringLiteral("Società Edile Nicolò"));
    cliente(QStringLiteral("Rossi Mario"));
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
    struct Caso
    {
        const char* digitato;
        const char* vista; // what the box shows while the name is typed
        QString cliente, id;
        bool bPagamento; // the payment typed with a slip, then corrected
    };
    const Caso casi[] = {
        {"Edilizia Santanna", "Edilizia Santanna S.r.l.", QStringLiteral("Edilizia Sant'Anna S.r.l."), santanna, true},
        {"Societa Edile", "Societa Edile Nicolò", QStringLiteral("Società Edile Nicolò"), societa, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        desk->modals.clear();
        DlgFatturaVen* d = Apri(std::make_unique<DlgFatturaVen>());
        ASSERT_NE(d, nullptr);
        DigitaNellaLista(*d, IDC_DOC_CLIENTE, QString::fromUtf8(c.digitato));
        // Shown as typed with the rest of the name found after it, not yet taken.
        EXPECT_EQ(ui::TestoInVista(d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE)), QString::fromUtf8(c.vista));
        EXPECT_EQ(Mostrato(*d, IDC_DOC_CLIENTE), c.cliente);
        EXPECT_EQ(d->m_strIDCliente, QString());
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(d->m_strIDCliente, c.id);
        EXPECT_TRUE(desk->modals.empty()) << desk->modals.front().className.toStdString();
        if (c.bPagamento) {
            // "4" finds no type: the box shows the text as typed, and says so.
            DigitaNellaLista(*d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Bonifico 45gg"));
            auto* pag = d->GetDlgItemAs<QComboBox>(DlgFatturaVen::IDC_PAGAMENTO);
            EXPECT_EQ(ui::TestoInVista(pag), QStringLiteral("Bonifico 45gg"));
            EXPECT_TRUE(ui::RicercaSenzaEsito(pag));
            for (int i = 0; i < 4; ++i)
                Tasto(Qt::Key_Backspace);
            EXPECT_FALSE(ui::RicercaSenzaEsito(pag));
            DigitaAlRitmo(QStringLiteral("6"));
            EXPECT_EQ(ui::TestoInVista(pag), QStringLiteral("Bonifico 60gg"));
            EXPECT_EQ(Mostrato(*d, DlgFatturaVen::IDC_PAGAMENTO), QStringLiteral("Bonifico 60gg"));
            Tasto(Qt::Key_Tab);
        }
        ClicCella(d->Griglia(), 0, COL_CODICE);
        xreale::Digita(QStringLiteral("A1"));
        Tasto(Qt::Key_Return);
        ASSERT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Cavo")) << qPrintable(desk->boxTexts().join(" | "));
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        const QString id = d->m_strIDCarica;
        EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM FATTUREV WHERE ID = ") + id), c.id);
        if (c.bPagamento) {
            EXPECT_EQ(text(QStringLiteral("SELECT IDTPAG FROM FATTUREV WHERE ID = ") + id), QStringLiteral("3"));
            // 15/12/2026 + 60 days: 16 to the end of December, 31 of January, 13 of February.
            EXPECT_EQ(text(QStringLiteral("SELECT date(DATASC) FROM FATTUREV WHERE ID = ") + id),
                      QStringLiteral("2027-02-13"));
        }
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CLIENTI")), QStringLiteral("4"));
        finestra.reset();
        Attendi();
    }
}

// Before, "Villa R" chose Villa Rosa and asked at once "Cambiare la destinazione merce?", the
// next "s" answered it, and the space chose " ***** Nuovo Cantiere *****": one OK stored a site
// "Nuova" with no client as the note's destination.
TEST_F(RicercaListeX, DdtVenditaDestinazioneSenzaDomandeMentreSiScrive)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString& bellucci = cantieri.bellucci;
    const QString& nuova = cantieri.nuova;
    const QString id = NotaVersoVillaBellucci(cantieri);
    const QString siti = text(QStringLiteral("SELECT Count(*) FROM CANTIERI"));
    auto nota = std::make_unique<DlgDdtVendita>();
    nota->m_strID = nota->m_strIDCarica = id;
    DlgDdtVendita* d = Apri(std::move(nota));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->m_strIDCantiereA, bellucci);
    desk->boxes.clear();
    desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDYES);

    DigitaNellaLista(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rosa N"));
    EXPECT_EQ(Mostrato(*d, IDC_DOC_CANTIERE), QStringLiteral("Villa Rosa Nuova"));
    EXPECT_EQ(d->m_strIDCantiereA, bellucci);
    // Settled by Tab: the question once.
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Cambiare la destinazione merce?")});
    EXPECT_EQ(d->m_strIDCantiereA, nuova);
    EXPECT_TRUE(desk->modals.empty()) << desk->modals.front().className.toStdString();

    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + id), nuova);
    // No site made on the way.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI")), siti);
}

// Before, the list searched the payment types' identities, hidden in its first column:
// "Bonifico 30gg" + Tab chose the heading "Tipo pagamento" and OK stored '0' (it was 3); "3"
// chose Bonifico 60gg.
TEST_F(RicercaListeX, FornitoreTipoPagamentoPerNomeSalvatoConOK)
{
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, PAGAMENTO, CITTA) VALUES ('Edilmat', '0', 1, '3', "
                        "'Lodi')"));
    auto f = std::make_unique<DlgFornitore>();
    f->m_strID = ultimo("FORNITORI");
    const QString id = f->m_strID;
    DlgFornitore* d = Apri(std::move(f));
    ASSERT_NE(d, nullptr);
    const int pag = EditorAnagrafica::IDC_PAGAMENTO;
    ASSERT_EQ(Mostrato(*d, pag), QStringLiteral("Bonifico 60gg"));
    auto* lista = d->GetDlgItemAs<QComboBox>(pag);
    // An identity is no name, nor is the heading.
    for (const char* digitato : {"2", "Tipo"}) {
        DigitaNellaLista(*d, pag, QString::fromUtf8(digitato));
        EXPECT_EQ(Mostrato(*d, pag), QStringLiteral("Bonifico 60gg")) << digitato;
        EXPECT_TRUE(ui::RicercaSenzaEsito(lista)) << digitato;
    }
    DigitaNellaLista(*d, pag, QStringLiteral("Bonifico 30gg"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(Mostrato(*d, pag), QStringLiteral("Bonifico 30gg"));
    Clic(d->GetDlgItem(IDOK));
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + id), QStringLiteral("2"));
}

// The cell lists took no typed beginning: the typed text became the list's first entry, Tab did
// nothing and Enter said 'Nome "…" non trovato'. Now Tab and Enter take the entry the beginning
// finds. And a blank typed at the end of a site's name in the cell began the longer name: "Villa
// Rosa " + Tab took Villa Rosa Nuova. Now the whole name typed is taken, whichever way the cell is
// left.
TEST_F(RicercaListeX, CantiereDelDdtAcquistoDalSuoInizioEConUnBlancoAllaFine)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    const QString idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    // The longer name first, so that the one found first is not the one meant.
    const QString nuova = sito(QStringLiteral("Villa Rosa Nuova"));
    const QString rosa = sito(QStringLiteral("Villa Rosa"));
    struct Caso
    {
        const char* fornitore;
        const char* cantiere;
        const char* preso;
        const QString& id;
    };
    const Caso casi[] = {{"Edilmat", "Villa Rosa N", "Villa Rosa Nuova", nuova},
                         {"Edilmat ", "Villa Rosa ", "Villa Rosa", rosa}};
    for (const Caso& c : casi)
        // Settled by Tab and, in a second note, by Enter.
        for (const Qt::Key chiudi : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.cantiere) + (chiudi == Qt::Key_Tab ? "+Tab" : "+Enter"));
            DDT* d = Apri(std::make_unique<DDT>());
            ASSERT_NE(d, nullptr);
            DigitaNellaLista(*d, DDT::IDC_FORNITORE, QString::fromUtf8(c.fornitore));
            Tasto(Qt::Key_Tab);
            ASSERT_EQ(d->m_strIDFornitore, idFor);

            const size_t prima = Aperti();
            ClicCella(d->Griglia(), 0, DDT::C_CANTIERE);
            DigitaAlRitmo(QString::fromUtf8(c.cantiere));
            EXPECT_EQ(Aperti(), prima);
            Tasto(chiudi);
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(T(*d, 0, DDT::C_CANTIERE), QString::fromUtf8(c.preso));
            EXPECT_EQ(T(*d, 0, DDT::C_IDCANTIERE), c.id);
            ClicCella(d->Griglia(), 0, DDT::C_CODICE);
            xreale::Digita(QStringLiteral("X1"));
            Tasto(Qt::Key_Return);
            ASSERT_EQ(T(*d, 0, DDT::C_IDART), idX) << qPrintable(desk->boxTexts().join(" | "));
            Tasto(Qt::Key_F10);
            ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(
                text(QStringLiteral("SELECT IDCANTIERE FROM DDTACQEL WHERE IDDDT = ") + d->m_strIDCarica),
                c.id);
        }
}

TEST_F(RicercaListeX, NotaDellaFatturaAcquistoDalSuoInizio)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    const QString idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    const QString s = sito(QStringLiteral("Villa Rosa"));
    const QString ddt71 = nota(idFor, QStringLiteral("DDT-71"), QStringLiteral("2026/11/02"), {{s, idX, 2}});
    nota(idFor, QStringLiteral("DDT-8"), QStringLiteral("2026/11/09"), {{s, idX, 3}});
    const QString ddt72 = nota(idFor, QStringLiteral("DDT-72"), QStringLiteral("2026/11/03"), {{s, idX, 1}});
    // Settled by Tab and, in a second invoice, by Enter; the first took DDT-71.
    for (const auto& [chiudi, attesa, idAttesa] : {std::tuple{Qt::Key_Tab, QStringLiteral("DDT-71"), ddt71},
                                                   std::tuple{Qt::Key_Return, QStringLiteral("DDT-72"), ddt72}}) {
        DlgFatturaAcquisto* d = Apri(std::make_unique<DlgFatturaAcquisto>());
        ASSERT_NE(d, nullptr);
        DigitaNellaLista(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmat"));
        Tasto(Qt::Key_Tab);
        ASSERT_EQ(d->m_strIDFornitore, idFor);

        ClicCella(d->Griglia(), 0, DlgFatturaAcquisto::COL_COD);
        DigitaAlRitmo(QStringLiteral("DDT-7"));
        Tasto(chiudi);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->Griglia()->GetItemText(0, DlgFatturaAcquisto::COL_COD), attesa);
        EXPECT_EQ(d->Griglia()->GetItemText(0, DlgFatturaAcquisto::COL_IDDDT), idAttesa);
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID = ") + idAttesa), d->m_strIDCarica);
    }
}

TEST_F(RicercaListeX, NomeDellaNotaDiAccreditoDalSuoInizio)
{
    const QString cl = cliente(QStringLiteral("Rossi Mario"));
    const QString sitoCl = cantiere(QStringLiteral("Villa Bianchi"), cl);
    const QString bastarda = articolo(QStringLiteral("MB"), QStringLiteral("Malta bastarda"));
    const QString cementizia = articolo(QStringLiteral("MC"), QStringLiteral("Malta cementizia"));
    const auto fattura = [&](const char* cod, const std::vector<std::pair<QString, QString>>& righe) {
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                            "#2026/11/05#, '%2', 100, 22, 122, %3)")
                 .arg(cl, QLatin1String(cod), sitoCl));
        const QString f = ultimo("FATTUREV");
        QStringList el;
        for (const auto& [idArt, nome] : righe) {
            exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, "
                                "SCONTO, IVA, TOTALE) VALUES (%1, %2, 1, '%3', 'pz', 2, 25, 0, 22, 0)")
                     .arg(f, idArt, nome));
            el << ultimo("FATTUREVEL");
        }
        return el;
    };
    const QStringList righe = fattura("7", {{cementizia, QStringLiteral("Malta cementizia")},
                                            {bastarda, QStringLiteral("Malta bastarda")}});
    fattura("8", {{cementizia, QStringLiteral("B")}});
    const QString altra = ultimo("FATTUREV");
    // A new note from invoice 8, moved to invoice 7 as the office does.
    auto n = std::make_unique<DlgNotaAccredito>();
    n->m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 8");
    n->m_strIDFatturaReso = n->m_strIDFattura = altra;
    n->m_strFattura = QStringLiteral("8");
    n->m_strCliente = QStringLiteral("Rossi Mario");
    n->m_strIDCliente = cl;
    DlgNotaAccredito* d = Apri(std::move(n));
    ASSERT_NE(d, nullptr);
    desk->boxes.clear();
    desk->answerBox(QStringLiteral("vengono tolte"), IDYES);
    DigitaNellaLista(*d, DlgNotaAccredito::IDC_FATTURA, QStringLiteral("7"));
    Tasto(Qt::Key_Tab);
    ASSERT_EQ(d->m_strIDFattura, text(QStringLiteral("SELECT ID FROM FATTUREV WHERE COD = '7'")));

    desk->boxes.clear();
    ClicCella(d->Griglia(), 0, DlgNotaAccredito::ColNome);
    DigitaAlRitmo(QStringLiteral("Malta b"));
    Tasto(Qt::Key_Tab);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(d->Griglia()->GetItemText(0, DlgNotaAccredito::ColNome), QStringLiteral("Malta bastarda"));
    EXPECT_EQ(d->Griglia()->GetItemText(0, DlgNotaAccredito::ColIdElFatt), righe.at(1));
    // The next row's name settled by Enter.
    ClicCella(d->Griglia(), 1, DlgNotaAccredito::ColNome);
    DigitaAlRitmo(QStringLiteral("Malta c"));
    Tasto(Qt::Key_Return);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(d->Griglia()->GetItemText(1, DlgNotaAccredito::ColNome), QStringLiteral("Malta cementizia"));
    EXPECT_EQ(d->Griglia()->GetItemText(1, DlgNotaAccredito::ColIdElFatt), righe.at(0));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(IDELFATT) FROM (SELECT IDELFATT FROM NOTEACCREL WHERE IDNOTAACC = ") +
                   d->m_strIDCarica + QStringLiteral(" ORDER BY ID)")),
              righe.at(1) + QLatin1Char(',') + righe.at(0));
}

// Before, a name that found nothing from some letter on was settled as the entry its first letters
// found, and stored: invoice "Cliente" "Rossi Maria" + F10 made an invoice for Rossi Mario;
// "Bonifico 45gg" + Tab gave Bonifico 30gg; the supplier's "Ri.Ba 60gg" + OK Ri.Ba. 30gg f.m.;
// "Materiali idraulico" + OK Materiale edile; "Vila Rosa" + Tab Villa Bellucci; "Cliente prova 7"
// + OK Cliente prova 01. Now every way of settling it is refused with a word, the focus and the
// text kept and nothing stored; corrected, the same way settles and the save stores the entry.
TEST_F(RicercaListeX, UnNomeCheNonTrovaNullaNonSiConcludeNeSiSalva)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    const Ufficio u = Prepara();
    desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDYES);
    const QString fattura = QStringLiteral("SELECT IDCL & '|' & IDTPAG & '|' & date(DATASC) FROM FATTUREV WHERE ID = ") + u.fattura;
    const QString fornitore = QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + u.edilmat;
    const QString articolo = QStringLiteral("SELECT CATEGORIA & '|' & NOME FROM ARTICOLI WHERE ID = ") + u.tubo;
    const QString nota = QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + u.nota;
    const QString sito = QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + u.villaRosa;
    struct Caso
    {
        const char* nome;
        std::function<CDialog*()> apri;
        int id;
        const char* casella; // its name in the message
        const char* digitato;
        Come come;
        QString stato;          // what the database holds: the same after the refusal
        const char* correzione; // typed next ('\b' Backspace), then settled the same way and saved; "":
                                // Esc, and the window closed unsaved
        const char* corretto;   // what the box shows after the correction
        QString atteso;         // what the save stored
        int idAltrove = 0;
    };
    const Caso casi[] = {
        {"invoice client by F10", [&] { return Apri(std::make_unique<DlgFatturaVen>()); }, IDC_DOC_CLIENTE, "Cliente",
         "Rossi Maria", Come::F10, QStringLiteral("SELECT Count(*) FROM FATTUREV"), "", "", QString()},
        {"invoice payment by Tab", [&] { return Modifica<DlgFatturaVen>(u.fattura); }, DlgFatturaVen::IDC_PAGAMENTO,
         "Pagamento", "Bonifico 45gg", Come::Tab, fattura, "\b\b\b\b6", "Bonifico 60gg",
         // 15/12/2026 + 60 days: 16 to the end of December, 31 of January, 13 of February.
         u.rossiMario + QStringLiteral("|3|2027-02-13")},
        {"invoice payment by Shift+Tab", [&] { return Modifica<DlgFatturaVen>(u.fattura); }, DlgFatturaVen::IDC_PAGAMENTO,
         "Pagamento", "Bonifico 45gg", Come::ShiftTab, fattura, "", "", QString()},
        {"supplier payment by a click on OK", [&] { return Modifica<DlgFornitore>(u.edilmat); },
         EditorAnagrafica::IDC_PAGAMENTO, "Tipo pagamento", "Ri.Ba. 45gg", Come::ClicOK, fornitore, "\b\b\b\b6",
         "Ri.Ba. 60gg f.m.", QStringLiteral("7")},
        {"supplier payment, nothing from the first letter, by a click on another box",
         [&] { return Modifica<DlgFornitore>(u.edilmat); }, EditorAnagrafica::IDC_PAGAMENTO, "Tipo pagamento",
         "Zanetti", Come::ClicAltrove, fornitore, "", "", QString(), EditorAnagrafica::IDC_NOME},
        {"article category by a click on OK", [&] { return Modifica<DlgArticolo>(u.tubo); }, DlgArticolo::IDC_CATEGORIA,
         "Categoria", "Materiali idraulico", Come::ClicOK, articolo, "\b\b\b\b\b\b\b\b\b\b\be i",
         "Materiale idraulico", QStringLiteral("Materiale idraulico|IDR Tubo prova")},
        {"article category by closing with Chiudi e SALVA", [&] { return Modifica<DlgArticolo>(u.tubo); },
         DlgArticolo::IDC_CATEGORIA, "Categoria", "Materiali idraulico", Come::Chiusura, articolo,
         "\b\b\b\b\b\b\b\b\b\b\be ed", "Materiale edile", QStringLiteral("Materiale edile|ED IDR Tubo prova")},
        {"sales note destination by Tab", [&] { return Modifica<DlgDdtVendita>(u.nota); }, IDC_DOC_CANTIERE,
         "A Cantiere", "Vila Rosa", Come::Tab, nota, "\b\b\b\b\b\b\blla Rosa", "Villa Rosa", u.villaRosa},
        {"site client by a click on OK", [&] { return Modifica<DlgCantiere>(u.villaRosa); }, DlgCantiere::kCliente,
         "Nome Cliente", "Cliente prova 7", Come::ClicOK, sito, "\b01", "Cliente prova 01", u.prova01},
        {"site client, nothing from the first letter, by Enter", [&] { return Modifica<DlgCantiere>(u.villaRosa); },
         DlgCantiere::kCliente, "Nome Cliente", "Zanetti", Come::Invio, sito, "", "", QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        const QString prima = text(c.stato);
        CDialog* d = c.apri();
        ASSERT_NE(d, nullptr);
        auto* lista = d->GetDlgItemAs<QComboBox>(c.id);
        const QString voce = ui::TestoInVista(lista);
        DigitaNellaLista(*d, c.id, QString::fromUtf8(c.digitato));
        EXPECT_EQ(ui::TestoInVista(lista), QString::fromUtf8(c.digitato));
        EXPECT_TRUE(ui::RicercaSenzaEsito(lista));
        Concludi(*d, c.come, c.idAltrove);
        EXPECT_EQ(desk->boxTexts(), QStringList{Rifiuto(QString::fromUtf8(c.digitato), QString::fromUtf8(c.casella))});
        ASSERT_FALSE(d->IsEnded());
        EXPECT_EQ(QApplication::focusWidget(), lista) << qPrintable(NomeCasella(QApplication::focusWidget()));
        EXPECT_EQ(ui::TestoInVista(lista), QString::fromUtf8(c.digitato));
        EXPECT_TRUE(ui::RicercaSenzaEsito(lista));
        EXPECT_EQ(text(c.stato), prima);
        if (!*c.correzione) {
            // Esc gives the text up, and only that: the entry the box had is back, the window open.
            Tasto(Qt::Key_Escape);
            EXPECT_FALSE(d->IsEnded());
            EXPECT_FALSE(ui::RicercaSenzaEsito(lista));
            EXPECT_EQ(ui::TestoInVista(lista), voce);
            // The next Esc is the window's: nothing was changed, it closes without a word.
            Tasto(Qt::Key_Escape);
            EXPECT_TRUE(d->IsEnded());
            EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(text(c.stato), prima);
        } else {
            DigitaConIndietro(QString::fromUtf8(c.correzione));
            EXPECT_FALSE(ui::RicercaSenzaEsito(lista));
            EXPECT_EQ(ui::TestoInVista(lista), QString::fromUtf8(c.corretto));
            Concludi(*d, c.come, c.idAltrove);
            Salva(*d);
            ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
            EXPECT_EQ(d->GetResult(), IDOK);
            EXPECT_EQ(text(c.stato), c.atteso);
        }
        finestra.reset();
        Attendi();
    }
}

// Before, a choice settled by OK or F10 changed other boxes inside the save, unseen: the site
// stored NOME 'Cliente prova 01Villa Rosa' and the client's address while the window showed Villa
// Rosa; the invoice a due date it did not show; the article the category's prefix in its name;
// the sales note a destination the window asked about inside the save. Now the command stops
// there, the window shows the change, and the next OK saves it. A choice that changes nothing
// else (the supplier's payment) is saved by the one OK.
TEST_F(RicercaListeX, UnaSceltaConclusaDaUnComandoAgisceInVista)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    const Ufficio u = Prepara();
    desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDYES);
    struct Caso
    {
        const char* nome;
        std::function<CDialog*()> apri;
        int id;
        const char* digitato;
        Come come;
        int idCambiata;      // a box the settle changes (0: none)
        const char* mostra;  // what it shows after the first command
        const char* domanda; // the question it asks ("" none)
        QString stato;       // what the database holds
        QString atteso;      // after the next OK
    };
    const Caso casi[] = {
        {"invoice payment by F10", [&] { return Modifica<DlgFatturaVen>(u.fattura); }, DlgFatturaVen::IDC_PAGAMENTO,
         "Bonifico 6", Come::F10, DlgFatturaVen::IDC_DATA_SCADENZA, "13/02/2027", "",
         QStringLiteral("SELECT IDTPAG & '|' & date(DATASC) FROM FATTUREV WHERE ID = ") + u.fattura,
         QStringLiteral("3|2027-02-13")},
        {"article category by closing with Chiudi e SALVA", [&] { return Modifica<DlgArticolo>(u.tubo); },
         DlgArticolo::IDC_CATEGORIA, "Materiale i", Come::Chiusura, DlgArticolo::IDC_NOME, "IDR Tubo prova", "",
         QStringLiteral("SELECT CATEGORIA & '|' & NOME FROM ARTICOLI WHERE ID = ") + u.tubo,
         QStringLiteral("Materiale idraulico|IDR Tubo prova")},
        {"sales note destination by OK", [&] { return Modifica<DlgDdtVendita>(u.nota); }, IDC_DOC_CANTIERE,
         "Villa Rosa", Come::ClicOK, 0, "", "Cambiare la destinazione merce?",
         QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + u.nota, u.villaRosa},
        {"site client by OK", [&] { return Modifica<DlgCantiere>(u.villaRosa); }, DlgCantiere::kCliente,
         "Cliente prova 01", Come::ClicOK, DlgCantiere::kIndirizzo, "Via Roma 1", "",
         QStringLiteral("SELECT IDCL & '|' & INDIRIZZO & '|' & CITTA FROM CANTIERI WHERE ID = ") + u.villaRosa,
         u.prova01 + QStringLiteral("|Via Roma 1|Milano")},
        {"supplier payment by OK: nothing else changes", [&] { return Modifica<DlgFornitore>(u.edilmat); },
         EditorAnagrafica::IDC_PAGAMENTO, "Ri.Ba. 6", Come::ClicOK, 0, "", "",
         QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + u.edilmat, QStringLiteral("7")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        const QString prima = text(c.stato);
        CDialog* d = c.apri();
        ASSERT_NE(d, nullptr);
        DigitaNellaLista(*d, c.id, QString::fromUtf8(c.digitato));
        Concludi(*d, c.come);
        const bool bFerma = c.idCambiata || *c.domanda;
        EXPECT_EQ(desk->boxTexts(), *c.domanda ? QStringList{QString::fromUtf8(c.domanda)} : QStringList());
        if (bFerma) {
            ASSERT_FALSE(d->IsEnded());
            if (c.idCambiata) {
                QWidget* w = d->GetDlgItem(c.idCambiata);
                auto* data = qobject_cast<QS_DateCtrl*>(w);
                EXPECT_EQ(data ? data->DisplayedText() : GetWindowText(w), QString::fromUtf8(c.mostra));
            }
            EXPECT_EQ(text(c.stato), prima);
            Clic(d->GetDlgItem(IDOK));
        }
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->GetResult(), IDOK);
        EXPECT_EQ(text(c.stato), c.atteso);
        finestra.reset();
        Attendi();
    }
}

// Before, Esc after a name typed into a list gave the typing up and also asked to close the
// window. Now one Esc does one thing: with typing pending it only gives it up (the entry the box
// had is back, whether the text found an entry or none); the next Esc asks about the changes.
TEST_F(RicercaListeX, UnEscPerLaDigitazioneUnoPerLaFinestra)
{
    const Ufficio u = Prepara();
    QStringList domande;
    desk->onModal<DlgMesageConf>([&](DlgMesageConf& q) {
        domande << q.m_strMessaggio;
        return 2; // "Rimani nella finestra"
    });
    CDialog* d = Modifica<DlgFornitore>(u.edilmat);
    ASSERT_NE(d, nullptr);
    // A change of the supplier's name: the window has something to ask about.
    Clic(d->GetDlgItem(EditorAnagrafica::IDC_NOME));
    Tasto(Qt::Key_End);
    DigitaAlRitmo(QStringLiteral(" Srl"));
    auto* lista = d->GetDlgItemAs<QComboBox>(EditorAnagrafica::IDC_PAGAMENTO);
    for (const char* digitato : {"Bonifico 9", "Zanetti"}) {
        SCOPED_TRACE(digitato);
        DigitaNellaLista(*d, EditorAnagrafica::IDC_PAGAMENTO, QString::fromUtf8(digitato));
        Tasto(Qt::Key_Escape);
        EXPECT_TRUE(domande.isEmpty()) << qPrintable(domande.join(" | "));
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(ui::TestoInVista(lista), QStringLiteral("Bonifico 60gg"));
        EXPECT_TRUE(lista->hasFocus());
    }
    Tasto(Qt::Key_Escape);
    EXPECT_EQ(domande, QStringList{QStringLiteral("Attenzione modifiche aportate!")});
    EXPECT_FALSE(d->IsEnded());
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME & '|' & PAGAMENTO FROM FORNITORI WHERE ID = ") + u.edilmat),
              QStringLiteral("Edilmat|3"));
}

// Before, a blank at the end of a name began a longer one: "Rossi Mario " + F10 stored the invoice
// for Rossi Mario Impianti S.r.l., the supplier's "Bonifico 30gg " + OK Bonifico 30gg f.m.; and a
// dot or an apostrophe left out, or typed as a blank, found nothing: "Rossi Mario Impianti Srl",
// "riba 60", "D Angelo", "Edilizia Sant Anna" were refused. Now blanks, dots and apostrophes are set
// aside as case and accents are: the whole name typed is taken first, and the box shows the entry
// it takes, whichever way the clerk settles it.
TEST_F(RicercaListeX, BlanchiPuntiEApostrofiNonCambianoLaVoce)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    const Ufficio u = Prepara();
    const QString impianti = cliente(QStringLiteral("Rossi Mario Impianti S.r.l."));
    const QString dangelo = cliente(QStringLiteral("D'Angelo"));
    const QString santanna = cliente(QStringLiteral("Edilizia Sant'Anna"));
    const QString fattura = QStringLiteral("SELECT IDCL FROM FATTUREV WHERE ID = (SELECT Max(ID) FROM FATTUREV)");
    const QString fornitore = QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + u.edilmat;
    const QString sito = QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + u.villaRosa;
    struct Caso
    {
        const char* nome;
        std::function<CDialog*()> apri;
        int id;
        const char* digitato;
        const char* voce; // the entry the box takes
        const char* vista; // what the box shows while typed: the text, then the rest of the entry
        Come come;
        QString stato;  // what the save stored
        QString atteso;
    };
    const auto nuovaFattura = [&] { return Apri(std::make_unique<DlgFatturaVen>()); };
    const Caso casi[] = {
        {"invoice client with a blank at the end, by F10", nuovaFattura, IDC_DOC_CLIENTE, "Rossi Mario ",
         "Rossi Mario", "Rossi Mario ", Come::F10, fattura, u.rossiMario},
        {"invoice client with S.r.l. typed as Srl, by Enter", nuovaFattura, IDC_DOC_CLIENTE,
         "Rossi Mario Impianti Srl", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti Srl", Come::Invio, fattura, impianti},
        {"invoice client with its apostrophe typed as a blank, by Tab", nuovaFattura, IDC_DOC_CLIENTE,
         "Edilizia Sant Anna", "Edilizia Sant'Anna", "Edilizia Sant Anna", Come::Tab, fattura, santanna},
        {"supplier payment with a blank at the end, by a click on OK", [&] { return Modifica<DlgFornitore>(u.edilmat); },
         EditorAnagrafica::IDC_PAGAMENTO, "Bonifico 30gg ", "Bonifico 30gg", "Bonifico 30gg ", Come::ClicOK, fornitore,
         QStringLiteral("2")},
        {"supplier payment without its dots, by Enter", [&] { return Modifica<DlgFornitore>(u.edilmat); },
         EditorAnagrafica::IDC_PAGAMENTO, "riba 60", "Ri.Ba. 60gg f.m.", "riba 60gg f.m.", Come::Invio, fornitore, QStringLiteral("7")},
        {"site client with its apostrophe typed as a blank, by a click on OK",
         [&] { return Modifica<DlgCantiere>(u.villaRosa); }, DlgCantiere::kCliente, "D Angelo", "D'Angelo",
         "D Angelo", Come::ClicOK, sito, dangelo},
        {"site client without its apostrophe, by Shift+Tab", [&] { return Modifica<DlgCantiere>(u.villaRosa); },
         DlgCantiere::kCliente, "Dangelo", "D'Angelo", "Dangelo", Come::ShiftTab, sito, dangelo},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        CDialog* d = c.apri();
        ASSERT_NE(d, nullptr);
        if (c.stato == fattura) {
            // Another client and the invoice's one line first, then the client typed.
            DigitaNellaLista(*d, c.id, QStringLiteral("Rossi Marco"));
            Tasto(Qt::Key_Tab);
            ClicCella(static_cast<DlgFatturaVen*>(d)->Griglia(), 0, COL_CODICE);
            xreale::Digita(QStringLiteral("TP"));
            Tasto(Qt::Key_Return);
            ASSERT_EQ(T(*static_cast<DlgFatturaVen*>(d), 0, COL_NOME), QStringLiteral("Tubo prova"))
                << qPrintable(desk->boxTexts().join(" | "));
        }
        auto* lista = d->GetDlgItemAs<QComboBox>(c.id);
        DigitaNellaLista(*d, c.id, QString::fromUtf8(c.digitato));
        // The box shows the entry it takes, no longer name after what is typed.
        EXPECT_FALSE(ui::RicercaSenzaEsito(lista));
        EXPECT_EQ(ui::TestoInVista(lista), QString::fromUtf8(c.vista));
        EXPECT_EQ(Mostrato(*d, c.id), QString::fromUtf8(c.voce));
        Concludi(*d, c.come);
        EXPECT_EQ(Mostrato(*d, c.id), QString::fromUtf8(c.voce));
        // Saved: F10 in a document, OK in an editor (a settle that filled other boxes stops the
        // first).
        for (int i = 0; i < 3 && !d->IsEnded(); ++i) {
            if (c.stato == fattura)
                Tasto(Qt::Key_F10);
            else
                Clic(d->GetDlgItem(IDOK));
        }
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->GetResult(), IDOK);
        EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("non trovato")), QStringList());
        EXPECT_EQ(text(c.stato), c.atteso);
        finestra.reset();
        Attendi();
    }
}

// Before, every blank was set aside, so that a blank typed after a word begun ran on into a longer
// one: "Cliente prova 1 " + F10 stored the invoice for Cliente prova 10, "Rossi Mar " + Tab took
// Rossi Marco, "Rossi Marioi" + Enter Rossi Mario Impianti S.r.l. Now a typed blank ends a word,
// and a letter never runs on into the entry's next word: each is refused with a word, nothing
// stored, the text kept; corrected, the same key settles the entry and F10 stores it.
TEST_F(RicercaListeX, UnBlancoDigitatoFinisceLaParola)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    const Ufficio u = Prepara();
    cliente(QStringLiteral("Cliente prova 10"));
    cliente(QStringLiteral("Rossi Mario Impianti S.r.l."));
    const QString rossiMarco = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Marco'"));
    const QString quante = QStringLiteral("SELECT Count(*) FROM FATTUREV");
    struct Caso
    {
        const char* digitato;
        Come come;
        const char* correzione; // '\b' Backspace
        const char* corretto;   // what the box shows after the correction
        QString id;             // the client the invoice is stored for
    };
    const Caso casi[] = {
        {"Cliente prova 1 ", Come::F10, "\b\b01", "Cliente prova 01", u.prova01},
        {"Rossi Mar ", Come::Tab, "\bco", "Rossi Marco", rossiMarco},
        {"Rossi Marioi", Come::Invio, "\b", "Rossi Mario", u.rossiMario},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        auto* d = static_cast<DlgFatturaVen*>(Apri(std::make_unique<DlgFatturaVen>()));
        ASSERT_NE(d, nullptr);
        // Another client and the invoice's one line first, then the client typed.
        DigitaNellaLista(*d, IDC_DOC_CLIENTE, QStringLiteral("Cliente prova 02"));
        Tasto(Qt::Key_Tab);
        ClicCella(d->Griglia(), 0, COL_CODICE);
        xreale::Digita(QStringLiteral("TP"));
        Tasto(Qt::Key_Return);
        ASSERT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Tubo prova")) << qPrintable(desk->boxTexts().join(" | "));
        desk->boxes.clear();
        const QString prima = text(quante);
        auto* lista = d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE);
        const QString digitato = QString::fromUtf8(c.digitato);
        DigitaNellaLista(*d, IDC_DOC_CLIENTE, digitato);
        EXPECT_TRUE(ui::RicercaSenzaEsito(lista));
        EXPECT_EQ(ui::TestoInVista(lista), digitato);
        Concludi(*d, c.come);
        EXPECT_EQ(desk->boxTexts(), QStringList{Rifiuto(digitato, QStringLiteral("Cliente"))});
        ASSERT_FALSE(d->IsEnded());
        EXPECT_EQ(QApplication::focusWidget(), lista) << qPrintable(NomeCasella(QApplication::focusWidget()));
        EXPECT_EQ(ui::TestoInVista(lista), digitato);
        EXPECT_EQ(text(quante), prima);
        DigitaConIndietro(QString::fromUtf8(c.correzione));
        EXPECT_FALSE(ui::RicercaSenzaEsito(lista));
        EXPECT_EQ(ui::TestoInVista(lista), QString::fromUtf8(c.corretto));
        Concludi(*d, c.come);
        Salva(*d);
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->GetResult(), IDOK);
        EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("non trovato")), QStringList{Rifiuto(digitato, QStringLiteral("Cliente"))});
        EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM FATTUREV WHERE ID = ") + d->m_strIDCarica), c.id);
        EXPECT_EQ(text(quante).toInt(), prima.toInt() + 1);
        finestra.reset();
        Attendi();
    }
}

// Before, each Down in the sales note's closed "A Cantiere" chose the next site and asked
// "Cambiare la destinazione merce?", and so did each notch of the wheel over it. Now the arrows
// and the wheel move the choice in sight, as typing does: the question comes once, when the clerk
// settles the site (Tab), and the save stores that site. Over the box without the focus the wheel
// does nothing.
TEST_F(RicercaListeX, LeFrecceELaRotellaNellaListaChiusaChiedonoUnaVolta)
{
    const CantieriDiRossi cantieri = CantieriDiRossiMario();
    const QString id = NotaVersoVillaBellucci(cantieri);
    // The arrows; the wheel after the click into the list; the wheel after the clerk left the
    // box with Tab and came back with Shift+Tab.
    for (const int via : {0, 1, 2}) {
        SCOPED_TRACE(via == 0 ? "arrows" : via == 1 ? "wheel after the click" : "wheel after Shift+Tab");
        const bool bRotella = via > 0;
        auto nota = std::make_unique<DlgDdtVendita>();
        nota->m_strID = nota->m_strIDCarica = id;
        DlgDdtVendita* d = Apri(std::move(nota));
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->m_strIDCantiereA, cantieri.bellucci);
        desk->boxes.clear();
        desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDYES);
        auto* lista = d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE);
        if (bRotella) {
            // The focus in the window's first box: notches over the list change nothing.
            ASSERT_FALSE(lista->hasFocus());
            ASSERT_GT(lista->count(), 2); // (a list made when first needed is made by the count)
            ASSERT_EQ(Mostrato(*d, IDC_DOC_CANTIERE), QStringLiteral("Villa Bellucci"));
            Rotella(lista, 2);
            Rotella(lista, -1);
            EXPECT_EQ(Mostrato(*d, IDC_DOC_CANTIERE), QStringLiteral("Villa Bellucci"));
            EXPECT_FALSE(lista->hasFocus());
            EXPECT_EQ(desk->boxTexts(), QStringList());
        }
        // A click into the list, and Esc closes the list the click opened.
        Clic(d->GetDlgItem(IDC_DOC_CANTIERE));
        Tasto(Qt::Key_Escape);
        ASSERT_TRUE(lista->hasFocus());
        ASSERT_FALSE(lista->view()->isVisible());
        if (via == 2) {
            Tasto(Qt::Key_Tab);
            ASSERT_FALSE(lista->hasFocus());
            Tasto(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_TRUE(lista->hasFocus());
        }
        // The sites as the list holds them: the one two steps down is the one Tab settles.
        const int n = lista->currentIndex();
        ASSERT_LT(n + 2, lista->count());
        const QString due = ui::TestoMostrato(lista, n + 2);
        if (bRotella) {
            Rotella(lista, 2);
        } else {
            for (int i = 0; i < 2; ++i)
                Tasto(Qt::Key_Down);
        }
        EXPECT_EQ(Mostrato(*d, IDC_DOC_CANTIERE), due);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(d->m_strIDCantiereA, cantieri.bellucci);
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Cambiare la destinazione merce?")});
        const QString idDue = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = '%1'").arg(due));
        EXPECT_EQ(d->m_strIDCantiereA, idDue);
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID = ") + id), idDue);
        // The next scene begins from Villa Bellucci again.
        exec(QStringLiteral("UPDATE DDTVEN SET IDCANTA = %1 WHERE ID = %2").arg(cantieri.bellucci, id));
        finestra.reset();
        Attendi();
    }
}
