// Edit box of the record editors and filters: background by state, optional character
// filter, Enter swallowed in single-line boxes, in number mode the Italian number form written
// back when the focus leaves, and in a number box the check of its kind. A click into a box the
// clerk has not typed in since entering it selects its whole text.
#pragma once

#include "QS_EditColori.h"
#include "app/NumeroCasella.h"
#include "platform/shell/WinTypes.h"
#include "platform/ui/Casella.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberTextSource.h"

#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

class QS_Edit : public QLineEdit, public PreTranslateTarget, public NumberTextSource
{
    Q_OBJECT

public:
    explicit QS_Edit(QWidget* parent = nullptr);

    // TRUE: read-only, normal colour unchanged; FALSE: editable on a white normal background.
    void SetReadOnly(BOOL b);
    // The only characters that may be typed (nullptr or "" for no restriction).
    void SetAllowedChars(const char* chars);
    // Characters that may not be typed (nullptr or "" for none); ignored while an allowed set is in force.
    void SetForbiddenChars(const char* chars);
    // Number mode: rewrites the text in the Italian display form of the number it holds as
    // typed ("1.250" shows 1.250,0); a text that is no number stays as typed. Always TRUE.
    BOOL FormatNumberText();
    // The decimals a number box shows once left: -1 as typed (at least one), 2 for a box of money,
    // whose figure is shown at the cent ("50,08", never "50,080").
    void SetDecimali(int n) { m_nDecimali = n; }
    int Decimali() const { return m_nDecimali; }
    // The box holds a number of this kind (a text-mode box too: a stock count, a number of
    // parcels, shown as written); a number-mode box holds a plain number until told otherwise.
    // An amount is money: shown and kept at the cent unless the window asked for other decimals.
    void SetTipo(TipoNumero tipo)
    {
        m_tipo = tipo;
        m_bNumberBox = true;
        if (tipo == TipoNumero::Importo && m_nDecimali == -1) m_nDecimali = 2;
    }
    TipoNumero Tipo() const { return m_tipo; }
    // Number mode, or a text box holding a number.
    bool IsNumberBox() const { return m_nMode == ModeNumber || m_bNumberBox; }
    // The typed number as the member keeps it (LeggiNumeroCasella; the digits of a whole
    // number). False in a box that holds no number, and with a text the box refuses: the member
    // then gets nothing, so that no figure computed meanwhile counts what is refused.
    bool NumberText(QString* pText) const override;
    // The refusal of what the box holds, naming it (no number, or outside its kind's range);
    // empty when the box may keep it. Leaving the box, the save and the header checks read it.
    // A figure the window wrote (a stored one) passes as it is while the box shows it.
    QString Rifiuto() const;
    // The refusal of the kind, whoever wrote the figure.
    QString RifiutoDelTipo() const;
    // The box shows the figure the window last wrote before the clerk first changed the box (a
    // stored figure, maybe older than its kind's bounds): the record saved untouched stores it.
    bool CifraScritta() const;
    // After a refusal: the text selected now, and again when the focus comes back to the box
    // (a message box took it), so that the correction replaces it.
    void SelezionaDopoRifiuto();

    void SetTextColor(COLORREF cr);
    void SetBkColor(COLORREF cr);
    void SetToolTipText(const QString& text, BOOL bActivate = TRUE);
    void ActivateToolTip(BOOL bActivate);
    // Accepting dropped files is the platform's business; the flag is kept for callers that ask.
    void DragAcceptFiles(BOOL bAccept);
    // The text less every character the box would refuse when typed.
    QString StripText(const QString& text) const;

    // Typed characters: paste keys, the character filter. TRUE swallows the key.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The colour the background is painted in right now.
    QColor CurrentBkColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The warning of a refused character: the sound, and for a printable one the message naming
    // the box and the character left out.
    virtual void MessageBeep(UINT type);

    enum
    {
        ModeNumber = 0,
        ModeText = 2
    };
    int m_nMode = ModeText;
    QString m_strLastFormatted;

private:
    void UpdateBackground();
    // A number box left by the user holding what it refuses: the refusal naming it, the focus
    // back, the text selected. True when it refused.
    bool RifiutaUscendo(Qt::FocusReason reason);
    bool IsRefused(QChar ch) const;

    QString m_strToolTip;
    bool m_bToolTipActive = false;
    QS_EditColori m_colori;
    QColor m_crText;
    QString m_strForbidden;
    QString m_strAllowed;
    bool m_bForbidden = false;
    bool m_bAllowed = false;
    bool m_bNumberBox = false;
    int m_nDecimali = -1;
    // A key is being typed into the box.
    bool m_bDigitazione = false;
    // The character just refused by the filter.
    QChar m_chRifiutato;
    TipoNumero m_tipo = TipoNumero::Numero;
    // Since the focus came in, the clerk has changed the text (typed, pasted, cut).
    bool m_bModificata = false;
    // The clerk has changed the box since it was made; until then every text the window writes
    // is the written figure.
    bool m_bToccata = false;
    QString m_strScritta;
    // The figure as the window wrote it, before the box put it in its own form (a stored amount
    // with more decimals than the cent): what the record saved untouched stores.
    QString m_strCaricata;
    // The box is writing its figure in its own form.
    bool m_bFormattazione = false;
    // The double click under way selected the whole figure: its release belongs to it.
    bool m_bDoppioSeleziona = false;
};

// The keypad's decimal key (with NumLock on): in a figure it types the decimal comma.
bool TastoDecimaleTastierino(const QKeyEvent* event);

// Every editable number box of the window holds what its kind takes (or nothing, or the figure
// the window wrote, unless bAncheScritte: a new record takes only what the kinds take): else the
// refusal naming the first box that does not, the focus back in it, its text selected, and false.
bool ControllaCaselleNumeri(QWidget* pFinestra, bool bAncheScritte = false);
