/*
 * Maps a record's identity to its photo and document folders and does the file work there through
 * the utility functions and the desktop's dialogs. A new record's files gather in the folder "0":
 * SvuotaZero or CopiaInZero prepares it, the Aggiungi methods add to it, and SpostaDaZero hands
 * the contents to the saved identity. Objects hold just the two root strings, so the state lives
 * on disk and is read again on each call. An empty document root switches the document methods
 * off.
 */
#include "CartelleFoto.h"

#include "QS_Func/QS_ImageSt.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "platform/shell/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

const QString CartelleFoto::kFiltroFotoArticolo = QStringLiteral(
    "Immagine articolo(*.jpg;*.gif)|*.jpg;*.gif|File gif (*.gif)|*.gif|All Files (*.*)|*.*||");
const QString CartelleFoto::kFiltroFotoServizio = QStringLiteral(
    "Immagine Servizio(*.jpg;*.gif)|*.jpg;*.gif|File gif (*.gif)|*.gif|All Files (*.*)|*.*||");
const QString CartelleFoto::kFiltroDocumentiServizio = QStringLiteral("Documenti Servizio(All Files (*.*)|*.*||");

namespace {

const QString kSezione = QStringLiteral("Config");

// "label|patterns|label|patterns||" as the file dialog of the desktop wants it:
// "label (p1 p2);;label (p)"; "*.*" is every file.
QString FiltroDialogo(const QString& strFiltro)
{
    // As an example, "File gif (*.gif)|*.gif|All Files (*.*)|*.*||" becomes "File gif (*.gif)
    // (*.gif);;All Files (*.*) (*)".
    const QStringList parti = strFiltro.split(QLatin1Char('|'));
    QStringList voci;
    // Labels and patterns come in pairs, hence the step of 2. The closing "||" leaves empty parts
    // after the split, and the first empty label ends the loop.
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        if (parti[i].isEmpty()) break;
        QStringList modelli = parti[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& m : modelli)
            if (m == QLatin1String("*.*")) m = QStringLiteral("*");
        voci << parti[i] + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return voci.join(QStringLiteral(";;"));
}

// The last file chosen of a kind; before any choice the user's own pictures or documents.
QString UltimoFile(const QString& strVoce, QStandardPaths::StandardLocation luogo)
{
    // The stored value is the full path of a file, while the default is a folder; the dialog takes
    // either as its starting point.
    return theApp.GetProfileString(kSezione, strVoce, QStandardPaths::writableLocation(luogo));
}

// Asks for a file and remembers it under `strVoce`, so photos and documents each reopen where
// their own last choice was made. A cancelled dialog returns "" and leaves the remembered path as
// it was.
QString SceltaFile(QWidget* pParent, const QString& strVoce, QStandardPaths::StandardLocation luogo,
                   const QString& strFiltro)
{
    const QString strScelto = shell::Desktop::instance().getOpenFileName(
        pParent, QString(), UltimoFile(strVoce, luogo), FiltroDialogo(strFiltro));
    if (!strScelto.isEmpty()) theApp.WriteProfileString(kSezione, strVoce, strScelto);
    return strScelto;
}

// Every plain file of `da` moved into `a` (created when missing), replacing files of the same
// name; `da` stays, empty.
void SpostaFile(const QString& da, const QString& a)
{
    // A count of zero or below ends the move before the destination is touched, so no empty folder
    // is made for a record without files.
    if (CountFiles(da, QString()) <= 0) return;
    // The copy must come before the deletion, since the files of `da` are the only source.
    CopyAllFiles(da, a);
    DeleteAllFiles(da);
}

// Turns a folder such as ".../Servizi/12/" into ".../Servizi/12". The size test keeps a lone "/"
// from being cut down to nothing.
QString PercorsoLink(QString strPath)
{
    // The folder without its trailing '/', as a file manager names it.
    while (strPath.size() > 1 && strPath.endsWith(QLatin1Char('/')))
        strPath.chop(1);
    return QDir::cleanPath(strPath);
}

} // namespace

CartelleFoto::CartelleFoto(const QString& strRadiceFoto, const QString& strRadiceDocumenti)
    : m_strRadiceFoto(strRadiceFoto), m_strRadiceDocumenti(strRadiceDocumenti)
{
}

CartelleFoto CartelleFoto::Articoli()
{
    // With no document root given, the document methods of an article's object return early, and
    // SpostaDaZero and SvuotaZero handle photos alone.
    return CartelleFoto(QStringLiteral("Imm/Articoli/"));
}

CartelleFoto CartelleFoto::Servizi()
{
    return CartelleFoto(QStringLiteral("Imm/Servizi/"), QStringLiteral("Doc/Servizi/"));
}

QString CartelleFoto::RadiceFoto() const
{
    return GetProgramFolder() + m_strRadiceFoto;
}

QString CartelleFoto::RadiceDocumenti() const
{
    return m_strRadiceDocumenti.isEmpty() ? QString() : GetProgramFolder() + m_strRadiceDocumenti;
}

QString CartelleFoto::CartellaFoto(const QString& strID) const
{
    // Identity "12" gives root + "12/". An empty identity gives the root itself with a second '/',
    // which is why EliminaFoto and PannelloFoto test for it before they touch or count files.
    return RadiceFoto() + strID + QLatin1Char('/');
}

QString CartelleFoto::CartellaDocumenti(const QString& strID) const
{
    return m_strRadiceDocumenti.isEmpty() ? QString() : RadiceDocumenti() + strID + QLatin1Char('/');
}

QString CartelleFoto::FotoSegnaposto() const
{
    return RadiceFoto() + QStringLiteral("NoFoto.jpg");
}

QString CartelleFoto::NomeNuovaFoto(const QString& strCartella)
{
    const QDir dir(strCartella);
    // Gaps are filled first: with 000.jpg and 002.jpg present the name is 001.jpg. "%03u" is a
    // minimum width, so after 999.jpg comes 1000.jpg and the search still ends.
    for (unsigned n = 0;; ++n) {
        const QString nome = QString::asprintf("%03u.jpg", n);
        if (!dir.exists(nome)) return nome;
    }
}

QString CartelleFoto::AggiungiFoto(QWidget* pParent, const QString& strID, const QString& strFiltro,
                                   std::span<QS_ImageSt* const> slot) const
{
    // Shows the photo, then copies it. The path returned is that of the user's own file, not of
    // the copy, and it is returned even when the copy fails, after the message box.
    const QString strScelto = SceltaFile(pParent, QStringLiteral("ImmaginiDaCaricare"),
                                         QStandardPaths::PicturesLocation, strFiltro);
    if (strScelto.isEmpty()) return QString();

    // Shown at once in the first free slot, else over slot 1.
    QS_ImageSt* pSlot = nullptr;
    for (QS_ImageSt* s : slot)
        if (s && s->GetImagePath().isEmpty()) {
            pSlot = s;
            break;
        }
    // front() on an empty span is undefined, hence the test; a caller without slots still gets its
    // photo copied.
    if (!pSlot && !slot.empty()) pSlot = slot.front();
    if (pSlot) pSlot->SetImage(strScelto);

    const QString strCartella = CartellaFoto(strID);
    // QFile::copy does not create folders, so the folder must exist first. The copy gets a
    // numbered ".jpg" name whatever the chosen file's extension, because CaricaFoto and
    // PannelloFoto look for photos by those names.
    CreateFolderPath(strCartella);
    if (!QFile::copy(strScelto, strCartella + NomeNuovaFoto(strCartella)))
        AfxMessageBox(QStringLiteral("ATTENZIONE! \nErrore imprevisto nella copia della foto \"%1\".")
                          .arg(QFileInfo(strScelto).fileName()));
    return strScelto;
}

bool CartelleFoto::AggiungiDocumento(QWidget* pParent, const QString& strID, const QString& strFiltro) const
{
    if (m_strRadiceDocumenti.isEmpty()) return false;
    const QString strScelto = SceltaFile(pParent, QStringLiteral("DocumentiDaCaricare"),
                                         QStandardPaths::DocumentsLocation, strFiltro);
    if (strScelto.isEmpty()) return false;
    const QString strCartella = CartellaDocumenti(strID);
    CreateFolderPath(strCartella);
    const QString strDest = strCartella + QFileInfo(strScelto).fileName();
    if (QFileInfo::exists(strDest)) {
        // QFile::copy never overwrites, so an existing document has to be removed before the copy;
        // answering No leaves it in place and returns false.
        if (AfxMessageBox(QStringLiteral("File gia presente.\n\n Sovrascrivere?"), MB_YESNO) != IDYES)
            return false;
        QFile::remove(strDest);
    }
    if (!QFile::copy(strScelto, strDest)) {
        AfxMessageBox(QStringLiteral("_NuovoDocumento -> ATTENZIONE errore imprevisto nella copia dei file"));
        return false;
    }
    return true;
}

int CartelleFoto::ContaDocumenti(const QString& strID) const
{
    if (m_strRadiceDocumenti.isEmpty()) return 0;
    // CountFiles may give a negative number, which would otherwise show up in the text of
    // TestoDocumenti.
    return qMax(0, CountFiles(CartellaDocumenti(strID), QString()));
}

QString CartelleFoto::TestoDocumenti(const QString& strID) const
{
    return QString::asprintf("  File (%d)", ContaDocumenti(strID));
}

void CartelleFoto::CaricaFoto(const QString& strID, std::span<QS_ImageSt* const> slot) const
{
    const QString strCartella = CartellaFoto(strID);
    // The number of files sets how many slots are touched, and names are then tried from 000.jpg
    // up. With 000.jpg and 002.jpg, n is 2: the first slot shows its photo and the second is
    // emptied. A caller that must not keep older pictures in the later slots calls SvuotaSlot
    // first.
    int n = CountFiles(strCartella, QString());
    if (n > int(slot.size())) n = int(slot.size());
    for (int i = 0; i < n; ++i) {
        const QString strFile = strCartella + QString::asprintf("%03u.jpg", unsigned(i));
        if (slot[i]) {
            if (QFileInfo::exists(strFile))
                slot[i]->SetImage(strFile);
            else
                slot[i]->SetImage(QString());
        }
    }
}

// Null entries are allowed in the span and skipped here, as they are in CaricaFoto and
// AggiungiFoto.
void CartelleFoto::SvuotaSlot(std::span<QS_ImageSt* const> slot)
{
    for (QS_ImageSt* s : slot)
        if (s) {
            s->SetImage(QString());
            s->ClearImage();
        }
}

void CartelleFoto::GestioneFoto(const QString& strID, std::span<QS_ImageSt* const> slot) const
{
    // Clearing comes first because CaricaFoto leaves slots beyond the file count alone: a photo
    // deleted by the user in the opened folder would otherwise stay on screen.
    SvuotaSlot(slot);
    const QString strCartella = CartellaFoto(strID);
    // A record without photos has no folder: nothing to open, the box all the same.
    if (QFileInfo(strCartella).isDir()) shell::Desktop::instance().openPath(PercorsoLink(strCartella));
    // The modal box holds the method here while the user works in the folder; the photos are read
    // again only once it is closed.
    AfxMessageBox(QStringLiteral("Chiudere la finestra: \n\n Gestione foto"));
    CaricaFoto(strID, slot);
}

void CartelleFoto::GestioneDocumenti(const QString& strID) const
{
    if (m_strRadiceDocumenti.isEmpty()) return;
    const QString strCartella = CartellaDocumenti(strID);
    // Unlike the photos, the folder is created here, so that a record without documents has a
    // place to put the first one.
    CreateFolderPath(strCartella);
    shell::Desktop::instance().openPath(PercorsoLink(strCartella));
}

void CartelleFoto::SpostaDaZero(const QString& strNuovoID, std::span<QS_ImageSt* const> slot) const
{
    // `strNuovoID` must be the identity given by the save, not "0": source and destination would
    // then be the same folder, which the move ends by emptying.
    SvuotaSlot(slot);
    SpostaFile(CartellaFoto(QStringLiteral("0")), CartellaFoto(strNuovoID));
    if (!m_strRadiceDocumenti.isEmpty())
        SpostaFile(CartellaDocumenti(QStringLiteral("0")), CartellaDocumenti(strNuovoID));
}

void CartelleFoto::SvuotaZero() const
{
    // The folder "0" is shared by the unsaved records of one root, so files left in it would pass
    // to the next new record through SpostaDaZero.
    DeleteAllFiles(CartellaFoto(QStringLiteral("0")));
    if (!m_strRadiceDocumenti.isEmpty()) DeleteAllFiles(CartellaDocumenti(QStringLiteral("0")));
}

void CartelleFoto::CopiaInZero(const QString& strIDModello) const
{
    // Without this step, photos left from an earlier unsaved record would mix with those of the
    // template.
    SvuotaZero();
    if (CountFiles(CartellaFoto(strIDModello), QString()) > 0)
        CopyAllFiles(CartellaFoto(strIDModello), CartellaFoto(QStringLiteral("0")));
}

void CartelleFoto::EliminaFoto(const QString& strID) const
{
    // An empty identity would name the photo root, and the deletion would take the placeholder
    // NoFoto.jpg with it.
    if (strID.isEmpty()) return;
    DeleteAllFiles(CartellaFoto(strID));
}

CartelleFoto::Pannello CartelleFoto::PannelloFoto(const QString& strID, const QString& strFormato) const
{
    // The -1 for an empty identity avoids counting the files of the root, where the placeholder
    // lies and would pass for a photo.
    const int n = strID.isEmpty() ? -1 : CountFiles(CartellaFoto(strID), QString());
    const QString strPrima = CartellaFoto(strID) + QStringLiteral("000.jpg");
    // `strFormato` goes to asprintf with one int, so it must hold exactly one "%d": three files
    // and "Visualizza (%d)" give "Visualizza (3)".
    if (n > 0) return {strPrima, QString::asprintf(strFormato.toUtf8().constData(), n), QDir::cleanPath(strPrima)};
    return {FotoSegnaposto(), QStringLiteral("NoFoto"), QString()};
}

CartelleFoto::Pannello CartelleFoto::PannelloDocumenti(const QString& strID) const
{
    // Both a missing identity and a missing document root end in "NoDocumenti" without a look at
    // the disk. The link, unlike that of the photos, is the folder and not a file.
    const int n = strID.isEmpty() || m_strRadiceDocumenti.isEmpty()
                      ? -1
                      : CountFiles(CartellaDocumenti(strID), QString());
    if (n > 0)
        return {QString(), QString::asprintf("Documenti (%d)", n), PercorsoLink(CartellaDocumenti(strID))};
    return {QString(), QStringLiteral("NoDocumenti"), QString()};
}
