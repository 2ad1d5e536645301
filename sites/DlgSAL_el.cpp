#include "DlgSAL_el.h"

DlgSAL_el::DlgSAL_el(QWidget* pParent)
    : EditorCatalogo(CartelleFoto(QStringLiteral("Imm/Cantieri/0/SAL/")), CartelleFoto::kFiltroFotoServizio, pParent)
{
    m_dtDataB.SetStatus(COleDateTime::null);
}
void DlgSAL_el::DBCaricaSALEL() {}
int DlgSAL_el::DBInsertSALEL() { return -1; }
int DlgSAL_el::DBAgiornaSALEL() { return -1; }
int DlgSAL_el::DBGetLastCodSALEL() { return 0; }
int DlgSAL_el::DBInsertServizio() { return -1; }
int DlgSAL_el::DBGetLastCodServizio() { return 0; }
void DlgSAL_el::CaricaServizi() {}
bool DlgSAL_el::CaricaDatiServizio() { return false; }
void DlgSAL_el::CaricaServizio() {}
void DlgSAL_el::DBGetCategoriaId() {}
void DlgSAL_el::CalcolaImporti() {}
void DlgSAL_el::OnBnClickedServizi() {}
void DlgSAL_el::OnBnClickedCalc() {}
void DlgSAL_el::DoDataExchange(CDataExchange* pDX) { EditorCatalogo::DoDataExchange(pDX); }
BOOL DlgSAL_el::OnInitDialog() { return EditorCatalogo::OnInitDialog(); }
BOOL DlgSAL_el::PreTranslateMessage(MSG* pMsg) { return EditorCatalogo::PreTranslateMessage(pMsg); }
bool DlgSAL_el::Controlla() { return true; }
int DlgSAL_el::DBInserisci() { return -1; }
QString DlgSAL_el::DBUltimoID() { return QStringLiteral("-1"); }
void DlgSAL_el::OnSelchangeCategoria() {}
void DlgSAL_el::OnSelchangeServizio() {}
void DlgSAL_el::OnChangeSal() {}
void DlgSAL_el::OnSetfocusDescrizione() {}
void DlgSAL_el::ServizioScelto() {}
void DlgSAL_el::LeggiDate() {}
void DlgSAL_el::ScriviDate() {}
