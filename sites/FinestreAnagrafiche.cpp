/*
 * Fills a table of callbacks through which a document editor opens archive and editing windows
 * without knowing their classes. Each callback builds its window on the stack, sets the fields it
 * needs, runs it modally and copies any result out before the window is destroyed. The choosers
 * report a window closed without OK as no choice; the editing callbacks report nothing.
 */
#include "FinestreAnagrafiche.h"

#include "DlgCantiere.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgArchivioClienti.h"

FinestreDocumento FinestreAnagrafiche()
{
    FinestreDocumento f;
    f.scegliCliente = [](const QString& strTitolo) -> std::optional<FinestreDocumento::Scelta> {
        DlgArchivioClienti dlg;
        dlg.m_strTitolo = strTitolo;
        dlg.m_nSeleziona = 1;
        if (dlg.DoModal() != IDOK) return std::nullopt;
        return FinestreDocumento::Scelta{dlg.m_strSelID, dlg.m_strSelNome};
    };
    // An identity comes back only after OK, otherwise an empty string. An empty title leaves the
    // window the one it already has, unlike the client chooser, which sets whatever it is given.
    f.scegliArticolo = [](const QString& strTitolo) {
        DlgArchivioArticoli dlg;
        dlg.m_nSeleziona = 1;
        if (!strTitolo.isEmpty()) dlg.m_strTitolo = strTitolo;
        return dlg.DoModal() == IDOK ? dlg.m_strSelID : QString();
    };
    f.scegliServizio = [](const QString& strTitolo) {
        DlgArchivioServizi dlg;
        dlg.m_nSeleziona = 1;
        if (!strTitolo.isEmpty()) dlg.m_strTitolo = strTitolo;
        return dlg.DoModal() == IDOK ? dlg.m_strSelID : QString();
    };
    // The outcome of the window is dropped, so a caller that shows the article's data must read it
    // again afterwards.
    f.modificaArticolo = [](QWidget* pParent, const QString& strTitolo, const QString& strID) {
        DlgArticolo dlg(pParent);
        dlg.m_strTitolo = strTitolo;
        dlg.m_strID = strID;
        dlg.m_strIDCarica = strID;
        dlg.DoModal();
    };
    f.modificaServizio = [](QWidget* pParent, const QString& strTitolo, const QString& strID) {
        DlgServizio dlg(pParent);
        dlg.m_strTitolo = strTitolo;
        dlg.m_strID = strID;
        dlg.DoModal();
    };
    f.nuovoCantiere = [](const QString& strTitolo, const QString& strCliente,
                         const QString& strIDCliente) -> std::optional<FinestreDocumento::Scelta> {
        DlgCantiere dlg;
        dlg.m_strTitolo = strTitolo;
        dlg.m_strCliente = strCliente;
        dlg.m_strIDCliente = strIDCliente;
        if (dlg.DoModal() != IDOK) return std::nullopt;
        return FinestreDocumento::Scelta{dlg.m_strID, dlg.m_strNome};
    };
    return f;
}
