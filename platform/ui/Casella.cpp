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
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QAbstractScrollArea>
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

// The label before the item of `l` at index i: in a grid the nearest cell to its left on its row,
// in a row or column the nearest widget before it; null when that is no label.
const QLabel* EtichettaPrima(const QLayout* l, int i)
{
    if (auto* g = qobject_cast<const QGridLayout*>(l)) {
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &c, &rs, &cs);
        for (int k = c - 1; k >= 0; --k)
            if (QLayoutItem* a = g->itemAtPosition(r, k); a && a->widget())
                return qobject_cast<const QLabel*>(a->widget());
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

// The stop of a box is kept beside it, not as the line edit's own maximum length: that one would
// cut a longer stored text written into the box without a word.
int Stop(const QLineEdit* e)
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

// Watches a box with a stop: a key that would type past it, and the paste keys. The characters
// a burst of typing leaves out are told in one box once the typing pauses: a box opened at the
// first of them would take the typist's next keys as its answer.
class LimiteCasella : public QObject
{
public:
    explicit LimiteCasella(QLineEdit* pCasella) : QObject(pCasella), m_pCasella(pCasella)
    {
        pCasella->installEventFilter(this);
        m_timer.setSingleShot(true);
        m_timer.setInterval(kPausaDigitazioneMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { Avvisa(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (e && event->type() == QEvent::ContextMenu) {
            MenuContestuale(e, static_cast<QContextMenuEvent*>(event));
            return true;
        }
        if (!e || event->type() != QEvent::KeyPress || e->isReadOnly()) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->matches(QKeySequence::Paste)) {
            IncollaNellaCasella(e);
            return true;
        }
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const qsizetype spazio = Stop(e) - (e->text().size() - e->selectedText().size());
        if (t.size() <= spazio) return false;
        m_strEscluso += t.mid(std::max<qsizetype>(spazio, 0));
        QApplication::beep();
        m_timer.start();
        return true;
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

    void Avvisa()
    {
        if (m_strEscluso.isEmpty() || !m_pCasella) return;
        const QString escluso = m_strEscluso;
        m_strEscluso.clear();
        AfxMessageBox(MessaggioTestoTagliato(NomeCasella(m_pCasella), Stop(m_pCasella), escluso, false),
                      MB_OK | MB_ICONWARNING);
    }

    QPointer<QLineEdit> m_pCasella;
    QString m_strEscluso;
    QTimer m_timer;
};

int StopTesto(const QPlainTextEdit* e)
{
    return e->property("zlStop").toInt();
}

// Watches a multi-line box with a stop: the paste keys, its menu's "Incolla" and a dropped text.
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
        if (watched == e && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            IncollaNelTesto(e, QApplication::clipboard()->text());
            return true;
        }
        if (watched == e && event->type() == QEvent::ContextMenu) {
            MenuContestuale(e, static_cast<QContextMenuEvent*>(event));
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
            d->acceptProposedAction();
            IncollaNelTesto(e, testo);
            return true;
        }
        return false;
    }

private:
    static void MenuContestuale(QPlainTextEdit* e, QContextMenuEvent* event)
    {
        QPointer<QPlainTextEdit> casella(e);
        MenuConIncolla(e, e->createStandardContextMenu(event->pos()), event, [casella] {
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
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && HaFuoco()) {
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
    for (const QWidget* p = pCasella->parentWidget(); p; p = p->parentWidget()) {
        if (!p->layout()) continue;
        bool bTrovato = false;
        if (const QLabel* e = EtichettaIn(p->layout(), pCasella, &bTrovato)) {
            QString t = e->text().trimmed();
            while (t.endsWith(QLatin1Char(':')))
                t = t.chopped(1).trimmed();
            t.remove(QLatin1Char('&'));
            if (!t.isEmpty()) return t;
        }
        if (bTrovato) break;
    }
    return pCasella->accessibleName();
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

void IncollaNellaCasella(QLineEdit* pCasella)
{
    if (!pCasella || pCasella->isReadOnly()) return;
    // The box takes one line: the line breaks of a copied text are not characters left out.
    QString testo = QApplication::clipboard()->text();
    testo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const qsizetype spazio = pCasella->property("zlLimite").toBool()
                                 ? Stop(pCasella) - (pCasella->text().size() - pCasella->selectedText().size())
                                 : testo.size();
    if (!testo.isEmpty() || pCasella->hasSelectedText())
        pCasella->insert(testo.left(std::max<qsizetype>(spazio, 0)));
    if (testo.size() <= spazio) return;
    QPointer<QLineEdit> guardia(pCasella);
    AfxMessageBox(MessaggioTestoTagliato(NomeCasella(pCasella), Stop(pCasella),
                                         testo.mid(std::max<qsizetype>(spazio, 0)), true),
                  MB_OK | MB_ICONWARNING);
    if (guardia) guardia->setFocus(Qt::OtherFocusReason);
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
    // A long text left out is shown by its first characters: the box must fit the screen.
    const QString mostrato =
        escluso.size() > kCaratteriMostrati ? escluso.left(kCaratteriMostrati) + QStringLiteral("…") : escluso;
    return QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo %2 caratteri: %3 (\"%4\").")
        .arg(nomeCasella)
        .arg(nMax)
        .arg(quanto, mostrato);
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
