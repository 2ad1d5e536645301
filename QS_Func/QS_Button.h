// The push button of every dialog: paints its own face (a solid colour per state, a raised
// border, an icon and a bold caption). Windows call SetStylePreset (1 for the big coloured
// buttons, 0 for the others) and SetIcon with one icon resource; the rest runs by itself.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class QS_Button : public QPushButton
{
    Q_OBJECT

public:
    // Image alignment.
    enum
    {
        ST_ALIGN_HORIZ = 0,
        ST_ALIGN_VERT = 1,
        ST_ALIGN_HORIZ_RIGHT = 2,
        ST_ALIGN_OVERLAP = 3
    };
    // Colour indexes of SetStateColor.
    enum
    {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN,
        BTNST_COLOR_BK_OUT,
        BTNST_COLOR_FG_OUT,
        BTNST_COLOR_BK_FOCUS,
        BTNST_COLOR_FG_FOCUS,
        BTNST_MAX_COLORS
    };
    // Special second icons of SetIconHandles.
    enum
    {
        BTNST_AUTO_GRAY = -2,
        BTNST_AUTO_DARKER = -3
    };

    explicit QS_Button(QWidget* parent = nullptr);
    explicit QS_Button(const QString& caption, QWidget* parent = nullptr);
    ~QS_Button() override;

    // 1: Arial 12, white text on RGB(0,191,255), icon above the caption; else Arial 10.
    void SetStylePreset(int nStyle);
    // Bold font of `face` with `height` pixels of cell height; only the drawing uses it.
    void SetFontFace(const QString& face, int height);
    // Icon resources (0 = none) at their own size; the dialogs pass one icon and 0.
    void SetIcon(int nIconIn, int nIconOut = 0);
    // Icon 0 is shown pressed (and when there is no icon 1); icon 1 at rest. 1 when hIn is null.
    int SetIconHandles(const QPixmap& hIn, const QPixmap& hOut = QPixmap());
    // Icon 1 made from icon 0: BTNST_AUTO_GRAY or BTNST_AUTO_DARKER.
    int SetIconHandles(const QPixmap& hIn, int nSpecialOut);
    // 0..3 (see enum); 4 for other values, nothing changed.
    int SetImageAlignment(BYTE nAlign, BOOL bRepaint = TRUE);
    // 0: icon and caption move by (1, 1) while pressed; 1: by (0, 2); 6 for other values.
    int SetPressedOffset(BYTE nStyle, BOOL bRepaint = TRUE);
    // Check-box mode: a click toggles the ticked state, drawn pressed while ticked.
    void SetCheckBoxMode(bool bCheckBox);
    void SetTicked(BOOL bTicked);
    BOOL IsTicked() const { return m_bTicked; }
    void SetDefaultButton(bool bDefault);
    BOOL IsDefaultButton() const { return m_bIsDefault; }

    // Operations the windows do not call; kept for completeness of the control.
    int SetStateColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    int GetStateColor(BYTE nIndex, COLORREF* crpColor) const;
    int ShadeStateColor(BYTE nIndex, short nShade, BOOL bRepaint = TRUE);
    void SetFlatLook(BOOL bFlat, BOOL bRepaint = TRUE);
    void SetTrackAlways(BOOL bTrack) { m_bAlwaysTrack = bTrack; }
    void SetFlatBorder(BOOL bDraw, BOOL bRepaint = TRUE);
    void SetFlatFocusRect(BOOL bDraw, BOOL bRepaint = TRUE);
    void SetToolTipText(const QString& text, BOOL bActivate = TRUE);
    void ActivateToolTip(BOOL bActivate = TRUE);
    // A click opens the link through the desktop.
    void SetLink(const QString& link) { m_strLink = link; }
    // Resizes the button to its icon and drops the margins.
    void FitToImage();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The colours back to the constructor's (also on a system colour change).
    void SetDefaultColors(BOOL bRepaint = TRUE);

    // For inspection (tests): the state the last painting used.
    QColor CurrentBackground() const;
    QColor CurrentTextColor() const;
    const QFont& ButtonFont() const { return m_font; }
    int ImageAlignment() const { return m_byAlign; }
    bool HasIcon() const { return !m_icon[0].isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Drawing steps, in this order.
    virtual void OnDrawBackground(QPainter& p, QRect& r);
    virtual void OnDrawBorder(QPainter& p, const QRect& r);
    virtual void DrawTheIcon(QPainter& p, bool hasCaption, const QRect& item, QRect& caption);
    virtual void DrawTheText(QPainter& p, const QRect& caption);

private:
    void init();
    bool pressedLook() const;
    void cancelHover();
    void onClicked();

    QPoint m_ptPressedOffset{1, 1};
    QPoint m_ptMargin{13, 13};
    BOOL m_bIsFlat = FALSE;
    BOOL m_bMouseOnButton = FALSE;
    BOOL m_bIsDefault = FALSE;
    BOOL m_bIsCheckBox = FALSE;
    BYTE m_byAlign = ST_ALIGN_HORIZ;
    BOOL m_bDrawBorder = FALSE;
    BOOL m_bDrawFlatFocus = TRUE;
    BOOL m_bAlwaysTrack = TRUE;
    BOOL m_bTicked = FALSE;
    COLORREF m_crColors[BTNST_MAX_COLORS] = {};
    QFont m_font;
    QPixmap m_icon[2];
    QString m_strLink;
};
