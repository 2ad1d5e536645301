// The company configuration window: edits the company header and writes it back.
#pragma once

#include "platform/ui/Dialog.h"

#include <QStringList>

// The members hold the texts between the controls and the header; the tables in the .cpp file link
// the three. A new field needs an id, a member and a table entry.
class DlgConfig : public CDialog
{
public:
    // Control ids.
    enum Id : int {
        // The values follow no order and leave gaps, so check that a new one is unused: controls
        // are found and exchanged by id.
        IDC_NOME = 1018,
        IDC_ADDRESS = 1019,
        IDC_CAP = 1020,
        IDC_CITTA = 1021,
        IDC_PROV = 1022,
        IDC_PIVA = 1023,
        IDC_TELUFF = 1024,
        IDC_MOBILE = 1025,
        IDC_IBAN = 1026,
        IDC_EMAIL = 1027,
        IDC_ALBOCAM = 1028,
        IDC_NOMET = 1029,
        IDC_SETTORE = 1030,
        IDC_BANCA = 1031,
        IDC_ALBOPRO = 1032,
        IDC_NUMERO = 1041,
        IDC_CFISCALE = 1043,
        IDC_WEB = 1046,
        IDC_ABI = 1048,
        IDC_SPUB = 1049,
        IDC_CAB = 1051,
        IDC_FAX = 1053,
        IDC_EMAILINT = 1055,
        IDC_CIN = 1059,
        IDC_CONTO = 1061,
        IDC_SWIFT = 1063,
        IDC_EMAILPIE = 1064,
        IDC_SUPLEM = 1066,
        IDC_EMAILOGGETTO = 1068,
        IDC_SKYPE = 1092,
        IDC_APRI_ALLEGATO = 1101,
        IDC_PROPRIETA_DISCO = 1162,
        IDC_PASSWORD = 1163,
        IDC_TITOLO = 1197,
        IDC_DATI = 1200,
        IDC_MAIL = 1201,
        IDC_SFOGLIA = 1225,
        IDC_EMAILALEGA = 1226,
    };

    explicit DlgConfig(QWidget* pParent = nullptr);

    // These members match the controls only after an exchange; call UpdateData(TRUE) before
    // reading what was typed.
    QString m_strNome;
    QString m_strSuplem;
    QString m_strAddress;
    QString m_strNumero;
    QString m_strCitta;
    QString m_strProv;
    QString m_strCap;
    QString m_strTelUff;
    QString m_strFax;
    QString m_strMobile;
    QString m_strEmail;
    QString m_strWeb;
    QString m_strSkype;
    QString m_strBanca;
    QString m_strConto;
    QString m_strCin;
    QString m_strAbi;
    QString m_strCab;
    QString m_strSwift;
    QString m_strIban;
    QString m_strAlboCam;
    QString m_strAlboPro;
    QString m_strPIva;
    QString m_strCFiscale;
    // This one and m_strSettore have no counterpart in CMainApp and are read from INTESTA when the
    // window opens.
    QString m_strNomeT;
    QString m_strSettore;
    QString m_strSPub;
    QString m_strEmailInt;
    QString m_strEmailPie;
    QString m_strEmailOggetto;
    QString m_strEmailAlega;

    // Reached from OnOK, from F10, from Enter on the button and from the question in OnCancel.
    void OnBnClickedSalva();
    void OnBnClickedProprietaDisco();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The fields' texts as typed; empty when one cannot be read.
    QStringList Valori();
    // Taken once, at the end of OnInitDialog, and not renewed after a failed save, so such changes
    // still count as unsaved.
    QStringList m_lstIniziali;
};
