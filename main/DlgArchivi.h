// The main window: one large button per archive, the company configuration, data backup and
// restore, help and exit. Its modal run is the program's main loop.
#pragma once

#include "platform/ui/Dialog.h"

#include <QPixmap>

#include <memory>

class QS_Button;
class QS_Label;
class QS_ScrollHelper;

class DlgArchivi : public CDialog
{
public:
    explicit DlgArchivi(QWidget* pParent = nullptr);
    ~DlgArchivi() override;

    // Data backup and restore.
    void OnBnClickedBtncSalva();
    void OnBnClickedBtncCarica();
    // At start-up, before the database opens: a restore that ended between its folder swaps is
    // finished or undone, and what an interrupted backup or restore left behind is removed.
    static void SistemaOperazioniInterrotte();

    // Asks before the program ends; ends the window on 1 (IDOK) and 7 (IDCANCEL).
    void ConfermaUscita();

    // The background picture and its size (width and height in pixels).
    QSize m_bmInfo;
    QPixmap m_hBitmap;
    std::unique_ptr<QS_ScrollHelper> m_pScrollHelper;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    void OnClose() override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    template <class Dlg> void Apri(const QString& titolo = QString());
    void CaricaSfondo();
};
