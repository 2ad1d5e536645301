// Photo and document folders: numbering without overwriting, slots, the folder "0" of a new
// record (moved at save, emptied on cancel), documents with the overwrite question, a GIF kept
// under a ".jpg" name, the local-file links of the panels.
#include "CatalogoFixture.h"

#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "app/MainApp.h"
#include "catalogue/CartelleFoto.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "platform/shell/Settings.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 1x1 GIF picture.
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                              0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

} // namespace

// Runs the photo and document folders against real files on disk. The source files are made in a
// temporary directory, the scripted desktop hands their paths to the editor in place of the open
// dialog, and a click on an editor button copies them. The tests then read the record's folder to
// see what was stored and under which name. A record not yet saved works in the folder "0", so its
// files can be checked there only before OK or cancel. Desktop answers have to be queued before
// the click that uses them.
class CartelleTest : public CatalogoTest
{
protected:
    // Deleted with its contents when the fixture is destroyed, so a path from sorgente() holds for
    // one test only.
    QTemporaryDir sorgenti;
    // The ending of the name decides the content: GIF bytes for ".gif", a picture from foto() for
    // ".jpg", the text "documento" for anything else. The match is case sensitive, so a ".JPG"
    // name would get the text. The document test relies on that exact text to tell the new file
    // from the old one.
    QString sorgente(const QString& nome)
    {
        const QString p = sorgenti.path() + QLatin1Char('/') + nome;
        if (nome.endsWith(QLatin1String(".gif"))) {
            QFile f(p);
            // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not
            // compile in a method that returns a QString.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
        } else if (nome.endsWith(QLatin1String(".jpg"))) {
            foto(p);
        } else {
            QFile f(p);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("documento");
        }
        return p;
    }
};

TEST_F(CartelleTest, NumeriLiberiSenzaSovrascrivere)
{
    const CartelleFoto c = CartelleFoto::Articoli();
    const QString cartella = c.CartellaFoto(QStringLiteral("7"));
    EXPECT_EQ(CartelleFoto::NomeNuovaFoto(cartella), QStringLiteral("000.jpg")); // no folder yet
    QDir().mkpath(cartella);
    EXPECT_EQ(CartelleFoto::NomeNuovaFoto(cartella), QStringLiteral("000.jpg")); // empty folder
    // Three files with 002 left free. A name taken from the file count would be "003.jpg" and
    // overwrite a photo; one past the highest number would be "004.jpg" and leave the gap.
    for (const char* n : {"000.jpg", "001.jpg", "003.jpg"})
        foto(cartella + QString::fromLatin1(n));
    EXPECT_EQ(CartelleFoto::NomeNuovaFoto(cartella), QStringLiteral("002.jpg")); // the gap
    foto(cartella + QStringLiteral("002.jpg"));
    EXPECT_EQ(CartelleFoto::NomeNuovaFoto(cartella), QStringLiteral("004.jpg"));
    EXPECT_EQ(QFileInfo(c.FotoSegnaposto()).fileName(), QStringLiteral("NoFoto.jpg"));
}

TEST_F(CartelleTest, SestaFotoNelPrimoSlotEGifComeJpg)
{
    const QString id = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    const QString cartella = CartelleFoto::Articoli().CartellaFoto(id);
    // Photos 000 to 004 leave no slot empty, so the sixth has to share one.
    for (int i = 0; i < 5; ++i)
        foto(cartella + QString::asprintf("%03d.jpg", i), QColor(i * 40, 0, 0));
    DlgArticolo d;
    // Both IDs are set before InitDialog, which loads the record and its photos from them.
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    for (QS_ImageSt* s : d.Slot())
        EXPECT_FALSE(s->GetImagePath().isEmpty());
    // The chosen GIF goes in as "005.jpg" and shows over slot 1.
    const QString gif = sorgente(QStringLiteral("disegno.gif"));
    desk->answerOpenFile(gif);
    d.GetDlgItemAs<QAbstractButton>(1100)->click();
    EXPECT_EQ(files(cartella).last(), QStringLiteral("005.jpg"));
    // The slot shows the file that was chosen, not the copy stored as "005.jpg"; the copy is
    // checked on its own below.
    EXPECT_EQ(d.Slot()[0]->GetImagePath(), gif);
    EXPECT_EQ(theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("ImmaginiDaCaricare")), gif);
    // The stored copy keeps the GIF's bytes and still shows: its red pixel fills the box.
    QS_ImageSt box;
    box.resize(50, 50);
    // The name says JPEG and the bytes say GIF, so the picture shows only if it is decoded by its
    // content.
    box.SetImage(cartella + QStringLiteral("005.jpg"));
    EXPECT_EQ(box.grab().toImage().pixelColor(25, 25), QColor(Qt::red));
    d.EndDialog(IDCANCEL);
}

TEST_F(CartelleTest, NuovoRecordSpostaAlSalvataggioEAnnullaSvuota)
{
    const CartelleFoto c = CartelleFoto::Servizi();
    // Files left in "0" by an earlier cancelled record do not belong to the next one.
    foto(c.CartellaFoto(QStringLiteral("0")) + QStringLiteral("000.jpg"));
    {
        DlgServizio d;
        // With no ID set this is a new record, and InitDialog itself clears what was left in "0".
        d.InitDialog();
        EXPECT_TRUE(files(c.CartellaFoto(QStringLiteral("0"))).isEmpty());
        // The answers are used in the order they are queued: a.jpg by button 1100, b.jpg by 1103,
        // the PDF by 1104.
        desk->answerOpenFile(sorgente(QStringLiteral("a.jpg")));
        desk->answerOpenFile(sorgente(QStringLiteral("b.jpg")));
        desk->answerOpenFile(sorgente(QStringLiteral("preventivo.pdf")));
        d.GetDlgItemAs<QAbstractButton>(1100)->click();
        d.GetDlgItemAs<QAbstractButton>(1103)->click();
        d.GetDlgItemAs<QAbstractButton>(1104)->click();
        // Photos lose their source names and take the next free number, while the document below
        // keeps its own name.
        EXPECT_EQ(files(c.CartellaFoto(QStringLiteral("0"))), (QStringList{"000.jpg", "001.jpg"}));
        EXPECT_EQ(Testo(d, 1106), QStringLiteral("  File (1)"));
        Scrivi(d, 1070, QStringLiteral("Posa"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        // m_strID has the new record's ID only after the save, so the final folder cannot be named
        // earlier.
        EXPECT_EQ(files(c.CartellaFoto(d.m_strID)), (QStringList{"000.jpg", "001.jpg"}));
        EXPECT_EQ(files(c.CartellaDocumenti(d.m_strID)), QStringList{"preventivo.pdf"});
        EXPECT_TRUE(files(c.CartellaFoto(QStringLiteral("0"))).isEmpty());
        EXPECT_TRUE(files(c.CartellaDocumenti(QStringLiteral("0"))).isEmpty());
    }
    // A new article cancelled leaves "0" empty.
    DlgArticolo a;
    a.InitDialog();
    desk->answerOpenFile(sorgente(QStringLiteral("c.jpg")));
    a.GetDlgItemAs<QAbstractButton>(1100)->click();
    EXPECT_EQ(files(CartelleFoto::Articoli().CartellaFoto(QStringLiteral("0"))), QStringList{"000.jpg"});
    a.GetDlgItemAs<QAbstractButton>(IDCANCEL)->click(); // no field changed: closes at once
    ASSERT_EQ(a.GetResult(), IDCANCEL);
    EXPECT_TRUE(files(CartelleFoto::Articoli().CartellaFoto(QStringLiteral("0"))).isEmpty());
}

TEST_F(CartelleTest, DocumentoGiaPresenteChiedePrimaDiSovrascrivere)
{
    const QString id = servizio(QStringLiteral("001"), QStringLiteral("Posa"));
    const CartelleFoto c = CartelleFoto::Servizi();
    QDir().mkpath(c.CartellaDocumenti(id));
    QFile vecchio(c.CartellaDocumenti(id) + QStringLiteral("scheda.txt"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    // Closed so that the bytes reach the disk before the editor looks at the file, and so that the
    // same QFile can be opened again for reading.
    vecchio.close();

    DlgServizio d;
    d.m_strID = id;
    d.InitDialog();
    EXPECT_EQ(Testo(d, 1106), QStringLiteral("  File (1)"));
    const QString nuovo = sorgente(QStringLiteral("scheda.txt"));
    // The answer No must leave the stored bytes alone: the file still reads "vecchio", where a
    // copy made before the question would read "documento".
    desk->answerBox(QStringLiteral("File gia presente"), IDNO, true);
    desk->answerOpenFile(nuovo);
    d.GetDlgItemAs<QAbstractButton>(1104)->click();
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("File gia presente.\n\n Sovrascrivere?")});
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    vecchio.close();
    // Yes replaces it.
    desk->answerBox(QStringLiteral("File gia presente"), IDYES, true);
    desk->answerOpenFile(nuovo);
    d.GetDlgItemAs<QAbstractButton>(1104)->click();
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("documento"));
    EXPECT_EQ(theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("DocumentiDaCaricare")), nuovo);
    // "Gestione" of the documents opens the folder through the desktop.
    d.GetDlgItemAs<QAbstractButton>(1105)->click();
    // cleanPath drops the slash that ends the folder names, which the tests need when they append
    // a file name directly.
    EXPECT_EQ(desk->paths.last(), QDir::cleanPath(c.CartellaDocumenti(id)));
    d.EndDialog(IDCANCEL);
}

TEST_F(CartelleTest, DialogoFileDaUltimaSceltaOCartellaImmagini)
{
    // Records the start folder and the filter the editor asks for. The empty string it returns is
    // a cancelled choice, so no photo is added and the first click leaves no last choice behind.
    // The editor's calls land in this desktop, so the checks below read finto and not desk.
    struct Finto : ScriptedDesktop
    {
        QString dir, filtro;
        QString getOpenFileName(QWidget*, const QString&, const QString& d, const QString& f) override
        {
            dir = d;
            filtro = f;
            return QString();
        }
    } finto;
    const QString id = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    DlgArticolo d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    d.GetDlgItemAs<QAbstractButton>(1100)->click();
    EXPECT_EQ(finto.dir, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(finto.filtro, QStringLiteral("Immagine articolo(*.jpg;*.gif) (*.jpg *.gif);;File gif (*.gif) "
                                           "(*.gif);;All Files (*.*) (*)"));
    // Written by hand, as the cancelled dialog stores nothing. The whole path, file name included,
    // is then passed on as the starting point.
    theApp.WriteProfileString(QStringLiteral("Config"), QStringLiteral("ImmaginiDaCaricare"),
                              QStringLiteral("/tmp/ultima.jpg"));
    d.GetDlgItemAs<QAbstractButton>(1100)->click();
    EXPECT_EQ(finto.dir, QStringLiteral("/tmp/ultima.jpg"));
    // "Gestione" of the photos: the folder through the desktop, then the box, then the reload.
    foto(CartelleFoto::Articoli().CartellaFoto(id) + QStringLiteral("000.jpg"));
    d.GetDlgItemAs<QAbstractButton>(1101)->click();
    EXPECT_EQ(finto.paths, QStringList{QDir::cleanPath(CartelleFoto::Articoli().CartellaFoto(id))});
    EXPECT_EQ(finto.boxTexts(), QStringList{QStringLiteral("Chiudere la finestra: \n\n Gestione foto")});
    EXPECT_FALSE(d.Slot()[0]->GetImagePath().isEmpty());
    d.EndDialog(IDCANCEL);
}

TEST_F(CartelleTest, LinkLocaliDelleEtichette)
{
    QS_Label l;
    l.SetFileLink(QStringLiteral("/tmp/cartella/000.jpg"));
    EXPECT_EQ(l.GetLinkType(), QS_Label::LinkFile);
    QTest::mouseClick(&l, Qt::LeftButton);
    EXPECT_EQ(desk->paths, QStringList{QStringLiteral("/tmp/cartella/000.jpg")});
    EXPECT_TRUE(desk->urls.isEmpty());
    // An empty path takes the link away again.
    l.SetFileLink(QString());
    EXPECT_EQ(l.GetLinkType(), QS_Label::LinkNone);
    // A record's field stays a web link only: a file address is refused.
    l.SetUrlLink(QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(&l, Qt::LeftButton);
    // Still one path, the one from the first click: the refused address went neither to the files
    // nor to the browser.
    EXPECT_EQ(desk->paths.size(), 1);
    EXPECT_TRUE(desk->urls.isEmpty());
}
