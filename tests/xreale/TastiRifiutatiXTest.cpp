// A key or a click refused because a list holds a name that finds no entry, as the clerk meets it
// through the real X server: the program's own message answered by Enter, and nothing of the key
// runs, before or after it. Every Alt+letter of the window's buttons (which Qt runs as shortcuts,
// past the keys the windows see) and every key of the window (F10, F12, Print Screen with its
// modifiers, Ctrl+Up, Ctrl+Down) is refused as a click on the same button is: no line deleted,
// no window opened, no question asked, nothing stored. A button's Alt+letter settles a name found
// as OK does: where that changes another box the key stops, the change in sight. And the click
// after a refused click does what it does.
#include "FinestraAperta.h"
#include "XReale.h"

#include "sales_invoices/FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "credit_payments/DlgPagamento.h"
#include "platform/ui/RicercaLista.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sites/DlgCantiere.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace xreale;

namespace {

// Real time for the program to run what a key set going: a button's shortcut shows it pressed
// for 100 ms before it acts.
void Pausa(int ms)
{
    QEventLoop pausa;
    QTimer::singleShot(ms, &pausa, &QEventLoop::quit);
    pausa.exec();
}

// What the window shows, the list `escluso` aside: every box, check box and grid cell.
QStringList Vista(const QWidget* finestra, const QWidget* escluso)
{
    QStringList s;
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        if (w->window() != finestra || w == escluso || escluso->isAncestorOf(w)) continue;
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            s << e->text();
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
            s << p->toPlainText();
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            s << c->currentText();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            s << QStringLiteral("%1 %2").arg(b->isChecked()).arg(b->isDown());
        else if (auto* l = qobject_cast<const QS_ListCtrl*>(w))
            for (int r = 0; r < l->GetItemCount(); ++r)
                for (int c = 0; c < l->GetColumnCount(); ++c)
                    s << l->GetItemText(r, c);
    }
    return s;
}

struct TastoX
{
    Qt::Key k;
    Qt::KeyboardModifiers m;
    QString nome;
};

// The keys of window `d`: the Alt+letter of each button in sight, then the window's own keys.
std::vector<TastoX> TastiDellaFinestra(const CDialog& d)
{
    std::vector<TastoX> tasti;
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        if (b->window() != &d || !b->isVisible() || !b->isEnabled() || b->shortcut().isEmpty()) continue;
        const QKeyCombination c = b->shortcut()[0];
        bool bGia = false;
        for (const TastoX& t : tasti)
            bGia = bGia || (t.k == c.key() && t.m == c.keyboardModifiers());
        if (!bGia) tasti.push_back({c.key(), c.keyboardModifiers(), b->shortcut().toString() + QStringLiteral(" ") + b->text()});
    }
    const TastoX finestra[] = {{Qt::Key_F10, {}, QStringLiteral("F10")},
                               {Qt::Key_F12, {}, QStringLiteral("F12")},
                               {Qt::Key_Print, {}, QStringLiteral("Stamp")},
                               {Qt::Key_Print, Qt::ShiftModifier, QStringLiteral("Maiusc+Stamp")},
                               {Qt::Key_Print, Qt::ControlModifier, QStringLiteral("Ctrl+Stamp")},
                               {Qt::Key_Up, Qt::ControlModifier, QStringLiteral("Ctrl+Su")},
                               {Qt::Key_Down, Qt::ControlModifier, QStringLiteral("Ctrl+Giu")}};
    tasti.insert(tasti.end(), std::begin(finestra), std::end(finestra));
    return tasti;
}

// A name no entry of the list begins with.
QString NomeCheNonTrova(const QComboBox* lista)
{
    for (const QChar ch : QStringLiteral("qxzjkw")) {
        const QString t = QString(ch) + QStringLiteral("anetti");
        if (ui::PrimaVoceCheIniziaCon(lista, t) < 0) return t;
    }
    return QString();
}

class TastiRifiutatiX : public FatturaTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        desk.reset();
        auto d = std::make_unique<DesktopBoxVeri>();
        m_pDesk = d.get();
        desk = std::move(d);
        m_idRossi = cliente(QStringLiteral("Rossi Mario"));
        m_idProva = cliente(QStringLiteral("Cliente prova 07"));
        cliente(QStringLiteral("Cliente prova 01"));
        // 50,00 + 13,80 = 63,80 taxable, 63,80 x 22 % = 14,036, 14,04 of VAT: 77,84.
        const QString pia = articolo(QStringLiteral("PIA-30"), QStringLiteral("Piastrella 30x30"), 50);
        const QString tub = articolo(QStringLiteral("TUB-20"), QStringLiteral("Tubo rame 20"), 13.80);
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, DATASC) VALUES "
                            "(%1, #2026/03/01#, '0001', 63.8, 14.04, 77.84, 0, #2026/03/01#)")
                 .arg(m_idRossi));
        m_idFattura = ultimo("FATTUREV");
        for (const auto& [art, nome, prezzo, totale] :
             {std::tuple{pia, "Piastrella 30x30", "50", "61"}, std::tuple{tub, "Tubo rame 20", "13.8", "16.836"}})
            exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDARTSER, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, "
                                "NOME, MISURA) VALUES (%1, 1, %2, 1, %3, %3, 22, %4, '%5', 'PZ')")
                     .arg(m_idFattura, art, QLatin1String(prezzo), QLatin1String(totale), QLatin1String(nome)));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Idraulica Srl', '0', 1)"));
        m_idFornitore = ultimo("FORNITORI");
    }
    void TearDown() override
    {
        m_finestra.reset();
        if (m_pDesk) m_pDesk->bVeri = false;
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        FatturaTest::TearDown();
    }

    // The window opened as its archive opens it, on the screen, its opening timer run.
    template <class D> D* Apri(std::unique_ptr<D> d, UINT_PTR timer = 6)
    {
        return ApriFinestra(m_finestra, std::move(d), timer);
    }
    template <class D> D* Modifica(const QString& id)
    {
        auto d = std::make_unique<D>();
        d->m_strID = d->m_strIDCarica = id;
        d->m_strTitolo = QStringLiteral("Modifica");
        return Apri(std::move(d));
    }

    // What the file holds, in short: the rows of every table a key could write, the invoices' total.
    static QString Archivio()
    {
        QStringList s;
        for (const char* t : {"FATTUREV", "FATTUREVEL", "PAGAMENTI", "CLIENTI", "FORNITORI", "TIPOPAG", "CATCLI", "DDTVEN",
                              "DDTVENEL", "CANTIERI", "ARTICOLI"})
            s << text(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(t)));
        s << text(QStringLiteral("SELECT Sum(TOTALE) FROM FATTUREV"));
        return s.join(QLatin1Char(' '));
    }
    // Everything the program showed, opened or launched so far.
    size_t Fatti() const
    {
        return desk->boxes.size() + desk->modals.size() + size_t(desk->urls.size() + desk->paths.size()) +
               desk->mails.size() + desk->processes.size() + size_t(desk->fileDialogCaptions.size());
    }

    // `sbagliato` typed into the list (none: a name no entry begins with), then each key of the
    // window, each refusal answered by Enter: one message each, and nothing else.
    void NienteAiTasti(CDialog& d, QComboBox* pLista, QString sbagliato = QString())
    {
        QPointer<QComboBox> lista(pLista);
        ASSERT_TRUE(lista);
        ASSERT_FALSE(lista->isEditable());
        if (sbagliato.isEmpty()) sbagliato = NomeCheNonTrova(lista);
        const QString prima = lista->currentText();
        Clic(lista);
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
        xreale::Digita(sbagliato);
        // Whatever happens below, the scene leaves the list with no name pending.
        struct Resa
        {
            QPointer<QComboBox>& l;
            ~Resa()
            {
                if (l && ui::RicercaSenzaEsito(l)) Tasto(Qt::Key_Escape);
            }
        } resa{lista};
        ASSERT_TRUE(ui::RicercaSenzaEsito(lista))
            << qPrintable(sbagliato) << " " << qPrintable(ui::TestoInVista(lista)) << " focus "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
            << lista->count() << " " << lista->isEnabled();
        const QStringList vista = Vista(&d, lista);
        const QString archivio = Archivio();
        const std::vector<TastoX> tasti = TastiDellaFinestra(d);
        ASSERT_GT(tasti.size(), 7u) << "no button with a letter";
        for (const TastoX& t : tasti) {
            SCOPED_TRACE(t.nome.toStdString());
            const size_t nFatti = Fatti();
            const size_t nBox = m_pDesk->boxes.size();
            {
                RispostaBox risposta(Qt::Key_Return);
                Tasto(t.k, t.m);
                AttendiFinche([&] { return risposta.Risposto(); }, 10000);
                ASSERT_TRUE(risposta.Risposto());
                EXPECT_TRUE(risposta.Testo().contains(QStringLiteral("non trovato"))) << qPrintable(risposta.Testo());
            }
            Pausa(300);
            // The first key that ran something ends the scene.
            ASSERT_FALSE(d.IsEnded());
            ASSERT_TRUE(lista);
            ASSERT_EQ(m_pDesk->boxes.size(), nBox + 1) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            ASSERT_EQ(Fatti(), nFatti + 1) << (desk->modals.empty() ? "" : qPrintable(desk->modals.back().className));
            ASSERT_EQ(Vista(&d, lista), vista);
            ASSERT_EQ(Archivio(), archivio);
            EXPECT_TRUE(lista->hasFocus());
            EXPECT_EQ(ui::TestoInVista(lista), sbagliato);
        }
        // Esc gives the typing up: the entry the list had.
        Tasto(Qt::Key_Escape);
        ASSERT_TRUE(lista);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(lista->currentText(), prima);
    }

    DesktopBoxVeri* m_pDesk = nullptr;
    std::unique_ptr<CDialog> m_finestra;
    QString m_idRossi, m_idProva, m_idFattura, m_idFornitore;
};

} // namespace

// Before, Alt+E in the invoice deleted its first line after the message (F10 then stored the
// invoice with one line), Alt+N opened the payment window, the client editor's letters opened
// "Categoria Clienti" and ran "Canc", the supplier's opened the new payment kind, the sales note's
// deleted its line and its archive's asked to delete a note.
TEST_F(TastiRifiutatiX, ConUnNomeCheNonTrovaNessunTastoEsegueQualcosa)
{
    {
        SCOPED_TRACE("fattura");
        DlgFatturaVen* d = Modifica<DlgFatturaVen>(m_idFattura);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(Linee(*d), 2);
        NienteAiTasti(*d, d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE), QStringLiteral("Rossi Mari0"));
        // Saved as it stands: both lines, 77,84.
        Tasto(Qt::Key_F10);
        EXPECT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREVEL WHERE IDFATTV = ") + m_idFattura), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID = ") + m_idFattura), QStringLiteral("77.84"));
        m_finestra.reset();
        Attendi();
    }
    {
        SCOPED_TRACE("cliente");
        DlgCliente* d = Modifica<DlgCliente>(m_idRossi);
        ASSERT_NE(d, nullptr);
        NienteAiTasti(*d, d->GetDlgItemAs<QComboBox>(EditorAnagrafica::IDC_CATEGORIA));
        m_finestra.reset();
        Attendi();
    }
    {
        SCOPED_TRACE("fornitore");
        DlgFornitore* d = Modifica<DlgFornitore>(m_idFornitore);
        ASSERT_NE(d, nullptr);
        NienteAiTasti(*d, d->GetDlgItemAs<QComboBox>(EditorAnagrafica::IDC_CATEGORIA));
        m_finestra.reset();
        Attendi();
    }
    const CantieriDiRossi c = CantieriDiRossiMario();
    const QString nota = NotaVersoVillaBellucci(c);
    {
        SCOPED_TRACE("nota di vendita");
        DlgDdtVendita* d = Modifica<DlgDdtVendita>(nota);
        ASSERT_NE(d, nullptr);
        NienteAiTasti(*d, d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE));
        m_finestra.reset();
        Attendi();
    }
    NotaVersoVillaBellucci(c);
    {
        SCOPED_TRACE("archivio delle note di vendita");
        DlgArchivioDdtVendite* a = Apri(std::make_unique<DlgArchivioDdtVendite>(), 1);
        ASSERT_NE(a, nullptr);
        ClicCella(a->Lista(), 1, 1);
        NienteAiTasti(*a, a->GetDlgItemAs<QComboBox>(DlgArchivioDdtVendite::IDC_TIPO));
    }
}

// "bonifico 30" finds "Bonifico 30gg", whose choice moves the due date 30 days on: Alt+N of "Nuovo"
// pagamento settles it as OK would and stops there, the new due date in sight; the next Alt+N opens
// the payment window. Before, the same key settled it behind the payment window it opened.
TEST_F(TastiRifiutatiX, LaLetteraDiUnPulsanteSiFermaSullaSceltaCheCambiaLaFinestra)
{
    DlgFatturaVen* d = Modifica<DlgFatturaVen>(m_idFattura);
    ASSERT_NE(d, nullptr);
    auto* scadenza = d->GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_SCADENZA);
    ASSERT_EQ(scadenza->DisplayedText(), QStringLiteral("01/03/2026"));
    Clic(d->GetDlgItem(DlgFatturaVen::IDC_PAGAMENTO));
    if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
    xreale::Digita(QStringLiteral("bonifico 30"));
    Tasto(Qt::Key_N, Qt::AltModifier);
    Pausa(300);
    EXPECT_TRUE(desk->modals.empty()) << qPrintable(desk->modals.front().className);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(d->GetDlgItemText(DlgFatturaVen::IDC_PAGAMENTO), QStringLiteral("Bonifico 30gg"));
    // 1 March and 30 days: 31 March.
    EXPECT_EQ(scadenza->DisplayedText(), QStringLiteral("31/03/2026"));

    Tasto(Qt::Key_N, Qt::AltModifier);
    AttendiFinche([&] { return !desk->modals.empty(); }, 1000);
    ASSERT_EQ(desk->modals.size(), 1u);
    EXPECT_EQ(desk->modals.front().className, QStringLiteral("DlgPagamento"));
}

// After a click on OK refused (the name finds no entry), the name mended: the next click on a
// button does what it does at once. Before, it was lost, the button left drawn pressed, and only
// the second click worked.
TEST_F(TastiRifiutatiX, IlClicDopoUnClicRifiutatoFunziona)
{
    const QString sito = cantiere(QStringLiteral("Villa Rosa"), m_idRossi);
    struct Caso
    {
        const char* nome;
        std::function<CDialog*()> apri;
        int lista;
        const char* sbagliato; // typed into the list
        const char* corretto;  // typed after one Backspace
        int pulsante;          // clicked after the refused OK
        bool bSalvaCantiere = false; // the site stored with the client chosen
    };
    const Caso casi[] = {
        {"cantiere, OK", [&] { return Modifica<DlgCantiere>(sito); }, DlgCantiere::kCliente, "Cliente prova 7", "07",
         IDOK, true},
        {"pagamento, OK",
         [&] {
             auto p = std::make_unique<DlgPagamento>();
             p->m_strTitolo = QStringLiteral("Nuovo");
             return Apri(std::move(p));
         },
         DlgPagamento::IDC_CLIENTE, "Cliente prova 7", "07", IDOK},
        {"articolo, Annulla",
         [&] {
             auto a = std::make_unique<DlgArticolo>();
             a->m_strTitolo = QStringLiteral("Nuovo");
             return Apri(std::move(a));
         },
         DlgArticolo::IDC_FORNITORE, "Idraulicq", "a", IDCANCEL},
        {"fattura, Stampa Dettagliata", [&] { return Modifica<DlgFatturaVen>(m_idFattura); }, IDC_DOC_CLIENTE,
         "Rossi Mari0", "o", DlgFatturaVen::IDC_STAMPA_DESCR},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CDialog* d = c.apri();
        ASSERT_NE(d, nullptr);
        auto* lista = d->GetDlgItemAs<QComboBox>(c.lista);
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isEnabled());
        QPointer<QAbstractButton> pulsante = d->GetDlgItemAs<QAbstractButton>(c.pulsante);
        ASSERT_TRUE(pulsante);
        int nClic = 0;
        QObject::connect(pulsante, &QAbstractButton::clicked, [&nClic] { ++nClic; });
        const bool bSpuntato = pulsante->isChecked();
        // (The close question Annulla may ask stays unanswered by the script: the window stays.)
        m_pDesk->bVeri = true;
        Clic(lista);
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
        xreale::Digita(QString::fromUtf8(c.sbagliato));
        {
            RispostaBox risposta(Qt::Key_Return);
            Clic(d->GetDlgItem(IDOK));
            ASSERT_TRUE(risposta.AttendiRisposta());
            EXPECT_TRUE(risposta.Testo().contains(QStringLiteral("non trovato"))) << qPrintable(risposta.Testo());
        }
        EXPECT_FALSE(d->IsEnded());
        Tasto(Qt::Key_Backspace);
        xreale::Digita(QString::fromUtf8(c.corretto));
        ASSERT_FALSE(ui::RicercaSenzaEsito(lista));
        // Refusals from here on are failures: the scripted desktop records them.
        m_pDesk->bVeri = false;
        Clic(pulsante);
        Pausa(100);
        EXPECT_EQ(nClic, 1);
        if (pulsante) {
            EXPECT_FALSE(pulsante->isDown());
            if (pulsante->isCheckable()) {
                EXPECT_NE(pulsante->isChecked(), bSpuntato);
            }
        }
        if (c.bSalvaCantiere) {
            // The client's choice may have stopped the OK with its change in sight: the next saves.
            if (!d->IsEnded()) Clic(d->GetDlgItem(IDOK));
            EXPECT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + sito), m_idProva);
        }
        m_finestra.reset();
        Attendi();
    }
}
