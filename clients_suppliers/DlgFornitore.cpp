/*
 * Builds the editor for one supplier on top of the shared EditorAnagrafica, with visible bank
 * fields and a button that adds payment types. Record columns are bound to member strings by
 * CampiRecord, and DoDataExchange carries the strings to and from the controls. The payment type
 * is stored as a TIPOPAG id and shown by name, so the combo must be filled before a stored id can
 * be selected. Whatever changes the members in code finishes with ScriviControlli, which brings
 * the screen into line with them.
 */
#include "DlgFornitore.h"

#include "DlgTipoPag.h"
#include "IndirizzoWeb.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "forms/DlgCategoria.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/RicercaLista.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using enum DlgFornitore::Id;

namespace {

// The two category flags are in the order that LeggiOpzioniCategoria uses: FORART goes with
// m_bOpzione1 and FORSER with m_bOpzione2.
const EditorAnagrafica::Tipo kFornitore = {QStringLiteral("FORNITORI"),
                                           QStringLiteral("CATFOR"),
                                           {QStringLiteral("FORART"), QStringLiteral("FORSER")},
                                           2,
                                           QStringLiteral("fornitore"),
                                           QStringLiteral("fornitori"),
                                           QStringLiteral("Fornitore")};

} // namespace

DlgFornitore::DlgFornitore(QWidget* pParent) : EditorAnagrafica(kFornitore, pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FORNITORE.htm");

    QHBoxLayout* top = nullptr;
    // Returns the grid and also sets top, which this form leaves unused. The rows added here start
    // at 5.
    QGridLayout* g = CreaModulo(top);
    Etichetta(g, 5, 0, QStringLiteral("Telefono1: "));
    Casella(g, 5, 1, IDC_TELEFONO);
    Etichetta(g, 5, 2, QStringLiteral("Tel.2: "));
    Casella(g, 5, 3, IDC_TELUFF);
    Etichetta(g, 6, 0, QStringLiteral("Cell.: "));
    Casella(g, 6, 1, IDC_MOBILE);
    Etichetta(g, 6, 2, QStringLiteral("Fax: "));
    Casella(g, 6, 3, IDC_FAX);
    Etichetta(g, 7, 0, QStringLiteral("WEB: "));
    Casella(g, 7, 1, IDC_WEB);
    Etichetta(g, 7, 2, QStringLiteral("E-Mail: "));
    Casella(g, 7, 3, IDC_EMAIL);
    Etichetta(g, 8, 0, QStringLiteral("P.Iva: "));
    Casella(g, 8, 1, IDC_PIVA);
    Etichetta(g, 8, 2, QStringLiteral("C/F:"));
    Casella(g, 8, 3, IDC_CFISCALE);
    Etichetta(g, 9, 0, QStringLiteral("Tipo pagamento: "));
    auto* pag = new QHBoxLayout;
    g->addLayout(pag, 9, 1, 1, 3);
    m_cbPagamento = Place(pag, new QS_ComboBox, IDC_PAGAMENTO, QString(), 1);
    // Two columns: the TIPOPAG identity (the item's own string, all but hidden) and the name.
    m_cbPagamento->SetColumnCount(2);
    // Column 0 is narrowed rather than dropped, because IndicePagamento and DoDataExchange read
    // the id from it.
    m_cbPagamento->SetColumnWidth(0, 1);
    m_cbPagamento->SetColumnWidth(1, 60);
    Place(pag, new QS_Button, IDC_TIPOPAG_NUOVO, QStringLiteral("&Nuovo"));
    // "&Mod." and "&Canc" have no action: they stay hidden.
    Place(pag, new QS_Button, IDC_TIPOPAG_MODIFICA, QStringLiteral("&Mod."))->setVisible(false);
    Place(pag, new QS_Button, IDC_TIPOPAG_CANCELLA, QStringLiteral("&Canc"))->setVisible(false);
    Etichetta(g, 10, 0, QStringLiteral("Banca Nome: "));
    Casella(g, 10, 1, IDC_BANCA);
    Etichetta(g, 10, 2, QStringLiteral("IBAN: "));
    Casella(g, 10, 3, IDC_IBAN);
    Etichetta(g, 11, 0, QStringLiteral("CIN: "));
    Casella(g, 11, 1, IDC_CIN);
    Etichetta(g, 11, 2, QStringLiteral("ABI: "));
    Casella(g, 11, 3, IDC_ABI);
    Etichetta(g, 12, 0, QStringLiteral("CAB: "));
    Casella(g, 12, 1, IDC_CAB);
    Etichetta(g, 12, 2, QStringLiteral("Conto Nr.: "));
    Casella(g, 12, 3, IDC_CONTO);
    Etichetta(g, 13, 0, QStringLiteral("Skype: "));
    Casella(g, 13, 1, IDC_SKYPE);
    Etichetta(g, 13, 2, QStringLiteral("Avere Iniziale: "));
    Casella(g, 13, 3, IDC_AVERE);
    static_cast<QLabel*>(Etichetta(g, 14, 0, QStringLiteral("Note: ")))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, 14, 1, IDC_NOTE, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(90);
    CreaPiede();

    // Follows the grid row by row. Of the three payment buttons only "&Nuovo" is listed, since the
    // other two are hidden.
    SetTabOrder({IDC_NOME,
                 IDC_CATEGORIA,
                 IDC_CATEGORIA_NUOVA,
                 IDC_CATEGORIA_MODIFICA,
                 IDC_CATEGORIA_CANCELLA,
                 IDC_ADDRESS,
                 IDC_CITTA,
                 IDC_PROV,
                 IDC_CAP,
                 IDC_REGIONE,
                 IDC_TELEFONO,
                 IDC_TELUFF,
                 IDC_MOBILE,
                 IDC_FAX,
                 IDC_WEB,
                 IDC_EMAIL,
                 IDC_PIVA,
                 IDC_CFISCALE,
                 IDC_PAGAMENTO,
                 IDC_TIPOPAG_NUOVO,
                 IDC_BANCA,
                 IDC_IBAN,
                 IDC_CIN,
                 IDC_ABI,
                 IDC_CAB,
                 IDC_CONTO,
                 IDC_SKYPE,
                 IDC_AVERE,
                 IDC_NOTE,
                 IDOK,
                 IDCANCEL,
                 ID_HELP});

    MapClicked(IDC_TIPOPAG_NUOVO, [this] { OnBnClickedNuovoTipoPag(); });
    resize(760, 680);
}

// Compares the whole id with column 0. With items "0", "1" and "10", looking for "1" gives index
// 1; an id not in the list gives -1, which leaves the combo without a selection.
int DlgFornitore::IndicePagamento(const QString& strId) const
{
    for (int i = 0; i < m_cbPagamento->count(); ++i)
        if (m_cbPagamento->itemText(i) == strId) return i;
    return -1;
}

void DlgFornitore::DoDataExchange(CDataExchange* pDX)
{
    EditorAnagrafica::DoDataExchange(pDX);
    DDX_Anagrafica(pDX, 200);
    DDX_Text(pDX, IDC_IBAN, m_strIban);
    // The payment type is matched whole: a stored "1" must not select "10".
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected the member keeps its value. If a supplier stores "7" and TIPOPAG
        // has no such row, loading selects nothing and saving still leaves "7" instead of blanking
        // it.
        if (m_cbPagamento->currentIndex() >= 0)
            m_strPagamento = m_cbPagamento->itemText(m_cbPagamento->currentIndex());
        DDV_MaxChars(pDX, m_strPagamento, 40);
    } else {
        m_cbPagamento->setCurrentIndex(IndicePagamento(m_strPagamento));
    }
}

BOOL DlgFornitore::OnInitDialog()
{
    ApriModulo();
    return TRUE;
}

std::vector<QPair<QString, QString*>> DlgFornitore::CampiRecord()
{
    auto campi = CampiComuni();
    // Bound here rather than in CampiComuni, as IBAN is an extra column of this editor.
    campi.push_back({QStringLiteral("IBAN"), &m_strIban});
    // Has no member to bind: the category is held by name and its id comes from IdCategoria.
    campi.push_back({QStringLiteral("IDCAT"), nullptr});
    return campi;
}

void DlgFornitore::CaricaTipiPagamento()
{
    m_cbPagamento->clear();
    // This heading must be added first, because the styling calls below address row 0. Its id is
    // "0", so a supplier stored with payment "0" shows this row.
    m_cbPagamento->addItem(QStringLiteral("0"));
    m_cbPagamento->SetItemText(0, 1, QStringLiteral("Tipo pagamento"));
    m_cbPagamento->SetItemBold(0, TRUE);
    m_cbPagamento->SetItemTextColor(0, RGB(0, 0, 255));
    ui::SegnaVoceSpeciale(m_cbPagamento, 0);
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG"), [&](CDaoRecordset& rs) {
        const QString id = DbField(rs, QStringLiteral("ID"));
        // A row without a usable id could not be found again by IndicePagamento, so it is skipped;
        // the return leaves only this row's callback.
        if (id == QLatin1String("NULL") || id.isEmpty()) return;
        m_cbPagamento->addItem(id);
        // The name goes on the item just appended, which is the last one, so id and name stay on
        // the same row.
        m_cbPagamento->SetItemText(m_cbPagamento->count() - 1, 1, DbField(rs, QStringLiteral("NOME")));
    });
    // Undoes Qt's automatic selection of the first item. Otherwise the heading would be current,
    // and reading the controls would store "0".
    m_cbPagamento->setCurrentIndex(-1);
}

void DlgFornitore::ImpostaCategoria(const QString& strIdCat)
{
    // A supplier without a category shows category 1.
    m_strCategoria = theApp.DBGetCatForNome(
        strIdCat.isEmpty() || strIdCat == QLatin1String("0") ? QStringLiteral("1") : strIdCat);
}

// The reverse of ImpostaCategoria: the name held in m_strCategoria has to be enough to find the
// category.
QString DlgFornitore::IdCategoria(const QString& strNome)
{
    return theApp.DBGetCatForId(strNome);
}

void DlgFornitore::LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg)
{
    // Both start as false, so a flag that the lookup does not set shows as an unticked option.
    bool bArt = false, bSer = false;
    theApp.DBGetCatForTipi(strId, bArt, bSer);
    dlg.m_bOpzione1 = bArt ? 1 : 0;
    dlg.m_bOpzione2 = bSer ? 1 : 0;
}

void DlgFornitore::OnBnClickedNuovoTipoPag()
{
    // Saves what is typed in the form into the members first. ScriviControlli at the end rewrites
    // the controls from them, and unsaved edits would otherwise be lost.
    UpdateData(TRUE);
    DlgTipoPag dlg(this);
    if (dlg.DoModal() != IDOK) return;
    // Only the name is given; the id comes from the database. A non-zero result means the insert
    // failed, and the form is left as it was.
    if (DbExecute(theApp.m_pDB, QStringLiteral("INSERT INTO TIPOPAG (NOME) ") + QStringLiteral("VALUES ( ") +
                                    PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(")")) != 0)
        return;
    QString strId;
    // Reads back the highest ID as that of the new row, which relies on ids growing with each
    // insert.
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM TIPOPAG ORDER BY ID DESC"),
                              [&](CDaoRecordset& rs) { strId = DbField(rs, QStringLiteral("ID")); });
    if (n == 0) AfxMessageBox(QStringLiteral("Errore nel inserimento Tipo Pagamento"));
    // Zero means no row was read and has just been reported; a negative result ends here without a
    // message of its own.
    if (n <= 0) return;
    m_strPagamento = strId;
    // The item must be in the list before ScriviControlli runs, or IndicePagamento would return -1
    // and the new type would not be selected.
    m_cbPagamento->addItem(strId);
    m_cbPagamento->SetItemText(m_cbPagamento->count() - 1, 1, dlg.m_strNome);
    ScriviControlli();
}

// ---- Address check ----

bool DlgFornitore::MostraMappa()
{
    // Uses the same m_strUrlVerifica that VerificaIndirizzo passes to the address check.
    return IndirizzoWeb::MostraMappa(m_strUrlVerifica);
}

void DlgFornitore::VerificaIndirizzo()
{
    // The coordinates are left empty because this editor has no field for them, and none are
    // copied back below.
    IndirizzoWeb::Indirizzo ind{m_strCap, m_strAddress, m_strCitta, {}};
    if (!IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Fornitore, m_strUrlVerifica, ind)) return;
    m_strCap = ind.strCap;
    m_strAddress = ind.strVia;
    m_strCitta = ind.strCitta;
    // Shows the accepted corrections; otherwise the next read of the controls would bring the old
    // address back.
    ScriviControlli();
    // Accepted corrections are changes like typed ones: closing asks before dropping them.
}
