/*
 * Edits one building-site record together with its photo and document folders. OnInitDialog fills
 * the client list and then takes one of four paths: a blank site, a copy of another, a site for a
 * preset client, or a stored site. From there DoDataExchange keeps controls and members in step,
 * and handlers read the controls before changing members and write them back afterwards. The
 * identity "0" stands for a site not yet stored: its files gather under "0" until
 * DBGetLastCodCantiere moves them to the new identity, or done discards them.
 */
#include "DlgCantiere.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/ExecuteAndWait.h"
#include "app/MainApp.h"
#include "clients_suppliers/IndirizzoWeb.h"
#include "forms/Comuni.h"
#include "platform/ui/ListaScrivibile.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Casella.h"

#include <QBoxLayout>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Label and pattern alternate between single bars, semicolons separate the patterns of one entry,
// and a double bar ends the list.
const QString kFiltroFoto = QStringLiteral(
    "Immagine Cantiere(*.jpg;*.gif)|*.jpg;*.gif|File gif (*.gif)|*.gif|All Files (*.*)|*.*||");
const QString kFiltroDocumenti = QStringLiteral("Documenti Cantiere(All Files (*.*)|*.*||");

// A date picker and its member, both ways: a picker without a date is a null date.
void DDX_Data(CDataExchange* pDX, QS_DateCtrl* pData, COleDateTime& dt)
{
    if (!pData) return;
    if (pDX->m_bSaveAndValidate) {
        // The flag decides, not the date: a picker that counts as unset may still hold some date.
        // The stored value is cut to midnight, so an opening date that began as the current time
        // loses its time of day at the first read.
        if (pData->m_bDataImpostata) {
            const QDate d = pData->date();
            dt = COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
        } else {
            dt = COleDateTime();
            // In MFC a default COleDateTime counts as a valid date, so without this status an
            // empty picker would be taken for a real day.
            dt.SetStatus(COleDateTime::null);
        }
    } else {
        const bool bData = dt.GetStatus() == COleDateTime::valid;
        if (bData) pData->setDate(QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay()));
        // Without a valid date the picker keeps whatever day it held and is only flagged as unset;
        // the flag has to be in place before the format is updated.
        pData->m_bDataImpostata = bData ? 1 : 0;
        pData->UpdateFormat();
    }
}

} // namespace

DlgCantiere::DlgCantiere(QWidget* pParent)
    : EditorBase(pParent), m_cartelle(QStringLiteral("Imm/Cantieri/"), QStringLiteral("Doc/Cantieri/"))
{
    m_dtDataB.SetStatus(COleDateTime::null);
    SetWindowText(QStringLiteral("Cantiere"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CANTIERE.htm");
    m_bInvioPremeOk = true;

    QVBoxLayout* root = RootLayout();
    auto* titolo = Place(root, new QS_Label, kTitolo);
    titolo->setMinimumHeight(8);

    QHBoxLayout* alto = NewRow();
    AddControl(alto, 1299, CtrlKind::Static, QStringLiteral("Cod:"));
    auto* cod = static_cast<QLineEdit*>(AddControl(alto, kCodice, CtrlKind::Edit));
    cod->setEnabled(false);
    cod->setMaximumWidth(90);
    alto->addStretch();
    Place(alto, new QS_Button, kMappa, QStringLiteral("Mappa"));
    Place(alto, new QS_Button, kVerifica, QStringLiteral("Verifica"));

    QHBoxLayout* corpo = NewRow();
    auto* sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 3);
    auto* g = new QGridLayout;
    sinistra->addLayout(g);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setHorizontalSpacing(10);
    // Captions are numbered in the order they are created, ten of them from 1300 to 1309, so a
    // caption added in the middle shifts the ids of those after it.
    int nEtichetta = 1300;
    auto etichetta = [&](int r, int c, const QString& t) {
        return AddControl(g, r, c, nEtichetta++, CtrlKind::Static, t);
    };
    etichetta(0, 0, QStringLiteral("Nome Cantiere"));
    AddControl(g, 0, 1, kNome, CtrlKind::Edit, {}, 1, 3);
    etichetta(1, 0, QStringLiteral("Nome Cliente"));
    m_cbClienti = Place(g, 1, 1, new QS_ComboBox, kCliente, QString(), 1, 3);
    etichetta(2, 0, QStringLiteral("Indirizzo"));
    AddControl(g, 2, 1, kIndirizzo, CtrlKind::Edit, {}, 1, 3);
    etichetta(3, 0, QStringLiteral("Città"));
    m_cbCitta = Place(g, 3, 1, new QS_ComboBox, kCitta);
    m_cbCitta->setEditable(true);
    // A typed town stays plain text and does not become a list entry, so OnSelchangeCitta can meet
    // a town that has no index in the list.
    m_cbCitta->setInsertPolicy(QComboBox::NoInsert);
    etichetta(3, 2, QStringLiteral("Prov."));
    AddControl(g, 3, 3, kProv, CtrlKind::Edit);
    etichetta(4, 0, QStringLiteral("C.A.P."));
    AddControl(g, 4, 1, kCap, CtrlKind::Edit);
    etichetta(4, 2, QStringLiteral("Regione"));
    AddControl(g, 4, 3, kRegione, CtrlKind::Edit);
    etichetta(5, 0, QStringLiteral("Data Apertura:"));
    m_dcDataA = Place(g, 5, 1, new QS_DateCtrl, kDataA);
    etichetta(5, 2, QStringLiteral("Data Chiusura:"));
    m_dcDataB = Place(g, 5, 3, new QS_DateCtrl, kDataB);
    static_cast<QLabel*>(etichetta(6, 0, QStringLiteral("Note")))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, 6, 1, kNote, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(110);
    // Never shown: the hidden field only lets the value make the round trip through
    // DoDataExchange, so that reading the controls gives back what was loaded.
    AddControl(g, 7, 1, kImmagini, CtrlKind::Edit)->setVisible(false);

    QGridLayout* doc = AddGroup(sinistra, 1402, QStringLiteral("Documenti"));
    Place(doc, 0, 0, new QS_Button, kDocNuovo, QStringLiteral("&Aggiungi"));
    Place(doc, 0, 1, new QS_Button, kDocGestione, QStringLiteral("&Gestione"));
    AddControl(doc, 0, 2, 1403, CtrlKind::Static, QStringLiteral("Tot. Documenti "));
    m_lblDocumenti = Place(doc, 0, 3, new QS_Label, kDocumenti);
    doc->setColumnStretch(3, 1);
    sinistra->addStretch();

    QGridLayout* foto = AddGroup(corpo, 1401, QStringLiteral("FOTO"));
    // The ids are not in sequence, since the first slot has 1102 and the others run from 1090.
    // Slot 5, for instance, gets 1094 and lands in row 1, column 2; the buttons below take row 3.
    const int ids[9] = {1102, 1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097};
    for (int i = 0; i < 9; ++i) {
        m_slot[size_t(i)] = Place(foto, i / 3, i % 3, new QS_ImageSt, ids[i]);
        m_slot[size_t(i)]->setMinimumSize(120, 95);
    }
    auto* bottoni = new QHBoxLayout;
    foto->addLayout(bottoni, 3, 0, 1, 3);
    bottoni->addStretch();
    Place(bottoni, new QS_Button, kFotoNuova, QStringLiteral("Aggiungi"));
    Place(bottoni, new QS_Button, kFotoGestione, QStringLiteral("&Gestione"));
    corpo->setStretch(1, 2);

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    auto* footer =
        static_cast<QLabel*>(AddControl(root, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);
    AddControl(root, 1003, CtrlKind::Static)->setVisible(false);

    SetTabOrder({kNome, kCliente, kIndirizzo, kCitta, kProv, kCap, kRegione, kDataA, kDataB, kNote, kDocNuovo,
                 kDocGestione, kFotoNuova, kFotoGestione, IDOK, IDCANCEL, ID_HELP});

    MapCommand(kCitta, CBN_SELCHANGE, [this] { OnSelchangeCitta(); });
    MapCommand(kCliente, CBN_SELCHANGE, [this] { OnSelchangeCliente(); });
    MapClicked(kMappa, [this] { OnBnClickedMappa(); });
    MapClicked(kVerifica, [this] { OnBnClickedVerifica(); });
    MapClicked(kFotoNuova, [this] { OnBnClickedFotoNew(); });
    MapClicked(kFotoGestione, [this] { OnBnClickedGestioneFoto(); });
    MapClicked(kDocNuovo, [this] { OnBnClickedNuovoDocumento(); });
    MapClicked(kDocGestione, [this] { OnBnClickedGestioneDocumenti(); });
    resize(1060, 600);
}

void DlgCantiere::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    DDX_Text(pDX, kCodice, m_strID);
    DDX_Text(pDX, kNome, m_strNome);
    DDX_CBString(pDX, kCliente, m_strCliente);
    // Has to follow the exchange by name above, which cannot tell two clients of the same name
    // apart; this call then moves the selection to the entry with the site's client identity.
    if (!pDX->m_bSaveAndValidate) SelezionaCliente();
    DDX_Text(pDX, kIndirizzo, m_strIndirizzo);
    // In MFC a length check comes right after the exchange of its own field, because a failed
    // check sends the focus back to the control exchanged last.
    DDV_MaxChars(pDX, m_strIndirizzo, 100);
    DDX_CBString(pDX, kCitta, m_strCitta);
    DDX_Text(pDX, kProv, m_strProv);
    DDV_MaxChars(pDX, m_strProv, 2);
    DDX_Text(pDX, kCap, m_strCap);
    DDV_MaxChars(pDX, m_strCap, 10);
    DDX_Text(pDX, kRegione, m_strRegione);
    DDX_Data(pDX, m_dcDataA, m_dtDataA);
    DDX_Data(pDX, m_dcDataB, m_dtDataB);
    DDX_Text(pDX, kNote, m_strNote);
    DDX_Text(pDX, kImmagini, m_strImmagini);
}

BOOL DlgCantiere::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    m_dcDataA->InitControl();
    m_dcDataB->InitControl();
    for (QS_ImageSt* s : m_slot)
        s->Init();
    ImpostaCornice();
    ImpostaBottone(GetDlgItem(kMappa), 0, 247);
    ImpostaBottone(GetDlgItem(kVerifica), 0, 248);
    for (int id : {kFotoNuova, kFotoGestione, kDocNuovo, kDocGestione})
        ImpostaBottone(GetDlgItem(id), 0, 0);
    // The list must be filled before any client is chosen or loaded, because both the preset
    // search and SelezionaCliente look for the identity in its entries.
    CaricaClienti();

    // Copies, because the calls below write to and read from the controls and can change the
    // members before the preset is used.
    const QString strClientePreset = m_strCliente;
    const QString strIDClientePreset = m_strIDCliente;
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        m_strID = QStringLiteral("0");
        // A new site starts with an empty "0"; a copy finds the template's photos there.
        if (m_strIDCarica.isEmpty()) m_cartelle.SvuotaZero();
        // ScegliCliente starts by reading the controls into the members, so the values the opener
        // gave must already be in the controls or they would be lost.
        ScriviControlli();
        if (!m_strIDCarica.isEmpty()) {
            // The template's identity goes in as the argument while m_strID stays "0"; that
            // difference is how DBCaricaCantiere recognises a copy.
            DBCaricaCantiere(m_strIDCarica);
            m_strIDCarica.clear();
        } else if (!strClientePreset.isEmpty()) {
            // The preset client: its entry (by identity when one came with it), then its data.
            int nIndice = -1;
            for (int i = 0; i < m_cbClienti->count() && nIndice < 0; ++i)
                if (m_cbClienti->itemText(i).compare(strClientePreset, Qt::CaseInsensitive) == 0 &&
                    (strIDClientePreset.isEmpty() || m_cbClienti->GetItemText(i, 1) == strIDClientePreset))
                    nIndice = i;
            // With no matching entry the index is -1, which leaves the list without a selection,
            // and no client data is fetched.
            m_cbClienti->setCurrentIndex(nIndice);
            if (nIndice >= 0) {
                // Setting the previous name first keeps the client's name from being doubled: a
                // site name given as "AB garage" for client "AB" is cut to " garage" and then put
                // together again as "AB garage".
                m_strNomeClientePrec = strClientePreset;
                ScegliCliente(nIndice);
            }
        }
    } else {
        DBCaricaCantiere(m_strID);
    }
    ScriviControlli();

    // Comes after the branches above because the folder follows from m_strID, which is "0" by now
    // for a new site.
    CaricaFoto();
    m_lblDocumenti->SetFontSize(15).SetTextColor(RGB(0, 255, 0)).SetBkColor(RGB(0, 0, 255)).SetFontBold(TRUE);
    AggiornaDocumenti();

    ImpostaTooltip(this, {{kMappa, QStringLiteral("Visualizza la posizione sulla mappa. \nNecessario un "
                                                  "collegamento a internet.")},
                          {kVerifica, QStringLiteral("Controlla i dati inseriti in internet.\nNecessario un "
                                                     "collegamento a internet.")}});
    SetWindowText(QStringLiteral("Cantiere - ") + m_strTitolo);

    if (!m_strCliente.isEmpty()) {
        GotoDlgCtrl(GetDlgItem(kNome));
        CursoreDopoNome();
        // Showing the dialog selects the focused field's text again: the caret is placed anew then.
        m_bCursoreDopoNome = true;
        // In MFC, FALSE says that the focus has already been placed; TRUE would let the dialog
        // give it to its first control.
        return FALSE;
    }
    GotoDlgCtrl(GetDlgItem(kNome));
    return TRUE;
}

void DlgCantiere::CursoreDopoNome()
{
    auto* nome = GetDlgItemAs<QLineEdit>(kNome);
    nome->deselect();
    nome->setCursorPosition(int(nome->text().size()));
}

void DlgCantiere::setVisible(bool bVisibile)
{
    EditorBase::setVisible(bVisibile);
    if (bVisibile && m_bCursoreDopoNome) {
        // Cleared at the first showing, so hiding and showing the dialog later does not move the
        // caret while someone is typing.
        m_bCursoreDopoNome = false;
        // The first keystroke goes after the client's name instead of replacing it.
        if (GetFocus() == GetDlgItem(kNome)) CursoreDopoNome();
    }
}

// ---- Lists ----

void DlgCantiere::RiempiDopoApertura()
{
    if (m_bCittaCaricate) return;
    // Set before the attempt, so a list that fails to fill is not tried again by a later call.
    m_bCittaCaricate = true;
    // What the town field shows stays, also a town typed before the list arrived.
    const QString strTesto = m_cbCitta->currentText();
    if (!Comuni::RiempiElenco(m_cbCitta)) return;
    // Filling an empty combo box can make its first entry current and replace the text, hence the
    // copy taken before and put back here.
    m_cbCitta->setCurrentText(strTesto);
}

void DlgCantiere::CaricaClienti()
{
    m_cbClienti->clear();
    QStringList nomi, ids;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM CLIENTI"), [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        if (nome == QLatin1String("NULL") || nome.isEmpty()) return;
        nomi << nome;
        ids << DbField(rs, QStringLiteral("ID"), 0);
    });
    // Two clients may share a name: each entry keeps its own identity.
    const std::vector<int> posti = AggiungiOrdinati(m_cbClienti, nomi);
    // Names and identities were collected in pairs, so index k means the same client in both, and
    // posti[k] is the row its name received. If "B" (7) and "A" (9) are sorted to rows 1 and 0,
    // row 1 gets 7 and row 0 gets 9. Other methods read the identity back from column 1.
    for (size_t k = 0; k < posti.size(); ++k)
        m_cbClienti->SetItemText(posti[k], 1, ids.at(int(k)));
    m_cbClienti->setCurrentIndex(-1);
}

void DlgCantiere::OnSelchangeCliente()
{
    const int nIndice = m_cbClienti->currentIndex();
    if (nIndice < 0) return;
    ScegliCliente(nIndice);
}

// Swaps the old client's name inside the site's name for the new one and copies the client's
// address. With the previous client "AB" and the site "AB garage", choosing "CD" leaves " garage"
// and then builds "CD garage". Nothing reaches the database until the editor is saved.
void DlgCantiere::ScegliCliente(int nIndice)
{
    // The site's name without the old client's name, as typed so far.
    const QString strPrec = m_strNomeClientePrec;
    UpdateData(TRUE);
    QString strResto = m_strNome;
    // Every occurrence of the old name is taken out, matching case; with no previous client the
    // whole typed name is kept as the rest.
    if (!strPrec.isEmpty()) strResto.remove(strPrec);
    const QString strID = m_cbClienti->GetItemText(nIndice, 1);
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, NOME, ADDRESS, CAP, CITTA, PROV, REGIONE FROM CLIENTI ") +
            QStringLiteral("WHERE ID = ") + SqlId(strID),
        [&](CDaoRecordset& rs) {
            auto copia = [&](const char* campo, QString& membro) {
                const QString v = DbField(rs, QString::fromLatin1(campo), 2);
                // A field that reads as "NULL" leaves the member as it was, while an empty one
                // overwrites it.
                if (v != QLatin1String("NULL")) membro = v;
            };
            copia("ID", m_strIDCliente);
            // Starts from the name already shown, so a client row without a name still yields a
            // usable prefix for the site.
            QString strNomeCliente = m_strCliente;
            copia("NOME", strNomeCliente);
            m_strNome = strNomeCliente + strResto;
            m_strCliente = strNomeCliente;
            copia("ADDRESS", m_strIndirizzo);
            copia("CAP", m_strCap);
            copia("CITTA", m_strCitta);
            copia("PROV", m_strProv);
            copia("REGIONE", m_strRegione);
        });
    // With no row found or a failed query, the previous client name stays as the one to remove at
    // the next choice, and the controls are not rewritten.
    if (n <= 0) return;
    m_strNomeClientePrec = m_strCliente;
    ScriviControlli();
    // (The client the opener gave, filled at opening, is no change of the clerk's.)
}

void DlgCantiere::OnSelchangeCitta()
{
    UpdateData(TRUE);
    // An entry of the list, or a town typed that the list does not hold: the boxes the town
    // before it filled are emptied.
    if (m_cbCitta->currentIndex() >= 0) m_strCitta = m_cbCitta->itemText(m_cbCitta->currentIndex());
    // The result has three cases: negative leaves the controls alone, zero only writes the members
    // back, and positive also marks the C.A.P. as a proposal. The town held before the choice is
    // passed as well, so that its values can be told from others.
    const int n = Comuni::Segui(ui::TestoPrimaDellaScelta(m_cbCitta), m_strCitta, m_strCap, m_strProv, m_strRegione);
    if (n < 0) return;
    ScriviControlli();
    // Filled from the town: a press into the box selects it, so a C.A.P. typed replaces it.
    if (n > 0) SegnaProposto(GetDlgItem(kCap), m_strCap);
}

// ---- Record ----

std::vector<ColonnaRecord> DlgCantiere::ColonneRecord()
{
    // Pairs a column with the address of a member, not its value, so the list must not outlive the
    // dialog and sees later changes to the fields.
    auto testo = [](const char* c, QString* m, int nTipo = 0) {
        return ColonnaRecord{QString::fromLatin1(c), m, nTipo};
    };
    std::vector<ColonnaRecord> c = {testo("NOME", &m_strNome),   testo("INDIRIZZO", &m_strIndirizzo),
                                    testo("CAP", &m_strCap),     testo("CITTA", &m_strCitta),
                                    testo("PROV", &m_strProv)};
    // An update without an opening date keeps the stored one; the closing date is always written.
    if (!InAggiornamento() || m_dtDataA.GetStatus() == COleDateTime::valid)
        c.push_back(ColonnaData(QStringLiteral("DATAA"), &m_dtDataA));
    c.push_back(ColonnaData(QStringLiteral("DATAB"), &m_dtDataB));
    for (ColonnaRecord r : {testo("IDCL", &m_strIDCliente, 1), testo("IMMAGINI", &m_strImmagini),
                            testo("[NOTE]", &m_strNote), testo("REGIONE", &m_strRegione)})
        c.push_back(r);
    return c;
}

QString DlgCantiere::Campo(const QString& strColonna)
{
    // The client's name is listed with the site but kept with the client.
    if (strColonna == QLatin1String("CLIENTE")) return m_strCliente;
    return EditorBase::Campo(strColonna);
}

void DlgCantiere::DBCaricaCantiere(const QString& strID)
{
    // A name already present blocks the load, so values given by the opener are not overwritten
    // and a second call on a filled editor does nothing.
    if (!m_strNome.isEmpty()) return;
    // A copy keeps today's opening date and no closing date.
    const bool bCopia = m_strID == QLatin1String("0") || m_strID.isEmpty();
    const COleDateTime dtA = m_dtDataA, dtB = m_dtDataB;
    if (CaricaDaTabella(strID) <= 0) return;
    // A stored site without an opening date also falls back to the date held before the load.
    if (bCopia || m_dtDataA.GetStatus() != COleDateTime::valid) m_dtDataA = dtA;
    if (bCopia) m_dtDataB = dtB;
    // The table keeps "0" for no client while the editor uses an empty string; DBAggiorna turns it
    // back before comparing.
    if (m_strIDCliente == QLatin1String("0")) m_strIDCliente.clear();
    m_strCliente = m_strIDCliente.isEmpty() ? QString() : theApp.DBGetClienteNome(m_strIDCliente);
    // The lookup reports a missing client through this text. Only the name is cleared; the
    // identity read from the record remains.
    if (m_strCliente == QLatin1String("Non presente nel DB")) m_strCliente.clear();
    m_strNomeClientePrec = m_strCliente;
}

// Without a match the selection stays as the exchange by name left it.
void DlgCantiere::SelezionaCliente()
{
    // The list entry of the site's own client, also when another client has the same name.
    if (m_strIDCliente.isEmpty()) return;
    for (int i = 0; i < m_cbClienti->count(); ++i)
        if (m_cbClienti->GetItemText(i, 1) == m_strIDCliente) {
            m_cbClienti->setCurrentIndex(i);
            return;
        }
}

// Returns 0 when saved, 1 when the clerk declines and -1 when the write fails. The question comes
// before the transaction opens, so none is held while the box waits for an answer.
int DlgCantiere::DBAggiorna()
{
    const QString strIdClPrima = theApp.DBGetCantiereIdCl(m_strID);
    // Both sides must use the same form: a site stored with client 0 and an empty identity here
    // count as equal, and no question is asked.
    const QString strIdClOra = m_strIDCliente.isEmpty() ? QStringLiteral("0") : m_strIDCliente;
    QString sqlPreventivi;
    if (strIdClPrima != strIdClOra) {
        const QString strPrev = theApp.DBGetCantierePreventivoId(m_strID, FALSE);
        if (!strPrev.isEmpty() && strPrev != QLatin1String("0")) {
            const int nRisposta = AfxMessageBox(
                QStringLiteral("Attenzione! Continuando anche i preventivi confermati per questo cantiere passano "
                               "in automatico al\n Cliente: %1 \n\nSei sicuro di voler procedere?")
                    .arg(m_strCliente),
                MB_YESNO);
            // No: nothing is written and the editor keeps what was entered.
            if (nRisposta != IDYES) return 1;
            sqlPreventivi = SqlPreventiviCliente();
        }
    }
    // The site and its estimates' client together, or neither: a site deleted meanwhile by
    // another program takes nothing, its estimates included.
    try {
        CDaoTransaction transazione(theApp.m_pDB);
        if (!sqlPreventivi.isEmpty()) theApp.m_pDB->Execute(sqlPreventivi);
        // The estimates are updated first, so leaving here without the Commit matters: it drops
        // that change too when the site's own row could not be written.
        if (AggiornaInTabella() != 0) return -1;
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

// Only confirmed estimates of this site are touched: for site 12 and client 7, rows with IDCANT 12
// and CONF set get IDCL 7, and unconfirmed ones keep their client.
QString DlgCantiere::SqlPreventiviCliente()
{
    // The chosen entry's identity: a name two clients share would pick the wrong one.
    return QStringLiteral("UPDATE PREVENTIVI SET") + QStringLiteral(" IDCL = ") + PrepareStrToDb(m_strIDCliente, 1) +
           QStringLiteral(" WHERE CONF=Yes AND IDCANT=") + SqlId(m_strID);
}

// Runs the same statement as DBAggiorna but on its own, with no question and without writing the
// site.
int DlgCantiere::DBAgiornaPreventiviCliente()
{
    return DbExecute(theApp.m_pDB, SqlPreventiviCliente());
}

// More than a query: on success it also moves the files kept under "0" to the new identity, so it
// belongs right after the insert. If the identity is "-1", the files stay where they are.
QString DlgCantiere::DBGetLastCodCantiere()
{
    const QString strID = UltimoIDInTabella(QStringLiteral("Cantiere"));
    // The photos and documents gathered under "0" go to the new site.
    if (strID != QLatin1String("-1")) m_cartelle.SpostaDaZero(strID, m_slot);
    return strID;
}

void DlgCantiere::PreparaSalvataggio()
{
    int i = 0;
    // Only leading blanks go: "  AB " becomes "AB ". A name made of blanks alone ends up empty,
    // since the loop stops at the end of the text.
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    m_strNome = m_strNome.mid(i);
}

// ---- Photos and documents ----

void DlgCantiere::CaricaFoto()
{
    m_strCartellaFoto = m_cartelle.CartellaFoto(m_strID);
    m_cartelle.CaricaFoto(m_strID, m_slot);
    // Tells event that the slots are current; otherwise each activation of the window would load
    // the photos again.
    m_bFotoCaricate = true;
}

void DlgCantiere::OnBnClickedFotoNew()
{
    // Text typed but not yet saved is read first, so writing the controls back after the photo is
    // added does not undo it.
    UpdateData(TRUE);
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    m_cartelle.AggiungiFoto(this, strID, kFiltroFoto, m_slot);
    ScriviControlli();
}

void DlgCantiere::OnBnClickedGestioneFoto()
{
    // The flag goes down with the slots, so activating this window while the file manager is in
    // use already brings the photos back through event. The load after the box covers the case
    // where no activation arrives, and picks up the latest changes.
    m_bFotoCaricate = false;
    CartelleFoto::SvuotaSlot(m_slot);
    QString strCartella = QDir::cleanPath(m_cartelle.CartellaFoto(m_strID));
    // The desktop's file manager: it returns at once, so the box below is the wait.
    if (QFileInfo(strCartella).isDir()) ExecuteAndWaitForCompletion(QStringLiteral("xdg-open"), {strCartella});
    AfxMessageBox(QStringLiteral("Chiudere la finestra: \n\n Gestione foto"));
    CaricaFoto();
}

void DlgCantiere::OnBnClickedNuovoDocumento()
{
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    m_cartelle.AggiungiDocumento(this, strID, kFiltroDocumenti);
    // The count is taken again even if no document was added, so the label follows what the folder
    // holds.
    AggiornaDocumenti();
}

void DlgCantiere::OnBnClickedGestioneDocumenti()
{
    m_cartelle.GestioneDocumenti(m_strID.isEmpty() ? QStringLiteral("0") : m_strID);
    AggiornaDocumenti();
}

void DlgCantiere::AggiornaDocumenti()
{
    m_lblDocumenti->SetText(m_cartelle.TestoDocumenti(m_strID.isEmpty() ? QStringLiteral("0") : m_strID));
}

// ---- Address check ----

void DlgCantiere::OnBnClickedMappa()
{
    // The address is built from what is typed now, which may differ from the stored one.
    UpdateData(TRUE);
    m_strUrlVerifica = IndirizzoWeb::UrlVerifica(m_strCap, m_strIndirizzo, m_strCitta);
    IndirizzoWeb::MostraMappa(m_strUrlVerifica);
}

void DlgCantiere::OnBnClickedVerifica()
{
    UpdateData(TRUE);
    m_strUrlVerifica = IndirizzoWeb::UrlVerifica(m_strCap, m_strIndirizzo, m_strCitta);
    // The check works on a separate copy, so a result that is refused or fails leaves the fields
    // untouched. Accepted values go to the members and controls only, and are stored when the
    // editor is saved.
    IndirizzoWeb::Indirizzo ind{m_strCap, m_strIndirizzo, m_strCitta, {}};
    if (!IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Cantiere, m_strUrlVerifica, ind)) return;
    m_strCap = ind.strCap;
    m_strIndirizzo = ind.strVia;
    m_strCitta = ind.strCitta;
    ScriviControlli();
}

// ---- Closing ----

void DlgCantiere::OnClose()
{
    // The slots are emptied before the base class handles the close, so no photo is on display
    // while it decides.
    CartelleFoto::SvuotaSlot(m_slot);
    m_bFotoCaricate = false; // shown again if the close question keeps the editor open
    EditorBase::OnClose();
}

void DlgCantiere::done(int r)
{
    // A new site that is not saved leaves nothing in "0".
    if (r != IDOK && m_strID == QLatin1String("0")) {
        CartelleFoto::SvuotaSlot(m_slot);
        m_cartelle.SvuotaZero();
    }
    EditorBase::done(r);
}

bool DlgCantiere::event(QEvent* e)
{
    // Back from the file manager or the close question: the photos are shown again.
    if (e->type() == QEvent::WindowActivate && IsInitialized() && !IsEnded() && !m_bFotoCaricate) CaricaFoto();
    return EditorBase::event(e);
}
