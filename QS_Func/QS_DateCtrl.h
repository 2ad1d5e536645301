// Date field of the editors and filters: a date picker that can also hold no date. While empty
// it shows "__ /__ /__"; every change made by the user is reported to the parent window with
// WM_QS_DATECHANGE (control id, 0), and leaving the field with WM_NOTIFY NM_KILLFOCUS.
#pragma once

#include "QS_EditColori.h"
#include "platform/shell/WinTypes.h"

#include <QColor>
#include <QDateEdit>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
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
    void PlaceMask();
    // True when the keys typed so far spell a day that does not exist (31/02/2026): the
    // field is put back as it was and the user is told.
    bool RifiutaDataImpossibile();

    QS_EditColori m_colori;
    QColor m_crText;
    bool m_bInit = false;
    bool m_bCalendarVisible = false;
    int m_nFocus = 0;
    int m_nUserInput = 0; // > 0 while a key, wheel or focus change of the user is handled
    // What the field held when the user entered it, kept when a typed date does not exist.
    QDate m_dtPrima;
    int m_bImpostataPrima = 0;
    bool m_bCambioRiferito = false; // a change was reported since the user entered the field
    QString m_strDigitato;          // digits and separators typed since then, in order
    QLabel* m_pMask = nullptr;
};
