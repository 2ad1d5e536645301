// What the article and service archives share beyond the archive pattern: the form (code and
// name filters, supplier and category combos, list, detail panel with prices, photo and
// description, buttons), the price with VAT of the panel, the photo panel and its link, the
// photos copied into the folder "0" on Duplica and emptied on Elimina, the category filter
// refilled after an editor changed categories, the printed list with the Print Screen
// combinations. Each archive keeps its own routines and gives its columns, queries and filters.
#pragma once

#include "CartelleFoto.h"
#include "forms/ArchivioBase.h"

#include <memory>

class QGridLayout;
class QS_ComboBox;
class QS_ImageSt;
class QS_Label;
class QS_Stampa;

class ArchivioCatalogo : public ArchivioBase
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_PIEDE = 1002,
        IDC_FILTRO_CODICE = 1017,
        IDC_NOTE = 1032, // the detailed description
        IDC_CATEGORIA_LINK = 1059,
        IDC_FILTRO_CATEGORIA = 1061,
        IDC_PREZZO = 1063,
        IDC_FOTO = 1089,
        IDC_CATEGORIA = 1093,
        IDC_FOTO_LINK = 1100,
        IDC_FILTRO_NOME = 1103,
        IDC_PREZZO_IVA = 1105,
        IDC_FILTRO_CODICE_CAPTION = 1201,
        IDC_FILTRO_NOME_CAPTION = 1202,
        IDC_FILTRO_FORNITORE_CAPTION = 1203,
        IDC_FILTRO_CATEGORIA_CAPTION = 1204,
        IDC_PREZZO_CAPTION = 1205,
        IDC_PREZZO_IVA_CAPTION = 1206,
        IDC_NOTE_CAPTION = 1207,
        IDC_STAMPA = 57679,
        IDC_ANTEPRIMA = 57680,
    };

    struct Tipo
    {
        QString strTitolo;           // "Archivio Articoli": band text and print title
        QString strTitoloSelezione;  // "Seleziona Articolo"
        QString strIntestazione;     // "Nr.|Codice|Nome Articolo|Prezzo €"
        int nColPrezzoStampa = 0;    // list column of the printed price
        bool bRiservaPiede = true;   // the print keeps the footer's room free of table rows
        QString strFormatoFoto;      // "Visualizza (%d)"
        int nIdFornitore = 0;        // the supplier combo's id
        CartelleFoto cartelle;
    };

    ArchivioCatalogo(const Tipo& tipo, QWidget* pParent);
    ~ArchivioCatalogo() override;

    QString m_strFiltroCodice;
    QString m_strFiltroNome;
    QString m_strFiltroCategoria;

    // The list printed (IDC_STAMPA), or its preview (IDC_ANTEPRIMA); 0, -1 when nothing was printed.
    int StampaLista(BOOL bAnteprima);
    // The print engine the list goes through (tests give it a recording device).
    QS_Stampa& Stampa();

    virtual void CaricaCategorie() = 0;

protected:
    // Where an archive adds rows of its own to the detail panel.
    enum PuntoPannello
    {
        DopoCategoria,
        DopoPrezzi,
        DopoFoto
    };
    // The archive's own panel rows at that point, from grid row `r`; the next free row.
    virtual int RighePannello(QGridLayout* g, int r, PuntoPannello punto)
    {
        Q_UNUSED(g);
        Q_UNUSED(punto);
        return r;
    }
    // The form (its panel with the archive's own rows).
    void CreaModulo();
    // After OnInitDialog's own steps: bands, buttons, tooltips, read-only edits, list font.
    void ImpostaModulo(std::initializer_list<int> soloLettura, std::initializer_list<StileBottone> bottoni);
    // The filters' shared data exchange (code, name, category combo).
    void DDX_Catalogo(CDataExchange* pDX);
    // A combo's text as the filter holds it: the chosen item, or the member when none is chosen.
    static void DDX_ComboFiltro(CDataExchange* pDX, QS_ComboBox* pCombo, QString& strFiltro);
    // Panel: the prices in combo IDC_PREZZO (`nScelto` chosen) and their VAT rate.
    void MostraPrezzi(const QStringList& prezzi, int nScelto, const QString& strIva);
    // Price with VAT of the chosen price, into edit IDC_PREZZO_IVA.
    virtual void CalcolaPrezzoIva() = 0;
    // Panel: the record's first photo and the link label IDC_FOTO_LINK.
    void MostraFoto(const QString& strID);
    // The footer band's text (the code of the row shown).
    QString m_strFondo;
    QString m_strIvaPannello;
    QString m_strPrezzoIva;
    QString m_strNotePannello;
    QString m_strCategoriaPannello;

    static bool IsNoFiltro(const QString& s);

    // The archive pattern's hooks.
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    void DopoEditor(EditorBase& editor, INT_PTR nRisultato) override;
    void DopoElimina(const QString& strID, int nItem) override;
    void AggiornaTotali() override {}
    QString NomeRiga(int nItem) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_ComboBox* m_cbPrezzo = nullptr;
    QS_ImageSt* m_pFoto = nullptr;
    QS_Label* m_lblFoto = nullptr;
    Tipo m_tipo;

private:
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    // Print Screen released: Ctrl+Shift default printer, Shift printer dialog, nothing held the
    // preview, Ctrl alone nothing.
    void TastoStampa();

    std::unique_ptr<QS_Stampa> m_pStampa;
    int m_nInizioPiede = 0;
    bool m_bInStampa = false;
};
