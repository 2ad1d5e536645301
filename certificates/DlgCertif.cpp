/*
 * Edits one declaration of conformity, a row of CERTIF. The constructor builds the form,
 * DoDataExchange moves values between the controls and the members, and ColonneRecord ties the
 * members to the columns. m_strID decides the mode: empty or "0" means a new record or a copy, for
 * which OnInitDialog proposes a number and today's date before the record is opened, and
 * DBCaricaCertif puts both back after loading a template. The date lives twice, as m_dtData for
 * the date box and as m_strData for the database, and DoDataExchange derives the second from the
 * first. Choosing a client fills in the commissioner, the place and the owner.
 */
#include "DlgCertif.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_Stampa.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

#include "platform/ui/Casella.h"
#include "platform/ui/ListaScrivibile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace {

// Ids of the captions, which nothing addresses.
constexpr int kPrimaEtichetta = 2000;

// The position in these arrays is the link to everything else: text i labels the check box
// IDC_TIPOI1 + i, which goes to m_bTipoI[i] and from there to column TIPOI1 for i = 0, TIPOI2 for
// i = 1 and so on. Reordering the texts would change what the stored rows say. The uses,
// declarations and attachments follow the same rule.
const char* const kTipoI[5] = {"nuovo", "trasformazione", "ampliamento", "manutenz. straord.", "altro"};
const char* const kTipoU[4] = {"industriale", "civile", "commercio", "altri usi"};
const char* const kDichiar[3] = {
    "rispettato il progetto redatto ai sensi dell'Art. 5 da:",
    "seguito la norma tecnica applicabile all'impiego:",
    "installato componeti e materiali costruiti a regola d'arte e adatti al luogo di installazione,art. 7 "
    "della legge n. 46/1990;"};
// Kept apart from kDichiar because its check box has an id of its own, IDC_DICHIAR4, and is not
// reached by counting from IDC_DICHIAR1.
const char* const kDichiar4 =
    "controllato l'impianto ai fini della sicurezza e della funzionalità con esito positivo, avendo eseguito "
    "le verifiche richieste dalle norme di legge";
const char* const kAlleg[5] = {"progetto ai sensi degli Articoli 5 e 7",
                               "relazione con tipologie dei materiali utilizzati",
                               "schema dell'impianto realizzato",
                               "riferimento a dichiarazioni di conformità precedenti o parziali, già esistenti",
                               "copia di certificato di riconoscimento dei requisiti tecnico professionali"};

// Reads the literal as UTF-8, which the accented letters in the texts ("funzionalità",
// "conformità") need.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

const QStringList& DlgCertif::Copie()
{
    // Built at the first call and then shared, so the reference returned stays valid. The first
    // entry is the one OnInitDialog preselects.
    static const QStringList copie = {
        QStringLiteral("***** tutte le copie *****"),
        QStringLiteral("Copia"),
        QStringLiteral("Copia per il Committente"),
        QStringLiteral("Copia per il Committente (da inviare all'ente erogatore di energia)"),
        QStringLiteral("Copia per la Ditta Installatrice"),
        QStringLiteral("Copia per la Ditta Installatrice (da inviare alla comm. prov.le per l'artigianato o alla "
                       "commissione insediata c/o la c.c.i.a.a.)")};
    return copie;
}

QString DlgCertif::EtichettaCopia(int nCopia)
{
    static const QStringList etichette = {
        QStringLiteral("COPIA PER IL COMMITTENTE"),
        QStringLiteral("COPIA PER IL COMMITTENTE (da depositare in Comune per la richiesta del certificato di "
                       "agibilità)"),
        QStringLiteral("COPIA PER L'IMPRESA INSTALLATRICE (da depositare presso lo sportello unico per "
                       "l'edilizia del Comune ove ha sede l'impianto)"),
        QStringLiteral("COPIA PER L'IMPRESA INSTALLATRICE"),
        QStringLiteral("COPIA")};
    // The five labels answer to 0 to 4; another number, such as -1 or 5, gives an empty text. The
    // index is not a position in Copie(), which has six entries in another order.
    return nCopia >= 0 && nCopia < etichette.size() ? etichette[nCopia] : QString();
}

DlgCertif::DlgCertif(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("Certificazione"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CERTIF.htm");
    // Enter on OK saves, and F10 as its OK says.
    m_bInvioPremeOk = true;
    // The form comes first: it sets the control pointers that the handlers and the exchange use.
    CreaModulo();

    MapCommand(IDC_COMMITTENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCommittente(); });
    MapClicked(IDC_STAMPA, [this] { OnBnClickedStampa(); });
    MapClicked(IDC_ANTEPRIMA, [this] { OnBnClickedAnteprima(); });
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnQsPrintPage(w, l); });
}

DlgCertif::~DlgCertif() = default;

void DlgCertif::CreaModulo()
{
    // The captions take running ids from 2000 upwards, in the order they are created. The helper
    // below holds the counter by reference, so captions made with it and those made directly draw
    // from the same sequence, and adding one shifts the ids after it.
    int nEtichetta = kPrimaEtichetta;
    auto etichetta = [&](QGridLayout* g, int r, int c, const char* testo, int span = 1) {
        return AddControl(g, r, c, nEtichetta++, CtrlKind::Static, U(testo), 1, span);
    };
    auto casella = [&](QGridLayout* g, int r, int c, int id, int span = 1) {
        return Place(g, r, c, new QS_Edit, id, QString(), 1, span);
    };
    // Returns the box with its grid. The box has no parent yet: the caller must add it to a
    // layout, which takes it into the form.
    auto gruppo = [](const char* titolo) {
        auto* box = new QGroupBox(U(titolo));
        auto* g = new QGridLayout(box);
        g->setContentsMargins(8, 4, 8, 4);
        g->setVerticalSpacing(3);
        return std::make_pair(box, g);
    };
    auto spunta = [&](QGridLayout* g, int r, int c, int id, const char* testo, int span = 1) {
        return AddControl(g, r, c, id, CtrlKind::CheckBox, U(testo), 1, span);
    };
    auto multiriga = [&](QGridLayout* g, int r, int c, int id, int nAltezza, int span = 1) {
        QWidget* w = AddControl(g, r, c, id, CtrlKind::MultiEdit, QString(), 1, span);
        w->setFixedHeight(nAltezza);
        return w;
    };

    QVBoxLayout* root = RootLayout();
    root->setSpacing(4);

    // Heading and, at the right, the buttons on their band.
    QHBoxLayout* testa = NewRow();
    // The cast relies on CtrlKind::Static creating a QLabel; AddControl hands back a plain widget.
    auto* titolo = static_cast<QLabel*>(
        AddControl(testa, nEtichetta++, CtrlKind::Static,
                   QStringLiteral("DICHIARAZIONE DI CONFORMITA' DELL'IMPIANTO ALLA REGOLA D'ARTE"), 1));
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titolo->setFont(f);
    // The ids come from different enumerations and constants. The int casts give the pairs one
    // common type, without which the braced list could not be looped over.
    for (const auto& [id, testo] : {std::pair{int(IDC_ANTEPRIMA), "Anteprima"}, std::pair{int(IDC_STAMPA), "Stampa"},
                                    std::pair{int(ID_HELP), "Aiuto"}, std::pair{int(IDOK), "OK"},
                                    std::pair{int(IDCANCEL), "Annulla"}}) {
        auto* b = Place(testa, new QS_Button, id, U(testo));
        b->setMinimumSize(90, 40);
    }
    // Only a strip 6 high here; OnInitDialog gives it its colour.
    Place(root, new QS_Label, IDC_BANDA_BOTTONI)->setFixedHeight(6);
    AddControl(root, IDC_CONTROLLO_STAMPA, CtrlKind::Static, QStringLiteral("ControlloStampaInvisibile"))
        ->setVisible(false);

    QHBoxLayout* numero = NewRow();
    AddControl(numero, nEtichetta++, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* nr = Place(numero, new QS_Edit, IDC_NUMERO);
    nr->setFixedWidth(90);
    // The declaration's number is a whole number, read as every box reads one ("1.500" is 1500).
    nr->SetTipo(TipoNumero::Intero);
    numero->addSpacing(20);
    AddControl(numero, nEtichetta++, CtrlKind::Static, QStringLiteral("Copia da stampare:"));
    m_cbCopia = Place(numero, new QS_ComboBox, IDC_COPIA);
    m_cbCopia->setMinimumWidth(420);
    numero->addStretch();

    // Commissioner and place at the left, owner and uses at the right.
    QHBoxLayout* riga = NewRow();
    // Column 0 holds the captions and columns 1 to 5 the boxes. The town spans 1 to 3 and leaves 4
    // and 5 to the province; the other boxes run across all five.
    auto [boxCom, gCom] = gruppo("Commisionato da");
    riga->addWidget(boxCom, 1);
    gCom->setColumnStretch(1, 1);
    etichetta(gCom, 0, 0, "Nome, cognome o Rag. Sociale:");
    m_cbCommittente = new QComboBox;
    // Editable: a stored commissioner stays as written; the list only offers the clients.
    m_cbCommittente->setEditable(true);
    // A typed name must not become an entry of the list: OnCbnSelchangeCommittente tells a client
    // from a free text by whether an entry is selected.
    m_cbCommittente->setInsertPolicy(QComboBox::NoInsert);
    Place(gCom, 0, 1, m_cbCommittente, IDC_COMMITTENTE, QString(), 1, 5);
    etichetta(gCom, 1, 0, "Installato nel comune di(Città) :");
    auto* comune = new QComboBox;
    comune->setEditable(true);
    comune->setInsertPolicy(QComboBox::NoInsert);
    Place(gCom, 1, 1, comune, IDC_INCOM, QString(), 1, 3);
    etichetta(gCom, 1, 4, "Prov.:");
    casella(gCom, 1, 5, IDC_INPROV)->setFixedWidth(50);
    etichetta(gCom, 2, 0, "All'indirizzo:");
    casella(gCom, 2, 1, IDC_INVIA, 5);
    // Three short boxes with their captions do not fit the grid's columns, so they get a row
    // layout of their own under the address.
    auto* scala = new QHBoxLayout;
    gCom->addLayout(scala, 3, 1, 1, 5);
    for (const auto& [id, testo] : {std::pair{int(IDC_INSC), "Scala:"}, std::pair{int(IDC_INPIANO), "Piano:"},
                                    std::pair{int(IDC_ININTER), "Interno:"}}) {
        AddControl(scala, nEtichetta++, CtrlKind::Static, U(testo));
        Place(scala, new QS_Edit, id)->setFixedWidth(80);
        scala->addSpacing(10);
    }
    scala->addStretch();

    auto [boxProp, gProp] = gruppo("Proprietario e utilizzo dei locali");
    riga->addWidget(boxProp, 1);
    gProp->setColumnStretch(1, 1);
    etichetta(gProp, 0, 0, "Nome:");
    casella(gProp, 0, 1, IDC_NOMEPROP, 4);
    etichetta(gProp, 1, 0, "Indirizzo:");
    casella(gProp, 1, 1, IDC_PROPIND, 4);
    etichetta(gProp, 2, 0, "Ad uso:");
    auto* usi = new QHBoxLayout;
    gProp->addLayout(usi, 2, 1, 1, 4);
    // The ids must run on from IDC_TIPOU1 without a gap, since DoDataExchange and the tab order
    // count them in the same way.
    for (int i = 0; i < 4; ++i)
        AddControl(usi, IDC_TIPOU1 + i, CtrlKind::CheckBox, U(kTipoU[i]));
    usi->addStretch();
    // This box has one row less than its neighbour; the empty row 3 takes the spare height and
    // keeps the others together at the top.
    gProp->setRowStretch(3, 1);

    // The installation.
    auto [boxImp, gImp] = gruppo("Esecutrice dell'impianto");
    root->addWidget(boxImp);
    gImp->setColumnStretch(1, 1);
    static_cast<QLabel*>(etichetta(gImp, 0, 0, "Descrizione:"))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    multiriga(gImp, 0, 1, IDC_DESCRIMP, 46);
    etichetta(gImp, 1, 0, "Tipologia:");
    auto* tipi = new QHBoxLayout;
    gImp->addLayout(tipi, 1, 1);
    for (int i = 0; i < 5; ++i)
        AddControl(tipi, IDC_TIPOI1 + i, CtrlKind::CheckBox, U(kTipoI[i]));
    // The free text that goes with the last type, "altro", on the same row.
    Place(tipi, new QS_Edit, IDC_TIPOI5TXT, QString(), 1);
    etichetta(gImp, 2, 0, "Potenza massima impegnabile:");
    auto* potenza = new QHBoxLayout;
    gImp->addLayout(potenza, 2, 1);
    Place(potenza, new QS_Edit, IDC_POTENZAMAX)->setFixedWidth(160);
    AddControl(potenza, nEtichetta++, CtrlKind::Static, QStringLiteral("(solo per gli impianti elettrici)"));
    potenza->addStretch();

    // The declarations, with the project's author and the standard at the end of their rows.
    auto [boxDich, gDich] = gruppo("Dichiara");
    root->addWidget(boxDich);
    gDich->setColumnStretch(1, 1);
    // The two text boxes are easy to mix up: IDC_DICHIAR1TXT ends the first row and names the
    // project's author, IDC_DICHIAR ends the second and names the standard followed.
    spunta(gDich, 0, 0, IDC_DICHIAR1, kDichiar[0]);
    casella(gDich, 0, 1, IDC_DICHIAR1TXT);
    spunta(gDich, 1, 0, IDC_DICHIAR1 + 1, kDichiar[1]);
    casella(gDich, 1, 1, IDC_DICHIAR);
    spunta(gDich, 2, 0, IDC_DICHIAR1 + 2, kDichiar[2], 2);
    spunta(gDich, 3, 0, IDC_DICHIAR4, kDichiar4, 2);

    // Attachments at the left; warnings, signatures and date at the right.
    QHBoxLayout* fondo = NewRow();
    auto* sinistra = new QVBoxLayout;
    fondo->addLayout(sinistra, 1);
    auto [boxObb, gObb] = gruppo("Allegati obbligatori:");
    sinistra->addWidget(boxObb);
    for (int i = 0; i < 5; ++i)
        spunta(gObb, i, 0, IDC_ALLEG1 + i, kAlleg[i]);
    auto [boxFac, gFac] = gruppo("Allegati facoltativi:");
    sinistra->addWidget(boxFac);
    multiriga(gFac, 0, 0, IDC_ALLEGF, 46);

    auto* destra = new QVBoxLayout;
    fondo->addLayout(destra, 1);
    auto [boxAvv, gAvv] =
        gruppo("AVVERTENZE PER IL COMMITTENTE ( resp. del committente o del proprietario ) L. 46890 Art. 10");
    destra->addWidget(boxAvv);
    multiriga(gAvv, 0, 0, IDC_AVVERT, 74);
    auto* firme = new QGridLayout;
    destra->addLayout(firme);
    firme->setColumnStretch(1, 1);
    etichetta(firme, 0, 0, "Responsabile tecnico:");
    casella(firme, 0, 1, IDC_RESPONT, 3);
    etichetta(firme, 1, 0, "Dichiarante:");
    casella(firme, 1, 1, IDC_NOMEDIC);
    etichetta(firme, 1, 2, "Data :");
    m_dtcData = Place(firme, 1, 3, new QS_DateCtrl, IDC_DATA);
    m_dtcData->setMinimumWidth(120);
    destra->addStretch();

    // Follows the form from top to bottom, left group before right, and leaves the buttons to the
    // end with OK first, although they stand at the top.
    SetTabOrder({IDC_NUMERO,      IDC_COPIA,       IDC_COMMITTENTE, IDC_INCOM,     IDC_INPROV,    IDC_INVIA,
                 IDC_INSC,        IDC_INPIANO,     IDC_ININTER,     IDC_NOMEPROP,  IDC_PROPIND,   IDC_TIPOU1,
                 IDC_TIPOU1 + 1,  IDC_TIPOU1 + 2,  IDC_TIPOU1 + 3,  IDC_DESCRIMP,  IDC_TIPOI1,    IDC_TIPOI1 + 1,
                 IDC_TIPOI1 + 2,  IDC_TIPOI1 + 3,  IDC_TIPOI1 + 4,  IDC_TIPOI5TXT, IDC_POTENZAMAX, IDC_DICHIAR1,
                 IDC_DICHIAR1TXT, IDC_DICHIAR1 + 1, IDC_DICHIAR,    IDC_DICHIAR1 + 2, IDC_DICHIAR4, IDC_ALLEG1,
                 IDC_ALLEG1 + 1,  IDC_ALLEG1 + 2,  IDC_ALLEG1 + 3,  IDC_ALLEG1 + 4, IDC_ALLEGF,    IDC_AVVERT,
                 IDC_RESPONT,     IDC_NOMEDIC,     IDC_DATA,        IDOK,          IDCANCEL,      ID_HELP,
                 IDC_STAMPA,      IDC_ANTEPRIMA});
    resize(1240, 780);
}

// The leading :: in the call is needed: this method has the same name as the free function and
// would hide it.
void DlgCertif::ImpostaTooltip()
{
    ::ImpostaTooltip(
        this,
        {{IDC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
         {IDC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
         {IDC_NUMERO, QStringLiteral("Codice di identificazione Certificato")},
         {IDC_TIPOI5TXT, QStringLiteral("Come esempio nel caso di impianti a gas, con \"altro\" si può intendere la "
                                        "sostituzione di un apparecchio installato in modo fisso.")},
         {IDC_POTENZAMAX, QStringLiteral("Per gli impianti elettrici specificare la potenza massima impegnabile.")},
         {IDC_DICHIAR1TXT,
          QStringLiteral("Indicare nome, cognome, qualifica e, quando ne ricorra l'obbligo ai sensi dell'articolo 5, "
                         "comma 4, estremi di iscrizione nel relativo Albo professionale, del tecnico che ha "
                         "redatto il progetto.")},
         {IDC_DICHIAR, QStringLiteral("Citare la o le norme tecniche e di legge, distinguendo tra quelle riferite "
                                      "alla progettazione, all'esecuzione e alle verifiche.")},
         {IDC_ALLEG1,
          QStringLiteral("ATTENZIONE! \nQuolora l'impianto eseguito su progetto sia variato durante i lavori, il "
                         "progetto presentato deve essere integrato con la necessaria documentazione tecnica "
                         "attestante le varianti, alle quali, oltre che al progetto, l'installatore deve fare "
                         "riferimento nella sua dichiarazione.")},
         {IDC_ALLEG1 + 1,
          QStringLiteral("La relazione deve contenere, per i prodotti soggetti a norme, la dichiarazione di "
                         "rispondenza alle stesse completata, ove esistente, con riferimenti a marchi, certificati "
                         "di prova, ecc. rilasciati da istituti autorizzati.\nPer gli altri prodotti (da elencare) "
                         "il firmatario deve dichiarare che trattasi di materiali, prodotti e componenti conformi a "
                         "quanto previsto dagli articoli 5 e 6.\nLa relazione deve dichiarare l'idoneità rispetto "
                         "all'ambiente d'installazione.")},
         {IDC_ALLEG1 + 2,
          QStringLiteral("Per schema dell'impianto realizzato si intende la descrizione dell'opera come eseguita.")},
         {IDC_ALLEG1 + 3, QStringLiteral("I riferimenti sono costituiti dal nome dell'impresa esecutrice e dalla "
                                         "data della dichiarazione.")},
         {IDC_ALLEGF, QStringLiteral("Esempio: \nEventuali certificati dei risultati delle verifiche eseguite "
                                     "sull'impianto prima della messa in esercizio o trattamenti per pulizia, "
                                     "disinfezione, ecc.")},
         {IDC_AVVERT, QStringLiteral("Il committente o il proprietario è tenuto ad affidare i lavori di "
                                     "installazione, di trasformazione, di ampliamento e di manutenzione "
                                     "straordinaria degli impianti ad imprese abilitate.")},
         {IDC_TIPOI1 + 3, QStringLiteral("Manutenzione straordinaria.")}});
}

// ---- Data exchange ----

void DlgCertif::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    // One table serves both directions: DDX_Text reads the box into the member or writes the
    // member into the box, as pDX says. A new text box needs its row here and its column in
    // ColonneRecord, or it is shown but not stored.
    const std::pair<int, QString*> testi[] = {
        {IDC_NUMERO, &m_strNr},        {IDC_INVIA, &m_strInVia},           {IDC_INPROV, &m_strInProv},
        {IDC_INSC, &m_strInSc},        {IDC_INPIANO, &m_strInPiano},       {IDC_ININTER, &m_strInInter},
        {IDC_DESCRIMP, &m_strDescrImp}, {IDC_TIPOI5TXT, &m_strTipoI5Txt},  {IDC_POTENZAMAX, &m_strPotenzaMax},
        {IDC_NOMEPROP, &m_strNomeProp}, {IDC_PROPIND, &m_strPropInd},      {IDC_DICHIAR, &m_strDichiar},
        {IDC_DICHIAR1TXT, &m_strDichiar1Txt}, {IDC_ALLEGF, &m_strAllegF},  {IDC_AVVERT, &m_strAvvert},
        {IDC_RESPONT, &m_strRespont},  {IDC_NOMEDIC, &m_strNomeDic}};
    for (const auto& [id, membro] : testi)
        DDX_Text(pDX, id, *membro);
    DDX_CBString(pDX, IDC_COMMITTENTE, m_strNomeCom);
    DDX_CBString(pDX, IDC_INCOM, m_strInCom);
    // The copy to print is a choice for this session: ColonneRecord has no column for it.
    DDX_CBString(pDX, IDC_COPIA, m_strCopia);
    // Types and attachments share the loop because there are five of each.
    for (int i = 0; i < 5; ++i) {
        DDX_Check(pDX, IDC_TIPOI1 + i, m_bTipoI[i]);
        DDX_Check(pDX, IDC_ALLEG1 + i, m_bAlleg[i]);
    }
    for (int i = 0; i < 4; ++i)
        DDX_Check(pDX, IDC_TIPOU1 + i, m_bTipoU[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Check(pDX, IDC_DICHIAR1 + i, m_bDichiar[i]);
    DDX_Check(pDX, IDC_DICHIAR4, m_bDichiar[3]);

    if (pDX->m_bSaveAndValidate) {
        // The date box holds some date even when it is shown empty, so this flag, and not the
        // date, says whether one was entered. Without it the date is made null.
        if (m_dtcData->m_bDataImpostata) {
            const QDate d = m_dtcData->date();
            m_dtData = COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
        } else {
            m_dtData.SetStatus(COleDateTime::null);
        }
    } else {
        const bool bData = m_dtData.GetStatus() == COleDateTime::valid;
        if (bData) m_dtcData->setDate(QDate(m_dtData.GetYear(), m_dtData.GetMonth(), m_dtData.GetDay()));
        // Written after setDate, so that the flag has the last word on whether a date counts as
        // entered; UpdateFormat then shows the box accordingly.
        m_dtcData->m_bDataImpostata = bData ? 1 : 0;
        m_dtcData->UpdateFormat();
    }
    // Rebuilt in both directions, so the text ColonneRecord stores follows m_dtData: 5 March 2024
    // gives "05/03/24", a null date an empty text.
    m_strData = m_dtData.GetStatus() == COleDateTime::valid ? m_dtData.Format(QStringLiteral("%d/%m/%y")) : QString();
}

// ---- Opening ----

BOOL DlgCertif::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ScritturaControlli guard(*this);
    // The proposal for a new declaration. It has to stand before ApriRecord, because a copy keeps
    // the date it finds here while an existing record replaces it.
    m_dtData = COleDateTime::GetCurrentTime();
    ImpostaCornice();
    ImpostaBottone(GetDlgItem(IDC_ANTEPRIMA), 0, 241);
    ImpostaBottone(GetDlgItem(IDC_STAMPA), 1, 134);
    GetDlgItemAs<QS_Label>(IDC_BANDA_BOTTONI)->SetBkColor(RGB(176, 236, 240));

    m_cbCommittente->clear();
    QStringList nomi;
    // A negative result means the clients could not be read; the opening then ends here, before a
    // number is proposed or a record opened.
    if (DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CLIENTI"), [&](CDaoRecordset& rs) {
            const QString nome = DbField(rs, QStringLiteral("NOME"));
            if (!nome.isEmpty()) nomi << nome;
        }) < 0)
        return TRUE;
    AggiungiOrdinati(m_cbCommittente, nomi);
    // No client is selected yet. ScriviControlli shows m_strNomeCom further on, also when it
    // matches no entry.
    m_cbCommittente->setCurrentIndex(-1);

    // Before ApriRecord for the same reason as the date: DBCaricaCertif keeps for a copy whatever
    // number it finds.
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) m_strNr = NumeroProposto();
    // The record, or the template of a copy (which keeps the number and date proposed here).
    ApriRecord();
    // A press into a proposed number selects it: a number typed replaces it.
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) SegnaProposto(GetDlgItem(IDC_NUMERO), m_strNr);
    DBCaricaIntesta();

    m_cbCopia->clear();
    for (const QString& c : Copie())
        AggiungiOrdinato(m_cbCopia, c);
    // The choice is made by text and not by index, so it holds in whatever order the combo keeps
    // its entries.
    m_strCopia = Copie().first();
    // Written last, when the lists are filled and the members hold the record, the proposals and
    // the preselected copy.
    ScriviControlli();
    ImpostaTooltip();
    GotoDlgCtrl(GetDlgItem(IDC_NUMERO));
    // FALSE tells the dialog that the focus has already been placed, on the number; TRUE would let
    // it choose the first control itself.
    return FALSE;
}

QString DlgCertif::NumeroProposto()
{
    // The latest number is that of the highest ID among the declarations dated in the current
    // year, and not the highest NR. A number set by hand on the last declaration is therefore the
    // one counted on from, and the numbering starts over with each year.
    const QString sql = QStringLiteral("SELECT TOP 1 NR FROM CERTIF ") + QStringLiteral(" WHERE YEAR([DATA])=") +
                        COleDateTime::GetCurrentTime().Format(QStringLiteral("%Y")) +
                        QStringLiteral(" ORDER BY ID DESC");
    QString strUltimo;
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) { strUltimo = DbField(rs, QStringLiteral("NR"), 0); });
    // After a failed read no number is proposed: 1 could already be taken.
    if (n < 0) return QString();
    // The first of the year is 1, written as every later number and as the stored number reads
    // back: the declaration shows one form before and after its save.
    if (n == 0) return QStringLiteral("1");
    // A last number that is not numeric gives nothing to count on from, so the box stays empty for
    // the clerk.
    if (!IsNumber(strUltimo)) return QString();
    // The leading digits, as a whole number.
    int nCifre = 0;
    // Stops at the first character that is no digit: "12" gives 12 and proposes 13, and a decimal
    // part after the whole number is left out. With no digit in front the count starts from 0 and
    // proposes 1.
    while (nCifre < strUltimo.size() && strUltimo[nCifre].isDigit())
        ++nCifre;
    return QString::number(strUltimo.left(nCifre).toInt() + 1);
}

void DlgCertif::DBCaricaCertif(const QString& strID)
{
    // A copy keeps the number and date proposed for it.
    const bool bCopia = m_strID.isEmpty() || m_strID == QLatin1String("0");
    // Set aside because CaricaDaTabella writes the template's values over the members that
    // ColonneRecord points to.
    const QString strNr = m_strNr;
    const COleDateTime dtData = m_dtData;
    CaricaDaTabella(strID);
    if (bCopia) {
        // Only the number and m_dtData are put back. m_strData may still hold the template's date
        // until the next DoDataExchange derives it again.
        m_strNr = strNr;
        m_dtData = dtData;
    } else {
        m_dtData.SetStatus(COleDateTime::null);
        // The stored date arrives as text and is rebuilt from its three parts, taken as year,
        // month and day: "2024 3 5" gives 5 March 2024. An empty text or another number of parts
        // leaves the date null, as set just above.
        const QStringList p = DateStrToDb(m_strData).split(QLatin1Char(' '));
        if (!m_strData.isEmpty() && p.size() == 3) m_dtData = COleDateTime(p[0].toInt(), p[1].toInt(), p[2].toInt(), 0, 0, 0);
    }
}

void DlgCertif::DBCaricaIntesta()
{
    // Reads the single row with ID 1. If there is none, or the read fails, the members keep what
    // they had and the opening goes on.
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM INTESTA ") + QStringLiteral("WHERE ID = 1"),
                [&](CDaoRecordset& rs) {
                    // NUMERO here belongs to the heading and goes to m_strNumero; the
                    // declaration's own number is m_strNr.
                    const std::pair<const char*, QString*> campi[] = {
                        {"NOMET", &m_strNomeT},   {"NOME", &m_strNomeDitta}, {"SETTORE", &m_strSettore},
                        {"ADDRESS", &m_strAddress}, {"NUMERO", &m_strNumero}, {"CITTA", &m_strCitta},
                        {"PROV", &m_strProv},     {"TELUFF", &m_strTelUff},  {"PIVA", &m_strPIva},
                        {"ALBOCAM", &m_strAlboCam}, {"ALBOPRO", &m_strAlboPro}};
                    for (const auto& [campo, membro] : campi)
                        *membro = DbField(rs, QString::fromLatin1(campo));
                });
}

namespace {

// What a client gives the declaration: commissioner, place and owner.
struct DatiCommittente
{
    QString strNome, strVia, strComune, strProv;
    // Street V, town C and province P give "V - C (P) ", with a blank at the end.
    // OnCbnSelchangeCommittente finds an address it filled in by comparing with this exact text,
    // so a change of format would leave those written before it unrecognised.
    QString Indirizzo() const { return strVia + QStringLiteral(" - ") + strComune + QStringLiteral(" (") + strProv + QStringLiteral(") "); }
};

// The first client of that name: 1, 0 when none, -1 after the warning box.
int LeggiCommittente(const QString& strNome, DatiCommittente& d)
{
    // With no such client, or after an error, d stays as the caller passed it, so the result must
    // be looked at before its fields are used.
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT NOME, ADDRESS, CITTA, PROV FROM CLIENTI ") + QStringLiteral("WHERE NOME = ") +
                           PrepareStrToDb(strNome, 0),
                       [&](CDaoRecordset& rs) {
                           d.strNome = DbField(rs, QStringLiteral("NOME"));
                           d.strVia = DbField(rs, QStringLiteral("ADDRESS"));
                           d.strComune = DbField(rs, QStringLiteral("CITTA"));
                           d.strProv = DbField(rs, QStringLiteral("PROV"));
                       });
}

} // namespace

void DlgCertif::OnCbnSelchangeCommittente()
{
    // Reads the whole form first: ScriviControlli writes the members back at the end, and edits
    // not yet read would be lost.
    UpdateData(TRUE);
    const int i = m_cbCommittente->currentIndex();
    if (i < 0) {
        // A name typed that no client has: the boxes that still hold what the client before it
        // gave are emptied; what the clerk wrote himself stays.
        DatiCommittente prima;
        const QString strPrima = ui::TestoPrimaDellaScelta(m_cbCommittente);
        // Nothing to undo when the box was empty before, or when its earlier text was no client's
        // name either.
        if (strPrima.trimmed().isEmpty() || LeggiCommittente(strPrima, prima) <= 0) return;
        // A box is emptied only if it still equals what the earlier client gave. If that client
        // gave town C, a box still reading C is cleared, one changed to D stays, and a field the
        // client had left empty clears nothing.
        for (auto [membro, diPrima] : {std::pair{&m_strNomeProp, &prima.strNome}, std::pair{&m_strInVia, &prima.strVia},
                                       std::pair{&m_strInCom, &prima.strComune}, std::pair{&m_strInProv, &prima.strProv}})
            if (!diPrima->isEmpty() && *membro == *diPrima) membro->clear();
        // The owner's address was composed from three fields, so it is compared as a whole: one
        // character changed by the clerk is enough to keep it.
        if (m_strPropInd == prima.Indirizzo()) m_strPropInd.clear();
        ScriviControlli();
        return;
    }
    m_strNomeCom = m_cbCommittente->itemText(i);
    DatiCommittente d;
    // If the client cannot be read, only the commissioner's name is set and the other boxes stay
    // as they are.
    if (LeggiCommittente(m_strNomeCom, d) > 0) {
        m_strNomeCom = d.strNome;
        // The client is taken as owner too, and the place and address are replaced whatever they
        // held; the clerk corrects them afterwards if the owner is someone else.
        m_strNomeProp = m_strNomeCom;
        m_strInVia = d.strVia;
        m_strInCom = d.strComune;
        m_strInProv = d.strProv;
        m_strPropInd = d.Indirizzo();
    }
    ScriviControlli();
}

// ---- Saving ----

bool DlgCertif::Controlla()
{
    // A number the column would refuse: its box, and the form stays as typed.
    if (PrepareStrToDb(m_strNr.trimmed(), 1).startsWith(QLatin1Char('\''))) {
        // In kind 1 PrepareStrToDb writes a number without quotes; a leading quote shows that the
        // text could not be taken as one. The focus goes to the number box so it can be corrected.
        GotoDlgCtrl(GetDlgItem(IDC_NUMERO));
        return false;
    }
    return true;
}

std::vector<ColonnaRecord> DlgCertif::ColonneRecord()
{
    auto testo = [](const char* c, QString* m) { return ColonnaRecord{QString::fromLatin1(c), m, 0}; };
    // A check box has no text member, so its column carries two functions instead: one turns the
    // int into the database's text, the other sets 1 for "TRUE" and 0 for everything else, an
    // empty field included. The pointer is captured by value, because the parameter is gone by the
    // time they are called.
    auto flag = [](const char* c, int* b) {
        return ColonnaRecord{QString::fromLatin1(c), nullptr, 0, [b] { return BoolToStr(*b); },
                             [b](const QString& v) { *b = v == QLatin1String("TRUE") ? 1 : 0; }};
    };
    // The last value of an entry is its kind, as PrepareStrToDb takes it: 1 for the number, 0 for
    // texts, 2 for the date added below. The entries point into this dialog's members, so the list
    // must not outlive it.
    std::vector<ColonnaRecord> c = {{QStringLiteral("NR"), &m_strNr, 1},
                                    testo("NOMECOM", &m_strNomeCom),
                                    testo("INVIA", &m_strInVia),
                                    testo("INCOM", &m_strInCom),
                                    testo("INPROV", &m_strInProv),
                                    testo("INSC", &m_strInSc),
                                    testo("INPIANO", &m_strInPiano),
                                    testo("ININTER", &m_strInInter),
                                    testo("DESCRIMP", &m_strDescrImp),
                                    flag("TIPOI1", &m_bTipoI[0]),
                                    flag("TIPOI2", &m_bTipoI[1]),
                                    flag("TIPOI3", &m_bTipoI[2]),
                                    flag("TIPOI4", &m_bTipoI[3]),
                                    flag("TIPOI5", &m_bTipoI[4]),
                                    testo("NOMEPROP", &m_strNomeProp),
                                    testo("PROPIND", &m_strPropInd),
                                    flag("TIPOU1", &m_bTipoU[0]),
                                    flag("TIPOU2", &m_bTipoU[1]),
                                    flag("TIPOU3", &m_bTipoU[2]),
                                    flag("TIPOU4", &m_bTipoU[3]),
                                    testo("DICHIAR", &m_strDichiar),
                                    flag("DICHIAR1", &m_bDichiar[0]),
                                    flag("DICHIAR2", &m_bDichiar[1]),
                                    flag("DICHIAR3", &m_bDichiar[2]),
                                    flag("DICHIAR4", &m_bDichiar[3]),
                                    flag("ALLEG1", &m_bAlleg[0]),
                                    flag("ALLEG2", &m_bAlleg[1]),
                                    flag("ALLEG3", &m_bAlleg[2]),
                                    flag("ALLEG4", &m_bAlleg[3]),
                                    flag("ALLEG5", &m_bAlleg[4]),
                                    testo("[ALLEGF]", &m_strAllegF),
                                    testo("AVVERT", &m_strAvvert)};
    // An update without a date keeps the stored one; an insert without one stores none.
    if (!InAggiornamento() || !m_strData.isEmpty()) c.push_back({QStringLiteral("DATA"), &m_strData, 2});
    // Plain texts again, added after the optional date. Their pointers are read when the list is
    // used, so they carry the values the members hold then.
    for (auto [col, m] : {std::pair{"RESPONT", &m_strRespont}, std::pair{"NOMEDIC", &m_strNomeDic},
                          std::pair{"TIPOI5TXT", &m_strTipoI5Txt}, std::pair{"POTENZAMAX", &m_strPotenzaMax},
                          std::pair{"DICHIAR1TXT", &m_strDichiar1Txt}})
        c.push_back(testo(col, m));
    return c;
}
