// The site archive driven headless: criteria, saved filters, the preset client, the amount
// columns and the footer, "SAL", the delete guard, Duplica with photos, the selection mode and the
// site's other windows, also as the client archive opens it.
#include "SitiTest.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgMagazzino.h"
#include "sites/DlgSAL.h"
#include "support/TabellaDiProva.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

namespace {

using AC = DlgArchivioCantieri;

// Drives the archive dialog without showing it. Clicks and double clicks go through WindowProc as
// the notifications a real list would send, so the dialog's own handlers run; buttons are clicked
// through Qt. Tests then read the list cells, the footer texts and the dialog's public fields.
struct Archivio
{
    AC dlg;
    // The selection flag and the preset client are set before InitDialog, so that opening and the
    // first fill already see them. Timer 1 does that first fill; fired by hand here, it leaves a
    // filled list as soon as the constructor returns, with no event loop to wait for.
    explicit Archivio(int nSeleziona = 0, const QString& strCliente = QString())
    {
        dlg.m_nSeleziona = nSeleziona;
        dlg.m_strFiltroCliente = strCliente;
        dlg.InitDialog();
        EXPECT_TRUE(dlg.FireTimer(1));
    }
    QS_ListCtrl* l() { return dlg.Lista(); }
    // The names are sorted here, so a comparison says which sites are listed and nothing about
    // their order. Expected lists must therefore be written in alphabetical order.
    QStringList nomi()
    {
        QStringList out;
        for (int r = 0; r < l()->GetItemCount(); ++r)
            out << l()->GetItemText(r, AC::ColNome);
        out.sort();
        return out;
    }
    // Finds a row by its exact name and gives -1 when no row has it. The number holds only until
    // the list is refilled or sorted; after that it must be looked up again.
    int riga(const QString& nome)
    {
        for (int r = 0; r < l()->GetItemCount(); ++r)
            if (l()->GetItemText(r, AC::ColNome) == nome) return r;
        return -1;
    }
    // No mouse moves the selection here, so the current row is set by hand before the notification
    // is sent. Without that the handler could work on the row chosen before.
    void clicca(int r)
    {
        l()->m_nCurItem = r;
        NMITEMACTIVATE nm;
        nm.hdr.idFrom = AC::IDC_LISTA;
        nm.hdr.code = NM_CLICK;
        nm.iItem = r;
        dlg.WindowProc(WM_NOTIFY, AC::IDC_LISTA, reinterpret_cast<LPARAM>(&nm));
    }
    // A real double click is preceded by a click, so the row is first made current through clicca
    // and only then is NM_DBLCLK sent.
    void doppio(int r)
    {
        clicca(r);
        NMITEMACTIVATE nm;
        nm.hdr.idFrom = AC::IDC_LISTA;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = r;
        dlg.WindowProc(WM_NOTIFY, AC::IDC_LISTA, reinterpret_cast<LPARAM>(&nm));
    }
    // The id must belong to a button, as the result of the cast is used directly. Qt's click()
    // does nothing on a disabled button, so a press that has no effect may mean the button was
    // disabled.
    void premi(int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
};

// The archive opened as the office opens it: on screen, its first fill's timer run once the
// window shows. The rows its list held, and the first of them, when its view first painted rows.
struct AperturaSulloSchermo : QObject
{
    AC dlg;
    // Zero means that no paint with rows has been seen yet; it is also what keeps eventFilter from
    // recording a second time.
    int righePrimaPittura = 0;
    QString primaRigaDipinta;
    // The order matters: the window must be exposed and the filter in place before timer 1 runs,
    // otherwise the first paint with rows could pass unseen. The events processed at the end let
    // pending paints and any remaining work run before a test reads the list.
    AperturaSulloSchermo()
    {
        dlg.InitDialog();
        dlg.resize(1000, 700);
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // A Qt scroll area receives its paint events on the viewport and not on the outer widget,
        // so the filter has to sit there.
        l()->viewport()->installEventFilter(this);
        EXPECT_TRUE(dlg.FireTimer(1));
        QApplication::processEvents();
    }
    QS_ListCtrl* l() { return dlg.Lista(); }
    int riga(const QString& nome)
    {
        for (int r = 0; r < l()->GetItemCount(); ++r)
            if (l()->GetItemText(r, AC::ColNome) == nome) return r;
        return -1;
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Paints of the still empty list are skipped and only the first one with rows is recorded.
        // The count is taken as the event arrives, so it tells how many rows the list held at that
        // moment: 60 if the whole list was ready, fewer if only a first part was.
        if (e->type() == QEvent::Paint && righePrimaPittura == 0 && l()->model()->rowCount() > 0) {
            righePrimaPittura = l()->model()->rowCount();
            primaRigaDipinta = l()->GetItemText(0, AC::ColId);
        }
        // False lets the event go on to the view, so watching does not stop it from painting.
        return false;
    }
};

class ArchivioCantieriTest : public SitiTest
{
protected:
    // The base set-up comes first because the delete needs the database it prepares. The tests
    // count rows exactly, such as 5 in CriteriDellaLista, and one leftover site would break them.
    void SetUp() override
    {
        SitiTest::SetUp();
        exec(QStringLiteral("DELETE FROM CANTIERI")); // the shipped stock site: the tests name their own
    }
    // Adds a site and gives back its id as text. Dates are written yyyy/MM/dd and put between #
    // signs; an empty dataB becomes NULL, which is a site still open. The default client "0"
    // stands for no client.
    static QString sito(const QString& nome, const QString& dataA, const QString& dataB = QString(),
                        const QString& idCl = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO CANTIERI (NOME, INDIRIZZO, CAP, CITTA, IDCL, DATAA, DATAB) VALUES ('%1', "
                            "'Via Po 2', '10100', 'Torino', %2, #%3#, %4)")
                 .arg(nome, idCl, dataA, dataB.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('#') + dataB + '#'));
        // The highest ID is taken as the row just added. This holds as long as ids grow with each
        // insert and nothing else adds sites in between.
        return text(QStringLiteral("SELECT TOP 1 ID FROM CANTIERI ORDER BY ID DESC"));
    }
    // Reads the single row where the archive keeps its last filters. As the tests use them,
    // FIL_CAN1 is the name text, FIL_CAN2 the client text, FIL_CAN4 the open or closed choice,
    // FIL_CAN5 the date choice, FIL_CAN8 the sort column and FIL_CAN9 is 1 for ascending, 0 for
    // descending.
    static QString ultimo(const QString& col) { return text(QStringLiteral("SELECT %1 FROM ULTIMO WHERE ID=1").arg(col)); }
};

// Writes a day in the form that sito expects for its dates.
QString Giorno(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

// Sets the criteria straight on the dialog's fields and calls CaricaLista, so that the selection
// rules are tested apart from the controls. FiltriSalvatiEClientePreimpostato goes through the
// controls.
TEST_F(ArchivioCantieriTest, CriteriDellaLista)
{
    const QDate oggi = testenv::oggi();
    const QDate inizioMese(oggi.year(), oggi.month(), 1), inizioAnno(oggi.year(), 1, 1);
    const QString mese = sito(QStringLiteral("Mese"), Giorno(inizioMese));
    // The closing date makes this a closed site merely by being there: it lies in 2009, whatever
    // the year of the opening date.
    sito(QStringLiteral("Anno"), Giorno(inizioAnno), QStringLiteral("2009/05/01"));
    sito(QStringLiteral("Primo"), QStringLiteral("2009/03/01"), QStringLiteral("2009/04/01"));
    sito(QStringLiteral("Ultimo"), QStringLiteral("2009/03/20"));
    // This opening date carries a time of day and is written in another form. At 17:30 on 20 March
    // it must still fall in a range that ends on 20 March, which a plain comparison with midnight
    // of that day would miss.
    exec(QStringLiteral("INSERT INTO CANTIERI (NOME, DATAA) VALUES ('Ora', '2009-03-20 17:30:00')"));
    Archivio a;
    EXPECT_EQ(a.l()->GetItemCount(), 5);

    struct Caso
    {
        const char* cantiere;
        const char* tipo;
        const char* tipoData;
        QDate dal, al;
        QStringList attesi;
    };
    // In January the first of the month is also the first of the year, so both sites then belong
    // to the current month. In the other months only Mese does.
    const QStringList soloMese = inizioMese == inizioAnno ? QStringList{"Anno", "Mese"} : QStringList{"Mese"};
    // The type is 0 for all sites, 1 for those with a closing date, 2 for those without. The date
    // choice is 0 for none, 1 for this month, 2 for this year, 3 for the range given. The bounds
    // are inclusive: 1 to 20 March finds Primo on its first day and Ultimo on its last, 2 to 19
    // March finds nothing. The year case relies on today lying outside 2009.
    const Caso casi[] = {
        {"", "0", "0", {}, {}, {"Anno", "Mese", "Ora", "Primo", "Ultimo"}},
        {"site", "0", "0", {}, {}, {"Mese"}},
        {"", "1", "0", {}, {}, {"Anno", "Primo"}},
        {"", "2", "0", {}, {}, {"Mese", "Ora", "Ultimo"}},
        {"", "0", "1", {}, {}, soloMese},
        {"", "0", "2", {}, {}, {"Anno", "Mese"}},
        {"", "0", "3", QDate(2009, 3, 1), QDate(2009, 3, 20), {"Ora", "Primo", "Ultimo"}},
        {"", "0", "3", QDate(2009, 3, 2), QDate(2009, 3, 19), {}},
        {"", "2", "3", QDate(2009, 3, 1), QDate(2009, 3, 20), {"Ora", "Ultimo"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.tipoData + "/" + c.dal.toString().toStdString());
        // The site filter takes an id, which is known only once the database has given it. The
        // word "site" in the table is therefore swapped here for the id of Mese.
        a.dlg.m_strFiltroCantiere = QString::fromLatin1(c.cantiere) == QLatin1String("site") ? mese : QString();
        a.dlg.m_strTipo = QString::fromLatin1(c.tipo);
        a.dlg.m_strTipoData = QString::fromLatin1(c.tipoData);
        // Cases without a range hold invalid dates; they become a default COleDateTime, so no
        // bound is carried over from the case before.
        a.dlg.m_dtDal = c.dal.isValid() ? COleDateTime(c.dal.year(), c.dal.month(), c.dal.day(), 0, 0, 0) : COleDateTime();
        a.dlg.m_dtAl = c.al.isValid() ? COleDateTime(c.al.year(), c.al.month(), c.al.day(), 0, 0, 0) : COleDateTime();
        a.dlg.CaricaLista();
        EXPECT_EQ(a.nomi(), c.attesi);
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// Three windows are opened in turn on the same database. The first sets the filters through its
// controls and saves them at close, the second must find them again, and the third must put its
// preset client before them.
TEST_F(ArchivioCantieriTest, FiltriSalvatiEClientePreimpostato)
{
    const QString rossi = cliente(QStringLiteral("Rossi Mario"));
    const QString bianchi = cliente(QStringLiteral("Bianchi"));
    sito(QStringLiteral("Villa Rossi"), QStringLiteral("2009/03/01"), QString(), rossi);
    const QString garage = sito(QStringLiteral("Garage Rossi"), QStringLiteral("2009/03/10"), QString(), rossi);
    sito(QStringLiteral("Casa Bianchi"), QStringLiteral("2009/03/15"), QString(), bianchi);
    {
        Archivio a;
        // All three sites are open, so type 2 removes none; the choice of the single site is what
        // narrows the list.
        ScegliVoce(a.dlg, AC::IDC_TIPO, QStringLiteral("2"));
        ScegliVoce(a.dlg, AC::IDC_CANTIERE, QStringLiteral("Garage Rossi"));
        EXPECT_EQ(a.nomi(), QStringList{"Garage Rossi"});
        ScegliVoce(a.dlg, AC::IDC_CANTIERE, ArchivioBase::NO_FILTRO);
        ScegliVoce(a.dlg, AC::IDC_TIPO_DATA, QStringLiteral("3"));
        EXPECT_TRUE(a.dlg.GetDlgItem(AC::IDC_DAL)->isEnabled());
        auto* dal = a.dlg.GetDlgItemAs<QS_DateCtrl>(AC::IDC_DAL);
        auto* al = a.dlg.GetDlgItemAs<QS_DateCtrl>(AC::IDC_AL);
        dal->setDate(QDate(2009, 3, 5));
        // The control keeps a separate mark that a date was set, so the test raises it together
        // with the date.
        dal->m_bDataImpostata = 1;
        al->setDate(QDate(2009, 3, 15));
        al->m_bDataImpostata = 1;
        // One notification is sent after both dates are in place, so a single refill reads the
        // whole range. 5 to 15 March leaves out Villa Rossi of the 1st and keeps Casa Bianchi,
        // which falls on the last day.
        a.dlg.WindowProc(WM_QS_DATECHANGE, AC::IDC_AL, 0);
        EXPECT_EQ(a.nomi(), (QStringList{"Casa Bianchi", "Garage Rossi"}));
        Scrivi(a.dlg, AC::IDC_FILTRO_CLIENTE, QStringLiteral("ross"));
        // Typing in a text filter does not refill at once: timer 3 does it for the client text,
        // timer 2 for the name. The lower-case "ross" must match "Rossi Mario".
        ASSERT_TRUE(a.dlg.FireTimer(3));
        EXPECT_EQ(a.nomi(), QStringList{"Garage Rossi"});
        a.l()->SortItems(AC::ColNome, FALSE);
        a.premi(IDCANCEL);
        EXPECT_EQ(a.dlg.GetResult(), IDCANCEL);
    }
    // Cancel closes the window and still saves the filters. The sort is saved with them: column 1
    // is the name and 0 means descending.
    EXPECT_EQ(ultimo("FIL_CAN2"), QStringLiteral("ross"));
    EXPECT_EQ(ultimo("FIL_CAN4"), QStringLiteral("2"));
    EXPECT_EQ(ultimo("FIL_CAN5"), QStringLiteral("3"));
    EXPECT_EQ(ultimo("FIL_CAN8"), QStringLiteral("1"));
    EXPECT_EQ(ultimo("FIL_CAN9"), QStringLiteral("0"));
    {
        // Restored with the dates and the sort.
        Archivio a;
        EXPECT_EQ(a.nomi(), QStringList{"Garage Rossi"});
        EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_FILTRO_CLIENTE), QStringLiteral("ross"));
        EXPECT_EQ(a.dlg.m_dtDal.Format(QStringLiteral("%d/%m/%Y")), QStringLiteral("05/03/2009"));
        EXPECT_EQ(a.dlg.m_dtAl.Format(QStringLiteral("%d/%m/%Y")), QStringLiteral("15/03/2009"));
        EXPECT_EQ(a.l()->GetSortColumn(), int(AC::ColNome));
        EXPECT_FALSE(a.l()->IsSortAscending());
        // After the first fill the first row counts as selected, though nobody has clicked on it.
        EXPECT_EQ(a.dlg.m_strSelID, garage);
        // F10 ends the window without saving.
        Scrivi(a.dlg, AC::IDC_FILTRO_NOME, QStringLiteral("zzz"));
        Premi(a.dlg, AC::IDC_LISTA, WM_SYSKEYDOWN, VK_F10);
        EXPECT_EQ(a.dlg.GetResult(), IDOK);
    }
    // The text "zzz" was typed just before F10, so an empty name filter here proves that this way
    // out wrote nothing.
    EXPECT_EQ(ultimo("FIL_CAN1"), QString());
    {
        // A preset client lists only its sites, whatever was saved, and is saved at close.
        Archivio a(0, QStringLiteral("ROSSI MARIO"));
        // Villa Rossi opened on 1 March, outside the saved range of 5 to 15 March. That it is
        // listed shows that the saved dates were dropped along with the saved client text; the
        // client name also matches in capitals.
        EXPECT_EQ(a.nomi(), (QStringList{"Garage Rossi", "Villa Rossi"}));
        a.premi(IDCANCEL);
    }
    EXPECT_EQ(ultimo("FIL_CAN2"), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(ultimo("FIL_CAN5"), QStringLiteral("0"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// Builds one site with works, an advance and a partly paid invoice, and one whose invoice exceeds
// its works. It checks the row figures and the footer, then opens the progress statement by
// button, by double click and with no row.
TEST_F(ArchivioCantieriTest, ImportiPiedeESAL)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString uno = sito(QStringLiteral("Uno"), QStringLiteral("2009/03/01"), QString(), rossi);
    // No client has the id 999, so the client column must show the fixed text instead of a name.
    const QString due = sito(QStringLiteral("Due"), QStringLiteral("2009/03/02"), QString(), QStringLiteral("999"));
    // The numbers are two factors, a discount percentage and the percentage done: 100 x 10 with no
    // discount is 1000 at completion, and 50% of it is done.
    rigaSal(uno, QStringLiteral("Muro"), 100, 10, 0, 50); // done 500 of 1000
    rigaSal(due, QStringLiteral("Tetto"), 100, 1, 0, 100);
    // TIPO says what IDCOL refers to: with 1 it is a site and the payment is an advance, with 2 it
    // is a sales invoice. The payment of 66 added further down is therefore looked up by the
    // invoice's id.
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 1, 100)").arg(uno));
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES ('1', %1, %2, 300, 366)")
             .arg(rossi, uno));
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 2, 66)")
             .arg(text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"))));
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES ('2', 0, %1, 200, 244)")
             .arg(due));

    Archivio a;
    const int r1 = a.riga(QStringLiteral("Uno")), r2 = a.riga(QStringLiteral("Due"));
    auto riga = [&](int r) {
        QStringList out;
        for (int c : {AC::ColCliente, AC::ColLavori, AC::ColFineLavori, AC::ColDaIncassare, AC::ColCosto,
                      AC::ColIncassC, AC::ColIncassF})
            out << a.l()->GetItemText(r, c);
        return out;
    };
    // Works less advances 400, invoiced 300: 100 still to collect on the works.
    EXPECT_EQ(riga(r1), (QStringList{"ROSSI", "500,00", "1.000,00", "400,00", "0", "100,00", "300,00"}));
    // Invoiced 200 reaches the works done 100: nothing to collect on the works.
    EXPECT_EQ(riga(r2), (QStringList{"NON PRESENTE NEL DB", "100,00", "100,00", "244,00", "0", "0,00", "244,00"}));
    // The footer adds up the rows: 500 + 100 of works done, 1.000 + 100 at completion, 400 + 244
    // to collect. Each 'to collect' is the works part plus the invoices part, so for Uno it is 100
    // + 300.
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_NUMERO), QStringLiteral("2"));
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_LAVORI), QStringLiteral("600,00"));
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_FINE_LAVORI), QStringLiteral("1.100,00"));
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_DA_INCASSARE), QStringLiteral("644,00"));

    // "SAL": the progress statement of the row; closed, the row shows what a fill shows (its
    // figures net of the extra discount the statement stored), not the statement's own figures.
    QString titolo, idCant;
    // This stays registered for the whole test and runs again at the later double click, where
    // idCant must change to the other site. The figures it writes into the statement appear
    // nowhere in the expected row, so copying them back would be noticed.
    desk->onModal<DlgSAL>([&](DlgSAL& d) {
        titolo = d.m_strTitolo;
        idCant = d.m_strIDCantiere;
        d.FireTimer(1);
        theApp.DBUpdateCantiereScontoU(d.m_strIDCantiere, QStringLiteral("50"));
        d.m_strFatto = QStringLiteral("550,00");
        d.m_strTotale = QStringLiteral("1.200,00");
        d.m_strDaPrendere = QStringLiteral("12,00");
        d.m_strDaPrendereCantiere = QStringLiteral("5,00");
        d.m_strDaPrendereFatture = QStringLiteral("7,00");
        return IDCANCEL;
    });
    a.clicca(r1);
    a.premi(AC::IDC_SAL);
    EXPECT_EQ(idCant, uno);
    EXPECT_TRUE(titolo.endsWith(QStringLiteral(" >> Cantiere: %1/Uno -Via Po 2 -Torino >> Apertura Cantiere: 01/03/09").arg(uno)))
        << qPrintable(titolo);
    // 500 − 50 done, 1.000 − 50 at completion; 450 less advances 100 against 300 invoiced: 50 on
    // the works, 366 − 66 on the invoices.
    EXPECT_EQ(riga(r1), (QStringList{"ROSSI", "450,00", "950,00", "350,00", "0", "50,00", "300,00"}));
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_LAVORI), QStringLiteral("550,00"));
    // Reopened, the archive shows the same row.
    Archivio b;
    EXPECT_EQ(b.l()->GetItemText(b.riga(QStringLiteral("Uno")), AC::ColLavori), QStringLiteral("450,00"));
    EXPECT_EQ(b.l()->GetItemText(b.riga(QStringLiteral("Uno")), AC::ColFineLavori), QStringLiteral("950,00"));
    // A double click in browse mode opens it too.
    desk->modals.clear();
    a.doppio(r2);
    ASSERT_EQ(desk->modals.size(), 1u);
    EXPECT_EQ(desk->modals[0].className, QStringLiteral("DlgSAL"));
    EXPECT_EQ(idCant, due);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));

    // Without a site: the message, nothing opens.
    desk->modals.clear();
    // With -1 there is no current row, as when nothing is selected.
    a.l()->m_nCurItem = -1;
    a.premi(AC::IDC_SAL);
    EXPECT_TRUE(desk->modals.empty());
    EXPECT_EQ(desk->boxTexts(), QStringList{"Selezionare prima un cantiere nella lista sottostante"});
}

// Puts one kind of reference to the site in the database at a time and checks that each alone is
// enough to refuse the delete. Then come a check that fails to run and, last, a site that is free
// to go.
TEST_F(ArchivioCantieriTest, EliminaSoloUnCantiereLibero)
{
    const QString id = sito(QStringLiteral("Villa"), QStringLiteral("2009/03/01"));
    struct Caso
    {
        const char* cosa;
        QString sql;
    };
    const QString fattura = QStringLiteral("INSERT INTO FATTUREV (COD, IDCANT) VALUES ('1', %1)").arg(id);
    // Half an article in stock must refuse too, so the quantity may not be rounded down to zero.
    // The next case loads 2 and unloads 2: the movements alone refuse the delete, though no stock
    // is set.
    const Caso casi[] = {
        {"Ci sono 2,50 articoli in giacenza",
         QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QGIACE) VALUES (%1, 5, 2.5, 2.5)").arg(id)},
        {"Ci sono 0,50 articoli in giacenza",
         QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QGIACE) VALUES (%1, 5, 0.5, 0.5)").arg(id)},
        {"Righe di magazzino", QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QCARICO, QSCARICO) VALUES (%1, 5, 2, 2)").arg(id)},
        {"Righe SAL", QStringLiteral("INSERT INTO SAL (IDCANTIERE) VALUES (%1)").arg(id)},
        {"Preventivi", QStringLiteral("INSERT INTO PREVENTIVI (COD, IDCANT) VALUES ('P', %1)").arg(id)},
        {"Righe di preventivo", QStringLiteral("INSERT INTO PREVENTIVIEL (IDCANT) VALUES (%1)").arg(id)},
        {"Fatture di vendita", fattura},
        {"Righe di fatture di vendita", QStringLiteral("INSERT INTO FATTUREVEL (IDCANT) VALUES (%1)").arg(id)},
        {"Fatture provvigioni", QStringLiteral("INSERT INTO FATTUREVP (IDCANT) VALUES (%1)").arg(id)},
        {"Righe di fatture provvigioni", QStringLiteral("INSERT INTO FATTUREVPEL (IDCANT) VALUES (%1)").arg(id)},
        {"DDT di vendita", QStringLiteral("INSERT INTO DDTVEN (IDCANTA, IDTIPO) VALUES (%1, 1)").arg(id)},
        {"Righe di DDT di vendita", QStringLiteral("INSERT INTO DDTVENEL (IDCANTDA) VALUES (%1)").arg(id)},
        {"Righe di DDT di acquisto", QStringLiteral("INSERT INTO DDTACQEL (IDCANTIERE) VALUES (%1)").arg(id)},
        {"Fatture di acquisto servizi", QStringLiteral("INSERT INTO FATTACQS (IDCANT) VALUES (%1)").arg(id)},
        {"Righe di fatture di acquisto servizi", QStringLiteral("INSERT INTO FATTACQSEL (IDCANT) VALUES (%1)").arg(id)},
        {"Pagamenti del cantiere", QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO) VALUES (%1, 1)").arg(id)},
    };
    QStringList avvisi;
    // Boxes are answered with OK and their texts collected. If the guard let a site through, the
    // confirmation would be accepted and the site would really be gone, which the check on its
    // name would show.
    RispondiMessaggi(*desk, avvisi, IDOK);
    const QStringList tabelle{"MAGAZZINIC", "SAL", "PREVENTIVI", "PREVENTIVIEL", "FATTUREV", "FATTUREVEL",
                              "FATTUREVP", "FATTUREVPEL", "DDTVEN", "DDTVENEL", "DDTACQEL", "FATTACQS",
                              "FATTACQSEL", "PAGAMENTI"};
    Archivio a;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        // All the tables are emptied before each case, so the reason named in the message can only
        // come from the row just inserted.
        for (const QString& t : tabelle)
            exec(QStringLiteral("DELETE FROM ") + t);
        exec(c.sql);
        avvisi.clear();
        a.clicca(0);
        a.premi(AC::IDC_ELIMINA);
        // The assertion stops the test here if no box came up, since the lines below read the
        // first one.
        ASSERT_EQ(avvisi.size(), 1);
        EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("Impossibile cancellare il Cantiere(Villa) \n\n")));
        EXPECT_TRUE(avvisi[0].contains(QString::fromUtf8(c.cosa))) << qPrintable(avvisi[0]);
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID=%1").arg(id)), QStringLiteral("Villa"));
    }
    for (const QString& t : tabelle)
        exec(QStringLiteral("DELETE FROM ") + t);
    // A return note names a supplier with the same number: not the site's.
    exec(QStringLiteral("INSERT INTO DDTVEN (IDCANTA, IDTIPO) VALUES (%1, 3)").arg(id));
    // A stock line with no quantities given must not hold the site back; together with the note of
    // type 3 it stays in place during the delete that succeeds below.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (%1, 5)").arg(id));

    // A check that cannot run refuses too.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "ALTER TABLE SAL RENAME TO SAL_X", nullptr, nullptr, nullptr),
              SQLITE_OK);
    avvisi.clear();
    // There is no new click: a refused delete leaves the list and its current row as they were.
    a.premi(AC::IDC_ELIMINA);
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("Controllo non riuscito (Righe SAL)")));
    EXPECT_FALSE(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID=%1").arg(id)).isEmpty());
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "ALTER TABLE SAL_X RENAME TO SAL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    desk->boxes.clear();

    // A free site goes, with its photos; its documents stay.
    foto(prog() + QStringLiteral("Imm/Cantieri/%1/000.jpg").arg(id));
    QDir().mkpath(prog() + QStringLiteral("Doc/Cantieri/%1").arg(id));
    QFile doc(prog() + QStringLiteral("Doc/Cantieri/%1/contratto.pdf").arg(id));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    avvisi.clear();
    a.premi(AC::IDC_ELIMINA);
    ASSERT_EQ(avvisi.size(), 1);
    // For a free site the only box is the question, with the id and the name; the OK given to it
    // carries out the delete.
    EXPECT_EQ(avvisi[0], QStringLiteral("Sei sicuro di voler cancellare il Cantiere:\n\n %1 Villa").arg(id));
    EXPECT_TRUE(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID=%1").arg(id)).isEmpty());
    EXPECT_EQ(a.l()->GetItemCount(), 0);
    EXPECT_TRUE(files(prog() + QStringLiteral("Imm/Cantieri/%1").arg(id)).isEmpty());
    EXPECT_EQ(files(prog() + QStringLiteral("Doc/Cantieri/%1").arg(id)), QStringList{"contratto.pdf"});
}

// Covers what else starts from a row: the copy with its photos, the stock window and the purchase
// notes. A second window is then opened to choose a site and give its id back to the caller.
TEST_F(ArchivioCantieriTest, DuplicaSelezioneEFinestreDelCantiere)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString a1 = sito(QStringLiteral("Alfa"), QStringLiteral("2009/03/01"), QString(), rossi);
    const QString b1 = sito(QStringLiteral("Beta"), QStringLiteral("2009/03/02"), QStringLiteral("2009/06/02"), rossi);
    foto(prog() + QStringLiteral("Imm/Cantieri/%1/000.jpg").arg(a1));
    foto(prog() + QStringLiteral("Imm/Cantieri/%1/001.jpg").arg(a1), Qt::blue);
    // A photo left over in folder 0, where the copy's photos are put before it has an id. It must
    // not turn up among those of the new copy.
    foto(prog() + QStringLiteral("Imm/Cantieri/0/vecchia.jpg"));
    {
        Archivio a;
        // No row has been clicked yet: the count on the button is that of the first row, Alfa,
        // which has two photos.
        EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_VISUALIZZA_FOTO), QStringLiteral("Visualizza (2)"));
        // Duplica: the copy's editor finds the template's photos; cancelled, "0" ends empty.
        QStringList inZero;
        QString immagine;
        // The folder is listed while the editor is open and before its timer runs, so the photos
        // must already have been copied when it opens. Cancel must then empty the folder again and
        // leave the list at two rows.
        desk->onModal<DlgCantiere>([&](DlgCantiere& d) {
            inZero = files(prog() + QStringLiteral("Imm/Cantieri/0"));
            d.FireTimer(1);
            immagine = d.Slot()[0]->GetImagePath();
            return IDCANCEL;
        });
        a.clicca(a.riga(QStringLiteral("Alfa")));
        a.premi(AC::IDC_DUPLICA);
        EXPECT_EQ(inZero, (QStringList{"000.jpg", "001.jpg"}));
        EXPECT_TRUE(immagine.endsWith(QStringLiteral("Imm/Cantieri/0/000.jpg"))) << qPrintable(immagine);
        EXPECT_TRUE(files(prog() + QStringLiteral("Imm/Cantieri/0")).isEmpty());
        EXPECT_EQ(a.l()->GetItemCount(), 2);

        // The stock window and the purchase notes of the row, and with no row.
        QStringList presets;
        desk->onModal<DlgMagazzino>([&](DlgMagazzino& d) {
            presets << d.m_strIDCantiere + "|" + d.m_strCantiere + "|" + d.m_strIndirizzo + "|" + d.m_strTitolo;
            return IDCANCEL;
        });
        // The purchase notes open through a table of openings. The test one lets a function of the
        // test take their place and record the arguments instead of showing a window.
        TabellaDiProva aperture;
        aperture->ddtAcquistoDelCantiere.Registra(
            [&](QWidget*, const QString& strIDCantiere, const QString& strCantiere, const QString& strArticolo) {
                presets << strCantiere + "|" + strIDCantiere + strArticolo;
            });
        a.clicca(a.riga(QStringLiteral("Beta")));
        a.premi(AC::IDC_MAGAZZINO);
        a.premi(AC::IDC_DDT_ACQ);
        a.l()->m_nCurItem = -1;
        a.premi(AC::IDC_MAGAZZINO);
        a.premi(AC::IDC_DDT_ACQ);
        // Two entries come from Beta and two from the presses with no current row. There both
        // windows still open, with empty values, so only the separators remain. The article passed
        // is empty in both cases.
        EXPECT_EQ(presets, (QStringList{b1 + "|Beta| Via Po 2 >> Torino|<<Beta>>", "Beta|" + b1, "||  >> |<<>>", "|"}));
    }
    {
        // Selection mode: the first row after a text refill, the row shown before after a combo
        // refill, the double-clicked row on OK.
        Archivio s(1);
        EXPECT_EQ(s.dlg.GetDlgItemText(ArchivioBase::IDC_TITOLO), QStringLiteral("Seleziona Cantiere"));
        // The window is never shown, so isVisible() would be false for all its controls.
        // isVisibleTo asks whether the button would appear if the window did.
        EXPECT_TRUE(s.dlg.GetDlgItem(IDOK)->isVisibleTo(&s.dlg));
        EXPECT_EQ(s.dlg.m_strSelID, a1);
        Scrivi(s.dlg, AC::IDC_FILTRO_NOME, QStringLiteral("bet"));
        ASSERT_TRUE(s.dlg.FireTimer(2));
        EXPECT_EQ(s.dlg.m_strSelID, b1);
        Scrivi(s.dlg, AC::IDC_FILTRO_NOME, QString());
        ASSERT_TRUE(s.dlg.FireTimer(2));
        s.clicca(s.riga(QStringLiteral("Beta")));
        ScegliVoce(s.dlg, AC::IDC_TIPO, QStringLiteral("2"));
        EXPECT_EQ(s.nomi(), QStringList{"Alfa"});
        // Beta has a closing date and leaves the list under type 2, yet its id stays the selected
        // one: a refill from a combo does not move the selection to the first row, as one from the
        // text does.
        EXPECT_EQ(s.dlg.m_strSelID, b1);
        s.doppio(0);
        EXPECT_EQ(s.dlg.GetResult(), IDOK);
        EXPECT_EQ(s.dlg.m_strSelID, a1);
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// Checks the way from the client archive: the button passes the current client's name as a filter,
// and the site archive that opens lists that client's sites alone.
TEST_F(ArchivioCantieriTest, IlClienteApreISuoiCantieri)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString verdi = cliente(QStringLiteral("Verdi"));
    sito(QStringLiteral("Villa Rossi"), QStringLiteral("2009/03/01"), QString(), rossi);
    sito(QStringLiteral("Casa Verdi"), QStringLiteral("2009/03/01"), QString(), verdi);
    QStringList elenco;
    QString filtro;
    // Runs in place of the window's own loop. Timer 1 has to be fired here too, as the list is
    // empty until the first fill.
    desk->onModal<DlgArchivioCantieri>([&](DlgArchivioCantieri& d) {
        filtro = d.m_strFiltroCliente;
        d.FireTimer(1);
        for (int r = 0; r < d.Lista()->GetItemCount(); ++r)
            elenco << d.Lista()->GetItemText(r, AC::ColNome);
        return IDCANCEL;
    });
    DlgArchivioClienti c;
    c.InitDialog();
    ASSERT_TRUE(c.FireTimer(1));
    // Column 0 holds the id, which picks the client without relying on the order of the rows.
    for (int r = 0; r < c.Lista()->GetItemCount(); ++r)
        if (c.Lista()->GetItemText(r, 0) == verdi) c.Lista()->m_nCurItem = r;
    qobject_cast<QAbstractButton*>(c.GetDlgItem(1212))->click();
    EXPECT_EQ(filtro, QStringLiteral("Verdi"));
    EXPECT_EQ(elenco, QStringList{"Casa Verdi"});
}

// A long list reads its sums grouped by site: every figure as the site's own statements give it
// run for that site alone.
TEST_F(ArchivioCantieriTest, ImportiDiUnaListaLungaComePerCantiere)
{
    QStringList ids;
    for (int i = 0; i < 60; ++i) {
        // The number is padded to two digits, so that order by name is also order by number:
        // "Cantiere 59" comes first when the names are sorted downwards.
        const QString id = sito(QStringLiteral("Cantiere %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("2009/03/01"));
        ids << id;
        // This leaves sites 6, 13, 20 and so on up to 55 with nothing attached. A grouped sum
        // returns no line for them, and they must still show the same figures as when read alone.
        if (i % 7 == 6) continue; // a site with no documents at all
        exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU = %1 WHERE ID = %2").arg(i % 3).arg(id));
        // The remainders give neighbouring sites different discounts, quantities and
        // confirmations. A figure put on the wrong row, or a sum that mixes sites, then differs
        // from the expected one. Several amounts have more than two decimals, to show where
        // rounding takes place.
        rigaSal(id, QStringLiteral("Muro"), 10.25 + i, 1 + i % 4, i % 5, 50);
        rigaSal(id, QStringLiteral("Tetto"), 3.35, 3, 0, 33);
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, IDCANT, CONF) VALUES (0, %1, %2)").arg(id).arg(i % 2 ? "Yes" : "No"));
        exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, IDCANT, TIPO, IMPONIBILE) VALUES (%1, %2, 1, %3)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC")), id)
                 .arg(40.005 * i));
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 1, %2)").arg(id).arg(7.5 * i));
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES ('1', 0, %1, %2, %3)")
                 .arg(id)
                 .arg(20.1 * i)
                 .arg(24.522 * i));
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 2, %2)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC")))
                 .arg(3.3 * i));
    }
    // The parameter is generic so that the same checks serve both the headless and the on-screen
    // window, which share only the names l and riga. A failed assertion inside leaves this
    // function only; the caller goes on.
    auto verifica = [](auto& a) {
        ASSERT_EQ(a.l()->GetItemCount(), 60);
        for (int r = 0; r < 60; ++r) {
            const QString id = a.l()->GetItemText(r, AC::ColId);
            EXPECT_EQ(a.l()->GetItemText(r, AC::ColLavori), theApp.DBGetCantiereSaldoSAL(id)) << qPrintable(id);
            EXPECT_EQ(a.l()->GetItemText(r, AC::ColFineLavori), theApp.DBGetCantiereImportoSAL(id)) << qPrintable(id);
            EXPECT_EQ(a.l()->GetItemText(r, AC::ColIncassF), theApp.DBGetCantiereResiduoFatture(id)) << qPrintable(id);
        }
        // Site 01: 11.25 x 2 at 50% less 1% = 11,1375, shown 11,14; 3.35 x 3 at 33% = 3,3165, shown
        // 3,32; the rows as shown 14,46, the confirmed 40.005, less 1 of extra discount: 53,465.
        const int r = a.riga(QStringLiteral("Cantiere 01"));
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColLavori), QStringLiteral("53,47"));
        // 24,522 invoiced less 3,3 paid leaves 21,222, shown as 21,22.
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColIncassF), QStringLiteral("21,22"));
    };
    {
        Archivio tutti;
        verifica(tutti);
    }
    // Opened on screen, the window shows its first screen of rows, their amounts read site by
    // site, before the rest are read and summed together: every figure as above.
    {
        AperturaSulloSchermo aperta;
        verifica(aperta);
        // The first paint must have a screenful of rows, but not all of them. The exact number
        // depends on row height and window size, so only the limits are checked.
        EXPECT_GT(aperta.righePrimaPittura, 5);
        EXPECT_LT(aperta.righePrimaPittura, 60);
        EXPECT_EQ(aperta.primaRigaDipinta, aperta.l()->GetItemText(0, AC::ColId));
    }
    // Sorted on the name, the rows are not read in the order shown: they show all at once.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CAN8 = 1, FIL_CAN9 = 0 WHERE ID = 1"));
    {
        AperturaSulloSchermo aperta;
        verifica(aperta);
        EXPECT_EQ(aperta.righePrimaPittura, 60);
        EXPECT_EQ(aperta.primaRigaDipinta, aperta.l()->GetItemText(0, AC::ColId));
        EXPECT_EQ(aperta.l()->GetItemText(0, AC::ColNome), QStringLiteral("Cantiere 59"));
    }
    // The sort is put back to column 0, ascending, because the next window would otherwise open
    // with the one saved here.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CAN8 = 0, FIL_CAN9 = 1 WHERE ID = 1"));
    // Among more sites than it lists, a list sums only its own sites: the same figures.
    for (int i = 0; i < 70; ++i) {
        const QString id = sito(QStringLiteral("Altro %1").arg(i), QStringLiteral("2009/03/01"));
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES ('2', 0, %1, 5, 6)").arg(id));
    }
    // The database now has 130 sites and the name filter keeps the first 60. Those called "Altro"
    // have invoices of their own, which must not end up in the sums.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CAN1 = 'Cantiere' WHERE ID = 1"));
    Archivio alcuni;
    verifica(alcuni);
}

// Past the cap the list names how many sites there are: counted when no text filter is set,
// read one by one when a name must match.
TEST_F(ArchivioCantieriTest, OltreIlLimiteContaTuttiICantieri)
{
    // A single recursive statement adds 10.003 sites, three past the cap, far faster than one
    // insert per site.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10003) "
                           "INSERT INTO CANTIERI (NOME, IDCL) SELECT 'Cantiere ' || i, 0 FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CAN1 = '', FIL_CAN2 = '', FIL_CAN3 = '', FIL_CAN4 = '0', "
                        "FIL_CAN5 = '0', FIL_CAN8 = 0, FIL_CAN9 = 1 WHERE ID = 1"));
    // An empty name takes the counting path and "cantiere" the matching one. As every site matches
    // it, whatever the case of the letters, both must give the same total.
    for (const char* nome : {"", "cantiere"}) {
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_CAN1 = '%1' WHERE ID = 1").arg(QLatin1String(nome)));
        Archivio a;
        EXPECT_EQ(a.l()->GetItemCount(), 10000) << nome;
        EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_NUMERO), QStringLiteral("10.000 di 10.003")) << nome;
        // The rows kept are the first by id, so the last one shown is number 10000 and the three
        // added after it are left out.
        EXPECT_EQ(a.l()->GetItemText(9999, AC::ColNome), QStringLiteral("Cantiere 10000")) << nome;
    }
}

// The site's invoices are owed at their net: a withholding invoice paid at "Netto a pagare"
// leaves nothing to collect. Labour 218,00 at 10 % = 239,80, withholding 4 % = 8,72, net 231,08.
TEST_F(ArchivioCantieriTest, DaIncassareComeNelloStatoAvanzamento)
{
    // Three rows of 10,333 done in full: each shows 10,33, so the works are 30,99 (30,999 added
    // before the cent would read 31,00). The archive and the statement show one figure, in a
    // short list and in a long one read grouped.
    const QString uno = sito(QStringLiteral("Uno"), QStringLiteral("2009/03/01"));
    for (int i = 0; i < 3; ++i)
        rigaSal(uno, QStringLiteral("Posa %1").arg(i), 10.333, 1, 0, 100);
    QString daPrendere;
    // Takes the figure after the statement's timer has run, so the archive is compared with what
    // the statement itself works out.
    desk->onModal<DlgSAL>([&](DlgSAL& d) {
        d.FireTimer(1);
        daPrendere = d.m_strDaPrendere;
        return IDCANCEL;
    });
    // The first pass has a single site, the second 61, enough for the sums to be read grouped. Uno
    // must show the same cents both ways.
    for (int altri : {0, 60}) {
        for (int i = 0; i < altri; ++i)
            sito(QStringLiteral("Altro %1").arg(i), QStringLiteral("2009/03/02"));
        Archivio a;
        const int r = a.riga(QStringLiteral("Uno"));
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColLavori), QStringLiteral("30,99")) << altri;
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColDaIncassare), QStringLiteral("30,99")) << altri;
        a.clicca(r);
        a.premi(AC::IDC_SAL);
        EXPECT_EQ(daPrendere, QStringLiteral("30,99")) << altri;
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColDaIncassare), daPrendere) << altri;
    }
}

// Follows one withholding invoice, first unpaid in a short and in a long list, then paid at its
// net.
TEST_F(ArchivioCantieriTest, DaIncassareContaIlNettoDelleFattureConRitenuta)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString uno = sito(QStringLiteral("Uno"), QStringLiteral("2009/03/01"), QString(), rossi);
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, IVA, TOTALE, RITACC) VALUES ('1', %1, %2, "
                        "218, 21.8, 239.8, 4)")
             .arg(rossi, uno));
    const QString fatt = text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, IDCANT) "
                        "VALUES (0, %1, 1, 218, 0, 10, 2, 'Posa', %2)")
             .arg(fatt, uno));
    {
        Archivio a;
        const int r = a.riga(QStringLiteral("Uno"));
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColIncassF), QStringLiteral("231,08"));
        // No works are recorded, while 218 is invoiced. The works part stops at zero instead of
        // going negative, so the whole figure is the 231,08 owed on the invoice.
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColDaIncassare), QStringLiteral("231,08"));
    }
    // A long list reads its sums grouped: the withholding still counts.
    for (int i = 0; i < 60; ++i)
        sito(QStringLiteral("Altro %1").arg(i), QStringLiteral("2009/03/02"));
    {
        Archivio a;
        EXPECT_EQ(a.l()->GetItemText(a.riga(QStringLiteral("Uno")), AC::ColDaIncassare), QStringLiteral("231,08"));
    }
    // The payment is exactly the net. Measured against the total of 239,80, it would leave 8,72 to
    // collect.
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 2, 231.08)").arg(fatt));
    Archivio a;
    const int r = a.riga(QStringLiteral("Uno"));
    EXPECT_EQ(a.l()->GetItemText(r, AC::ColIncassF), QStringLiteral("0,00"));
    EXPECT_EQ(a.l()->GetItemText(r, AC::ColDaIncassare), QStringLiteral("0,00"));
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_DA_INCASSARE), QStringLiteral("0,00"));
}

// "Da incassare" nets the credit notes as the client archive does: 1.220,00 invoiced, 244,00
// credited and 976,00 paid leave nothing; in a short list and in a long one alike.
TEST_F(ArchivioCantieriTest, DaIncassareAlNettoDelleNoteDiAccredito)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString uno = sito(QStringLiteral("Uno"), QStringLiteral("2009/03/01"), QString(), rossi);
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, IVA, TOTALE) VALUES ('1', %1, %2, 1000, "
                        "220, 1220)")
             .arg(rossi, uno));
    const QString fatt = text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    // The credit note is tied to the invoice and not to the site, so its 244 reaches the site's
    // figures only through IDFATT.
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('1', %1, 200, 44, 244)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 2, 976)").arg(fatt));
    {
        Archivio a;
        const int r = a.riga(QStringLiteral("Uno"));
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColDaIncassare), QStringLiteral("0,00"));
        EXPECT_EQ(a.l()->GetItemText(r, AC::ColIncassF), QStringLiteral("0,00"));
        EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_DA_INCASSARE), QStringLiteral("0,00"));
    }
    for (int i = 0; i < 60; ++i)
        sito(QStringLiteral("Altro %1").arg(i), QStringLiteral("2009/03/02"));
    Archivio a;
    EXPECT_EQ(a.l()->GetItemText(a.riga(QStringLiteral("Uno")), AC::ColDaIncassare), QStringLiteral("0,00"));
    // The other 60 sites have no documents, so the footer must be zero like the row: 1.220 − 244 −
    // 976.
    EXPECT_EQ(a.dlg.GetDlgItemText(AC::IDC_DA_INCASSARE), QStringLiteral("0,00"));
}

// Site 1 keeps the stock of every line without a site: it is never deleted, even empty.
TEST_F(ArchivioCantieriTest, IlMagazzinoNonSiCancella)
{
    // The set-up emptied the table, so the stock site is put back here with its fixed id of 1.
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (1, 'MAGAZZINO', 0)"));
    QStringList avvisi;
    RispondiMessaggi(*desk, avvisi, IDOK);
    Archivio a;
    a.clicca(a.riga(QStringLiteral("MAGAZZINO")));
    a.premi(AC::IDC_ELIMINA);
    // One box only, and it is the refusal: the question is never asked, so the OK given to it
    // deletes nothing.
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("Impossibile cancellare il Cantiere(MAGAZZINO) \n\n")))
        << qPrintable(avvisi[0]);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID=1")), QStringLiteral("MAGAZZINO"));
    EXPECT_GE(a.riga(QStringLiteral("MAGAZZINO")), 0);
}
