// The supplier editor: one row of FORNITORI with its address (town from the shipped town list),
// contacts, tax numbers, payment type (stored as the TIPOPAG identity), bank data, opening
// credit, notes and supplier category; new payment types and categories are added from here.
#pragma once

#include "EditorAnagrafica.h"

class DlgFornitore : public EditorAnagrafica
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_TIPOPAG_MODIFICA = 1192, // hidden
        IDC_TIPOPAG_CANCELLA = 1193, // hidden
    };

    explicit DlgFornitore(QWidget* pParent = nullptr);

    QString m_strIban;

    void DBCaricaFornitore(const QString& strID) { CaricaRecord(strID); }
    int DBInsertFornitore() { return InserisciRecord(); }
    int DBAgiornaFornitore() { return AggiornaRecord(); }
    QString DBGetLastCodFornitore() { return UltimoID(); }
    void CaricaTipiPagamento() override;
    void CaricaCategorie() override { RiempiCategorie(m_cbCategoria); }
    // The payment item whose string is exactly `strId`; -1 when none.
    int IndicePagamento(const QString& strId) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void Carica(const QString& strID) override { DBCaricaFornitore(strID); }
    int DBInserisci() override { return DBInsertFornitore(); }
    int DBAggiorna() override { return DBAgiornaFornitore(); }
    QString DBUltimoID() override { return DBGetLastCodFornitore(); }
    std::vector<QPair<QString, QString*>> CampiRecord() override;
    void ImpostaCategoria(const QString& strIdCat) override;
    QString IdCategoria(const QString& strNome) override;
    void LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg) override;

    bool MostraMappa() override;
    void VerificaIndirizzo() override;

private:
    void OnBnClickedNuovoTipoPag();
};
