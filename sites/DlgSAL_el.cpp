/*
 * Edits one row of a site's progress statement: it loads the row, or prepares a new or copied one,
 * works out its amount and the part done, and writes it to the SAL table. The constructor builds
 * the controls and maps their events, and OnInitDialog fills the lists and the members. From then
 * on UpdateData(TRUE) brings the controls into the members and ScriviControlli writes them back,
 * so a member changed in code must be written out before the next read or it is lost. A
 * ScritturaControlli guard marks the program's own writing, which the figures' handlers do not
 * take for typing. Saving a new row also creates its service when none is chosen, in one
 * transaction.
 */
#include "DlgSAL_el.h"

#include "DlgCalcolatriceOre.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "app/Utility.h"
#include "catalogue/DlgArchivioServizi.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Stands for "no category" in both the box and m_strCategoria; it is compared as text, so every
// use must go through this constant.
const QString kNoFiltro = QStringLiteral("  *** NO FILTRO ***");
const char* const kCifre = "01234567890,-.2";
const char* const kCifreQuantita = "01234567890-.4";

// Carries a date that may be missing: the picker's m_bDataImpostata and the value's null status
// say the same thing, and each direction turns one into the other.
void DDX_Data(CDataExchange* pDX, QS_DateCtrl* pData, COleDateTime& dt)
{
    if (!pData) return;
    if (pDX->m_bSaveAndValidate) {
        if (pData->m_bDataImpostata) {
            const QDate d = pData->date();
            // The start keeps its time of day; only the calendar date is picked.
            const int h = dt.GetStatus() == COleDateTime::valid ? dt.GetHour() : 0;
            const int m = dt.GetStatus() == COleDateTime::valid ? dt.GetMinute() : 0;
            // Seconds are dropped: a start at 09:30:45 moved to another day becomes 09:30:00 of
            // that day.
            dt = COleDateTime(d.year(), d.month(), d.day(), h, m, 0);
        } else {
            dt = COleDateTime();
            dt.SetStatus(COleDateTime::null);
        }
    } else {
        const bool bData = dt.GetStatus() == COleDateTime::valid;
        if (bData) pData->setDate(QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay()));
        // Without a date the picker keeps the day it had, so this flag alone tells that the day
        // does not count.
        pData->m_bDataImpostata = bData ? 1 : 0;
        pData->UpdateFormat();
    }
}

// A date for the statements: the literal NULL when the picker holds none.
QString ValoreData(const QS_DateCtrl* pData, const COleDateTime& dt)
{
    // Both conditions must hold: a picker marked as set with an invalid value still gives NULL.
    if (!pData->m_bDataImpostata || dt.GetStatus() != COleDateTime::valid) return QStringLiteral("NULL");
    return PrepareStrToDb(dt.Format(QStringLiteral("%d/%m/%y")), 2);
}

// The newest identity of a table: 0 when it is empty, -1 after the warning box.
int UltimaIdentita(const QString& strTabella)
{
    QString strID = QStringLiteral("0");
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(strTabella),
                              [&](CDaoRecordset& rs) { strID = DbField(rs, QStringLiteral("ID"), 0); });
    if (n < 0) return -1;
    return strID.toInt();
}

// An identity that can be looked up: a whole number above 0. Empty text, "NULL", "0" and "-3"
// fail. The conversion stands before the test of ok because it is what sets it.
bool IdValida(const QString& strID)
{
    bool ok = false;
    return strID.trimmed().toLongLong(&ok) > 0 && ok;
}

} // namespace

// The photo folder starts under site 0, because the constructor is not given the site;
// OnInitDialog puts the site's own folder in its place.
DlgSAL_el::DlgSAL_el(QWidget* pParent)
    : EditorCatalogo(CartelleFoto(QStringLiteral("Imm/Cantieri/0/SAL/")), CartelleFoto::kFiltroFotoServizio, pParent)
{
    // A new row has no closing date until one is picked.
    m_dtDataB.SetStatus(COleDateTime::null);
    SetWindowText(QStringLiteral("Servizio Cantiere"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_SAL_EL.htm");
    m_bInvioPremeOk = true;

    QHBoxLayout* corpo = NewRow();
    auto* sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 3);
    auto* g = new QGridLayout;
    sinistra->addLayout(g);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    g->setHorizontalSpacing(10);
    // Labels take their ids from this counter in the order they are created, so a label added in
    // the middle shifts the ids of those after it.
    int nEtichetta = 1300;
    auto etichetta = [&](int r, int c, const QString& t) {
        return AddControl(g, r, c, nEtichetta++, CtrlKind::Static, t);
    };
    // A null cifre leaves the box its own set of allowed characters, as for the unit cost.
    auto numero = [&](int r, int c, int id, const char* cifre, int span = 1) {
        auto* e = Place(g, r, c, new QS_EditNum, id, QString(), 1, span);
        e->setAlignment(Qt::AlignRight);
        if (cifre) e->SetAllowedChars(cifre);
        return e;
    };
    etichetta(0, 0, QStringLiteral("Cod:"));
    AddControl(g, 0, 1, kCodice, CtrlKind::Edit)->setEnabled(false);
    etichetta(1, 0, QStringLiteral("Categoria"));
    m_cbCategoria = Place(g, 1, 1, new QS_ComboBox, kCategoria, QString(), 1, 2);
    Place(g, 1, 3, new QS_Button, kGestioneServizi, QStringLiteral("Gestione &Servizi"), 1, 2);
    etichetta(2, 0, QStringLiteral("Seleziona Servizio: "));
    m_cbServizi = Place(g, 2, 1, new QS_ComboBox, kServizi, QString(), 1, 4);
    etichetta(3, 0, QStringLiteral("Descrizione:"));
    Place(g, 3, 1, new QS_Edit, kDescrizione, QString(), 1, 4);
    etichetta(4, 0, QStringLiteral("Avanzamento:"));
    auto* sal = new QHBoxLayout;
    g->addLayout(sal, 4, 1);
    auto* avanzamento = Place(sal, new QS_EditNum, kSal, QString(), 1);
    avanzamento->setAlignment(Qt::AlignRight);
    avanzamento->SetTipo(TipoNumero::Percentuale);
    AddControl(sal, kPercento, CtrlKind::Static, QStringLiteral("%"));
    etichetta(4, 3, QStringLiteral("Quantita:"));
    auto* qta = new QHBoxLayout;
    g->addLayout(qta, 4, 4);
    auto* quantita = Place(qta, new QS_EditNum, kQuantita, QString(), 1);
    quantita->setAlignment(Qt::AlignRight);
    quantita->SetAllowedChars(kCifreQuantita);
    // Kept as every grid's quantity cell keeps it: three decimals at most.
    quantita->SetTipo(TipoNumero::Quantita);
    Place(qta, new QS_Button, kCalc, QStringLiteral("&Calc"));
    etichetta(5, 0, QStringLiteral("Prezzo: "));
    // The row's price and unit cost are prices, as the catalogue's: never below zero.
    numero(5, 1, kPrezzo, kCifre)->SetTipo(TipoNumero::Prezzo);
    etichetta(5, 3, QStringLiteral("Sconto %"));
    // Typed or reopened, the discount shows one form: at the cent, as the money boxes.
    auto* sconto = numero(5, 4, kSconto, kCifre);
    sconto->SetDecimali(2);
    sconto->SetTipo(TipoNumero::Percentuale);
    etichetta(6, 0, QStringLiteral("Costo unitario:"));
    numero(6, 1, kCosto, nullptr)->SetTipo(TipoNumero::Prezzo);
    etichetta(6, 3, QStringLiteral("Unita Misura"));
    Place(g, 6, 4, new QS_ComboBox, kMisura);
    etichetta(7, 0, QStringLiteral("Importo:"));
    // This box and the one for the part done are results: CalcolaImporti writes them, so typing is
    // shut off.
    numero(7, 1, kImporto, kCifre)->setReadOnly(true);
    etichetta(7, 3, QStringLiteral("Totale Servizio:"));
    numero(7, 4, kImpSal, kCifre)->setReadOnly(true);
    etichetta(8, 0, QStringLiteral("Data Inizio:"));
    m_dcData = Place(g, 8, 1, new QS_DateCtrl, kData);
    etichetta(8, 3, QStringLiteral("Data Chiusura:"));
    m_dcDataB = Place(g, 8, 4, new QS_DateCtrl, kDataB);

    // Fields kept without being shown.
    etichetta(9, 0, QStringLiteral("Codice: "))->setVisible(false);
    // DoDataExchange reads these hidden boxes like the visible ones: the service's identity and
    // the rate make the round trip through them. Removing one would break the exchange of its
    // member.
    Place(g, 9, 1, new QS_Edit, kIDServizio)->setVisible(false);
    Place(g, 9, 2, new QS_Edit, kBarcode)->setVisible(false);
    auto* iva = numero(9, 3, kIva, kCifre);
    iva->SetTipo(TipoNumero::Percentuale);
    iva->setVisible(false);
    Place(g, 10, 0, new QS_Label, kLinkEtichetta, QStringLiteral("LINK: "))->setVisible(false);
    Place(g, 10, 1, new QS_Edit, kLink)->setVisible(false);
    AddControl(g, 10, 2, kVisibile, CtrlKind::CheckBox, QStringLiteral("Visibile:"))->setVisible(false);
    Place(g, 10, 3, new QS_Button, kCanc, QStringLiteral("Canc"))->setVisible(false);

    QGridLayout* note = AddGroup(sinistra, 1401, QStringLiteral("Note"));
    AddControl(note, 0, 0, kNote, CtrlKind::MultiEdit)->setMinimumHeight(90);

    auto* destra = new QVBoxLayout;
    corpo->addLayout(destra, 2);
    QGridLayout* foto = AddGroup(destra, 1402, QStringLiteral("Foto"));
    CreaFoto(foto, 0);
    GetDlgItem(kFotoNascosta)->setVisible(false);
    destra->addStretch();

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));

    SetTabOrder({kCategoria, kGestioneServizi, kServizi, kDescrizione, kSal, kQuantita, kCalc, kPrezzo, kSconto,
                 kCosto, kMisura, kData, kDataB, kNote, 1100, 1101, IDOK, IDCANCEL, ID_HELP});

    // The three figures both amounts depend on. The unit cost enters neither, so a change to it
    // recalculates nothing.
    for (int id : {kQuantita, kPrezzo, kSconto})
        MapCommand(UINT(id), EN_CHANGE, [this] {
            // Writing the members into the controls is no change of the figures.
            if (InScrittura()) return;
            CalcolaImporti();
        });
    MapCommand(kSal, EN_CHANGE, [this] { OnChangeSal(); });
    // Remembers the percentage held when the box is entered; OnChangeSal puts it back when the one
    // typed is refused.
    MapCommand(kSal, EN_SETFOCUS, [this] { m_strSalIngresso = GetDlgItemText(kSal); });
    MapCommand(kCategoria, CBN_SELCHANGE, [this] { OnSelchangeCategoria(); });
    MapCommand(kServizi, CBN_SELCHANGE, [this] { OnSelchangeServizio(); });
    MapCommand(kDescrizione, EN_SETFOCUS, [this] { OnSetfocusDescrizione(); });
    MapClicked(kGestioneServizi, [this] { OnBnClickedServizi(); });
    MapClicked(kCalc, [this] { OnBnClickedCalc(); });
    resize(1000, 560);
}

void DlgSAL_el::DoDataExchange(CDataExchange* pDX)
{
    EditorCatalogo::DoDataExchange(pDX);
    DDX_Text(pDX, kCodice, m_strID);
    DDX_CBString(pDX, kCategoria, m_strCategoria);
    // The lists exchange only their text. Which service the row has is carried by kIDServizio,
    // since a name does not identify it.
    DDX_CBString(pDX, kServizi, m_strServizio);
    DDX_Text(pDX, kDescrizione, m_strDescrizione);
    DDX_Text(pDX, kSal, m_strSal);
    DDX_Text(pDX, kQuantita, m_strQuantita);
    DDX_Text(pDX, kPrezzo, m_strPrezzo);
    DDX_Text(pDX, kSconto, m_strSconto);
    DDX_Text(pDX, kCosto, m_strCosto);
    DDX_Text(pDX, kImporto, m_strImporto);
    DDX_Text(pDX, kImpSal, m_strImpSal);
    DDX_CBString(pDX, kMisura, m_strMisura);
    DDX_Data(pDX, m_dcData, m_dtData);
    DDX_Data(pDX, m_dcDataB, m_dtDataB);
    DDX_Text(pDX, kNote, m_strNote);
    DDX_Text(pDX, kIDServizio, m_strIDServizio);
    DDX_Text(pDX, kBarcode, m_strBarcode);
    DDX_Text(pDX, kIva, m_strIva);
    DDX_Text(pDX, kLink, m_strLink);
    DDX_Check(pDX, kVisibile, m_bVisibile);
}

// Decides between three openings: an existing row (m_strID set), a copy (m_strIDCarica set) and a
// new row. The lists are filled first, then the members, and the controls are written last.
BOOL DlgSAL_el::OnInitDialog()
{
    EditorCatalogo::OnInitDialog();
    // Held to the end of the method, so that filling the boxes neither recalculates the stored
    // amounts nor has the percentage checked as if typed.
    ScritturaControlli guard(*this);
    m_dcData->InitControl();
    m_dcDataB->InitControl();
    // The rows' photos live under their site.
    m_cartelle = CartelleFoto(QStringLiteral("Imm/Cantieri/") + m_strIDCantiere.trimmed() + QStringLiteral("/SAL/"));
    for (QS_ImageSt* s : m_slot)
        s->Init();
    ImpostaCornice();
    for (int id : {int(kGestioneServizi), int(kCalc), 1100, 1101})
        ImpostaBottone(GetDlgItem(id), 0, 0);

    // The second column holds the service's identity, by which SelezionaServizio finds the row's
    // service.
    m_cbServizi->SetColumnCount(2);
    m_cbServizi->SetColumnWidth(0, 380);
    m_cbServizi->SetColumnWidth(1, 30);
    // On a new dialog no category is chosen yet, so an empty m_strCategoria lists the services of
    // every category.
    CaricaServizi();

    m_cbCategoria->clear();
    m_cbCategoria->addItem(kNoFiltro);
    m_nContaCategorie = 0;
    QStringList nomi;
    const int nCat = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATSERVIZI"), [&](CDaoRecordset& rs) {
        ++m_nContaCategorie;
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        if (nome != QLatin1String("NULL")) nomi << nome;
    });
    AggiungiOrdinati(m_cbCategoria, nomi);
    if (nCat < 0) {
        // Controlla refuses to save from now on, since the row's values were not loaded.
        m_bAperturaFallita = true;
        return FALSE;
    }
    m_cbCategoria->setCurrentIndex(0);
    m_strCategoria = kNoFiltro;

    auto* misura = GetDlgItemAs<QS_ComboBox>(kMisura);
    misura->clear();
    misura->addItems({QStringLiteral("PZ"), QStringLiteral("MQ"), QStringLiteral("MC"), QStringLiteral("ML"),
                      QStringLiteral("ORE")});

    if (m_strID.isEmpty()) {
        // Defaults for a row opened without a service. When the opener has set one, the values it
        // gave are left as they are.
        if (m_strIDServizio.isEmpty()) {
            m_strPrezzo = QStringLiteral("0,00");
            m_strSconto = QStringLiteral("0");
            m_strIva = QString::number(kPrimaAliquotaIva);
            m_strMisura = QStringLiteral("PZ");
            m_bVisibile = 1;
        }
        const bool bCopia = !m_strIDCarica.isEmpty();
        // The copy is read while m_strID is still empty: DBCaricaSALEL takes the source row from
        // m_strIDCarica only then, and leaves the source's dates out. Setting "0" before this
        // would load nothing.
        if (bCopia) {
            CaricaServizio();
            m_strIDCarica.clear();
        }
        m_strID = QStringLiteral("0");
        NuovoRecord(bCopia);
    } else {
        CaricaServizio();
    }
    CaricaFoto();
    ScriviControlli();
    // After the controls are written, because writing the list by name may pick another service of
    // the same name; this selects by identity.
    SelezionaServizio();
    SetWindowText(QStringLiteral("SAL - ") + m_strTitolo);
    return TRUE;
}

// ---- Lists ----

void DlgSAL_el::CaricaServizi()
{
    ScritturaControlli guard(*this);
    m_cbServizi->clear();
    QString sql = QStringLiteral("SELECT ID, NOME FROM SERVIZI");
    // The filter uses m_strIDCat, so DBGetCategoriaId must have run for the category now chosen.
    if (!m_strCategoria.isEmpty() && m_strCategoria != kNoFiltro)
        sql += QStringLiteral(" WHERE IDCAT = ") + SqlId(m_strIDCat);
    QStringList nomi, ids;
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const QString strID = DbField(rs, QStringLiteral("ID"), 0);
        // A row without identity is skipped before either list grows, so nomi and ids stay in
        // step.
        if (strID == QLatin1String("NULL") || strID.isEmpty()) return;
        nomi << DbField(rs, QStringLiteral("NOME"));
        ids << strID;
    });
    // The names go in sorted and posti tells where each one landed. If "Scavo" with ID 7 and
    // "Intonaco" with ID 3 are read in this order, their places are 1 and 0, and 7 is written
    // beside row 1.
    const std::vector<int> posti = AggiungiOrdinati(m_cbServizi, nomi);
    for (size_t k = 0; k < posti.size(); ++k)
        m_cbServizi->SetItemText(posti[k], 1, ids.at(int(k)));
    // Clearing the list lost the selection; it comes back if the row's service is among those now
    // listed.
    SelezionaServizio();
}

void DlgSAL_el::SelezionaServizio()
{
    // The row's own service, by identity: two services may share a name.
    ScritturaControlli guard(*this);
    int nIndice = -1;
    for (int i = 0; i < m_cbServizi->count() && !m_strIDServizio.isEmpty(); ++i)
        if (m_cbServizi->GetItemText(i, 1) == m_strIDServizio) {
            nIndice = i;
            break;
        }
    // A service the filter leaves out gives -1: the list shows no selection, while m_strIDServizio
    // keeps the row's service.
    m_cbServizi->setCurrentIndex(nIndice);
}

void DlgSAL_el::OnSelchangeCategoria()
{
    // Takes in what has been typed so far, which ScriviControlli below would otherwise overwrite
    // with older members.
    UpdateData(TRUE);
    const int i = m_cbCategoria->currentIndex();
    m_strCategoria = i >= 0 ? m_cbCategoria->itemText(i) : QString();
    if (!m_strCategoria.isEmpty() && m_strCategoria != kNoFiltro) DBGetCategoriaId();
    ScriviControlli();
    CaricaServizi();
}

// Turns the category's name into the identity CaricaServizi filters by. A failed read or an
// unknown name leaves the previous identity in place.
void DlgSAL_el::DBGetCategoriaId()
{
    int nRighe = 0;
    QString strID;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID, NOME, ABREV FROM CATSERVIZI ") +
                                  QStringLiteral("WHERE NOME = ") + PrepareStrToDb(m_strCategoria, 0),
                              [&](CDaoRecordset& rs) {
                                  ++nRighe;
                                  strID = DbField(rs, QStringLiteral("ID"), 0);
                              });
    if (n < 0) return;
    if (nRighe == 0) {
        AfxMessageBox(QStringLiteral("controlare in nome della categoria"));
        return;
    }
    m_strIDCat = strID;
    if (m_strIDCat == QLatin1String("NULL") || m_strIDCat.isEmpty()) {
        m_strIDCat = QStringLiteral("0");
        AfxMessageBox(QStringLiteral("Controlare il codice Categoria nel database "));
    }
}

// ---- Service ----

void DlgSAL_el::OnSelchangeServizio()
{
    // Kept so that a service that cannot be loaded can be undone, in the member and in the list.
    const QString strPrec = m_strIDServizio;
    UpdateData(TRUE);
    const int i = m_cbServizi->currentIndex();
    if (i < 0) return;
    m_strIDServizio = m_cbServizi->GetItemText(i, 1);
    // Choosing the same service again must not overwrite the price, quantity or description edited
    // on this row.
    if (m_strIDServizio == strPrec) return;
    if (!CaricaDatiServizio()) {
        m_strIDServizio = strPrec;
        SelezionaServizio();
        return;
    }
    ServizioScelto();
}

// Copies the catalogue's values over the row's. It returns false for an invalid identity, a failed
// read or a service not found, and in these cases the row's members are untouched.
bool DlgSAL_el::CaricaDatiServizio()
{
    if (!IdValida(m_strIDServizio)) return false;
    int nRighe = 0;
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, COD, NOME, PREZZO, SCONTO, MISURA, NOTE, LINK, COSTO, IVA FROM SERVIZI ") +
            QStringLiteral("WHERE ID = ") + SqlId(m_strIDServizio),
        [&](CDaoRecordset& rs) {
            ++nRighe;
            auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c), 2); };
            m_strCodiceServizio = f("COD");
            m_strServizio = f("NOME");
            // A price for which PrezzoProposto gives nothing above 0 starts as a zero amount; the
            // cost below follows the same rule.
            m_strPrezzo = PrezzoProposto(StrToDouble(f("PREZZO"))) > 0 ? f("PREZZO") : FormatMoney(0);
            m_strSconto = f("SCONTO");
            m_strMisura = f("MISURA");
            m_strNote = f("NOTE");
            m_strLink = f("LINK");
            m_strCosto = PrezzoProposto(StrToDouble(f("COSTO"))) > 0 ? f("COSTO") : FormatMoney(0);
            // The row bills at its own rate: the chosen service's.
            m_strIva = f("IVA");
            // The description starts as the service's name and can then be edited for this row
            // alone.
            m_strDescrizione = m_strServizio;
        });
    if (n < 0) return false;
    if (nRighe == 0) {
        AfxMessageBox(QStringLiteral("controlare in nome del servizio"));
        return false;
    }
    return true;
}

// Completes the choice of a service, from the list or from the archive. The members are written
// out before CalcolaImporti, which begins by reading the controls: in the other order the old
// service's values would come back.
void DlgSAL_el::ServizioScelto()
{
    m_strQuantita = QStringLiteral("1");
    ScriviControlli();
    SelezionaServizio();
    CalcolaImporti();
}

void DlgSAL_el::OnBnClickedServizi()
{
    const QString strPrec = m_strIDServizio;
    UpdateData(TRUE);
    DlgArchivioServizi dlg(this);
    dlg.m_nSeleziona = 1;
    dlg.m_strTitolo = QStringLiteral("SAL EL -> Seleziona Servizio");
    // Nothing changes when the archive is cancelled, gives no identity or gives the service the
    // row already has.
    if (dlg.DoModal() != IDOK || dlg.m_strSelID.isEmpty() || dlg.m_strSelID == strPrec) return;
    // Services may have been added or changed in the archive, so the list is read again before the
    // chosen one is looked for.
    CaricaServizi();
    m_strIDServizio = dlg.m_strSelID;
    if (!CaricaDatiServizio()) {
        m_strIDServizio = strPrec;
        SelezionaServizio();
        return;
    }
    ServizioScelto();
}

// Loads the row, then what it takes from its service. A description already present means the
// opener has supplied the row's values, so the SAL table is not read over them.
void DlgSAL_el::CaricaServizio()
{
    if (m_strDescrizione.isEmpty()) DBCaricaSALEL();
    // A row without a valid service keeps its own values and asks the catalogue nothing.
    if (!IdValida(m_strIDServizio)) return;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT ID, NOME, MISURA, IVA  FROM SERVIZI") + QStringLiteral(" WHERE ID = ") +
                    SqlId(m_strIDServizio),
                [&](CDaoRecordset& rs) {
                    m_strIDServizio = DbField(rs, QStringLiteral("ID"), 0);
                    m_strServizio = DbField(rs, QStringLiteral("NOME"));
                    // The unit comes from the service, because the read of the SAL row does not
                    // bring one.
                    m_strMisura = DbField(rs, QStringLiteral("MISURA"));
                    // The row's own rate wins; the service's fills in only when the row has none.
                    if (m_strIva.trimmed().isEmpty()) m_strIva = DbField(rs, QStringLiteral("IVA"));
                });
}

void DlgSAL_el::DBCaricaSALEL()
{
    // The row's own identity comes first; the one to copy from is used only while the dialog has
    // none.
    const QString strID = m_strID.isEmpty() ? m_strIDCarica : m_strID;
    if (!IdValida(strID)) return;
    // A copy leaves both dates as the dialog holds them; only the row itself brings its own.
    const bool bDate = !m_strID.isEmpty();
    // The amounts are worked out by the query, each step using the name given to the one before.
    // Price 100, quantity 3 and discount 10 give 300 - 30 = 270; at 50 percent the part done is
    // 135.
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT DATA, DESCRIZIONE, QUANTITA, PREZZO, ") +
                    QStringLiteral("SCONTO AS SCONTOS, (PREZZO * QUANTITA)-(((PREZZO * QUANTITA)* SCONTOS)/100) AS "
                                   "IMPORTOC, ") +
                    QStringLiteral("SAL, ((IMPORTOC * SAL)/100) AS SALDOSAL, NOTE, IDSER, DATAB, COSTO, IVA ") +
                    QStringLiteral("FROM SAL ") + QStringLiteral("WHERE ID=") + SqlId(strID),
                [&](CDaoRecordset& rs) {
                    if (bDate) {
                        m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                        m_dtDataB = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAB")));
                    }
                    auto f = [&](const char* c, int p = 2) { return DbField(rs, QString::fromLatin1(c), p); };
                    m_strDescrizione = f("DESCRIZIONE");
                    m_strPrezzo = PrezzoProposto(StrToDouble(f("PREZZO"))) > 0 ? f("PREZZO") : FormatMoney(0);
                    m_strSconto = f("SCONTOS");
                    m_strImporto = f("IMPORTOC");
                    m_strSal = f("SAL");
                    m_strImpSal = f("SALDOSAL");
                    m_strNote = f("NOTE");
                    m_strIDServizio = f("IDSER", 0);
                    m_strCosto = PrezzoProposto(StrToDouble(f("COSTO"))) > 0 ? f("COSTO") : FormatMoney(0);
                    m_strQuantita = f("QUANTITA", -1);
                    // A copy keeps the rate of the row it copies.
                    m_strIva = f("IVA", -1);
                });
    // The service's code is looked up, as the row holds only its identity.
    if (IdValida(m_strIDServizio)) m_strCodiceServizio = theApp.DBGetServizioCod(m_strIDServizio);
}

// ---- Amounts ----

void DlgSAL_el::CalcolaImporti()
{
    // Works on what the boxes hold now, so a caller that has changed members must write them out
    // first.
    UpdateData(TRUE);
    double A = 0;
    if (!m_strPrezzo.isEmpty() && IsNumber(m_strPrezzo)) {
        const double P = StrToDouble(m_strPrezzo);
        const double Q = StrToDouble(m_strQuantita);
        const double S = StrToDouble(m_strSconto);
        // The same sum as the query in DBCaricaSALEL: a change to one must be made in the other,
        // or a row would show a different amount once edited. Price 100, quantity 3 and discount
        // 10 give 300 - 30 = 270.
        A = P * Q - P * Q * S / 100;
        m_strImporto = FormatMoney(A);
    }
    // Taken from the amount before it is formatted, so the rounding of the first box does not
    // enter the second: 50 percent of 270 is 135.
    if (!m_strSal.isEmpty() && IsNumber(m_strSal)) m_strImpSal = FormatMoney(A * StrToDouble(m_strSal) / 100);
    // Only the two results change: the field being typed in keeps its caret.
    ScritturaControlli guard(*this);
    SetDlgItemText(kImporto, m_strImporto);
    SetDlgItemText(kImpSal, m_strImpSal);
}

void DlgSAL_el::OnChangeSal()
{
    // While the refusal is on screen the box may be rewritten (its figure reformatted as the
    // box takes the focus): that is no new figure typed, and it is not refused again.
    if (m_bRifiutoSal) return;
    // A figure written by the program is accepted as the one held, and becomes what a later
    // refusal returns to.
    if (InScrittura()) {
        m_strSalIngresso = GetDlgItemText(kSal);
        return;
    }
    UpdateData(TRUE);
    auto* e = GetDlgItemAs<QS_Edit>(kSal);
    // While the box has the focus the held figure stays as it was on entry: with 40 held, typing
    // 1, 14 and 140 is refused at 140 and goes back to 40, not to 14.
    const bool bDigitato = e->hasFocus();
    // The member holds a percentage the box takes, nothing for one it refuses.
    if (!m_strSal.isEmpty() && IsNumber(m_strSal) && !bDigitato) m_strSalIngresso = m_strSal;
    // A figure outside 0-100 is refused as typed, by the box's own message (a text that is no
    // figure is refused as the box is left).
    if (const QString rifiuto = e->Rifiuto(); !rifiuto.isEmpty() && ValoreNumeroCasella(e->text(), nullptr)) {
        // The figure held before stays: a refused one is not turned into a limit the user never
        // typed. Read before the box: the focus coming back from it would take the refused
        // figure as the one held.
        const QString prima = m_strSalIngresso;
        // Covers only the time of the message; left on, it would stop every later change from
        // being handled.
        m_bRifiutoSal = true;
        AfxMessageBox(rifiuto, MB_OK | MB_ICONWARNING);
        m_bRifiutoSal = false;
        ScritturaControlli guard(*this);
        // Put back after the message, since the focus returning to the box may have stored the
        // refused figure here.
        m_strSalIngresso = prima;
        SetDlgItemText(kSal, prima);
        // Brings the restored figure into m_strSal, so that the amounts below are not worked out
        // from the refused one.
        UpdateData(TRUE);
        // Selected, so that the correction typed replaces it: now, or when the focus comes back
        // from the message.
        e->SelezionaDopoRifiuto();
    }
    CalcolaImporti();
}

void DlgSAL_el::OnSetfocusDescrizione()
{
    // Acts on the first focus only: the user starts at the service list when the row has no
    // service, at the percentage when it has one. Later visits to the description are left alone.
    if (!m_bPrimoFuoco || !IsInitialized()) return;
    m_bPrimoFuoco = false;
    GotoDlgCtrl(GetDlgItem(m_strIDServizio.isEmpty() ? kServizi : kSal));
}

void DlgSAL_el::OnBnClickedCalc()
{
    DlgCalcolatriceOre dlg(this);
    if (dlg.DoModal() != IDOK) return;
    // Read after the calculator closes and before the quantity is set; in the other order the
    // box's old quantity would replace the calculated one.
    UpdateData(TRUE);
    m_strQuantita = dlg.m_strOreDecimali;
    ScriviControlli();
    CalcolaImporti();
}

// ---- Saving ----

bool DlgSAL_el::Controlla()
{
    // The members are checked as they stand, without reading the boxes here. On a refusal the
    // focus goes to the box to be filled.
    if (m_bAperturaFallita) return false;
    if (!IsNumber(m_strPrezzo)) {
        shell::Desktop::instance().messageBox(QStringLiteral("Inserire il prezzo servizio nella forma:\n\n 5.63 "),
                                              QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(kPrezzo));
        return false;
    }
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare il nome del Servizio"));
        GotoDlgCtrl(GetDlgItem(kDescrizione));
        return false;
    }
    return true;
}

int DlgSAL_el::DBGetLastCodServizio()
{
    return UltimaIdentita(QStringLiteral("SERVIZI"));
}

// Gives 0 for a table without rows and -1 after a failed read, so a caller must tell the two
// apart.
int DlgSAL_el::DBGetLastCodSALEL()
{
    return UltimaIdentita(QStringLiteral("SAL"));
}

// Adds the row to the catalogue as a new service, with the description as its name. DBInserisci
// calls it inside its transaction, so the service stays only if the row is written too.
int DlgSAL_el::DBInsertServizio()
{
    const int nUltimo = DBGetLastCodServizio();
    if (nUltimo < 0) return -1;
    // The code is the newest identity plus one, padded to four digits: 41 gives "0042", while
    // 12345 gives "12346" unshortened.
    const QString strCod = QString::asprintf("%.4u", unsigned(nUltimo + 1));
    // The values follow the order of the column list below; the second argument is 0 for texts and
    // 1 for figures.
    const QStringList valori = {PrepareStrToDb(strCod, 0),          PrepareStrToDb(m_strDescrizione, 0),
                                PrepareStrToDb(m_strPrezzo, 1),     PrepareStrToDb(m_strSconto, 1),
                                PrepareStrToDb(m_strIva, 1),        PrepareStrToDb(m_strMisura, 0),
                                PrepareStrToDb(m_strNote, 0),       PrepareStrToDb(m_strCosto, 1)};
    return DbExecute(theApp.m_pDB,
                     QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO, SCONTO, IVA, MISURA, [NOTE], COSTO) ") +
                         QStringLiteral("VALUES (") + valori.join(QStringLiteral(" ,")) + QStringLiteral(" )"));
}

int DlgSAL_el::DBInsertSALEL()
{
    // Thirteen values in the order of the thirteen columns below. The dates come ready from
    // ValoreData, as a prepared value or NULL, and must not be prepared again.
    const QStringList valori = {
        PrepareStrToDb(m_strIDServizio, 1), PrepareStrToDb(m_strIDCantiere, 1), ValoreData(m_dcData, m_dtData),
        PrepareStrToDb(m_strDescrizione, 0), PrepareStrToDb(m_strQuantita, 1),  PrepareStrToDb(m_strPrezzo, 1),
        PrepareStrToDb(m_strSconto, 1),      PrepareStrToDb(m_strIva, 1),       PrepareStrToDb(m_strSal, 1),
        PrepareStrToDb(m_strNote, 0),        ValoreData(m_dcDataB, m_dtDataB),  PrepareStrToDb(m_strCosto, 1),
        PrepareStrToDb(m_strImpSal, 1)};
    return DbExecute(theApp.m_pDB,
                     QStringLiteral("INSERT INTO SAL ( IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, "
                                    "IVA, SAL, [NOTE], DATAB, COSTO, IMPSAL) ") +
                         QStringLiteral("VALUES (") + valori.join(QStringLiteral(" ,")) + QStringLiteral(" )"));
}

int DlgSAL_el::DBAgiornaSALEL()
{
    QString sql = QStringLiteral("UPDATE SAL SET") + QStringLiteral(" IDCANTIERE = ") +
                  PrepareStrToDb(m_strIDCantiere, 1);
    // A start date not set is left out, so the stored one stays. The closing date is always
    // written, so clearing it stores NULL and reopens the row.
    if (m_dcData->m_bDataImpostata) sql += QStringLiteral(", DATA = ") + ValoreData(m_dcData, m_dtData);
    sql += QStringLiteral(", DESCRIZIONE = ") + PrepareStrToDb(m_strDescrizione, 0) +
           QStringLiteral(", QUANTITA = ") + PrepareStrToDb(m_strQuantita, 1) + QStringLiteral(", PREZZO = ") +
           PrepareStrToDb(m_strPrezzo, 1) + QStringLiteral(", SCONTO = ") + PrepareStrToDb(m_strSconto, 1) +
           QStringLiteral(", SAL = ") + PrepareStrToDb(m_strSal, 1) + QStringLiteral(", [NOTE] = ") +
           PrepareStrToDb(m_strNote, 0) + QStringLiteral(", DATAB = ") + ValoreData(m_dcDataB, m_dtDataB) +
           QStringLiteral(", COSTO = ") + PrepareStrToDb(m_strCosto, 1) + QStringLiteral(", IMPSAL = ") +
           PrepareStrToDb(m_strImpSal, 1) + QStringLiteral(", IDSER = ") + PrepareStrToDb(m_strIDServizio, 1) +
           QStringLiteral(" WHERE ID = ") + SqlId(m_strID);
    // The row deleted meanwhile by another program takes nothing: the save fails.
    return DbExecuteOnRecord(theApp.m_pDB, sql);
}

int DlgSAL_el::DBInserisci()
{
    // The new service and the row go in together: when either fails nothing is written, the
    // editor stays open with its values and the row is linked to no other service.
    try {
        CDaoTransaction tr(theApp.m_pDB);
        // Kept for a failed save: the service just inserted does not survive it, so its identity
        // must not stay on the row. With the old value back, a second try creates the service
        // again.
        const QString strIDServizioPrima = m_strIDServizio;
        if (m_strIDServizio.isEmpty()) {
            if (DBInsertServizio() != 0) return -1;
            // Read before the row is inserted, because that insert makes an identity of its own.
            m_strIDServizio = QString::number(DbUltimaIdentita(theApp.m_pDB));
        }
        if (DBInsertSALEL() != 0) {
            m_strIDServizio = strIDServizioPrima;
            return -1;
        }
        // Kept for DBUltimoID, which needs the identity of this very row after the save.
        m_nNuovoID = DbUltimaIdentita(theApp.m_pDB);
        tr.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

// To be called once DBInserisci has returned 0. It uses the identity kept there and not the
// table's newest, which another program may have added meanwhile. m_strID is set before
// SpostaFoto, so that the photos are moved when the row already has its identity.
QString DlgSAL_el::DBUltimoID()
{
    m_strID = QString::number(m_nNuovoID);
    SpostaFoto();
    return m_strID;
}
