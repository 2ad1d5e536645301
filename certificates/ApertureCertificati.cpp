/*
 * Registers how a client's certificates are opened: the archive, modal, filtered on the client's
 * name.
 */
#include "ApertureCertificati.h"

#include "DlgArchivioCertificati.h"
#include "forms/Aperture.h"

void RegistraApertureCertificati()
{
    TabellaAperture().certificatiDelCliente.Registra(
        [](QWidget* pParent, const QString&, const QString& strCliente) {
            DlgArchivioCertificati dlg(pParent);
            // Set before DoModal, because CaricaFiltri keeps a name it finds here.
            dlg.m_strCommittente = strCliente;
            dlg.DoModal();
        });
}
