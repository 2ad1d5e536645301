#include "EditorBase.h"
#include "platform/dao/FileDatabase.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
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
#include <QAbstractSpinBox>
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
    RecordInVista();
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

// A figure as a number, so that the same amount typed another way ("12" over "12,00") is the
// same; a text that is no figure as it is.
QString Cifra(const QString& testo)
{
    QString db;
    if (!TypedNumberToDb(testo, &db) || db.isEmpty()) return testo;
    bool ok = false;
    const double x = db.toDouble(&ok);
    return ok ? QString::number(x, 'g', 15) : testo;
}

// What a box holds, as the close question compares it with what the window loaded; none for a
// control that holds nothing of the record (a button, a label, a read-only box the window fills
// from the others, a grid, which its editor gives).
std::optional<QString> ValoreCasella(const QWidget* w)
{
    if (auto* d = qobject_cast<const QS_DateCtrl*>(w)) return d->DisplayedText();
    if (auto* le = qobject_cast<const QLineEdit*>(w)) {
        if (le->isReadOnly()) return std::nullopt;
        auto* q = qobject_cast<const QS_Edit*>(w);
        return q && q->IsNumberBox() ? Cifra(le->text()) : le->text();
    }
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w))
        return pe->isReadOnly() ? std::nullopt : std::optional<QString>(pe->toPlainText());
    if (auto* te = qobject_cast<const QTextEdit*>(w))
        return te->isReadOnly() ? std::nullopt : std::optional<QString>(te->toPlainText());
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable()) return c->currentText();
        // A list of names may hold the same name twice (two clients, two sites): which of them
        // counts too, by the identity its entry keeps, else by its place among its namesakes, so
        // that a list filled again (or whole at the first touch) holds the same choice.
        // A list still waiting to be made is not made for it.
        if (auto* q = qobject_cast<const QS_ComboBox*>(w);
            q && q->HaVoceCorrente() && (q->InAttesa() || !q->TestoCorrente(1).isEmpty()))
            return q->TestoCorrente(0) + QStringLiteral("\n#") + q->TestoCorrente(1);
        const int i = c->currentIndex();
        int nOmonimi = 0;
        for (int k = 0; k < i; ++k)
            if (c->itemText(k) == c->currentText()) ++nOmonimi;
        return c->currentText() + QLatin1Char('\n') + QString::number(i < 0 ? -1 : nOmonimi);
    }
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? std::optional<QString>(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                : std::nullopt;
    return std::nullopt;
}

} // namespace

QStringList EditorBase::RigheDelRecord(const QS_ListCtrl* pGriglia) const
{
    // A list that only shows (a note's lines, payments) is no part of the record.
    QStringList righe;
    if (!(pGriglia->GetStyle() & LVS_EDITLABELS)) return righe;
    for (int r = 0; r < pGriglia->GetItemCount(); ++r)
        righe << RigaDelRecord(pGriglia, r);
    return righe;
}

QString EditorBase::RigaDelRecord(const QS_ListCtrl* pGriglia, int r)
{
    QStringList celle;
    for (int c = 0; c < pGriglia->GetColumnCount(); ++c) {
        const QString t = pGriglia->GetItemText(r, c);
        // A figure cell left empty holds what 0 holds (a refused figure puts "0,00" back in it).
        celle << (!pGriglia->IsFigureColumn(c) ? t : t.trimmed().isEmpty() ? QStringLiteral("0") : Cifra(t));
    }
    return celle.join(QChar(0x1f));
}

QMap<int, QString> EditorBase::Contenuto() const
{
    // By control id: a list filled again, or a box made anew, is still the same box.
    QMap<int, QString> contenuto;
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = GetDlgCtrlID(w);
        if (id == 0 || w->window() != this) continue;
        std::optional<QString> v;
        if (auto* l = qobject_cast<const QS_ListCtrl*>(w))
            v = RigheDelRecord(l).join(QLatin1Char('\n'));
        else
            v = ValoreCasella(w);
        if (!v) continue;
        QString& voce = contenuto[id];
        voce += (voce.isEmpty() ? QString() : QStringLiteral("\x1e")) + *v;
    }
    return contenuto;
}

void EditorBase::RecordInVista()
{
    m_caricato = Contenuto();
    m_bCaricato = true;
}

void EditorBase::CaselleMemorizzate(std::initializer_list<int> ids)
{
    const QMap<int, QString> contenuto = Contenuto();
    for (int id : ids) {
        const auto v = contenuto.constFind(id);
        if (v == contenuto.cend())
            m_caricato.remove(id);
        else
            m_caricato.insert(id, *v);
    }
}

bool EditorBase::Modificato() const
{
    if (!m_bCaricato) return false;
    return Contenuto() != m_caricato;
}

void EditorBase::DopoGestore()
{
    CDialog::DopoGestore();
    // What the window shows once its opening is done is what it loaded.
    if (!m_bCaricato && IsInitialized() && !InApertura()) RecordInVista();
}

void EditorBase::OnBnClickedCancel()
{
    // A date still being typed is a change too: taken first, as a save would take it; a date it
    // refuses has had its box and the window stays. A list still being typed is not settled by
    // closing: it is a change the question asks about, and "Chiudi e SALVA" settles it as OK does.
    const bool bListaDigitata = ui::SceltaInCorso(this);
    if (!ConcludiCelleEDate(this)) return;
    if (!Modificato() && !bListaDigitata) {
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
        // What the fill writes is the loading's (a list filled, the entry it shows); a box the
        // clerk changed before it came keeps what it held at the opening.
        const QMap<int, QString> prima = Contenuto();
        {
            ScritturaControlli guard(*this);
            RiempiDopoApertura();
        }
        if (m_bCaricato) {
            const QMap<int, QString> dopo = Contenuto();
            for (auto v = dopo.cbegin(); v != dopo.cend(); ++v)
                if (!prima.contains(v.key()) || prima.value(v.key()) != v.value()) m_caricato.insert(v.key(), v.value());
            for (auto v = prima.cbegin(); v != prima.cend(); ++v)
                if (!dopo.contains(v.key())) m_caricato.remove(v.key());
        }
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
