/*
 * Fills the shared table of openers with functions that build a purchase archive dialog, preset
 * its filter members and run it modally.
 */
#include "ApertureAcquisti.h"

#include "DlgArchivioDdtAcquisti.h"
#include "DlgArchivioFattureAcqSer.h"
#include "DlgArchivioFattureAcquisto.h"
#include "forms/Aperture.h"

namespace {

// A purchase archive opened on a supplier: identity and name.
template <class Archivio>
void ApriDelFornitore(QWidget* pParent, const QString& strIDFornitore, const QString& strFornitore)
{
    Archivio dlg(pParent);
    // The presets must be in place before DoModal, because the dialog reads them while it opens.
    dlg.m_strIDFornitore = strIDFornitore;
    dlg.m_strFornitore = strFornitore;
    dlg.DoModal();
}

} // namespace

void RegistraApertureAcquisti()
{
    Aperture& t = TabellaAperture();
    t.fattureAcquistoDelFornitore.Registra(ApriDelFornitore<DlgArchivioFattureAcquisto>);
    t.fattureAcqSerDelFornitore.Registra(ApriDelFornitore<DlgArchivioFattureAcqSer>);
    t.ddtAcquistoDelFornitore.Registra(ApriDelFornitore<DlgArchivioDdtAcquisti>);
    // A preset site also makes this archive skip its saved filters, so the article given here
    // holds even when it is empty.
    t.ddtAcquistoDelCantiere.Registra([](QWidget* pParent, const QString& strIDCantiere,
                                         const QString& strCantiere, const QString& strArticolo) {
        DlgArchivioDdtAcquisti dlg(pParent);
        dlg.m_strCantiere = strCantiere;
        dlg.m_strIDCantiere = strIDCantiere;
        dlg.m_strFiltroArticolo = strArticolo;
        dlg.DoModal();
    });
}
