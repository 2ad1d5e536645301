// The client editor: one row of CLIENTI with its address (town from the shipped town list),
// contacts, tax numbers, payment type, opening credit, notes, category and coordinates.
#pragma once

#include "EditorAnagrafica.h"

class DlgCliente : public EditorAnagrafica
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_PAGAMENTO_NUOVO = 1067, // hidden
        IDC_LATLONG = 1069,
        IDC_PAGAMENTO_CANCELLA = 1187, // hidden
        IDC_PAGAMENTO_MODIFICA = 1188, // hidden
    };

    explicit DlgCliente(QWidget* pParent = nullptr);

    QString m_strLatLong;

    // 1: focus on the address at opening, 2: on the e-mail, 0: the dialog's choice.
    int m_nFocus = 0;

    void DBCaricaCliente(const QString& strID) { CaricaRecord(strID); }
    int DBInsertCliente() { return InserisciRecord(); }
    int DBAgiornaCliente() { return AggiornaRecord(); }
    QString DBGetLastCodCliente() { return UltimoID(); }
    void CaricaTipiPagamento() override;
    void CaricaCategorie() override { RiempiCategorie(m_cbCategoria); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void Carica(const QString& strID) override { DBCaricaCliente(strID); }
    int DBInserisci() override { return DBInsertCliente(); }
    int DBAggiorna() override { return DBAgiornaCliente(); }
    QString DBUltimoID() override { return DBGetLastCodCliente(); }
    std::vector<QPair<QString, QString*>> CampiRecord() override;
    void ImpostaCategoria(const QString& strIdCat) override;
    QString IdCategoria(const QString& strNome) override;
    void LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg) override;

private:
    void OnBnClickedTomTom();
    bool MostraMappa() override;
    void VerificaIndirizzo() override;
};
