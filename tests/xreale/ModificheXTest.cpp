// The close question asks exactly when the window holds other than what it loaded, through the
// real X server: a text no entry holds typed into an editable list and settled by Tab (an
// article's unit and group, a site's and a client's town, a declaration's commissioner) is a
// change, and "Chiudi e SALVA" stores it; a check box ticked and unticked, a list's choice changed
// and changed back, a line's quantity typed over and typed back change nothing, and Esc closes
// without a word. Each editor opened by "Modifica", as the archives open it.
#include "XReale.h"

#include "FinestraAperta.h"
#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArticolo.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "forms/DlgMesageConf.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sites/DlgCantiere.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class ModificheX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
        // The close question: counted, and answered as the case says.
        m_pDesk->onModal<DlgMesageConf>([this](DlgMesageConf& c) {
            m_domande << c.m_strMessaggio;
            return m_nRisposta;
        });
    }
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }

    // The editable list's line clicked (the first click selects what it shows), `testo` typed
    // over it at a clerk's pace, then Tab.
    static void ScriviNellaLista(CDialog& d, int id, const QString& testo)
    {
        auto* c = d.GetDlgItemAs<QComboBox>(id);
        ASSERT_NE(c, nullptr);
        Clic(c->lineEdit());
        DigitaAlRitmo(testo);
        Tasto(Qt::Key_Tab);
    }
    // The list opened by a click on it, then its entry `voce` clicked.
    static void ScegliConClic(CDialog& d, int id, const QString& voce)
    {
        auto* c = d.GetDlgItemAs<QComboBox>(id);
        ASSERT_NE(c, nullptr);
        const int i = c->findText(voce);
        ASSERT_GE(i, 0) << qPrintable(voce);
        Clic(c);
        QAbstractItemView* v = c->view();
        ASSERT_TRUE(v->isVisible());
        Clic(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
        Attendi();
    }
    // The first line's quantity clicked and typed over, then Tab; a click on the notes ends the
    // cell that Tab opened.
    static void Quantita(CDialog& d, const QString& testo)
    {
        auto* l = d.GetDlgItemAs<QS_ListCtrl>(IDC_DOC_GRIGLIA);
        ClicCella(l, 0, COL_QTA);
        xreale::Digita(testo);
        Tasto(Qt::Key_Tab);
        Clic(d.GetDlgItem(IDC_DOC_NOTE));
    }

    DesktopBoxVeri* m_pDesk = nullptr;
    QStringList m_domande;
    int m_nRisposta = 1;
    std::unique_ptr<CDialog> finestra;
};

enum class Editor
{
    Articolo,
    Cliente,
    Cantiere,
    Dichiarazione,
    Fattura,
};

} // namespace

// Before, the texts no entry holds closed the editor without the question and were lost (OK
// stored them), and "Stampa Dettagliata" ticked and unticked or "Pagamento" changed and changed
// back asked with nothing changed.
TEST_F(ModificheX, LaDomandaDiChiusuraSoloSeLaFinestraTieneAltroDaQuelloCheHaCaricato)
{
    const QString idCl = cliente(QStringLiteral("Rossi Mario"));
    const QString idSito = cantiere(QStringLiteral("Villa Rosa"), idCl);
    const QString idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    // The invoice of one "Cavo" paid by "Bonifico 30gg": dated 1 March, due 30 days later. The
    // cases that change nothing come first, each on the record the one before it left.
    const QString idFatt = FatturaDiUnCavo(idCl, idArt, "#2026/03/01#", "#2026/03/31#");
    exec({QStringLiteral("UPDATE FATTUREV SET IDTPAG = 2 WHERE ID = ") + idFatt,
          QStringLiteral("UPDATE CANTIERI SET CITTA = 'Spoleto', CAP = '06049', PROV = 'PG', REGIONE = 'Umbria' WHERE ID = ") + idSito,
          QStringLiteral("UPDATE CLIENTI SET CITTA = 'Spoleto', CAP = '06049', PROV = 'PG', REGIONE = 'Umbria' WHERE ID = ") + idCl,
          QStringLiteral("UPDATE ARTICOLI SET NGRUPPO = 'MERCE', IDGRUPPO = 1 WHERE ID = ") + idArt,
          QStringLiteral("INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (1, 'Rossi Mario', #2026/03/01#)")});
    const QString idCertif = ultimo("CERTIF");

    struct Caso
    {
        const char* nome;
        Editor editor;
        std::function<void(CDialog&)> mano; // what the clerk does before Esc
        const char* letto;                  // the field read back ("" when nothing is asked)
        const char* memorizzato;            // its value after "Chiudi e SALVA"
    };
    const Caso casi[] = {
        {"Stampa Dettagliata ticked and unticked", Editor::Fattura,
         [](CDialog& d) {
             Clic(d.GetDlgItem(DlgFatturaVen::IDC_STAMPA_DESCR));
             Clic(d.GetDlgItem(DlgFatturaVen::IDC_STAMPA_DESCR));
         },
         "", ""},
        {"Pagamento changed and changed back", Editor::Fattura,
         [](CDialog& d) {
             ScegliConClic(d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Rimessa diretta"));
             ScegliConClic(d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Bonifico 30gg"));
         },
         "", ""},
        {"a line's quantity typed over and typed back", Editor::Fattura,
         [](CDialog& d) {
             Quantita(d, QStringLiteral("2"));
             Quantita(d, QStringLiteral("1"));
         },
         "", ""},
        {"a town typed and typed back", Editor::Cantiere,
         [](CDialog& d) {
             ScriviNellaLista(d, DlgCantiere::kCitta, QStringLiteral("Poreta"));
             ScriviNellaLista(d, DlgCantiere::kCitta, QStringLiteral("Spoleto"));
         },
         "", ""},
        {"article's unit MT over PZ", Editor::Articolo,
         [](CDialog& d) { ScriviNellaLista(d, DlgArticolo::IDC_MISURA, QStringLiteral("MT")); },
         "SELECT MISURA FROM ARTICOLI WHERE ID = %1", "MT"},
        {"article's group no entry holds", Editor::Articolo,
         [](CDialog& d) { ScriviNellaLista(d, DlgArticolo::IDC_GRUPPO, QStringLiteral("Ferramenta")); },
         "SELECT NGRUPPO FROM ARTICOLI WHERE ID = %1", "Ferramenta"},
        {"site's town no entry holds", Editor::Cantiere,
         [](CDialog& d) { ScriviNellaLista(d, DlgCantiere::kCitta, QStringLiteral("Poreta")); },
         "SELECT CITTA FROM CANTIERI WHERE ID = %1", "Poreta"},
        {"client's town no entry holds", Editor::Cliente,
         [](CDialog& d) { ScriviNellaLista(d, DlgCliente::IDC_CITTA, QStringLiteral("Poreta")); },
         "SELECT CITTA FROM CLIENTI WHERE ID = %1", "Poreta"},
        {"declaration's commissioner no client", Editor::Dichiarazione,
         [](CDialog& d) { ScriviNellaLista(d, DlgCertif::IDC_COMMITTENTE, QStringLiteral("Bianchi Luigi")); },
         "SELECT NOMECOM FROM CERTIF WHERE ID = %1", "Bianchi Luigi"},
        {"Stampa Dettagliata ticked", Editor::Fattura,
         [](CDialog& d) { Clic(d.GetDlgItem(DlgFatturaVen::IDC_STAMPA_DESCR)); },
         "SELECT STAMPAD FROM FATTUREV WHERE ID = %1", "1"},
        {"Pagamento changed", Editor::Fattura,
         [](CDialog& d) { ScegliConClic(d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Rimessa diretta")); },
         "SELECT IDTPAG FROM FATTUREV WHERE ID = %1", "1"},
        {"a line's quantity typed over", Editor::Fattura, [](CDialog& d) { Quantita(d, QStringLiteral("2")); },
         "SELECT QUANTITA FROM FATTUREVEL WHERE IDFATTV = %1", "2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_domande.clear();
        desk->boxes.clear();
        const bool bChiede = *c.letto != 0;
        std::unique_ptr<EditorBase> e;
        QString id;
        switch (c.editor) {
        case Editor::Articolo:
            e = std::make_unique<DlgArticolo>();
            id = idArt;
            break;
        case Editor::Cliente:
            e = std::make_unique<DlgCliente>();
            id = idCl;
            break;
        case Editor::Cantiere:
            e = std::make_unique<DlgCantiere>();
            id = idSito;
            break;
        case Editor::Dichiarazione:
            e = std::make_unique<DlgCertif>();
            id = idCertif;
            break;
        case Editor::Fattura:
            e = std::make_unique<DlgFatturaVen>();
            id = idFatt;
            break;
        }
        e->m_strTitolo = QStringLiteral("Modifica");
        e->m_strID = e->m_strIDCarica = id;
        // What the record holds before: a case that asks nothing leaves it so.
        const QString sql = QString::fromUtf8(c.letto).arg(id);
        const QString prima = bChiede ? text(sql) : QString();
        EditorBase* d = ApriFinestra(finestra, std::move(e));
        ASSERT_NE(d, nullptr);
        c.mano(*d);
        ASSERT_FALSE(d->IsEnded());
        Tasto(Qt::Key_Escape);
        EXPECT_EQ(m_domande, bChiede ? QStringList{QStringLiteral("Attenzione modifiche aportate!")} : QStringList());
        EXPECT_TRUE(d->IsEnded());
        EXPECT_EQ(d->GetResult(), bChiede ? IDOK : IDCANCEL);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        finestra.reset();
        Attendi();
        if (bChiede) {
            EXPECT_NE(prima, QString::fromUtf8(c.memorizzato));
            EXPECT_EQ(text(sql), QString::fromUtf8(c.memorizzato));
        }
    }
}

// A window whose lists are filled a moment after it opens: what the clerk typed before the fill
// came is still his change, what the fill wrote is the loading's.
TEST_F(ModificheX, QuelloCheIlRiempimentoScriveEDelCaricamento)
{
    const QString idCl = cliente(QStringLiteral("Rossi Mario"));
    const QString idSito = cantiere(QStringLiteral("Villa Rosa"), idCl);
    for (bool bDigitato : {false, true}) {
        SCOPED_TRACE(bDigitato ? "name typed before the fill" : "nothing typed");
        m_domande.clear();
        m_nRisposta = 7; // "Chiudi e NON SALVARE"
        auto e = std::make_unique<DlgCantiere>();
        e->m_strTitolo = QStringLiteral("Modifica");
        e->m_strID = e->m_strIDCarica = idSito;
        DlgCantiere* d = e.get();
        finestra = std::move(e);
        d->InitDialog();
        // The fill comes when the scene fires it, after the typing, however long a busy machine
        // takes to show the window.
        d->SetTimer(6, 600000);
        ASSERT_TRUE(MostraAttiva(d));
        ASSERT_TRUE(d->IsTimerPending(6));
        if (bDigitato) {
            Clic(d->GetDlgItem(DlgCantiere::kNome));
            Tasto(Qt::Key_End);
            DigitaAlRitmo(QStringLiteral(" Due"));
        }
        d->FireTimer(6);
        Attendi();
        Tasto(Qt::Key_Escape);
        EXPECT_EQ(m_domande.size(), bDigitato ? 1 : 0);
        EXPECT_TRUE(d->IsEnded());
        finestra.reset();
        Attendi();
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID = ") + idSito), QStringLiteral("Villa Rosa"));
    }
}
