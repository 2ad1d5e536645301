/*
 * Registers the callback that opens the sales delivery note archive modally, setting the site and
 * article presets before DoModal so that CaricaFiltri keeps them.
 */
#include "ApertureDdtVendite.h"

#include "DlgArchivioDdtVendite.h"
#include "forms/Aperture.h"

void RegistraApertureDdtVendite()
{
    TabellaAperture().ddtVenditaDelCantiere.Registra(
        [](QWidget* pParent, const QString&, const QString& strCantiere, const QString& strArticolo) {
            DlgArchivioDdtVendite dlg(pParent);
            dlg.m_strFiltroCantiere = strCantiere;
            dlg.m_strFiltroArticolo = strArticolo;
            dlg.DoModal();
        });
}
