// What the article and service editors share beyond the record editor pattern: the five photo
// slots with their buttons (add, "Gestione") and reload, the folder "0" of a record without an
// identity (emptied when a new record starts or is cancelled, moved at its first save), the
// category abbreviation put in front of the name, the refusal to delete a category in use, and
// the count of category changes the opening archive reads.
#pragma once

#include "CartelleFoto.h"
#include "forms/EditorBase.h"

#include <array>
#include <initializer_list>

class QGridLayout;
class QS_ImageSt;
class QS_Label;

class EditorCatalogo : public EditorBase
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_FOTO2 = 1090,
        IDC_FOTO3 = 1091,
        IDC_FOTO4 = 1092,
        IDC_FOTO5 = 1093,
        IDC_AGGIUNGI = 1100,
        IDC_GESTIONE_FOTO = 1101,
        IDC_FOTO1 = 1102,
        IDC_AGGIUNGI_FOTO = 1103,
    };

    // The longest code the catalogue keeps, as the name boxes keep theirs: an article's or a
    // service's own code, the supplier's code of an article, a barcode (EAN-13 and its kin).
    static constexpr int kCaratteriCodice = 50;
    static constexpr int kCaratteriBarcode = 30;

    EditorCatalogo(const CartelleFoto& cartelle, const QString& strFiltroFoto, QWidget* pParent);

    // Above 0 after the editor added (3), changed or deleted (1) a category.
    int m_nCategorieModificate = 0;

    // Shows the record's photos in the slots.
    void CaricaFoto();
    // Adds a photo (mode 0) or a document (mode 1) to the record's folders.
    void OnBnClickedFotoNew(int nModo);
    const std::array<QS_ImageSt*, 5>& Slot() const { return m_slot; }
    // The record's photo folder, set by the reload.
    QString m_strCartellaFoto;

    // The name with the category's abbreviation and a blank (or `strSeparatore`) in front, unless
    // it already begins with it (an empty abbreviation adds nothing).
    static QString ConPrefisso(const QString& strNome, const QString& strAbrev,
                               const QString& strSeparatore = QStringLiteral(" "));

protected:
    // The photo group: slots IDC_FOTO1 to IDC_FOTO5, buttons IDC_AGGIUNGI "&Aggiungi",
    // IDC_AGGIUNGI_FOTO "Aggiungi Foto" and IDC_GESTIONE_FOTO "&Gestione", from row `r` of the grid.
    int CreaFoto(QGridLayout* g, int r);
    // The opening's first steps both editors take: no category change counted yet, the frame
    // buttons, the form's small buttons in the plain style, the yellow bold link label.
    void ApriModuloCatalogo(std::initializer_list<int> bottoniPiani, QS_Label* pLink);
    // A new record (not a copy) starts with an empty "0".
    void NuovoRecord(bool bCopia);
    // At the first save: the files of "0" move to the new identity's folders.
    void SpostaFoto();
    // Refuses to delete a category that `strTabella` rows still use (a notice with the count).
    // True when the category may go.
    bool CategoriaLibera(const QString& strTabella, const QString& strIdCat, const QString& strNome,
                         const QString& strSingolare, const QString& strPlurale);
    void OnBnClickedGestioneFoto();
    // The document editors find an article or a service by its barcode: two rows of `strTabella`
    // must never share one. False, after its box, for a barcode BarcodeAccettato refuses; false,
    // after a box naming the other row ("dall'articolo", "dal servizio" in `strDelRecord`), when
    // another row has `strBarcode`. A record saved again with the barcode it was loaded with
    // (m_strBarcodeCaricato) passes both.
    bool BarcodeLibero(const QString& strTabella, const QString& strBarcode, const QString& strDelRecord);
    // The barcode box `nID` is checked as the clerk leaves it for another box: a text that is
    // no barcode is refused there and then, and the box gets back the barcode it held when the
    // clerk entered it (the one drawn for a new record). A button runs its own checks.
    void SorvegliaBarcode(int nID);

    void done(int r) override;
    void OnClose() override;
    bool event(QEvent* e) override;

    CartelleFoto m_cartelle;
    QString m_strFiltroFoto;
    std::array<QS_ImageSt*, 5> m_slot{};
    bool m_bFotoCaricate = false;
    QString m_strBarcodeCaricato; // the barcode of the record as loaded

private:
    void OnKillFocusBarcode();
    // The barcode box holds again what it held when the clerk entered it, the focus in it.
    void RimettiBarcode();

    int m_nIdBarcode = 0;
    QString m_strBarcodeEntrato; // the barcode box's text when the clerk entered it
    bool m_bBarcodeEntrato = false;
    bool m_bControlloBarcode = false;
};
