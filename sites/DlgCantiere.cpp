#include "DlgCantiere.h"

#include <QEvent>

DlgCantiere::DlgCantiere(QWidget* pParent)
    : EditorBase(pParent), m_cartelle(QStringLiteral("Imm/Cantieri/"), QStringLiteral("Doc/Cantieri/"))
{
    m_dtDataB.SetStatus(COleDateTime::null);
}
void DlgCantiere::DBCaricaCantiere(const QString&) {}
int DlgCantiere::DBInsertCantiere() { return -1; }
int DlgCantiere::DBAgiornaCantiere() { return -1; }
QString DlgCantiere::DBGetLastCodCantiere() { return QStringLiteral("-1"); }
int DlgCantiere::DBAgiornaPreventiviCliente() { return -1; }
void DlgCantiere::CaricaFoto() {}
void DlgCantiere::OnBnClickedFotoNew() {}
void DlgCantiere::OnBnClickedGestioneFoto() {}
void DlgCantiere::OnBnClickedGestioneDocumenti() {}
void DlgCantiere::DoDataExchange(CDataExchange* pDX) { EditorBase::DoDataExchange(pDX); }
BOOL DlgCantiere::OnInitDialog() { return EditorBase::OnInitDialog(); }
BOOL DlgCantiere::PreTranslateMessage(MSG* pMsg) { return EditorBase::PreTranslateMessage(pMsg); }
int DlgCantiere::DBAggiorna() { return DBAgiornaCantiere(); }
void DlgCantiere::RiempiDopoApertura() {}
void DlgCantiere::PreparaSalvataggio() {}
void DlgCantiere::OnClose() { EditorBase::OnClose(); }
void DlgCantiere::done(int r) { EditorBase::done(r); }
bool DlgCantiere::event(QEvent* e) { return EditorBase::event(e); }
void DlgCantiere::CaricaClienti() {}
void DlgCantiere::ScegliCliente(int) {}
void DlgCantiere::OnSelchangeCliente() {}
void DlgCantiere::OnSelchangeCitta() {}
void DlgCantiere::OnBnClickedNuovoDocumento() {}
void DlgCantiere::OnBnClickedMappa() {}
void DlgCantiere::OnBnClickedVerifica() {}
void DlgCantiere::AggiornaDocumenti() {}
void DlgCantiere::LeggiDate() {}
void DlgCantiere::ScriviDate() {}
QString DlgCantiere::ValoreData(const QS_DateCtrl*, const COleDateTime&) const { return QString(); }
