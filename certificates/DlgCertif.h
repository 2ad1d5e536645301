// The declaration of conformity editor: one row of CERTIF on one form (commissioner,
// installation, kinds of work, uses, declarations, attachments, warnings), the yearly number,
// the commissioner, owner and place filled from a client, and the legal print of the
// declaration in one chosen copy or in all five.
#pragma once

#include "forms/EditorBase.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QS_DateCtrl;
class QS_Stampa;

class DlgCertif : public EditorBase
{
public:
    enum Id : int {
        IDC_NUMERO = 1017,
        IDC_INVIA = 1020,
        IDC_NOMEPROP = 1021,
        IDC_INSC = 1022,
        IDC_PROPIND = 1023,
        IDC_RESPONT = 1024,
        IDC_NOMEDIC = 1025,
        IDC_DICHIAR = 1026,
        IDC_INPIANO = 1027,
        IDC_ININTER = 1028,
        IDC_ALLEGF = 1035,
        IDC_AVVERT = 1037,
        IDC_TIPOI5TXT = 1040,
        IDC_POTENZAMAX = 1041,
        IDC_DICHIAR1TXT = 1043,
        IDC_DESCRIMP = 1060,
        IDC_CONTROLLO_STAMPA = 1116,
        IDC_TIPOI1 = 1134, // to IDC_TIPOI1 + 4
        IDC_TIPOU1 = 1139, // to IDC_TIPOU1 + 3
        IDC_INCOM = 1143,
        IDC_DICHIAR1 = 1144, // to IDC_DICHIAR1 + 2
        IDC_ALLEG1 = 1147,   // to IDC_ALLEG1 + 4
        IDC_INPROV = 1152,
        IDC_COPIA = 1153,
        IDC_COMMITTENTE = 1154,
        IDC_DICHIAR4 = 1155,
        IDC_DATA = 1162,
        IDC_BANDA_BOTTONI = 1197,
        IDC_STAMPA = 57679,
        IDC_ANTEPRIMA = 57680,
    };

    explicit DlgCertif(QWidget* pParent = nullptr);
    ~DlgCertif() override;

    // ---- The record ----
    QString m_strNr;
    QString m_strNomeCom;
    QString m_strInVia, m_strInCom, m_strInProv, m_strInSc, m_strInPiano, m_strInInter;
    QString m_strDescrImp;
    int m_bTipoI[5] = {};
    QString m_strTipoI5Txt;
    QString m_strPotenzaMax;
    QString m_strNomeProp, m_strPropInd;
    int m_bTipoU[4] = {};
    QString m_strDichiar;
    int m_bDichiar[4] = {};
    QString m_strDichiar1Txt;
    int m_bAlleg[5] = {};
    QString m_strAllegF, m_strAvvert;
    COleDateTime m_dtData;
    QString m_strRespont, m_strNomeDic;

    // The copy chosen for the print; not stored.
    QString m_strCopia;

    // The company block of INTESTA, for the print.
    QString m_strNomeT, m_strNomeDitta, m_strSettore, m_strAddress, m_strNumero, m_strCitta, m_strProv,
        m_strTelUff, m_strPIva, m_strAlboCam, m_strAlboPro;

    // The six entries of the copy list; the first prints all five copies.
    static const QStringList& Copie();
    // The label of the all-copies print for copy 0 to 4.
    static QString EtichettaCopia(int nCopia);

    void DBCaricaCertif(const QString& strID);
    void DBCaricaIntesta();
    // The number of the next certificate of the current year: "1" for the first, else the
    // last one's number plus one; "" when the last number is not a number.
    static QString NumeroProposto();
    void OnCbnSelchangeCommittente();

    // ---- Print ----
    void OnBnClickedStampa();
    void OnBnClickedAnteprima();
    LRESULT OnQsPrintPage(WPARAM wParam, LPARAM lParam);
    QS_Stampa& Stampa();
    // Top of the page foot in device units, fixed for the document being printed.
    int m_nPiede = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    void Carica(const QString& strID) override { DBCaricaCertif(strID); }
    int DBInserisci() override { return InserisciInTabella(); }
    int DBAggiorna() override { return AggiornaInTabella(); }
    QString DBUltimoID() override { return UltimoIDInTabella(QStringLiteral("Certificazione")); }
    QString TabellaRecord() const override { return QStringLiteral("CERTIF"); }
    std::vector<ColonnaRecord> ColonneRecord() override;

private:
    void CreaModulo();
    void ImpostaTooltip();
    void CorpoDichiarazione();
    // The lines of a text from x, each filled with whole words up to the width and short enough
    // for the engine to print whole; a '\n' starts a new line.
    QStringList RigheTesto(int nFont, const QString& strTesto, int x);
    // Prints them. With nCoda > 0 the last two lines go to the next page together with the nCoda
    // device units that follow them, rather than leave those alone there.
    void StampaTesto(int nFont, const QString& strTesto, int nFlags, int x, int nCoda = 0);
    // Height of one line of the font, spacing included.
    int AltezzaRiga(int nFont);
    // A new page when `nAltezza` does not fit above the foot but fits on a page of its own.
    void TieniInsieme(int nAltezza);

    QComboBox* m_cbCommittente = nullptr;
    QComboBox* m_cbCopia = nullptr;
    QS_DateCtrl* m_dtcData = nullptr;
    std::unique_ptr<QS_Stampa> m_pStampa;
    QString m_strData; // the date column as "dd/mm/yy", "" without a date
    bool m_bInStampa = false;
    int m_nCopiaInStampa = 0; // copy of the all-copies print being printed
    int m_nDpiY = 0;
    int m_nDpiX = 0;
    int m_nInizioCorpo = 0; // where a page's body starts, below its head
};
