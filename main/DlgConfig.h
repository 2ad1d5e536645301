// The company configuration window: edits the company header and writes it back.
#pragma once

#include "platform/ui/Dialog.h"

#include <QStringList>

class DlgConfig : public CDialog
{
public:
    explicit DlgConfig(QWidget* pParent = nullptr);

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
    QString m_strSPub;
    QString m_strEmailInt;
    QString m_strEmailPie;
    QString m_strEmailOggetto;
    QString m_strEmailAlega;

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
    QStringList m_lstIniziali;
};
