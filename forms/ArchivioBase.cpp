/*
 * Shared behaviour of archive windows built around one list whose column 0 holds the record's
 * identity. A filter change starts a timer, and OnTimer reads the boxes, lets CaricaLista fill the
 * list, then refreshes footer, order, current row and detail. The commands take the current row
 * from the list's m_nCurItem, run an editor or a delete, and bring list, footer and detail back
 * into step through AllineaDopoComando. Large tables pass through LetturaLimitata and then
 * LeggiLimitata, in that order, since the first leaves flags that the second consumes. CreaLista
 * has to run before the methods that work on the list, as most of them use m_pLista without a
 * test.
 */
#include "ArchivioBase.h"

#include "forms/ComboCodici.h"
#include "forms/EditorBase.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/dao/Dao.h"
#include "platform/dao/TestoPiegato.h"
#include "platform/shell/Desktop.h"

#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <utility>

const QString ArchivioBase::NO_FILTRO = QStringLiteral("  *** NO FILTRO ***");

namespace {
// OnTimer accepts this identifier without its being listed in m_timerFiltri: the list is filled as
// after a filter change, but SalvaFiltri is not called for it unless the identifier is listed as
// well.
constexpr UINT_PTR kTimerPrimo = 1;
} // namespace

ArchivioBase::ArchivioBase(QWidget* pParent) : CDialog(pParent)
{
    MapClicked(IDC_NUOVO, [this] { OnBnClickedNuovo(); });
    MapClicked(IDC_DUPLICA, [this] { OnBnClickedDuplica(); });
    MapClicked(IDC_MODIFICA, [this] { OnBnClickedModifica(); });
    MapClicked(IDC_ELIMINA, [this] { OnBnClickedElimina(); });
    MapNotify(IDC_LISTA, NM_CLICK, [this](NMHDR* h, LRESULT* r) { OnListClick(h, r); });
    MapNotify(IDC_LISTA, NM_DBLCLK, [this](NMHDR* h, LRESULT* r) { OnListDblClk(h, r); });
    // A key that moves the highlight made that row current: its detail shows as after a click.
    MapNotify(IDC_LISTA, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT* r) {
        MostraDettaglio(RigaCorrente());
        *r = 0;
    });
}

ArchivioBase::~ArchivioBase() = default;

// Holds a transaction on pDB for as long as the object lives, so the reads made meanwhile fall
// inside it. When the transaction cannot be opened the pointer stays null and the destructor has
// nothing to end.
ArchivioBase::LetturaLista::LetturaLista(CDaoDatabase* pDB)
{
    try {
        m_pTransazione = std::make_unique<CDaoTransaction>(pDB);
    } catch (const CDaoException&) {
        // No connection or no transaction to be had: the fill's own reads report what fails.
    }
}

ArchivioBase::LetturaLista::~LetturaLista()
{
    if (!m_pTransazione) return;
    // A destructor is noexcept by default: an exception leaving it would end the program, so a
    // failed Commit has to be caught here.
    try {
        m_pTransazione->Commit();
    } catch (const CDaoException&) {
        // Nothing was written: ending it either way leaves the file as it was.
    }
}

// The day comes from COleDateTime's clock, the one ImpostaOggi sets, so code that asks here
// follows a day fixed by a test.
QDate ArchivioBase::Oggi()
{
    return COleDateTime::GetCurrentTime().toQDateTime().date();
}

void ArchivioBase::ImpostaOggi(const QDate& d)
{
    // A valid day is fixed at noon, well away from either midnight; an invalid one hands over a
    // null QDateTime instead of a day.
    COleDateTime::SetClockForTests(d.isValid() ? QDateTime(d, QTime(12, 0)) : QDateTime());
}

// Turns a code of the date combo into an SQL condition. With oggi = 15 March 2024, code 1 gives a
// column from #2024/03/01# on and code 2 from #2024/01/01# on: the start of the calendar month or
// year, with no upper bound. Another code, or code 3 with an invalid day, gives an empty string,
// which the caller must treat as no condition.
QString ArchivioBase::CriterioData(const QString& strColonna, const QString& strCodice, const QDate& dal,
                                  const QDate& al, const QDate& oggi)
{
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("#yyyy/MM/dd#")); };
    if (strCodice == QLatin1String("1"))
        return QStringLiteral("(%1 >= %2)").arg(strColonna, data(QDate(oggi.year(), oggi.month(), 1)));
    if (strCodice == QLatin1String("2"))
        return QStringLiteral("(%1 >= %2)").arg(strColonna, data(QDate(oggi.year(), 1, 1)));
    // The range is half open so that a record with a time of day on the last day still passes: al
    // = 31 March becomes "before #2024/04/01#".
    if (strCodice == QLatin1String("3") && dal.isValid() && al.isValid())
        return QStringLiteral("(%1 >= %2) AND (%1 < %3)").arg(strColonna, data(dal), data(al.addDays(1)));
    return QString();
}

bool ArchivioBase::FiltroTestoPassa(const QString& strFiltro, const QString& strValore)
{
    // The arguments change places: the row's value is the text searched, the filter is the text
    // looked for.
    return ContienePiegato(strValore, strFiltro);
}

// Builds the database's counterpart of FiltroTestoPassa. The result may be empty, so a caller
// joining conditions with AND has to leave it out in that case.
QString ArchivioBase::CondizioneTesto(const QString& strFiltro, const QString& strCampo)
{
    // A filter with nothing left once folded (an apostrophe) passes every row, as in FiltroTestoPassa.
    if (TestoPiegato(strFiltro).isEmpty()) return QString();
    // Like folds as the filter does; the wildcards typed in the filter stand for themselves.
    QString letterale;
    // Each wildcard is wrapped in brackets, which makes Like match it literally: "5#" typed
    // becomes 5[#] and the whole pattern *5[#]*. A closing bracket needs no wrapping, since
    // without its opening one it already stands for itself.
    for (const QChar c : strFiltro) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            letterale += QLatin1Char('[') + c + QLatin1Char(']');
        else
            letterale += c;
    }
    return strCampo + QStringLiteral(" Like ") +
           PrepareStrToDb(QLatin1Char('*') + letterale + QLatin1Char('*'), 0);
}

// Filters on a joined name as the list shows it through NomeUnito. If strAssente is "Nessuno" and
// the clerk types "ness", the rows with no linked record must pass too, although their name field
// cannot match a Like.
QString ArchivioBase::CondizioneNome(const QString& strFiltro, const QString& strCampoId,
                                     const QString& strCampoNome, const QString& strAssente)
{
    const QString like = CondizioneTesto(strFiltro, strCampoNome);
    // A row whose record is gone shows `strAssente` (its name field is then Null).
    if (like.isEmpty() || !FiltroTestoPassa(strFiltro, strAssente)) return like;
    // The parentheses keep the OR together when the caller adds further conditions with AND. Both
    // texts go in through one arg call, so a "%1" typed in the filter is not taken for a
    // placeholder.
    return QStringLiteral("(%1 Is Null OR %2)").arg(strCampoId, like);
}

// Has to run before ImpostaTitolo, which writes through m_lblTitolo and finds the band by its
// identifier.
void ArchivioBase::CreaIntestazione()
{
    QVBoxLayout* root = RootLayout();
    root->setSpacing(4);
    m_lblTitolo = Place(root, new QS_Label, IDC_TITOLO);
    m_lblTitolo->setMinimumHeight(40);
    m_lblTitolo->setAlignment(Qt::AlignCenter);
    Place(root, new QS_Label, IDC_BANDA)->setFixedHeight(6);
}

void ArchivioBase::ImpostaTitolo()
{
    m_lblTitolo->SetFontSize(20)
        .SetTextColor(RGB(255, 255, 0))
        .SetBkColor(RGB(0, 85, 230), RGB(126, 158, 229), TRUE)
        .SetFontName(QStringLiteral("Cooper Black"))
        .SetFontBold(TRUE)
        .SetText(m_strTitolo);
    GetDlgItemAs<QS_Label>(IDC_BANDA)->SetBkColor(RGB(176, 236, 240));
}

void ArchivioBase::ImpostaBottoni(std::initializer_list<StileBottone> stili)
{
    for (const StileBottone& s : stili)
        ImpostaBottone(GetDlgItem(s.nID), s.nPreset, s.nIcona);
}

// Adds the columns with a single one aligned left, the one at index nSinistra, and the rest right.
// The index compared is the size of the vector before the push: nSinistra = 2 picks the third
// column, and -1 picks none.
void ArchivioBase::InserisciColonne(std::initializer_list<Colonna> colonne, int nSinistra)
{
    // The columns reach the list's view in one insertion.
    std::vector<QS_ListNewColumn> nuove;
    for (const Colonna& col : colonne)
        nuove.push_back({QString::fromUtf8(col.titolo), int(nuove.size()) == nSinistra ? LVCFMT_LEFT : LVCFMT_RIGHT,
                         col.nLarghezza});
    QS_ListAppendColumns(m_pLista, nuove);
    // The numbering starts at 0, so the list must have no columns before this call; otherwise the
    // read-only mark would fall on the wrong ones. ImpostaColonne relies on the same.
    for (int c = 0; c < int(nuove.size()); ++c)
        m_pLista->SetColumnReadOnly(c, true);
    m_pLista->SetGridLines(TRUE);
}

void ArchivioBase::ImpostaColonne(std::initializer_list<ColonnaLista> colonne)
{
    std::vector<QS_ListNewColumn> nuove;
    for (const ColonnaLista& col : colonne)
        nuove.push_back({QString::fromUtf8(col.titolo), col.nAllinea, col.nLarghezza});
    QS_ListAppendColumns(m_pLista, nuove);
    int c = 0;
    for (const ColonnaLista& col : colonne) {
        m_pLista->SetColumnReadOnly(c, true);
        // A format of 0 leaves the column without one.
        if (col.nFormato) m_pLista->SetColumnFormat(c, col.nFormato);
        ++c;
    }
    m_pLista->SetGridLines(TRUE);
}

void ArchivioBase::ImpostaFontLista()
{
    QFont font(QStringLiteral("System"));
    font.setPointSize(10);
    m_pLista->setFont(font);
}

// Handles the two kinds of text box. A null pointer or a widget of another kind fails both casts
// and is passed over.
void ArchivioBase::ImpostaSolaLettura(std::initializer_list<int> ids)
{
    for (int id : ids) {
        QWidget* w = GetDlgItem(id);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(true);
    }
}

// The identity field decides, not the name: a row with no identity shows strAssente, while a
// linked record whose name is blank shows a blank. CondizioneNome follows this choice on the
// database's side, so a change here needs one there.
QString ArchivioBase::NomeUnito(const CDaoRecordset& rs, const QString& strCampoId, const QString& strCampoNome,
                               const QString& strAssente)
{
    if (DbField(rs, strCampoId).isEmpty()) return strAssente;
    return DbField(rs, strCampoNome);
}

// The same choice with the fields taken by place, which spares the search by name on every row;
// the two numbers must follow the order of the columns in the SELECT.
QString ArchivioBase::NomeUnito(const CDaoRecordset& rs, int nCampoId, int nCampoNome, const QString& strAssente)
{
    if (VariantToStr(rs.GetFieldValue(nCampoId), 0).isEmpty()) return strAssente;
    return VariantToStr(rs.GetFieldValue(nCampoNome), 0);
}

// Fills one list row straight from the record. Columns marked bCalcolata are written too, unlike
// in CampiDaEditor, because the statement has already produced their value. A real that
// AddItemReal does not accept falls through to the text path.
void ArchivioBase::CampiInRiga(const CDaoRecordset& rs, int nItem, std::span<const CampoColonna> campi)
{
    for (const CampoColonna& c : campi) {
        const COleVariant v = rs.GetFieldValueLiteral(c.campo);
        // A real in one conversion (once per value repeated down a column); anything else by its text.
        if (v.vt == VT_R8 && m_pLista->AddItemReal(nItem, c.nColonna, v.dblVal)) continue;
        m_pLista->AddItem(nItem, c.nColonna, VariantToStr(v, 2));
    }
}

// Rewrites a row after a save from what the editor holds, without reading the record again. bConId
// is for a row just added, whose column 0 must receive the new identity; the detail comes last,
// once the cells are up to date.
void ArchivioBase::RigaDaRecord(int nItem, EditorBase& editor, bool bConId,
                                std::span<const CampoColonna> campi)
{
    if (bConId) m_pLista->SetItemText(nItem, 0, editor.m_strID);
    CampiDaEditor(nItem, editor, campi);
    UpdateData(TRUE);
    MostraDettaglio(nItem);
}

void ArchivioBase::CampiDaEditor(int nItem, EditorBase& editor, std::span<const CampoColonna> campi)
{
    for (const CampoColonna& c : campi)
        if (!c.bCalcolata)
            m_pLista->SetItemText(nItem, c.nColonna, editor.Campo(QString::fromLatin1(c.campo)));
}

// The filter sits on the viewport because Qt delivers mouse presses on a scrolling view there and
// not to the list itself. The list is made without a parent: the caller places it in its layout.
QS_ListCtrl* ArchivioBase::CreaLista()
{
    m_pLista = new QS_ListCtrl;
    m_pLista->SetGridLines(TRUE);
    m_pLista->SetFullRowSelect(TRUE);
    m_pLista->viewport()->installEventFilter(this);
    return m_pLista;
}

bool ArchivioBase::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the list's empty area leaves no current row (the list reports only rows).
    if (m_pLista && watched == m_pLista->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!m_pLista->indexAt(me->position().toPoint()).isValid()) {
            m_pLista->DeselectAll();
            m_pLista->m_nCurItem = -1;
            m_pLista->viewport()->update();
        }
    }
    // The press is not consumed here; the base class decides what happens to it next.
    return CDialog::eventFilter(watched, event);
}

// strColonne goes into the statement as written, so it is a list of column names separated by
// commas; fn then takes the fields from the single row that the table is expected to hold under ID
// 1.
int ArchivioBase::LeggiUltimo(const QString& strColonne, const std::function<void(CDaoRecordset&)>& fn)
{
    return DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT %1  FROM ULTIMO WHERE ID=1").arg(strColonne),
                       [&](CDaoRecordset& rs) { fn(rs); });
}

// Gives a date as text ready to be the second half of a pair for ScriviUltimo; a date that is not
// valid goes to PrepareStrToDb as an empty text.
QString ArchivioBase::DataUltimo(const COleDateTime& dt, const QString& formato)
{
    return PrepareStrToDb(dt.GetStatus() == COleDateTime::valid ? dt.Format(formato) : QString(), 2);
}

// The values are pasted as they are, so the caller passes them already quoted for SQL: the pairs
// (A, 1) and (B, 'x') give "SET A =1, B ='x'". At least one pair is required, or the statement
// would assign nothing.
int ArchivioBase::ScriviUltimo(const QList<QPair<QString, QString>>& valori)
{
    QString sql = QStringLiteral("UPDATE ULTIMO SET ");
    for (int i = 0; i < valori.size(); ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += valori[i].first + QStringLiteral(" =") + valori[i].second;
    }
    sql += QStringLiteral(" WHERE ID = 1;");
    return DbExecute(theApp.m_pDB, sql);
}

// Fills a filter combo with the names the statement returns plus the entry that switches the
// filter off. Equal names are not merged, so a statement that should offer each name once has to
// say so itself.
void ArchivioBase::RiempiComboFiltro(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampo)
{
    pCombo->clear();
    QStringList nomi;
    // The field found by its name on the first row; a result of that one column holds it first,
    // so the next rows read it by place.
    bool bPrimaColonna = false;
    DbForEachRow(theApp.m_pDB, strSql, [&](CDaoRecordset& rs) {
        QString nome;
        if (bPrimaColonna) {
            nome = VariantToStr(rs.GetFieldValue(0), 2);
        } else {
            nome = DbField(rs, strCampo);
            bPrimaColonna = rs.GetFieldCount() == 1;
        }
        if (nome != QLatin1String("NULL")) nomi << std::move(nome);
    });
    // Sorted as the list keeps its items, equal names in the order read; the entry that starts
    // with blanks goes before every name not sorting before it. The items go in whole, at once.
    const auto minore = [](const QString& x, const QString& y) { return QString::compare(x, y, Qt::CaseInsensitive) < 0; };
    QStringList voci;
    voci.reserve(nomi.size() + 1);
    for (const int i : OrdineNomi(nomi))
        voci << nomi.at(i);
    // The binary search needs the names in the order that minore defines, which OrdineNomi must
    // therefore share. The place found is usually 0, but an empty name sorts before the blanks and
    // moves the entry to 1, which is why the colour below goes by nNoFiltro and not by 0.
    const int nNoFiltro = int(std::lower_bound(voci.cbegin(), voci.cend(), NO_FILTRO, minore) - voci.cbegin());
    voci.insert(nNoFiltro, NO_FILTRO);
    pCombo->InsertItems(0, voci, 1, {}, TRUE);
    pCombo->SetItemTextColor(nNoFiltro, RGB(45, 147, 29));
    // Leaves nothing chosen; selecting the stored filter is the caller's task.
    pCombo->setCurrentIndex(-1);
}

void ArchivioBase::RiempiComboCodici(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampoNome,
                                     const QString& strCampoId, int nLargNome, int nLargCodice)
{
    RiempiComboCodiciInBlocco(pCombo, strSql, strCampoNome, strCampoId, nLargNome, nLargCodice);
}

// Works on a plain QComboBox as well: the cast then gives null, and the entries show one column
// without colour or bold. bCodicePrima decides which of text and code is the item's own text, the
// other going to column 1.
void ArchivioBase::ImpostaComboCodici(QComboBox* pCombo, std::initializer_list<std::pair<const char*, const char*>> voci,
                                      bool bCodicePrima, int nLarg0, int nLarg1)
{
    auto* qs = qobject_cast<QS_ComboBox*>(pCombo);
    pCombo->clear();
    if (qs) {
        qs->SetColumnCount(2);
        qs->SetColumnWidth(0, nLarg0);
        qs->SetColumnWidth(1, nLarg1);
    }
    for (const auto& [testo, codice] : voci) {
        const QString t = QString::fromUtf8(testo), c = QString::fromUtf8(codice);
        // The code is the item's data whichever column shows it, so CodiceCombo and
        // SelezionaCodice work with either layout.
        pCombo->addItem(bCodicePrima ? c : t, c);
        const int i = pCombo->count() - 1;
        if (qs) {
            qs->SetItemText(i, 1, bCodicePrima ? t : c);
            qs->SetItemBold(i, TRUE);
        }
    }
    if (qs && pCombo->count() > 0) qs->SetItemTextColor(0, RGB(45, 147, 29));
}

// The code is kept as item text and data in a column one unit wide, so the clerk in practice reads
// the text in column 1.
void ArchivioBase::RiempiComboCodice(QS_ComboBox* pCombo, std::initializer_list<VoceCodice> voci)
{
    pCombo->clear();
    pCombo->SetColumnCount(2);
    pCombo->SetColumnWidth(0, 1);
    pCombo->SetColumnWidth(1, 60);
    int i = 0;
    for (const VoceCodice& v : voci) {
        pCombo->addItem(QString::fromUtf8(v.codice), QString::fromUtf8(v.codice));
        pCombo->SetItemText(i, 1, QString::fromUtf8(v.testo));
        pCombo->SetItemBold(i, TRUE);
        // Colour 0 means no colour asked for, so black, whose RGB value is also 0, cannot be
        // requested explicitly.
        if (v.colore) pCombo->SetItemTextColor(i, v.colore);
        ++i;
    }
}

void ArchivioBase::CreaDateFiltro(QBoxLayout* riga, QS_DateCtrl*& pDal, QS_DateCtrl*& pAl)
{
    AddControl(riga, IDC_ETICHETTA_DAL, CtrlKind::Static, QStringLiteral("Dal:"));
    pDal = Place(riga, new QS_DateCtrl, IDC_DAL);
    AddControl(riga, IDC_ETICHETTA_AL, CtrlKind::Static, QStringLiteral("All:"));
    pAl = Place(riga, new QS_DateCtrl, IDC_AL);
    for (QS_DateCtrl* d : {pDal, pAl})
        d->setMinimumWidth(120);
}

// These codes are the ones CriterioData and DataDaRiempire compare with: 0 matches no case of
// CriterioData and so gives no condition, and 3 is the range read from the two date boxes.
// Renumbering an entry means changing all three.
void ArchivioBase::RiempiComboData(QS_ComboBox* pCombo)
{
    RiempiComboCodice(pCombo, {{"0", "  *** NO FILTRO ***", RGB(45, 147, 29)},
                               {"1", "Ultimo mese"},
                               {"2", "Ultimo anno"},
                               {"3", "Dal - al ..."}});
}

// An empty string stands for a null combo as well as for no selection. SelezionaCodice accepts
// that same empty string, so a stored choice survives the round trip.
QString ArchivioBase::CodiceCombo(const QComboBox* pCombo)
{
    const int i = pCombo ? pCombo->currentIndex() : -1;
    return i < 0 ? QString() : pCombo->itemData(i).toString();
}

void ArchivioBase::SelezionaCodice(QComboBox* pCombo, const QString& strCodice)
{
    // findData answers -1 for a code that is not in the combo, so an unknown code clears the
    // selection just as an empty one does.
    pCombo->setCurrentIndex(strCodice.isEmpty() ? -1 : pCombo->findData(strCodice));
}

// Adds up the rows in the list, not those the cap left out. The stored number is preferred and the
// text is parsed when there is none; empty cells and texts that are not numbers count as nothing.
double ArchivioBase::SommaColonna(int nColonna) const
{
    double t = 0;
    for (int i = 0; i < m_pLista->GetItemCount(); ++i) {
        double x = 0;
        if (m_pLista->GetItemValue(i, nColonna, x)) {
            t += x;
            continue;
        }
        const QString v = m_pLista->GetItemText(i, nColonna);
        if (!v.isEmpty() && IsNumber(v)) t += StrToDouble(v);
    }
    return t;
}

// Spares a read when the new filter contains the old one, since whatever matches the longer text
// matched the shorter too: from "ros" to "ross" the listed rows are enough, from "ros" to "rob"
// they are not. False tells the caller to read again. The list must hold every row of the old
// filter, because rows left out by the cap are not looked at.
bool ArchivioBase::RestringiLista(const QString& strPrima, const QString& strOra, const std::function<bool(int)>& resta)
{
    if (strPrima.isEmpty() || strOra == strPrima || !strOra.contains(strPrima)) return false;
    // Goes from the last row up, so that a deletion does not shift the rows still to be tested.
    for (int i = m_pLista->GetItemCount() - 1; i >= 0; --i)
        if (!resta(i)) m_pLista->DeleteItem(i);
    m_nRighe = m_pLista->GetItemCount();
    return true;
}

// A date box shows some day even when none was entered; m_bDataImpostata tells the two apart, and
// an unset box gives a null date instead of the day it shows.
void ArchivioBase::LeggiDateFiltro(const QS_DateCtrl* pDal, const QS_DateCtrl* pAl, COleDateTime& dtDal,
                                   COleDateTime& dtAl)
{
    for (auto [ctrl, dt] : {std::pair{pDal, &dtDal}, std::pair{pAl, &dtAl}}) {
        if (ctrl->m_bDataImpostata) {
            const QDate d = ctrl->date();
            *dt = COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
        } else {
            dt->SetStatus(COleDateTime::null);
        }
    }
}

// The reverse of LeggiDateFiltro. For a date that is not valid the box keeps the day it had and is
// just marked as unset.
void ArchivioBase::ScriviDateFiltro(QS_DateCtrl* pDal, QS_DateCtrl* pAl, const COleDateTime& dtDal,
                                    const COleDateTime& dtAl)
{
    for (auto [ctrl, dt] : {std::pair{pDal, &dtDal}, std::pair{pAl, &dtAl}}) {
        const bool bData = dt->GetStatus() == COleDateTime::valid;
        if (bData) ctrl->setDate(QDate(dt->GetYear(), dt->GetMonth(), dt->GetDay()));
        ctrl->m_bDataImpostata = bData ? 1 : 0;
        ctrl->UpdateFormat();
    }
}

// Falls back on the day the box shows when the date is not set, so a range can be built even if
// one end was not entered.
QDate ArchivioBase::GiornoFiltro(const COleDateTime& dt, const QS_DateCtrl* pCtrl)
{
    return dt.GetStatus() == COleDateTime::valid ? QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay())
                                                 : pCtrl->date();
}

// For the range the test is whether its end is known, not whether the choice changed: passing from
// 1 to 3 with no end date does not refill yet, while 3 again with an end date does. For the other
// codes only a different choice calls for a read.
bool ArchivioBase::DataDaRiempire(const QString& strPrima, const QString& strOra, const COleDateTime& dtAl)
{
    if (strOra == QLatin1String("3")) return dtAl.GetStatus() == COleDateTime::valid;
    return strOra != strPrima;
}

void ArchivioBase::CambioDateFiltro(COleDateTime& dtDal, COleDateTime& dtAl, QS_DateCtrl* pDal,
                                    QS_DateCtrl* pAl, const std::function<void()>& riempi)
{
    // Copies are taken first because dtDal and dtAl must be the members that UpdateData writes;
    // with other variables the comparison below would find no change and the list would not be
    // refilled.
    const COleDateTime dal = dtDal, al = dtAl;
    UpdateData(TRUE);
    if (dtDal == dal && dtAl == al) return;
    // With a change made and the end still unset, the end box is taken at the day it shows; the
    // second UpdateData brings that day into dtAl before riempi reads it.
    if (!pAl->m_bDataImpostata) {
        pAl->m_bDataImpostata = 1;
        pAl->UpdateFormat();
        UpdateData(TRUE);
    }
    riempi();
    pDal->update();
    pAl->update();
}

// The pointers are used directly, so each identifier must belong to a control already created.
void ArchivioBase::AbilitaControlli(std::initializer_list<int> ids, bool bAbilita)
{
    for (int id : ids)
        GetDlgItem(id)->setEnabled(bAbilita);
}

void ArchivioBase::AvviaTimerFiltro(UINT_PTR nIDEvent, UINT nElapse)
{
    // Values the program itself writes into the boxes also raise change events; they must not
    // start a fill as the clerk's typing does.
    if (InScrittura()) return;
    if (SetTimer(nIDEvent, nElapse) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
}

// The list has two readers: OnTimer takes these identifiers as filter changes to be saved, and
// EseguiEditor suspends those still pending while an editor is open.
void ArchivioBase::ImpostaTimerFiltri(std::initializer_list<UINT_PTR> ids)
{
    m_timerFiltri.assign(ids.begin(), ids.end());
}

void ArchivioBase::ScriviControlli()
{
    UpdateData(FALSE); // guarded by the dialog layer: not the user's changes
}

// With 300 rows listed and 40 left out the text reads "300 di 340"; with none left out it is the
// plain number.
QString ArchivioBase::TestoNumeroRighe(int nShown) const
{
    if (m_nRigheEscluse <= 0) return FormatInt(nShown);
    return QStringLiteral("%1 di %2").arg(FormatInt(nShown), FormatInt(nShown + m_nRigheEscluse));
}

namespace {

// A box of the footer shows what the program counted or added up: the clerk reads it, never
// types into it.
void SolaLetturaPiede(QWidget* pCasella)
{
    // QS_Edit is tested first so that its own SetReadOnly is the one used where the box is of that
    // kind.
    if (auto* q = qobject_cast<QS_Edit*>(pCasella))
        q->SetReadOnly(TRUE);
    else if (auto* e = qobject_cast<QLineEdit*>(pCasella))
        e->setReadOnly(true);
}

} // namespace

void ArchivioBase::LarghezzaConteggio(QWidget* pCasella)
{
    if (!pCasella) return;
    // The figures and the frame, with room to spare for a wider face.
    pCasella->setFixedWidth(pCasella->fontMetrics().horizontalAdvance(QStringLiteral("000.000 di 000.000")) + 16);
    SolaLetturaPiede(pCasella);
}

// The box starts hidden and AggiornaConteggioTaglio shows it once some rows have been left out.
void ArchivioBase::CreaConteggioTaglio(QBoxLayout* pRiga)
{
    auto* e = Place(pRiga, new QS_Edit, IDC_CONTEGGIO_TAGLIO);
    LarghezzaConteggio(e);
    e->setAlignment(Qt::AlignRight);
    e->setVisible(false);
    m_pConteggioTaglio = e;
}

void ArchivioBase::AggiornaConteggioTaglio()
{
    auto* e = qobject_cast<QLineEdit*>(m_pConteggioTaglio);
    // An archive that did not call CreaConteggioTaglio has no such box, and the count is simply
    // not shown.
    if (!e) return;
    e->setText(TestoNumeroRighe(m_pLista->GetItemCount()));
    e->setVisible(m_nRigheEscluse > 0);
}

void ArchivioBase::CasellaTotale(QWidget* pCasella, int nLarghezza)
{
    if (!pCasella) return;
    pCasella->setFixedWidth(nLarghezza);
    if (auto* e = qobject_cast<QLineEdit*>(pCasella)) e->setAlignment(Qt::AlignRight);
    SolaLetturaPiede(pCasella);
}

void ArchivioBase::ImpostaSelezione(const QString& strNome, const QString& strID)
{
    m_strSelNome = strNome;
    m_strSelID = strID;
}

int ArchivioBase::RigaCorrente() const
{
    return m_pLista ? m_pLista->m_nCurItem : -1;
}

// The commands take an empty identity to mean that no row is current, and turn to
// OnBnClickedNuovo.
QString ArchivioBase::IdCorrente() const
{
    return m_pLista ? m_pLista->GetItemText(RigaCorrente(), 0) : QString();
}

void ArchivioBase::ApplicaModoSelezione()
{
    // The button appears when the archive was opened to pick a record, the same test by which a
    // double click confirms instead of editing.
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setVisible(m_nSeleziona > 0);
}

BOOL ArchivioBase::OnInitDialog()
{
    // Stays in force through the base class's set-up, so that boxes receiving their first values
    // are treated as written by the program.
    ScritturaControlli guard(*this);
    CDialog::OnInitDialog();
    return TRUE;
}

// The one path by which the list is filled, both for the first time and after a filter change;
// timers that belong to neither case go to the base class.
void ArchivioBase::OnTimer(UINT_PTR nIDEvent)
{
    const bool bFiltro =
        std::find(m_timerFiltri.begin(), m_timerFiltri.end(), nIDEvent) != m_timerFiltri.end();
    if (nIDEvent != kTimerPrimo && !bFiltro) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer repeats until killed, and one fill is wanted. The boxes are then read before
    // CaricaLista, which works from the members.
    KillTimer(nIDEvent);
    UpdateData(TRUE);
    // The office sees the first rows while the rest are read, when the list's order lets the
    // first rows read be the first shown.
    const int nColonna = m_pLista->GetSortColumn();
    // Early painting is allowed on an empty list that is unsorted or sorted ascending on the very
    // column the read follows. In any other order the final Resort would move the rows already
    // shown.
    if (nIDEvent == kTimerPrimo && isVisible() && m_pLista->GetItemCount() == 0 &&
        (nColonna < 0 || (nColonna == OrdineLettura() && m_pLista->IsSortAscending())))
        m_nPrimaSchermata = RigheSchermata();
    {
        // Only this fill paints its first screen, however it ends.
        const std::unique_ptr<int, void (*)(int*)> fine(&m_nPrimaSchermata, [](int* n) { *n = 0; });
        // A file rewritten under the read is told once the read ends, by DopoGestore; one found
        // rewritten before is told by the reads themselves.
        std::optional<CDaoException::HoldFileChanged> trattieni;
        if (theApp.m_pDB && !theApp.m_pDB->IsFileRewritten()) {
            trattieni.emplace();
            m_bCambioTrattenuto = true;
        }
        // While this is on, DopoGestore returns at once, so a handler that ends during the fill
        // does not judge a half-read list. The old value comes back on an exception too.
        const QScopedValueRollback<bool> inLettura(m_bInLettura, true);
        CaricaLista();
    }
    // Comes after the fill: if CaricaLista throws, the new filters are not stored. The first fill
    // has nothing new to store.
    if (bFiltro) SalvaFiltri();
    ScriviControlli();
    AggiornaTotali();
    // Sorting precedes the selection, so that row 0 is the top row as the clerk sees it and not
    // the first one read.
    m_pLista->Resort();
    m_pLista->DeselectAll();
    m_pLista->SelectItem(0, FALSE);
    m_pLista->m_nCurItem = m_pLista->GetItemCount() > 0 ? 0 : -1;
    MostraDettaglio(m_pLista->m_nCurItem);
}

// Checks, once a handler has ended, that the rows still belong to the file now on disk. An empty
// list mixes nothing and is not checked, unless the fill held back a notice of change, which must
// still be told.
void ArchivioBase::DopoGestore()
{
    if (m_bInLettura) return; // the fill's own end decides
    // The flag is taken and cleared before the tests below, so a return by any of them does not
    // leave it on for a later handler.
    const bool bTrattenuto = std::exchange(m_bCambioTrattenuto, false);
    CDaoDatabase* db = theApp.m_pDB;
    if (!m_pLista || !db || !db->IsOpen() || (!bTrattenuto && m_pLista->GetItemCount() == 0)) return;
    // CheckFileMark throws when the file has changed; coming back normally means the list can
    // stay, and control passes the catch only in the other case.
    try {
        db->CheckFileMark();
        return;
    } catch (const CDaoException&) {
    }
    m_pLista->DeleteAllItems();
    m_pLista->m_nCurItem = -1;
    // The footer and the detail follow the empty list; what they would read again fails alike.
    try {
        AggiornaTotali();
        MostraDettaglio(-1);
    } catch (const CDaoException&) {
    }
    // The exception is built just to show its message through ReportError; it is not thrown.
    CDaoException(DAOERR_FILE_CHANGED,
                  QStringLiteral("Il database %1 è cambiato mentre il programma ne leggeva i dati: un altro "
                                 "programma lo ha riscritto (un altro file copiato sopra di esso). L'elenco non si "
                                 "mostra, perché unirebbe i dati di due file diversi.\n\nChiudere il programma e "
                                 "riaprirlo per lavorare sul database che ora si trova al suo posto.")
                      .arg(db->GetName()))
        .ReportError();
}

// One row is added for the one cut off at the bottom: a viewport 400 high with rows of 24 gives 16
// + 1 = 17. The lower limit of 1 keeps a section size of 0 from dividing by zero.
int ArchivioBase::RigheSchermata() const
{
    const int nAltezza = std::max(1, m_pLista->verticalHeader()->defaultSectionSize());
    return m_pLista->viewport()->height() / nAltezza + 1;
}

// Meant to be asked repeatedly during a fill: it answers true on the one call where the list has
// reached a screenful, and clearing the counter makes later calls return false straight away.
bool ArchivioBase::PrimaSchermata(QS_ListFill& riempimento)
{
    if (m_nPrimaSchermata <= 0 || m_pLista->GetItemCount() < m_nPrimaSchermata) return false;
    m_nPrimaSchermata = 0;
    riempimento.Flush();
    // The window shows already: its list is painted now, whatever the fill holds back.
    const bool bAggiorna = m_pLista->updatesEnabled();
    m_pLista->setUpdatesEnabled(true);
    // repaint draws at once, whereas update would wait for the event loop, which does not run
    // while the read goes on. The previous state of updates is then restored for the rest of the
    // fill.
    m_pLista->viewport()->repaint();
    m_pLista->setUpdatesEnabled(bAggiorna);
    return true;
}

void ArchivioBase::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pItem = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    m_pLista->m_nCurItem = pItem->iItem;
    m_pLista->viewport()->update();
    MostraDettaglio(m_pLista->m_nCurItem);
    *pResult = 0;
}

void ArchivioBase::OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult)
{
    Q_UNUSED(pNMHDR);
    *pResult = 0;
    if (m_nSeleziona > 0)
        OnOK();
    else
        OnBnClickedModifica();
}

// Keys are taken before the controls see them. Esc is swallowed where m_bEscChiude is off; Enter
// edits the current row when the list has the focus and elsewhere moves to the next field; F10
// confirms in archives that enable it.
BOOL ArchivioBase::PreTranslateMessage(MSG* pMsg)
{
    if (IsTasto(pMsg, VK_ESCAPE) && !m_bEscChiude) return TRUE;
    if (IsTasto(pMsg, VK_RETURN)) {
        if (m_pLista && m_pLista->hasFocus()) {
            OnBnClickedModifica();
            return TRUE;
        }
        return InvioAlCampoSuccessivo(this, pMsg);
    }
    if (m_bF10Ok && IsTasto(pMsg, VK_F10)) {
        OnOK();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- Document archives ----

QString ArchivioBase::TitoloEditor(Comando comando, int nItem) const
{
    switch (comando) {
    case Comando::Nuovo:
        return QStringLiteral("Nuovo");
    case Comando::Duplica:
        return QStringLiteral("Duplica -> %1").arg(NomeRiga(nItem));
    case Comando::Modifica:
        break;
    }
    return QStringLiteral("Modifica -> %1").arg(NomeRiga(nItem));
}

QString ArchivioBase::TitoloDocumento(const QString& strComando, const QString& strNumero, const QString& strData,
                                      const QString& strCliente)
{
    // The four texts are replaced in a single pass, so a percent sign with a digit in a client's
    // name stays as it is.
    return QStringLiteral("%1 <<  %2 del %3 a %4 >> ").arg(strComando, strNumero, strData, strCliente);
}

// Prepares a read that may be cut at kMaxRighe. A table within the cap keeps its statement; a
// larger one is read newest first, so that the rows cut are the oldest. strSql must not have an
// ORDER BY of its own, since one is appended. The flags set here hold for the next LeggiLimitata,
// which restores the order and clears them.
QString ArchivioBase::LetturaLimitata(const QString& strSql, const QString& strTabella, const QString& strData,
                                      const QString& strId, bool bFiltri)
{
    m_bPiuRecentiPrima = false;
    m_nTuttiSenzaFiltri = -1;
    // The table's own count, with no filter: no search, the smallest index read through. A failed
    // count has had its box, and the read keeps its own order.
    const DbRow n = DbReadRow(theApp.m_pDB, QStringLiteral("SELECT Count(*) AS N FROM ") + strTabella,
                              {QStringLiteral("N")});
    // A count that failed is taken as 0, which falls under the cap and leaves the statement alone.
    const int nTabella = n.status == DbRow::Found ? StrToInt(n.values.value(0)) : 0;
    if (nTabella <= kMaxRighe) return strSql;
    m_bPiuRecentiPrima = true;
    // The table's count equals the rows of the read just when nothing filters them; otherwise -1
    // stays, meaning not known.
    if (!bFiltri) m_nTuttiSenzaFiltri = nTabella;
    return strSql + QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(strData, strId);
}

// For fills that go on reading past the cap: each call at the limit counts one more row left out.
// The counter only grows here, so it must be 0 when a fill begins.
bool ArchivioBase::RigaOltreLimite()
{
    if (m_pLista->GetItemCount() < kMaxRighe) return false;
    ++m_nRigheEscluse;
    return true;
}

// Runs the read, handing rows to riga until the cap is reached. In the Conta mode the read stops
// there and pTutti receives listed plus left out; in the other cases it receives -1. If the cap
// were 1000 and an unfiltered table held 1250, 250 rows would be left out and the total would be
// 1250.
int ArchivioBase::LeggiLimitata(const QString& strSql, AlLimite alLimite,
                                const std::function<bool(CDaoRecordset&)>& riga, int* pTutti)
{
    int nTutti = -1;
    const int n = DbForEachRow(theApp.m_pDB, strSql, [&](CDaoRecordset& rs) {
        if (alLimite == AlLimite::Conta && m_pLista->GetItemCount() >= kMaxRighe) {
            // Only a read LetturaLimitata ordered can be cut (a table that holds more than the
            // cap). Where nothing filters, every record of the table is a row of the read: the
            // rows left are the table's count less those listed (the record in hand at least).
            // Else they are counted as the statement goes on, none of them read: its one search,
            // with no second pass over every row to count them first.
            m_nRigheEscluse = 1;
            // The count was taken by an earlier statement and may no longer agree with the read;
            // the record in hand proves that at least one row is left out.
            if (m_nTuttiSenzaFiltri >= 0) {
                m_nRigheEscluse = std::max(m_nTuttiSenzaFiltri - m_pLista->GetItemCount(), 1);
            } else if (m_bPiuRecentiPrima) {
                // The loop starts on the record in hand and counts it, so the 1 set above must go
                // first: with three records left, this one included, the result is 3.
                m_nRigheEscluse = 0;
                for (; !rs.IsEOF(); rs.MoveNext())
                    ++m_nRigheEscluse;
            }
            nTutti = m_pLista->GetItemCount() + m_nRigheEscluse;
            return false;
        }
        return riga(rs);
    });
    // Both flags are used up here, so a later read that did not go through LetturaLimitata is
    // neither counted nor reordered by mistake.
    m_nTuttiSenzaFiltri = -1;
    if (std::exchange(m_bPiuRecentiPrima, false)) {
        // Newest first into the identities ascending, the order of a read without one.
        const int nRighe = m_pLista->GetItemCount();
        std::vector<std::pair<qlonglong, int>> chiavi(static_cast<size_t>(nRighe));
        for (int i = 0; i < nRighe; ++i)
            chiavi[size_t(i)] = {m_pLista->GetItemText(i, 0).trimmed().toLongLong(), i};
        // Identities are compared as numbers, so 10 follows 9; one that is not a number becomes 0
        // and goes first, and the stable sort keeps equal keys in the order read. For identities
        // read as 9, 7, 8, ordine becomes 1, 2, 0: at each new place, the old row that goes there.
        std::stable_sort(chiavi.begin(), chiavi.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> ordine(static_cast<size_t>(nRighe));
        for (int i = 0; i < nRighe; ++i)
            ordine[size_t(i)] = chiavi[size_t(i)].second;
        m_pLista->ReorderItems(ordine);
        m_pLista->Resort();
    }
    AggiornaConteggioTaglio();
    if (pTutti) *pTutti = nTutti;
    return n;
}

// Asks just when the list is empty and a filter is on, since without a filter the archive itself
// has nothing to show and removing filters would not help.
void ArchivioBase::ChiediEliminaFiltri(const QString& strTesto, bool bFiltroAttivo)
{
    if (m_pLista->GetItemCount() > 0 || !bFiltroAttivo) return;
    // The footer and the detail panel say what the list behind the question shows: nothing.
    m_pLista->m_nCurItem = -1;
    AggiornaTotali();
    MostraDettaglio(-1);
    if (AfxMessageBox(strTesto, MB_YESNO | MB_ICONQUESTION) == IDYES) OnBnClickedEliminaFiltri();
}

// Finds a row again after something may have moved it, such as a sort or a refill: the identity is
// stable, the row number is not. Gives -1 for an empty identity or a record no longer listed.
int ArchivioBase::RigaDiId(const QString& strID) const
{
    if (strID.isEmpty()) return -1;
    for (int i = 0; i < m_pLista->GetItemCount(); ++i)
        if (m_pLista->GetItemText(i, 0) == strID) return i;
    return -1;
}

bool ArchivioBase::PuoEliminare(const QString& strID)
{
    // RifiutoElimina answers with the reason against the deletion, an empty text meaning that
    // there is none.
    const QString strRifiuto = RifiutoElimina(strID);
    if (strRifiuto.isEmpty()) return true;
    AfxMessageBox(strRifiuto, MB_OK);
    return false;
}

// OnBnClickedElimina takes 0 as success and keeps the row on anything else, so a replacement for
// this step must answer in the same way.
int ArchivioBase::EseguiElimina(const QString& strID)
{
    return DbExecute(theApp.m_pDB, SqlElimina(strID));
}

int ArchivioBase::EseguiInTransazione(const QStringList& sqls)
{
    return DbExecuteInTransaction(theApp.m_pDB, sqls);
}

INT_PTR ArchivioBase::EseguiEditor(EditorBase& editor)
{
    std::vector<UINT_PTR> fermati;
    // DoModal runs its own event loop, in which a pending filter timer would fire and refill the
    // list beneath the editor. Those actually pending are stopped and noted, so that no others are
    // started afterwards.
    for (UINT_PTR id : m_timerFiltri)
        if (IsTimerPending(id)) {
            KillTimer(id);
            fermati.push_back(id);
        }
    const INT_PTR nRisultato = editor.DoModal();
    // The filter typed before the command still takes effect, after the row was written.
    for (UINT_PTR id : fermati)
        SetTimer(id, 1000);
    return nRisultato;
}

// ---- Nuovo, Duplica, Modifica, Elimina ----

void ArchivioBase::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    // m_strIDCarica names the record to load, m_strID the one being edited. For a copy the second
    // is left as CreaEditor gave it, so the editor loads the old record without taking over its
    // identity.
    const QString strID = m_pLista->GetItemText(nItem, 0);
    editor.m_strIDCarica = strID;
    if (!bDuplica) editor.m_strID = strID;
}

// Also the way out of Duplica, Modifica and Elimina when no row is current. Both identities are
// cleared, so the editor has nothing to load and nothing to overwrite.
void ArchivioBase::OnBnClickedNuovo()
{
    std::unique_ptr<EditorBase> ed = CreaEditor();
    ed->m_strTitolo = TitoloEditor(Comando::Nuovo, -1);
    ed->m_strID.clear();
    ed->m_strIDCarica.clear();
    AggiungiDaEditor(*ed, false, -1);
}

// Common end of Nuovo and Duplica: runs the editor and, on OK, gives the new record a row built
// from the editor's fields. DopoEditor and the selection that follows run after a cancel too, with
// nNuova still at -1.
void ArchivioBase::AggiungiDaEditor(EditorBase& editor, bool bDuplica, int nItemCopiato)
{
    // The copied row may have moved while the editor was open: found again by its identity.
    const QString strIDCopiato = nItemCopiato >= 0 ? m_pLista->GetItemText(nItemCopiato, 0) : QString();
    const INT_PTR nRisultato = EseguiEditor(editor);
    int nNuova = -1;
    if (nRisultato == IDOK) {
        const int nCount = m_pLista->GetItemCount();
        nNuova = nCount;
        if (m_bArchivioDocumenti) {
            const PostoRiga posto = bDuplica ? m_postoCopia : m_postoNuovo;
            const int nCopiato = posto == PostoRiga::RigaCopiata ? RigaDiId(strIDCopiato) : -1;
            if (posto == PostoRiga::Coda) {
                nNuova = nCount;
                ++m_nRighe;
            } else {
                // A copy goes to the place of the row copied and pushes that one down: copied row
                // at 3, new row at 3, old one at 4. If the copied row is gone, or another place
                // was asked for, m_nRighe is used, held between 0 and the number of rows because
                // it may differ from what is listed.
                nNuova = std::clamp(nCopiato >= 0 ? nCopiato : m_nRighe, 0, nCount);
            }
            m_pLista->InsertItem(nNuova, editor.m_strID);
        } else {
            m_pLista->AddItem(nNuova, 0, editor.m_strID);
        }
        RigaDaEditor(nNuova, editor, true);
        ContiNuovaRiga(nNuova);
    }
    DopoEditor(editor, nRisultato);
    if (m_bArchivioDocumenti) {
        // The inserted row, alone, is the current one.
        m_pLista->setFocus();
        if (nNuova >= 0) {
            m_pLista->DeselectAll();
            m_pLista->SelectItem(nNuova, TRUE);
            m_pLista->m_nCurItem = nNuova;
            m_pLista->EnsureVisible(nNuova);
        }
    } else {
        SelezionaDopoAggiunta(bDuplica);
    }
    AllineaDopoComando();
}

// Last step of the commands that change the list. With five rows left, a current row of 5 becomes
// 4; on an empty list the value comes down to -1, and the detail is asked for no row.
void ArchivioBase::AllineaDopoComando()
{
    // One current row, selected alone; the footer and the panel follow the list.
    const int n = m_pLista->GetItemCount();
    int nItem = m_pLista->m_nCurItem;
    if (nItem >= n) nItem = n - 1;
    m_pLista->DeselectAll();
    if (nItem >= 0) {
        m_pLista->SelectItem(nItem, FALSE);
        m_pLista->EnsureVisible(nItem);
    }
    // Written again after the selection calls, which may themselves have moved the current row.
    m_pLista->m_nCurItem = nItem;
    m_pLista->viewport()->update();
    AggiornaConteggioTaglio();
    if (m_bPiedeDopoComando) AggiornaTotali();
    MostraDettaglio(nItem);
}

// Used by the archives that are not of documents, where AggiungiDaEditor appends at the end: the
// last row is the new one. It is called after a cancelled editor as well.
void ArchivioBase::SelezionaDopoAggiunta(bool bDuplica)
{
    Q_UNUSED(bDuplica);
    m_pLista->setFocus();
    m_pLista->DeselectAll();
    m_pLista->SelectItem(m_pLista->GetItemCount() - 1, TRUE);
    m_pLista->EnsureVisible(m_pLista->m_nCurItem);
}

void ArchivioBase::OnBnClickedDuplica()
{
    const int nItem = RigaCorrente();
    if (IdCorrente().isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    std::unique_ptr<EditorBase> ed = CreaEditor();
    ed->m_strTitolo = TitoloEditor(Comando::Duplica, nItem);
    EditorDaRiga(nItem, *ed, true);
    AggiungiDaEditor(*ed, true, nItem);
}

void ArchivioBase::OnBnClickedModifica()
{
    // The identity is kept before the editor opens, because afterwards the row number may belong
    // to another record.
    const QString strID = IdCorrente();
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    const int nItem = RigaCorrente();
    std::unique_ptr<EditorBase> ed = CreaEditor();
    ed->m_strTitolo = TitoloEditor(Comando::Modifica, nItem);
    EditorDaRiga(nItem, *ed, false);
    const INT_PTR nRisultato = EseguiEditor(*ed);
    if (nRisultato == IDOK) {
        // The row of the edited record, wherever it stands now; none when a refill left it out.
        const int nRiga = RigaDiId(strID);
        if (nRiga >= 0) {
            m_pLista->m_nCurItem = nRiga;
            RigaDaEditor(nRiga, *ed, false);
        }
        // DopoModifica precedes AllineaDopoComando so that whatever it changes in the list is
        // already there when footer and detail are refreshed. DopoEditor, further down, runs after
        // a cancel too.
        DopoModifica(*ed);
        AllineaDopoComando();
    }
    DopoEditor(*ed, nRisultato);
    m_pLista->setFocus();
}

// The checks go from the archive's own refusal, through the documents that use the record, to the
// clerk's confirmation, so the question is not put for a record that cannot go. The database is
// changed before the list, and a failed statement therefore leaves the row in view.
void ArchivioBase::OnBnClickedElimina()
{
    const int nItem = RigaCorrente();
    const QString strID = IdCorrente();
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    if (!PuoEliminare(strID)) return;
    // A text that is not empty names the uses of the record and stops the deletion with a notice.
    const QString strUsi = DocumentiCheUsano(strID);
    if (!strUsi.isEmpty()) {
        MostraAvviso(TestoNonCancellabile(strID, strUsi));
        return;
    }
    if (!ChiediConferma(TestoConfermaElimina(strID, NomeRiga(nItem)))) return;
    if (EseguiElimina(strID) != 0)
        return; // the warning box named the engine's error; the row stays
    m_pLista->DeleteItem(nItem);
    DopoElimina(strID, nItem);
    m_pLista->setFocus();
    m_pLista->DeselectAll();
    if (m_bArchivioDocumenti) {
        if (m_nRighe > 0) --m_nRighe;
        // The row above becomes current: after deleting row 4 it is row 3, after deleting row 0 it
        // is the new row 0. On a list left empty the minimum gives -1, which skips the selection.
        const int nVicina = std::min(std::max(nItem - 1, 0), m_pLista->GetItemCount() - 1);
        if (nVicina >= 0) m_pLista->SelectItem(nVicina, TRUE);
        m_pLista->m_nCurItem = nVicina;
    } else {
        m_pLista->SelectItem(m_pLista->GetItemCount() - 1, TRUE);
    }
    if (m_pLista->GetItemCount() == 0) m_pLista->m_nCurItem = -1;
    AllineaDopoComando();
}

void ArchivioBase::ImpostaBottoniDocumenti()
{
    ImpostaBottoni({{IDC_NUOVO, 1, 217},
                    {IDC_DUPLICA, 1, 222},
                    {IDC_MODIFICA, 1, 221},
                    {IDC_ELIMINA, 1, 223},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132}});
}
