// The sales-invoice editor: a FATTUREV document with its lines, on the shared document editor,
// with expenses, the split into materials and labour, the withholding on labour and the net.
#pragma once

#include "documents/EditorDocumento.h"

#include <memory>

class QS_Stampa;

#include "platform/dao/Dao.h"

class DlgFatturaVen : public EditorDocumento
{
public:
    enum
    {
        IDC_CONFERMATO = 1130,
        IDC_DATA_SCADENZA = 1153,
        IDC_DATA_PAGAMENTO = 1161,
        IDC_PAGAMENTO = 1115,
        IDC_PAGAMENTO_NASCOSTO = 1170,
        IDC_NUOVO_PAGAMENTO = 1117,
        IDC_GESTIONE_PAGAMENTI = 1122,
        IDC_MODIFICA_CLIENTE = 1119,
        IDC_RITACC = 1111,
        IDC_IMPORTO_RA = 1112,
        IDC_NETTO = 1102,
        IDC_MANODOPERA = 1120,
        IDC_MATERIALE = 1118,
        IDC_STAMPA_DESCR = 1132,
        IDC_SOLO_PREZZO = 1134,
        IDC_IMPORTO_SUDDIVISO = 1175,
        IDC_NOTE_IVA = 1221,
        IDC_SAL = 1123,
        IDC_NOTA_ACCREDITO = 1199,
    };
    // The line-source columns: the progress row and the estimate line a line was billed from.
    enum
    {
        COL_IDSALEL = 17,
        COL_IDPREVEL = 18,
    };

    explicit DlgFatturaVen(QWidget* pParent = nullptr);

    static VarianteDocumento Descrizione();

    COleDateTime m_dtData, m_dtDataScadenza, m_dtDataPagamento;
    QString m_strPagamento;
    QString m_strIDTipoPag; // identity of the payment type chosen in the list
    QString m_strRitAcc, m_strImportoRA, m_strNetto;
    QString m_strManodopera, m_strMateriale;
    QString m_strCostoMateriale = QStringLiteral("0"), m_strCostoManodopera = QStringLiteral("0");
    int m_bSoloPrezzoTotale = 0;
    int m_bImportoSuddiviso = 0;
    int m_bNoteIva = 0;
    BYTE m_bDuplica = 0;
    QString m_strIDPreventivo = QStringLiteral("0");
    QString m_strFiltroArticolo;
    QString m_strSelCliente, m_strNoCantiere;
    // Set while the e-mail command completes a missing address in the client editor.
    bool m_bFocusEmail = false;
    // Opened with the lump lines shown (their Nome cells stay as typed).
    bool m_bAperturaSuddivisa = false;

    void CalcolaTotali() override;
    int CaricaDocumento(int nModo = 0) override;
    void CalcolaRitenuta();
    void Ricalcola() override;
    int CreaNuovoCliente() override;
    void OnBnClickedModificaCliente();
    // ---- Line sources ----
    // A new invoice of a site: what the site's progress rows and confirmed estimates still have
    // to bill, each line linked to its source. 0, or -1 after the box.
    int CaricaRigheDaCantiere(const QString& strIDCantiere);
    // "Sconto ulteriore" of an invoice from the progress statement: the site's extra discount
    // that its earlier invoices have not taken yet.
    void ProponiScontoCantiere();
    // A converted estimate: every line of m_strIDPreventivo. 0, or -1 after the box.
    int CaricaRigheDaPreventivo();
    // The site's extra discount as the progress statement that opens the invoice shows it (empty:
    // the one stored with the site).
    QString m_strScontoCantiere;
    // "SAL": rows picked in the site's progress statement, appended above the blank row, each
    // at what is done of it and no invoice bills yet; a row with nothing left is not added and
    // its refusal, naming the invoices that billed it, goes into *pRifiutate.
    void OnBnClickedSal();
    int AggiungiRigaSAL(int idSal, QString* pRifiutate = nullptr);
    int AggiungiRigaPreventivo(int idPrevEl, QString* pRifiutate = nullptr);

    // ---- Payment terms and paid state ----
    void OnCbnSelchangeTipoPagamento();
    // The due date from the payment type's name (bDaCaricamento: the name already in
    // m_strPagamento, else taken from the list).
    void CalcolaScadenza(BOOL bDaCaricamento);
    // The paid state from the invoice's payments: "G. pag." and the payment date.
    void AggiornaStatoFattura();
    void OnBnClickedNuovoPagamento();
    void OnBnClickedGestionePagamenti();

    // ---- Lump lines and credit note ----
    void OnBnClickedImportoSuddiviso();
    // Writes the lump lines for the split as m_bImportoSuddiviso now says, inside the caller's
    // transaction; throws SalvataggioDocumento::Errore or CDaoException.
    void AggiornaRigheSuddivise();
    // Set while a save also writes the lump lines of a switched split.
    bool m_bScriviSuddivisione = false;
    // The lump line of that kind (3 or 4) of the invoice: its identity, 0 for none, -1 after the box.
    int DBGetIdRigaSuddivisa(int nTipo);
    void OnBnClickedNotaAccredito();
    int m_nIDRigaSuddivisa = 0;

    // ---- Print and e-mail ----
    ~DlgFatturaVen() override;
    void OnBnClickedStampa() override;
    void OnBnClickedAnteprima() override;
    void OnBnClickedEmail() override { OnBnClickedMail(); }
    // The invoice as "Fattura_<number>__<dd_mm_yyyy>.pdf" attached to a mail to the client.
    void OnBnClickedMail();
    // The print routine: 0, or -1 when nothing was printed (no printer, first page refused).
    int StampaFattura();
    LRESULT OnStampaPagina(WPARAM wParam, LPARAM lParam);
    QS_Stampa& Stampa() { return Motore(); }
    BYTE m_bStampaInCorso = 0;
    int m_nYPiede = 0;
    // Lines of the template a copy left out (billed from a progress row or an estimate line).
    int m_nRigheNonCopiate = 0;

protected:
    // A line a credit note names cannot go, nor fall below what was credited.
    bool RifiutaRiga(int r, double dQuantita) override;
    std::vector<ColonnaRecord> CampiTestata() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitToolTips() override;
    bool NomeBloccato() const override { return m_bAperturaSuddivisa; }
    void DopoSceltaCantiere() override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    // No progress row the invoice bills by its progress ends up billed beyond what is done.
    void DopoDocumentoScritto() override;
    // The progress rows and estimate lines the new lines bill.
    std::vector<Richiamo> Richiami() override;
    // A new invoice needs a client and a line, else it would only use up a number of the year.
    bool ControllaValori() override;
    int AnnoNumero() const override
    {
        return m_dtData.GetStatus() == COleDateTime::valid ? m_dtData.GetYear() : 0;
    }
    int AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam) override;

private:
    void CaricaTipiPagamento();
    // The lump line statements: kind 3 "Materiale" or 4 "Servizi", grid row r for an update.
    QString SqlInsertRigaSuddivisa(int nTipo);
    QString SqlAgiornaRigaSuddivisa(int r, int nTipo);
    // The VAT rate of the article and service lines in the grid: "" when they carry more than
    // one, "0" when there are none.
    QString AliquotaRighe() const;
    // A row appended from a source, coloured as its kind (text colour index).
    int InserisciRigaSorgente(int nRiga, int nColoreTesto);
    // Quantity q of source row r, with its amount and total.
    void ScriviImportiSorgente(int r, double q);
    // Row r from a progress row (its rate its own) or an estimate article line, at quantity q.
    void ScriviRigaDaSAL(int r, const CDaoRecordset& rs, double q);
    void ScriviRigaDaPreventivo(int r, const CDaoRecordset& rs, double q, const QString& strSito);
    // What the grid's rows bill of the source whose identity column nColonna holds strID.
    double QuantitaInFattura(int nColonna, const QString& strID) const;
    // The refusal of a picked row with nothing left to bill.
    static QString NullaDaFatturare(const QString& strNome, double dFatta, double dFatturata, double dInFattura,
                                    const QString& strFatture);
    // The rate carried into the lump lines while they are written.
    QString m_strIvaSuddivisa = QStringLiteral("0");
};
