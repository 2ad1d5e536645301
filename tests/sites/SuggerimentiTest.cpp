// The tips of the site archive's and the stock window's buttons and figures, as the office reads
// them on hovering.
#include "SitiTest.h"

#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgMagazzino.h"

#include <utility>
#include <vector>

namespace {

// Tips are compared character for character, so the blank before the line break in kEsci and the
// typographic apostrophe in kGuida both count.
const QString kSalva = QStringLiteral("Conferma il salvataggio.\n(F10)");
const QString kEsci = QStringLiteral("Esce senza salvare. \n(Esc)");
const QString kGuida = QStringLiteral("Apre la guida all\u2019applicazione.\n(F1)");

// Returns void because ASSERT_NE requires it: a missing control ends this call and leaves the
// later pairs unchecked, while the calling test goes on.
void ControllaSuggerimenti(CDialog& dlg, const std::vector<std::pair<int, QString>>& attesi)
{
    for (const auto& [id, testo] : attesi) {
        // Adds the control's id to a failure, since the failing expression reads the same for
        // every pair.
        SCOPED_TRACE(id);
        ASSERT_NE(dlg.GetDlgItem(id), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(id)->toolTip(), testo);
    }
}

} // namespace

TEST_F(SitiTest, SuggerimentiArchivioCantieriEMagazzino)
{
    const QString id = cantiere(QStringLiteral("Villa Rossi"));
    {
        DlgArchivioCantieri a;
        a.InitDialog();
        ControllaSuggerimenti(a, {{IDOK, kSalva},
                                  {IDCANCEL, kEsci},
                                  {ID_HELP, kGuida},
                                  {1049, QStringLiteral("Numero di Cantieri nella lista soprastante")},
                                  {1110, QStringLiteral("Situazione Avanzamento Lavori ad oggi.")}});
    }
    DlgMagazzino m;
    // The site's id and name are set before InitDialog, so they are in place when the window sets
    // itself up.
    m.m_strIDCantiere = id;
    m.m_strCantiere = QStringLiteral("Villa Rossi");
    m.InitDialog();
    // Id 1049 occurs in both windows with different tips, sites there and articles here, so each
    // window needs its own list.
    ControllaSuggerimenti(
        m, {{IDCANCEL, kEsci},
            {ID_HELP, kGuida},
            {57679, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
            {57680, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
            {1049, QStringLiteral("Numero di Articoli nella lista soprastante")}});
}
