// Saving of the shared document editor: the header, every line of the grid, the removed lines
// and the stock of the sites the lines touch, all in one transaction, so that a failed statement
// leaves the stored document exactly as it was and the window as the user left it.
#include "EditorDocumento.h"
#include "SalvataggioDocumento.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"

#include <utility>

namespace {

using SalvataggioDocumento::Esegui;
using SalvataggioDocumento::EseguiSulRecord;
using SalvataggioDocumento::NuovaIdentita;
using ErroreSalvataggio = SalvataggioDocumento::Errore;

} // namespace

void EditorDocumento::MagazzinoMemorizzato(StockRecomputeSet& set)
{
    if (!m_v.bMagazzinoRighe || m_strIDCarica.isEmpty()) return;
    // The invoice's article lines unload the invoice's site as stored.
    const QString colonna = m_v.strColonnaTestata.isEmpty() ? QStringLiteral("IDFATTV") : m_v.strColonnaTestata;
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT IDARTSER, IDCANT FROM ") + m_v.strTabellaRighe +
                               QStringLiteral(" WHERE TIPO=1 AND ") + colonna + QStringLiteral("=") + SqlId(m_strIDCarica));
    for (; !rs.IsEOF(); rs.MoveNext())
        set.Aggiungi(StockSite(VariantToStr(rs.GetFieldValue(1), 0)), VariantToStr(rs.GetFieldValue(0), 0),
                     StockRecomputeSet::Scarico);
    rs.Close();
}

void EditorDocumento::MagazzinoRiga(int r, StockRecomputeSet& set)
{
    if (m_v.bMagazzinoRighe && m_pGriglia->GetItemText(r, COL_TIPO).trimmed() == QLatin1String("1"))
        set.Aggiungi(StockSite(CantiereEffettivo()), m_pGriglia->GetItemText(r, COL_IDARTSER),
                     StockRecomputeSet::Scarico);
}

void EditorDocumento::MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set)
{
    if (m_v.bMagazzinoRighe && e.nTipo == 1)
        set.Aggiungi(StockSite(CantiereEffettivo()), QString::number(e.nIDArtSer), StockRecomputeSet::Scarico);
}

QString EditorDocumento::DataSql(const COleDateTime& data)
{
    if (data.GetStatus() != COleDateTime::valid) return QStringLiteral("NULL");
    return PrepareStrToDb(data.Format(QStringLiteral("%d/%m/%y")), 2);
}

QString EditorDocumento::Cella(int r, int c, int nTipo) const
{
    return PrepareStrToDb(m_pGriglia->GetItemText(r, c), nTipo);
}

QString EditorDocumento::CantiereEffettivo() const
{
    return StrToInt(m_strIDCantiere) >= 2 ? m_strIDCantiere : QStringLiteral("1");
}

bool EditorDocumento::ImportoNonNullo(int r) const
{
    const QString imp = m_pGriglia->GetItemText(r, COL_IMPORTO).trimmed();
    return IsNumber(imp) && StrToDouble(imp) != 0;
}

bool EditorDocumento::RigaDaSalvare(int r) const
{
    // What the totals count is saved: a cleared name never makes a line vanish.
    if (ImportoNonNullo(r)) return true;
    const QString id = m_pGriglia->GetItemText(r, COL_ID).trimmed();
    const QString nome = m_pGriglia->GetItemText(r, COL_NOME).trimmed();
    const int tipo = StrToInt(m_pGriglia->GetItemText(r, COL_TIPO));
    // Lump lines carry no catalogue identity, only their name.
    if (tipo >= 3) return !nome.isEmpty();
    const QString art = m_pGriglia->GetItemText(r, COL_IDARTSER).trimmed();
    if ((tipo == 1 || tipo == 2) && IsDigits(art) && art.toLongLong() > 0) return true;
    // A stored line is written back while it keeps a name.
    return !id.isEmpty() && !nome.isEmpty();
}

QStringList EditorDocumento::RigheDelRecord(const QS_ListCtrl* pGriglia) const
{
    // The lines the save writes: the blank entry row, and what a row holds that no save keeps,
    // are none of the document.
    if (pGriglia != m_pGriglia) return EditorBase::RigheDelRecord(pGriglia);
    QStringList righe;
    for (int r : RigheDocumento())
        righe << RigaDelRecord(m_pGriglia, r);
    return righe;
}

QList<int> EditorDocumento::RigheDocumento() const
{
    QList<int> righe;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaDaSalvare(r)) righe << r;
    return righe;
}

StampaDocumento::RigaStampa EditorDocumento::RigaDaStampare(int r) const
{
    auto c = [&](int col) { return m_pGriglia->GetItemText(r, col); };
    return {c(COL_CODICE), c(COL_NOME), c(COL_DESCRIZIONE), c(COL_UM), c(COL_QTA), c(COL_PREZZO), c(COL_SCONTO),
            c(COL_IMPORTO)};
}

QList<StampaDocumento::RigaStampa> EditorDocumento::RigheDaStampare() const
{
    QList<StampaDocumento::RigaStampa> righe;
    for (int r : RigheDocumento())
        righe << RigaDaStampare(r);
    return righe;
}

int EditorDocumento::SalvaDocumento()
{
    if (m_bErroreApertura) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il documento non è stato aperto per intero a causa di un "
                                     "errore del database: non viene salvato per non sovrascriverlo."));
        return -1;
    }
    // Nothing is written while a cell or box holds what its column cannot take.
    if (!ControllaValori() || !ControllaTestata() || (m_v.bTotaleNonNegativo && TotaleNegativoRifiutato()) ||
        !NumeroLibero())
        return -1;
    PrimaDellaScrittura();
    const int n = m_pGriglia->GetItemCount();
    // What the window holds before the save, given back when the save is rolled back.
    QStringList idRighe;
    for (int r = 0; r < n; ++r)
        idRighe << m_pGriglia->GetItemText(r, COL_ID);
    const QString strIDCarica = m_strIDCarica, strID = m_strID;
    const std::vector<RigaEliminata> eliminate = m_aRigheEliminate;
    const bool bAggiornamento = !m_strIDCarica.isEmpty();
    QString testoErrore;
    bool bFallito = false;
    try {
        CDaoTransaction transazione(theApp.m_pDB);
        // The (site, article) pairs whose stock follows the document: the stored lines' pairs
        // (a line moved to another site or article, or removed) and the lines' pairs after the save.
        StockRecomputeSet magazzino;
        MagazzinoMemorizzato(magazzino);
        if (!bAggiornamento) {
            const QString cosa = QStringLiteral("Intestazione del documento.");
            Esegui(SqlInsertTestata(), cosa);
            m_strIDCarica = NuovaIdentita(cosa);
            m_strID = m_strIDCarica;
            // Nothing of this document was stored before: no line to delete.
            std::fill(m_aRigheEliminate.begin(), m_aRigheEliminate.end(), RigaEliminata());
        } else {
            // A header deleted by another program takes nothing: no line goes in under it.
            EseguiSulRecord(SqlAgiornaTestata(), QStringLiteral("Intestazione del documento."));
        }
        // The rows the document claims, before its lines take them (a new line is told by its
        // missing identity).
        ControllaRichiami();
        for (int r = 0; r < n; ++r) {
            if (!RigaDaSalvare(r)) continue;
            const QString cosa = QStringLiteral("Riga %1: %2").arg(r + 1).arg(TestoCitato(m_pGriglia->GetItemText(r, COL_NOME)));
            const QString id = m_pGriglia->GetItemText(r, COL_ID).trimmed();
            if (!bAggiornamento || id.isEmpty()) {
                Esegui(SqlInsertRiga(r), cosa);
                m_pGriglia->SetItemText(r, COL_ID, NuovaIdentita(cosa));
            } else {
                EseguiSulRecord(SqlAgiornaRiga(r), cosa);
            }
            if (!DopoRigaScritta(r)) throw ErroreSalvataggio{cosa};
            MagazzinoRiga(r, magazzino);
        }
        if (bAggiornamento) {
            for (const RigaEliminata& e : m_aRigheEliminate) {
                if (e.nIDRiga < 0) break;
                Esegui(QStringLiteral("DELETE FROM ") + m_v.strTabellaRighe + QStringLiteral(" WHERE ID = ") +
                           QString::asprintf("%d", e.nIDRiga),
                       QStringLiteral("Eliminazione della riga %1.").arg(e.nIDRiga));
                DopoRigaEliminata(e);
                MagazzinoEliminata(e, magazzino);
            }
        }
        DopoDocumentoScritto();
        QString errore;
        if (!magazzino.Ricalcola(&errore)) throw ErroreSalvataggio{errore};
        transazione.Commit();
    } catch (const ErroreSalvataggio& e) {
        testoErrore = e.testo;
        bFallito = true;
    } catch (const CDaoException& e) {
        testoErrore = e.m_strDescription;
        bFallito = true;
    }
    if (bFallito) {
        // Rolled back: the rows, identities and removed lines as they were before the save.
        for (int r = 0; r < n; ++r)
            m_pGriglia->SetItemText(r, COL_ID, idRighe.at(r));
        m_strIDCarica = strIDCarica;
        m_strID = strID;
        m_aRigheEliminate = eliminate;
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il documento non è stato salvato, nulla è stato scritto.\n") +
                          testoErrore,
                      MB_ICONWARNING);
        return -1;
    }
    // The removed lines are gone for good: their records are free again.
    std::fill(m_aRigheEliminate.begin(), m_aRigheEliminate.end(), RigaEliminata());
    ScriviControlli();
    DopoSalvataggio(bAggiornamento);
    RecordInVista();
    return 0;
}
