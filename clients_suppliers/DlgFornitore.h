// The supplier editor: one row of FORNITORI with its address (town from the shipped town list),
// contacts, tax numbers, payment type (stored as the TIPOPAG identity), bank data, opening
// credit, notes and supplier category; new payment types and categories are added from here.
#pragma once

#include "app/EditorBase.h"

class QS_ComboBox;
class QS_Label;

class DlgFornitore : public EditorBase
{
public:
    explicit DlgFornitore(QWidget* pParent = nullptr);

    QString m_strNome;
    QString m_strCategoria; // name of the CATFOR row
    QString m_strAddress;
    QString m_strCitta;
    QString m_strProv;
    QString m_strCap;
    QString m_strRegione;
    QString m_strTelefono;
    QString m_strTelUff;
    QString m_strMobile;
    QString m_strFax;
    QString m_strWeb;
    QString m_strEmail;
    QString m_strPIva;
    QString m_strCFiscale;
    QString m_strPagamento; // identity of the TIPOPAG row, as text
    QString m_strBanca;
    QString m_strIban;
    QString m_strCin;
    QString m_strAbi;
    QString m_strCab;
    QString m_strConto;
    QString m_strSkype;
    QString m_strAvere;
    QString m_strNote;

    void DBCaricaFornitore(const QString& strID);
    int DBInsertFornitore();
    int DBAgiornaFornitore();
    QString DBGetLastCodFornitore();
    void CaricaTipiPagamento();
    void CaricaCategorie();
    // The payment item whose string is exactly `strId`; -1 when none.
    int IndicePagamento(const QString& strId) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    void Carica(const QString& strID) override { DBCaricaFornitore(strID); }
    int DBInserisci() override { return DBInsertFornitore(); }
    int DBAggiorna() override { return DBAgiornaFornitore(); }
    QString DBUltimoID() override { return DBGetLastCodFornitore(); }
    void RiempiDopoApertura() override;

private:
    void OnCbnSelchangeCitta();
    void OnEnKillfocusEmail();
    void OnBnClickedNuovoTipoPag();
    void OnBnClickedCategoriaNuova();
    void OnBnClickedCategoriaModifica();
    void OnBnClickedCategoriaCancella();
    bool ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID);

    QS_ComboBox* m_cbCitta = nullptr;
    QS_ComboBox* m_cbPagamento = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_Label* m_lblTitolo = nullptr;
    int m_nRiempimenti = 0; // the town list is filled once
};
