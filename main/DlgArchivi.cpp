#include "DlgArchivi.h"

#include "DlgConfig.h"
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

namespace {

const COLORREF kSfondo = RGB(0, 142, 195);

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
    {57677, "Salva", 148, true, "Salva archivio compreso di foto e impostazioni"},
    {57671, "Carica", 149, true, "Carica archivio e impostazioni salvate in precedenza."},
    {57672, "Verifica", 150, true, nullptr},
    {57673, "Vuoto", 151, true, nullptr},
    {57674, "Varie", 152, true, nullptr},
    {57675, "Invia", 153, true, nullptr},
    {57676, "Inizio Anno", 154, true, nullptr},
};

// The archive buttons by column, top to bottom: id, caption, icon, tooltip, tall.
struct Archivio
{
    int id;
    const char* caption;
    int icona;
    const char* tooltip;
    bool alto;
    bool visibile;
};

const Archivio kColonne[3][6] = {
    {{1016, "&CLIENTI", 177, "Elenco Clienti", false, true},
     {1023, "&PREVENTIVI", 147, "Elenco Preventivi", false, true},
     {1021, "FATT&URE VENDITE", 140, "Elenco Fatture Vendita", false, true},
     {1020, "&DDT VENDITE", 140, "Elenco 'Documenti di Trasporto' per la vendita merce.", false, true},
     {1029, "&NOTE ACCREDITO", 140, "Elenco Note Accredito", false, true},
     {1030, "C&ERTIFICAZIONI", 0,
      "Elenco Certificazioni Impianti Elettrici/Gas Legge 46/1990 e succesive deroghe", false, true}},
    {{1017, "C&ANTIERI", 187, "Elenco Cantieri", true, true},
     {1014, "A&RTICOLI", 207, "Elenco Articoli", true, true},
     {1018, "&SERVIZI", 136, "Elenco Servizi", true, true},
     {1019, "PAGAMENTI", 250, nullptr, true, true},
     {1031, "FATTURE VENDITE PR&OV", 140, nullptr, false, false},
     {0, nullptr, 0, nullptr, false, false}},
    {{1015, "&FORNITORI", 177, "Elenco Fornitori", true, true},
     {1026, "DDT AC&QUISTI", 175, "Elenco 'Documenti di Trasporto' per acquisto merce", true, true},
     {1025, "FA&TTURE ACQUISTI", 175, "Elenco Fatture Acquisto", true, true},
     {1032, "FATTURE ACQU&ISTI SERVIZI", 175, "Elenco Fatture Acquisto Servizi", true, true},
     {1028, "ORDINI FORNITORI", 143, nullptr, true, false},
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

    Place(root, new QS_Label, 1001, shell::applicationTitle());

    // The band of small buttons.
    auto* band = Place(root, new QS_Label, 1004);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setSizeConstraint(QLayout::SetMinimumSize); // the band is never lower than its buttons
    bandRow->setContentsMargins(12, 4, 12, 4);
    for (const Pulsante& p : kPiccoli) {
        auto* b = Place(bandRow, new QS_Button, p.id, QString::fromUtf8(p.caption));
        b->setFixedSize(60, 50);
        if (p.id != 57677 && p.id != 57671) b->hide();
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
            b->setMinimumSize(260, a.alto ? 76 : 50);
            if (!a.visibile) b->hide();
        }
        col->addStretch();
        colonne->addLayout(col);
    }

    QHBoxLayout* piede = NewRow();
    piede->setContentsMargins(0, 0, 12, 0);
    piede->addStretch();
    Place(piede, new QS_Button, 1163, QStringLiteral("Confi&g"))->setMinimumSize(120, 36);
    Place(root, new QS_Label, 1002, QStringLiteral("Fatturazione && Magazzino"));

    MapClicked(1016, [this] { Apri<DlgArchivioClienti>(QStringLiteral("Archivio Clienti")); });
    MapClicked(1015, [this] { Apri<DlgArchivioFornitori>(QStringLiteral("Archivio Fornitori")); });
    MapClicked(1014, [this] { Apri<DlgArchivioArticoli>(); });
    MapClicked(1018, [this] { Apri<DlgArchivioServizi>(); });
    MapClicked(1017, [this] { Apri<DlgArchivioCantieri>(); });
    MapClicked(1023, [this] { Apri<DlgArchivioPreventivi>(); });
    MapClicked(1021, [this] { Apri<DlgArchivioFattureVen>(); });
    MapClicked(1031, [this] { Apri<DlgArchivioFattureVenProv>(); });
    MapClicked(1020, [this] { Apri<DlgArchivioDdtVendite>(); });
    MapClicked(1029, [this] { Apri<DlgArchivioNoteAccredito>(); });
    MapClicked(1019, [this] { Apri<DlgArchivioPagamenti>(); });
    MapClicked(1026, [this] { Apri<DlgArchivioDdtAcquisti>(); });
    MapClicked(1025, [this] { Apri<DlgArchivioFattureAcquisto>(); });
    MapClicked(1032, [this] { Apri<DlgArchivioFattureAcqSer>(); });
    MapClicked(1030, [this] { Apri<DlgArchivioCertificati>(); });
    MapClicked(1163, [this] { Apri<DlgConfig>(); });
    MapClicked(57677, &DlgArchivi::OnBnClickedBtncSalva);
    MapClicked(57671, &DlgArchivi::OnBnClickedBtncCarica);
    MapClicked(IDCANCEL, &DlgArchivi::ConfermaUscita);
    for (int id : {1028, 57676, 57674})
        MapClicked(id, [] {});

    m_pScrollHelper->AttachWnd(this);
    m_pScrollHelper->SetDisplaySize(0, 708);
}

DlgArchivi::~DlgArchivi() = default;

template <class Dlg> void DlgArchivi::Apri(const QString& titolo)
{
    Dlg dlg;
    if constexpr (requires { dlg.m_strTitolo; })
        dlg.m_strTitolo = titolo;
    else
        Q_UNUSED(titolo);
    dlg.DoModal();
}

BOOL DlgArchivi::OnInitDialog()
{
    CDialog::OnInitDialog();

    auto* titolo = GetDlgItemAs<QS_Label>(1001);
    titolo->SetFontSize(20)
        .SetTextColor(RGB(255, 255, 0))
        .SetBkColor(RGB(0, 85, 230), RGB(126, 158, 229), TRUE)
        .SetFontName(QStringLiteral("Cooper Black"))
        .SetFontBold(TRUE);
    GetDlgItemAs<QS_Label>(1004)->SetBkColor(RGB(176, 236, 240));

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
    auto* config = GetDlgItemAs<QS_Button>(1163);
    config->SetStylePreset(0);
    config->SetToolTipText(QStringLiteral("Configurazione dell programma"));

    resize(1100, 720);
    return TRUE;
}

BOOL DlgArchivi::PreTranslateMessage(MSG* pMsg)
{
    // Esc asks before the program ends, whatever has the focus.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE)) {
        ConfermaUscita();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void DlgArchivi::OnCancel()
{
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
    if (m_hBitmap.isNull() && IsInitialized()) CaricaSfondo();
    m_pScrollHelper->OnSize(0, e->size().width(), e->size().height());
}

void DlgArchivi::paintEvent(QPaintEvent* e)
{
    if (!m_hBitmap.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, m_hBitmap);
    }
    CDialog::paintEvent(e);
}

void DlgArchivi::wheelEvent(QWheelEvent* e)
{
    m_pScrollHelper->OnMouseWheel(0, short(e->angleDelta().y()), e->position().toPoint());
    e->accept();
}
