// The main window: one large button per archive, the company configuration, data backup and
// restore, help and exit. Its modal run is the program's main loop.
#pragma once

#include "platform/ui/Dialog.h"

#include <QPixmap>

#include <memory>
#include <vector>

class QS_Button;
class QS_Label;
class QS_ScrollHelper;

class DlgArchivi : public CDialog
{
public:
    // Control ids.
    enum Id : int {
        IDC_TITOLO = 1001,
        IDC_PIEDE = 1002,
        IDC_BANDA = 1004,
        IDC_ARTICOLI = 1014,
        IDC_FORNITORI = 1015,
        IDC_CLIENTI = 1016,
        IDC_CANTIERI = 1017,
        IDC_SERVIZI = 1018,
        IDC_PAGAMENTI = 1019,
        IDC_DDT_VENDITE = 1020,
        IDC_FATTURE_VENDITE = 1021,
        IDC_PREVENTIVI = 1023,
        IDC_FATTURE_ACQUISTI = 1025,
        IDC_DDT_ACQUISTI = 1026,
        IDC_ORDINI_FORNITORI = 1028,
        IDC_NOTE_ACCREDITO = 1029,
        IDC_CERTIFICAZIONI = 1030,
        IDC_FATTURE_VENDITE_PROV = 1031,
        IDC_FATTURE_ACQUISTI_SERVIZI = 1032,
        IDC_CONFIG = 1163,
        IDC_CARICA = 57671,
        IDC_VERIFICA = 57672,
        IDC_VUOTO = 57673,
        IDC_VARIE = 57674,
        IDC_INVIA = 57675,
        IDC_INIZIO_ANNO = 57676,
        IDC_SALVA = 57677,
    };

    explicit DlgArchivi(QWidget* pParent = nullptr);
    ~DlgArchivi() override;

    // Data backup and restore.
    void OnBnClickedBtncSalva();
    void OnBnClickedBtncCarica();
    // At start-up, before the database opens and only while this copy holds the program folder's
    // lock: a restore that ended between its folder swaps is finished or undone, and what an
    // interrupted backup or restore left behind is removed.
    static void SistemaOperazioniInterrotte();

    // The buttons that open a window of the program (an archive, the configuration), in order.
    static std::vector<int> PulsantiFinestre();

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
    void CaricaSfondo();
};
