/*
 * Keeps a record's five photo slots, its barcode box and its category in step with the identity
 * m_strID. The photos go through m_cartelle, where identity "0" stands for a record not yet saved:
 * NuovoRecord and a cancelled done empty that folder, SpostaFoto hands its files on.
 * m_bFotoCaricate says whether the slots show the photos, and while it is false the next window
 * activation reloads them through event. The barcode is judged when the clerk leaves its box and
 * again in BarcodeLibero, both times against m_strBarcodeCaricato.
 */
#include "EditorCatalogo.h"

#include "catalogue/ContatoreBarcode.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/shell/Desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>

using enum EditorCatalogo::Id;

// The handlers are bound by id, so they can be set before the buttons exist: CreaFoto can run only
// once this constructor is done.
EditorCatalogo::EditorCatalogo(const CartelleFoto& cartelle, const QString& strFiltroFoto, QWidget* pParent)
    : EditorBase(pParent), m_cartelle(cartelle), m_strFiltroFoto(strFiltroFoto)
{
    MapClicked(IDC_AGGIUNGI, [this] { OnBnClickedFotoNew(0); });
    MapClicked(IDC_AGGIUNGI_FOTO, [this] { OnBnClickedFotoNew(0); });
    MapClicked(IDC_GESTIONE_FOTO, [this] { OnBnClickedGestioneFoto(); });
}

QString EditorCatalogo::ConPrefisso(const QString& strNome, const QString& strAbrev, const QString& strSeparatore)
{
    // With the abbreviation "EL", "Lampada" becomes "EL Lampada", and a second call returns it
    // unchanged, so repeated calls do not stack prefixes. The comparison is case-sensitive and
    // does not look at the separator.
    if (strAbrev.isEmpty() || strNome.startsWith(strAbrev)) return strNome;
    return strAbrev + strSeparatore + strNome;
}

int EditorCatalogo::CreaFoto(QGridLayout* g, int r)
{
    // The ids are not consecutive (IDC_FOTO1 is 1102, IDC_FOTO2 is 1090), so the slot order comes
    // from this array and not from adding to the first id.
    const int ids[5] = {IDC_FOTO1, IDC_FOTO2, IDC_FOTO3, IDC_FOTO4, IDC_FOTO5};
    auto* griglia = new QGridLayout;
    g->addLayout(griglia, r, 0, 1, 2);
    for (int i = 0; i < 5; ++i) {
        // Each slot is two columns wide: slots 0 to 2 start at columns 0, 2 and 4 of the first
        // row, slots 3 and 4 at columns 1 and 3 of the second, centred under the gaps.
        m_slot[size_t(i)] = Place(griglia, i < 3 ? 0 : 1, i < 3 ? i * 2 : (i - 3) * 2 + 1, new QS_ImageSt,
                                  ids[i], QString(), 1, 2);
        m_slot[size_t(i)]->setMinimumSize(110, 100);
    }
    auto* bottoni = new QHBoxLayout;
    g->addLayout(bottoni, r + 1, 0, 1, 2);
    Place(bottoni, new QS_Button, IDC_AGGIUNGI, QStringLiteral("&Aggiungi"));
    Place(bottoni, new QS_Button, IDC_AGGIUNGI_FOTO, QStringLiteral("Aggiungi Foto"));
    Place(bottoni, new QS_Button, IDC_GESTIONE_FOTO, QStringLiteral("&Gestione"));
    // The slots and the buttons take one row each of the caller's grid, so its next free row is r
    // + 2.
    return r + 2;
}

void EditorCatalogo::CaricaFoto()
{
    m_strCartellaFoto = m_cartelle.CartellaFoto(m_strID);
    m_cartelle.CaricaFoto(m_strID, m_slot);
    // Set once the slots are filled, so that later activations of the window do not load the
    // photos again.
    m_bFotoCaricate = true;
}

void EditorCatalogo::OnBnClickedFotoNew(int nModo)
{
    // What the clerk has typed goes into the members first, because ScriviControlli writes the
    // members back over the controls below.
    UpdateData(TRUE);
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    if (nModo == 0)
        m_cartelle.AggiungiFoto(this, strID, m_strFiltroFoto, m_slot);
    else
        m_cartelle.AggiungiDocumento(this, strID, CartelleFoto::kFiltroDocumentiServizio);
    ScriviControlli();
    update();
}

void EditorCatalogo::OnBnClickedGestioneFoto()
{
    // While this is false, an activation of the window during the call reloads the slots through
    // event.
    m_bFotoCaricate = false;
    m_cartelle.GestioneFoto(m_strID, m_slot);
    m_strCartellaFoto = m_cartelle.CartellaFoto(m_strID);
    m_bFotoCaricate = true;
}

void EditorCatalogo::NuovoRecord(bool bCopia)
{
    // Files left in "0" by an earlier new record belong to no record: they must not show up here.
    if (!bCopia) m_cartelle.SvuotaZero();
}

void EditorCatalogo::SpostaFoto()
{
    // m_strID must already hold the identity given by the insert, since it names the destination.
    m_cartelle.SpostaDaZero(m_strID, m_slot);
}

bool EditorCatalogo::CategoriaLibera(const QString& strTabella, const QString& strIdCat, const QString& strNome,
                                     const QString& strSingolare, const QString& strPlurale)
{
    if (strIdCat.isEmpty() || strIdCat == QLatin1String("0")) return true;
    QString strUsi = QStringLiteral("0");
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT Count(ID) AS NUSI FROM %1 WHERE IDCAT = ").arg(strTabella) +
                                  SqlId(strIdCat),
                              [&](CDaoRecordset& rs) { strUsi = DbField(rs, QStringLiteral("NUSI"), 0); });
    // A count that failed refuses the deletion: nothing has shown that the category is unused.
    if (n < 0) return false;
    const int nUsi = strUsi.toInt();
    if (nUsi <= 0) return true;
    MostraAvviso(QStringLiteral("Impossibile cancellare la categoria: %1 \n\nè usata da %2 %3.")
                     .arg(strNome)
                     .arg(nUsi)
                     .arg(nUsi == 1 ? strSingolare : strPlurale));
    return false;
}

void EditorCatalogo::SorvegliaBarcode(int nID)
{
    m_nIdBarcode = nID;
    // While a check runs, a focus coming back to the box must not replace the remembered text with
    // the one being refused.
    MapCommand(UINT(nID), EN_SETFOCUS, [this] {
        if (auto* e = GetDlgItemAs<QLineEdit>(m_nIdBarcode); e && !m_bControlloBarcode) {
            m_strBarcodeEntrato = e->text();
            m_bBarcodeEntrato = true;
        }
    });
    MapCommand(UINT(nID), EN_KILLFOCUS, [this] { OnKillFocusBarcode(); });
}

void EditorCatalogo::OnKillFocusBarcode()
{
    auto* e = GetDlgItemAs<QLineEdit>(m_nIdBarcode);
    // A check already running is skipped because its message box takes the focus too; texts
    // written by the program and a closing editor are no entries of the clerk.
    if (!e || m_bControlloBarcode || !IsInitialized() || InScrittura() || IsEnded()) return;
    // Another window taking the focus is no leaving; a button pressed with the mouse runs its
    // own checks (OK refuses the barcode itself, Annulla drops it).
    QWidget* verso = QApplication::focusWidget();
    if (!verso || verso->window() != window()) return;
    // Tab onto a button holds no mouse button down, so the check still runs then.
    if (qobject_cast<QAbstractButton*>(verso) && QApplication::mouseButtons() != Qt::NoButton) return;
    m_bControlloBarcode = true;
    const bool bAccettato = BarcodeAccettato(e->text(), m_strBarcodeCaricato);
    m_bControlloBarcode = false;
    if (!bAccettato) RimettiBarcode();
}

void EditorCatalogo::RimettiBarcode()
{
    auto* e = GetDlgItemAs<QLineEdit>(m_nIdBarcode);
    if (!e || !m_bBarcodeEntrato) return;
    // The text goes back before the focus: the focus handler remembers whatever the box holds at
    // that moment, which must not be the refused text.
    SetControlText(e, m_strBarcodeEntrato);
    GotoDlgCtrl(e);
}

bool EditorCatalogo::BarcodeLibero(const QString& strTabella, const QString& strBarcode, const QString& strDelRecord)
{
    if (!BarcodeAccettato(strBarcode, m_strBarcodeCaricato)) {
        RimettiBarcode();
        return false;
    }
    // For a new record ("0") a text equal to the loaded barcode does not take the short way out
    // below and is looked up like another one.
    const QString strCercato = strBarcode.trimmed();
    // Older doubles stay editable: only a barcode the record did not have is checked.
    if (strCercato.isEmpty() || (m_strID != QLatin1String("0") && strCercato == m_strBarcodeCaricato.trimmed()))
        return true;
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    QString strAltro;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT COD, NOME FROM %1 WHERE BARCODE = ").arg(strTabella) +
                                  PrepareStrToDb(strCercato, 0) + QStringLiteral(" AND ID <> ") + SqlId(strID),
                              [&](CDaoRecordset& rs) {
                                  strAltro = (DbField(rs, QStringLiteral("COD")) + QLatin1Char(' ') +
                                              DbField(rs, QStringLiteral("NOME")))
                                                 .trimmed();
                              });
    // A failed search refuses as a double does, so an error does not let two rows share a barcode.
    if (n < 0) return false;
    if (n == 0) return true;
    // The three texts are put in with one call, so a percent sign inside a name is not taken for a
    // placeholder.
    AfxMessageBox(QStringLiteral("Il barcode %1 è già usato %2:\n\n %3\n\nInserire un altro barcode.")
                      .arg(strCercato, strDelRecord, strAltro));
    return false;
}

void EditorCatalogo::done(int r)
{
    // A new record that is not saved leaves no files behind: the slots let go of them first.
    if (r != IDOK && m_strID == QLatin1String("0")) {
        CartelleFoto::SvuotaSlot(m_slot);
        m_cartelle.SvuotaZero();
    }
    EditorBase::done(r);
}

void EditorCatalogo::OnClose()
{
    // The slots are emptied before the close question. If the clerk stays, the window is activated
    // again when the question goes, and event refills them.
    CartelleFoto::SvuotaSlot(m_slot);
    m_bFotoCaricate = false; // shown again if the close question keeps the editor open
    EditorBase::OnClose();
}

bool EditorCatalogo::event(QEvent* e)
{
    // Back from the file manager: the photos are shown again.
    if (e->type() == QEvent::WindowActivate && IsInitialized() && !IsEnded() && !m_bFotoCaricate) CaricaFoto();
    return EditorBase::event(e);
}

void EditorCatalogo::ApriModuloCatalogo(std::initializer_list<int> bottoniPiani, QS_Label* pLink)
{
    m_nCategorieModificate = 0;
    ImpostaCornice();
    for (int id : bottoniPiani)
        GetDlgItemAs<QS_Button>(id)->SetStylePreset(0);
    // Static, so that the address given to the label stays valid after this method returns.
    static const QCursor mano(Qt::PointingHandCursor);
    pLink->SetBkColor(RGB(255, 216, 0), RGB(255, 255, 0), TRUE).SetFontBold(TRUE).SetLinkCursor(&mano);
}
