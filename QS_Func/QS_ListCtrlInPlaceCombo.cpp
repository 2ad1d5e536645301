#include "QS_ListCtrlInPlaceCombo.h"

#include "QS_ListCtrl.h"

#include "platform/ui/Casella.h"
#include "platform/ui/Tendina.h"
#include "platform/ui/TestoIntero.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

QS_ListInPlaceCombo::QS_ListInPlaceCombo(QS_ListCtrl* list, int nItem, int nSubItem,
                                         const QStringList& choices, bool bSorted, const QString& restoreText)
    : QComboBox(list->viewport()), m_nItem(nItem), m_nSubItem(nSubItem), m_strRestore(restoreText),
      m_listChoices(choices), m_pList(list)
{
    SetDlgCtrlID(this, 0);
    // Named by its column in the messages about it.
    if (list->model()) setAccessibleName(list->model()->headerData(nSubItem, Qt::Horizontal).toString().trimmed());
    setPalette(QApplication::palette(this));
    setEditable(false);
    QStringList items = choices;
    if (bSorted) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(items.begin(), items.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    // A choice "name|identity" shows its name alone and carries the whole as its data: the
    // identity tells apart two records of one name, and the clerk reads only the name.
    for (const QString& voce : std::as_const(items)) {
        const qsizetype bar = voce.lastIndexOf(QLatin1Char('|'));
        const QString id = bar >= 0 ? voce.mid(bar + 1) : QString();
        const bool bIdentita = !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (bIdentita)
            addItem(voce.left(bar), voce);
        else
            addItem(voce);
    }
    setCurrentIndex(-1);
    // Keys typed while the drop-down is open reach its list, not the box.
    view()->installEventFilter(this);
    // Before the drop-down's own filter, which makes the row under the pointer the choice.
    view()->viewport()->installEventFilter(this);
    ui::TendinaSottoCasella(this);
}

void QS_ListInPlaceCombo::ImpostaDigitato(const QString& digitato)
{
    CambiaDigitato(digitato, int(digitato.size()), false);
}

void QS_ListInPlaceCombo::CambiaDigitato(const QString& digitato, int nCursore, bool bDigitato)
{
    m_strDigitato = digitato;
    m_nCursore = std::clamp(nCursore, 0, int(digitato.size()));
    if (!m_bRigaDigitata) {
        insertItem(0, m_strDigitato);
        m_bRigaDigitata = true;
    } else {
        setItemText(0, m_strDigitato);
    }
    CercaNome(bDigitato);
}

void QS_ListInPlaceCombo::CercaNome(bool bDigitato)
{
    const int n = ui::PrimaVoceCheIniziaCon(this, m_strDigitato, 1);
    const bool bNessuna = n < 0 && !ui::FormaDiRicerca(m_strDigitato).isEmpty();
    if (!bNessuna) {
        m_nTrovata = n;
        m_strTrovato = m_strDigitato;
    }
    // The typed text says whether it finds an entry; a beep for a key that made it find none.
    ui::SegnalaRicerca(this, bNessuna, bDigitato);
    // Shown: the entries the last text that found one begins, and the special ones.
    const QString trovato = ui::FormaDiRicerca(m_strTrovato);
    if (auto* lv = qobject_cast<QListView*>(view())) {
        for (int i = 1; i < count(); ++i) {
            const bool bMostra = trovato.isEmpty() || !ui::VoceCercabile(this, i) ||
                                 ui::ConfrontaNome(ui::FormaDiRicerca(ui::TestoMostrato(this, i)), trovato) !=
                                     ui::Confronto::Diverso;
            lv->setRowHidden(i, !bMostra);
        }
    }
    setCurrentIndex(0);
    Evidenzia();
}

void QS_ListInPlaceCombo::Evidenzia()
{
    const int nEvidenziata = m_nTrovata >= 1 && m_nTrovata < count() ? m_nTrovata : 0;
    view()->setCurrentIndex(model()->index(nEvidenziata, modelColumn(), rootModelIndex()));
    if (nEvidenziata > 0)
        view()->scrollTo(view()->currentIndex());
    else
        view()->scrollToTop();
}

void QS_ListInPlaceCombo::Risolvi()
{
    if (!m_bNomi || !m_bRigaDigitata || m_bCancelled || currentIndex() != 0) return;
    // Nothing found: the dialog hears what was typed, and says it finds no such name.
    if (ui::RicercaSenzaEsito(this) || m_nTrovata < 1 || m_nTrovata >= count()) return;
    // A name several entries show: the dialog hears the name alone, and asks which.
    if (ui::VociDelloStessoNome(this, m_nTrovata, 1) > 1) {
        setItemText(0, itemText(m_nTrovata));
        return;
    }
    setCurrentIndex(m_nTrovata);
}

bool QS_ListInPlaceCombo::CercaVoce(QKeyEvent* event)
{
    if (m_bNomi || m_bEnded) return false;
    const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString t = event->text();
    int n = -1;
    if (!bComando && event->key() == Qt::Key_Backspace) {
        if (m_ricerca.cercato.isEmpty()) return true;
        n = m_ricerca.Indietro(this);
    } else if (!bComando && !t.isEmpty() && t.at(0).isPrint()) {
        n = m_ricerca.Avanza(this, t);
    } else {
        return false;
    }
    ui::SegnalaRicerca(this, m_ricerca.bNessuna);
    if (n >= 0) {
        setCurrentIndex(n);
        view()->setCurrentIndex(model()->index(n, modelColumn(), rootModelIndex()));
    }
    return true;
}

void QS_ListInPlaceCombo::Prendi(int tasto)
{
    if (m_bEnded) return;
    if (view()->isVisible()) {
        // As Enter: a choice the arrows reached; else what was typed, or the entry found.
        const QModelIndex evidenziata = view()->currentIndex();
        if (m_bRigaDigitata && !(m_bNavigato && !RigaNascosta(evidenziata.row())))
            setCurrentIndex(0);
        else if (evidenziata.isValid())
            setCurrentIndex(evidenziata.row());
        QComboBox::hidePopup();
    }
    EndAndReturnFocus(tasto);
}

bool QS_ListInPlaceCombo::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_bFineInSospeso && !m_bEnded) {
        // A key typed before the chosen entry's edit ended (a busy machine delivers the keys
        // typed ahead first): the edit ends now, and the key goes where it would have gone.
        auto* tasto = static_cast<QKeyEvent*>(event);
        QKeyEvent copia(QEvent::KeyPress, tasto->key(), tasto->modifiers(), tasto->text(), tasto->isAutoRepeat(),
                        ushort(tasto->count()));
        m_bFineInSospeso = false;
        EndAndReturnFocus();
        if (QWidget* f = QApplication::focusWidget(); f && f != this && !isAncestorOf(f))
            QCoreApplication::sendEvent(f, &copia);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(event);
        if ((tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab) &&
            !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Prendi(tasto->key());
            return true;
        }
    }
    return QComboBox::event(event);
}

void QS_ListInPlaceCombo::SelezionaDigitato()
{
    if (!m_bRigaDigitata || m_strDigitato.isEmpty()) return;
    m_bNavigato = false;
    CambiaDigitato(m_strDigitato, int(m_strDigitato.size()), false);
    m_bSelezionato = true;
    update();
}

bool QS_ListInPlaceCombo::DigitaTasto(QKeyEvent* event)
{
    if (!m_bNomi) return CercaVoce(event);
    if (m_bEnded) return false;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        // Only the way to the next key (the Shift of a capital): the selection waits for it.
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelezionaDigitato();
        return true;
    }
    const bool bSelezionato = std::exchange(m_bSelezionato, false);
    if (bSelezionato) update();
    // A paste goes in as typed, as far as the box's stop, at the caret or over the text selected.
    if (event->matches(QKeySequence::Paste)) {
        const QString tenuto = bSelezionato ? QString() : m_strDigitato;
        const QString incollato = TestoIncollato(this, QApplication::clipboard()->text(),
                                                 kCaratteriInCasella - tenuto.size(), kCaratteriInCasella);
        const int nCursore = bSelezionato ? 0 : m_nCursore;
        m_bNavigato = false;
        CambiaDigitato(QString(tenuto).insert(nCursore, incollato), nCursore + int(incollato.size()));
        if (!view()->isVisible()) showPopup();
        return true;
    }
    const QString t = event->text();
    const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!bComando && !t.isEmpty() && t.at(0).isPrint()) {
        m_bNavigato = false;
        if (bSelezionato)
            CambiaDigitato(t, int(t.size()));
        else
            CambiaDigitato(QString(m_strDigitato).insert(m_nCursore, t), m_nCursore + int(t.size()));
        if (!view()->isVisible()) {
            showPopup();
            // The opening highlights the box's own entry: a column of names, the entry found.
            if (m_bNomi) Evidenzia();
        }
        return true;
    }
    if (bSelezionato && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        m_bNavigato = false;
        CambiaDigitato(QString(), 0);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Keys of the typed text, not of the list: they never pick the first or last choice
        // (which the filter may even hide), with or without something typed.
        if (m_bRigaDigitata) {
            m_bNavigato = false;
            CambiaDigitato(m_strDigitato, event->key() == Qt::Key_Home ? 0 : int(m_strDigitato.size()), false);
        }
        return true;
    default:
        break;
    }
    if (!m_bRigaDigitata) return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_bNavigato = false;
        if (m_nCursore > 0) CambiaDigitato(QString(m_strDigitato).remove(m_nCursore - 1, 1), m_nCursore - 1);
        return true;
    case Qt::Key_Delete:
        m_bNavigato = false;
        CambiaDigitato(QString(m_strDigitato).remove(m_nCursore, 1), m_nCursore);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        m_bNavigato = true; // a choice reached with the arrows is taken as chosen
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A choice the arrows reached, as long as the list shows it.
        if (m_bNavigato && !RigaNascosta(view()->currentIndex().row())) return false;
        // What was typed, whatever row the mouse rests on.
        setCurrentIndex(0);
        QComboBox::hidePopup();
        EndAndReturnFocus(Qt::Key_Return);
        return true;
    default:
        return false;
    }
}

bool QS_ListInPlaceCombo::RigaNascosta(int nRiga) const
{
    if (nRiga < 0) return true;
    const auto* lv = qobject_cast<const QListView*>(view());
    return lv && lv->isRowHidden(nRiga);
}

int QS_ListInPlaceCombo::SelectString(const QString& prefix)
{
    if (prefix.isEmpty()) return -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

QString QS_ListInPlaceCombo::Scelta() const
{
    const QVariant dato = currentData();
    return dato.isValid() ? dato.toString() : currentText();
}

void QS_ListInPlaceCombo::EndEdit()
{
    m_bFineInSospeso = false;
    if (m_bEnded) return;
    Risolvi();
    m_bEnded = true;
    if (m_pList)
        m_pList->EndLabelEditFrom(this, m_nItem, m_nSubItem, m_bCancelled ? m_strRestore : Scelta());
    QComboBox::hidePopup();
    // The drop-down closes now, not when the box is gone: it would keep the keys and the focus
    // from the cell opened next.
    if (QWidget* tendina = view()->window(); tendina != window() && tendina->isVisible()) tendina->hide();
    // The focus the box still holds goes back to its grid before it hides: hidden, it would pass
    // on to the window's next box, which would hear of a visit the clerk never made.
    if (hasFocus() && m_pList) m_pList->setFocus(Qt::OtherFocusReason);
    hide();
    if (m_pList)
        m_pList->TieniChiusa(this);
    else
        deleteLater();
}

void QS_ListInPlaceCombo::Detach()
{
    m_bEnded = true;
    m_pList = nullptr;
}

void QS_ListInPlaceCombo::EndAndReturnFocus(int tasto)
{
    QPointer<QS_ListCtrl> list = m_pList;
    if (list && tasto && !m_bEnded && !m_bCancelled) list->FineSulTasto(tasto);
    EndEdit();
    if (list) list->setFocus(Qt::OtherFocusReason);
}

void QS_ListInPlaceCombo::hidePopup()
{
    QComboBox::hidePopup();
    // The choice is taken after the drop-down closes, so the edit ends once that is done.
    if (!m_bEnded && !m_bFineInSospeso) {
        m_bFineInSospeso = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_bFineInSospeso) return;
                m_bFineInSospeso = false;
                EndAndReturnFocus();
            },
            Qt::QueuedConnection);
    }
}

BOOL QS_ListInPlaceCombo::PreTranslateMessage(MSG* pMsg)
{
    // A key typed ahead of the queued end goes on to event(), which ends the edit first.
    if (pMsg->message != WM_KEYDOWN || !hasFocus() || (m_bFineInSospeso && !m_bEnded)) return FALSE;
    switch (int(pMsg->wParam)) {
    case VK_ESCAPE:
        m_bCancelled = TRUE;
        EndAndReturnFocus();
        return TRUE;
    case VK_RETURN:
        EndAndReturnFocus(Qt::Key_Return);
        return TRUE;
    case VK_LEFT:
        EndAndReturnFocus(Qt::Key_Left);
        return TRUE;
    case VK_RIGHT:
        EndAndReturnFocus(Qt::Key_Right);
        return TRUE;
    case VK_TAB:
        // Tab goes on to the grid's next cell, not to the window's next box.
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return FALSE;
        Prendi(GetKeyState(VK_SHIFT) < 0 ? Qt::Key_Backtab : Qt::Key_Tab);
        return TRUE;
    default:
        return FALSE;
    }
}

void QS_ListInPlaceCombo::keyPressEvent(QKeyEvent* event)
{
    if (DigitaTasto(event)) return;
    switch (event->key()) {
    case Qt::Key_Escape:
        m_bCancelled = TRUE;
        EndAndReturnFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
        EndAndReturnFocus(event->key());
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

bool QS_ListInPlaceCombo::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer resting or passing over the list, or the wheel scrolling the list under it,
    // chooses nothing: only the arrows and a click do (a press makes its row the current one).
    if (watched == view()->viewport() && event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
        return true;
    if (watched == view() && event->type() == QEvent::ShortcutOverride && m_bNomi && m_bRigaDigitata && !m_bEnded) {
        // Enter on a typed text is the text's (DigitaTasto, at its press), not the drop-down's
        // choice of its highlighted row, which would close it before the press and leave the
        // edit to end later, after keys typed on.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->modifiers() &&
            !(m_bNavigato && !RigaNascosta(view()->currentIndex().row()))) {
            key->accept();
            return true;
        }
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) {
            // An F key is the window's (F10 saves): the list closes and the key goes on from the
            // box, where the window hears it and settles the cell first.
            QComboBox::hidePopup();
            QKeyEvent tasto(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
            QCoreApplication::sendEvent(this, &tasto);
            return true;
        }
        if (DigitaTasto(key)) return true;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Prendi(key->key());
            return true;
        }
        // Enter with no row chosen closes the list and fills nothing.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
            hidePopup();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            m_bCancelled = TRUE; // the drop-down closes itself; the edit ends with the old text
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            EndAndReturnFocus(key->key());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void QS_ListInPlaceCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the drop-down moves the focus into it; that is not the end of the edit, nor is a
    // message that takes the window's activation for a while (what a paste left out).
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        !view()->isVisible())
        EndEdit();
}

void QS_ListInPlaceCombo::wheelEvent(QWheelEvent* event)
{
    const int cur = currentIndex();
    if (cur >= 0 && count() > 1) {
        if (event->angleDelta().y() > 0) {
            if (cur + 1 < count()) setCurrentIndex(cur + 1);
        } else if (event->angleDelta().y() < 0) {
            if (cur - 1 >= 2) setCurrentIndex(cur - 1);
        }
    }
    QComboBox::wheelEvent(event);
}

void QS_ListInPlaceCombo::paintEvent(QPaintEvent* event)
{
    if (!m_bSelezionato) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString testo = opt.currentText;
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const QRect selezione = painter.fontMetrics().boundingRect(campo, flags, testo).intersected(campo);
    painter.fillRect(selezione, palette().color(QPalette::Active, QPalette::Highlight));
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(campo, flags, testo);
}
