// The lists as the office met them, through the real X server at a clerk's pace: a name typed
// with a slip finds the entry it means or says it finds none, never another entry; a list's choice
// takes effect once, when the clerk settles it, never between two letters of one name; a list of
// names with a code kept out of sight is searched by the names; a cell list takes a typed
// beginning. Each scene saves, and reads back what was stored.
#include "FinestraAperta.h"

#include "purchases/DdtFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgFornitore.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "platform/ui/RicercaLista.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"

#include <QAbstractItemView>
#include <QApplication>

#include <memory>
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
        QString cliente, id;
        bool bPagamento; // the payment typed with a slip, then corrected
    };
    const Caso casi[] = {
        {"Edilizia Santanna", QStringLiteral("Edilizia Sant'Anna S.r.l."), santanna, true},
        {"Societa Edile", QStringLiteral("Società Edile Nicolò"), societa, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        desk->modals.clear();
        DlgFatturaVen* d = Apri(std::make_unique<DlgFatturaVen>());
        ASSERT_NE(d, nullptr);
        DigitaNellaLista(*d, IDC_DOC_CLIENTE, QString::fromUtf8(c.digitato));
        // Shown, not yet taken.
        EXPECT_EQ(Mostrato(*d, IDC_DOC_CLIENTE), c.cliente);
        EXPECT_EQ(d->m_strIDCliente, QString());
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(d->m_strIDCliente, c.id);
        EXPECT_TRUE(desk->modals.empty()) << desk->modals.front().className.toStdString();
        if (c.bPagamento) {
            // "4" finds no type: the box stays on the last one found, and says so.
            DigitaNellaLista(*d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Bonifico 45gg"));
            auto* pag = d->GetDlgItemAs<QComboBox>(DlgFatturaVen::IDC_PAGAMENTO);
            EXPECT_EQ(Mostrato(*d, DlgFatturaVen::IDC_PAGAMENTO), QStringLiteral("Bonifico 30gg"));
            EXPECT_TRUE(ui::RicercaSenzaEsito(pag));
            for (int i = 0; i < 4; ++i)
                Tasto(Qt::Key_Backspace);
            EXPECT_FALSE(ui::RicercaSenzaEsito(pag));
            DigitaAlRitmo(QStringLiteral("6"));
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
// nothing and Enter said 'Nome "…" non trovato'. Now Tab and Enter take the entry the beginning finds.
TEST_F(RicercaListeX, CantiereDelDdtAcquistoDalSuoInizio)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    const QString idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    sito(QStringLiteral("Villa Rosa"));
    const QString nuova = sito(QStringLiteral("Villa Rosa Nuova"));
    // Settled by Tab and, in a second note, by Enter.
    for (const Qt::Key chiudi : {Qt::Key_Tab, Qt::Key_Return}) {
        DDT* d = Apri(std::make_unique<DDT>());
        ASSERT_NE(d, nullptr);
        DigitaNellaLista(*d, DDT::IDC_FORNITORE, QStringLiteral("Edilmat"));
        Tasto(Qt::Key_Tab);
        ASSERT_EQ(d->m_strIDFornitore, idFor);

        const size_t prima = Aperti();
        ClicCella(d->Griglia(), 0, DDT::C_CANTIERE);
        DigitaAlRitmo(QStringLiteral("Villa Rosa N"));
        EXPECT_EQ(Aperti(), prima);
        Tasto(chiudi);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(T(*d, 0, DDT::C_CANTIERE), QStringLiteral("Villa Rosa Nuova"));
        EXPECT_EQ(T(*d, 0, DDT::C_IDCANTIERE), nuova);
        ClicCella(d->Griglia(), 0, DDT::C_CODICE);
        xreale::Digita(QStringLiteral("X1"));
        Tasto(Qt::Key_Return);
        ASSERT_EQ(T(*d, 0, DDT::C_IDART), idX) << qPrintable(desk->boxTexts().join(" | "));
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCANTIERE FROM DDTACQEL WHERE IDDDT = ") + d->m_strIDCarica), nuova);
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
