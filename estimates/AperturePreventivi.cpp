/*
 * Registers two functions in the shared table of openings, so that its users can open the
 * estimates' windows without including their headers.
 */
#include "AperturePreventivi.h"

#include "DlgArchivioPreventivi.h"
#include "DlgPreventivo.h"
#include "forms/Aperture.h"

void RegistraAperturePreventivi()
{
    Aperture& t = TabellaAperture();
    t.preventiviDelCliente.Registra([](QWidget* pParent, const QString&, const QString& strCliente) {
        DlgArchivioPreventivi dlg(pParent);
        dlg.m_strCliente = strCliente;
        dlg.DoModal();
    });
    t.preventivoDelSAL.Registra([](QWidget* pParent, const DocumentoDelSAL& d) {
        DlgPreventivo prev(pParent);
        prev.m_bDaSAL = 1;
        prev.m_strTitolo = d.strTitolo;
        // Without an identity a new estimate starts, already confirmed, with the client and site
        // given; otherwise the stored one is loaded.
        if (d.strID.isEmpty()) {
            prev.m_strCliente = d.strCliente;
            prev.m_strCantiere = d.strCantiere;
            prev.m_strIDCliente = d.strIDCliente;
            prev.m_strIDCantiere = d.strIDCantiere;
            prev.m_bConfermato = 1;
        } else {
            prev.m_strID = prev.m_strIDCarica = d.strID;
        }
        return prev.DoModal() == IDOK;
    });
}
