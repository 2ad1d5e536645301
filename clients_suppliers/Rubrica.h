// The address book of the client and supplier archives: the rows the archive lists (filtered, in
// the list's order, hidden columns included) printed as a directory, in a table or in the compact
// layout, and exported as a CSV file of contacts in the layout of a personal address book.
#pragma once

#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QS_ListCtrl;
class QS_Stampa;

class Rubrica : public MessageTarget
{
public:
    // Which archive's list: the two keep the same values in different columns.
    enum Archivio
    {
        Clienti,
        Fornitori
    };

    Rubrica(QS_ListCtrl& lista, Archivio archivio);

    // Print options of the archive (check boxes IDC_STAMPA_PIVA_CF and IDC_STAMPA_MINIATURA of
    // ArchivioAnagrafiche).
    BOOL m_bStampaPIvaCF = FALSE;
    BOOL m_bStampaMiniatura = FALSE;

    // Prints the list on the printer chosen in the printer dialog, or as a PDF preview.
    // 0, or -1 when nothing was printed (dialog cancelled, no PDF printer, page not started).
    int Stampa(QS_Stampa& stampa, BOOL bAnteprima);

    // Writes "Doc/RubricaClienti<stamp>.csv" (suppliers: RubricaFornitori) and opens it.
    // The path written, or "" after a failure, which has been shown and opens nothing.
    QString Esporta(const QDateTime& ora = QDateTime::currentDateTime());

    // The contact lines of a row: address, telephones, then mail/Skype or VAT number/tax code.
    QString RigaIndirizzo(int nItem) const;
    QString RigaTelefoni(int nItem) const;
    QString RigaTerza(int nItem) const;
    // The cells of the table row: nr, id, name, address with the contact lines that fit within
    // the limit.
    QStringList TestoRiga(int nItem) const;
    // The CSV line of a row (56 quoted fields) and the header with its empty line, as written.
    QByteArray RigaCsv(int nItem) const;
    static QByteArray IntestazioneCsv();
    // A text in the Windows-1252 code page; characters it lacks become '?'.
    static QByteArray InCp1252(const QString& text);

    // Page starts and ends of the print (WM_QS_PRINTPAGE).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum Valore
    {
        ValId,
        ValNome,
        ValPIva,
        ValCFiscale,
        ValAddress,
        ValCap,
        ValCitta,
        ValProv,
        ValTelefono,
        ValFax,
        ValMobile,
        ValEmail,
        ValSkype,
        ValWeb,
        ValNote,
        ValTelUff,
        ValCount
    };

    QString Cella(int nItem, Valore valore) const;
    QString Intestazione() const;
    void InizioPagina(int nPage);
    void FinePagina();
    void StampaVoceCompatta(int nItem);

    QS_ListCtrl& m_lista;
    Archivio m_archivio;
    QS_Stampa* m_pStampa = nullptr; // while printing
    int m_nRiga = 0;                // row about to be printed (the compact page index)
    int m_nInizioPiede = 0;         // footer top, device units
};

// The archives' handlers: print (IDC_STAMPA), preview (IDC_ANTEPRIMA) and export (IDC_ESPORTA) of the listed
// rows.
int StampaRubrica(QS_ListCtrl& lista, Rubrica::Archivio archivio, BOOL bStampaPIvaCF, BOOL bStampaMiniatura,
                  BOOL bAnteprima);
QString EsportaRubrica(QS_ListCtrl& lista, Rubrica::Archivio archivio);
