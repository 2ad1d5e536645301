#include "Casella.h"
#include "PoliticaCasella.h"

#include "platform/shell/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestoIntero.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QKeySequence>
#include <QMenu>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QVariant>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// A box the clerk types a text or a figure into, which a label beside it names.
bool CasellaDiTesto(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// The label before the item of `l` at index i: in a grid the nearest cell to its left on its row
// (with none, the label right above it), in a row or column the nearest widget before it; null
// when that is no label.
const QLabel* EtichettaPrima(const QLayout* l, int i)
{
    if (auto* g = qobject_cast<const QGridLayout*>(l)) {
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &c, &rs, &cs);
        for (int k = c - 1; k >= 0; --k)
            if (QLayoutItem* a = g->itemAtPosition(r, k); a && a->widget())
                return qobject_cast<const QLabel*>(a->widget());
        // Nothing before it on its row: a box that stands under its caption (a multi-line box
        // under "Note:") takes the label right above it in its column, unless that label names
        // the box beside it.
        for (int k = r - 1; k >= 0; --k) {
            QLayoutItem* a = g->itemAtPosition(k, c);
            if (!a || !a->widget()) continue;
            const auto* e = qobject_cast<const QLabel*>(a->widget());
            if (!e) return nullptr;
            int er = 0, ec = 0, ers = 0, ecs = 0;
            g->getItemPosition(g->indexOf(a->widget()), &er, &ec, &ers, &ecs);
            for (int j = ec + ecs; j < g->columnCount(); ++j) {
                QLayoutItem* b = g->itemAtPosition(k, j);
                if (!b || !b->widget()) continue;
                if (CasellaDiTesto(b->widget())) return nullptr;
                break;
            }
            return e;
        }
        return nullptr;
    }
    for (int k = i - 1; k >= 0; --k)
        if (QLayoutItem* a = l->itemAt(k); a && a->widget()) return qobject_cast<const QLabel*>(a->widget());
    return nullptr;
}

// The label of `w` found in `l`: *pTrovato tells whether `w` is there at all. A box that opens a
// nested row (a box with its unit after it) takes the label before that row.
const QLabel* EtichettaIn(const QLayout* l, const QWidget* w, bool* pTrovato)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->layout()) {
            const QLabel* e = EtichettaIn(it->layout(), w, pTrovato);
            if (!*pTrovato) continue;
            return e ? e : EtichettaPrima(l, i);
        }
        if (it->widget() != w) continue;
        *pTrovato = true;
        return EtichettaPrima(l, i);
    }
    return nullptr;
}

// A caption as a name: less its ':' and its mnemonic's '&'.
QString SenzaDuePunti(QString t)
{
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t = t.chopped(1).trimmed();
    t.remove(QLatin1Char('&'));
    return t;
}

// `w` is the only box of the group that takes the focus.
bool SolaNelGruppo(const QGroupBox* g, const QWidget* w)
{
    for (const QWidget* altro : g->findChildren<QWidget*>())
        if (altro != w && !w->isAncestorOf(altro) && altro->focusPolicy() != Qt::NoFocus && !altro->isWindow())
            return false;
    return true;
}

// The stop of a box is kept beside it, not as the line edit's own maximum length: that one would
// cut a longer stored text written into the box without a word.
int Stop(const QLineEdit* e)
{
    return e->property("zlStop").toInt();
}

int StopTesto(const QPlainTextEdit* e)
{
    return e->property("zlStop").toInt();
}

// Shows a box's own menu with its "Incolla" doing `incolla` instead of the box's own paste.
void MenuConIncolla(QWidget* pCasella, QMenu* pMenu, QContextMenuEvent* event, const std::function<void()>& incolla)
{
    QPointer<QMenu> menu = pMenu;
    if (!menu) return;
    const QString tasti = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions()) {
        // Named by Qt, or shown with the paste keys after its text.
        if (a->objectName() != QLatin1String("edit-paste") && (tasti.isEmpty() || !a->text().endsWith(tasti)))
            continue;
        a->disconnect();
        QObject::connect(a, &QAction::triggered, pCasella, incolla);
    }
    menu->exec(event->globalPos());
    delete menu;
    event->accept();
}

// The middle button's release pastes the X selection, where the desktop has one.
bool IncollaSelezione(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
           QApplication::clipboard()->supportsSelection();
}

// A text dropped on a box that takes it itself: the drop is done, as a copy (the box may have
// taken only part of it, so the source keeps it), and the box's drop caret goes.
void DropFatto(QWidget* pCasella, QDropEvent* d)
{
    d->setDropAction(Qt::CopyAction);
    d->accept();
    QDragLeaveEvent lascia;
    QCoreApplication::sendEvent(pCasella, &lascia);
}

// A character that a one-line box shows as nothing, or not as itself, and that would be stored,
// printed and exported other than the screen shows it: control characters (NUL, Tab...), line
// and paragraph separators, and the invisible format characters (direction overrides and marks,
// zero widths, the soft hyphen). The joiners that shape the letters of a script stay.
bool Invisibile(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return c != 0x200C && c != 0x200D;
    default:
        return false;
    }
}

// `testo` less its invisible characters; *pTolti counts them.
QString SenzaInvisibili(const QString& testo, qsizetype* pTolti)
{
    *pTolti = 0;
    QString out;
    bool bCopia = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar ch = testo.at(i);
        const bool bCoppia = ch.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate();
        const char32_t c = bCoppia ? QChar::surrogateToUcs4(ch, testo.at(i + 1)) : ch.unicode();
        const qsizetype n = bCoppia ? 2 : 1;
        if (Invisibile(c)) {
            // The text is copied only once it has something to take away.
            if (!bCopia) {
                out = testo.left(i);
                out.reserve(testo.size());
                bCopia = true;
            }
            ++*pTolti;
        } else if (bCopia) {
            out.append(testo.constData() + i, n);
        }
        i += n - 1;
    }
    return bCopia ? out : testo;
}

// What a paste into a one-line box tells: the characters its stop left out, and the invisible
// characters taken away.
QString MessaggioIncollato(const QString& nomeCasella, int nMax, const QString& escluso, qsizetype nTolti)
{
    const QString tolti =
        QStringLiteral("\"%1\" non accetta caratteri di controllo invisibili: %2 dal testo incollato.")
            .arg(nomeCasella,
                 nTolti == 1 ? QStringLiteral("1 è stato tolto")
                             : QStringLiteral("%1 sono stati tolti").arg(QLocale(QLocale::Italian).toString(nTolti)));
    if (escluso.isEmpty()) return QStringLiteral("ATTENZIONE! \n") + tolti;
    const QString tagliato = MessaggioTestoTagliato(nomeCasella, nMax, escluso, true);
    return nTolti ? tagliato + QLatin1Char('\n') + tolti : tagliato;
}

// Puts a pasted or dropped text into the line box at its caret, in place of its selection, as far
// as its stop lets it; what was left out or taken away is told.
void IncollaInRiga(QLineEdit* pCasella, QString testo)
{
    if (!pCasella || pCasella->isReadOnly()) return;
    // The box takes one line: the line breaks of a copied text are not characters left out.
    testo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    qsizetype nTolti = 0;
    testo = SenzaInvisibili(testo, &nTolti);
    const qsizetype spazio = pCasella->property("zlLimite").toBool()
                                 ? Stop(pCasella) - (pCasella->text().size() - pCasella->selectedText().size())
                                 : testo.size();
    if (!testo.isEmpty() || pCasella->hasSelectedText()) pCasella->insert(testo.left(std::max<qsizetype>(spazio, 0)));
    const QString escluso = testo.size() > spazio ? testo.mid(std::max<qsizetype>(spazio, 0)) : QString();
    if (escluso.isEmpty() && nTolti == 0) return;
    QPointer<QLineEdit> guardia(pCasella);
    AfxMessageBox(MessaggioIncollato(NomeCasella(pCasella), Stop(pCasella), escluso, nTolti), MB_OK | MB_ICONWARNING);
    if (guardia) guardia->setFocus(Qt::OtherFocusReason);
}

// Tells the characters a burst of typing left out past a box's stop, in one box once the typing
// pauses.
class AvvisoStop : public QObject
{
public:
    explicit AvvisoStop(QWidget* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kPausaDigitazioneMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { Avvisa(); });
    }
    static AvvisoStop* Di(QWidget* pCasella)
    {
        auto* a = static_cast<AvvisoStop*>(pCasella->property("zlAvvisoStop").value<QObject*>());
        if (!a) {
            a = new AvvisoStop(pCasella);
            pCasella->setProperty("zlAvvisoStop", QVariant::fromValue<QObject*>(a));
        }
        return a;
    }
    void Aggiungi(int nMax, const QString& escluso)
    {
        m_nMax = nMax;
        m_strEscluso += escluso;
        QApplication::beep();
        m_timer.start();
    }

private:
    void Avvisa()
    {
        if (m_strEscluso.isEmpty() || !m_pCasella) return;
        const QString escluso = m_strEscluso;
        m_strEscluso.clear();
        AfxMessageBox(MessaggioTestoTagliato(NomeCasella(m_pCasella), m_nMax, escluso, false), MB_OK | MB_ICONWARNING);
    }

    QPointer<QWidget> m_pCasella;
    int m_nMax = 0;
    QString m_strEscluso;
    QTimer m_timer;
};

// A key that types text into a box: its text, or nothing for a key that types none (a command,
// a move). bAcapo: Enter types a line break.
QString TestoDelTasto(const QKeyEvent* k, bool bAcapo)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QString();
    if (bAcapo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) return QStringLiteral("\n");
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint() ? t : QString();
}

// Watches a box with a stop, by every way text enters it: a key that would type past it, the
// paste keys (Ctrl+V, Shift+Ins), its menu's "Incolla", a text dropped on it and the middle
// button's paste of the X selection. The line of an editable list takes the list's keys too: the
// list has the focus for it and hands the keys on past any filter of the line.
class LimiteCasella : public QObject
{
public:
    explicit LimiteCasella(QLineEdit* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        pCasella->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(pCasella->parentWidget()); c && c->lineEdit() == pCasella)
            c->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QLineEdit* e = m_pCasella;
        if (!e || e->isReadOnly()) return false;
        switch (event->type()) {
        case QEvent::ContextMenu:
            if (watched != e) return false;
            MenuContestuale(e, static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            if (watched != e || !IncollaSelezione(event)) return false;
            // Where the press put the caret, as the box itself would paste it.
            e->deselect();
            IncollaInRiga(e, QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(event);
            // A text moved within the box is the box's own business.
            if (watched != e || !d->mimeData() || !d->mimeData()->hasText() || d->source() == e) return false;
            const QString testo = d->mimeData()->text();
            qsizetype nTolti = 0;
            const bool bPulito = !testo.contains(QLatin1Char('\r')) && !testo.contains(QLatin1Char('\n')) &&
                                 (SenzaInvisibili(testo, &nTolti), nTolti == 0);
            if (bPulito && testo.size() <= Stop(e) - e->text().size()) return false;
            e->setCursorPosition(e->cursorPositionAt(d->position().toPoint()));
            DropFatto(e, d);
            IncollaInRiga(e, testo);
            return true;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->matches(QKeySequence::Paste)) {
                IncollaNellaCasella(e);
                return true;
            }
            const QString t = TestoDelTasto(k, false);
            const qsizetype spazio = Stop(e) - (e->text().size() - e->selectedText().size());
            if (t.isEmpty() || t.size() <= spazio) return false;
            DigitatoOltreLoStop(e, Stop(e), t.mid(std::max<qsizetype>(spazio, 0)));
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The box's own menu, its "Incolla" going through the stop as the paste keys do.
    static void MenuContestuale(QLineEdit* e, QContextMenuEvent* event)
    {
        QPointer<QLineEdit> casella(e);
        MenuConIncolla(e, e->createStandardContextMenu(), event, [casella] {
            if (casella) IncollaNellaCasella(casella);
        });
    }

    QPointer<QLineEdit> m_pCasella;
};

// The same watch for a multi-line box: the keys typed, the paste keys, its menu's "Incolla", a
// dropped text and the middle button.
class LimiteTesto : public QObject
{
public:
    explicit LimiteTesto(QPlainTextEdit* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        pCasella->installEventFilter(this);
        pCasella->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QPlainTextEdit* e = m_pCasella;
        if (!e || e->isReadOnly()) return false;
        if (watched == e && event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->matches(QKeySequence::Paste)) {
                IncollaNelTesto(e, QApplication::clipboard()->text());
                return true;
            }
            const QString t = TestoDelTasto(k, true);
            const qsizetype spazio = StopTesto(e) - (e->toPlainText().size() - e->textCursor().selectedText().size());
            if (t.isEmpty() || t.size() <= spazio) return false;
            DigitatoOltreLoStop(e, StopTesto(e), t.mid(std::max<qsizetype>(spazio, 0)));
            return true;
        }
        // The mouse's menu comes to the viewport, the menu key's to the box.
        if ((watched == e || watched == e->viewport()) && event->type() == QEvent::ContextMenu) {
            MenuContestuale(e, static_cast<QContextMenuEvent*>(event));
            return true;
        }
        if (watched == e->viewport() && IncollaSelezione(event)) {
            // At the place clicked, as the box itself would paste it.
            e->setTextCursor(e->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()));
            IncollaNelTesto(e, QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        if (watched == e->viewport() && event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            if (!d->mimeData() || !d->mimeData()->hasText()) return false;
            const QString testo = d->mimeData()->text();
            if (testo.size() <= StopTesto(e) - (e->toPlainText().size() - e->textCursor().selectedText().size()))
                return false;
            // Put where it was dropped, as the box itself would.
            e->setTextCursor(e->cursorForPosition(d->position().toPoint()));
            DropFatto(e->viewport(), d);
            IncollaNelTesto(e, testo);
            return true;
        }
        return false;
    }

private:
    static void MenuContestuale(QPlainTextEdit* e, QContextMenuEvent* event)
    {
        QPointer<QPlainTextEdit> casella(e);
        // The place clicked, alike whether the menu came to the viewport (the mouse) or to the
        // box (the menu key): a plain text has no link for the menu to act on there.
        const QPoint nelTesto = e->viewport()->mapFromGlobal(event->globalPos());
        MenuConIncolla(e, e->createStandardContextMenu(nelTesto), event, [casella] {
            if (casella) IncollaNelTesto(casella, QApplication::clipboard()->text());
        });
    }

    QPointer<QPlainTextEdit> m_pCasella;
};

// A box holding what the program proposed: the mouse press that brings the focus into it selects
// the whole text, as Tab does, so that what is typed replaces it; a later press places the caret.
class PropostaCasella : public QObject
{
public:
    explicit PropostaCasella(QWidget* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        pCasella->installEventFilter(this);
        if (auto* a = qobject_cast<QAbstractScrollArea*>(pCasella)) a->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Line breaks as the box keeps them: a block written with "\r\n" reads back with "\n".
            m_bSeleziona = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                           !TestoCasella().isEmpty() &&
                           TestoCasella().remove(QLatin1Char('\r')) ==
                               m_pCasella->property("zlProposto").toString().remove(QLatin1Char('\r'));
            if (m_bSeleziona) SelezionaTutto();
            return false;
        case QEvent::FocusOut:
            m_bSeleziona = false;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_bSeleziona) return false;
            SelezionaTutto();
            return true;
        case QEvent::MouseMove:
            return m_bSeleziona;
        case QEvent::MouseButtonRelease:
            if (!m_bSeleziona) return false;
            m_bSeleziona = false;
            return true;
        default:
            return false;
        }
    }

private:
    QString TestoCasella() const
    {
        if (auto* e = qobject_cast<QLineEdit*>(m_pCasella)) return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(m_pCasella)) return e->toPlainText();
        if (auto* e = qobject_cast<QTextEdit*>(m_pCasella)) return e->toPlainText();
        return QString();
    }
    void SelezionaTutto()
    {
        if (auto* e = qobject_cast<QLineEdit*>(m_pCasella)) e->selectAll();
        if (auto* e = qobject_cast<QPlainTextEdit*>(m_pCasella)) e->selectAll();
        if (auto* e = qobject_cast<QTextEdit*>(m_pCasella)) e->selectAll();
    }

    QWidget* m_pCasella;
    bool m_bSeleziona = false;
};

// The selection of a line box on its first click: see SelezioneAlClic.
class SelezioneCasella : public QObject
{
public:
    explicit SelezioneCasella(QLineEdit* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        pCasella->installEventFilter(this);
        // The line of an editable list: the list takes the focus and the keys for it (and hands
        // them on past any filter), the line takes the mouse.
        if (auto* c = qobject_cast<QComboBox*>(pCasella->parentWidget()); c && c->lineEdit() == pCasella) {
            m_pLista = c;
            c->installEventFilter(this);
        }
        // Typed, pasted or cut by the clerk: from now on a click places the caret.
        connect(pCasella, &QLineEdit::textEdited, this, [this] { m_bModificata = true; });
    }
    void DopoRifiuto()
    {
        m_bVisita = true;
        m_bModificata = false;
        m_bPrimoClic = true;
        m_bRiseleziona = true;
        if (HaFuoco()) m_pCasella->selectAll();
        // A refusal made while the focus was leaving: the box's own end of that leaving clears
        // the selection after us; selected again once it is over, unless the clerk typed.
        m_bInSospeso = true;
        QTimer::singleShot(0, this, [this] {
            if (m_bInSospeso && HaFuoco()) m_pCasella->selectAll();
            m_bInSospeso = false;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A press on the list's own arrow opens the list: no click into the text.
        if (watched == m_pLista && event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut &&
            event->type() != QEvent::KeyPress)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // A window that sent the focus on at once (a message, another box first) gave none.
            if (!HaFuoco()) return false;
            if (!m_bVisita) {
                m_bVisita = true;
                m_bModificata = false;
                m_bPrimoClic = true;
            }
            if (m_bRiseleziona) m_pCasella->selectAll();
            return false;
        case QEvent::FocusOut: {
            m_bPressione = false;
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && FuocoRimandato()) {
                // The focus is back before this leaving reached the box: the window, handling
                // the leaving (a handler before this one), refused what was left and sent the
                // focus back. The leaving is void: the box's own end of it would clear what the
                // window selected and hide the caret. The visit goes on as after a refusal.
                m_bVisita = true;
                m_bModificata = false;
                m_bPrimoClic = true;
                return true;
            }
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                m_bVisita = false;
                m_bRiseleziona = false;
            }
            return false;
        }
        case QEvent::KeyPress:
            m_bRiseleziona = false;
            m_bInSospeso = false;
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            if (m_bPrimoClic && !m_bModificata && !m_pCasella->isReadOnly() && HaFuoco()) {
                m_bPrimoClic = false;
                m_bPressione = true;
                m_pCasella->selectAll();
                return true;
            }
            m_bPrimoClic = false;
            return false;
        case QEvent::MouseMove:
            // The press that selected the text drags no selection of its own.
            return m_bPressione;
        case QEvent::MouseButtonRelease:
            if (!m_bPressione) return false;
            m_bPressione = false;
            return true;
        default:
            return false;
        }
    }

private:
    // The list holds the focus for its line.
    bool HaFuoco() const { return m_pCasella->hasFocus() || (m_pLista && m_pLista->hasFocus()); }
    // The window sent the focus back to the box, whether or not it is the active window yet: a
    // message answered may give the window back its activation only after the handler is over.
    bool FuocoRimandato() const
    {
        const QWidget* f = m_pCasella->window()->focusWidget();
        return f && (f == m_pCasella || f == m_pLista);
    }

    QLineEdit* m_pCasella;
    QComboBox* m_pLista = nullptr;
    // From the focus coming in until it goes to another box of the window.
    bool m_bVisita = false;
    bool m_bModificata = false;
    // The click of this visit that selects the whole text has not come yet.
    bool m_bPrimoClic = false;
    // The press under way selected the text: its move and release belong to it.
    bool m_bPressione = false;
    // A refusal left the box: selected again when the focus comes back.
    bool m_bRiseleziona = false;
    // A refusal made while the focus was leaving: selected once that leaving is over.
    bool m_bInSospeso = false;
};

SelezioneCasella* SelezioneDi(QLineEdit* pCasella)
{
    return static_cast<SelezioneCasella*>(pCasella->property("zlSelezioneAlClic").value<QObject*>());
}

} // namespace

QString NomeCasella(const QWidget* pCasella)
{
    if (!pCasella) return QString();
    // The line of an editable list or of a date is named as the list or the date.
    if (auto* c = qobject_cast<const QComboBox*>(pCasella->parentWidget()); c && c->lineEdit() == pCasella)
        return NomeCasella(c);
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(pCasella->parentWidget()); s && qobject_cast<const QLineEdit*>(pCasella))
        return NomeCasella(s);
    for (const QWidget* p = pCasella->parentWidget(); p; p = p->parentWidget()) {
        if (!p->layout()) continue;
        bool bTrovato = false;
        if (const QLabel* e = EtichettaIn(p->layout(), pCasella, &bTrovato)) {
            if (const QString t = SenzaDuePunti(e->text()); !t.isEmpty()) return t;
        }
        if (bTrovato) break;
    }
    if (!pCasella->accessibleName().isEmpty()) return pCasella->accessibleName();
    // A box alone in a titled group with no label of its own (a long description) is named by
    // the group's title.
    if (auto* g = qobject_cast<const QGroupBox*>(pCasella->parentWidget()); g && SolaNelGruppo(g, pCasella))
        return SenzaDuePunti(g->title());
    return QString();
}

void LimitaCasella(QLineEdit* pCasella, int nMax)
{
    if (!pCasella) return;
    pCasella->setProperty("zlStop", nMax);
    // Watched once, however often the data exchange writes the box.
    if (!pCasella->property("zlLimite").toBool()) {
        pCasella->setProperty("zlLimite", true);
        new LimiteCasella(pCasella);
        QObject::connect(pCasella, &QLineEdit::textEdited, pCasella,
                         [pCasella] { pCasella->setProperty("zlCambiato", true); });
    }
    // Until the user changes the box, what the program writes into it is the stored text.
    if (!pCasella->property("zlCambiato").toBool()) pCasella->setProperty("zlMemorizzato", GetWindowText(pCasella));
}

bool TestoNelloStop(const QLineEdit* pCasella, const QString& testo, int nMax)
{
    return testo.size() <= nMax || (pCasella && testo == pCasella->property("zlMemorizzato").toString());
}

QString TestoIncollato(QWidget* pCasella, QString testo, qsizetype nSpazio, int nStop)
{
    testo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    qsizetype nTolti = 0;
    testo = SenzaInvisibili(testo, &nTolti);
    nSpazio = std::max<qsizetype>(nSpazio, 0);
    const QString escluso = testo.size() > nSpazio ? testo.mid(nSpazio) : QString();
    if (!escluso.isEmpty() || nTolti > 0)
        AfxMessageBox(MessaggioIncollato(NomeCasella(pCasella), nStop, escluso, nTolti), MB_OK | MB_ICONWARNING);
    return testo.left(nSpazio);
}

void IncollaNellaCasella(QLineEdit* pCasella)
{
    IncollaInRiga(pCasella, QApplication::clipboard()->text());
}

void DigitatoOltreLoStop(QWidget* pCasella, int nMax, const QString& escluso)
{
    if (pCasella && !escluso.isEmpty()) AvvisoStop::Di(pCasella)->Aggiungi(nMax, escluso);
}

void LimitaTesto(QPlainTextEdit* pCasella, int nMax)
{
    if (!pCasella) return;
    pCasella->setProperty("zlStop", nMax);
    if (pCasella->property("zlLimite").toBool()) return;
    pCasella->setProperty("zlLimite", true);
    new LimiteTesto(pCasella);
}

void IncollaNelTesto(QPlainTextEdit* pCasella, const QString& testo)
{
    if (!pCasella || pCasella->isReadOnly()) return;
    QTextCursor c = pCasella->textCursor();
    const qsizetype spazio = pCasella->property("zlLimite").toBool()
                                 ? StopTesto(pCasella) - (pCasella->toPlainText().size() - c.selectedText().size())
                                 : testo.size();
    const QString entra = testo.left(std::max<qsizetype>(spazio, 0));
    if (!entra.isEmpty() || c.hasSelection()) {
        c.insertText(entra);
        pCasella->setTextCursor(c);
        pCasella->ensureCursorVisible();
    }
    if (testo.size() <= spazio) return;
    QPointer<QPlainTextEdit> guardia(pCasella);
    AfxMessageBox(MessaggioTestoTagliato(NomeCasella(pCasella), StopTesto(pCasella),
                                         testo.mid(std::max<qsizetype>(spazio, 0)), true),
                  MB_OK | MB_ICONWARNING);
    if (guardia) guardia->setFocus(Qt::OtherFocusReason);
}

void StopDellaCasella(QWidget* pCasella)
{
    if (!pCasella || pCasella->property("zlLimite").toBool()) return;
    if (auto* le = qobject_cast<QLineEdit*>(pCasella)) LimitaCasella(le, kCaratteriInCasella);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(pCasella)) LimitaTesto(pe, kCaratteriInCasella);
}

QString MessaggioTestoTroppoLungo(const QString& nomeCasella, int nMax, int nCaratteri)
{
    return QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo %2 caratteri: il testo ne ha %3. Accorciarlo "
                          "per salvare.")
        .arg(nomeCasella)
        .arg(nMax)
        .arg(nCaratteri);
}

QString MessaggioTestoTagliato(const QString& nomeCasella, int nMax, const QString& escluso, bool bIncollato)
{
    const QString quanto =
        escluso.size() == 1
            ? (bIncollato ? QStringLiteral("1 carattere incollato non è entrato") : QStringLiteral("1 carattere digitato non è entrato"))
            : QStringLiteral("%1 caratteri %2 non sono entrati")
                  .arg(QLocale(QLocale::Italian).toString(escluso.size()))
                  .arg(bIncollato ? QStringLiteral("incollati") : QStringLiteral("digitati"));
    return QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo %2 caratteri: %3 (\"%4\").")
        .arg(nomeCasella)
        .arg(nMax)
        .arg(quanto, TestoCitato(escluso));
}

void SelezioneAlClic(QLineEdit* pCasella)
{
    if (!pCasella || SelezioneDi(pCasella)) return;
    pCasella->setProperty("zlSelezioneAlClic", QVariant::fromValue<QObject*>(new SelezioneCasella(pCasella)));
}

void SelezionaDopoRifiuto(QLineEdit* pCasella)
{
    if (!pCasella) return;
    SelezioneAlClic(pCasella);
    SelezioneDi(pCasella)->DopoRifiuto();
}

void ui::TornaAllaCasella(QLineEdit* pCasella)
{
    // Sent back as the clerk was leaving it, the box keeps this selection: the leaving that
    // reaches it afterwards is void (SelezioneCasella).
    if (pCasella) pCasella->selectAll();
}

void SegnaProposto(QWidget* pCasella, const QString& testo)
{
    if (!pCasella) return;
    pCasella->setProperty("zlProposto", testo);
    // A line box selects on its first click by itself, proposed text or not.
    if (auto* e = qobject_cast<QLineEdit*>(pCasella); e && SelezioneDi(e)) return;
    // Watched once, however often the window proposes again.
    if (pCasella->property("zlPropostaOsservata").toBool()) return;
    pCasella->setProperty("zlPropostaOsservata", true);
    new PropostaCasella(pCasella);
}
