/*
 * Builds the main window from constant tables and runs what its buttons open. The constructor
 * creates a control for each captioned table row, hidden ones included, and ties ids to handlers;
 * OnInitDialog later finds the same controls by id to give them icons, styles and tooltips, and
 * picks the first focus. A click on an archive button retries a database held by another program,
 * then runs the matching window modally. The exit button, Esc and the window's close request all
 * meet in ConfermaUscita, which alone ends the dialog here. The background picture is loaded on a
 * resize once the dialog is initialised, and then painted from the top left corner.
 */
#include "DlgArchivi.h"

#include "DlgConfig.h"
#include "app/MainApp.h"
#include "main/AperturaDatabase.h"
#include "forms/DlgMesageConf.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ScrollHelper.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "certificates/DlgArchivioCertificati.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"
#include "sites/DlgArchivioCantieri.h"

#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

// The tables below name the window's controls.
using enum DlgArchivi::Id;

namespace {

const COLORREF kSfondo = RGB(0, 142, 195);

// Captions and tooltips are UTF-8 literals, converted with QString::fromUtf8 where they are used;
// a null tooltip means that none is set.
struct Pulsante
{
    int id;
    const char* caption;
    int icona;
    bool preset1;
    const char* tooltip;
};

// The small buttons of the band under the title, left to right.
const Pulsante kPiccoli[] = {
    {IDC_SALVA, "Salva", 148, true, "Salva archivio compreso di foto e impostazioni"},
    {IDC_CARICA, "Carica", 149, true, "Carica archivio e impostazioni salvate in precedenza."},
    {IDC_VERIFICA, "Verifica", 150, true, nullptr},
    {IDC_VUOTO, "Vuoto", 151, true, nullptr},
    {IDC_VARIE, "Varie", 152, true, nullptr},
    {IDC_INVIA, "Invia", 153, true, nullptr},
    {IDC_INIZIO_ANNO, "Inizio Anno", 154, true, nullptr},
};

// The archive buttons by column, top to bottom: id, caption, icon, tooltip, tall.
struct Archivio
{
    int id;
    // Null marks a filler row, which both the constructor and OnInitDialog skip; an "&" in the
    // text marks the shortcut letter.
    const char* caption;
    // Zero leaves the button without an icon, as for IDC_CERTIFICAZIONI.
    int icona;
    const char* tooltip;
    // Chooses the minimum height: 76 pixels when true, 50 when false.
    bool alto;
    // When false the button is still created and only hidden, because OnInitDialog looks up every
    // captioned row without a null check.
    bool visibile;
};

// The window each button opens, run modal; only a title given here replaces the one the
// archive gives itself.
template <class Dlg> void Apri(const QString& titolo = QString())
{
    Dlg dlg;
    // Tested at compile time for each window class, so one without an m_strTitolo member still
    // compiles; a title passed for such a class is ignored.
    if constexpr (requires { dlg.m_strTitolo; }) {
        if (!titolo.isEmpty()) dlg.m_strTitolo = titolo;
    } else {
        Q_UNUSED(titolo);
    }
    dlg.DoModal();
}

struct Apertura
{
    int id;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apri)();
};

// Read twice: the constructor maps a click for each row, and PulsantiFinestre returns the ids in
// this order. Each id must also belong to a button the constructor places, in kColonne or, for
// IDC_CONFIG, in the bottom row.
const Apertura kAperture[] = {
    {DlgArchivi::IDC_CLIENTI, [] { Apri<DlgArchivioClienti>(QStringLiteral("Archivio Clienti")); }},
    {DlgArchivi::IDC_FORNITORI, [] { Apri<DlgArchivioFornitori>(QStringLiteral("Archivio Fornitori")); }},
    {DlgArchivi::IDC_ARTICOLI, [] { Apri<DlgArchivioArticoli>(); }},
    {DlgArchivi::IDC_SERVIZI, [] { Apri<DlgArchivioServizi>(); }},
    {DlgArchivi::IDC_CANTIERI, [] { Apri<DlgArchivioCantieri>(); }},
    {DlgArchivi::IDC_PREVENTIVI, [] { Apri<DlgArchivioPreventivi>(); }},
    {DlgArchivi::IDC_FATTURE_VENDITE, [] { Apri<DlgArchivioFattureVen>(); }},
    {DlgArchivi::IDC_FATTURE_VENDITE_PROV, [] { Apri<DlgArchivioFattureVenProv>(); }},
    {DlgArchivi::IDC_DDT_VENDITE, [] { Apri<DlgArchivioDdtVendite>(); }},
    {DlgArchivi::IDC_NOTE_ACCREDITO, [] { Apri<DlgArchivioNoteAccredito>(); }},
    {DlgArchivi::IDC_PAGAMENTI, [] { Apri<DlgArchivioPagamenti>(); }},
    {DlgArchivi::IDC_DDT_ACQUISTI, [] { Apri<DlgArchivioDdtAcquisti>(); }},
    {DlgArchivi::IDC_FATTURE_ACQUISTI, [] { Apri<DlgArchivioFattureAcquisto>(); }},
    {DlgArchivi::IDC_FATTURE_ACQUISTI_SERVIZI, [] { Apri<DlgArchivioFattureAcqSer>(); }},
    {DlgArchivi::IDC_CERTIFICAZIONI, [] { Apri<DlgArchivioCertificati>(); }},
    {DlgArchivi::IDC_CONFIG, [] { Apri<DlgConfig>(); }},
};

// Each column has six slots, the shorter ones padded with a filler row. Hidden buttons take no
// room in a Qt layout, so the columns come out close in height: six low buttons with five gaps of
// 16 need 6 x 50 + 80 = 380 pixels, four tall ones with three gaps need 4 x 76 + 48 = 352.
const Archivio kColonne[3][6] = {
    {{IDC_CLIENTI, "&CLIENTI", 177, "Elenco Clienti", false, true},
     {IDC_PREVENTIVI, "&PREVENTIVI", 147, "Elenco Preventivi", false, true},
     {IDC_FATTURE_VENDITE, "FATT&URE VENDITE", 140, "Elenco Fatture Vendita", false, true},
     {IDC_DDT_VENDITE, "&DDT VENDITE", 140, "Elenco 'Documenti di Trasporto' per la vendita merce.", false, true},
     {IDC_NOTE_ACCREDITO, "&NOTE ACCREDITO", 140, "Elenco Note Accredito", false, true},
     {IDC_CERTIFICAZIONI, "C&ERTIFICAZIONI", 0,
      "Elenco Certificazioni Impianti Elettrici/Gas Legge 46/1990 e succesive deroghe", false, true}},
    {{IDC_CANTIERI, "C&ANTIERI", 187, "Elenco Cantieri", true, true},
     {IDC_ARTICOLI, "A&RTICOLI", 207, "Elenco Articoli", true, true},
     {IDC_SERVIZI, "&SERVIZI", 136, "Elenco Servizi", true, true},
     {IDC_PAGAMENTI, "PAGAMENTI", 250, nullptr, true, true},
     {IDC_FATTURE_VENDITE_PROV, "FATTURE VENDITE PR&OV", 140, nullptr, false, false},
     {0, nullptr, 0, nullptr, false, false}},
    {{IDC_FORNITORI, "&FORNITORI", 177, "Elenco Fornitori", true, true},
     {IDC_DDT_ACQUISTI, "DDT AC&QUISTI", 175, "Elenco 'Documenti di Trasporto' per acquisto merce", true, true},
     {IDC_FATTURE_ACQUISTI, "FA&TTURE ACQUISTI", 175, "Elenco Fatture Acquisto", true, true},
     {IDC_FATTURE_ACQUISTI_SERVIZI, "FATTURE ACQU&ISTI SERVIZI", 175, "Elenco Fatture Acquisto Servizi", true, true},
     {IDC_ORDINI_FORNITORI, "ORDINI FORNITORI", 143, nullptr, true, false},
     {0, nullptr, 0, nullptr, false, false}},
};

} // namespace

DlgArchivi::DlgArchivi(QWidget* pParent)
    : CDialog(pParent), m_pScrollHelper(std::make_unique<QS_ScrollHelper>())
{
    SetWindowText(shell::applicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_strHelpTopic = QStringLiteral("HIDD_ARCHIVI.htm");
    SetBackgroundColor(kSfondo);

    QVBoxLayout* root = RootLayout();
    root->setContentsMargins(0, 0, 0, 8);
    root->setSpacing(0);

    Place(root, new QS_Label, IDC_TITOLO, shell::applicationTitle());

    // The band of small buttons.
    auto* band = Place(root, new QS_Label, IDC_BANDA);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setSizeConstraint(QLayout::SetMinimumSize); // the band is never lower than its buttons
    bandRow->setContentsMargins(12, 4, 12, 4);
    for (const Pulsante& p : kPiccoli) {
        auto* b = Place(bandRow, new QS_Button, p.id, QString::fromUtf8(p.caption));
        b->setFixedSize(60, 50);
        // Hidden rather than left out: OnInitDialog styles every row of kPiccoli and expects to
        // find its button.
        if (p.id != IDC_SALVA && p.id != IDC_CARICA) b->hide();
    }
    bandRow->addStretch();
    Place(bandRow, new QS_Button, ID_HELP)->setFixedSize(50, 50);
    Place(bandRow, new QS_Button, IDCANCEL)->setFixedSize(50, 50);

    // The archive buttons in three columns.
    QHBoxLayout* colonne = NewRow();
    colonne->setContentsMargins(40, 24, 40, 8); // three columns fit a 1024-pixel screen
    colonne->setSpacing(30);
    for (const auto& colonna : kColonne) {
        auto* col = new QVBoxLayout;
        col->setSpacing(16);
        for (const Archivio& a : colonna) {
            if (!a.caption) continue;
            auto* b = Place(col, new QS_Button, a.id, QString::fromUtf8(a.caption));
            // At this minimum width the three columns need 3 x 260 for the buttons, 2 x 30 between
            // them and 2 x 40 for the side margins, 920 pixels in all.
            b->setMinimumSize(260, a.alto ? 76 : 50);
            if (!a.visibile) b->hide();
        }
        // The stretch takes up the spare height, so buttons stay packed at the top when a column
        // is shorter than its neighbours.
        col->addStretch();
        colonne->addLayout(col);
    }

    QHBoxLayout* piede = NewRow();
    piede->setContentsMargins(0, 0, 12, 0);
    piede->addStretch();
    Place(piede, new QS_Button, IDC_CONFIG, QStringLiteral("Confi&g"))->setMinimumSize(120, 36);
    Place(root, new QS_Label, IDC_PIEDE, QStringLiteral("Fatturazione && Magazzino"));

    // A window opened while the program waits for a file another program held first tries the
    // file again: once free, the program works on with its data, without a restart.
    for (const Apertura& a : kAperture)
        MapClicked(a.id, [apri = a.apri] {
            // Must come before apri(), which returns only when the modal window has been closed;
            // the window would otherwise open before the retry.
            aperturadb::Riprova();
            apri();
        });
    MapClicked(IDC_SALVA, &DlgArchivi::OnBnClickedBtncSalva);
    MapClicked(IDC_CARICA, &DlgArchivi::OnBnClickedBtncCarica);
    MapClicked(IDCANCEL, &DlgArchivi::ConfermaUscita);
    for (int id : {IDC_ORDINI_FORNITORI, IDC_INIZIO_ANNO, IDC_VARIE})
        MapClicked(id, [] {});

    m_pScrollHelper->AttachWnd(this);
    m_pScrollHelper->SetDisplaySize(0, 708);
}

// Defined here, where QS_ScrollHelper is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type.
DlgArchivi::~DlgArchivi() = default;

// Taken from the table that also drives the click handlers, so the two cannot drift apart. The
// list includes IDC_FATTURE_VENDITE_PROV, whose button is hidden.
std::vector<int> DlgArchivi::PulsantiFinestre()
{
    std::vector<int> ids;
    for (const Apertura& a : kAperture)
        ids.push_back(a.id);
    return ids;
}

// Returns FALSE when it has set the focus itself, and TRUE to leave the choice to the dialog
// framework, as in MFC.
BOOL DlgArchivi::OnInitDialog()
{
    CDialog::OnInitDialog();

    auto* titolo = GetDlgItemAs<QS_Label>(IDC_TITOLO);
    titolo->SetFontSize(20)
        .SetTextColor(RGB(255, 255, 0))
        .SetBkColor(RGB(0, 85, 230), RGB(126, 158, 229), TRUE)
        .SetFontName(QStringLiteral("Cooper Black"))
        .SetFontBold(TRUE);
    GetDlgItemAs<QS_Label>(IDC_BANDA)->SetBkColor(RGB(176, 236, 240));

    for (const Pulsante& p : kPiccoli) {
        auto* b = GetDlgItemAs<QS_Button>(p.id);
        b->SetIcon(p.icona);
        b->SetStylePreset(1);
        if (p.tooltip) b->SetToolTipText(QString::fromUtf8(p.tooltip));
    }
    for (const auto& colonna : kColonne) {
        for (const Archivio& a : colonna) {
            if (!a.caption) continue;
            auto* b = GetDlgItemAs<QS_Button>(a.id);
            if (a.icona) b->SetIcon(a.icona);
            b->SetStylePreset(0);
            if (a.tooltip) b->SetToolTipText(QString::fromUtf8(a.tooltip));
        }
    }
    auto* aiuto = GetDlgItemAs<QS_Button>(ID_HELP);
    aiuto->SetIcon(174);
    aiuto->SetStylePreset(1);
    aiuto->SetToolTipText(QStringLiteral("Apre la guida all’applicazione.\n(F1)"));
    auto* esci = GetDlgItemAs<QS_Button>(IDCANCEL);
    esci->SetIcon(132);
    esci->SetStylePreset(1);
    esci->SetToolTipText(QStringLiteral("Esce senza salvare. \n(Esc)"));
    auto* config = GetDlgItemAs<QS_Button>(IDC_CONFIG);
    config->SetStylePreset(0);
    config->SetToolTipText(QStringLiteral("Configurazione dell programma"));

    resize(1100, 720);
    // A file another program holds is only waited for: Enter opens the first archive, which tries
    // it again, and never starts a backup or a restore over it.
    if (aperturadb::InAttesa()) {
        // This case is tested before that of a database that is not open: a file still waited for
        // may leave none open either, and the focus would then land on the restore button.
        GetDlgItem(IDC_CLIENTI)->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }
    // Without a database the way back is a restore: Enter must never start a backup of a file
    // the program could not use.
    if (!theApp.m_pDB || !theApp.m_pDB->IsOpen()) {
        GetDlgItem(IDC_CARICA)->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }
    return TRUE;
}

BOOL DlgArchivi::PreTranslateMessage(MSG* pMsg)
{
    // Esc asks before the program ends, whatever has the focus.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE)) {
        ConfermaUscita();
        // TRUE marks the key as handled, so the focused control and the base class do not act on
        // it as well.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void DlgArchivi::OnCancel()
{
    // The base version is not called, so a cancel cannot close the window without the question.
    ConfermaUscita();
}

void DlgArchivi::OnClose()
{
    ConfermaUscita();
}

void DlgArchivi::ConfermaUscita()
{
    DlgMesageConf dlg;
    dlg.m_strMessaggio =
        QStringLiteral("**********************************\n Sei sicuro di voler uscire dal \n   "
                       "programma?\n**********************************");
    dlg.m_nTipo = 1;
    // An answer other than 1 or 7 falls through both tests and leaves the window open.
    const INT_PTR risposta = dlg.DoModal();
    if (risposta == 1)
        EndDialog(IDOK);
    else if (risposta == 7)
        EndDialog(IDCANCEL);
}

void DlgArchivi::CaricaSfondo()
{
    // The picture is looked up by its bare name in the current folder.
    QPixmap pm;
    // The format is named because the file's extension does not tell it. On failure m_hBitmap
    // stays null, so paintEvent draws no picture and the next resize tries the load again.
    if (!pm.load(QStringLiteral("zlmrz.i"), "BMP")) {
        AfxMessageBox(QStringLiteral("Error loading bitmap"), MB_OK);
        return;
    }
    m_hBitmap = pm;
    m_bmInfo = pm.size();
    update();
}

void DlgArchivi::resizeEvent(QResizeEvent* e)
{
    CDialog::resizeEvent(e);
    // Resizes can arrive before the dialog is initialised, and those must not load the picture.
    // Once loaded, it is kept and not read again.
    if (m_hBitmap.isNull() && IsInitialized()) CaricaSfondo();
    m_pScrollHelper->OnSize(0, e->size().width(), e->size().height());
}

void DlgArchivi::paintEvent(QPaintEvent* e)
{
    if (!m_hBitmap.isNull()) {
        // The painter lives only inside this block: Qt allows one active painter on a widget, so
        // it must end before the base class paints. Drawing first also keeps the picture beneath
        // whatever the base adds.
        QPainter p(this);
        p.drawPixmap(0, 0, m_hBitmap);
    }
    CDialog::paintEvent(e);
}

void DlgArchivi::wheelEvent(QWheelEvent* e)
{
    // Qt reports 120 for a usual wheel notch, the same unit as a Windows wheel message, so the
    // value is passed on unscaled.
    m_pScrollHelper->OnMouseWheel(0, short(e->angleDelta().y()), e->position().toPoint());
    // Accepting the event keeps Qt from offering it to a parent widget too.
    e->accept();
}
