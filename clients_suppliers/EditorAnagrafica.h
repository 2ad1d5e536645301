// What the client and supplier editors share: the company fields (same controls, same columns),
// the form's frame and first rows, the load and the statements built from one column list, the
// checks of the OK sequence, the town choice, the e-mail check and the category buttons. Each
// editor keeps its own routines (DBCaricaCliente, DBInsertFornitore, ...) and gives its table,
// its extra fields and where it differs.
#pragma once

#include "forms/EditorBase.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class DlgCategoria;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QS_ComboBox;
class QS_Label;

class EditorAnagrafica : public EditorBase
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_PIEDE = 1002,
        IDC_PIEDE_NASCOSTO = 1003, // hidden
        IDC_COD = 1017,
        IDC_NOME = 1018,
        IDC_ADDRESS = 1019,
        IDC_CAP = 1020,
        IDC_PROV = 1022,
        IDC_PIVA = 1023,
        IDC_TELEFONO = 1024,
        IDC_MOBILE = 1025,
        IDC_FAX = 1026,
        IDC_EMAIL = 1027,
        IDC_SKYPE = 1028,
        IDC_BANCA = 1031,
        IDC_NOTE = 1032,
        IDC_CFISCALE = 1043,
        IDC_WEB = 1046,
        IDC_ABI = 1048,
        IDC_PAGAMENTO = 1049,
        IDC_CAB = 1051,
        IDC_AVERE = 1053,
        IDC_REGIONE = 1056,
        IDC_CIN = 1059,
        IDC_CONTO = 1061,
        IDC_IBAN = 1063,
        IDC_CATEGORIA = 1064,
        IDC_CATEGORIA_NUOVA = 1068,
        IDC_CITTA = 1104,
        IDC_TELUFF = 1132,
        IDC_CATEGORIA_MODIFICA = 1189,
        IDC_CATEGORIA_CANCELLA = 1190,
        IDC_TIPOPAG_NUOVO = 1191, // supplier editor
        IDC_TITOLO = 1197,
        IDC_COD_CAPTION = 1299,
        IDC_CAPTIONS = 1300, // the form's captions from here on
        IDC_MAPPA = 57671,
        IDC_VERIFICA = 57672,
        IDC_TOMTOM = 57673, // client editor
    };

    // What tells a client editor from a supplier editor in the shared steps.
    struct Tipo
    {
        QString strTabella;           // "CLIENTI"
        QString strTabellaCategorie;  // "CATCLI"
        QStringList opzioniCategoria; // flag columns of the category: {"CLIENTIEF"}
        int nTipoCategoria = 0;       // DlgCategoria::m_nTipo
        QString strNome;              // "cliente", as the messages name the record
        QString strNomePlurale;       // "clienti"
        QString strTitolo;            // "Cliente": the caption's kind word
    };

    EditorAnagrafica(const Tipo& tipo, QWidget* pParent);

    QString m_strNome;
    QString m_strCategoria; // name of the category row
    QString m_strAddress;
    QString m_strCitta;
    QString m_strProv;
    QString m_strCap;
    QString m_strRegione;
    QString m_strTelefono;
    QString m_strTelUff;
    QString m_strMobile;
    QString m_strFax;
    QString m_strEmail;
    QString m_strWeb;
    QString m_strPIva;
    QString m_strCFiscale;
    QString m_strPagamento;
    QString m_strBanca;
    QString m_strAbi;
    QString m_strCab;
    QString m_strCin;
    QString m_strConto;
    QString m_strSkype;
    QString m_strAvere;
    QString m_strNote;

    // Address of the address-check page, built at every click of the map or check button.
    QString m_strUrlVerifica;

protected:
    // ---- What each editor gives ----
    // The map page and the address check of this kind of record.
    virtual bool MostraMappa() = 0;
    virtual void VerificaIndirizzo() = 0;
    // Column (as the statements name it) and member of every field, in the statements' order;
    // "IDCAT" goes with no member: its value is the category's identity.
    virtual std::vector<QPair<QString, QString*>> CampiRecord() = 0;
    // The category of a loaded record from its IDCAT.
    virtual void ImpostaCategoria(const QString& strIdCat) = 0;
    virtual QString IdCategoria(const QString& strNome) = 0;
    // The category's flags into the category dialog.
    virtual void LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg) = 0;
    virtual void CaricaCategorie() = 0;
    virtual void CaricaTipiPagamento() = 0;

    // ---- Shared steps ----
    // The columns every client and supplier has, NOME to TELUFF, in the statements' order.
    std::vector<QPair<QString, QString*>> CampiComuni();
    // The column table of EditorBase from CampiRecord: the category goes by identity, the
    // opening credit as a number.
    QString TabellaRecord() const override { return m_tipo.strTabella; }
    std::vector<ColonnaRecord> ColonneRecord() override;
    // The form: title band, identity and web buttons, then the grid's first five rows (name,
    // category with its buttons, address, town and province, postcode and region).
    QGridLayout* CreaModulo(QHBoxLayout*& pRigaAlta);
    // A caption and an edit in the form's grid.
    QWidget* Etichetta(QGridLayout* g, int r, int c, const QString& strTesto);
    QWidget* Casella(QGridLayout* g, int r, int c, int nID, int nSpan = 1);
    // Help, OK, Cancel and the footer bands.
    void CreaPiede();
    // The form opening: frame, web buttons, lists, record, fill timer, controls, tooltips, caption.
    void ApriModulo();
    // The record of `strID` into the members (only while the name is empty).
    void CaricaRecord(const QString& strID);
    // Insert and update from the column table.
    int InserisciRecord();
    int AggiornaRecord();
    // The identity the insert gave, "-1" after the box "Errore nel inserimento ...".
    QString UltimoID();
    // The category list (CB sorted) from its table.
    void RiempiCategorie(QS_ComboBox* pCombo);
    // The shared field bindings (the payment combo is each editor's).
    void DDX_Anagrafica(CDataExchange* pDX, int nMaxWeb);
    QString Testo(const QString& s) const;

    bool Controlla() override;
    void RiempiDopoApertura() override;
    void PreparaSalvataggio() override;

    QS_ComboBox* m_cbCitta = nullptr;
    QS_ComboBox* m_cbPagamento = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_Label* m_lblTitolo = nullptr;

private:
    void OnBnClickedMappa();
    void OnBnClickedVerifica();
    void OnCbnSelchangeCitta();
    void OnEnKillfocusEmail();
    void OnBnClickedCategoriaNuova();
    void OnBnClickedCategoriaModifica();
    void OnBnClickedCategoriaCancella();
    // A phone check: blanks removed from the member, then prefix/number.
    bool ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID);

    Tipo m_tipo;
    int m_nEtichetta = IDC_CAPTIONS;
    int m_nRiempimenti = 0; // the town list is filled once
    QString m_strIdCatLetto; // IDCAT of the record being loaded
};
