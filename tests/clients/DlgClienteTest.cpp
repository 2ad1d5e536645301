// The client editor driven headless: opening a record, a copy or nothing; the checks; the close
// question in every state; a failed statement that keeps the editor open; categories.
#include "ClientiFixture.h"
#include "platform/dao/FileDatabase.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgCategoria.h"
#include "app/DbUtil.h"
#include "support/IncollaInOgniCasella.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// Typed over what the box holds, as the clerk types it.
void Scrivi(CDialog& d, int id, const QString& testo)
{
    auto* e = qobject_cast<QLineEdit*>(d.GetDlgItem(id));
    e->selectAll();
    if (testo.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, testo);
}

MSG Tasto(QWidget* w, UINT message, int vk)
{
    MSG m;
    m.hwnd = w;
    m.message = message;
    m.wParam = WPARAM(vk);
    return m;
}

BOOL Premi(CDialog& d, int idFocus, UINT message, int vk)
{
    MSG m = Tasto(d.GetDlgItem(idFocus), message, vk);
    return static_cast<CDialog&>(d).PreTranslateMessage(&m);
}

} // namespace

class DlgClienteTest : public ClientiTest
{
protected:
    int domande() const { return m_domande; }
    int m_domande = 0;
};

TEST_F(DlgClienteTest, AperturaDiUnRecordDiUnaCopiaEDelNuovo)
{
    const QString id = cliente(QStringLiteral("ROSSI SRL"), 2, QStringLiteral("IT0123"));
    exec(QStringLiteral("UPDATE CLIENTI SET AVERE = 1234.5, LATLONG = '45.1,9.2' WHERE ID = ") + id);

    {
        DlgCliente d;
        d.m_strTitolo = QStringLiteral("Modifica -> ROSSI SRL");
        d.m_strID = id;
        d.m_strIDCarica = id;
        d.InitDialog();
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Cliente - Modifica -> ROSSI SRL"));
        EXPECT_EQ(d.GetDlgItemText(1018), QStringLiteral("ROSSI SRL"));
        EXPECT_EQ(d.GetDlgItemText(1017), id);
        EXPECT_EQ(d.GetDlgItemText(1053), QStringLiteral("1.234,50"));
        EXPECT_EQ(d.GetDlgItemAs<QS_ComboBox>(1064)->currentText(), QStringLiteral("Aziende"));
        EXPECT_FALSE(d.Modificato()); // opening is not a change
        // Esc at once closes without asking.
        EXPECT_TRUE(Premi(d, 1018, WM_KEYDOWN, VK_ESCAPE));
        EXPECT_EQ(d.GetResult(), IDCANCEL);
        EXPECT_EQ(domande(), 0);
    }
    {
        // A copy: the template's data, identity 0, OK inserts a new client.
        DlgCliente d;
        d.m_strIDCarica = id;
        d.InitDialog();
        EXPECT_EQ(d.GetDlgItemText(1017), QStringLiteral("0"));
        EXPECT_TRUE(d.m_strIDCarica.isEmpty());
        Scrivi(d, 1018, QStringLiteral("  COPIA"));
        d.OnBnClickedOk();
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_NE(d.m_strID, id);
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + d.m_strID),
                  QStringLiteral("COPIA"));
        EXPECT_EQ(text(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + d.m_strID),
                  QStringLiteral("1234.5"));
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id),
                  QStringLiteral("ROSSI SRL"));
    }
}

TEST_F(DlgClienteTest, ClienteSenzaCategoriaResteSenzaCategoria)
{
    const QString id = cliente(QStringLiteral("SENZA"), 0);
    DlgCliente d;
    d.m_strID = id;
    d.InitDialog();
    EXPECT_EQ(d.m_strCategoria, QString());
    EXPECT_EQ(d.GetDlgItemAs<QS_ComboBox>(1064)->currentIndex(), -1);
    Scrivi(d, 1019, QStringLiteral("Via Nuova 2"));
    d.OnBnClickedOk();
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCAT FROM CLIENTI WHERE ID = ") + id), QStringLiteral("0"));
}

TEST_F(DlgClienteTest, ControlliDellOk)
{
    struct Caso
    {
        int campo;
        const char* valore;
        const char* messaggio; // "" when it passes
    };
    const Caso casi[] = {
        {1018, "", "Inserire la ragione sociale del cliente"},
        {1023, "", "Inserire la Partita IVA del cliente.\nSe non si conosce inserire 0."},
        {1024, "02-1234567", "Inserire il numero di telefono nella forma:\n\n NNN/NNNNNNN "},
        {1025, "+39 333/123", "Inserire il numero di cellulare nella forma:\n\n NNN/NNNNNNN "},
        {1026, "021234567", "Inserire il numero di fax nella forma:\n\n NNN/NNNNNNN "},
        {1024, "02 / 123 45", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        desk->boxes.clear();
        DlgCliente d;
        d.InitDialog();
        Scrivi(d, 1018, QStringLiteral("NOME"));
        Scrivi(d, 1023, QStringLiteral("0"));
        Scrivi(d, c.campo, QString::fromUtf8(c.valore));
        d.OnBnClickedOk();
        if (*c.messaggio) {
            ASSERT_EQ(desk->boxTexts().size(), 1);
            EXPECT_EQ(desk->boxTexts().first(), QString::fromUtf8(c.messaggio));
            EXPECT_FALSE(d.IsEnded());
        } else {
            EXPECT_EQ(d.GetResult(), IDOK);
            EXPECT_EQ(text(QStringLiteral("SELECT TELEFONO FROM CLIENTI WHERE ID = ") + d.m_strID),
                      QStringLiteral("02/12345"));
        }
    }
}

TEST_F(DlgClienteTest, DomandaDiChiusura)
{
    struct Caso
    {
        bool modifica;
        int risposta;
        bool nomeVuoto; // the save of answer 1 fails its check
        int domandeAttese;
        bool chiuso;
        int risultato;
        bool salvato;
    };
    const Caso casi[] = {
        {false, 1, false, 0, true, IDCANCEL, false}, {true, 1, false, 1, true, IDOK, true},
        {true, 7, false, 1, true, IDCANCEL, false},  {true, 2, false, 1, false, 0, false},
        {true, 1, true, 1, false, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.modifica << " " << c.risposta << " " << c.nomeVuoto);
        TearDown();
        SetUp();
        m_domande = 0;
        const QString id = cliente(QStringLiteral("ORIGINALE"));
        RispondiChiusura(*desk, m_domande, c.risposta);
        DlgCliente d;
        d.m_strID = id;
        d.InitDialog();
        if (c.modifica) {
            Scrivi(d, 1018, c.nomeVuoto ? QString() : QStringLiteral("CAMBIATO"));
        }
        Premi(d, 1018, WM_KEYDOWN, VK_ESCAPE);
        EXPECT_EQ(domande(), c.domandeAttese);
        EXPECT_EQ(d.IsEnded(), c.chiuso);
        if (c.chiuso) {
            EXPECT_EQ(d.GetResult(), c.risultato);
        }
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id),
                  c.salvato ? QStringLiteral("CAMBIATO") : QStringLiteral("ORIGINALE"));
        if (c.nomeVuoto) {
            EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Inserire la ragione sociale del cliente")));
        }
    }
}

TEST_F(DlgClienteTest, OgniCampoSegnaLaModificaEInvioSuAnnullaChiede)
{
    // Latitude and longitude, notes and the category choice all count as changes.
    for (int id : {1069, 1032, 1064}) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        m_domande = 0;
        RispondiChiusura(*desk, m_domande, 2);
        DlgCliente d;
        d.InitDialog();
        if (id == 1032) {
            QTest::keyClicks(qobject_cast<QPlainTextEdit*>(d.GetDlgItem(id)), QStringLiteral("nota"));
        } else if (id == 1064) {
            auto* cb = d.GetDlgItemAs<QS_ComboBox>(1064);
            cb->setCurrentIndex(1);
            emit cb->activated(1);
        } else {
            Scrivi(d, id, QStringLiteral("45.1,9.2"));
        }
        EXPECT_TRUE(d.Modificato());
        // Enter on the focused Cancel button asks, as the button does.
        EXPECT_TRUE(Premi(d, IDCANCEL, WM_KEYDOWN, VK_RETURN));
        EXPECT_EQ(domande(), 1);
        EXPECT_FALSE(d.IsEnded());
    }
}

TEST_F(DlgClienteTest, InsertOUpdateFallitoLasciaLEditorAperto)
{
    // An opening credit that is not a number: the engine refuses the statement.
    {
        DlgCliente d;
        d.InitDialog();
        Scrivi(d, 1018, QStringLiteral("NUOVO"));
        Scrivi(d, 1023, QStringLiteral("0"));
        Scrivi(d, 1053, QStringLiteral("abc"));
        d.OnBnClickedOk();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.m_strID, QStringLiteral("0"));
        EXPECT_EQ(d.GetDlgItemText(1018), QStringLiteral("NUOVO"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")), QStringLiteral("0"));
        // Corrected, the same editor saves.
        Scrivi(d, 1053, QStringLiteral("1.000,50"));
        d.OnBnClickedOk();
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + d.m_strID),
                  QStringLiteral("1000.5"));
    }
    const QString id = cliente(QStringLiteral("ESISTENTE"));
    DlgCliente d;
    d.m_strID = id;
    d.InitDialog();
    Scrivi(d, 1018, QStringLiteral("CAMBIATO"));
    Scrivi(d, 1053, QStringLiteral("x"));
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id), QStringLiteral("ESISTENTE"));
}

TEST_F(DlgClienteTest, CategorieNuovaVuotaECancellazioneDiUnaCategoriaUsata)
{
    cliente(QStringLiteral("USA AZIENDE"), 2);
    const QString id = cliente(QStringLiteral("EDITATO"), 2);
    DlgCliente d;
    d.m_strID = id;
    d.InitDialog();

    // A new category: an empty name is refused, a named one is stored and chosen.
    desk->onModal<DlgCategoria>(
        [this](DlgCategoria& c) {
            EXPECT_EQ(c.GetWindowText(), QStringLiteral("Categoria Clienti"));
            EXPECT_TRUE(c.GetDlgItem(1076)->isHidden());
            c.OnBnClickedOk();
            EXPECT_FALSE(c.IsEnded());
            EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Inserire il nome della categoria.")));
            Scrivi(c, 1074, QStringLiteral("Condomini"));
            c.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    d.OnCommand(1068, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CATCLI WHERE NOME = 'Condomini'")),
              QStringLiteral("1"));
    EXPECT_EQ(d.GetDlgItemAs<QS_ComboBox>(1064)->currentText(), QStringLiteral("Condomini"));
    EXPECT_TRUE(d.Modificato());

    // "Aziende" is used by two clients: refused with the count, nothing deleted.
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(1064);
    cb->setCurrentIndex(cb->findText(QStringLiteral("Aziende")));
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    d.OnCommand(1190, BN_CLICKED);
    const QStringList mostrati = TestiMessaggi(*desk, testi);
    ASSERT_FALSE(mostrati.isEmpty());
    EXPECT_TRUE(mostrati.last().contains(QStringLiteral("2 clienti"))) << mostrati.last().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CATCLI WHERE NOME = 'Aziende'")),
              QStringLiteral("1"));

    // An unused one goes after the question.
    cb->setCurrentIndex(cb->findText(QStringLiteral("Condomini")));
    d.OnCommand(1190, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CATCLI WHERE NOME = 'Condomini'")),
              QStringLiteral("0"));
    EXPECT_EQ(cb->currentIndex(), -1);
}

TEST_F(DlgClienteTest, NavigatoreConCampiCodificati)
{
    DlgCliente d;
    d.InitDialog();
    Scrivi(d, 1018, QStringLiteral("Bar & Co"));
    Scrivi(d, 1019, QStringLiteral("Via Po 1"));
    Scrivi(d, 1069, QStringLiteral("45.1,9.2"));
    d.OnCommand(57673, BN_CLICKED);
    ASSERT_EQ(desk->urls.size(), 1);
    EXPECT_EQ(desk->urls[0],
              QStringLiteral("tomtomhome:geo:lat=45.1&long=9.2&name=Bar%20%26%20Co, Via%20Po%201, ()"));
}

TEST_F(DlgClienteTest, BottoniMappaEVerificaUsanoICampiComeScritti)
{
    // A service that does not answer: the map page still opens, the check says it could not load.
    theApp.WriteProfileString(QStringLiteral("Config"), QStringLiteral("SitoVerificaIndirizzo"),
                              QStringLiteral("http://127.0.0.1:9"));
    DlgCliente d;
    d.InitDialog();
    Scrivi(d, 1019, QStringLiteral("Via Po 1"));
    d.OnCommand(57671, BN_CLICKED);
    ASSERT_EQ(desk->urls.size(), 1);
    EXPECT_TRUE(desk->urls[0].startsWith(QStringLiteral("http://127.0.0.1:9/maps/MostraCodice.asp?Adress=")));
    EXPECT_TRUE(desk->urls[0].contains(QStringLiteral("Via%20Po%201"))) << desk->urls[0].toStdString();
    d.OnCommand(57672, BN_CLICKED);
    EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Errore nell' caricamento pagina da internet. Count = 101")));
    EXPECT_EQ(desk->urls.size(), 1);
}

// Five million characters on one line pasted into each text box of the editor, the notes
// included: each box takes what it shows whole at once and says what was left out.
TEST_F(DlgClienteTest, UnTestoEnormeIncollatoEntraFinoAlloStopEDiceIlResto)
{
    const QString id = cliente(QStringLiteral("ROSSI SRL"), 2);
    DlgCliente d;
    d.m_strTitolo = QStringLiteral("Modifica -> ROSSI SRL");
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    const QList<int> caselle = IncollaInOgniCasella(d, *desk, QString(5'000'000, u'x'));
    EXPECT_TRUE(caselle.contains(DlgCliente::IDC_NOTE));
    EXPECT_TRUE(caselle.contains(DlgCliente::IDC_NOME));
    // The name's field takes 80 characters.
    EXPECT_EQ(d.GetDlgItemText(DlgCliente::IDC_NOME).size(), 80);
}

// Another database copied over the open file in place (as a file manager or a network share
// writes it) between the editor's opening and its OK: the save is refused as for a replaced file,
// and nothing is written into the file now at the database's place.
TEST_F(DlgClienteTest, UnDatabaseCopiatoSopraTraAperturaEOkNonRiceveNulla)
{
    const QString id = cliente(QStringLiteral("Bianchi Srl"), 2);
    const QString db = folder->databasePath();
    const QString altro = db + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(db, altro));
    {
        CDaoDatabase a;
        a.Open(altro);
        a.Execute(QStringLiteral("UPDATE CLIENTI SET NOME = 'ALTRO Bianchi Srl', TELEFONO = '999' WHERE ID = ") + id);
    }
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start

    DlgCliente d;
    d.m_strTitolo = QStringLiteral("Modifica -> Bianchi Srl");
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    {
        QFile f(altro), g(db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(f.readAll());
    }
    Scrivi(d, DlgCliente::IDC_TELEFONO, QStringLiteral("0543/555555"));
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
    bool detto = false;
    for (const QString& t : desk->boxTexts())
        detto = detto || t.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"));
    EXPECT_TRUE(detto) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    CDaoDatabase letto;
    letto.Open(db, false, true);
    CDaoRecordset rs(&letto);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME, TELEFONO FROM CLIENTI WHERE ID = ") + id);
    EXPECT_EQ(rs.GetFieldValue(0).strVal, QStringLiteral("ALTRO Bianchi Srl"));
    EXPECT_EQ(rs.GetFieldValue(1).strVal, QStringLiteral("999"));
}

namespace {

// A statement run on a file by another program through the engine (the sqlite3 tool).
void ConIlMotore(const QString& file, const char* sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool MostraAttivo(CDialog& d)
{
    d.show();
    d.activateWindow();
    return QTest::qWaitForWindowActive(&d);
}

void DigitaNella(CDialog& d, int id, const QString& testo)
{
    QWidget* w = d.GetDlgItem(id);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, testo);
    QTest::keyClick(w, Qt::Key_Tab);
}

} // namespace

// A copy of the database taken before the program opened it carries the mark an earlier run left
// in the file: changed by another tool and copied over the open file in place, it is told apart
// all the same, and the editor's OK writes nothing into it.
TEST_F(DlgClienteTest, UnaCopiaPresaPrimaDellAperturaECopiataSopraNonRiceveNulla)
{
    const QString id = cliente(QStringLiteral("Bianchi Srl"), 2);
    const QString db = folder->databasePath();
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    // The mark a run of the program left in the file when it ended.
    ConIlMotore(db, "PRAGMA application_id = 20241217");
    const QByteArray sql =
        "UPDATE CLIENTI SET NOME = 'ALTRO Bianchi Srl', TELEFONO = '999' WHERE ID = " + id.toLatin1();
    struct Caso
    {
        const char* nome;
        // Makes the copy at `copia` while the program holds the file (after `apri`).
        std::function<void(const QString& copia, const std::function<void()>& apri)> prepara;
    };
    std::unique_ptr<CDaoDatabase> altraCartella;
    const Caso casi[] = {
        // Two program folders restored from one backup: the other folder's program opens its
        // copy, and its copy is changed there by a database tool.
        {"un'altra cartella caricata dallo stesso salvataggio",
         [&](const QString& copia, const std::function<void()>& apri) {
             ASSERT_TRUE(QFile::copy(db, copia));
             apri();
             altraCartella = std::make_unique<CDaoDatabase>();
             altraCartella->Open(copia);
             altraCartella->KeepFileMark(); // as that folder's program does at start
             ConIlMotore(copia, sql.constData());
         }},
        // A copy taken before the program started, edited elsewhere with a database tool.
        {"una copia presa prima dell'apertura",
         [&](const QString& copia, const std::function<void()>& apri) {
             ASSERT_TRUE(QFile::copy(db, copia));
             ConIlMotore(copia, sql.constData());
             apri();
         }},
        // The same, the program started while another program held a write on the file.
        {"una copia presa prima di un'apertura mentre un altro programma scriveva",
         [&](const QString& copia, const std::function<void()>& apri) {
             ASSERT_TRUE(QFile::copy(db, copia));
             ConIlMotore(copia, sql.constData());
             sqlite3* altro = nullptr;
             ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db).constData(), &altro, SQLITE_OPEN_READWRITE, nullptr),
                       SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(altro, "BEGIN IMMEDIATE; UPDATE CLIENTI SET TELEFONO = '111'", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             apri();
             EXPECT_EQ(sqlite3_exec(altro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(altro);
         }},
    };
    const QByteArray originale = Contenuto(db);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        {
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(originale);
        }
        desk->boxes.clear();
        const QString copia = db + QStringLiteral(".copia");
        QFile::remove(copia);
        c.prepara(copia, [&] { ASSERT_EQ(OpenDb(&theApp.m_pDB, theApp.m_strDBFile, TRUE), 1); });
        ASSERT_TRUE(theApp.m_pDB && theApp.m_pDB->IsOpen());

        DlgCliente d;
        d.m_strTitolo = QStringLiteral("Modifica -> Bianchi Srl");
        d.m_strID = d.m_strIDCarica = id;
        d.InitDialog();
        EXPECT_EQ(d.GetDlgItemText(DlgCliente::IDC_NOME), QStringLiteral("Bianchi Srl"));
        // Copied over the open file in place, as a file manager or a share writes it.
        const QByteArray copiato = Contenuto(copia);
        {
            QFile g(db);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
            g.write(copiato);
        }
        auto* telefono = d.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_TELEFONO);
        telefono->selectAll();
        QTest::keyClicks(telefono, QStringLiteral("0543/555555"));
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
        bool detto = false;
        for (const QString& t : desk->boxTexts())
            detto = detto || t.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"));
        EXPECT_TRUE(detto) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_TRUE(Contenuto(db) == copiato) << "the copy is as it was, byte for byte";
        d.EndDialog(IDCANCEL);
        CloseDb(&theApp.m_pDB);
        altraCartella.reset();
    }
    theApp.m_pDB = new CDaoDatabase; // for the fixture's end
}

// The opening balance of the client and of the supplier is an amount, bounded as every amount
// box: refused past the maximum or below zero as it is left and at OK, naming the box, nothing
// stored; a balance typed as the office types it is shown and stored at the cent.
TEST_F(DlgClienteTest, AvereInizialeLimitatoComeOgniImporto)
{
    struct Caso
    {
        const char* digitato;
        const char* rifiuto; // nullptr: taken
        const char* mostrato;
        double salvato;
    };
    const Caso casi[] = {
        {"99.999.999.999.999", "ATTENZIONE! \nL'importo in \"Avere Iniziale\" supera il massimo di 999.999.999,99.",
         nullptr, 0},
        {"-150", "ATTENZIONE! \n-150 in \"Avere Iniziale\" è negativo: l'importo va da 0 a 999.999.999,99.", nullptr, 0},
        {"1.500", nullptr, "1.500,00", 1500},
        {"1.500,5", nullptr, "1.500,50", 1500.5},
        {"1500,554", nullptr, "1.500,55", 1500.55},
        // 1.500,555 is 1.500,56 at the cent: the half cent goes up.
        {"1.500,555", nullptr, "1.500,56", 1500.56},
    };
    auto prova = [&](auto& d, const QString& tabella) {
        d.InitDialog();
        ASSERT_TRUE(MostraAttivo(d));
        DigitaNella(d, EditorAnagrafica::IDC_NOME, QStringLiteral("Edilizia Sant'Anna"));
        DigitaNella(d, EditorAnagrafica::IDC_PIVA, QStringLiteral("0"));
        auto* avere = d.template GetDlgItemAs<QLineEdit>(EditorAnagrafica::IDC_AVERE);
        const QString righe = text(QStringLiteral("SELECT Count(*) FROM ") + tabella);
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.digitato);
            desk->boxes.clear();
            DigitaNella(d, EditorAnagrafica::IDC_AVERE, QString::fromUtf8(c.digitato));
            if (!c.rifiuto) {
                EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
                EXPECT_EQ(avere->text(), QString::fromUtf8(c.mostrato));
                continue;
            }
            EXPECT_EQ(desk->boxTexts(), QStringList{QString::fromUtf8(c.rifiuto)});
            EXPECT_TRUE(avere->hasFocus());
            EXPECT_EQ(avere->text(), QString::fromUtf8(c.digitato));
            desk->boxes.clear();
            d.OnBnClickedOk();
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(desk->boxTexts(), QStringList{QString::fromUtf8(c.rifiuto)});
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + tabella), righe);
        }
        // The last figure typed is the one stored.
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT AVERE FROM %1 WHERE ID = %2").arg(tabella, d.m_strID)).toDouble(),
                         std::end(casi)[-1].salvato);
    };
    {
        DlgCliente d;
        prova(d, QStringLiteral("CLIENTI"));
    }
    {
        DlgFornitore d;
        prova(d, QStringLiteral("FORNITORI"));
    }
}

// A balance an older version stored with more than two decimals is shown at the cent; saved
// untouched it stays as it was stored, typed again it is kept at the cent.
TEST_F(DlgClienteTest, AvereInizialeVecchioMostratoAlCentesimoESalvatoComeEra)
{
    const QString id = cliente(QStringLiteral("ROSSI SRL"), 2);
    exec(QStringLiteral("UPDATE CLIENTI SET AVERE = 1500.555 WHERE ID = ") + id);
    auto apri = [&](DlgCliente& d) {
        d.m_strTitolo = QStringLiteral("Modifica -> ROSSI SRL");
        d.m_strID = id;
        d.InitDialog();
        ASSERT_TRUE(MostraAttivo(d));
        EXPECT_EQ(d.GetDlgItemText(EditorAnagrafica::IDC_AVERE), QStringLiteral("1.500,56"));
    };
    {
        DlgCliente d;
        apri(d);
        DigitaNella(d, EditorAnagrafica::IDC_NOME, QStringLiteral("ROSSI IMPIANTI SRL"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + id).toDouble(), 1500.555);
    }
    {
        DlgCliente d;
        apri(d);
        DigitaNella(d, EditorAnagrafica::IDC_AVERE, QStringLiteral("1.500,56"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + id).toDouble(), 1500.56);
    }
}

// A name pasted with a NUL and a right-to-left override is stored as the box shows it, and the
// box says what it took away; the town's editable list stops a long paste where a box does and
// says so, with the list's own keys.
TEST_F(DlgClienteTest, IncollatiInvisibiliTolteENomeECittaComeMostrati)
{
    DlgCliente d;
    d.InitDialog();
    ASSERT_TRUE(MostraAttivo(d));
    QWidget* nome = d.GetDlgItem(EditorAnagrafica::IDC_NOME);
    QTest::mouseClick(nome, Qt::LeftButton, {}, nome->rect().center());
    QApplication::clipboard()->setText(QStringLiteral("Rossi") + QChar(u'\0') + QStringLiteral(" Impianti\u202E Srl"));
    QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.GetDlgItemText(EditorAnagrafica::IDC_NOME), QStringLiteral("Rossi Impianti Srl"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Rag. Sociale\" non accetta caratteri di "
                                                           "controllo invisibili: 2 sono stati tolti dal testo incollato.")});
    DigitaNella(d, EditorAnagrafica::IDC_PIVA, QStringLiteral("0"));
    desk->boxes.clear();
    auto* citta = d.GetDlgItemAs<QComboBox>(EditorAnagrafica::IDC_CITTA);
    QTest::mouseClick(citta->lineEdit(), Qt::LeftButton, {}, citta->lineEdit()->rect().center());
    QApplication::clipboard()->setText(QString(40'000, u'y'));
    QTest::keyClick(citta, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(citta->currentText(), QString(kCaratteriInCasella, u'y'));
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxTexts()[0].contains(QStringLiteral("10.000 caratteri incollati non sono entrati")))
        << qPrintable(desk->boxTexts()[0]);
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(500));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + d.m_strID), QStringLiteral("Rossi Impianti Srl"));
    EXPECT_EQ(text(QStringLiteral("SELECT CITTA FROM CLIENTI WHERE ID = ") + d.m_strID), QString(kCaratteriInCasella, u'y'));
}

// Another program holds the database as OK is pressed, having taken the file whole or in the
// middle of a write of its own: the save says another program holds the file and to repeat the
// save; nothing is written, the editor stays open with what was typed, and once the file is free
// the same OK saves it.
TEST_F(DlgClienteTest, UnSalvataggioFermatoDaUnAltroProgrammaDiceDiRipeterlo)
{
    const QString db = QFileInfo(folder->databasePath()).absoluteFilePath();
    // The program's connection waits a moment for the file, not the office's seconds.
    struct Attesa
    {
        Attesa() { ImpostaAttesaFileTenutoPerTest(300); }
        ~Attesa() { ImpostaAttesaFileTenutoPerTest(5000); }
    } attesa;
    theApp.m_pDB->Close();
    theApp.m_pDB->Open(db);
    for (const char* presa : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(presa);
        const QString id = cliente(QStringLiteral("Bianchi Srl"));
        DlgCliente d;
        d.m_strID = d.m_strIDCarica = id;
        d.InitDialog();
        Scrivi(d, DlgCliente::IDC_TELEFONO, QStringLiteral("0543/555555"));
        sqlite3* altro = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db).constData(), &altro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(altro, presa, nullptr, nullptr, nullptr), SQLITE_OK);
        desk->boxes.clear();
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral("Impossibile salvare: il database %1 è in uso da un altro programma, che "
                                             "lo tiene bloccato. La modifica non è stata salvata.\n\nAttendere che "
                                             "l'altro programma abbia finito e ripetere il salvataggio.")
                                  .arg(db)});
        EXPECT_EQ(d.GetDlgItemText(DlgCliente::IDC_TELEFONO), QStringLiteral("0543/555555"));
        sqlite3_exec(altro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(altro);
        EXPECT_EQ(text(QStringLiteral("SELECT TELEFONO FROM CLIENTI WHERE ID = ") + id), QString());
        desk->boxes.clear();
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
        EXPECT_TRUE(d.IsEnded());
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT TELEFONO FROM CLIENTI WHERE ID = ") + id), QStringLiteral("0543/555555"));
    }
}
