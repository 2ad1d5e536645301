// The client editor: one row of CLIENTI with its address (town from the shipped town list),
// contacts, tax numbers, payment type, opening credit, notes, category and coordinates.
#pragma once

#include "app/EditorBase.h"

class QS_ComboBox;
class QS_Label;

class DlgCliente : public EditorBase
{
public:
    explicit DlgCliente(QWidget* pParent = nullptr);

    QString m_strNome;
    QString m_strCategoria; // name of the CATCLI row
    QString m_strAddress;
    QString m_strCitta;
    QString m_strProv;
    QString m_strCap;
    QString m_strRegione;
    QString m_strLatLong;
    QString m_strTelefono;
    QString m_strTelUff;
    QString m_strMobile;
    QString m_strFax;
    QString m_strEmail;
    QString m_strWeb;
    QString m_strPIva;
    QString m_strCFiscale;
    QString m_strPagamento; // name of the TIPOPAG row
    QString m_strBanca;
    QString m_strAbi;
    QString m_strCab;
    QString m_strCin;
    QString m_strConto;
    QString m_strSkype;
    QString m_strAvere;
    QString m_strNote;

    // 1: focus on the address at opening, 2: on the e-mail, 0: the dialog's choice.
    int m_nFocus = 0;

    void DBCaricaCliente(const QString& strID);
    int DBInsertCliente();
    int DBAgiornaCliente();
    QString DBGetLastCodCliente();
    void CaricaTipiPagamento();
    void CaricaCategorie();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    void Carica(const QString& strID) override { DBCaricaCliente(strID); }
    int DBInserisci() override { return DBInsertCliente(); }
    int DBAggiorna() override { return DBAgiornaCliente(); }
    QString DBUltimoID() override { return DBGetLastCodCliente(); }
    void RiempiDopoApertura() override;
    void PreparaSalvataggio() override;

private:
    void OnCbnSelchangeCitta();
    void OnEnKillfocusEmail();
    void OnBnClickedCategoriaNuova();
    void OnBnClickedCategoriaModifica();
    void OnBnClickedCategoriaCancella();
    void OnBnClickedTomTom();
    // A phone check: blanks removed from the member, then prefix/number.
    bool ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID);

    QS_ComboBox* m_cbCitta = nullptr;
    QS_ComboBox* m_cbPagamento = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_Label* m_lblTitolo = nullptr;
};
