// The progress row editor: one service row of a site's progress statement (table SAL) with its
// service, description, quantity, price, discount, percentage done and the amounts that follow,
// unit cost, start and closing dates, notes and up to five photos. A row whose description
// names no chosen service creates that service at its first save.
#pragma once

#include "catalogue/EditorCatalogo.h"
#include "platform/dao/Dao.h"

#include <QString>

class QS_ComboBox;
class QS_DateCtrl;

class DlgSAL_el : public EditorCatalogo
{
public:
    // Control ids.
    enum Id : int
    {
        kCodice = 1017,
        kCategoria = 1061,
        kGestioneServizi = 1179,
        kServizi = 1118,
        kDescrizione = 1060,
        kSal = 1110,
        kPercento = 1078,
        kQuantita = 1119,
        kCalc = 1104,
        kPrezzo = 1023,
        kSconto = 1024,
        kCosto = 1029,
        kImporto = 1120,
        kImpSal = 1122,
        kMisura = 1063,
        kData = 1168,
        kDataB = 1169,
        kNote = 1032,
        kIDServizio = 1068,
        kBarcode = 1059,
        kIva = 1034,
        kLinkEtichetta = 1081,
        kLink = 1082,
        kVisibile = 1107,
        kFotoNascosta = 1103,
        kCanc = 1073,
    };

    explicit DlgSAL_el(QWidget* pParent = nullptr);

    // The site of the row (SAL.IDCANTIERE); it also names the photo folder.
    QString m_strIDCantiere;

    QString m_strIDServizio;       // SAL.IDSER; empty until a service is chosen
    QString m_strCodiceServizio;   // the service's COD; empty for one the save creates
    QString m_strDescrizione;
    QString m_strQuantita = QStringLiteral("0");
    QString m_strPrezzo = QStringLiteral("0");
    QString m_strSconto = QStringLiteral("0");
    QString m_strImporto = QStringLiteral("0"); // before the percentage; not stored
    QString m_strSal = QStringLiteral("0");     // percentage done, 0 to 100
    QString m_strImpSal = QStringLiteral("0");  // amount at the percentage done
    QString m_strNote;
    QString m_strCosto;
    COleDateTime m_dtData = COleDateTime::GetCurrentTime(); // start
    COleDateTime m_dtDataB;                                 // closing; null while none

    QString m_strIva;
    QString m_strMisura;
    QString m_strServizio; // text of the service list
    QString m_strCategoria;
    QString m_strIDCat = QStringLiteral("0");
    QString m_strBarcode;
    QString m_strLink;
    int m_bVisibile = 0;

    void DBCaricaSALEL();
    int DBInsertSALEL();
    int DBAgiornaSALEL();
    // Newest identities, 0 when none (-1 after the warning box).
    int DBGetLastCodSALEL();
    int DBInsertServizio();
    int DBGetLastCodServizio();
    void CaricaServizi();
    // The chosen service's fields into the row; false when it could not be read.
    bool CaricaDatiServizio();
    void CaricaServizio();
    void DBGetCategoriaId();
    void CalcolaImporti();
    void OnBnClickedServizi();
    void OnBnClickedCalc();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    int DBInserisci() override;
    int DBAggiorna() override { return DBAgiornaSALEL(); }
    QString DBUltimoID() override;

private:
    void OnSelchangeCategoria();
    void OnSelchangeServizio();
    void OnChangeSal();
    void OnSetfocusDescrizione();
    // The service's fields after a choice (list or picker): quantity 1, amounts, flag.
    void ServizioScelto();
    // The service list shows the row's service.
    void SelezionaServizio();

    QS_ComboBox* m_cbServizi = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_DateCtrl* m_dcData = nullptr;
    QS_DateCtrl* m_dcDataB = nullptr;
    bool m_bPrimoFuoco = true;
    bool m_bRifiutoSal = false; // the refusal of the progress is on screen
    // The percentage the box held before the user typed into it: a refused one gives it back.
    QString m_strSalIngresso = QStringLiteral("0");
    int m_nContaCategorie = 0;
    bool m_bAperturaFallita = false; // the category list could not be read: no save
    qlonglong m_nNuovoID = -1;       // the row the insert made
};
