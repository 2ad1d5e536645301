/*
 * Fills the shared table of openings with three functions, through which the credit-note archive,
 * the payments archive and the payment editor are opened. Each one builds its dialog on the stack,
 * sets the presets and only then runs it modally, because the dialogs use the presets while they
 * initialise.
 */
#include "AperturePagamenti.h"

#include "DlgArchivioNoteAccredito.h"
#include "DlgArchivioPagamenti.h"
#include "DlgPagamento.h"
#include "forms/Aperture.h"

void RegistraAperturePagamenti()
{
    Aperture& t = TabellaAperture();
    t.noteAccreditoDelCliente.Registra(
        [](QWidget* pParent, const QString& strIDCliente, const QString& strCliente) {
            DlgArchivioNoteAccredito dlg(pParent);
            dlg.m_strIDCliente = strIDCliente;
            dlg.m_strCliente = strCliente;
            dlg.DoModal();
        });
    t.pagamentiDelCliente.Registra(
        [](QWidget* pParent, const QString& strIDCliente, const QString& strCliente) {
            DlgArchivioPagamenti dlg(pParent);
            dlg.m_strIDCliente = strIDCliente;
            dlg.m_strFiltroTipo = QStringLiteral("1");
            // With this flag the archive neither loads the saved filters nor overwrites them.
            dlg.m_bPreset = 1;
            dlg.m_strCliente = strCliente;
            dlg.DoModal();
        });
    // A site's payments are of the client's kind.
    t.pagamentoDelSAL.Registra(
        [](QWidget* pParent, const PagamentoDelSAL& p) -> std::optional<PagamentoScritto> {
            DlgPagamento pag(pParent);
            pag.m_strTitolo = p.strTitolo;
            pag.m_strTipo = QStringLiteral("1");
            // An empty field leaves the editor's own value in place. Closing the editor with
            // anything but OK gives the caller no payment.
            if (!p.strID.isEmpty()) pag.m_strID = p.strID;
            if (!p.strIDCarica.isEmpty()) pag.m_strIDCarica = p.strIDCarica;
            if (!p.strIDCantiere.isEmpty()) pag.m_strIDCol = p.strIDCantiere;
            if (!p.strDescrizione.isEmpty()) pag.m_strDescrizione = p.strDescrizione;
            if (pag.DoModal() != IDOK) return std::nullopt;
            return PagamentoScritto{pag.m_strID,      pag.m_strDescrizione, pag.m_strFattura,
                                    pag.m_strImporto, pag.m_strRiferimento, pag.m_dtData};
        });
}
