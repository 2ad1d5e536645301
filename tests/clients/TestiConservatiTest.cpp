// Stored texts no window would have written, through the client archive and editor: bytes that
// are not UTF-8, line breaks of another kind, a note far beyond any box. Shown at once, and a
// record saved untouched stores what it loaded, byte for byte.
#include "ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"

#include <sqlite3.h>

#include <QPlainTextEdit>
#include <QTest>

namespace {

constexpr int kNote = 1032;

// Writes the bytes into a column of a client as they are, as older data or another program may.
void ScriviByte(const QString& id, const char* colonna, const QByteArray& byte)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("UPDATE CLIENTI SET [") + colonna + "] = ? WHERE ID = " + id.toLatin1();
    ASSERT_EQ(sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, byte.constData(), int(byte.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

QByteArray LeggiByte(const QString& id, const char* colonna)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT [") + colonna + "] FROM CLIENTI WHERE ID = " + id.toLatin1();
    if (sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) return {};
    QByteArray out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return out;
}

// The client archive, filled as its first timer does, on screen.
struct Archivio
{
    DlgArchivioClienti dlg;
    Archivio()
    {
        dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
        dlg.InitDialog();
        EXPECT_TRUE(dlg.FireTimer(1));
        dlg.show();
    }
    // A click on the client's row, as the office clicks it.
    void clic(const QString& id)
    {
        QS_ListCtrl* l = dlg.Lista();
        for (int r = 0; r < l->GetItemCount(); ++r) {
            if (l->GetItemText(r, 0) != id) continue;
            const QRect rc = l->visualRect(l->model()->index(r, DlgArchivioClienti::ColNome));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rc.center());
            return;
        }
        ADD_FAILURE() << "no row for " << qPrintable(id);
    }
};

} // namespace

class TestiConservatiTest : public ClientiTest
{
};

TEST_F(TestiConservatiTest, UnClienteSalvatoSenzaModificheConservaIByteCaricati)
{
    const QString id = cliente(QStringLiteral("ROSSI"));
    // A Latin-1 "è" (the byte E8) in the address; a note with bare line feeds, a lone carriage
    // return and a no-break space, none of which a box keeps as it is.
    const QByteArray indirizzo("Via Bell\xE8 12");
    const QByteArray note("prima riga\nseconda riga\rterza\xC2\xA0riga");
    ScriviByte(id, "ADDRESS", indirizzo);
    ScriviByte(id, "NOTE", note);

    Archivio a;
    a.clic(id);
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            d.OnBnClickedOk(); // OK with nothing changed
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(LeggiByte(id, "ADDRESS").toHex(' '), indirizzo.toHex(' '));
    EXPECT_EQ(LeggiByte(id, "NOTE").toHex(' '), note.toHex(' '));

    // A change of another field leaves them as they were too.
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            QLineEdit* tel = qobject_cast<QLineEdit*>(d.GetDlgItem(1023));
            tel->selectAll();
            QTest::keyClicks(tel, QStringLiteral("01234567890"));
            d.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(text(QStringLiteral("SELECT PIVA FROM CLIENTI WHERE ID = ") + id), QStringLiteral("01234567890"));
    EXPECT_EQ(LeggiByte(id, "ADDRESS").toHex(' '), indirizzo.toHex(' '));
    EXPECT_EQ(LeggiByte(id, "NOTE").toHex(' '), note.toHex(' '));
}

TEST_F(TestiConservatiTest, UnaNotaDiCinqueMilioniDiCaratteriSiVedeSubitoERestaIntera)
{
    const QString id = cliente(QStringLiteral("BIANCHI"));
    // One line of 5.000.000 characters, words and all.
    QByteArray nota;
    nota.reserve(5000000);
    while (nota.size() < 5000000)
        nota += "parola ";
    nota.truncate(5000000);
    ScriviByte(id, "NOTE", nota);
    const QString altro = cliente(QStringLiteral("VERDI"));
    exec(QStringLiteral("UPDATE CLIENTI SET [NOTE] = 'breve' WHERE ID = ") + altro);

    // The row clicked: the detail panel's note box shows the first part and says so.
    Archivio a;
    a.clic(id);
    auto* box = a.dlg.GetDlgItemAs<QPlainTextEdit>(kNote);
    ASSERT_TRUE(box);
    const QString mostrato = box->toPlainText();
    EXPECT_LE(mostrato.size(), 31000);
    EXPECT_TRUE(mostrato.startsWith(QString::fromLatin1(nota.left(1000))));
    EXPECT_TRUE(mostrato.endsWith(QStringLiteral("sono mostrati i primi 30.000 caratteri di 5.000.000. Il testo "
                                                 "intero resta salvato così com'è; qui non si può modificare.")))
        << qPrintable(mostrato.right(200));
    // The list row's note cell is laid out by its first part only.
    QS_ListCtrl* l = a.dlg.Lista();
    for (int r = 0; r < l->GetItemCount(); ++r)
        EXPECT_LE(l->model()->index(r, DlgArchivioClienti::ColNote).data().toString().size(), 1001);

    // The editor shows it the same way, read-only; saved untouched, the note stays whole.
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            auto* note = d.GetDlgItemAs<QPlainTextEdit>(kNote);
            EXPECT_TRUE(note && note->isReadOnly());
            EXPECT_LE(note->toPlainText().size(), 31000);
            d.OnBnClickedOk();
            EXPECT_TRUE(d.IsEnded());
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(LeggiByte(id, "NOTE").size(), 5000000);
    EXPECT_TRUE(LeggiByte(id, "NOTE") == nota);
    EXPECT_EQ(l->GetItemText(l->m_nCurItem, DlgArchivioClienti::ColNote).size(), 5000000);

    // Another client's short note shows whole in the same box.
    a.clic(altro);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("breve"));
}
