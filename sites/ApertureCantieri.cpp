/*
 * Registers the sites archive as the window to open for a client, its client filter set before
 * DoModal.
 */
#include "ApertureCantieri.h"

#include "DlgArchivioCantieri.h"
#include "forms/Aperture.h"

void RegistraApertureCantieri()
{
    TabellaAperture().cantieriDelCliente.Registra(
        [](QWidget* pParent, const QString&, const QString& strCliente) {
            DlgArchivioCantieri dlg(pParent);
            dlg.m_strFiltroCliente = strCliente;
            dlg.DoModal();
        });
}
