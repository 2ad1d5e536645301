// Photos and documents of articles, services, sites and progress rows: plain files in one
// folder per record under the program folder, photos named "000.jpg", "001.jpg", ... and
// documents by their own names. A record without an identity yet keeps its files in the folder
// "0" until its first save moves them. This class knows the layout, the numbering, the file
// dialogs, the image slots of an editor, the "Gestione" buttons and the archive panels' links;
// it has no window of its own.
#pragma once

#include <QString>

#include <span>

class QS_ImageSt;
class QWidget;

class CartelleFoto
{
public:
    // Roots below the program folder, each with its trailing '/'; an empty document root means
    // the records keep no documents.
    CartelleFoto(const QString& strRadiceFoto, const QString& strRadiceDocumenti = QString());

    static CartelleFoto Articoli();
    static CartelleFoto Servizi();

    // The file filters of the photo and document dialogs.
    static const QString kFiltroFotoArticolo;
    static const QString kFiltroFotoServizio;
    static const QString kFiltroDocumentiServizio;

    QString RadiceFoto() const;       // program folder + root, with '/'
    QString RadiceDocumenti() const;  // "" without documents
    QString CartellaFoto(const QString& strID) const;      // root + identity + '/'
    QString CartellaDocumenti(const QString& strID) const; // "" without documents
    QString FotoSegnaposto() const;   // the root's "NoFoto.jpg"

    // The name a new photo takes in the folder: the lowest "%03u.jpg" not present, so that no
    // photo is ever replaced ("000.jpg" for an empty or missing folder).
    static QString NomeNuovaFoto(const QString& strCartella);

    // Adds one photo of the user's choice to the record's folder (created when missing) and shows
    // it in the first free slot (slot 1 when all are taken). The path chosen, "" when cancelled.
    QString AggiungiFoto(QWidget* pParent, const QString& strID, const QString& strFiltro,
                         std::span<QS_ImageSt* const> slot) const;
    // Adds one document of the user's choice under its own name; a name already there is
    // replaced only after "File gia presente.\n\n Sovrascrivere?". True when copied.
    bool AggiungiDocumento(QWidget* pParent, const QString& strID, const QString& strFiltro) const;
    // Documents of the record (0 when it has no folder).
    int ContaDocumenti(const QString& strID) const;
    // "  File (%d)" for the editors' document label.
    QString TestoDocumenti(const QString& strID) const;

    // The slots show the record's photos "000.jpg" to the slot count less one (a missing name
    // leaves its slot empty; slots beyond the count of files keep their picture).
    void CaricaFoto(const QString& strID, std::span<QS_ImageSt* const> slot) const;
    static void SvuotaSlot(std::span<QS_ImageSt* const> slot);

    // "Gestione" of the photos: slots cleared, the folder opened by the desktop, the box
    // "Chiudere la finestra: \n\n Gestione foto", then the photos shown again.
    void GestioneFoto(const QString& strID, std::span<QS_ImageSt* const> slot) const;
    // "Gestione" of the documents: the folder (created when missing) opened by the desktop.
    void GestioneDocumenti(const QString& strID) const;

    // A new record's first save: the photos and documents of "0" move to the new identity's
    // folders (slots cleared first, since they show files of "0"); "0" ends empty.
    void SpostaDaZero(const QString& strNuovoID, std::span<QS_ImageSt* const> slot) const;
    // "0" emptied of photos and documents (before a new record starts, after one is cancelled).
    void SvuotaZero() const;
    // A copy: "0" emptied, then the template's photos copied in (documents are not copied).
    void CopiaInZero(const QString& strIDModello) const;
    // A deleted record: its photos deleted (the folder and its documents stay).
    void EliminaFoto(const QString& strID) const;

    // What an archive panel shows for a record.
    struct Pannello
    {
        QString strImmagine; // "000.jpg" of the record, or the placeholder
        QString strTesto;    // "Visualizza (3)", or "NoFoto"
        QString strLink;     // the file or folder the label opens; "" for none
    };
    // `strFormato` is "Visualizza (%d)" or "Immagini (%d)"; an empty identity has no photos.
    Pannello PannelloFoto(const QString& strID, const QString& strFormato) const;
    // "Documenti (%d)" linked to the folder, or "NoDocumenti".
    Pannello PannelloDocumenti(const QString& strID) const;

private:
    QString m_strRadiceFoto;
    QString m_strRadiceDocumenti;
};
