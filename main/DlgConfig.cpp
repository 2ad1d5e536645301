/*
 * Shows the company header for editing and writes it back, driven by two tables that tie a control
 * id to a dialog member and to either a member of theApp or a column of INTESTA. The constructor
 * builds the controls from the tables; OnInitDialog fills the members from theApp and the
 * database, then keeps a snapshot of the texts. A save copies the members into theApp, writes both
 * parts inside one transaction and closes the window only when both succeed. Leaving compares the
 * texts with the snapshot and asks when they differ.
 */
#include "DlgConfig.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "forms/EditorBase.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_DiskDrive.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_Label.h"
#include "platform/shell/Desktop.h"

#include <QGridLayout>
#include <QPlainTextEdit>

#include <iterator>
#include <optional>

// The tables below name the window's controls.
using enum DlgConfig::Id;

namespace {

// The fields in the order the window shows them: control id, caption, the dialog's member and
// the company header member it mirrors. The declarant and the sector have no header member
// (only the declaration of conformity prints them): the window reads and writes their columns.
struct Campo
{
    int id;
    const char* caption;
    QString DlgConfig::*membro;
    // Null for the entries that carry a colonna instead, so it is tested before each use.
    QString CMainApp::*intesta;
    bool multiriga;
    // Used for reading only: the save names NOMET and SETTORE in its own UPDATE, so a new column
    // here must also go into the SELECT of OnInitDialog and into that UPDATE.
    const char* colonna = nullptr;
};

const Campo kIntestazione[] = {
    {IDC_NOME, "Rag. Sociale:", &DlgConfig::m_strNome, &CMainApp::m_strNome, false},
    {IDC_SUPLEM, "Rag. Sociale2:", &DlgConfig::m_strSuplem, &CMainApp::m_strSuplem, false},
    {IDC_ADDRESS, "Indirizzo:", &DlgConfig::m_strAddress, &CMainApp::m_strAddress, false},
    {IDC_NUMERO, "N°:", &DlgConfig::m_strNumero, &CMainApp::m_strNumero, false},
    {IDC_CITTA, "Città:", &DlgConfig::m_strCitta, &CMainApp::m_strCitta, false},
    {IDC_PROV, "Prov.:", &DlgConfig::m_strProv, &CMainApp::m_strProv, false},
    {IDC_CAP, "C.A.P.: ", &DlgConfig::m_strCap, &CMainApp::m_strCap, false},
    {IDC_TELUFF, "Telefono1: ", &DlgConfig::m_strTelUff, &CMainApp::m_strTelUff, false},
    {IDC_FAX, "Fax: ", &DlgConfig::m_strFax, &CMainApp::m_strFax, false},
    {IDC_MOBILE, "Cell.: ", &DlgConfig::m_strMobile, &CMainApp::m_strMobile, false},
    {IDC_EMAIL, "E-Mail: ", &DlgConfig::m_strEmail, &CMainApp::m_strEmail, false},
    {IDC_WEB, "WEB: ", &DlgConfig::m_strWeb, &CMainApp::m_strWeb, false},
    {IDC_SKYPE, "Skype: ", &DlgConfig::m_strSkype, &CMainApp::m_strSkype, false},
    {IDC_BANCA, "Banca Nome: ", &DlgConfig::m_strBanca, &CMainApp::m_strBanca, false},
    {IDC_CONTO, "Conto Nr.: ", &DlgConfig::m_strConto, &CMainApp::m_strConto, false},
    {IDC_CIN, "CIN: ", &DlgConfig::m_strCin, &CMainApp::m_strCin, false},
    {IDC_ABI, "ABI: ", &DlgConfig::m_strAbi, &CMainApp::m_strAbi, false},
    {IDC_CAB, "CAB: ", &DlgConfig::m_strCab, &CMainApp::m_strCab, false},
    {IDC_SWIFT, "SWIFT: ", &DlgConfig::m_strSwift, &CMainApp::m_strSwift, false},
    {IDC_IBAN, "IBAN: ", &DlgConfig::m_strIban, &CMainApp::m_strIban, false},
    {IDC_ALBOCAM, "Cam. Comm.: ", &DlgConfig::m_strAlboCam, &CMainApp::m_strAlboCam, false},
    {IDC_ALBOPRO, "Albo: ", &DlgConfig::m_strAlboPro, &CMainApp::m_strAlboPro, false},
    {IDC_PIVA, "P.IVA:", &DlgConfig::m_strPIva, &CMainApp::m_strPIva, false},
    {IDC_CFISCALE, "C/F:", &DlgConfig::m_strCFiscale, &CMainApp::m_strCFiscale, false},
    {IDC_NOMET, "Titolare dichiarante:", &DlgConfig::m_strNomeT, nullptr, false, "NOMET"},
    {IDC_SETTORE, "Settore attività:", &DlgConfig::m_strSettore, nullptr, false, "SETTORE"},
    {IDC_SPUB, "Publicità pie pagina: ", &DlgConfig::m_strSPub, &CMainApp::m_strSPub, false},
};

// Here multiriga chooses the control; the loop over kIntestazione does not look at it and places a
// one-line field for each entry.
const Campo kEmail[] = {
    {IDC_EMAILINT, "Intestazione:", &DlgConfig::m_strEmailInt, &CMainApp::m_strEmailInt, true},
    {IDC_EMAILPIE, "Piè pagina:", &DlgConfig::m_strEmailPie, &CMainApp::m_strEmailPie, true},
    {IDC_EMAILOGGETTO, "Oggeto Mail:", &DlgConfig::m_strEmailOggetto, &CMainApp::m_strEmailOggetto, true},
    {IDC_EMAILALEGA, "Allega:", &DlgConfig::m_strEmailAlega, &CMainApp::m_strEmailAlega, false},
};

// Runs f on the 27 header entries, then on the 4 e-mail ones, 31 calls in a fixed order. Valori
// needs that order, since its lists are compared position by position.
template <class F> void PerOgniCampo(F f)
{
    for (const Campo& c : kIntestazione)
        f(c);
    for (const Campo& c : kEmail)
        f(c);
}

} // namespace

DlgConfig::DlgConfig(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Configurazione"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CONFIG.htm");

    QVBoxLayout* root = RootLayout();
    QHBoxLayout* top = NewRow();
    Place(top, new QS_Label, IDC_TITOLO)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Place(top, new QS_Button, IDOK, QStringLiteral("&Salva"))->setMinimumSize(130, 44);
    Place(top, new QS_Button, IDCANCEL, QStringLiteral("&Esci"))->setMinimumSize(130, 44);

    // Header fields in two columns of label/field pairs.
    QGridLayout* dati = AddGroup(root, IDC_DATI, QStringLiteral("Dati intestazione:"));
    int i = 0;
    // Rounds up, so an odd count leaves the gap at the foot of the second column: 27 entries give
    // (27 + 1) / 2 = 14 rows.
    constexpr int nRighe = (std::size(kIntestazione) + 1) / 2;
    for (const Campo& c : kIntestazione) {
        const int row = i % nRighe;
        // The integer division picks the pair and the doubling leaves room for its caption. Entry
        // 13 (Banca Nome) lands in row 13, column 0; entry 14 (Conto Nr.) starts again in row 0,
        // column 2, with its field in column 3.
        const int col = (i / nRighe) * 2;
        AddControl(dati, row, col, 0, CtrlKind::Static, QString::fromUtf8(c.caption));
        Place(dati, row, col + 1, new QS_Edit, c.id)->setMinimumWidth(260);
        ++i;
    }
    QGridLayout* mail = AddGroup(root, IDC_MAIL, QStringLiteral("E-Mail"));
    int row = 0;
    for (const Campo& c : kEmail) {
        AddControl(mail, row, 0, 0, CtrlKind::Static, QString::fromUtf8(c.caption));
        if (c.multiriga) {
            // Spans the three columns that the one-line entry below fills with its field and two
            // buttons, so both kinds of row end at the same edge.
            auto* w = Place(mail, row, 1, new QS_EditMulti, c.id, QString(), 1, 3);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->setFixedHeight(56);
        } else {
            Place(mail, row, 1, new QS_Edit, c.id);
            // These two ids are fixed, so the branch suits a single one-line entry in kEmail; a
            // second would put two buttons under the same id.
            AddControl(mail, row, 2, IDC_SFOGLIA, CtrlKind::Button, QStringLiteral("Sfoglia"));
            AddControl(mail, row, 3, IDC_APRI_ALLEGATO, CtrlKind::Button, QStringLiteral("Apri allegatto"));
        }
        ++row;
    }
    QHBoxLayout* nascosti = NewRow();
    AddControl(nascosti, IDC_PROPRIETA_DISCO, CtrlKind::Button, QStringLiteral("Proprieta Disco"))->hide();
    AddControl(nascosti, IDC_PASSWORD, CtrlKind::Button, QStringLiteral("Pw"))->hide();

    MapClicked(IDC_PROPRIETA_DISCO, &DlgConfig::OnBnClickedProprietaDisco);
    for (int id : {IDC_PASSWORD, IDC_SFOGLIA, IDC_APRI_ALLEGATO})
        MapClicked(id, [] {});
}

void DlgConfig::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Serves both directions, members to controls and back, as pDX asks. An entry added to a table
    // is exchanged without further code.
    PerOgniCampo([&](const Campo& c) { DDX_Text(pDX, c.id, this->*c.membro); });
}

BOOL DlgConfig::OnInitDialog()
{
    auto* salva = GetDlgItemAs<QS_Button>(IDOK);
    salva->SetStylePreset(1);
    salva->SetIcon(160);
    salva->SetToolTipText(QStringLiteral("Conferma il salvataggio.\n(F10)"));
    auto* esci = GetDlgItemAs<QS_Button>(IDCANCEL);
    esci->SetStylePreset(1);
    esci->SetIcon(132);
    esci->SetToolTipText(QStringLiteral("Esce senza salvare. \n(Esc)"));

    // The members must be filled before the base OnInitDialog below, which shows them in the
    // controls; filled later, they would not appear and the snapshot would miss them.
    PerOgniCampo([this](const Campo& c) {
        if (c.intesta) this->*c.membro = theApp.*c.intesta;
    });
    // Without a connection the fields stay empty, as the header does; the save reports it.
    if (theApp.m_pDB && theApp.m_pDB->IsOpen())
        DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT NOMET, SETTORE FROM INTESTA WHERE ID = 1"),
                    [this](CDaoRecordset& rs) {
                        PerOgniCampo([&](const Campo& c) {
                            if (c.colonna) this->*c.membro = DbField(rs, QString::fromLatin1(c.colonna));
                        });
                    });
    CDialog::OnInitDialog();
    // What the fields hold once shown: Esci asks only when something differs from it.
    m_lstIniziali = Valori();
    return TRUE;
}

// Reads the controls back into the members as a side effect, then lists them in table order. A
// failed read gives an empty list, which differs from a full snapshot of 31 texts, so OnCancel
// asks rather than closes.
QStringList DlgConfig::Valori()
{
    QStringList valori;
    if (!UpdateData(TRUE)) return {};
    PerOgniCampo([&](const Campo& c) { valori << this->*c.membro; });
    return valori;
}

void DlgConfig::OnCancel()
{
    // Typed changes are never dropped unasked, as in the record editors.
    if (Valori() == m_lstIniziali) {
        EndDialog(IDCANCEL);
        return;
    }
    // Answer 1 saves, and the window then closes only if the save succeeds; 7 closes and drops the
    // changes; any other answer goes back to the window.
    switch (ChiediChiusura(QStringLiteral("Attenzione modifiche aportate!"))) {
    case 1:
        OnBnClickedSalva();
        break;
    case 7:
        EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}

// Does not call the base OnOK: closing is left to the save, which ends the dialog only after its
// writes succeed.
void DlgConfig::OnOK()
{
    OnBnClickedSalva();
}

void DlgConfig::OnBnClickedSalva()
{
    UpdateData(TRUE);
    // Comes before the writes because DBUpdateIntesta takes no arguments: the new texts reach it
    // through theApp.
    PerOgniCampo([this](const Campo& c) {
        if (c.intesta) theApp.*c.intesta = this->*c.membro;
    });
    // After a failed write the window stays open with what was typed, so nothing is lost; the
    // declarant's columns and the header are stored together or not at all.
    {
        // Without a connection the first write reports it, as every other write does.
        std::optional<CDaoTransaction> transazione;
        if (theApp.m_pDB && theApp.m_pDB->IsOpen()) transazione.emplace(theApp.m_pDB);
        // No quotes are added around the two values, so PrepareStrToDb has to return each as a
        // complete SQL literal.
        const QString sql = QStringLiteral("UPDATE INTESTA SET NOMET = ") + PrepareStrToDb(m_strNomeT, 0) +
                            QStringLiteral(", SETTORE = ") + PrepareStrToDb(m_strSettore, 0) +
                            QStringLiteral(" WHERE ID = 1");
        // A header row another program deleted takes nothing: the box says so, the window stays.
        if (DbExecuteOnRecord(theApp.m_pDB, sql) != 0) return;
        // Either early return leaves the block without Commit, so the UPDATE above is not kept
        // when this second write fails.
        if (theApp.DBUpdateIntesta() != 0) return;
        if (transazione) transazione->Commit();
    }
    // Outside the block on purpose: the transaction object is gone before the dialog ends.
    EndDialog(IDOK);
}

void DlgConfig::OnBnClickedProprietaDisco()
{
    AfxMessageBox(GetDriveReport(), MB_OK);
}

// Sees the keys before the focused control does; returning TRUE stops a key here, so the control
// never gets it.
BOOL DlgConfig::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE))
        return TRUE; // Esc does not close this window
    // Windows reports F10 as a system key, so a test for WM_KEYDOWN would miss it.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == WPARAM(VK_F10)) {
        OnBnClickedSalva();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_RETURN)) {
        // Enter acts as a click only on Salva and Esci. On other controls, Sfoglia included, it
        // moves to the next one, so the fields can be filled in from the keyboard.
        const int id = GetDlgCtrlID(pMsg->hwnd);
        if (id == IDOK) {
            OnBnClickedSalva();
            return TRUE;
        }
        if (id == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
        // A plain text editor is left out so that its Enter reaches the base class and can still
        // start a new line.
        if (!qobject_cast<QPlainTextEdit*>(pMsg->hwnd)) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
