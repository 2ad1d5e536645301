/*
 * Builds the filters, list and footer grid shared by the purchase-invoice archives, and turns
 * supplier, paid state and dates into SQL criteria for the derived archive's statement.
 * CreaFinestra has to run before ApriArchivio, which fills the combos made there. From then on a
 * combo change goes through UpdateData into the members, and Rinnova reloads the list, saves the
 * filters and rewrites the footer. The supplier is filtered by the identity in the combo's second
 * column, while its name is kept beside it.
 */
#include "ArchivioFattureAcquisti.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/ComboCodici.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <memory>

ArchivioFattureAcquisti::ArchivioFattureAcquisti(const QString& strTabella, QWidget* pParent)
    : ArchivioDocumenti(pParent), m_strTabella(strTabella)
{
    // A new invoice and a copy both go after the last row.
    m_postoNuovo = m_postoCopia = PostoRiga::Coda;
    // Commands are bound by identifier, so they can be mapped before CreaFinestra makes the
    // combos.
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_PAGATE, CBN_SELCHANGE, [this] { OnCbnSelchangePagate(); });
}

void ArchivioFattureAcquisti::CreaFinestra()
{
    CreaIntestazione();
    CreaBottoni();

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtri"));
    filtri->addWidget(gruppo, 1);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Fornitore:")));
    m_cbFornitore = Place(gf, new QS_ComboBox, IDC_FORNITORE);
    m_cbFornitore->SetColumnCount(2);
    m_cbFornitore->SetColumnWidth(0, 280);
    m_cbFornitore->SetColumnWidth(1, 30);
    m_cbFornitore->setMinimumWidth(300);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbPagate = Place(gf, new QS_ComboBox, IDC_PAGATE);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    CreaComboData(gf, 170);
    m_cbPagate->setMinimumWidth(170);
    gf->addSpacing(12);
    CreaDateFiltro(gf);
    gf->addStretch();
    AggiungiFiltri(NewRow());

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);
    m_pPiede = NewGrid();
    CreaFondo();
}

void ArchivioFattureAcquisti::ApriArchivio()
{
    ImpostaTitolo();
    ImpostaBottoniDocumenti();
    RiempiFornitori();
    RiempiComboCodice(m_cbPagate,
                      {{"0", "  *** NO FILTRO ***", RGB(45, 147, 29)}, {"1", "Fatture Pagate"}, {"2", "Fatture NonPagate"}});
    ScriviControlli();
    CaricaFiltriSalvati();
    // The saved filters may have changed the members since the first write, so the controls are
    // written again before the list is loaded.
    ScriviControlli();
    AbilitaDate();
    CaricaLista();
    ScriviControlli();
    AggiornaTotali();
    ImpostaFontLista();
    // Sorting moves the rows, so row 0 is selected after it.
    Lista()->SortItems(0, TRUE);
    Lista()->SelectItem(0, FALSE);
    Lista()->m_nCurItem = Lista()->GetItemCount() > 0 ? 0 : -1;
}

void ArchivioFattureAcquisti::RiempiFornitori()
{
    // The items go in whole, in one insertion.
    RiempiComboCodiciInBlocco(m_cbFornitore,
                              QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME ") +
                                  QStringLiteral("FROM FORNITORI INNER JOIN %1 ON FORNITORI.ID = %1.IDFOR ").arg(m_strTabella),
                              QStringLiteral("NOME"), QStringLiteral("ID"));
}

void ArchivioFattureAcquisti::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    // In m_cbPagate the code is the item's own text, which is why the other direction can look it
    // up with findText.
    auto codice = [](QS_ComboBox* cb) { return cb->currentIndex() >= 0 ? cb->itemText(cb->currentIndex()) : QString(); };
    if (pDX->m_bSaveAndValidate) {
        // With no entry selected the name stays as it was: a preset supplier without invoices
        // keeps its name although the combo shows nothing.
        if (m_cbFornitore->currentIndex() >= 0) m_strFornitore = m_cbFornitore->currentText();
        m_strFiltroPagate = codice(m_cbPagate);
    } else {
        // The supplier by identity: none is the no-filter entry; one without invoices shows no entry.
        const QString id = m_strIDFornitore.isEmpty() ? QStringLiteral("0") : m_strIDFornitore;
        int sel = -1;
        for (int i = 0; i < m_cbFornitore->count() && sel < 0; ++i)
            if (m_cbFornitore->GetItemText(i, 1) == id) sel = i;
        m_cbFornitore->setCurrentIndex(sel);
        // Unlike the supplier, a code that is not found falls back to the first entry, the one
        // without a filter.
        const int i = m_cbPagate->findText(m_strFiltroPagate.isEmpty() ? QStringLiteral("0") : m_strFiltroPagate);
        m_cbPagate->setCurrentIndex(i >= 0 ? i : 0);
    }
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
}

QString ArchivioFattureAcquisti::CriteriFiltri() const
{
    // Each criterion starts with AND, so the statement it is added to must already have a
    // condition after WHERE. With "2" as paid state, no supplier and no date, a table T gives "
    // AND (T.DATAPG Is Null)".
    QString s;
    if (StrToInt(m_strIDFornitore) > 0) s += QStringLiteral(" AND %1.IDFOR =").arg(m_strTabella) + SqlId(m_strIDFornitore);
    if (m_strFiltroPagate == QLatin1String("1"))
        s += QStringLiteral(" AND (%1.DATAPG Is Not Null)").arg(m_strTabella);
    else if (m_strFiltroPagate == QLatin1String("2"))
        s += QStringLiteral(" AND (%1.DATAPG Is Null)").arg(m_strTabella);
    const QString data = CriterioFiltroData(m_strTabella + QStringLiteral(".DATA"));
    if (!data.isEmpty()) s += QStringLiteral(" AND ") + data;
    return s;
}

void ArchivioFattureAcquisti::Rinnova()
{
    CaricaLista();
    SalvaFiltri();
    ScriviControlli();
    AggiornaTotali();
    // The old selection is dropped before row 0 is taken; an empty list gets -1 as current item,
    // not 0.
    Lista()->DeselectAll();
    Lista()->SelectItem(0, FALSE);
    Lista()->m_nCurItem = Lista()->GetItemCount() > 0 ? 0 : -1;
}

void ArchivioFattureAcquisti::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    const int i = m_cbFornitore->currentIndex();
    if (i < 0) return;
    // DoDataExchange takes the name but not the identity, so the identity is read here from column
    // 1. The "0" of the no-filter entry becomes an empty string, and an entry without identity
    // changes nothing.
    const QString id = m_cbFornitore->GetItemText(i, 1);
    if (id.isEmpty()) return;
    m_strIDFornitore = id == QLatin1String("0") ? QString() : id;
    m_strFornitore = m_cbFornitore->itemText(i);
    Rinnova();
}

void ArchivioFattureAcquisti::OnCbnSelchangePagate()
{
    // Choosing the entry already in force does not read the list again.
    const QString prima = m_strFiltroPagate;
    UpdateData(TRUE);
    if (m_strFiltroPagate != prima) Rinnova();
}

// Runs the whole list of statements; SqlElimina in this class gives just the first of them.
int ArchivioFattureAcquisti::EseguiElimina(const QString& strID)
{
    // The header and what hangs on it go together, or nothing goes.
    return EseguiInTransazione(SqlEliminaFattura(strID));
}
