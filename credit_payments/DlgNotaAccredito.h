// The credit-note editor: a partial return against one sales invoice. The user picks a client,
// one of the client's invoices and, line by line, which invoice lines are credited and for what
// quantity (never more than is still open on the line). A variant of the shared document
// editor: its lines name their invoice line, its VAT table is the shared one, its header and
// lines are saved in one transaction, and it prints and mails itself with the shared print routines.
#pragma once

#include "documents/EditorDocumento.h"
#include "platform/dao/Dao.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QS_ComboBox;
class QS_Stampa;

class DlgNotaAccredito : public EditorDocumento
{
public:
    enum Id : int {
        IDC_FORNITORI = 1110,
        IDC_ELIMINA_RIGA = 1111,
        IDC_CONTROLLO_STAMPA = 1116,
        IDC_DATA_PAGAMENTO = 1161,
        IDC_FATTURA = 1210,
    };
    // The line grid: the shared editor's columns, the invoice line's identity in column 10.
    enum Colonna {
        ColIdEl = COL_ID,
        ColCodice = COL_CODICE,
        ColNome = COL_NOME,
        ColUm = COL_UM,
        ColQta = COL_QTA,
        ColPrezzo = COL_PREZZO,
        ColSconto = COL_SCONTO,
        ColImporto = COL_IMPORTO,
        ColIva = COL_IVA,
        ColIdElFatt = 10,
        ColTotale = 11,
        ColIdArtSer = COL_IDARTSER,
        ColTipo = COL_TIPO,
        ColNoteRiga = COL_DESCRIZIONE,
    };

    explicit DlgNotaAccredito(QWidget* pParent = nullptr);
    ~DlgNotaAccredito() override;

    // ---- Set by the openers ----
    QString m_strIDFatturaReso = QStringLiteral("0"); // the invoice whose lines fill a new note
    QString m_strIDFattura;                           // the note's invoice
    QString m_strFattura;                             // its number
    int m_bImportoSuddiviso = 0;                      // the invoice is shown as its two lump lines
    int m_bStampaDettagliata = 0;                     // the lines' notes are printed after their name

    // ---- The note ----
    COleDateTime m_dtData;
    COleDateTime m_dtDataPagamento;
    QString m_strIndirizzo, m_strCittaCapProv, m_strPIva, m_strCFiscale, m_strTelefono, m_strFax;
    QString m_strDataFattura;
    int m_nRigheCaricate = 0;

    // ---- Lines ----
    void CaricaRigheFattura();
    void CaricaFatture();
    void OnCbnSelchangeClienteNota();
    void OnCbnSelchangeFattura();
    void OnBnClickedEliminaRigaNota();
    void OnBnClickedFornitori();
    LRESULT OnListEditBeginNota(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEditEndNota(WPARAM wParam, LPARAM lParam);
    // What is still open on an invoice line: its quantity less what the other notes credited.
    double QuantitaAperta(const QString& strIDElFatt) const;

    // ---- Totals, saving and loading ----
    void CalcolaTotali() override;
    int CercaAliquota(const QString& strAliquota) { return TrovaAliquota(strAliquota); }
    void CaricaRighe();
    void CaricaTestata();
    // The client's address and contacts for the print, from its identity.
    void CaricaContatti();
    // The invoice lines a name cell offers: (text shown, line identity), each line once.
    std::vector<std::pair<QString, QString>> SceltaRigheFattura() const;
    static QString NomeRiga(const QString& strNome);

    // ---- Print and mail ----
    void Stampa();
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    void InviaMail();
    void OnBnClickedStampa() override;
    void OnBnClickedAnteprima() override;
    void OnBnClickedEmail() override;
    int m_nRiservaPiede = 0;
    BYTE m_bStampaRighe = 0;

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool RigaDaSalvare(int r) const override;
    bool ControllaValori() override;
    int AnnoNumero() const override
    {
        return m_dtData.GetStatus() == COleDateTime::valid ? m_dtData.GetYear() : 0;
    }
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    // The paid date of the note's invoice (and of the one it left) follows, in the save's transaction.
    void DopoDocumentoScritto() override;
    // The invoice the note is for and the invoice lines its new lines credit.
    std::vector<Richiamo> Richiami() override;
    void InitToolTips() override;

private:
    void CreaModulo();
    // The credited lines leave the grid (stored ones are deleted at the next save) after a Yes
    // to the question; false keeps them and the former choice.
    bool TogliRighe(const QString& strDomanda);
    // A line of FATTUREVEL into grid row r (quantity proposed: what is still open).
    void RigaDaFattura(int r, CDaoRecordset& rs, const QString& strQuantita);

    // The extra discount proposed from the invoice: its discount in proportion to the credited
    // lines' share of its lines, until the user types a discount of his own.
    void AvviaPropostaSconto();
    void ProponiSconto();
    bool m_bScontoProposto = false;
    double m_dScontoFattura = 0;
    double m_dImportoRigheFattura = 0;

    // The last choices offered in the name cell, by text.
    std::vector<std::pair<QString, QString>> m_sceltaRighe;
    QS_ComboBox* m_cbClienteNota = nullptr;
    QS_ComboBox* m_cbFattura = nullptr;
    bool m_bInStampa = false;
    // The withholding the print shows under the totals (rate, amount, net to give back); an
    // empty amount when the note credits no labour under a withholding.
    QString m_strAliquotaRA, m_strImportoRA, m_strNettoRA;
    // The invoice the stored note credited when it was opened.
    QString m_strIDFatturaMemorizzata;
};
