// Every record editor asks before a change is dropped, and only then, through the real X server:
// the editor each archive of the main window opens by "Nuovo" and by "Modifica", opened and closed
// by Esc untouched, walked by Tab through every box, with a list's typing given up by Esc, a check
// box ticked and unticked, or a line typed into and the letters taken back (no question); then
// once for each kind of box (a line, a number, a date, a list, an editable list given a text no
// entry holds, a check box), one box of that kind changed as a clerk changes it and Esc: the close
// question comes, and "Chiudi e NON SALVARE" closes it. An editor's loading raises nothing.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_ListCtrl.h"
#include "forms/ArchivioBase.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "forms/EditorBase.h"
#include "main/DlgArchivi.h"
#include "platform/ui/Casella.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sites/DlgCantiere.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace xreale;

namespace {

// What is done to the editor of one opening: nothing, or one box of a kind changed.
enum class Passo
{
    Intatto,
    Tab,       // every box visited by Tab, nothing typed
    Rinuncia,  // a list typed into, the typing given up by Esc
    Riga,
    Numero,
    Data,
    Lista,
    Scrivibile,     // an editable list given a text no entry holds, then Tab
    Spunta,         // a check box clicked
    SpuntaERitorno, // a check box clicked twice
    RigaERitorno,   // a line typed into, then the letters taken back by Backspace
};
constexpr Passo kPassi[] = {Passo::Intatto, Passo::Tab,        Passo::Rinuncia, Passo::Riga,
                            Passo::Numero,  Passo::Data,       Passo::Lista,    Passo::Scrivibile,
                            Passo::Spunta,  Passo::SpuntaERitorno, Passo::RigaERitorno};

const char* NomePasso(Passo p)
{
    switch (p) {
    case Passo::Intatto: return "untouched";
    case Passo::Tab: return "tab";
    case Passo::Rinuncia: return "typing given up";
    case Passo::Riga: return "line";
    case Passo::Numero: return "number";
    case Passo::Data: return "date";
    case Passo::Lista: return "list";
    case Passo::Scrivibile: return "editable list, a text no entry holds";
    case Passo::Spunta: return "check box";
    case Passo::SpuntaERitorno: return "check box ticked and unticked";
    case Passo::RigaERitorno: return "line typed and taken back";
    }
    return "";
}

// The steps that change nothing: the close question must not come.
bool SenzaCambio(Passo p)
{
    return p == Passo::Intatto || p == Passo::Tab || p == Passo::Rinuncia || p == Passo::SpuntaERitorno ||
           p == Passo::RigaERitorno;
}

std::string Classe(const QObject& o)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
    const std::string out = status == 0 && nome ? nome : typeid(o).name();
    std::free(nome);
    return out;
}

bool InUnaGriglia(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

bool InVista(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->visibleRegion().boundingRect() == w->rect();
}

// The kind of a box a clerk types or chooses in; Intatto for anything else.
Passo GenereCasella(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? Passo::Scrivibile : Passo::Lista;
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isCheckable() ? Passo::Spunta : Passo::Intatto;
    if (qobject_cast<QS_DateCtrl*>(w)) return Passo::Data;
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
        return Passo::Intatto;
    auto* q = qobject_cast<QS_Edit*>(w);
    return q && q->IsNumberBox() ? Passo::Numero : Passo::Riga;
}

// The boxes of the window of one kind, in the order Tab visits them.
std::vector<QPointer<QWidget>> CaselleDelGenere(QWidget* finestra, Passo genere)
{
    std::vector<QPointer<QWidget>> caselle;
    int passi = 0;
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra && passi < 5000;
         w = w->nextInFocusChain(), ++passi) {
        if (w->window() != finestra || !InVista(w) || !(w->focusPolicy() & Qt::TabFocus) || InUnaGriglia(w))
            continue;
        if (GenereCasella(w) == genere) caselle.emplace_back(w);
    }
    return caselle;
}

QString Testo(QWidget* w)
{
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<QS_DateCtrl*>(w)) return d->DisplayedText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return QString();
}

void ChiudiTendine()
{
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        Tasto(Qt::Key_Escape);
}

// A list opened by a click (on its arrow), then an entry other than the one shown clicked: not a
// special entry (" ***** Nuovo ... *****", which opens an editor of its own), nor an empty one.
bool ScegliAltraVoce(QComboBox* pLista)
{
    QPointer<QComboBox> lista(pLista);
    int scelta = -1;
    for (int i = lista->count() - 1; i >= 0 && scelta < 0; --i) {
        const QString t = lista->itemText(i);
        if (i != lista->currentIndex() && !t.trimmed().isEmpty() && !t.contains(QLatin1String("*****")) &&
            t != lista->currentText())
            scelta = i;
    }
    if (scelta < 0) return false;
    Clic(lista, QPoint(lista->width() - 8, lista->height() / 2));
    if (!lista || !lista->view()->isVisible()) {
        ChiudiTendine();
        return false;
    }
    QAbstractItemView* v = lista->view();
    const QRect r = v->visualRect(v->model()->index(scelta, lista->modelColumn()));
    if (!v->viewport()->rect().contains(r.center())) {
        ChiudiTendine();
        return false;
    }
    Clic(v->viewport(), r.center());
    ChiudiTendine();
    return true;
}

// Tab pressed until the focus is back where it started (a box of the window takes the keys, the
// frame's buttons too): every box visited, nothing typed. False when the window went.
bool PercorriConTab(QWidget* finestra, QString* nome)
{
    QPointer<QWidget> primo = QApplication::focusWidget();
    int nCaselle = 0;
    for (int i = 0; i < 150 && finestra->isVisible(); ++i) {
        Tasto(Qt::Key_Tab);
        ChiudiTendine();
        QWidget* f = QApplication::focusWidget();
        if (!f || f == primo) break;
        if (GenereCasella(f) != Passo::Intatto || qobject_cast<QComboBox*>(f->parentWidget())) ++nCaselle;
    }
    *nome = QStringLiteral("%1 boxes").arg(nCaselle);
    return finestra->isVisible() && nCaselle > 0;
}

// Letters that no entry begins with typed into a list reached by Tab (one whose line takes any
// text where the window has one), then Esc: the typing given up, the list showing what it held.
// False when no list took the keys.
bool RinunciaInUnaLista(QWidget* finestra, QString* nome)
{
    QPointer<QComboBox> lista;
    std::vector<QPointer<QWidget>> liste = CaselleDelGenere(finestra, Passo::Lista);
    for (const QPointer<QWidget>& w : CaselleDelGenere(finestra, Passo::Scrivibile))
        liste.push_back(w);
    for (const QPointer<QWidget>& w : liste) {
        auto* c = qobject_cast<QComboBox*>(w.data());
        if (c && (!lista || (c->isEditable() && !lista->isEditable()))) lista = c;
    }
    if (!lista) return false;
    for (int i = 0; i < 150 && finestra->isVisible() && lista && !lista->hasFocus(); ++i) {
        Tasto(Qt::Key_Tab);
        ChiudiTendine();
    }
    if (!lista || !lista->hasFocus()) return false;
    const QString prima = Testo(lista);
    Digita(QStringLiteral("xqz"));
    if (lista->isEditable() && Testo(lista) == prima) return false; // took nothing
    Tasto(Qt::Key_Escape);
    if (!finestra->isVisible() || !lista || Testo(lista) != prima) return false;
    *nome = NomeCasella(lista);
    return true;
}

// One box of the kind changed as a clerk changes it; false when no box of the kind took the
// change (none there, or each refused what was typed).
bool CambiaUnaCasella(QWidget* finestra, Passo genere, QString* nome, const ScriptedDesktop& desk)
{
    if (genere == Passo::Tab) return PercorriConTab(finestra, nome);
    if (genere == Passo::Rinuncia) return RinunciaInUnaLista(finestra, nome);
    const Passo tipo = genere == Passo::SpuntaERitorno ? Passo::Spunta
                       : genere == Passo::RigaERitorno ? Passo::Riga
                                                       : genere;
    std::vector<QPointer<QWidget>> caselle = CaselleDelGenere(finestra, tipo);
    if (genere == Passo::Lista) {
        // Any list chosen from, an editable one too.
        for (const QPointer<QWidget>& w : CaselleDelGenere(finestra, Passo::Scrivibile))
            caselle.push_back(w);
    }
    for (const QPointer<QWidget>& w : caselle) {
        if (!w || !InVista(w)) continue;
        const QString prima = Testo(w);
        // A click that opened a box or a window of its own (a question before a save) is no
        // change of one box: that box is left for another.
        const auto nBox = desk.boxTexts().size();
        const size_t nFinestre = desk.modals.size();
        switch (genere) {
        case Passo::Riga:
            Clic(w);
            Tasto(Qt::Key_End);
            Digita(QStringLiteral("Zq"));
            break;
        case Passo::Numero:
            Clic(w);
            Tasto(Qt::Key_End);
            Digita(QStringLiteral("7"));
            break;
        case Passo::Data:
            Clic(w);
            Digita(QStringLiteral("05/03/25"));
            break;
        case Passo::Lista:
            if (!ScegliAltraVoce(qobject_cast<QComboBox*>(w.data()))) continue;
            break;
        case Passo::Scrivibile:
            // The first click selects what the line shows: the text typed replaces it.
            Clic(qobject_cast<QComboBox*>(w.data())->lineEdit());
            Digita(QStringLiteral("Xqzw"));
            Tasto(Qt::Key_Tab);
            break;
        case Passo::Spunta:
            Clic(w);
            break;
        case Passo::SpuntaERitorno:
            Clic(w);
            if (w) Clic(w);
            break;
        case Passo::RigaERitorno:
            Clic(w);
            Tasto(Qt::Key_End);
            Digita(QStringLiteral("Zq"));
            Tasto(Qt::Key_Backspace);
            Tasto(Qt::Key_Backspace);
            break;
        case Passo::Intatto:
        case Passo::Tab:
        case Passo::Rinuncia:
            return false;
        }
        if (!w || !finestra->isVisible()) return false;
        if (desk.boxTexts().size() != nBox || desk.modals.size() != nFinestre)
            return false;
        // Changed, or for the steps that take it back, as it was.
        if ((Testo(w) != prima) != SenzaCambio(genere)) {
            *nome = NomeCasella(w);
            return true;
        }
    }
    return false;
}

struct Esito
{
    std::string editor;
    std::string passo;
    std::string casella;
    int domande = 0;
    bool bModificatoAllApertura = false;
    bool bChiuso = false;
    bool bSenzaCambio = false;
};

// The archives run their walk; the editor each command opens runs the step the walk is at.
class DesktopChiusura : public ScriptedDesktop
{
public:
    Passo passo = Passo::Intatto;
    int risposta = 7; // to the close question: "Chiudi e NON SALVARE"
    std::vector<Esito> esiti;
    std::set<std::string> archivi;
    std::set<std::string> modificaPercorsa;
    int nDomande = 0;
    QStringList testiDomande;

    int runModal(QDialog& dialog) override
    {
        if (auto* conf = dynamic_cast<DlgMesageConf*>(&dialog)) {
            ++nDomande;
            testiDomande << conf->m_strMessaggio;
            return risposta;
        }
        auto* cd = dynamic_cast<CDialog*>(&dialog);
        if (cd && !dynamic_cast<DlgMesage*>(&dialog)) {
            if (auto* a = dynamic_cast<ArchivioBase*>(cd); a && m_nProfondita == 0) {
                ++m_nProfondita;
                PercorriArchivio(*a);
                --m_nProfondita;
                dialog.hide();
                return IDCANCEL;
            }
            if (auto* e = dynamic_cast<EditorBase*>(cd); e && m_nProfondita == 1) {
                ++m_nProfondita;
                PercorriEditor(*e);
                --m_nProfondita;
                dialog.hide();
                return e->IsEnded() ? e->GetResult() : IDCANCEL;
            }
        }
        // Any other window (the configuration, a picker a list opens) is closed unwalked.
        const int r = ScriptedDesktop::runModal(dialog);
        dialog.hide();
        return r;
    }

private:
    void PercorriArchivio(ArchivioBase& a)
    {
        a.InitDialog();
        if (a.IsEnded() || !MostraAttiva(&a)) return;
        // The list's first fill.
        a.FireTimer(1);
        Attendi();
        archivi.insert(Classe(a));
        for (int comando : {int(ArchivioBase::IDC_NUOVO), int(ArchivioBase::IDC_MODIFICA)}) {
            QPointer<QWidget> b = a.GetDlgItem(comando);
            if (!b || !InVista(b)) continue;
            for (Passo p : kPassi) {
                if (comando == ArchivioBase::IDC_MODIFICA) {
                    // The first row chosen by a click, as the clerk picks the record to change.
                    QS_ListCtrl* lista = a.Lista();
                    if (!lista || lista->GetItemCount() == 0) break;
                    ClicCella(lista, 0, 1);
                    modificaPercorsa.insert(Classe(a));
                }
                passo = p;
                ChiudiTendine();
                Clic(b);
                if (!MostraAttiva(&a)) return;
            }
        }
        a.EndDialog(IDCANCEL);
    }

    void PercorriEditor(EditorBase& e)
    {
        e.InitDialog();
        if (e.IsEnded() || !MostraAttiva(&e)) return;
        e.FireTimer(6);
        Attendi();
        ChiudiTendine();
        Esito esito;
        esito.editor = Classe(e);
        esito.passo = NomePasso(passo);
        esito.bSenzaCambio = SenzaCambio(passo);
        esito.bModificatoAllApertura = e.Modificato();
        QString nome;
        if (passo != Passo::Intatto && !CambiaUnaCasella(&e, passo, &nome, *this)) {
            if (!e.IsEnded()) e.EndDialog(IDCANCEL);
            return; // no box of this kind here
        }
        esito.casella = nome.toStdString();
        const int nPrima = nDomande;
        if (!e.IsEnded()) {
            ChiudiTendine();
            Tasto(Qt::Key_Escape);
        }
        esito.domande = nDomande - nPrima;
        esito.bChiuso = e.IsEnded() && e.GetResult() == IDCANCEL;
        esiti.push_back(esito);
        if (!e.IsEnded()) e.EndDialog(IDCANCEL);
    }

    int m_nProfondita = 0;
};

class ChiusuraEditorX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // A record for every archive's "Modifica", dated in the archives' default period.
        const QString idCl = cliente(QStringLiteral("Rossi Mario"));
        cliente(QStringLiteral("Bianchi Luca"));
        const QString idCant = cantiere(QStringLiteral("Villa Rosa"), idCl);
        m_idCantiere = idCant;
        cantiere(QStringLiteral("Villa Bellucci"), idCl);
        const QString idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
        exec({QStringLiteral("INSERT INTO FORNITORI (NOME) VALUES ('Edilforniture')"),
              QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, NOME) VALUES (%1, #2026/03/01#, '1', %2, "
                             "'Bagno')")
                  .arg(idCl, idCant),
              QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IDCANT, IMPONIBILE, TOTALE) VALUES (%1, "
                             "#2026/03/01#, '1', %2, 100, 122)")
                  .arg(idCl, idCant),
              QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, IMPORTO, "
                             "IVA, IDCANT) SELECT ID, %1, 1, 'Cavo', 'PZ', 1, 100, 100, 22, %2 FROM FATTUREV")
                  .arg(idArt, idCant),
              QStringLiteral("INSERT INTO FATTUREVP (IDCL, DATA, COD, IDCANT) VALUES (%1, #2026/03/01#, '1', %2)")
                  .arg(idCl, idCant),
              QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO) VALUES (#2026/03/01#, '1', %1, "
                             "%1, 1)")
                  .arg(idCant),
              QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (%1, 'Acconto "
                             "lavori', #2026/03/02#, 50, 'Contanti', 1)")
                  .arg(idCant),
              QStringLiteral("INSERT INTO DDTACQ (DATA, COD, IDFOR, NFORNITORE) SELECT #2026/03/01#, '1', ID, NOME "
                             "FROM FORNITORI"),
              QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IDFOR) SELECT #2026/03/01#, '1', ID FROM FORNITORI"),
              QStringLiteral("INSERT INTO FATTACQS (DATA, COD, IDFOR, IDCANT) SELECT #2026/03/01#, '1', ID, %1 FROM "
                             "FORNITORI")
                  .arg(idCant),
              QStringLiteral("INSERT INTO NOTEACCR (DATA, COD, IDFATT) SELECT #2026/03/03#, '1', ID FROM FATTUREV"),
              QStringLiteral("INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (1, 'Rossi Mario', #2026/03/01#)")});
        m_idFattura = ultimo("FATTUREV");
        desk.reset();
        auto d = std::make_unique<DesktopChiusura>();
        m_pDesk = d.get();
        desk = std::move(d);
    }
    void TearDown() override
    {
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }

    DesktopChiusura* m_pDesk = nullptr;
    QString m_idCantiere, m_idFattura;
};

} // namespace

TEST_F(ChiusuraEditorX, OgniEditorChiedePrimaDiPerdereUnaModificaDiOgniGenereDiCasella)
{
    DlgArchivi principale;
    principale.InitDialog();
    ASSERT_TRUE(MostraAttiva(&principale));
    size_t nArchivi = 0;
    for (int id : DlgArchivi::PulsantiFinestre()) {
        QWidget* b = principale.GetDlgItem(id);
        ASSERT_NE(b, nullptr) << id;
        if (!b->isVisible() || id == DlgArchivi::IDC_CONFIG) continue; // the archives only
        ++nArchivi;
        Clic(b);
        ASSERT_TRUE(MostraAttiva(&principale));
    }

    std::map<std::string, int> perPasso;
    for (const Esito& e : m_pDesk->esiti) {
        SCOPED_TRACE(e.editor + ", " + e.passo + (e.casella.empty() ? "" : " in \"" + e.casella + "\""));
        ++perPasso[e.passo];
        EXPECT_FALSE(e.bModificatoAllApertura);
        EXPECT_EQ(e.domande, e.bSenzaCambio ? 0 : 1);
        EXPECT_TRUE(e.bChiuso);
    }
    for (const QString& t : m_pDesk->testiDomande)
        EXPECT_EQ(t, QStringLiteral("Attenzione modifiche aportate!"));
    // Every archive's editor walked, by "Nuovo" and by "Modifica", every kind of box somewhere.
    EXPECT_EQ(m_pDesk->archivi.size(), nArchivi);
    EXPECT_EQ(m_pDesk->modificaPercorsa, m_pDesk->archivi);
    for (Passo p : kPassi)
        EXPECT_GT(perPasso[NomePasso(p)], 0) << NomePasso(p);
}

// The dates the close question used to miss, typed at a clerk's pace and Esc pressed while the
// date is still being typed: "Chiudi e SALVA" stores the date, "Chiudi e NON SALVARE" leaves the
// stored one, "Rimani nella finestra" keeps the window open with the date typed.
TEST_F(ChiusuraEditorX, UnaDataDigitataEPoiEscChiedeESalvaSoloSeRichiesto)
{
    struct Caso
    {
        const char* nome;
        bool bFattura;   // the sales invoice's due date, else the site's "Data Apertura"
        int risposta;
        const char* memorizzato; // the date stored afterwards, as yyyymmdd ("" none)
        bool bDataFattura = false; // the invoice's own date instead of its due date
    };
    const Caso casi[] = {
        {"site, don't save", false, 7, ""},
        {"site, save", false, 1, "20250305"},
        {"invoice, don't save", true, 7, "20260409"},
        {"invoice, save", true, 1, "20250305"},
        {"invoice, stay", true, 2, "20260409"},
        {"invoice date, don't save", true, 7, "20260301", true},
        {"invoice date, save", true, 1, "20250305", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        exec({QStringLiteral("UPDATE FATTUREV SET DATASC = #2026/04/09#, DATA = #2026/03/01# WHERE ID = ") + m_idFattura,
              QStringLiteral("UPDATE CANTIERI SET DATAA = NULL WHERE ID = ") + m_idCantiere});
        m_pDesk->testiDomande.clear();
        m_pDesk->risposta = c.risposta;
        // The record as its archive's "Modifica" opens it, and its date column.
        std::unique_ptr<EditorBase> d;
        if (c.bFattura)
            d = std::make_unique<DlgFatturaVen>();
        else
            d = std::make_unique<DlgCantiere>();
        d->m_strID = d->m_strIDCarica = c.bFattura ? m_idFattura : m_idCantiere;
        const int idData = c.bDataFattura ? int(IDC_DOC_DATA)
                           : c.bFattura   ? int(DlgFatturaVen::IDC_DATA_SCADENZA)
                                          : int(DlgCantiere::kDataA);
        const QString colonna = c.bDataFattura ? QStringLiteral("DATA")
                                : c.bFattura   ? QStringLiteral("DATASC")
                                               : QStringLiteral("DATAA");
        const QString sql = QStringLiteral("SELECT YEAR(%1) * 10000 + MONTH(%1) * 100 + DAY(%1) FROM %2 WHERE ID = %3")
                                .arg(colonna, c.bFattura ? QStringLiteral("FATTUREV") : QStringLiteral("CANTIERI"),
                                     d->m_strID);
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        Attendi();
        auto* data = d->GetDlgItemAs<QS_DateCtrl>(idData);
        Clic(data);
        DigitaAlRitmo(QStringLiteral("05/03/25"));
        Tasto(Qt::Key_Escape);
        EXPECT_EQ(m_pDesk->testiDomande, QStringList{QStringLiteral("Attenzione modifiche aportate!")})
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        if (c.risposta == 2) {
            EXPECT_FALSE(d->IsEnded());
            EXPECT_EQ(data->DisplayedText(), QStringLiteral("05/03/2025"));
        } else {
            EXPECT_TRUE(d->IsEnded());
            EXPECT_EQ(d->GetResult(), c.risposta == 1 ? IDOK : IDCANCEL);
        }
        d.reset();
        Attendi();
        EXPECT_EQ(text(sql), QString::fromLatin1(c.memorizzato));
    }
}
