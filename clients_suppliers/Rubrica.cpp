/*
 * Prints the address book of the clients or of the suppliers from the rows of a list control, or
 * exports it as a CSV file. Both ways read through Cella, which maps a value to the list column of
 * the chosen archive. While Stampa runs, the object is the print engine's message target:
 * WindowProc draws the top and foot of the pages from m_pStampa, m_nRiga and m_nInizioPiede, so
 * these must be set before the first page starts. Esporta builds its rows with RigaCsv, LineaCsv
 * and InCp1252 and writes a working file that it renames when complete.
 */
#include "Rubrica.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "platform/shell/Desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// List column of each value (Rubrica::Valore order); -1: the archive has none.
constexpr int kColonneClienti[] = {0, 3, 1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 29};
// Both tables are indexed by Valore and run in step with 16 entries: position 14 is column 24 for
// clients and absent for suppliers. A new value needs an entry in both at the same place, or Cella
// would read a wrong column or beyond the end.
constexpr int kColonneFornitori[] = {0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1, 26};

// 55 names and an empty last one, so header and rows alike end in an empty quoted field. RigaCsv
// addresses the fields by their position in this list, so inserting a name shifts its numbers.
constexpr int kCampiCsv = 56;

// The contact fields of a personal address book; the three "Città" names hold a no-break space.
const char16_t* const kNomiCsv[kCampiCsv] = {u"Titolo",
                                             u"Nome",
                                             u"Secondo nome",
                                             u"Cognome",
                                             u"Titolo straniero",
                                             u"Professione",
                                             u"Societ\u00E0",
                                             u"Compleanno",
                                             u"Indirizzo SIP",
                                             u"Push-to-talk",
                                             u"Condividi vista",
                                             u"ID utente",
                                             u"Note",
                                             u"Cellulare generico",
                                             u"Telefono generico",
                                             u"E-mail generico",
                                             u"Fax generico",
                                             u"Videochiamata generica",
                                             u"Indirizzo Web generico",
                                             u"Indirizzo VOIP generico",
                                             u"Casella postale generica",
                                             u"Interno generico",
                                             u"Via generica",
                                             u"CAP generico",
                                             u"Citt\u00E0\u00A0 generica",
                                             u"Provincia generica",
                                             u"Paese generico",
                                             u"Cellulare casa",
                                             u"Telefono casa",
                                             u"E-mail casa",
                                             u"Fax casa",
                                             u"Videochiamata casa",
                                             u"Indirizzo Web casa",
                                             u"Indirizzo VOIP casa",
                                             u"Casella postale casa",
                                             u"Interno casa",
                                             u"Via casa",
                                             u"CAP casa",
                                             u"Citt\u00E0\u00A0 casa",
                                             u"Provincia casa",
                                             u"Paese casa",
                                             u"Cellulare ufficio",
                                             u"Telefono ufficio",
                                             u"E-mail ufficio",
                                             u"Fax ufficio",
                                             u"Videochiamata ufficio",
                                             u"Indirizzo Web ufficio",
                                             u"Indirizzo VOIP ufficio",
                                             u"Casella postale ufficio",
                                             u"Interno ufficio",
                                             u"Via ufficio",
                                             u"CAP ufficio",
                                             u"Citt\u00E0\u00A0 ufficio",
                                             u"Provincia ufficio",
                                             u"Paese ufficio",
                                             u""};

// Windows-1252 bytes 0x80 to 0x9F (0: unassigned).
constexpr char16_t kCp1252Alti[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Fields joined as the file holds them: each between double quotes (a quote inside doubled, so
// that ';' and line breaks stay inside the field), ';' between them, every line break CR LF.
QByteArray LineaCsv(const QStringList& campi, const QString& fine)
{
    QString linea;
    for (int i = 0; i < campi.size(); ++i) {
        QString campo = campi.at(i);
        // Bar "Roma" becomes "Bar ""Roma""" once the outer quotes are added.
        campo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Breaks are first brought to a single LF; otherwise the last replace would turn CR LF
        // into CR CR LF.
        campo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (i > 0) linea += QLatin1Char(';');
        linea += QLatin1Char('"') + campo + QLatin1Char('"');
    }
    linea += fine;
    QByteArray bytes = Rubrica::InCp1252(linea);
    bytes.replace("\n", "\r\n");
    return bytes;
}

QString SenzaBackslash(QString text)
{
    return text.remove(QLatin1Char('\\'));
}

} // namespace

Rubrica::Rubrica(QS_ListCtrl& lista, Archivio archivio) : m_lista(lista), m_archivio(archivio) {}

// A value the archive lacks comes back empty, which the line builders treat like an unfilled cell
// and leave out.
QString Rubrica::Cella(int nItem, Valore valore) const
{
    const int nCol = (m_archivio == Clienti ? kColonneClienti : kColonneFornitori)[valore];
    return nCol < 0 ? QString() : m_lista.GetItemText(nItem, nCol);
}

QString Rubrica::Intestazione() const
{
    return m_archivio == Clienti ? QStringLiteral("Nr.|Cod|Nome Cliente|Contatti")
                                 : QStringLiteral("Nr.|Cod|Nome Fornitore|Contatti");
}

// ---- Contact lines ----

QString Rubrica::RigaIndirizzo(int nItem) const
{
    const QString prov = Provincia(Cella(nItem, ValProv));
    const QString riga =
        UnisciIndirizzo({Cella(nItem, ValAddress), Cella(nItem, ValCap), Cella(nItem, ValCitta)}, QStringLiteral(" - "));
    // The blank after the province is part of the result, while a line without province gets none:
    // address line "A" and province "B" give "A B ", and a missing address line gives "B ".
    if (prov.isEmpty()) return riga;
    return (riga.isEmpty() ? prov : riga + QLatin1Char(' ') + prov) + QLatin1Char(' ');
}

// Each label after the first carries its own leading blank, so a row with only a fax starts with
// one: " Fax: 1234". An empty result means no number at all.
QString Rubrica::RigaTelefoni(int nItem) const
{
    QString riga;
    const QString telefono = Cella(nItem, ValTelefono);
    const QString telUff = Cella(nItem, ValTelUff);
    const QString fax = Cella(nItem, ValFax);
    const QString mobile = Cella(nItem, ValMobile);
    if (!telefono.isEmpty()) riga += QStringLiteral("Tel: ") + telefono;
    if (!telUff.isEmpty()) riga += QStringLiteral(" Tel1: ") + telUff;
    if (!fax.isEmpty()) riga += QStringLiteral(" Fax: ") + fax;
    if (!mobile.isEmpty()) riga += QStringLiteral(" Cell: ") + mobile;
    return riga;
}

QString Rubrica::RigaTerza(int nItem) const
{
    QString riga;
    if (m_bStampaPIvaCF) {
        const QString piva = Cella(nItem, ValPIva);
        const QString cf = Cella(nItem, ValCFiscale);
        if (!piva.isEmpty()) riga += QStringLiteral("PIVA ") + piva;
        if (!cf.isEmpty()) riga += QStringLiteral("    CF ") + cf;
    } else {
        const QString email = Cella(nItem, ValEmail);
        const QString skype = Cella(nItem, ValSkype);
        if (!email.isEmpty()) riga += QStringLiteral("Mail: ") + email;
        if (!skype.isEmpty()) riga += QStringLiteral(" Skype: ") + skype;
    }
    return riga;
}

QStringList Rubrica::TestoRiga(int nItem) const
{
    // Cell by cell, so that a '|' in a name or an address stays in its cell.
    QStringList celle{QString::number(nItem), Cella(nItem, ValId), Cella(nItem, ValNome),
                      RigaIndirizzo(nItem) + QLatin1Char(' ')};
    // The telephone line always follows, so a row without phones ends with an empty line; the
    // contacts go on lines of their own however long the name and address are.
    const bool bACapo = celle.join(QLatin1Char('|')).size() > 10;
    QString& contatti = celle.last();
    // The break is left out only when the cells together, separators included, have at most 10
    // characters: "0|1|AB| " has 8 and keeps the phones on the same line, "0|1|Rossi| " has 11 and
    // breaks.
    if (bACapo) contatti += QLatin1Char('\n');
    contatti += RigaTelefoni(nItem);
    const QString terza = RigaTerza(nItem);
    if (terza.size() > 10) contatti += QLatin1Char('\n') + terza;
    return celle;
}

// ---- Print ----

int Rubrica::Stampa(QS_Stampa& stampa, BOOL bAnteprima)
{
    const int nRighePiede = theApp.m_strSPub.size() > 150 ? 8 : 4;

    stampa.m_bAnteprima = bAnteprima ? 1 : 0;
    stampa.SetParentWindow(static_cast<MessageTarget*>(this));
    m_pStampa = &stampa;
    // Every way out after this point goes through fine. The print object belongs to the caller and
    // may outlive this one, so it must not keep a pointer to it; a null m_pStampa also makes
    // WindowProc ignore later page messages.
    const auto fine = [&](int nRet) {
        stampa.m_bAnteprima = 0;
        stampa.SetParentWindow(static_cast<MessageTarget*>(nullptr));
        m_pStampa = nullptr;
        return nRet;
    };

    if (stampa.SelectPrinter(QString(), 1) == -1) return fine(-1);
    stampa.StartPrint();
    stampa.SetMargins(10, 0, 10, 10);
    stampa.SetLineSpacing(5);

    const int nAltezzaPiede = nRighePiede * stampa.GetCharSize().height();
    stampa.SetFooterHeight(nAltezzaPiede);
    // Top edge of the foot: a page 1000 high with a foot of 48 and a bottom margin of 10 gives
    // 942. FinePagina draws from there and StampaVoceCompatta may fill up to it.
    m_nInizioPiede = stampa.GetPageSize().height() - nAltezzaPiede - stampa.GetMargins().bottom();

    stampa.SelectFont(stampa.m_nFontTNR8);
    stampa.EnablePageCallback();
    // Set before StartPage, since the page handlers read the row and the foot position, and the
    // first page opens with row 0.
    m_nRiga = 0;
    if (stampa.StartPage() < 0) {
        stampa.EndPrint();
        return fine(-1);
    }

    if (!m_bStampaMiniatura) {
        stampa.SetFontFace(stampa.m_nFontTNR12, 3);
        stampa.Print(stampa.m_nFontTNR12,
                     m_archivio == Clienti ? QStringLiteral("Rubrica Clienti")
                                           : QStringLiteral("Rubrica Fornitori"),
                     1, 0);
        stampa.DrawHLine(PS_DOT, 0, 0, 2, RGB(0, 0, 0));
        stampa.NewLines(stampa.m_nFontTNR8, 1);
    }

    // "Nr." and a four-digit row number print whole in the first column.
    const int larghezze[4] = {35, 30, 110, 635};
    const int allineamenti[4] = {0, 0, 0, 0};
    using K = QS_Stampa::ColumnKind;
    const K tipi[4] = {K::Figure, K::Figure, K::Text, K::Text};
    stampa.SetTableColumns(4, larghezze, allineamenti, tipi);
    stampa.SetFontFace(stampa.m_nFontTNR10, 1);
    // Page 1 gets its column titles here because it was opened before the columns were defined;
    // InizioPagina prints them from page 2 on.
    if (!m_bStampaMiniatura) stampa.AddTableRecord(stampa.m_nFontTNR10, Intestazione(), 1, 0);

    const int nRighe = m_lista.GetItemCount();
    for (int i = 0; i < nRighe; ++i) {
        // Recorded before the row is printed: if the row opens a new page, InizioPagina takes the
        // index letters from this very row.
        m_nRiga = i;
        stampa.SetFontFace(stampa.m_nFontTNR8, 0);
        if (m_bStampaMiniatura)
            StampaVoceCompatta(i);
        else
            stampa.AddTableRecord(stampa.m_nFontTNR8, TestoRiga(i), 2, 0);
    }

    stampa.EndPage();
    stampa.EndPrint();
    return fine(0);
}

// The name and each contact line of more than 5 characters; the entry is not split over a page.
void Rubrica::StampaVoceCompatta(int nItem)
{
    QS_Stampa& stampa = *m_pStampa;
    // Address, phones and the third line each on a line of its own, however long the others.
    const QStringList pezzi{RigaIndirizzo(nItem), RigaTelefoni(nItem), RigaTerza(nItem)};

    // The entry's real height, its name in bold and every line as it wraps: an entry that does
    // not end above the foot starts on the next page.
    stampa.SetFontFace(stampa.m_nFontTNR10, 1);
    int nAltezza = stampa.TextHeight(stampa.m_nFontTNR10, Cella(nItem, ValNome), 2, 10);
    // Measured with the same fonts, mode and indents as the printing below, and with the same test
    // on length; if one side changes alone, the height no longer matches what is printed.
    for (const QString& pezzo : pezzi)
        if (pezzo.size() > 5) nAltezza += stampa.TextHeight(stampa.m_nFontTNR8, pezzo, 2, 20);
    // With the foot at 942 and 30 needed, an entry at 912 still fits exactly, while one at 913
    // moves to the next page.
    if (stampa.GetY() + nAltezza > m_nInizioPiede) stampa.NewPage();

    stampa.SetFontFace(stampa.m_nFontTNR10, 1);
    stampa.Print(stampa.m_nFontTNR10, Cella(nItem, ValNome), 2, 10);
    for (const QString& pezzo : pezzi)
        if (pezzo.size() > 5) stampa.Print(stampa.m_nFontTNR8, pezzo, 2, 20);
}

// Receives the page messages that Stampa enabled: lParam 1 is the start of a page with its number
// in wParam, other values are its end. The result is 1 when handled, and 0 for other messages or
// when no print is running.
LRESULT Rubrica::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_QS_PRINTPAGE || !m_pStampa) return 0;
    if (lParam == 1)
        InizioPagina(int(wParam));
    else
        FinePagina();
    return 1;
}

void Rubrica::InizioPagina(int nPage)
{
    QS_Stampa& stampa = *m_pStampa;
    if (!m_bStampaMiniatura) {
        stampa.PrintLetterhead();
        if (nPage > 1) stampa.AddTableRecord(stampa.m_nFontTNR10, Intestazione(), 1, 0);
        return;
    }
    // The page index: the first three letters of the name that opens the page.
    const QString nome = Cella(m_nRiga, ValNome);
    if (nome.size() > 3) {
        stampa.SetFontFace(stampa.m_nFontTNR10, 1);
        stampa.Print(stampa.m_nFontTNR10, nome.left(3), 4, 0);
    }
}

void Rubrica::FinePagina()
{
    QS_Stampa& stampa = *m_pStampa;
    stampa.SetY(m_nInizioPiede);
    if (m_bStampaMiniatura)
        stampa.PrintCreditLine();
    else
        stampa.PrintFooter();
}

// ---- CSV export ----

QByteArray Rubrica::InCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char b = '?';
        // The position in the table gives the byte: the euro sign at 0 becomes 0x80, U+2019 at 18
        // becomes 0x92. What the table lacks, such as U+0100, stays '?'.
        for (int k = 0; k < 32; ++k)
            if (kCp1252Alti[k] != 0 && kCp1252Alti[k] == c) b = char(0x80 + k);
        out += b;
    }
    return out;
}

QByteArray Rubrica::IntestazioneCsv()
{
    QStringList nomi;
    for (const char16_t* nome : kNomiCsv)
        nomi << QString::fromUtf16(nome);
    // The header text ends with a blank and a line feed; one more line feed leaves line 2 empty.
    return LineaCsv(nomi, QStringLiteral(" \n\n"));
}

QByteArray Rubrica::RigaCsv(int nItem) const
{
    // Starts from 56 empty fields, so that unfilled ones still hold their place and a row has as
    // many fields as the header.
    QStringList campi;
    for (int i = 0; i < kCampiCsv; ++i)
        campi << QString();
    // n is the position in kNomiCsv counted from 1: campo(7) is campi[6], "Società".
    const auto campo = [&](int n) -> QString& { return campi[n - 1]; };
    campo(2) = Cella(nItem, ValNome);
    campo(7) = Cella(nItem, ValNome);
    campo(13) = SenzaBackslash(Cella(nItem, ValNote));
    campo(14) = SenzaBackslash(Cella(nItem, ValMobile));
    campo(15) = SenzaBackslash(Cella(nItem, ValTelefono));
    campo(16) = Cella(nItem, ValEmail);
    campo(17) = SenzaBackslash(Cella(nItem, ValFax));
    campo(19) = Cella(nItem, ValWeb);
    campo(20) = Cella(nItem, ValSkype);
    // 37 to 41 are the home address fields, from "Via casa" to "Paese casa"; the country is the
    // same for every row.
    campo(37) = Cella(nItem, ValAddress);
    campo(38) = Cella(nItem, ValCap);
    campo(39) = Cella(nItem, ValCitta);
    campo(40) = Cella(nItem, ValProv);
    campo(41) = QStringLiteral("Italia");
    return LineaCsv(campi, QStringLiteral("\n"));
}

QString Rubrica::Esporta(const QDateTime& ora)
{
    const QString strCartella = GetProgramFolder() + QStringLiteral("Doc/");
    CreateFolderPath(strCartella);
    // The quoted parts of the pattern are literal text, and the time uses a dot because ':' is not
    // allowed in Windows file names: at 9:07 the name ends in "_Ore09.07.csv". Two exports of one
    // archive within the same minute get the same name, and the later replaces the earlier.
    QString strPath =
        strCartella +
        (m_archivio == Clienti ? QStringLiteral("RubricaClienti") : QStringLiteral("RubricaFornitori")) +
        ora.toString(QStringLiteral("'__'yyyy_MM_dd'_Ore'HH.mm")) + QStringLiteral(".csv");
    strPath.remove(QLatin1Char('*'));

    // A file that cannot be written in full is reported and not opened: a short address book
    // must not pass for the whole one. It is written under a working name beside it and takes
    // its own only when complete, so a failure leaves no partial file behind.
    const QFileInfo fi(strPath);
    // Same folder as the target, so the rename below stays on one volume and need not copy the
    // data.
    const QString strLavoro = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".tmp");
    QFile file(strLavoro);
    bool bOk = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (bOk) {
        const QByteArray intestazione = IntestazioneCsv();
        bOk = file.write(intestazione) == intestazione.size();
        const int nRighe = m_lista.GetItemCount();
        for (int i = 0; bOk && i < nRighe; ++i) {
            const QByteArray riga = RigaCsv(i);
            bOk = file.write(riga) == riga.size();
        }
        // QFile buffers its output, so a full disk may show only on flush or close; the error
        // state is therefore read after both.
        bOk = bOk && file.flush();
        file.close();
        bOk = bOk && file.error() == QFileDevice::NoError;
        // QFile::rename does not overwrite, so an older file of this name is removed first, and
        // through the && chain only once the new one is complete.
        bOk = bOk && (!fi.exists() || QFile::remove(strPath)) && QFile::rename(strLavoro, strPath);
    }
    if (!bOk) QFile::remove(strLavoro);
    if (!bOk) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE! \n\nImpossibile scrivere la rubrica nel file:\n%1").arg(strPath),
            MB_OK | MB_ICONWARNING);
        return QString();
    }

    shell::openWrittenFile(strPath);
    return strPath;
}

// ---- The archives' handlers ----

int StampaRubrica(QS_ListCtrl& lista, Rubrica::Archivio archivio, BOOL bStampaPIvaCF, BOOL bStampaMiniatura,
                  BOOL bAnteprima)
{
    // stampa is declared first and so outlives rubrica, which is its message target during the
    // print. The two options have to be set before Stampa reads them.
    QS_Stampa stampa;
    Rubrica rubrica(lista, archivio);
    rubrica.m_bStampaPIvaCF = bStampaPIvaCF;
    rubrica.m_bStampaMiniatura = bStampaMiniatura;
    return rubrica.Stampa(stampa, bAnteprima);
}

QString EsportaRubrica(QS_ListCtrl& lista, Rubrica::Archivio archivio)
{
    return Rubrica(lista, archivio).Esporta();
}
