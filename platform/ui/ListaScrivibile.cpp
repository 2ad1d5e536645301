#include "ListaScrivibile.h"

#include "Messages.h"
#include "RicercaLista.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr const char* kLista = "zl_lista_scrivibile";
// The role that gives the letters of an entry's name in the search's form (empty for an entry
// typing never finds): Qt's completion sifts the entries by them, the search (Trovata) decides.
constexpr int kRuoloForma = Qt::UserRole + 0x54;

// The one editable list whose typing waits to be settled: the one the clerk is typing in.
QPointer<QComboBox>& InSospeso()
{
    static QPointer<QComboBox> s;
    return s;
}

// The list's entries, each also in the search's form, worked out once per fill of the list.
class ModelloPiegato : public QIdentityProxyModel
{
public:
    explicit ModelloPiegato(QComboBox* pCombo) : QIdentityProxyModel(pCombo), m_pCombo(pCombo)
    {
        setSourceModel(pCombo->model());
        const auto azzera = [this] {
            m_forme.clear();
            m_lettere.clear();
        };
        connect(this, &QAbstractItemModel::modelReset, this, azzera);
        connect(this, &QAbstractItemModel::rowsInserted, this, azzera);
        connect(this, &QAbstractItemModel::rowsRemoved, this, azzera);
        connect(this, &QAbstractItemModel::rowsMoved, this, azzera);
        connect(this, &QAbstractItemModel::layoutChanged, this, azzera);
        connect(this, &QAbstractItemModel::dataChanged, this, azzera);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != kRuoloForma) return QIdentityProxyModel::data(index, role);
        const std::vector<QString>& forme = Forme();
        const int r = index.row();
        return r >= 0 && size_t(r) < forme.size() ? m_lettere[size_t(r)] : QString();
    }

    // The entry the search `forma` (in the search's form) finds, as PrimaVoceCheIniziaCon finds
    // it: the first whose whole name it is, else the first that begins with it; -1 if none.
    int Trovata(const QString& forma) const
    {
        if (forma.isEmpty()) return -1;
        const std::vector<QString>& forme = Forme();
        int nPrima = -1;
        for (size_t i = 0; i < forme.size(); ++i) {
            if (forme[i].isEmpty()) continue;
            const Confronto c = ConfrontaNome(forme[i], forma);
            if (c == Confronto::Intero) return int(i);
            if (nPrima < 0 && c == Confronto::Inizio) nPrima = int(i);
        }
        return nPrima;
    }

private:
    const std::vector<QString>& Forme() const
    {
        const int n = m_pCombo->count();
        if (m_forme.size() != size_t(n)) {
            m_forme.assign(size_t(n), QString());
            m_lettere.assign(size_t(n), QString());
            for (int i = 0; i < n; ++i) {
                if (!VoceCercabile(m_pCombo, i)) continue;
                m_forme[size_t(i)] = FormaDiRicerca(TestoMostrato(m_pCombo, i));
                m_lettere[size_t(i)] = LettereDelNome(m_forme[size_t(i)]);
            }
        }
        return m_forme;
    }

    QComboBox* m_pCombo;
    mutable std::vector<QString> m_forme;
    mutable std::vector<QString> m_lettere;
};

// Qt's inline completion over the entries' search form: the typed text and the entry's names
// meet in that form, and the line shows the entry the search finds (TestoCompletato).
class Completamento : public QCompleter
{
public:
    explicit Completamento(QComboBox* pCombo) : QCompleter(pCombo), m_pCombo(pCombo)
    {
        setModel(new ModelloPiegato(pCombo));
        setCompletionColumn(pCombo->modelColumn());
        setCompletionRole(kRuoloForma);
        setCompletionMode(QCompleter::InlineCompletion);
        setCaseSensitivity(Qt::CaseSensitive);
        setModelSorting(QCompleter::UnsortedModel);
        setFilterMode(Qt::MatchStartsWith);
    }

    QStringList splitPath(const QString& path) const override
    {
        // Only a text typed at the end of the line is completed: a letter put inside it would
        // have what follows it selected, and the next letter would replace it.
        const QLineEdit* e = m_pCombo->lineEdit();
        if (e && e->cursorPosition() != e->text().size()) return {QStringLiteral("\n")};
        return {LettereDelNome(FormaDiRicerca(path))};
    }

    QString pathFromIndex(const QModelIndex&) const override
    {
        return TestoCompletato(m_pCombo, completionPrefix());
    }

private:
    QComboBox* m_pCombo;
};

// The entry the search `digitato` finds in the list (RicercaLista.h), through the forms the list's
// completion keeps.
int VoceTrovata(const QComboBox* pCombo, const QString& digitato)
{
    const QCompleter* c = pCombo->completer();
    if (const auto* m = c ? dynamic_cast<const ModelloPiegato*>(c->model()) : nullptr)
        return m->Trovata(FormaDiRicerca(digitato));
    return PrimaVoceCheIniziaCon(pCombo, digitato);
}

class Scrivibile : public QObject
{
public:
    explicit Scrivibile(QComboBox* pCombo)
        : QObject(pCombo), m_pCombo(pCombo), m_strPrima(pCombo->currentText())
    {
        pCombo->installEventFilter(this);
        connect(pCombo->lineEdit(), &QLineEdit::textEdited, this, [this] {
            m_bDigitato = true;
            InSospeso() = m_pCombo;
            Sorveglia();
        });
        // What the program writes, or a choice in the open list: the text before any typing.
        connect(pCombo, &QComboBox::editTextChanged, this, [this](const QString& t) {
            if (m_bDigitato || m_bScrivo) return;
            m_strPrima = t;
            AllineaVoce();
        });
        connect(pCombo, &QComboBox::activated, this, [this] {
            if (m_bEmetto) return;
            Chiusa();
            m_strPrima = m_pCombo->currentText();
        });
    }

    void Completa()
    {
        if (!dynamic_cast<Completamento*>(m_pCombo->completer()))
            m_pCombo->setCompleter(new Completamento(m_pCombo));
    }

    // False when a command (`bComando`) must stop: the window, hearing of the settled text,
    // changed another of its boxes or asked something.
    bool Concludi(bool bComando = false)
    {
        if (!m_bDigitato) return true;
        Chiusa();
        const QString t = m_pCombo->currentText();
        int n = VoceTrovata(m_pCombo, t);
        if (n >= 0 && ConfrontaNome(FormaDiRicerca(TestoMostrato(m_pCombo, n)), FormaDiRicerca(t)) != Confronto::Intero)
            n = -1;
        // A text no entry holds is kept as typed, but for the blanks at its ends.
        const QString nuovo = n >= 0 ? m_pCombo->itemText(n) : t.trimmed();
        {
            Scrivo s(*this);
            if (n >= 0) {
                m_pCombo->setCurrentIndex(n);
                if (m_pCombo->currentText() != nuovo) m_pCombo->setEditText(nuovo);
            } else if (m_pCombo->currentIndex() >= 0) {
                // No entry is chosen: the line keeps the text, the list no entry of its own.
                m_pCombo->setCurrentIndex(-1);
                m_pCombo->setEditText(nuovo);
            } else if (t != nuovo) {
                m_pCombo->setEditText(nuovo);
            }
        }
        const QString prima = m_strPrima;
        m_strPrima = nuovo;
        if (nuovo == prima) return true;
        QPointer<QComboBox> guardia(m_pCombo);
        const auto senti = [&] {
            m_strUdita = prima;
            m_bEmetto = true;
            emit m_pCombo->activated(n);
            if (guardia) emit m_pCombo->textActivated(nuovo);
            if (!guardia) return;
            m_bEmetto = false;
            m_strUdita.clear();
        };
        if (!bComando) {
            senti();
            return true;
        }
        return ConclusaSenzaEffetti(m_pCombo, senti);
    }

    // Esc: the line shows what it held before the typing. False when nothing was typed.
    bool Annulla()
    {
        if (!m_bDigitato) return false;
        Chiusa();
        Scrivo s(*this);
        m_pCombo->setEditText(m_strPrima);
        return true;
    }

    const QString& Udita() const { return m_strUdita; }
    // Typing not settled that reads otherwise than the text before it.
    bool Cambiata() const { return m_bDigitato && m_pCombo->currentText() != m_strPrima; }

protected:
    bool eventFilter(QObject* o, QEvent* event) override
    {
        if (o != m_pCombo) return Pressione(event);
        if (event->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        QLineEdit* e = m_pCombo->lineEdit();
        if (k->key() != Qt::Key_Backspace || (k->modifiers() & ~Qt::KeypadModifier) || !e ||
            e->isReadOnly() || e->hasSelectedText() || e->text().isEmpty() ||
            e->cursorPosition() != e->text().size())
            return false;
        // A letter taken off the end: the entry the shorter text finds is shown again.
        e->backspace();
        const QString t = e->text();
        const QString c = TestoCompletato(m_pCombo, t);
        if (c != t) {
            e->setText(c);
            e->setSelection(int(c.size()), int(t.size() - c.size()));
        }
        return true;
    }

private:
    struct Scrivo
    {
        explicit Scrivo(Scrivibile& s) : m_s(s), m_b(s.m_bScrivo) { s.m_bScrivo = true; }
        ~Scrivo() { m_s.m_bScrivo = m_b; }
        Scrivibile& m_s;
        bool m_b;
    };

    void Chiusa()
    {
        m_bDigitato = false;
        if (InSospeso() == m_pCombo) InSospeso() = nullptr;
    }

    // The presses of the box's window pass here first, while the box is typed into.
    void Sorveglia()
    {
        QWindow* w = m_pCombo->window()->windowHandle();
        if (!w || w == m_pFinestraSorvegliata) return;
        if (m_pFinestraSorvegliata) m_pFinestraSorvegliata->removeEventFilter(this);
        m_pFinestraSorvegliata = w;
        w->installEventFilter(this);
    }

    // A press on a command button of the window (OK, a toolbar's, a side button; not Cancel, which
    // asks first) while the line holds typing: the settle is the command's, before the button
    // takes the focus or its click runs, and a settle that changed other boxes or asked something
    // leaves the press undone (its release too), the change in sight.
    bool Pressione(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // (A release that never came, a box having taken it, is forgotten at the next press.)
            m_bRilascio = m_bDigitato && SuUnComando(static_cast<QMouseEvent*>(event)) && !Concludi(true);
            return m_bRilascio;
        case QEvent::MouseButtonRelease:
            return std::exchange(m_bRilascio, false);
        default:
            return false;
        }
    }

    bool SuUnComando(const QMouseEvent* event) const
    {
        if (event->button() != Qt::LeftButton || !m_pCombo->isVisible()) return false;
        QWidget* finestra = m_pCombo->window();
        QWidget* bersaglio = finestra->childAt(event->position().toPoint());
        if (!bersaglio || m_pCombo->isAncestorOf(bersaglio)) return false;
        for (QWidget* p = bersaglio; p && p != finestra; p = p->parentWidget()) {
            if (!p->isEnabled()) return false;
            if (auto* b = qobject_cast<QAbstractButton*>(p))
                return !b->isCheckable() && GetDlgCtrlID(b) != IDCANCEL;
        }
        return false;
    }

    // A text the program wrote that is an entry's own makes it the list's entry, unheard: leaving
    // the box untouched then chooses nothing (Qt would choose it as the line is left).
    void AllineaVoce()
    {
        const QString t = m_pCombo->currentText();
        if (t.isEmpty() || m_pCombo->itemText(m_pCombo->currentIndex()) == t) return;
        const int n = m_pCombo->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (n < 0) return;
        Scrivo s(*this);
        m_pCombo->setCurrentIndex(n);
    }

    QComboBox* m_pCombo;
    QPointer<QWindow> m_pFinestraSorvegliata;
    QString m_strPrima; // the text before the typing
    QString m_strUdita; // what the window hearing of a settled text may ask for
    bool m_bDigitato = false;
    bool m_bScrivo = false;   // the line is being written here
    bool m_bEmetto = false;   // the window is hearing of a settled text
    bool m_bRilascio = false; // a press was undone: its release goes too
};

Scrivibile* ScrivibileDi(const QComboBox* pCombo)
{
    return pCombo && pCombo->isEditable()
               ? static_cast<Scrivibile*>(pCombo->property(kLista).value<QObject*>())
               : nullptr;
}

} // namespace

void ListaScrivibile(QComboBox* pCombo)
{
    if (!pCombo || !pCombo->isEditable() || !pCombo->lineEdit()) return;
    auto* s = ScrivibileDi(pCombo);
    if (!s) {
        s = new Scrivibile(pCombo);
        pCombo->setProperty(kLista, QVariant::fromValue<QObject*>(s));
    }
    s->Completa();
}

bool ConcludiListaScrivibile(QComboBox* pCombo, bool bComando)
{
    if (!pCombo) pCombo = InSospeso();
    Scrivibile* s = ScrivibileDi(pCombo);
    return !s || s->Concludi(bComando);
}

bool ListaScrivibileAlTasto(const QKeyEvent* event, const QWidget* pDestinatario)
{
    QComboBox* pCombo = InSospeso();
    Scrivibile* s = ScrivibileDi(pCombo);
    if (!s || !pDestinatario || pDestinatario->window() != pCombo->window()) return false;
    const TastoLista t = TastoDellaLista(event, true);
    if (t == TastoLista::Annulla) return s->Annulla();
    if (t == TastoLista::Nessuno) return false;
    return !s->Concludi(t == TastoLista::Comando);
}

void FuocoListaScrivibile(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo)
{
    if (bEntra || motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) return;
    if (Scrivibile* s = ScrivibileDi(pCombo)) s->Concludi();
}

bool ListaScrivibileInCorso(const QWidget* pFinestra)
{
    QComboBox* pCombo = InSospeso();
    const Scrivibile* s = ScrivibileDi(pCombo);
    return s && pFinestra && pCombo->window() == pFinestra->window() && s->Cambiata();
}

QString TestoPrimaDellaScelta(const QComboBox* pCombo)
{
    const Scrivibile* s = ScrivibileDi(pCombo);
    return s ? s->Udita() : QString();
}

QString TestoCompletato(const QComboBox* pCombo, const QString& digitato)
{
    const int n = VoceTrovata(pCombo, digitato);
    return n < 0 ? digitato : digitato + RestoDelNome(pCombo->itemText(n), digitato);
}

} // namespace ui
