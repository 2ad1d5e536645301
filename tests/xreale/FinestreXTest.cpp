// Every window of the program under the hand, through the real X server: each window a button of
// the main window opens, and the editor each archive's "Nuovo", "Modifica" and "Duplica" open
// (every archive holds a record for the last two). An editor opens with the focus in its first
// box. In each window the boxes are taken in the order Tab visits them, and each kind of box gets
// its table of actions: the wheel over it before the clerk entered it (the box the window gave the
// focus to included), a name with a space typed into a list, a name with a slip (an apostrophe or
// accent left out, a wrong last letter), a whole name that begins a longer one, Tab and a click
// elsewhere with a list open, the first click into an editable list, its open list searched and
// Tab, a refused figure retyped, a name's beginning typed into a cell list, a percentage or an
// amount past its bounds, five million characters pasted by Ctrl+V, Shift+Ins and the middle
// button, a name with invisible characters, the buttons' Alt+letters while a list holds a name that
// finds no entry. While a name is typed nothing is asked and no window opens. A box of a new
// window is walked with no new line here.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "forms/ArchivioBase.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "main/DlgArchivi.h"
#include "platform/ui/Casella.h"
#include "platform/ui/RicercaLista.h"
#include "platform/ui/TestoIntero.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace xreale;

namespace {

enum class Tipo
{
    Lista,           // a list to choose from
    ListaScrivibile, // a list whose line takes what is typed
    Data,
    Numero,
};

struct Casella
{
    QPointer<QWidget> w;
    Tipo tipo;
};

bool InUnaGriglia(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// The boxes of the window a clerk reaches with Tab, in that order.
std::vector<Casella> CaselleInOrdine(QWidget* finestra)
{
    std::vector<Casella> caselle;
    int passi = 0;
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra && passi < 5000; w = w->nextInFocusChain(), ++passi) {
        if (w->window() != finestra || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            InUnaGriglia(w))
            continue;
        if (auto* c = qobject_cast<QComboBox*>(w))
            caselle.push_back({c, c->isEditable() ? Tipo::ListaScrivibile : Tipo::Lista});
        else if (qobject_cast<QAbstractSpinBox*>(w))
            caselle.push_back({w, Tipo::Data});
        else if (auto* e = qobject_cast<QS_Edit*>(w); e && e->IsNumberBox() && !e->isReadOnly())
            caselle.push_back({w, Tipo::Numero});
    }
    return caselle;
}

QString Testo(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<QS_DateCtrl*>(w)) return d->DisplayedText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return QString();
}

// A text the Italian keyboard types key by key, as the walk types it.
bool Digitabile(const QString& s)
{
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char(' ')) return false;
    return !s.trimmed().isEmpty();
}

int PrimaCheIniziaCon(const QComboBox* c, const QString& p)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(p, Qt::CaseInsensitive)) return i;
    return -1;
}

// An entry whose first word an entry before it shares, and the shortest text past the space that
// chooses it (the entry itself being the first to begin with it); empty when the list has none.
QString NomeConLoSpazio(const QComboBox* c, QString* voce)
{
    for (int i = 1; i < c->count() && i < 400; ++i) {
        const QString t = c->itemText(i);
        const qsizetype spazio = t.indexOf(QLatin1Char(' '));
        if (spazio <= 0 || !Digitabile(t)) continue;
        if (PrimaCheIniziaCon(c, t.left(spazio + 1)) == i) continue; // the space decides nothing here
        for (qsizetype n = spazio + 2; n <= t.size(); ++n) {
            if (PrimaCheIniziaCon(c, t.left(n)) != i) continue;
            *voce = t;
            return t.left(n);
        }
    }
    return QString();
}

// A name as the clerk's hand may type it: no accents, no apostrophes, no capitals.
QString Piano(const QString& s)
{
    QString p;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing && c != QLatin1Char('\'') && c != QChar(0x2019)) p += c.toLower();
    return p;
}

// The text an entry shows: a list of columns shows its first column drawn wide enough to read.
QString Mostrato(const QComboBox* c, int i)
{
    if (auto* qs = qobject_cast<const QS_ComboBox*>(c); qs && qs->GetColumnCount() > 1)
        for (int k = 0; k < qs->GetColumnCount(); ++k)
            if (qs->GetColumnWidth(k) >= 4) return qs->GetItemText(i, k);
    return c->itemText(i);
}

// An entry typing may reach: a name, not a special entry (" ***** Nuovo … *****", "  *** NO
// FILTRO ***"), made of what the Italian keyboard types, and the only entry of its name.
bool Raggiungibile(const QComboBox* c, int i)
{
    const QString t = Mostrato(c, i);
    // (A heading the window marks as such is no name either.)
    if (t.trimmed().isEmpty() || t.at(0).isSpace() || t.size() < 3 || !ui::VoceCercabile(c, i)) return false;
    for (const QChar ch : Piano(t))
        if (!(ch.isLetterOrNumber() && ch.unicode() < 0x80) && !QStringLiteral(" ./-").contains(ch)) return false;
    for (int k = 0; k < c->count(); ++k)
        if (k != i && Piano(Mostrato(c, k)) == Piano(t)) return false;
    return true;
}

// What a list's refusal calls a text typed into it: "numero" in a list of numbers (an invoice's:
// figures, perhaps parted by "/"), else "nome" (no list of the windows holds codes alone).
QString CosaNellaLista(const QComboBox* c)
{
    bool bNumeri = false;
    for (int i = 0; i < c->count(); ++i) {
        if (!ui::VoceCercabile(c, i)) continue;
        const QString t = Mostrato(c, i).trimmed();
        if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.isDigit() || ch == QLatin1Char('/'); }))
            return QStringLiteral("nome");
        bNumeri = true;
    }
    return bNumeri ? QStringLiteral("numero") : QStringLiteral("nome");
}

QRect SulloSchermo(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A box the pointer can reach: shown whole in its window (not scrolled away) and on the screen.
bool InVista(const QWidget* w)
{
    if (!w || !w->isVisible() || w->visibleRegion().boundingRect() != w->rect()) return false;
    const QScreen* schermo = w->screen();
    return schermo && schermo->geometry().contains(SulloSchermo(w));
}

// The line box of the window a click can land on, other than a list's own, that the open list
// does not cover.
QLineEdit* UnaRigaAltrove(QWidget* finestra, const QRect& tendina)
{
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain()) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e && e->window() == finestra && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
            !qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) &&
            !InUnaGriglia(e) && !tendina.intersects(SulloSchermo(e)) && InVista(e))
            return e;
    }
    return nullptr;
}

// What is left open by an action (a list, a menu) is closed with Esc before anything is clicked:
// a click never lands on a window covered by it.
void ChiudiTendine()
{
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        Tasto(Qt::Key_Escape);
}

// The walk of one window: its boxes by kind, each with its table of actions.
class Percorso
{
public:
    explicit Percorso(ScriptedDesktop* pDesk) : m_pDesk(pDesk) {}

    // What the walk did, by action: every action must have found boxes to act on somewhere.
    std::map<std::string, int> fatte;
    int nFinestre = 0;

    void Percorri(CDialog& d, int nProfondita)
    {
        if (nProfondita > 2) return;
        if (!MostraAttiva(&d)) {
            ADD_FAILURE() << typeid(d).name() << " not shown";
            return;
        }
        d.FireTimer(6);
        // An archive's first fill.
        if (dynamic_cast<ArchivioBase*>(&d)) d.FireTimer(1);
        Attendi();
        ChiudiTendine();
        ++nFinestre;
        SCOPED_TRACE(typeid(d).name());
        const bool bEditor = !m_strComando.isEmpty() && nProfondita == 2;
        if (bEditor) PrimoFuoco(d);
        const std::vector<Casella> caselle = CaselleInOrdine(&d);
        Rotelle(caselle);
        if (bEditor) GiroDiTab(d);
        // A record's editor opened by "Modifica" or "Duplica" has the boxes of its "Nuovo", walked
        // there.
        if (bEditor && m_strComando != QLatin1String("Nuovo")) return;
        // The editors of every archive, before the walk's typing narrows its list: a new record,
        // then its first record modified and copied.
        if (auto* a = dynamic_cast<ArchivioBase*>(&d); a && nProfondita == 1) {
            for (const auto& [id, comando] : {std::pair{int(ArchivioBase::IDC_NUOVO), "Nuovo"},
                                              std::pair{int(ArchivioBase::IDC_MODIFICA), "Modifica"},
                                              std::pair{int(ArchivioBase::IDC_DUPLICA), "Duplica"}}) {
                QWidget* b = d.GetDlgItem(id);
                if (!b || !InVista(b) || !b->isEnabled()) continue;
                if (id != ArchivioBase::IDC_NUOVO && !PrimaRiga(a)) {
                    ADD_FAILURE() << "no record to open by " << comando;
                    continue;
                }
                m_strComando = QString::fromLatin1(comando);
                const int nPrima = nFinestre;
                Clic(b);
                m_strComando.clear();
                MostraAttiva(&d);
                if (nFinestre > nPrima) ++fatte[std::string("editor ") + comando];
            }
        }
        Liste(d, caselle);
        Numeri(caselle);
        Figure(caselle);
        ChiudiTendine();
        Incolla(d);
        ChiudiTendine();
        Celle(d);
        ChiudiTendine();
    }

private:
    // A notch over every list and date the clerk has not entered yet, the one the window gave the
    // focus to included: nothing changes, and the focus stays where it was.
    void Rotelle(const std::vector<Casella>& caselle)
    {
        for (const Casella& c : caselle) {
            if (!c.w || c.tipo == Tipo::Numero || !InVista(c.w)) continue;
            const QString prima = Testo(c.w);
            const bool bFuoco = c.w->hasFocus();
            // One notch up: a date always has a day before the one it shows.
            Rotella(c.w, -1);
            if (!c.w) continue;
            EXPECT_EQ(Testo(c.w), prima) << "wheel over " << qPrintable(NomeCasella(c.w));
            EXPECT_EQ(c.w->hasFocus(), bFuoco) << "wheel over " << qPrintable(NomeCasella(c.w));
            ++fatte[bFuoco ? "rotella sulla casella col fuoco" : "rotella"];
        }
    }

    // An editor opens with the focus in its first box: the first the Tab order reaches (the
    // number of a document). A document whose client or supplier is not chosen yet sends the
    // number's focus on to that list.
    void PrimoFuoco(CDialog& d)
    {
        QWidget* primo = nullptr;
        for (QWidget* w = d.nextInFocusChain(); w && w != &d && !primo; w = w->nextInFocusChain())
            if (w->window() == &d && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !InUnaGriglia(w) && UnaCasella(w))
                primo = w;
        QWidget* fuoco = QApplication::focusWidget();
        const auto* lista = qobject_cast<QComboBox*>(fuoco);
        const bool bSceltaPrima = primo && NomeCasella(primo) == QStringLiteral("Numero") && lista &&
                                  lista->currentText().trimmed().isEmpty();
        EXPECT_TRUE(fuoco && (fuoco == primo || bSceltaPrima))
            << qPrintable(m_strComando) << ": the focus in " << (fuoco ? qPrintable(NomeCasella(fuoco)) : "nothing")
            << ", the first box is " << (primo ? qPrintable(NomeCasella(primo)) : "none");
        ++fatte["primo fuoco"];
    }
    // A box the clerk types or chooses in.
    static bool UnaCasella(const QWidget* w)
    {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
            return true;
        return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    }

    // The Tab cycle of an editor, from the box it opened in back to it: every stop a box, in
    // reading order (never back up its column or left along its row), every box the clerk can
    // type in reached (a date too), then the buttons that stand by themselves, OK and Annulla
    // last. The clerk's next word typed after a Tab into an empty box lands there: nothing
    // pressed, nothing opened. (A document without its client or supplier sends its number's
    // focus on to that list, which is required first: the boxes before it wait for it.)
    void GiroDiTab(CDialog& d)
    {
        const size_t nAperti = Aperti();
        QPointer<QWidget> inizio = Unita(QApplication::focusWidget());
        if (!inizio || inizio->window() != &d) {
            ADD_FAILURE() << qPrintable(m_strComando) << ": no box has the focus";
            return;
        }
        const auto* lista = qobject_cast<QComboBox*>(inizio.data());
        const bool bSceltaPrima = lista && lista->currentText().trimmed().isEmpty();
        std::vector<QPointer<QWidget>> fermate;
        QStringList viste;
        for (int i = 0; i < 200; ++i) {
            Tasto(Qt::Key_Tab);
            QWidget* f = Unita(QApplication::focusWidget());
            // Back where it began: also when the window sends the focus there (a box required
            // first, refused with its message and its list opened).
            bool bInizio = false;
            for (QWidget* p = f; p && !bInizio; p = p->parentWidget())
                bInizio = p == inizio;
            if (bInizio) break;
            if (!f || f->window() != &d) {
                ADD_FAILURE() << qPrintable(m_strComando) << ": Tab left the window after "
                              << qPrintable(viste.join(QStringLiteral(" > ")));
                return;
            }
            if (Aperti() != nAperti) {
                ADD_FAILURE() << qPrintable(m_strComando) << ": Tab to " << qPrintable(NomeCasella(f)) << " after "
                              << qPrintable(viste.join(QStringLiteral(" > "))) << ": "
                              << qPrintable(m_pDesk->boxTexts().mid(int(m_pDesk->boxes.size()) - 1).join(" | "));
                return;
            }
            if (!fermate.empty() && fermate.back() == f) {
                ADD_FAILURE() << qPrintable(m_strComando) << ": Tab stays in " << qPrintable(NomeCasella(f));
                return;
            }
            fermate.emplace_back(f);
            viste << NomeCasella(f);
            ParolaDopoIlTab(f);
            if (Aperti() != nAperti) {
                ADD_FAILURE() << qPrintable(m_strComando) << ": a word typed in " << qPrintable(NomeCasella(f)) << ": "
                              << qPrintable(m_pDesk->boxTexts().mid(int(m_pDesk->boxes.size()) - 1).join(" | "));
                return;
            }
        }
        ChiudiTendine();
        std::vector<QWidget*> giro{inizio};
        for (const QPointer<QWidget>& w : fermate)
            if (w) giro.push_back(w);
        // A cycle: read from the box after Annulla (an editor that opened in the list required
        // first meets the boxes before it after Annulla).
        std::vector<QWidget*> ultimi;
        for (int id : {IDOK, IDCANCEL})
            if (QWidget* b = d.GetDlgItem(id); b && b->isVisible() && b->isEnabled()) ultimi.push_back(b);
        if (!ultimi.empty())
            if (auto it = std::find(giro.begin(), giro.end(), ultimi.back()); it != giro.end())
                std::rotate(giro.begin(), it + 1, giro.end());
        QStringList nomi;
        for (QWidget* w : giro)
            nomi << (qobject_cast<QPushButton*>(w) ? QStringLiteral("[%1]").arg(w->property("text").toString())
                                                   : NomeCasella(w));
        const std::string traccia = (m_strComando + QStringLiteral(": ") + nomi.join(QStringLiteral(" > "))).toStdString();
        SCOPED_TRACE(traccia);

        // Boxes first, in reading order; then only buttons, OK and Annulla last.
        size_t nCaselle = 0;
        while (nCaselle < giro.size() && !qobject_cast<QPushButton*>(giro[nCaselle])) ++nCaselle;
        for (size_t k = nCaselle; k < giro.size(); ++k)
            EXPECT_TRUE(qobject_cast<QPushButton*>(giro[k])) << "after the buttons: " << qPrintable(NomeCasella(giro[k]));
        for (size_t k = 1; k < nCaselle; ++k)
            EXPECT_FALSE(PrimaNellaLettura(Rettangolo(d, giro[k]), Rettangolo(d, giro[k - 1])))
                << qPrintable(NomeCasella(giro[k])) << " after " << qPrintable(NomeCasella(giro[k - 1]));
        ASSERT_GE(giro.size(), ultimi.size());
        EXPECT_TRUE(std::equal(ultimi.begin(), ultimi.end(), giro.end() - ptrdiff_t(ultimi.size())))
            << "OK and Annulla are not the last";

        // Every box the clerk can type or choose in; while the list required first is empty, not
        // the boxes before it (Tab wraps to the number, which sends the focus back to the list).
        bool bPrimaDellInizio = bSceltaPrima;
        for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain()) {
            if (w == inizio) bPrimaDellInizio = false;
            if (w->window() != &d || !w->isVisible() || !w->isEnabled() || InUnaGriglia(w) || !UnaCasella(w) ||
                w->property("readOnly").toBool() || Unita(w) != w || bPrimaDellInizio)
                continue;
            EXPECT_TRUE(std::find(giro.begin(), giro.end(), w) != giro.end()) << "never reached: " << qPrintable(NomeCasella(w));
        }
        ++fatte[std::string("giro di Tab ") + m_strComando.toStdString()];
    }
    // The box a focus widget belongs to: a list's or a date's line is its box.
    static QWidget* Unita(QWidget* w)
    {
        if (w && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            return w->parentWidget();
        return w;
    }
    static QRect Rettangolo(CDialog& d, QWidget* w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); }
    // Whether b comes before a as the window is read: above it in its column, or left of it in
    // its row.
    static bool PrimaNellaLettura(const QRect& b, const QRect& a)
    {
        const bool bColonna = b.left() <= a.right() && a.left() <= b.right();
        const bool bRiga = b.top() <= a.bottom() && a.top() <= b.bottom();
        return (bColonna && b.bottom() < a.top()) || (bRiga && !bColonna && b.right() < a.left());
    }
    // A word with a space typed into an empty text box Tab stopped at: it lands there, and is
    // taken out again.
    void ParolaDopoIlTab(QWidget* f)
    {
        QPointer<QWidget> w = f;
        auto* riga = qobject_cast<QLineEdit*>(f);
        auto* testo = qobject_cast<QPlainTextEdit*>(f);
        auto* numero = qobject_cast<QS_Edit*>(f);
        const QString parola = QStringLiteral("Via Roma");
        // A box whose stop leaves room for the word.
        const bool bRiga = riga && !riga->isReadOnly() && riga->text().isEmpty() && !(numero && numero->IsNumberBox()) &&
                           riga->maxLength() >= parola.size() &&
                           (!riga->property("zlStop").isValid() || riga->property("zlStop").toInt() >= parola.size());
        if (!bRiga && !(testo && !testo->isReadOnly() && testo->toPlainText().isEmpty())) return;
        Digita(parola);
        if (!w) return;
        EXPECT_TRUE(w->hasFocus()) << qPrintable(NomeCasella(w));
        if (TestoDi(w) == parola) ++fatte["parola dopo il Tab"];
        Tasto(Qt::Key_A, Qt::ControlModifier);
        Tasto(Qt::Key_Delete);
    }

    // The archive's first row made current by a click on it, as the clerk picks the record.
    static bool PrimaRiga(ArchivioBase* a)
    {
        QS_ListCtrl* l = a->Lista();
        if (!l || l->GetItemCount() == 0) return false;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            if (l->visualRect(l->model()->index(0, c)).width() > 4) {
                ClicCella(l, 0, c);
                return l->m_nCurItem == 0;
            }
        return false;
    }

    void Liste(CDialog& d, const std::vector<Casella>& caselle)
    {
        bool bClicAltrove = false;
        for (const Casella& c : caselle) {
            ChiudiTendine();
            auto* lista = qobject_cast<QComboBox*>(c.w.data());
            if (!lista || !InVista(lista) || !lista->isEnabled()) continue;
            if (c.tipo == Tipo::Lista) {
                NomeConLoSpazio(lista);
                Svista(lista);
                UltimaLetteraSbagliata(lista);
                NomeIntero(lista);
                if (!bClicAltrove) bClicAltrove = ClicAltrove(d, lista);
            } else {
                PrimoClic(lista);
                ListaScrivibileAperta(lista);
            }
        }
    }

    // A name with a space typed into the list opened by a click, then Tab: the entry it begins,
    // the list closed.
    void NomeConLoSpazio(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        QString voce;
        const QString digitato = ::NomeConLoSpazio(lista, &voce);
        if (digitato.isEmpty()) return;
        const QString nome = NomeCasella(lista);
        Clic(lista);
        Digita(digitato);
        Tasto(Qt::Key_Tab);
        if (!lista) return;
        EXPECT_EQ(lista->currentText(), voce) << qPrintable(nome) << " typed " << qPrintable(digitato);
        EXPECT_FALSE(lista->view()->isVisible()) << qPrintable(nome);
        ++fatte["nome con lo spazio"];
    }

    // What the window showed and opened so far: message boxes and windows.
    size_t Aperti() const { return m_pDesk->boxes.size() + m_pDesk->modals.size(); }

    // The list clicked open and `testo` typed (at the clerk's pace when `bAlRitmo`): nothing
    // asked, nothing opened.
    bool DigitaNellaLista(QComboBox* pLista, const QString& testo, bool bAlRitmo = false)
    {
        QPointer<QComboBox> lista(pLista);
        const size_t prima = Aperti();
        Clic(lista);
        if (!lista) return false;
        if (bAlRitmo)
            DigitaAlRitmo(testo);
        else
            xreale::Digita(testo);
        if (!lista) return false;
        EXPECT_EQ(Aperti(), prima) << qPrintable(NomeCasella(lista)) << " typed " << qPrintable(testo) << ": "
                                   << qPrintable(m_pDesk->boxTexts().join(" | "));
        return true;
    }
    static QString Corrente(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : Mostrato(c, c->currentIndex()); }
    // Tab settles the entry shown: the box keeps it, unless the window answered the choice with
    // a question or a window of its own (an archive whose filter then finds nothing offers to
    // clear it).
    void TabLaTiene(QPointer<QComboBox>& lista, const QString& voce, const QString& come)
    {
        const size_t prima = Aperti();
        Tasto(Qt::Key_Tab);
        if (lista && Aperti() == prima) {
            EXPECT_EQ(Corrente(lista), voce) << qPrintable(come) << ", Tab";
        }
    }
    void CodiceNascosto(const QComboBox* lista)
    {
        const auto* qs = qobject_cast<const QS_ComboBox*>(lista);
        if (qs && qs->currentIndex() >= 0 && Mostrato(qs, qs->currentIndex()) != qs->itemText(qs->currentIndex()))
            ++fatte["codice nascosto"];
    }

    // A name with its apostrophe or accent left out ("Santanna" for "Sant'Anna", "Societa" for
    // "Società"), typed up to the letter after the slip: the entry shown, then taken by Tab.
    void Svista(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        for (int i = 0; i < lista->count() && i < 400; ++i) {
            const QString t = Mostrato(lista, i);
            const qsizetype slip = std::find_if(t.cbegin(), t.cend(), [](QChar ch) {
                                       return ch == QLatin1Char('\'') || ch.decompositionTag() == QChar::Canonical;
                                   }) - t.cbegin();
            if (slip >= t.size() || !Raggiungibile(lista, i)) continue;
            // Typed past the slip, to the next letter.
            const QString digitato = Piano(t.left(slip + 2));
            const QString nome = NomeCasella(lista) + QStringLiteral(" typed ") + digitato;
            if (!DigitaNellaLista(lista, digitato, true)) return;
            EXPECT_EQ(Corrente(lista), t) << qPrintable(nome);
            // Shown as typed, the rest of the name after it.
            const QString vista = ui::TestoInVista(lista);
            EXPECT_TRUE(vista.startsWith(digitato) && Piano(vista) == Piano(t)) << qPrintable(nome) << ": " << qPrintable(vista);
            EXPECT_FALSE(ui::RicercaSenzaEsito(lista)) << qPrintable(nome);
            CodiceNascosto(lista);
            TabLaTiene(lista, t, nome);
            ++fatte["svista"];
            return;
        }
    }

    // A name whose last letter is wrong, and one that finds nothing from its first letter: the
    // box shows the text as typed, in red, and no entry; Tab settles nothing (a word naming the
    // box, the focus and the text kept); Esc gives the text up and puts back the entry the box had.
    void UltimaLetteraSbagliata(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        // The shortest name: a few keys.
        int nCorto = -1;
        for (int i = 0; i < lista->count() && i < 400; ++i)
            if (Raggiungibile(lista, i) && (nCorto < 0 || Mostrato(lista, i).size() < Mostrato(lista, nCorto).size()))
                nCorto = i;
        if (nCorto < 0) return;
        const QString prima = Piano(Mostrato(lista, nCorto)).chopped(1);
        const auto trova = [&](const QString& p) {
            for (int k = 0; k < lista->count(); ++k)
                if (Piano(Mostrato(lista, k)).startsWith(p)) return true;
            return false;
        };
        QString sbagliato, daCapo;
        for (const QChar ch : QStringLiteral("qxzjkw")) {
            if (sbagliato.isEmpty() && !trova(prima + ch)) sbagliato = prima + ch;
            if (daCapo.isEmpty() && !trova(QString(ch))) daCapo = QString(ch) + QStringLiteral("anetti");
        }
        for (const QString& digitato : {sbagliato, daCapo}) {
            if (digitato.isEmpty()) continue;
            const QString nome = NomeCasella(lista) + QStringLiteral(" typed ") + digitato;
            const QString voce = Corrente(lista);
            if (!DigitaNellaLista(lista, digitato)) return;
            EXPECT_EQ(ui::TestoInVista(lista), digitato) << qPrintable(nome);
            EXPECT_TRUE(ui::RicercaSenzaEsito(lista)) << qPrintable(nome);
            EXPECT_EQ(Corrente(lista), voce) << qPrintable(nome);
            const size_t nAperti = Aperti();
            Tasto(Qt::Key_Tab);
            if (!lista) return;
            ASSERT_EQ(Aperti(), nAperti + 1) << qPrintable(nome);
            const QString cosa = CosaNellaLista(lista);
            EXPECT_EQ(m_pDesk->boxes.back().text,
                      QStringLiteral("%3 \"%1\" non trovato in \"%2\".\nCorreggere il %4 o sceglierlo dall'elenco.")
                          .arg(digitato, NomeCasella(lista), cosa.left(1).toUpper() + cosa.mid(1), cosa))
                << qPrintable(nome);
            EXPECT_TRUE(lista->hasFocus()) << qPrintable(nome);
            EXPECT_EQ(ui::TestoInVista(lista), digitato) << qPrintable(nome);
            // (Each letter refused says so once.)
            const size_t nLettere =
                m_finestreLettere.insert(lista->window()).second ? LettereRifiutate(lista, digitato) : 0;
            if (!lista) return;
            Tasto(Qt::Key_Escape);
            if (!lista) return;
            EXPECT_TRUE(lista->isVisible()) << qPrintable(nome) << ": Esc closed the window";
            EXPECT_FALSE(ui::RicercaSenzaEsito(lista)) << qPrintable(nome);
            EXPECT_EQ(Corrente(lista), voce) << qPrintable(nome);
            EXPECT_EQ(Aperti(), nAperti + 1 + nLettere) << qPrintable(nome);
            ++fatte[digitato == daCapo ? "nulla dalla prima lettera" : "ultima lettera sbagliata"];
        }
    }

    // The Alt+letter of every button of the window, once per window, while the list holds a name
    // that finds no entry: each is refused as a click on its button is, with one message and
    // nothing run, asked or opened after it; the list keeps the name and the focus.
    // How many letters were pressed.
    size_t LettereRifiutate(QPointer<QComboBox>& lista, const QString& digitato)
    {
        QWidget* finestra = lista->window();
        std::vector<QKeyCombination> lettere;
        for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>())
            if (b->window() == finestra && b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty() &&
                std::find(lettere.begin(), lettere.end(), b->shortcut()[0]) == lettere.end())
                lettere.push_back(b->shortcut()[0]);
        const size_t prima = Aperti();
        const QString nome = NomeCasella(lista);
        for (const QKeyCombination& k : lettere) {
            const size_t n = Aperti();
            Tasto(k.key(), k.keyboardModifiers());
            if (!lista) return 0;
            EXPECT_EQ(Aperti(), n + 1) << qPrintable(nome) << " " << qPrintable(QKeySequence(k).toString()) << ": "
                                       << qPrintable(m_pDesk->boxTexts().mid(int(m_pDesk->boxes.size()) - 2).join(" | "));
            EXPECT_TRUE(lista->hasFocus()) << qPrintable(nome) << " " << qPrintable(QKeySequence(k).toString());
            EXPECT_EQ(ui::TestoInVista(lista), digitato) << qPrintable(nome) << " " << qPrintable(QKeySequence(k).toString());
            ++fatte["lettera rifiutata"];
        }
        // A button its letter pressed shows it pressed for a moment before it acts.
        QEventLoop pausa;
        QTimer::singleShot(200, &pausa, &QEventLoop::quit);
        pausa.exec();
        Attendi();
        if (lista) {
            EXPECT_EQ(Aperti(), prima + lettere.size()) << qPrintable(nome) << ": "
                                                        << qPrintable(m_pDesk->boxTexts().join(" | "));
        }
        return lettere.size();
    }

    // A whole name that begins a longer one ("Villa Rosa", "Villa Rosa Nuova"; "Bonifico 30gg",
    // "Bonifico 30/60gg"): each typed whole is itself.
    void NomeIntero(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        for (int i = 0; i < lista->count() && i < 400; ++i) {
            if (!Raggiungibile(lista, i)) continue;
            const QString breve = Piano(Mostrato(lista, i));
            const qsizetype spazio = breve.indexOf(QLatin1Char(' '));
            if (spazio < 0) continue;
            // Another name that shares this one's first word and more.
            int lungo = -1;
            for (int k = 0; k < lista->count() && lungo < 0; ++k) {
                const QString altro = Piano(Mostrato(lista, k));
                if (k != i && Raggiungibile(lista, k) && altro.size() > breve.size() &&
                    altro.left(spazio + 2) == breve.left(spazio + 2))
                    lungo = k;
            }
            if (lungo < 0) continue;
            for (const int v : {i, lungo}) {
                const QString voce = Mostrato(lista, v);
                const QString nome = NomeCasella(lista) + QStringLiteral(" typed ") + Piano(voce);
                if (!DigitaNellaLista(lista, Piano(voce))) return;
                EXPECT_EQ(Corrente(lista), voce) << qPrintable(nome);
                CodiceNascosto(lista);
                TabLaTiene(lista, voce, nome);
                if (!lista) return;
            }
            ++fatte["nome intero"];
            return;
        }
    }

    // The first cell list of names of every grid (an article's name, a site, a note): the name of
    // an entry typed with its apostrophes and accents left out finds it, and Tab takes it: no
    // "non trovato", nothing asked or opened while it is typed.
    void Celle(CDialog& d)
    {
        for (QS_ListCtrl* l : d.findChildren<QS_ListCtrl*>()) {
            if (!InVista(l) || !l->isEnabled() || l->GetItemCount() == 0 || !(l->GetStyle() & LVS_EDITLABELS)) continue;
            QPointer<QS_ListCtrl> griglia(l);
            for (int c = 0; griglia && c < griglia->GetColumnCount(); ++c) {
                if (griglia->GetColumnWidth(c) < 10) continue;
                const size_t prima = Aperti();
                ClicCella(griglia, 0, c);
                if (!griglia) return;
                QPointer<QS_ListInPlaceCombo> cella = qobject_cast<QS_ListInPlaceCombo*>(griglia->GetInPlaceEditor());
                if (!cella || !cella->m_bNomi || Aperti() != prima) {
                    ChiudiTendine();
                    if (griglia && griglia->GetInPlaceEditor()) Tasto(Qt::Key_Escape);
                    continue;
                }
                int v = -1;
                for (int i = 0; i < cella->count() && v < 0; ++i)
                    if (Raggiungibile(cella, i) && Mostrato(cella, i).contains(QLatin1Char(' '))) v = i;
                if (v < 0) {
                    Tasto(Qt::Key_Escape);
                    continue;
                }
                const QString voce = cella->itemText(v);
                // Its first word and the next letter: a beginning, with what a slip leaves out.
                const QString digitato = Piano(voce.left(voce.indexOf(QLatin1Char(' ')) + 2));
                const size_t nMessaggi = m_pDesk->boxes.size();
                DigitaAlRitmo(digitato);
                EXPECT_EQ(Aperti(), prima) << "cell " << c << " typed " << qPrintable(digitato);
                if (cella) {
                    EXPECT_EQ(cella->view()->currentIndex().data().toString(), voce) << "cell " << c;
                }
                Tasto(Qt::Key_Tab);
                if (!griglia) return;
                EXPECT_EQ(griglia->GetInPlaceEditor(), nullptr) << "cell " << c << " left open by Tab";
                for (size_t k = nMessaggi; k < m_pDesk->boxes.size(); ++k)
                    EXPECT_FALSE(m_pDesk->boxes[k].text.contains(QStringLiteral("non trovato")))
                        << qPrintable(m_pDesk->boxes[k].text);
                ++fatte["cella di nomi"];
                ChiudiTendine();
                break;
            }
        }
    }

    // Open, then a click on a line box the open list leaves in sight: the list closes, the line
    // box takes the focus, the list keeps its entry.
    bool ClicAltrove(CDialog& d, QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        if (lista->count() < 2) return false;
        const QString nome = NomeCasella(lista);
        const QString prima = lista->currentText();
        Clic(lista);
        if (!lista) return false;
        if (!lista->view()->isVisible()) return false; // a list that opens a window of its own
        QPointer<QLineEdit> altrove = UnaRigaAltrove(&d, SulloSchermo(lista->view()->window()));
        if (!altrove) {
            ChiudiTendine();
            return false;
        }
        const size_t nMessaggi = m_pDesk->boxes.size();
        Clic(altrove);
        if (!lista || !altrove) return true;
        EXPECT_FALSE(lista->view()->isVisible()) << qPrintable(nome);
        // Unless the window answered the click with a message of its own (a box that wants another
        // filled first), the box clicked has the focus.
        if (m_pDesk->boxes.size() == nMessaggi) {
            EXPECT_TRUE(altrove->hasFocus()) << qPrintable(nome) << ", clicked " << qPrintable(NomeCasella(altrove));
        }
        EXPECT_EQ(lista->currentText(), prima) << qPrintable(nome);
        ++fatte["clic altrove"];
        return true;
    }

    // The first click in the middle of the text as it was on entry selects it: what is typed
    // replaces it.
    void PrimoClic(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        if (lista->currentText().isEmpty()) return;
        const QString nome = NomeCasella(lista);
        Clic(lista->lineEdit());
        Digita(QStringLiteral("Zq"));
        if (!lista) return;
        EXPECT_EQ(lista->currentText(), QStringLiteral("Zq")) << qPrintable(nome);
        ++fatte["primo clic"];
    }

    // The open list searched as typed; Tab takes the entry found.
    void ListaScrivibileAperta(QComboBox* pLista)
    {
        QPointer<QComboBox> lista(pLista);
        const QString nome = NomeCasella(lista);
        for (int i = 0; i < lista->count() && i < 50; ++i) {
            const QString voce = lista->itemText(i);
            if (!Digitabile(voce)) continue;
            qsizetype n = 1;
            while (n < voce.size() && PrimaCheIniziaCon(lista, voce.left(n)) != i)
                ++n;
            if (PrimaCheIniziaCon(lista, voce.left(n)) != i) continue;
            Clic(lista->lineEdit());
            Tasto(Qt::Key_Down, Qt::AltModifier);
            if (!lista || !lista->view()->isVisible()) return;
            Digita(voce.left(n));
            Tasto(Qt::Key_Tab);
            if (!lista) return;
            EXPECT_EQ(lista->currentText(), voce) << qPrintable(nome);
            EXPECT_FALSE(lista->view()->isVisible()) << qPrintable(nome);
            ++fatte["lista scrivibile aperta"];
            return;
        }
    }

    // The first number box of the window that refuses a word: refused as it is left, the focus
    // kept, then the figure typed replaces the word whole.
    void Numeri(const std::vector<Casella>& caselle)
    {
        for (const Casella& c : caselle) {
            QPointer<QS_Edit> e = qobject_cast<QS_Edit*>(c.w.data());
            if (c.tipo != Tipo::Numero || !e || !InVista(e) || !e->isEnabled()) continue;
            ChiudiTendine();
            const QString nome = NomeCasella(e);
            const size_t nMessaggi = m_pDesk->boxes.size();
            Clic(e);
            Tasto(Qt::Key_A, Qt::ControlModifier);
            Digita(QStringLiteral("abc"));
            Tasto(Qt::Key_Tab);
            if (!e) return;
            if (m_pDesk->boxes.size() == nMessaggi) continue; // a box that keeps any text
            EXPECT_TRUE(e->hasFocus()) << qPrintable(nome);
            Digita(QStringLiteral("12"));
            if (!e) return;
            EXPECT_EQ(e->text(), QStringLiteral("12")) << qPrintable(nome);
            ++fatte["rifiuto e cifra"];
            return;
        }
    }

    // The messages shown since the n-th.
    QStringList DettiDa(size_t n) const
    {
        QStringList l;
        for (size_t i = n; i < m_pDesk->boxes.size(); ++i)
            l << m_pDesk->boxes[i].text;
        return l;
    }

    // Every percentage, amount, price and quantity box: a figure past the kind's bounds refused as
    // the box is left, by its own message naming it and the bounds, the focus kept; the figure the
    // office types then taken. A box whose label shows a percentage is one (or a mark-up), the
    // boxes of money are amounts, of a price or a cost prices, of a quantity quantities.
    void Figure(const std::vector<Casella>& caselle)
    {
        for (const Casella& c : caselle) {
            QPointer<QS_Edit> e = qobject_cast<QS_Edit*>(c.w.data());
            if (c.tipo != Tipo::Numero || !e) continue;
            const QString nome = NomeCasella(e);
            if (nome.contains(QLatin1Char('%'))) {
                EXPECT_TRUE(e->Tipo() == TipoNumero::Percentuale ||
                            (e->Tipo() == TipoNumero::Ricarico && nome.startsWith(QStringLiteral("Ricarico"))))
                    << qPrintable(nome) << " is no percentage box";
            }
            for (const char* importo : {"Avere Iniziale", "Sconto ulteriore", "Sp Trasporto/varie", "Importo"}) {
                if (nome == QLatin1String(importo)) {
                    EXPECT_TRUE(e->Tipo() == TipoNumero::Importo) << qPrintable(nome) << " is no amount box";
                }
            }
            if (nome.startsWith(QStringLiteral("Prezzo")) || nome.startsWith(QStringLiteral("Costo"))) {
                EXPECT_TRUE(e->Tipo() == TipoNumero::Prezzo) << qPrintable(nome) << " is no price box";
            }
            for (const char* quantita : {"Quantita", "Carico Iniziale", "Scorta Minima", "Q.ta x Collo"}) {
                if (nome == QLatin1String(quantita)) {
                    EXPECT_TRUE(e->Tipo() == TipoNumero::Quantita) << qPrintable(nome) << " is no quantity box";
                }
            }
            if (!InVista(e) || !e->isEnabled()) continue;
            if (e->Tipo() == TipoNumero::Percentuale) {
                const QString f = QStringLiteral("ATTENZIONE! \n%1 in \"") + nome + QStringLiteral("\" è fuori dai limiti: da 0 a 100.");
                Limiti(e, {{QStringLiteral("220"), f.arg(QStringLiteral("220"))}, {QStringLiteral("-22"), f.arg(QStringLiteral("-22"))}},
                       QStringLiteral("22,5"));
                ++fatte["percentuale"];
            } else if (e->Tipo() == TipoNumero::Importo) {
                Limiti(e,
                       {{QStringLiteral("99.999.999.999.999"),
                         QStringLiteral("ATTENZIONE! \nL'importo in \"") + nome + QStringLiteral("\" supera il massimo di 999.999.999,99.")},
                        {QStringLiteral("-150"),
                         QStringLiteral("ATTENZIONE! \n-150 in \"") + nome + QStringLiteral("\" è negativo: l'importo va da 0 a 999.999.999,99.")}},
                       QStringLiteral("1.500,00"));
                ++fatte["importo"];
            } else if (e->Tipo() == TipoNumero::Prezzo) {
                Limiti(e, {{QStringLiteral("-5"), QStringLiteral("ATTENZIONE! \n-5 in \"") + nome + QStringLiteral("\" è troppo piccolo: il minimo è 0.")}},
                       QStringLiteral("12,50"));
                ++fatte["prezzo"];
            } else if (e->Tipo() == TipoNumero::Quantita) {
                Limiti(e,
                       {{QStringLiteral("1.000.000"),
                         QStringLiteral("ATTENZIONE! \n1.000.000 in \"") + nome + QStringLiteral("\" è fuori dai limiti: da -999.999 a 999.999.")},
                        {QStringLiteral("2,5555"),
                         QStringLiteral("ATTENZIONE! \n2,5555 in \"") + nome +
                             QStringLiteral("\" ha più di 3 decimali: una quantità si scrive con 3 decimali al massimo (come 1.234,567).")}},
                       QStringLiteral("12,345"));
                ++fatte["quantita"];
            }
        }
    }

    void Limiti(QS_Edit* pCasella, const std::vector<std::pair<QString, QString>>& rifiutati, const QString& preso)
    {
        QPointer<QS_Edit> e = pCasella;
        const QString nome = NomeCasella(e);
        ChiudiTendine();
        for (const auto& [digitato, rifiuto] : rifiutati) {
            const size_t n = m_pDesk->boxes.size();
            Clic(e);
            Tasto(Qt::Key_A, Qt::ControlModifier);
            Digita(digitato);
            Tasto(Qt::Key_Tab);
            if (!e) return;
            EXPECT_TRUE(DettiDa(n).contains(rifiuto)) << qPrintable(nome) << " typed " << qPrintable(digitato) << ": "
                                                      << qPrintable(DettiDa(n).join(QLatin1Char('|')));
            EXPECT_TRUE(e->hasFocus()) << qPrintable(nome) << " typed " << qPrintable(digitato);
        }
        // Typed over the refused figure, which the box selected.
        const size_t n = m_pDesk->boxes.size();
        Digita(preso);
        Tasto(Qt::Key_Tab);
        if (!e) return;
        for (const QString& t : DettiDa(n))
            EXPECT_FALSE(t.contains(QStringLiteral("fuori dai limiti")) || t.contains(QStringLiteral("supera il massimo")) ||
                         t.contains(QStringLiteral("è negativo")) || t.contains(QStringLiteral("troppo piccolo")) ||
                         t.contains(QStringLiteral("decimali")))
                << qPrintable(nome) << " typed " << qPrintable(preso) << ": " << qPrintable(t);
        EXPECT_TRUE(e->Rifiuto().isEmpty()) << qPrintable(nome) << " holds " << qPrintable(e->text());
    }

    // The first box of each text kind (a line, a multi-line box, an editable list's line, a date)
    // gets five million characters by Ctrl+V, Shift+Ins, the middle button (the X selection) and its
    // right-click menu's "Incolla":
    // each takes no more than its stop and says so in a short message; a date refuses the text
    // whole. A name with a NUL and a right-to-left override pasted by the middle button into the
    // line box loses both, and the box says so.
    void Incolla(CDialog& d)
    {
        // Each kind's boxes in the order Tab visits them: the first that keeps the focus a click
        // gives it (a window may send the clerk to another box first) is pasted into.
        std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> righe, testi, liste;
        std::vector<QPointer<QS_DateCtrl>> date;
        for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain()) {
            if (w->window() != &d || !InVista(w) || !w->isEnabled() || InUnaGriglia(w)) continue;
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->isEditable() && c->lineEdit() && InVista(c->lineEdit())) liste.emplace_back(c, c->lineEdit());
            } else if (auto* q = qobject_cast<QS_DateCtrl*>(w)) {
                if (!q->isReadOnly()) date.emplace_back(q);
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                if (!p->isReadOnly()) testi.emplace_back(p, p->viewport());
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                auto* n = qobject_cast<QS_Edit*>(e);
                if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
                    !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !(n && n->IsNumberBox()))
                    righe.emplace_back(e, e);
            }
        }
        const QString enorme = QStringLiteral("Impresa ") + QString(5'000'000 - 8, u'x');
        QPointer<QLineEdit> riga;
        for (const auto& [w, punto] : righe)
            if (IncollaTesto(w, punto, enorme)) {
                riga = qobject_cast<QLineEdit*>(w.data());
                break;
            }
        for (const auto& [w, punto] : testi)
            if (IncollaTesto(w, punto, enorme)) break;
        for (const auto& [w, punto] : liste)
            if (IncollaTesto(w, punto, enorme)) break;
        for (const QPointer<QS_DateCtrl>& data : date)
            if (IncollaData(data, enorme)) break;
        if (riga) Invisibili(riga);
    }

    // A click on the box at `punto`: whether the box has the focus after it.
    bool Entra(QWidget* w, QWidget* punto)
    {
        ChiudiTendine();
        if (!w || !punto) return false;
        Clic(punto);
        return w && w->hasFocus();
    }

    static QString TestoDi(QWidget* w)
    {
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
        return Testo(w);
    }

    // Emptied by the keys, the text held before typed back where the keyboard can type it.
    void Svuota(QWidget* w, const QString& prima)
    {
        Tasto(Qt::Key_A, Qt::ControlModifier);
        Tasto(Qt::Key_Delete);
        if (w && Digitabile(prima)) Digita(prima);
    }

    // The ways a text is pasted: the keys, the middle button's paste of the X selection and the
    // right-click menu's "Incolla".
    static constexpr const char* kVie[] = {"Ctrl+V", "Maiusc+Ins", "centrale", "menu"};

    // `enorme` pasted by `via` into the box that has the focus, the middle button over `punto`:
    // the messages it gave, each short.
    QStringList IncollaPer(const char* via, QWidget* punto, const QString& enorme)
    {
        QApplication::clipboard()->setText(enorme);
        QApplication::clipboard()->setText(enorme, QClipboard::Selection);
        const size_t n = m_pDesk->boxes.size();
        if (via[0] == 'C')
            Tasto(Qt::Key_V, Qt::ControlModifier);
        else if (via[0] == 'M')
            Tasto(Qt::Key_Insert, Qt::ShiftModifier);
        else if (via[0] == 'm')
            EXPECT_TRUE(ScegliDalMenu(punto, QKeySequence::Paste)) << "no \"Incolla\" in the menu";
        else
            ClicCentrale(punto);
        const QStringList detti = DettiDa(n);
        for (const QString& t : detti)
            EXPECT_LT(t.size(), 300) << via << ": " << qPrintable(t.left(300));
        return detti;
    }

    // A paste by each way into `casella`, clicked at `punto`; false when the box does not keep
    // the focus a click gives it.
    bool IncollaTesto(QWidget* pCasella, QWidget* dove, const QString& enorme)
    {
        QPointer<QWidget> w = pCasella;
        QPointer<QWidget> punto = dove;
        const QString nome = NomeCasella(pCasella);
        const QString prima = TestoDi(w);
        if (!Entra(w, punto)) return false;
        for (const char* via : kVie) {
            if (!Entra(w, punto)) return true;
            Tasto(Qt::Key_A, Qt::ControlModifier);
            Tasto(Qt::Key_Delete);
            const QStringList detti = IncollaPer(via, punto, enorme);
            if (!w) return true;
            EXPECT_TRUE(detti.filter(QStringLiteral("caratteri incollati non sono entrati")).size() == 1)
                << qPrintable(nome) << " " << via << ": " << qPrintable(detti.join(QLatin1Char('|')).left(1000));
            EXPECT_LE(TestoDi(w).size(), kCaratteriInCasella) << qPrintable(nome) << " " << via;
            ++fatte[std::string("incolla ") + via];
        }
        if (Entra(w, punto)) Svuota(w, prima);
        return true;
    }

    bool IncollaData(QS_DateCtrl* pData, const QString& enorme)
    {
        QPointer<QS_DateCtrl> data = pData;
        const QString nome = NomeCasella(data);
        QPointer<QLineEdit> riga = data->findChild<QLineEdit*>();
        if (!Entra(data, riga)) return false;
        const QString rifiuto = QStringLiteral("ATTENZIONE! \n\"%1\" contiene una data di al massimo 10 caratteri: il testo "
                                               "incollato ne ha 5.000.000 (\"Impresa %2…\").\nResta la data di prima.")
                                    .arg(nome, QString(kCaratteriMostrati - 8, u'x'));
        for (const char* via : kVie) {
            if (!Entra(data, riga)) return true;
            const QString prima = data->DisplayedText();
            const QStringList detti = IncollaPer(via, riga, enorme);
            if (!data) return true;
            EXPECT_TRUE(detti.contains(rifiuto)) << qPrintable(nome) << " " << via << ": "
                                                 << qPrintable(detti.join(QLatin1Char('|')).left(1000));
            EXPECT_EQ(data->DisplayedText(), prima) << qPrintable(nome) << " " << via;
            ++fatte[std::string("data ") + via];
            ChiudiTendine();
        }
        return true;
    }

    void Invisibili(QLineEdit* pRiga)
    {
        QPointer<QLineEdit> riga = pRiga;
        const QString nome = NomeCasella(riga);
        const QString prima = riga->text();
        const QString nitido = QStringLiteral("Rossi Impianti Srl");
        const int nStop = riga->property("zlStop").toInt();
        if (!Entra(riga, riga)) return;
        Tasto(Qt::Key_A, Qt::ControlModifier);
        Tasto(Qt::Key_Delete);
        QApplication::clipboard()->setText(QStringLiteral("Rossi") + QChar(u'\0') + QStringLiteral(" Impianti\u202E Srl"),
                                           QClipboard::Selection);
        const size_t n = m_pDesk->boxes.size();
        ClicCentrale(riga);
        if (!riga) return;
        EXPECT_EQ(riga->text(), nitido.left(nStop)) << qPrintable(nome);
        EXPECT_EQ(DettiDa(n).filter(QStringLiteral("caratteri di controllo invisibili: 2 sono stati tolti")).size(), 1)
            << qPrintable(nome) << ": " << qPrintable(DettiDa(n).join(QLatin1Char('|')));
        ++fatte["invisibili"];
        if (Entra(riga, riga)) Svuota(riga, prima);
    }

    ScriptedDesktop* m_pDesk;
    // The windows whose buttons' letters were pressed with a name that finds no entry.
    std::set<const QWidget*> m_finestreLettere;
    // The archive command whose editor is opening.
    QString m_strComando;
};

// Every modal window is walked before it ends; a window a walk opens in turn is only looked at.
class DesktopPercorso : public ScriptedDesktop
{
public:
    Percorso* pPercorso = nullptr;
    int nProfondita = 0;

    int runModal(QDialog& dialog) override
    {
        auto* cd = dynamic_cast<CDialog*>(&dialog);
        const bool bMessaggio = dynamic_cast<DlgMesage*>(&dialog) || dynamic_cast<DlgMesageConf*>(&dialog);
        if (cd && pPercorso && !bMessaggio) {
            cd->InitDialog();
            if (!cd->IsEnded()) {
                ++nProfondita;
                pPercorso->Percorri(*cd, nProfondita);
                --nProfondita;
                if (!cd->IsEnded()) cd->EndDialog(IDCANCEL);
            }
            dialog.hide();
        }
        return ScriptedDesktop::runModal(dialog);
    }
};

class FinestreX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // Lists whose names share their first words, as the office's clients and sites do.
        const QString id = cliente(QStringLiteral("Cliente prova 01"));
        cliente(QStringLiteral("Cliente prova 23"));
        cliente(QStringLiteral("Rossi Mario"));
        const QString cant = cantiere(QStringLiteral("Villa Bellucci"), id);
        cantiere(QStringLiteral("Villa Rosa"), id);
        // Names the hand types with a slip, names that begin others, as the office's have.
        cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
        cliente(QStringLiteral("Società Edile Nicolò"));
        cantiere(QStringLiteral("Villa Rosa Nuova"), id);
        exec(QStringLiteral("INSERT INTO TIPOPAG (NOME) VALUES ('Bonifico 30/60gg')"));
        articolo(QStringLiteral("MB"), QStringLiteral("Malta bastarda"));
        articolo(QStringLiteral("MC"), QStringLiteral("Malta cementizia"));
        servizio(QStringLiteral("MO-ELE"), QStringLiteral("Montaggio elettrico"));
        // A record in every archive, for its "Modifica" and "Duplica"; dated a few days before the
        // program's today, inside every date filter.
        COleDateTime::SetClockForTests(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
        const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Idraulica Srl', '0', 1)"));
        const QString forn = ultimo("FORNITORI");
        exec({QStringLiteral("INSERT INTO PREVENTIVI (COD, IDCL, IDCANT, CONF, DATA) VALUES ('P1', %1, %2, FALSE, "
                             "#2027/01/15#)")
                  .arg(id, cant),
              QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, DATASC) VALUES "
                             "(%1, #2027/01/15#, '0001', 20, 4.4, 24.4, %2, #2027/02/15#)")
                  .arg(id, cant)});
        const QString fatt = ultimo("FATTUREV");
        exec({QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDARTSER, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, "
                             "NOME, MISURA, IDCANT) VALUES (%1, 1, %2, 1, 20, 20, 22, 24.4, 'Cavo', 'PZ', %3)")
                  .arg(fatt, art, cant),
              QStringLiteral("INSERT INTO FATTUREVP (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                             "#2027/01/15#, '0001', 20, 4.4, 24.4, %2)")
                  .arg(id, cant),
              QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, IMPONIBILE, IVA, TOTALE) VALUES "
                             "(#2027/01/15#, '0001', 0, %1, 1, 0, 0, 0)")
                  .arg(cant),
              QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IMPONIBILE, IVA, TOTALE, IDFATT) VALUES ('0001', "
                             "#2027/01/16#, 0, 0, 0, %1)")
                  .arg(fatt),
              QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (%1, 'Cliente "
                             "prova 01', #2027/01/18#, 10, 'bonifico', 2)")
                  .arg(fatt),
              QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
                             "VALUES ('B7', #2027/01/15#, '0001', 0, 0, 0, %1, 0)")
                  .arg(forn),
              QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR) VALUES (#2027/01/15#, "
                             "'F9', 0, 0, 0, %1)")
                  .arg(forn),
              QStringLiteral("INSERT INTO FATTACQS (IDFOR, IDCANT, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (%1, %2, "
                             "#2027/01/15#, 'S9', 0, 0, 0)")
                  .arg(forn, cant),
              QStringLiteral("INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (1, 'Cliente prova 01', #2027/01/15#)")});
        desk.reset();
        auto percorso = std::make_unique<DesktopPercorso>();
        m_percorso = std::make_unique<Percorso>(percorso.get());
        percorso->pPercorso = m_percorso.get();
        desk = std::move(percorso);
    }
    void TearDown() override
    {
        Attendi();
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
        m_percorso.reset();
    }

    std::unique_ptr<Percorso> m_percorso;
};

} // namespace

TEST_F(FinestreX, OgniCasellaDiOgniFinestraRispondeAllaManoSecondoIlSuoTipo)
{
    QElapsedTimer tempo;
    tempo.start();
    DlgArchivi principale;
    principale.InitDialog();
    ASSERT_TRUE(MostraAttiva(&principale));
    int nPulsanti = 0;
    for (int id : DlgArchivi::PulsantiFinestre()) {
        QWidget* b = principale.GetDlgItem(id);
        ASSERT_NE(b, nullptr) << id;
        if (!b->isVisible()) continue;
        ++nPulsanti;
        Clic(b);
        ASSERT_TRUE(MostraAttiva(&principale));
    }
    // Only told: the walk's pace is the machine's, never a reason to fail.
    std::fprintf(stderr, "walk: %d windows in %lld ms\n", m_percorso->nFinestre, static_cast<long long>(tempo.elapsed()));
    EXPECT_GE(m_percorso->nFinestre, nPulsanti);
    for (const char* azione : {"rotella", "rotella sulla casella col fuoco", "primo fuoco", "editor Nuovo",
                               "editor Modifica", "editor Duplica", "nome con lo spazio", "svista", "codice nascosto",
                               "ultima lettera sbagliata", "nulla dalla prima lettera", "lettera rifiutata", "nome intero", "giro di Tab Nuovo",
                               "giro di Tab Modifica", "giro di Tab Duplica", "parola dopo il Tab", "cella di nomi", "clic altrove",
                               "primo clic", "lista scrivibile aperta",
                               "rifiuto e cifra", "percentuale", "importo", "prezzo", "quantita", "incolla Ctrl+V", "incolla Maiusc+Ins",
                               "incolla centrale", "incolla menu", "data Ctrl+V", "data Maiusc+Ins", "data centrale", "data menu", "invisibili"})
        EXPECT_GT(m_percorso->fatte[azione], 0) << azione;
}
