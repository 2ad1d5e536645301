#include "EditorBase.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/shell/Desktop.h"

#include "QS_Func/QS_Button.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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
    for (int id : ids) {
        QWidget* w = GetDlgItem(id);
        if (qobject_cast<QComboBox*>(w)) {
            MapCommand(UINT(id), CBN_SELCHANGE, [this] { SegnaModificato(); });
            MapCommand(UINT(id), CBN_EDITCHANGE, [this] { SegnaModificato(); });
        } else if (qobject_cast<QAbstractButton*>(w)) {
            MapClicked(UINT(id), [this] { SegnaModificato(); });
        } else {
            MapCommand(UINT(id), EN_CHANGE, [this] { SegnaModificato(); });
        }
    }
}

void EditorBase::SegnaModificato()
{
    if (!InScrittura() && IsInitialized()) m_bModificato = 1;
}

void EditorBase::ScriviControlli()
{
    UpdateData(FALSE); // guarded by the dialog layer: not the user's changes
}

void EditorBase::OnBnClickedOk()
{
    // A field the exchange refuses (too long) has had its box: nothing is saved.
    if (!UpdateData(TRUE)) return;
    if (!Controlla()) return;
    PreparaSalvataggio();
    ScriviControlli();
    if (SalvaRecord() != 0) return;
    UpdateData(TRUE);
    CDialog::OnOK();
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

void EditorBase::OnBnClickedCancel()
{
    if (!m_bModificato) {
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

QString EditorBase::Campo(const QString& strColonna)
{
    for (const ColonnaRecord& c : ColonneRecord())
        if (NomeCampo(c.strColonna) == strColonna) return TestoColonna(c);
    return QString();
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

int EditorBase::InserisciInTabella()
{
    return DbExecute(theApp.m_pDB, SqlInserimento());
}

int EditorBase::AggiornaInTabella()
{
    return DbExecute(theApp.m_pDB, SqlAggiornamento());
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
