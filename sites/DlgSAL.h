// The progress statement (SAL) of one site: its progress rows and the article lines of its
// confirmed estimates, its advances and sales invoices, the cost figures and the profit they
// leave, with the print, the preview, the e-mail and the request form. The site archive opens
// it on a site; the sales-invoice editor opens it to pick rows to invoice (m_nSeleziona 1).
#pragma once

#include "platform/ui/Dialog.h"

#include <QDate>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct PagamentoScritto;
class DlgSAL_el;
class QS_ImageSt;
class QS_Label;
class QS_ListCtrl;
class QS_ScrollHelper;
class QS_Stampa;

class DlgSAL : public CDialog
{
public:
    // Control ids.
    enum : int {
        IDC_DATA_RIGA = 1002,
        IDC_BANDA = 1004,
        IDC_LISTA_SAL = 1015,
        IDC_NOTE = 1032,
        IDC_NUOVO = 1042,
        IDC_MODIFICA = 1043,
        IDC_ELIMINA = 1044,
        IDC_PAG_MODIFICA = 1048,
        IDC_PAG_ELIMINA = 1049,
        IDC_PAG_NUOVO = 1050,
        IDC_SU = 1051,
        IDC_GIU = 1052,
        IDC_PREVENTIVO = 1053,
        IDC_NUOVA_FATTURA = 1054,
        IDC_DUPLICA = 1058,
        IDC_PAG_DUPLICA = 1064,
        IDC_FOTO = 1089,
        IDC_DATA_INIZIO = 1090,
        IDC_DA_PRENDERE_LBL = 1098,
        IDC_UTILE_OGGI = 1101,
        IDC_TOTALE = 1102,
        IDC_TOTALE_PAG = 1104,
        IDC_FATTO = 1106,
        IDC_DA_PRENDERE = 1108,
        IDC_UTILE_FINE = 1110,
        IDC_COSTO_GIACENZA = 1111,
        IDC_COSTO_MO = 1112,
        IDC_COSTO_MAT = 1113,
        IDC_DDT_VENDITA = 1114,
        IDC_MAGAZZINO = 1115,
        IDC_STAMPA_CTRL = 1116,
        IDC_LISTA_PAG = 1117,
        IDC_COSTO_MO_OGGI = 1118,
        IDC_MAT_NA = 1119,
        IDC_SERVIZI_FATT = 1120,
        IDC_SCONTOU = 1121,
        IDC_FATTURATO = 1122,
        IDC_PAG_FATT = 1123,
        IDC_PAG_CANT = 1124,
        IDC_UTILE_MAG = 1125,
        IDC_STAMPA_DETT = 1136,
        IDC_COSTI_NA = 1137,
        IDC_FATTURE_IVA = 1138,
        IDC_DA_PRENDERE_CANT = 1141,
        IDC_DA_PRENDERE_FATT = 1142,
        IDC_LINK_FOTO = 1180,
        IDC_MAIL = 1198,
        IDC_STAMPA = 57679,
        IDC_ANTEPRIMA = 57680,
        IDC_STAMPA_R = 57681,
    };

    // Columns of the SAL list.
    enum : int {
        ColId,
        ColData,
        ColCodice,
        ColDescrizione,
        ColQuantita,
        ColPrezzo,
        ColSconto,
        ColTotale,
        ColSal,
        ColSaldoSal,
        ColNote,
        ColIdServizio,
        ColDataChiusura,
        ColCosto,
        ColOrdinamento,
        NumColonneSAL
    };
    // Columns of the payments list.
    enum : int {
        PagId,
        PagDescrizione,
        PagData,
        PagImporto,
        PagRif,
        PagIva,
        PagFattura,
        NumColonnePag
    };

    explicit DlgSAL(QWidget* pParent = nullptr);
    ~DlgSAL() override;

    // ---- Set by the openers ----
    QString m_strTitolo;
    QString m_strIDCantiere;
    QString m_strDataInizio;
    QString m_strDataFine;
    int m_nSeleziona = 0;

    // ---- Read by the openers ----
    // Rows selected at OK: (identity, kind) with kind 2 a progress row, 1 an estimate article
    // line; free pairs hold (-1, -1). Never fewer than 100 pairs, more when more were selected.
    std::vector<std::pair<int, int>> m_aSelezione;
    int m_nSelezionati = 0;
    QString m_strTotale;
    QString m_strFatto;
    QString m_strDaPrendere;
    QString m_strDaPrendereCantiere;
    QString m_strDaPrendereFatture;

    // ---- The site and its options ----
    QString m_strCantiere;
    QString m_strIDCliente;
    QString m_strCliente;
    QString m_strScontoU;
    int m_bStampaDettagliata = 0;
    int m_bUtileConCostiMagazzino = 0;
    int m_bCostiMatNA = 0;
    QString m_strNote;

    // ---- Figures ----
    QString m_strCostoMOOggi;
    QString m_strCostoMO;
    QString m_strCostoMateriale;
    QString m_strCostoGiacenza;
    QString m_strMagazzinoTotale;
    QString m_strDDTVendita;
    QString m_strMaterialeNA;
    QString m_strServiziFatturati;
    QString m_strFatturato;
    QString m_strFattureIva;
    QString m_strPagFatture;
    QString m_strPagCantiere;
    QString m_strNoteAccredito; // credit notes against the site's invoices, with VAT
    double m_dRitenute = 0;     // withholdings of the site's invoices
    double m_dRitenuteAccreditate = 0; // those on the labour their credit notes credited
    QString m_strTotalePag;
    QString m_strUtileOggi;
    QString m_strUtileFine;

    QS_ListCtrl* ListaSAL() const { return m_pListaSAL; }
    QS_ListCtrl* ListaPagamenti() const { return m_pListaPag; }
    QS_Stampa& Stampa() { return *m_pStampa; }
    QS_ScrollHelper* ScrollHelper() const { return m_pScroll.get(); }

    // ---- Routines ----
    void CaricaSAL();
    void CaricaPagamenti();
    void CalcolaTotaliSAL();
    void CalcolaTotaliPagamenti();
    void CaricaCosti();
    void CalcolaUtile();
    void MostraFoto(int nItem);
    // The invoices whose lines bill progress row strID, one line each; empty when none does.
    static QString FattureDellaRiga(const QString& strID);

    // ---- Buttons ----
    void OnBnClickedNuovo();
    void OnBnClickedModifica();
    void OnBnClickedDuplica();
    void OnBnClickedElimina();
    void OnBnClickedPreventivo();
    void OnBnClickedSu();
    void OnBnClickedGiu();
    void OnBnClickedPagNuovo();
    void OnBnClickedPagDuplica();
    void OnBnClickedPagModifica();
    void OnBnClickedPagElimina();
    void OnBnClickedNuovaFattura();

    // ---- Print and mail ----
    // The statement with the engine's current settings; 0 printed, -1 nothing (or not all of
    // it) printed.
    int StampaSAL();
    void OnBnClickedStampa();
    void OnBnClickedAnteprima();
    void OnBnClickedMail();
    void OnBnClickedStampaR();
    LRESULT OnStampaPagina(WPARAM wParam, LPARAM lParam);

    // The day the print and the mail are dated (today unless a test fixes it; an invalid date
    // puts today back).
    static void ImpostaOggi(const QDate& data);
    static QDate Oggi();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void CreaModulo();
    void CreaColonne();
    void ScriviControlli();
    void MostraUtile();
    // Column 12 of an estimate article row holds its estimate (a number).
    bool RigaPreventivo(int nItem) const;
    // The photo folder of a progress row.
    QString CartellaFotoRiga(const QString& strIDRiga) const;
    // One row from the row editor (nItem -1: a new row after the last one).
    void ScriviRigaSAL(int nItem, DlgSAL_el& ed);
    void ScriviRigaPagamento(const PagamentoScritto& ed);
    void SpostaRiga(bool bSu);
    void DopoPreventivo();
    void TastoStampa();
    // Page start and end of the statement and of the request form.
    void InizioPagina(int nPage);
    void FinePagina();
    // The opening steps shared by the statement and the request form; false when no printer.
    bool ApriStampa();

    QS_ListCtrl* m_pListaSAL = nullptr;
    QS_ListCtrl* m_pListaPag = nullptr;
    QS_ImageSt* m_pFoto = nullptr;
    QS_Label* m_lblFoto = nullptr;
    QS_Label* m_lblDataRiga = nullptr;
    QS_Label* m_lblUtileOggi = nullptr;
    QS_Label* m_lblUtileFine = nullptr;
    QS_Label* m_lblDaPrendere = nullptr;
    std::unique_ptr<QS_ScrollHelper> m_pScroll;
    std::unique_ptr<QS_Stampa> m_pStampa;
    QString m_strRadiceCantieri; // program folder + "Imm/Cantieri/"
    QString m_strRadiceArticoli; // program folder + "Imm/Articoli/"

    int m_nPosPiede = 0;
    BYTE m_bStampaTabella = 0;
    BYTE m_bRichiestaIntervento = 0;
};
