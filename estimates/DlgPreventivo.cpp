#include "DlgPreventivo.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

VarianteDocumento DlgPreventivo::Descrizione()
{
    VarianteDocumento v;
    v.strClasse = QStringLiteral("DlgPreventivo");
    v.strDidascalia = QStringLiteral("Preventivo - ");
    v.strHelp = QStringLiteral("HIDD_DLG_PREVENTIVO.htm");
    v.strTabella = QStringLiteral("PREVENTIVI");
    v.nLarghezzaTip = 800;
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},          {"Barcode", 10, LVCFMT_LEFT, 0, false},
        {"Codice", 75, LVCFMT_LEFT, 0, false},     {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},     {"Q.tà", 45, LVCFMT_RIGHT, -1, false},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},    {"Sc %", 40, LVCFMT_CENTER, -1, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},    {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},      {"Dispo", 50, LVCFMT_CENTER, 0, true},
        {"ID Art/Ser", 0, LVCFMT_CENTER, 0, true}, {"Pr. Acq.", 0, LVCFMT_CENTER, 0, true},
        {"Tipo", 0, LVCFMT_CENTER, 0, true},       {"Descrizione", 160, LVCFMT_CENTER, 0, false},
        {"Sc. Acq.", 0, LVCFMT_CENTER, 0, true},   {"Ordinamento", 50, LVCFMT_RIGHT, 0, true},
    };
    v.nColScontoAcq = 16;
    v.nColOrdina = 17;
    v.bSoloCodice = true;
    v.bMinimoServizioScontato = true;
    v.nRigheEliminate = 30;
    v.strSelArticolo = QStringLiteral(" ***** Seleziona Articolo *****");
    v.strSelServizio = QStringLiteral(" ***** Seleziona Servizio *****");
    v.strNuovoCantiere = QStringLiteral(" ***** Nuovo Cantiere *****");
    v.strNuovoCliente = QStringLiteral(" ***** Nuovo Cliente *****");
    v.bCantiereVuoto = true;
    v.bClienteRosso = true;
    v.bCantieriAlTimer = true;
    v.bRiformattaSconto = true;
    v.strTitoloSelCliente = QStringLiteral("Preventivo -> Seleziona Cliente");
    v.strTitoloNuovoCantiere = QStringLiteral("Archivio Preventivi-> Preventivo -> Nuovo Cantiere");
    return v;
}

DlgPreventivo::DlgPreventivo(QWidget* pParent) : EditorDocumento(Descrizione(), pParent)
{
    m_dtData = COleDateTime::GetCurrentTime();
    SetWindowText(QStringLiteral("Preventivo"));

    // Top: the header on the left, the filters and the button row on the right.
    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    testa->setColumnStretch(1, 2);
    testa->setColumnStretch(3, 2);
    AddControl(testa, 0, 0, 1242, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* numero = new QHBoxLayout;
    testa->addLayout(numero, 0, 1, 1, 3);
    Place(numero, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(90);
    AddControl(numero, 1243, CtrlKind::Static, QStringLiteral("Data:"));
    Place(numero, new QS_DateCtrl, IDC_DOC_DATA)->setMinimumWidth(120);
    AddControl(numero, 1244, CtrlKind::Static, QStringLiteral("ID:"));
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    AddControl(numero, IDC_CONFERMATO, CtrlKind::CheckBox, QStringLiteral("&Confermato"));
    numero->addStretch();
    CreaClienteCantiere(testa, 1, IDC_SEL_CLIENTE, 260);
    AddControl(testa, 3, 0, 1245, CtrlKind::Static, QStringLiteral("Nome P.:"));
    Place(testa, 3, 1, new QS_Edit, IDC_NOME);
    AddControl(testa, 3, 2, 1246, CtrlKind::Static, QStringLiteral("Pagamento:"));
    Place(testa, 3, 3, new QS_Edit, IDC_PAGAMENTO);
    auto* opzioni = new QHBoxLayout;
    testa->addLayout(opzioni, 4, 1, 1, 3);
    AddControl(opzioni, IDC_STAMPA_DESCR, CtrlKind::CheckBox, QStringLiteral("&Stampa con Descrizione"));
    AddControl(opzioni, IDC_SOLO_PREZZO, CtrlKind::CheckBox, QStringLiteral("Solo &prezzo totale"));
    AddControl(opzioni, IDC_SOLO_CODICE, CtrlKind::CheckBox, QStringLiteral("Solo &codice"));
    opzioni->addStretch();
    Place(opzioni, new QS_Button, IDC_CARICA_DDT, QStringLiteral("C&arica da DDT"));

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{IDC_FATTURA, 140}, {IDC_FAX, 246}, {IDC_DOC_EMAIL, 153}, {IDC_DOC_ANTEPRIMA, 241},
                               {IDC_DOC_STAMPA, 134}, {ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    GetDlgItem(IDC_FAX)->hide();
    auto* filtri = new QGridLayout;
    destra->addLayout(filtri);
    CreaFiltri(filtri, 0, 0);

    // The lines and their operations.
    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    Place(righe, new QS_Button, IDC_MODIFICA, QStringLiteral("Modifica"));
    Place(righe, new QS_Button, IDC_MODIFICA_DESCR, QStringLiteral("&Modifica Descrizione"));
    Place(righe, new QS_Button, IDC_DOC_SU, QStringLiteral("&Su"));
    Place(righe, new QS_Button, IDC_DOC_GIU, QStringLiteral("&Giu"));
    righe->addStretch();

    // Bottom: notes on the left, totals on the right.
    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 3);
    note->setRowStretch(1, 1);
    AddControl(note, 0, 0, 1247, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 1, 0, new QS_EditMulti, IDC_DOC_NOTE)->setMaximumHeight(110);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 2);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1248, QStringLiteral("Sconto ulteriore:"));
    CreaImporto(totali, 1, 0, IDC_DOC_IVASUP, 1249, QStringLiteral("IVA Ulteriore % :"));
    CreaImporto(totali, 2, 0, IDC_DOC_SPESE, IDC_LBL_SPESE, QStringLiteral("Sp Trasporto/varie:"));
    GetDlgItem(IDC_DOC_SPESE)->hide();
    GetDlgItem(IDC_LBL_SPESE)->hide();
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1250, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1251, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1252, QStringLiteral("Totale:"), true);
    CreaUtile(totali, 3, 0, 2)->setMinimumHeight(30);
    Place(totali, 3, 3, new QS_Button, IDC_ARROTONDA, QStringLiteral("Arrot."));
    QHBoxLayout* piede = NewRow();
    AddControl(piede, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino"));
    piede->addStretch();

    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_CONFERMATO, IDC_DOC_CLIENTE, IDC_SEL_CLIENTE, IDC_DOC_CANTIERE,
                 IDC_NOME, IDC_PAGAMENTO, IDC_STAMPA_DESCR, IDC_SOLO_PREZZO, IDC_SOLO_CODICE, IDC_CARICA_DDT,
                 IDC_DOC_TIPO, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA, IDC_DOC_GRIGLIA, IDC_ELIMINA_RIGA, IDC_MODIFICA,
                 IDC_MODIFICA_DESCR, IDC_DOC_SU, IDC_DOC_GIU, IDC_DOC_NOTE, IDC_DOC_SCONTOU, IDC_DOC_IVASUP,
                 IDC_ARROTONDA, IDOK, IDCANCEL});

    // The user's changes: the extra discount, payment text and date count too, so Esc never
    // drops them unasked.
    for (int id : std::initializer_list<int>{IDC_DOC_NUMERO, IDC_DOC_NOTE, IDC_NOME, IDC_DOC_SPESE, IDC_DOC_IMPONIBILE, IDC_DOC_IVA,
                   IDC_DOC_TOTALE, IDC_PAGAMENTO})
        MappaTesto(id, true, false);
    MappaTesto(IDC_DOC_SCONTOU, true, true);
    MappaTesto(IDC_DOC_IVASUP, true, true);
    MappaClick(IDC_SOLO_PREZZO, true);
    MappaClick(IDC_STAMPA_DESCR, false);
    MappaClick(IDC_SOLO_CODICE, false);
    MapClicked(IDC_CONFERMATO, [this] {
        SegnaModificato();
        UpdateData(TRUE);
    });
    MapClicked(IDC_SEL_CLIENTE, [this] { OnBnClickedSelezionaCliente(); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        SegnaModificato();
        return LRESULT(0);
    });
    resize(1280, 800);
}

void DlgPreventivo::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    DDX_Check(pDX, IDC_CONFERMATO, m_bConfermato);
    DDX_Cliente(pDX);
    DDX_Cantiere(pDX);
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDX_Text(pDX, IDC_PAGAMENTO, m_strPagamento);
    DDX_Check(pDX, IDC_STAMPA_DESCR, m_bStampaDescrizione);
    DDX_Check(pDX, IDC_SOLO_PREZZO, m_bSoloPrezzoTotale);
    DDX_Check(pDX, IDC_SOLO_CODICE, m_bSoloCodice);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_IVASUP, m_strIvaSup);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
}

BOOL DlgPreventivo::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA)) {
        d->m_bDataImpostata = 1;
        d->InitControl();
    }
    ImpostaGriglia();
    ImpostaUtile();
    if (!CaricaClienti()) {
        m_bErroreApertura = true;
        return TRUE;
    }
    if (m_strID.isEmpty()) {
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        m_strScontoU = QStringLiteral("0");
        if (!m_strIDCarica.isEmpty()) {
            CaricaDocumento(0);
            m_strIDCarica.clear();
            ScriviControlli();
            Ricalcola();
        } else if (m_strCliente.isEmpty()) {
            m_cbCliente->SetBkColor(RGB(255, 0, 0));
        } else {
            CercaClientePreimpostato();
        }
    } else {
        CaricaDocumento(0);
        ScriviControlli();
        Ricalcola();
    }
    ScriviControlli();
    // A confirmed estimate keeps its client and site.
    for (int id : std::initializer_list<int>{IDC_DOC_CLIENTE, IDC_SEL_CLIENTE, IDC_DOC_CANTIERE})
        GetDlgItem(id)->setEnabled(!m_bConfermato);
    AggiungiRigaVuota();
    Ricalcola();
    ConcludiApertura();
    return TRUE;
}

void DlgPreventivo::OnNumeroFocus()
{
    if (m_strCliente.isEmpty() && m_cbCliente->isEnabled()) m_cbCliente->setFocus();
}

void DlgPreventivo::CalcolaTotali()
{
    UpdateData(TRUE);
    double C = 0;
    double T = SommaRighe([&](int r, double) {
        const double p = StrToDouble(m_pGriglia->GetItemText(r, COL_COSTO));
        const double s = StrToDouble(m_pGriglia->GetItemText(r, m_v.nColScontoAcq));
        C += (p - p * s / 100.0) * StrToDouble(m_pGriglia->GetItemText(r, COL_QTA));
    });
    const double S = StrToDouble(m_strScontoU);
    double V = StrToDouble(m_strIvaSup);
    if (S != 0 && V == 0) {
        V = m_nAliquote > 0 ? m_dAliquote[0] : 0;
        m_strIvaSup = FormatMoney(V);
        UpdateData(FALSE);
    }
    double D = 0;
    if (!m_strScontoU.isEmpty() && IsNumber(m_strScontoU)) {
        T -= S;
        D = -S;
    }
    T = RoundDouble(T, 2);
    const double I = ImpostaTotale(D, V);
    m_strImponibile = FormatMoney(T);
    m_strIva = FormatMoney(I);
    m_strTotale = FormatMoney(T + I);
    m_dUtile = T - C;
    MostraUtile();
    UpdateData(FALSE);
}

void DlgPreventivo::InitToolTips()
{
    ImpostaTooltip(this,
                   {{IDC_DOC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
                    {IDC_DOC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
                    {IDC_DOC_SU, QStringLiteral("Sposta la riga selezionata più SU di una posizione.\n(Ctrl + Frecia SU)")},
                    {IDC_DOC_GIU, QStringLiteral("Sposta la riga selezionata più GIU di una posizione.\n(Ctrl + Frecia GIU)")},
                    {IDC_DOC_EMAIL, QStringLiteral("Invia preventivo via Mail")},
                    {IDC_FAX, QStringLiteral("Invia preventivo via Fax\nNecesario aver configurato il servizio in "
                                             "'PaginaIniziale\\Config'.")},
                    {IDC_DOC_IVASUP, QStringLiteral("Valore del IVA % applicata alla spesa di trasporto e ai sconti \nSe si "
                                                    "cancella il valore nella casella viene inserito automaticamente il "
                                                    "primo valore del IVA.")},
                    {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro NON %")},
                    {IDC_SOLO_CODICE, QStringLiteral("Permette di modificare solo il codice articolo ma non tutto il resto.")},
                    {IDC_PAGAMENTO, QStringLiteral("Modalità  di pagamento \n   Fine lavori   \n   Meta inizio lavori – Saldo "
                                                   "fine lavori \n   …")},
                    {IDC_FATTURA, QStringLiteral("Crea una fattura vendita in base al preventivo corrente.")},
                    {IDC_MODIFICA, QStringLiteral("Apre l’articolo/servizio dall’archivio articoli/servizi per la modifica.")},
                    {IDC_ARROTONDA, QStringLiteral("Arrotonda i decimali del totale inserendo un sconto ulteriore.")}});
}
