// Static text of the dialogs: title bands, captions, coloured messages, and the contact
// fields that open a web page, an e-mail, a Skype call or a Skype SMS when clicked. Drawn by
// itself (solid or gradient background, own font, 3D text, rotation, blinking) and set up by
// chained setters, each returning the label.
#pragma once

#include "QS_Mail.h"
#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"

#include <QBasicTimer>
#include <QLabel>
#include <optional>

class QCursor;

class QS_Label : public QLabel, public PreTranslateTarget
{
    Q_OBJECT

public:
    explicit QS_Label(QWidget* parent = nullptr);
    explicit QS_Label(const QString& text, QWidget* parent = nullptr);

    // Link kinds, as SetLink numbers them less one.
    enum
    {
        LinkNone = 0,
        LinkWeb = 1,
        LinkMail = 2,
        LinkSkypeCall = 3,
        LinkSkypeSms = 4,
        LinkFile = 5
    };

    virtual QS_Label& SetBkColor(COLORREF cr, COLORREF crEnd = 0, BOOL bGradient = FALSE);
    virtual QS_Label& SetTextColor(COLORREF cr);
    virtual QS_Label& SetText(const QString& text);
    virtual QS_Label& SetFontBold(BOOL bBold);
    virtual QS_Label& SetFontName(const QString& face, BYTE charset = 0);
    virtual QS_Label& SetFontUnderline(BOOL bSet);
    virtual QS_Label& SetFontItalic(BOOL bSet);
    virtual QS_Label& SetFontSize(int nSize);
    virtual QS_Label& SetSunken(BOOL bSet);
    virtual QS_Label& SetBorder(BOOL bSet);
    virtual QS_Label& SetTransparent(BOOL bSet);
    virtual QS_Label& FlashText(BOOL bActivate);
    virtual QS_Label& FlashBackground(BOOL bActivate);
    // The cursor shown over the label; nullptr for the default one.
    virtual QS_Label& SetLinkCursor(const QCursor* pCursor);
    virtual QS_Label& SetText3D(BOOL bSet, int nType = 0);
    virtual QS_Label& SetRotationAngle(int nAngle, BOOL bRotation);
    virtual QS_Label& Set3DHiliteColor(COLORREF cr);
    virtual QS_Label& SetFont(const QFont& font);
    // nType 0 web, 1 e-mail, 2 Skype call, 3 Skype SMS, other: no link. bNotify: a click sends
    // NM_QS_LABELCLICK to the parent instead of following the link.
    virtual QS_Label& SetLink(int nType, BOOL bNotify);
    virtual QS_Label& SetMailLink(const QString& address);
    virtual QS_Label& SetUrlLink(const QString& address);
    // A local file or folder whose path the program itself builds (a photo, a record's folder),
    // opened by the desktop. Never for a record's field: those are web links only. An empty
    // path leaves plain text without link.
    virtual QS_Label& SetFileLink(const QString& path);
    // nType 0 call, 3 SMS (both rewrite the number as +39...), 1 call with the number as typed.
    virtual QS_Label& SetPhoneLink(const QString& number, int nType);

    // Enter on a focused label acts as a click.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetLinkType() const { return m_nLink; }
    QString GetLinkTarget() const { return m_strLink; }
    COLORREF GetTextColor() const { return m_crText; }

    // A stored text of any length (a name another program wrote) never widens the window past
    // its screen (ui::LarghezzaDelTesto).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Redraw();
    void OnClick();
    void OpenWebLink(const QString& target);
    void OpenSkype(const QString& action);
    void NoLink();
    void LinkLook();

    COLORREF m_crText;
    COLORREF m_crBkDefault;
    COLORREF m_crSavedText = 0;
    COLORREF m_crSavedBk = 0;
    COLORREF m_crHilite;
    std::optional<COLORREF> m_brush; // solid background; none while a gradient is set
    bool m_bBlinkPhase = false;
    QBasicTimer m_timer;
    int m_nLink = LinkNone;
    bool m_bTransparent = false;
    bool m_bText3D = false;
    int m_nType3D = 0;
    bool m_bNotify = true;
    bool m_bNotifyStyle = false; // without it the label receives no clicks
    bool m_bRotation = false;
    int m_nAngle = 0;
    int m_nBlinkMode = 0;
    bool m_bGradient = false;
    COLORREF m_crBkEnd = 0;
    COLORREF m_crBk = 0;
    QString m_strLink;
};
