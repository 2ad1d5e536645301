/*
 * Registers three callbacks in the shared table of openings, so that callers can reach the sales
 * invoice archive and editor through the table alone. Each callback builds its dialog on the
 * stack, presets members and runs it modally. The statement's callback alone answers its caller:
 * true when the editor closed with IDOK.
 */
#include "ApertureFatture.h"

#include "DlgArchivioFattureVen.h"
#include "DlgFatturaVen.h"
#include "forms/Aperture.h"

void RegistraApertureFatture()
{
    Aperture& t = TabellaAperture();
    t.fattureDelCliente.Registra(
        [](QWidget* pParent, const QString& strIDCliente, const QString& strCliente) {
            DlgArchivioFattureVen dlg(pParent);
            // Set before DoModal because CaricaFiltri, run while the window opens, takes the saved
            // client only where this is empty.
            dlg.m_strIDCliente = strIDCliente;
            dlg.m_strCliente = strCliente;
            dlg.DoModal();
        });
    // The second argument is ignored: this opening narrows by the site's name as text, not by its
    // identity.
    t.fattureVenditaDelCantiere.Registra(
        [](QWidget* pParent, const QString&, const QString& strCantiere, const QString& strArticolo) {
            DlgArchivioFattureVen dlg(pParent);
            dlg.m_strFiltroCantiere = strCantiere;
            dlg.m_strFiltroArticolo = strArticolo;
            dlg.DoModal();
        });
    // A new invoice of a site's statement is the statement's (its lines come from it); a stored
    // one opens as from its archive.
    t.fatturaDelSAL.Registra([](QWidget* pParent, const DocumentoDelSAL& d) {
        DlgFatturaVen fatt(pParent);
        if (d.strID.isEmpty()) {
            fatt.m_strScontoCantiere = d.strSconto;
            fatt.m_strTitolo = d.strTitolo;
            fatt.m_strCliente = d.strCliente;
            fatt.m_strCantiere = d.strCantiere;
            fatt.m_strIDCliente = d.strIDCliente;
            fatt.m_strIDCantiere = d.strIDCantiere;
            fatt.m_bDaSAL = 1;
        } else {
            fatt.m_strTitolo = d.strTitolo;
            fatt.m_strID = fatt.m_strIDCarica = d.strID;
        }
        return fatt.DoModal() == IDOK;
    });
}
