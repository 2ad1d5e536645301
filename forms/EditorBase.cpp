#include "EditorBase.h"
#include "platform/dao/FileDatabase.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/dao/ExecuteOnRecord.h"
#include "platform/shell/ContaMessaggi.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/RicercaLista.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_ListCtrl.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

void ImpostaBottone(QWidget* pButton, int nPreset, int nIcon)
{
    if (auto* b = dynamic_cast<QS_Button*>(pButton)) {
        b->SetStylePreset(nPreset);
        b->SetIcon(nIcon, 0);
    }
}

void ImpostaTooltip(CDialog* pDlg, std::initializer_list<std::pair<int, QString>> tips)
{
    for (const auto& [id, t] : tips)
        if (QWidget* w = pDlg->GetDlgItem(id)) w->setToolTip(t);
}

bool ChiediConferma(const QString& strTesto)
{
    DlgMesage dlg;
    dlg.m_strMessaggio = strTesto;
    dlg.m_nTipo = 0;
    return dlg.DoModal() == IDOK;
}

void MostraAvviso(const QString& strTesto)
{
    DlgMesage dlg;
    dlg.m_strMessaggio = strTesto;
    dlg.m_nTipo = 1;
    dlg.DoModal();
}

int ChiediChiusura(const QString& strTesto)
{
    DlgMesageConf dlg;
    dlg.m_strMessaggio = strTesto;
    dlg.m_nTipo = 0;
    return int(dlg.DoModal());
}

int IndiceOrdinato(const QComboBox* pCombo, const QString& text)
{
    int i = 0;
    while (i < pCombo->count() && QString::compare(pCombo->itemText(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

int AggiungiOrdinato(QComboBox* pCombo, const QString& text)
{
    const int i = IndiceOrdinato(pCombo, text);
    pCombo->insertItem(i, text);
    return i;
}

namespace {

// Each text's key for the case-insensitive order, made once: a text all in ASCII compares as its
// lower-case bytes do (the same order QString::compare gives it); any other text has no key
// (null) and is compared as it is.
std::vector<QByteArray> ChiaviAscii(const QStringList& testi)
{
    std::vector<QByteArray> chiavi(size_t(testi.size()));
    for (qsizetype k = 0; k < testi.size(); ++k) {
        const QString& t = testi.at(k);
        QByteArray c(t.size(), Qt::Uninitialized);
        bool ascii = true;
        for (qsizetype i = 0; i < t.size() && ascii; ++i) {
            const char16_t u = t.at(i).unicode();
            ascii = u < 0x80;
            c[i] = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
        }
        if (ascii) chiavi[size_t(k)] = c.isNull() ? QByteArray("") : c;
    }
    return chiavi;
}

// Where AggiungiOrdinati puts each text; `inserisci` receives each gap (the item it goes before)
// with the places in `testi` of the texts that fill it, in order.
std::vector<int> PostiOrdinati(const QComboBox* pCombo, const QStringList& testi,
                               const std::function<void(int, const std::vector<int>&)>& inserisci)
{
    const auto minore = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // One by one, a text goes before the first item greater than it. The running maximum of the
    // items already there never decreases, so that first item is found by bisection even when
    // the list does not start sorted (a no-filter entry first).
    const int nEsistenti = pCombo->count();
    QStringList massimi;
    massimi.reserve(nEsistenti);
    for (int i = 0; i < nEsistenti; ++i) {
        const QString t = pCombo->itemText(i);
        massimi << ((i > 0 && minore(t, massimi.last())) ? massimi.last() : t);
    }
    // Equal texts keep their order, as successive insertions after the equal items would.
    std::vector<int> ordine(size_t(testi.size()));
    for (size_t k = 0; k < ordine.size(); ++k)
        ordine[k] = int(k);
    const std::vector<QByteArray> chiavi = ChiaviAscii(testi);
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const QByteArray& ca = chiavi[size_t(a)];
        const QByteArray& cb = chiavi[size_t(b)];
        if (!ca.isNull() && !cb.isNull()) return ca < cb;
        return minore(testi.at(a), testi.at(b));
    });

    std::vector<int> indici(ordine.size());
    std::vector<std::pair<int, std::vector<int>>> gruppi; // gap before item `first`, its texts in order
    for (size_t r = 0; r < ordine.size(); ++r) {
        const QString& t = testi.at(ordine[r]);
        const int taglio = int(std::upper_bound(massimi.cbegin(), massimi.cend(), t,
                                                [&](const QString& x, const QString& m) { return minore(x, m); }) -
                               massimi.cbegin());
        if (gruppi.empty() || gruppi.back().first != taglio) gruppi.push_back({taglio, {}});
        gruppi.back().second.push_back(ordine[r]);
        indici[size_t(ordine[r])] = taglio + int(r);
    }
    // From the last gap backwards, so that each gap's position still holds when it is filled.
    for (auto g = gruppi.rbegin(); g != gruppi.rend(); ++g)
        inserisci(g->first, g->second);
    return indici;
}

} // namespace

std::vector<int> AggiungiOrdinati(QComboBox* pCombo, const QStringList& testi)
{
    return PostiOrdinati(pCombo, testi, [&](int posto, const std::vector<int>& quali) {
        QStringList t;
        t.reserve(qsizetype(quali.size()));
        for (int k : quali)
            t << testi.at(k);
        if (auto* qs = qobject_cast<QS_ComboBox*>(pCombo))
            qs->InsertItems(posto, t, 0, {}); // whole items, one insertion
        else
            pCombo->insertItems(posto, t);
    });
}

std::vector<int> AggiungiOrdinati(QS_ComboBox* pCombo, const QStringList& testi, const QStringList& colonna1)
{
    return PostiOrdinati(pCombo, testi, [&](int posto, const std::vector<int>& quali) {
        QStringList t, c;
        t.reserve(qsizetype(quali.size()));
        c.reserve(qsizetype(quali.size()));
        for (int k : quali) {
            t << testi.at(k);
            c << colonna1.value(k);
        }
        pCombo->InsertItems(posto, t, 1, c);
    });
}

bool IsTasto(const MSG* pMsg, int vk)
{
    if (pMsg->wParam != WPARAM(vk)) return false;
    if (vk == VK_F10) return pMsg->message == WM_SYSKEYDOWN;
    return pMsg->message == WM_KEYDOWN;
}

BOOL InvioAlCampoSuccessivo(CDialog* pDlg, MSG* pMsg)
{
    QWidget* w = pMsg->hwnd ? pMsg->hwnd : pDlg->GetFocus();
    // A multi-line edit takes Enter as a line break.
    if (w && (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))) return FALSE;
    pDlg->NextDlgCtrl();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------

EditorBase::EditorBase(QWidget* pParent) : CDialog(pParent)
{
    MapClicked(IDOK, [this] { OnBnClickedOk(); });
    MapClicked(IDCANCEL, [this] { OnBnClickedCancel(); });
}

void ImpostaCornice(CDialog* pDlg)
{
    ImpostaBottone(pDlg->GetDlgItem(IDOK), 0, 160);
    ImpostaBottone(pDlg->GetDlgItem(ID_HELP), 0, 174);
    ImpostaBottone(pDlg->GetDlgItem(IDCANCEL), 0, 132);
    ImpostaTooltip(pDlg, {{IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")}});
}

void EditorBase::ImpostaCornice()
{
    ::ImpostaCornice(this);
}

void EditorBase::ApriRecord()
{
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        if (!m_strIDCarica.isEmpty()) Carica(m_strIDCarica);
        m_strIDCarica.clear();
        m_strID = QStringLiteral("0");
    } else {
        Carica(m_strID);
    }
}

void EditorBase::AvviaTimerRiempimento()
{
    if (SetTimer(kTimerRiempimento, 100) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
}

void EditorBase::TracciaModifiche(std::initializer_list<int> ids)
{
    // A box's change the base hears itself (OnCommand), by its value; a check box is the window's.
    for (int id : ids)
        if (qobject_cast<QAbstractButton*>(GetDlgItem(id))) MapClicked(UINT(id), [this] { SegnaModificato(); });
}

void EditorBase::SegnaModificato()
{
    if (!InScrittura() && IsInitialized()) m_bModificato = 1;
}

void EditorBase::ScriviControlli()
{
    UpdateData(FALSE); // guarded by the dialog layer: not the user's changes
}

namespace {

// Whether the database file at its path is still the one the program opened: a transaction begun
// and left compares the file's mark as a save's would, and its refusal is the save's ("La
// modifica non è stata salvata"). A file another program holds is said in the save's words too,
// before a check waits for it and speaks of a read. False after that box.
bool DatabaseAncoraQuello()
{
    if (!theApp.m_pDB || !theApp.m_pDB->IsOpen()) return true;
    try {
        VerificaFileLibero(theApp.m_pDB);
        CDaoTransaction prova(theApp.m_pDB);
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return false;
    }
    return true;
}

} // namespace

void EditorBase::OnBnClickedOk()
{
    // A database file replaced under the window takes no save: said once, as the save's failure,
    // before a check or a statement reads it and speaks of what it could not read.
    if (!DatabaseAncoraQuello()) return;
    if (!ConcludiCelle()) return;
    // A field the exchange refuses (too long) has had its box: nothing is saved.
    if (!UpdateData(TRUE)) return;
    // A number box holding a typo is refused before any check reads it. A stored figure left as
    // it was is saved again as it was; a new record (a copy too) takes only what the kinds take.
    if (!ControllaCaselleNumeri(this, m_strID.isEmpty() || m_strID == QLatin1String("0"))) return;
    if (!Controlla()) return;
    PreparaSalvataggio();
    ScriviControlli();
    if (SalvaRecord() != 0) return;
    UpdateData(TRUE);
    CDialog::OnOK();
}

namespace {

// The grids' cells and the dates still being typed, taken as Enter takes them: false when that
// had to speak.
bool ConcludiCelleEDate(QWidget* pFinestra)
{
    const int nBox = AfxMessageBoxCount();
    for (QS_ListCtrl* l : pFinestra->findChildren<QS_ListCtrl*>())
        l->EndInPlaceEdit();
    for (QS_DateCtrl* d : pFinestra->findChildren<QS_DateCtrl*>())
        d->ConcludiDigitazione();
    return AfxMessageBoxCount() == nBox;
}

} // namespace

bool EditorBase::ConcludiCelle()
{
    // A list's choice still being typed is the window's before it acts. A typed text that finds
    // no entry stops the command, and so does an entry whose settle changed other boxes or asked
    // something: the clerk sees it, and the next OK saves.
    for (QComboBox* c : findChildren<QComboBox*>())
        if (!ui::ConcludiSceltaDigitata(c)) return false;
    return ConcludiCelleEDate(this);
}

int EditorBase::SalvaRecord()
{
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        // A failed insert keeps the editor open with what was typed: nothing was saved.
        if (DBInserisci() != 0) return -1;
        m_strID = DBUltimoID();
        ScriviControlli();
        return 0;
    }
    return DBAggiorna() != 0 ? -1 : 0;
}

namespace {

// Whether the notification of control `w` may tell of a change the user made to what it holds. A
// line box tells of every change of its text (a program's too): only a typed one counts, which
// leaves the box marked as modified until the program writes it again. A list tells of the
// user's choices when they are settled; its typing, until then, is no change (given up by Esc it
// leaves the box as it was). Check boxes stay with their windows: some only choose what a print
// shows.
bool CambioDellUtente(const QWidget* w, UINT nCode)
{
    if (!w) return false;
    switch (nCode) {
    case EN_CHANGE:
        if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->isModified() && !le->isReadOnly();
        if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->document()->isModified();
        if (auto* te = qobject_cast<const QTextEdit*>(w)) return te->document()->isModified();
        return false;
    case CBN_SELCHANGE:
        return qobject_cast<const QComboBox*>(w) != nullptr;
    default:
        return false;
    }
}

// What a box holds, as the change flag compares it; none for a control that is no box.
std::optional<QString> ValoreCasella(const QWidget* w)
{
    if (auto* d = qobject_cast<const QS_DateCtrl*>(w)) return d->DisplayedText();
    if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(w)) return te->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        // A list of names may hold the same name twice (two clients): its entry counts too.
        if (c->isEditable()) return c->currentText();
        return QString::number(c->currentIndex()) + QLatin1Char('\n') + c->currentText();
    }
    return std::nullopt;
}

} // namespace

void EditorBase::DopoGestore()
{
    CDialog::DopoGestore();
    // What every box holds once a handler is done: what the user does next is compared with it.
    m_valoriNoti.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (GetDlgCtrlID(w) == 0 || w->window() != this) continue;
        if (std::optional<QString> v = ValoreCasella(w)) m_valoriNoti.insert(w, *v);
    }
}

bool EditorBase::ValoreCambiato(const QWidget* w) const
{
    const std::optional<QString> v = ValoreCasella(w);
    const auto noto = m_valoriNoti.constFind(w);
    return !v || noto == m_valoriNoti.cend() || *noto != *v;
}

template <class F> auto EditorBase::CambioDiCasella(QWidget* pCasella, F&& gestore)
{
    QPointer<QWidget> w(pCasella);
    const BYTE bPrima = m_bModificato;
    const auto noto = m_valoriNoti.constFind(w);
    const std::optional<QString> prima =
        noto != m_valoriNoti.cend() ? std::optional<QString>(*noto) : std::nullopt;
    // Raised before the window's handler runs, which may save and lower it again.
    if (ValoreCambiato(w)) SegnaModificato();
    const auto r = gestore();
    // A box that holds what it held, as the user left it or as its window put it back (the
    // window a special entry opened was cancelled, a question answered No), changed nothing,
    // whatever its window's handler did with the flag.
    if (!bPrima && prima && w && ValoreCasella(w) == prima) m_bModificato = bPrima;
    return r;
}

BOOL EditorBase::OnCommand(UINT nID, UINT nCode)
{
    QWidget* w = GetDlgItem(int(nID));
    if (!CambioDellUtente(w, nCode)) return CDialog::OnCommand(nID, nCode);
    return CambioDiCasella(w, [&] { return CDialog::OnCommand(nID, nCode); });
}

LRESULT EditorBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A date box reports only the user's changes.
    if (message != WM_QS_DATECHANGE) return CDialog::WindowProc(message, wParam, lParam);
    return CambioDiCasella(GetDlgItem(int(wParam)), [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

void EditorBase::OnBnClickedCancel()
{
    // A date still being typed is a change too: taken first, as a save would take it; a date it
    // refuses has had its box and the window stays. A list still being typed is not settled by
    // closing: it is a change the question asks about, and "Chiudi e SALVA" settles it as OK does.
    const bool bListaDigitata = ui::SceltaInCorso(this);
    if (!ConcludiCelleEDate(this)) return;
    if (!m_bModificato && !bListaDigitata) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (ChiediChiusura(m_strMessaggioChiusura)) {
    case 1:
        OnBnClickedOk();
        break;
    case 7:
        EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}

BOOL EditorBase::OnInitDialog()
{
    ScritturaControlli guard(*this);
    CDialog::OnInitDialog();
    // A click on OK leaves a cell being typed open, so that OK commits it itself and stops
    // when the cell is refused.
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setFocusPolicy(Qt::TabFocus);
    return TRUE;
}

void EditorBase::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    if (nIDEvent == kTimerRiempimento) {
        ScritturaControlli guard(*this);
        RiempiDopoApertura();
    }
    CDialog::OnTimer(nIDEvent);
}

BOOL EditorBase::PreTranslateMessage(MSG* pMsg)
{
    if (IsTasto(pMsg, VK_ESCAPE)) {
        OnBnClickedCancel();
        return TRUE;
    }
    if (IsTasto(pMsg, VK_RETURN)) {
        QWidget* w = pMsg->hwnd ? pMsg->hwnd : GetFocus();
        const int id = w ? GetDlgCtrlID(w) : 0;
        // Enter on Cancel asks as the button does, so no edit is dropped unasked.
        if (id == IDCANCEL && qobject_cast<QAbstractButton*>(w)) {
            OnBnClickedCancel();
            return TRUE;
        }
        if (m_bInvioPremeOk && id == IDOK && qobject_cast<QAbstractButton*>(w)) {
            OnBnClickedOk();
            return TRUE;
        }
        return InvioAlCampoSuccessivo(this, pMsg);
    }
    if (m_bF10Salva && IsTasto(pMsg, VK_F10)) {
        OnBnClickedOk();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- Statements from the column table ----

namespace {

// The column's name as a field of the result: "[NOTE]" is read as NOTE.
QString NomeCampo(const QString& strColonna)
{
    QString n = strColonna;
    return n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

} // namespace

ColonnaRecord ColonnaData(const QString& strColonna, COleDateTime* pData)
{
    ColonnaRecord c{strColonna};
    c.pData = pData;
    return c;
}

namespace {

bool DataValida(const COleDateTime* pData)
{
    return pData->GetStatus() == COleDateTime::valid;
}

QString TestoColonna(const ColonnaRecord& c)
{
    if (c.pMembro) return *c.pMembro;
    if (c.pData) return DataValida(c.pData) ? c.pData->Format(QStringLiteral("%d/%m/%y")) : QString();
    return c.testo ? c.testo() : QString();
}

QString ValoreSql(const ColonnaRecord& c)
{
    if (c.pMembro) return PrepareStrToDb(*c.pMembro, c.nTipo);
    if (c.pData)
        return DataValida(c.pData) ? PrepareStrToDb(c.pData->Format(QStringLiteral("%d/%m/%y")), 2)
                                   : QStringLiteral("NULL");
    return c.valoreSql ? c.valoreSql() : QStringLiteral("NULL");
}

} // namespace

std::optional<QString> EditorBase::TestoCampo(const std::vector<ColonnaRecord>& campi,
                                              const QString& strColonna)
{
    for (const ColonnaRecord& c : campi)
        if (NomeCampo(c.strColonna) == strColonna) return TestoColonna(c);
    return std::nullopt;
}

QString EditorBase::Campo(const QString& strColonna)
{
    return TestoCampo(ColonneRecord(), strColonna).value_or(QString());
}

int EditorBase::CaricaDaTabella(const QString& strID)
{
    const std::vector<ColonnaRecord> colonne = ColonneRecord();
    return DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(TabellaRecord(), SqlId(strID)),
                [&](CDaoRecordset& rs) {
                    for (const ColonnaRecord& c : colonne) {
                        if (c.pData) {
                            *c.pData = VariantToDate(rs.GetFieldValue(NomeCampo(c.strColonna)));
                            continue;
                        }
                        const QString v = DbField(rs, NomeCampo(c.strColonna), 2);
                        if (c.pMembro)
                            *c.pMembro = v;
                        else if (c.letto)
                            c.letto(v);
                    }
                });
}

QString EditorBase::SqlInserimento()
{
    QStringList colonne, valori;
    for (const ColonnaRecord& c : ColonneRecord()) {
        colonne << c.strColonna;
        valori << ValoreSql(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ( %3 )")
        .arg(TabellaRecord(), colonne.join(QStringLiteral(", ")), valori.join(QStringLiteral(" ,")));
}

QString EditorBase::SqlAggiornamento()
{
    m_bInAggiornamento = true;
    const std::vector<ColonnaRecord> colonne = ColonneRecord();
    m_bInAggiornamento = false;
    QStringList assegnazioni;
    for (const ColonnaRecord& c : colonne)
        assegnazioni << c.strColonna + QStringLiteral(" = ") + ValoreSql(c);
    return QStringLiteral("UPDATE %1 SET %2 WHERE ID = %3")
        .arg(TabellaRecord(), assegnazioni.join(QStringLiteral(", ")), SqlId(m_strID));
}

void EditorBase::ControllaRichiami()
{
    for (const Richiamo& r : Richiami())
        RequireRecord(theApp.m_pDB, r.strTabella, r.strID, r.strCosa);
}

int EditorBase::ScriviRecord(const QString& sql, bool bSulRecord)
{
    // The rows the record claims and the record itself in one transaction: a claimed row gone
    // writes nothing. The box comes once the transaction is undone.
    try {
        std::optional<CDaoTransaction> transazione;
        if (!Richiami().empty()) transazione.emplace(theApp.m_pDB);
        ControllaRichiami();
        if (bSulRecord) {
            // The record's own row: gone since the load (another program deleted it), the save fails.
            ExecuteOnRecord(theApp.m_pDB, sql);
        } else {
            CDaoQueryDef qd(theApp.m_pDB);
            qd.Create(QString(), sql);
            qd.Execute(dbFailOnError);
            qd.Close();
        }
        if (transazione) transazione->Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

int EditorBase::InserisciInTabella()
{
    // A statement whose making had to speak (a value it could not read or take) is not run: that
    // box is the one the clerk sees, not the engine's refusal of what took the value's place.
    const int nBox = AfxMessageBoxCount();
    const QString sql = SqlInserimento();
    if (AfxMessageBoxCount() != nBox) return -1;
    return ScriviRecord(sql, false);
}

int EditorBase::AggiornaInTabella()
{
    const int nBox = AfxMessageBoxCount();
    const QString sql = SqlAggiornamento();
    if (AfxMessageBoxCount() != nBox) return -1;
    return ScriviRecord(sql, true);
}

QString EditorBase::UltimoIDInTabella(const QString& strTitolo)
{
    const qlonglong n = DbUltimaIdentita(theApp.m_pDB);
    if (n <= 0) {
        AfxMessageBox(QStringLiteral("Errore nel inserimento ") + strTitolo);
        return QStringLiteral("-1");
    }
    return QString::number(n);
}
