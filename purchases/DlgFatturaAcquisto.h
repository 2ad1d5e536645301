// The purchase invoice for goods: it gathers delivery notes of one supplier (DDTACQ.IDFATTURA
// holds the invoice that claims a note) and sums their amounts; a second grid shows the article
// lines of the current note. It shares the record editors' shell (identities, the modified flag,
// the close question, the keys); its save (header, claims, releases) is one transaction.
#pragma once

#include "app/ConteggiDocumento.h"
#include "forms/EditorBase.h"
#include "platform/dao/Dao.h"

#include <QString>

#include <array>
#include <vector>

class QS_ComboBox;
class QS_ListCtrl;

class DlgFatturaAcquisto : public EditorBase
{
public:
    enum
    {
        IDC_ID = 1017,
        IDC_NUMERO = 1086,
        IDC_DATA = 1162,
        IDC_SCADENZA = 1153,
        IDC_PAGAMENTO = 1161,
        IDC_FORNITORE = 1089,
        IDC_SCELTA_FORNITORE = 1110,
        IDC_RIFPAG = 1090,
        IDC_NOTE = 1032,
        IDC_SCONTOU = 1106,
        IDC_LBL_SCONTOU = 1092,
        IDC_IMPONIBILE = 1095,
        IDC_IVA = 1034,
        IDC_TOTALE = 1099,
        IDC_ELIMINA_DDT = 1108,
        IDC_NUOVO_DDT = 1109,
        IDC_MODIFICA_DDT = 1112,
        IDC_GRIGLIA = 1015,
        IDC_RIGHE = 1016,
    };
    // Columns of the notes grid.
    enum
    {
        COL_FATTURA = 0,
        COL_COD = 1,
        COL_DATA = 2,
        COL_TOTALE = 3,
        COL_IMPONIBILE = 4,
        COL_SCONTOU = 5,
        COL_IVA = 6,
        COL_IDDDT = 7,
    };

    explicit DlgFatturaAcquisto(QWidget* pParent = nullptr);
    ~DlgFatturaAcquisto() override;

    QString m_strCodice;
    QString m_strFornitore, m_strIDFornitore;
    COleDateTime m_dtData, m_dtScadenza, m_dtPagamento;
    QString m_strRifPag, m_strNote, m_strScontoU;
    QString m_strImponibile, m_strIva, m_strTotale;
    int m_nRigheVuote = 50;

    // The invoice as its archive lists it, by column name: "ID" the identity as stored,
    // FORNITORE the supplier's name.
    QString Campo(const QString& strColonna) override;

    QS_ListCtrl* Griglia() const { return m_pGriglia; }
    QS_ListCtrl* Righe() const { return m_pRighe; }

    void AggiungiRigaVuota();
    // The lines of the note in row nRiga; a row without a note leaves the lines shown while
    // their note is still listed, and empties them once it is not.
    void MostraRigheDDT(int nRiga);
    void CalcolaTotali();
    // The sums of the notes' VAT rows into the sum members, boxes untouched.
    void TotaliDaRighe(const std::vector<ImponibileIva>& righe);
    // Header, claims of the listed notes and releases of the removed ones in one transaction:
    // 0 done; -1 after the box, nothing written and the window as it was.
    int SalvaDocumento();
    void CaricaDocumento();
    void CaricaTestata();
    LRESULT OnListEditBegin(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEditEnd(WPARAM wParam, LPARAM lParam);
    void OnCbnSelchangeFornitore();
    void OnBnClickedSceltaFornitore();
    void OnBnClickedEliminaDdt();
    void OnBnClickedNuovoDdt();
    void OnBnClickedModificaDdt();
    // Whether grid row r holds a note (its identity in column 7).
    bool RigaConDDT(int r) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    int SalvaRecord() override { return SalvaDocumento(); }
    // The notes the invoice lists: each is claimed again at every save.
    std::vector<Richiamo> Richiami() override;

private:
    // The supplier of that name becomes the invoice's; refused while notes are listed.
    // The supplier of this name becomes the invoice's; a picker's identity is taken as it is.
    void CambiaFornitore(const QString& strNome, const QString& strID = QString());
    // The supplier's name shown in the box, added when the box does not list it.
    void MostraFornitore();
    // The condition on a line's note that picks the listed notes ("IN (...)").
    QString NoteElencate() const;
    // The grid row holding the note (-1 for none), `nEscludi` left out.
    int RigaDelDDT(const QString& strIDDDT, int nEscludi = -1) const;
    void RiempiRigaDaDDT(int r, const QString& strIDFattura, const QString& cod, const QString& data,
                         const QString& totale, const QString& imponibile, const QString& scontou,
                         const QString& iva, const QString& id);

    QS_ListCtrl* m_pGriglia = nullptr;
    QS_ListCtrl* m_pRighe = nullptr;
    // The note whose lines grid m_pRighe shows ("" for none).
    QString m_strIDRighe;
    QS_ComboBox* m_cbFornitore = nullptr;
    std::array<int, 30> m_aRigheEliminate;
    QString m_strValoreCella;
};
