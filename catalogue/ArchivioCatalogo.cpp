/*
 * Builds and runs the common window of a catalogue archive: a filter row, the list, a detail panel
 * with prices and photo, and the print of the list. What differs between catalogues, such as
 * titles, supplier control, photo folders and print columns, comes from the Tipo given to the
 * constructor. CreaModulo creates the controls that ImpostaModulo then sets up, and DDX_Catalogo
 * moves values between them and the members. For a print, StampaLista drives the engine, which
 * calls back OnPrintPage for the top and bottom of the pages; the two share the engine, the
 * m_bInStampa flag and the footer position.
 */
#include "ArchivioCatalogo.h"

#include "EditorCatalogo.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "forms/EditorBase.h"

#include <QBoxLayout>
#include <QEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using enum ArchivioCatalogo::Id;

ArchivioCatalogo::ArchivioCatalogo(const Tipo& tipo, QWidget* pParent) : ArchivioBase(pParent), m_tipo(tipo)
{
    m_bEscChiude = true;
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");
    // The controls are read first, so that writing them back after the calculation does not
    // replace what the user has typed with older member values.
    MapCommand(IDC_PREZZO, CBN_SELCHANGE, [this] {
        UpdateData(TRUE);
        CalcolaPrezzoIva();
        ScriviControlli();
    });
    MapClicked(IDC_STAMPA, [this] { StampaLista(FALSE); });
    MapClicked(IDC_ANTEPRIMA, [this] { StampaLista(TRUE); });
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnPrintPage(w, l); });
}

ArchivioCatalogo::~ArchivioCatalogo() = default;

// Both sides are trimmed, so blanks around the no-filter entry do not matter. DDX_ComboFiltro
// tests the empty string separately.
bool ArchivioCatalogo::IsNoFiltro(const QString& s)
{
    return s.trimmed() == NO_FILTRO.trimmed();
}

// ---- Form ----

void ArchivioCatalogo::CreaModulo()
{
    CreaIntestazione();

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    AddControl(gf, IDC_FILTRO_CODICE_CAPTION, CtrlKind::Static, QStringLiteral("Codice:"));
    AddControl(gf, IDC_FILTRO_CODICE, CtrlKind::Edit)->setFixedWidth(110);
    AddControl(gf, IDC_FILTRO_NOME_CAPTION, CtrlKind::Static, QStringLiteral("Nome:"));
    AddControl(gf, IDC_FILTRO_NOME, CtrlKind::Edit)->setMinimumWidth(200);
    AddControl(gf, IDC_FILTRO_FORNITORE_CAPTION, CtrlKind::Static, QStringLiteral("Fornitore"));
    // The supplier combo takes its control id from the Tipo, and the tab order below must use that
    // same id.
    m_cbFornitore = Place(gf, new QS_ComboBox, m_tipo.nIdFornitore);
    m_cbFornitore->setMinimumWidth(200);
    AddControl(gf, IDC_FILTRO_CATEGORIA_CAPTION, CtrlKind::Static, QStringLiteral("Categoria"));
    m_cbCategoria = Place(gf, new QS_ComboBox, IDC_FILTRO_CATEGORIA);
    m_cbCategoria->setMinimumWidth(200);
    filtri->addStretch();

    QHBoxLayout* centro = NewRow();
    Place(centro, CreaLista(), IDC_LISTA, QString(), 1);
    auto* panel = new QGroupBox;
    panel->setFixedWidth(340);
    centro->addWidget(panel);
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 1);
    Place(g, 0, 0, new QS_Label, IDC_CATEGORIA_LINK, QStringLiteral("Categoria:"));
    AddControl(g, 0, 1, IDC_CATEGORIA, CtrlKind::Edit);
    // RighePannello is given the next free grid row and returns the one after its own. If it adds
    // two rows from row 1 it returns 3, the prices take rows 3 and 4, and the next call starts at
    // 5. A wrong return value would lay controls over each other.
    int r = RighePannello(g, 1, DopoCategoria);
    AddControl(g, r, 0, IDC_PREZZO_CAPTION, CtrlKind::Static, QStringLiteral("Imponibile:"));
    m_cbPrezzo = Place(g, r, 1, new QS_ComboBox, IDC_PREZZO);
    AddControl(g, r + 1, 0, IDC_PREZZO_IVA_CAPTION, CtrlKind::Static, QStringLiteral("Imp. +IVA:"));
    auto* iva = static_cast<QLineEdit*>(AddControl(g, r + 1, 1, IDC_PREZZO_IVA, CtrlKind::Edit));
    iva->setAlignment(Qt::AlignRight);
    r += 2;
    r = RighePannello(g, r, DopoPrezzi);
    m_pFoto = Place(g, r, 0, new QS_ImageSt, IDC_FOTO, QString(), 1, 2);
    m_pFoto->setFixedHeight(210);
    m_lblFoto = Place(g, r + 1, 0, new QS_Label, IDC_FOTO_LINK, QStringLiteral("Visualizza Foto"), 1, 2);
    m_lblFoto->setAlignment(Qt::AlignCenter);
    r += 2;
    r = RighePannello(g, r, DopoFoto);
    AddControl(g, r, 0, IDC_NOTE_CAPTION, CtrlKind::Static, QStringLiteral("Descrizione dettagliata:"), 1, 2);
    AddControl(g, r + 1, 0, IDC_NOTE, CtrlKind::MultiEdit, QString(), 1, 2)->setMinimumHeight(80);
    // The notes take the spare height, so the rows above keep their size when the window grows.
    g->setRowStretch(r + 1, 1);

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, IDC_STAMPA, QStringLiteral("Stampa"));
    Place(bottoni, new QS_Button, IDC_ANTEPRIMA, QStringLiteral("Anteprima"));
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    auto* footer = static_cast<QLabel*>(AddControl(RootLayout(), IDC_PIEDE, CtrlKind::Static, m_strFondo));
    footer->setAlignment(Qt::AlignCenter);

    SetTabOrder({IDC_FILTRO_CODICE, IDC_FILTRO_NOME, m_tipo.nIdFornitore, IDC_FILTRO_CATEGORIA, IDC_LISTA,
                 IDC_PREZZO, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, IDC_STAMPA, IDC_ANTEPRIMA,
                 ID_HELP, IDOK, IDCANCEL});
    resize(1240, 760);
}

void ArchivioCatalogo::ImpostaModulo(std::initializer_list<int> soloLettura,
                                     std::initializer_list<StileBottone> bottoni)
{
    ImpostaSolaLettura(soloLettura);
    // The default title applies when none was set earlier, while the selection title replaces even
    // one that was. Both must be settled before ImpostaTitolo.
    if (m_strTitolo.isEmpty()) m_strTitolo = m_tipo.strTitolo;
    if (m_nSeleziona > 0) m_strTitolo = m_tipo.strTitoloSelezione;
    ImpostaTitolo();
    ImpostaBottoni(bottoni);
    ImpostaFontLista();
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
                          {IDC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")}});
    ApplicaModoSelezione();
}

// The supplier and price combos are not exchanged here: the price list is filled by MostraPrezzi,
// and a supplier filter needs its own call to DDX_ComboFiltro.
void ArchivioCatalogo::DDX_Catalogo(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_FILTRO_CODICE, m_strFiltroCodice);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    DDX_ComboFiltro(pDX, m_cbCategoria, m_strFiltroCategoria);
    DDX_Text(pDX, IDC_CATEGORIA, m_strCategoriaPannello);
    DDX_Text(pDX, IDC_PREZZO_IVA, m_strPrezzoIva);
    DDX_Text(pDX, IDC_NOTE, m_strNotePannello);
    DDX_Text(pDX, IDC_PIEDE, m_strFondo);
}

// The match ignores case, so a filter "rossi" selects "Rossi" and is read back as "Rossi". Reading
// stores the no-filter entry by its text, so users of the filter must test it with IsNoFiltro.
void ArchivioCatalogo::DDX_ComboFiltro(CDataExchange* pDX, QS_ComboBox* pCombo, QString& strFiltro)
{
    if (!pDX->m_bSaveAndValidate) {
        // An empty filter shows the no-filter entry; a name the combo does not hold, nothing.
        const int i = strFiltro.isEmpty() || IsNoFiltro(strFiltro)
                          ? 0
                          : pCombo->findText(strFiltro, Qt::MatchFixedString);
        pCombo->setCurrentIndex(i);
    } else {
        // A combo with nothing selected gives an empty filter. A name the combo did not hold is
        // thus dropped at the next read, and the write after that shows the no-filter entry.
        strFiltro = pCombo->currentIndex() >= 0 ? pCombo->itemText(pCombo->currentIndex()) : QString();
    }
}

// ---- Panel ----

void ArchivioCatalogo::MostraPrezzi(const QStringList& prezzi, int nScelto, const QString& strIva)
{
    m_cbPrezzo->clear();
    m_cbPrezzo->addItems(prezzi);
    m_cbPrezzo->setCurrentIndex(nScelto);
    // The rate and the chosen price must both be in place before CalcolaPrezzoIva, which takes no
    // arguments and works from the panel's state.
    m_strIvaPannello = strIva;
    CalcolaPrezzoIva();
}

void ArchivioCatalogo::MostraFoto(const QString& strID)
{
    // One lookup gives the image, the caption and the link, so the three describe the same photo
    // state.
    const CartelleFoto::Pannello p = m_tipo.cartelle.PannelloFoto(strID, m_tipo.strFormatoFoto);
    m_pFoto->SetImage(p.strImmagine);
    m_lblFoto->SetText(p.strTesto);
    m_lblFoto->SetFileLink(p.strLink);
}

QString ArchivioCatalogo::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, 2);
}

// ---- Editors ----

void ArchivioCatalogo::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
    if (bDuplica) {
        // The copy starts with the template's photos, and with nothing else in "0".
        m_tipo.cartelle.CopiaInZero(Lista()->GetItemText(nItem, 0));
    } else {
        // No photo file of the record stays open while the editor renames or deletes photos.
        m_pFoto->ClearImage();
        // The photo comes back when DopoEditor shows the row's detail again.
        m_pFoto->update();
    }
}

// An editor of another class makes the cast null: the category and photo steps are skipped, and
// the detail is still refreshed.
void ArchivioCatalogo::DopoEditor(EditorBase& editor, INT_PTR nRisultato)
{
    auto* ed = dynamic_cast<EditorCatalogo*>(&editor);
    if (ed && ed->m_nCategorieModificate > 0) {
        CaricaCategorie();
        // Reloading the categories refills the combo, so the filter's choice is written back from
        // its member.
        ScriviControlli();
    }
    // A copy or new record not saved leaves nothing behind in "0".
    if (nRisultato != IDOK && ed && ed->m_strID == QLatin1String("0")) m_tipo.cartelle.SvuotaZero();
    // Runs after a cancel too, because EditorDaRiga has cleared the photo and the panel would
    // otherwise stay without it.
    MostraDettaglio(RigaCorrente());
}

void ArchivioCatalogo::DopoElimina(const QString& strID, int nItem)
{
    m_tipo.cartelle.EliminaFoto(strID);
    // The panel shows the previous row, or the next one when the first went.
    MostraDettaglio(nItem > 0 ? nItem - 1 : 0);
}

// ---- Print ----

QS_Stampa& ArchivioCatalogo::Stampa()
{
    // The engine is created at first use and then kept, so a printer name set by TastoStampa is
    // still there when StampaLista runs.
    if (!m_pStampa) m_pStampa = std::make_unique<QS_Stampa>();
    return *m_pStampa;
}

// Prints or previews the rows now in the list, and returns 0 when done or -1 when no printer was
// selected or the first page could not start.
int ArchivioCatalogo::StampaLista(BOOL bAnteprima)
{
    QS_Stampa& stampa = Stampa();
    stampa.m_bAnteprima = bAnteprima ? 1 : 0;
    stampa.SetParentWindow(static_cast<MessageTarget*>(this));
    // Must be set before StartPage, or OnPrintPage would ignore the first page's callback and
    // leave it without letterhead.
    m_bInStampa = true;
    // Every exit goes through here because the engine outlives the print: a preview flag or
    // printer name left behind would decide the next one.
    const auto fine = [&](int nRet) {
        stampa.m_bAnteprima = 0;
        stampa.m_strStampante.clear();
        m_bInStampa = false;
        return nRet;
    };

    // A publicity text over 150 characters gets a footer of eight lines instead of four; the
    // number counts just when the Tipo reserves the footer.
    const int nRighePiede = theApp.m_strSPub.size() > 150 ? 8 : 4;
    if (stampa.SelectPrinter(QString(), 1) == -1) return fine(-1);
    stampa.StartPrint();
    stampa.SetMargins(10, 0, 10, 10);
    stampa.SetLineSpacing(5);
    if (m_tipo.bRiservaPiede) {
        const int nAltezza = nRighePiede * stampa.GetCharSize().height();
        stampa.SetFooterHeight(nAltezza);
        // The top of the footer, kept for OnPrintPage. With a page height of 1100, four lines of
        // 10 and a bottom margin of 10, it is 1050. It needs the margins set above and must be
        // ready before the first page starts.
        m_nInizioPiede = stampa.GetPageSize().height() - nAltezza - stampa.GetMargins().bottom();
    }
    stampa.SelectFont(stampa.m_nFontTNR8);
    stampa.EnablePageCallback();
    if (stampa.StartPage() < 0) {
        // StartPrint has already run at this point, so the print is closed before leaving; the
        // exit after SelectPrinter comes before it and has nothing to close.
        stampa.EndPrint();
        return fine(-1);
    }

    stampa.SetFontFace(stampa.m_nFontTNR12, 3);
    stampa.Print(stampa.m_nFontTNR12, m_tipo.strTitolo, 1, 0);
    stampa.DrawHLine(PS_DOT, 0, 0, 2, RGB(0, 0, 0));
    stampa.NewLines(stampa.m_nFontTNR8, 1);

    // "Nr." and a four-digit row number print whole in the first column.
    const int larghezze[4] = {35, 80, 605, 90};
    const int allineamenti[4] = {0, 0, 0, 4};
    using K = QS_Stampa::ColumnKind;
    const K tipi[4] = {K::Figure, K::Code, K::Text, K::Figure};
    stampa.SetTableColumns(4, larghezze, allineamenti, tipi);
    QS_ListCtrl* l = Lista();
    // The rows are gathered before anything of the table is printed, because FitTableFigures needs
    // them all to fit the columns that the heading and the records then share.
    QList<QStringList> righe;
    for (int i = 0; i < l->GetItemCount(); ++i)
        righe << QStringList{QString::number(i), l->GetItemText(i, 1), l->GetItemText(i, 2),
                             l->GetItemText(i, m_tipo.nColPrezzoStampa)};
    stampa.FitTableFigures(stampa.m_nFontTNR8, righe);
    stampa.SetFontFace(stampa.m_nFontTNR10, 1);
    stampa.AddTableRecord(stampa.m_nFontTNR10, m_tipo.strIntestazione, 1, 0);

    stampa.AddTableRecords(stampa.m_nFontTNR8, righe, 2);
    stampa.EndPage();
    stampa.EndPrint();
    return fine(0);
}

// Answers the engine's page callback: lParam 1 asks for the top of the page, any other value for
// the footer, and wParam is the page number. It returns 1 when it has printed and 0 when no print
// of this list is running.
LRESULT ArchivioCatalogo::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    if (!m_bInStampa) return 0;
    QS_Stampa& stampa = Stampa();
    if (lParam == 1) {
        stampa.PrintLetterhead();
        // On page 1 StampaLista prints the table heading itself, below the title; the callback
        // repeats it from page 2 on.
        if (int(wParam) > 1) {
            stampa.SetFontFace(stampa.m_nFontTNR10, 1);
            stampa.AddTableRecord(stampa.m_nFontTNR10, m_tipo.strIntestazione, 1, 0);
        }
        return 1;
    }
    // Without a reserved footer the position is worked out here, two character heights above the
    // bottom margin: 1070 for a page of 1100, a margin of 10 and a height of 10.
    if (m_tipo.bRiservaPiede)
        stampa.SetY(m_nInizioPiede);
    else
        stampa.SetY(stampa.GetPageSize().height() - stampa.GetMargins().bottom() -
                    2 * stampa.GetCharSize().height());
    stampa.PrintFooter();
    return 1;
}

// Shift prints with a choice of printer, Ctrl and Shift together print on the default one, no
// modifier opens the preview, and Ctrl alone does nothing. The printer name is set before
// StampaLista, which clears it again at its end.
void ArchivioCatalogo::TastoStampa()
{
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    if (bCtrl && bShift) {
        Stampa().m_strStampante = QS_Stampa::GetDefaultPrinterName();
        StampaLista(FALSE);
    } else if (bShift) {
        Stampa().m_strStampante.clear();
        StampaLista(FALSE);
    } else if (!bCtrl) {
        StampaLista(TRUE);
    }
}

bool ArchivioCatalogo::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs first, so the current row is read after its handling of the click, and
    // its result is returned unchanged.
    const bool bRisultato = ArchivioBase::eventFilter(watched, event);
    // A click below the rows leaves no current row: the panel shows none, and a picker then
    // returns no identity.
    if (watched == Lista()->viewport() && event->type() == QEvent::MouseButtonPress && RigaCorrente() < 0)
        MostraDettaglio(-1);
    return bRisultato;
}

BOOL ArchivioCatalogo::PreTranslateMessage(MSG* pMsg)
{
    // Windows sends the Print Screen key to a window as a key release without a key press, so the
    // release is what is handled. TRUE stops further processing of the key.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == WPARAM(VK_SNAPSHOT)) {
        TastoStampa();
        return TRUE;
    }
    return ArchivioBase::PreTranslateMessage(pMsg);
}
