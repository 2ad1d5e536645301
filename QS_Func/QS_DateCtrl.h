// Date field of the editors and filters: a date picker that can also hold no date. While empty
// it shows "__ /__ /__"; every change made by the user is reported to the parent window with
// WM_QS_DATECHANGE (control id, 0), and leaving the field with WM_NOTIFY NM_KILLFOCUS.
#pragma once

#include "QS_EditColori.h"
#include "platform/shell/WinTypes.h"

#include <QColor>
#include <QDateEdit>

class CDataExchange;
class COleDateTime;
class QAbstractItemView;
class QCalendarWidget;
class QKeyEvent;
class QLabel;

// Notification code of a field that lost the focus (WM_NOTIFY).
constexpr UINT NM_KILLFOCUS = UINT(-8);

class QS_DateCtrl : public QDateEdit
{
    Q_OBJECT

public:
    explicit QS_DateCtrl(QWidget* parent = nullptr);

    // Format and colours; runs by itself before the first paint when the dialog does not call it.
    void InitControl();
    // "dd/MM/yyyy" while a date is set, the empty mask otherwise.
    void UpdateFormat();

    // The text the field shows right now (the mask while empty).
    QString DisplayedText() const;
    // The colour the background is painted in right now.
    QColor CurrentBkColor() const;

    // 1 when the field holds a date, 0 when empty; dialogs set it and then call UpdateFormat.
    int m_bDataImpostata = 0;

    // A date being typed is taken now, as leaving the field would take it (a save or a print
    // of the window reads the field while it still has the focus). Nothing when none is typed.
    // False when the date typed was refused.
    bool ConcludiDigitazione();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab leaves the field at once: a kept date needs no stop on each of its parts.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnDateChanged();
    void OnCalendarShown();
    void OnCalendarClosed();
    void DateSetByUser();
    void UpdateBackground();
    // The drop-down calendar, made and coloured the first time the user can open it.
    void PreparaCalendario();
    void PlaceMask();
    // A digit or separator: added to the date being typed (begun when none is); false for any
    // other text.
    bool DigitaCarattere(const QString& t);
    // A key typed while the calendar is open: true when it was taken as part of a typed date.
    bool DigitatoNelCalendario(QKeyEvent* event);
    // The typed text in the field while it is being typed.
    void MostraDigitato();
    // The field's own date text again (after a typed text was taken or refused).
    void MostraData();
    // A typed text that gives no date: the user is told and the date before stays.
    void RifiutaDigitato(const QString& messaggio);
    // A pasted text taken as a date typed whole (Ctrl+V, Shift+Ins, the menu's "Incolla", the
    // middle button's X selection; the box takes no drop). A text longer than a date is refused
    // whole, quoted by its first characters, and the date before stays.
    void Incolla(const QString& incollato);

    QS_EditColori m_colori;
    QColor m_crText;
    bool m_bInit = false;
    bool m_bCalendarVisible = false;
    int m_nFocus = 0;
    int m_nUserInput = 0; // > 0 while a key, wheel or focus change of the user is handled
    bool m_bCambioRiferito = false; // a change was reported since the user entered the field
    // A date is typed as a whole, wherever the field was entered: the text typed so far, shown
    // in place of the date and read when the field is left.
    bool m_bDigitando = false;
    QString m_strDigitato;
    QLabel* m_pMask = nullptr;
    QCalendarWidget* m_pCalendario = nullptr;
    QAbstractItemView* m_pVistaCalendario = nullptr; // the month grid, where the calendar's keys go
};

// A date field (which may stay empty) bound to a date member by the window's data exchange: an
// empty field is a null date.
void DDX_Data(CDataExchange* pDX, int nIDC, COleDateTime& data);
