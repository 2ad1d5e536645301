// The site editor: one row of CANTIERI (name, client, address, opening and closing dates, notes)
// with nine photos and the site's documents. Opened by the site archive and by the document
// editors that add a site on the fly; a change of client moves the site's confirmed estimates.
#pragma once

#include "catalogue/CartelleFoto.h"
#include "forms/EditorBase.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QS_ComboBox;
class QS_DateCtrl;
class QS_ImageSt;
class QS_Label;

class DlgCantiere : public EditorBase
{
public:
    // Control ids.
    enum Id : int
    {
        kCodice = 1017,
        kNome = 1070,
        kCliente = 1085,
        kIndirizzo = 1019,
        kCitta = 1084,
        kProv = 1022,
        kCap = 1020,
        kRegione = 1056,
        kDataA = 1166,
        kDataB = 1167,
        kNote = 1032,
        kImmagini = 1034,
        kFotoNuova = 1100,
        kFotoGestione = 1101,
        kDocNuovo = 1104,
        kDocGestione = 1105,
        kDocumenti = 1106,
        kMappa = 57671,
        kVerifica = 57672,
        kTitolo = 1197,
    };

    explicit DlgCantiere(QWidget* pParent = nullptr);

    QString m_strNome;
    QString m_strCliente;   // the client's name, as listed
    QString m_strIDCliente; // the client's identity; empty for none (stored as 0)
    QString m_strIndirizzo;
    QString m_strCitta;
    QString m_strProv;
    QString m_strCap;
    QString m_strRegione;
    COleDateTime m_dtDataA = COleDateTime::GetCurrentTime();
    COleDateTime m_dtDataB; // null while the site is open
    QString m_strNote;
    QString m_strImmagini;

    // The site's photo folder (set from the identity at every reload).
    QString m_strCartellaFoto;
    // Address of the address-check page, built at every click of the map or check button.
    QString m_strUrlVerifica;

    void DBCaricaCantiere(const QString& strID);
    QString DBGetLastCodCantiere();
    // The site's confirmed estimates to the chosen client; 0 done, -1 after the warning box.
    int DBAgiornaPreventiviCliente();
    void CaricaFoto();
    void OnBnClickedFotoNew();
    void OnBnClickedGestioneFoto();
    void OnBnClickedGestioneDocumenti();

    const std::array<QS_ImageSt*, 9>& Slot() const { return m_slot; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void Carica(const QString& strID) override { DBCaricaCantiere(strID); }
    int DBInserisci() override { return InserisciInTabella(); }
    // The site and, after the question, its confirmed estimates' client, in one transaction.
    int DBAggiorna() override;
    QString TabellaRecord() const override { return QStringLiteral("CANTIERI"); }
    std::vector<ColonnaRecord> ColonneRecord() override;
    QString DBUltimoID() override { return DBGetLastCodCantiere(); }
    void RiempiDopoApertura() override;
    void PreparaSalvataggio() override;
    void OnClose() override;
    void done(int r) override;

public:
    // Also "CLIENTE": the client's name, as the list shows it.
    QString Campo(const QString& strColonna) override;

protected:
    bool event(QEvent* e) override;
    void setVisible(bool bVisibile) override;

private:
    // Client list: one entry per client, its identity kept beside its name.
    void CaricaClienti();
    // The chosen client's name, address and identity into the site (item `nIndice` of the list).
    void ScegliCliente(int nIndice);
    void OnSelchangeCliente();
    // The list shows the entry of the client's identity.
    void SelezionaCliente();
    void OnSelchangeCitta();
    void OnBnClickedNuovoDocumento();
    void OnBnClickedMappa();
    void OnBnClickedVerifica();
    void AggiornaDocumenti();
    QString SqlPreventiviCliente();

    CartelleFoto m_cartelle;
    std::array<QS_ImageSt*, 9> m_slot{};
    QS_ComboBox* m_cbClienti = nullptr;
    QS_ComboBox* m_cbCitta = nullptr;
    QS_DateCtrl* m_dcDataA = nullptr;
    QS_DateCtrl* m_dcDataB = nullptr;
    QS_Label* m_lblDocumenti = nullptr;
    bool m_bFotoCaricate = false;
    bool m_bCittaCaricate = false;
    QString m_strNomeClientePrec; // the name the site's name began with
    // The caret goes after the preset client's name once the dialog is on screen.
    bool m_bCursoreDopoNome = false;
    void CursoreDopoNome();
};
