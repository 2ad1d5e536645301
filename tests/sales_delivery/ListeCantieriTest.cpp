// The departure and destination boxes of the delivery-note editor as the office meets them: the
// note's sites shown at the opening without reading every site, the whole lists there from the
// first touch of a box (Tab, a press, Alt+Down), each item choosing its own site, and what a
// save stores after choosing.
#include "DdtFixture.h"

#include "support/RigheLette.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QTest>

#include <functional>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class ListeCantieri : public DdtTest
{
protected:
    // Enough sites that reading them all shows in the rows the database hands out.
    static constexpr int kAltri = 300;

    void SetUp() override
    {
        DdtTest::SetUp();
        exec(QStringLiteral("DELETE FROM CANTIERI"));
        cl = cliente(QStringLiteral("Rossi"));
        A = sito(QStringLiteral("Alfa"), cl);
        B1 = sito(QStringLiteral("Beta"), cl, QStringLiteral("Via Roma 1"));
        B2 = sito(QStringLiteral("Beta"), cl, QStringLiteral("Via Roma 2"));
        C = sito(QStringLiteral("Gamma"), cl);
        const QByteArray altri =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < %1) INSERT INTO CANTIERI (NOME, IDCL) SELECT printf('Zeta %03d', i), "
                           "%2 FROM n")
                .arg(kAltri)
                .arg(cl)
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), altri.constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        x = articolo(QStringLiteral("X1"), QStringLiteral("Tubo rame"));
        for (const QString& s : {A, B1, B2, C})
            giacenza(s, x, 10);
    }

    // The stored note opened from the archive, on screen and active, its opening's timer run;
    // `righe` gets the rows the database handed out meanwhile.
    std::unique_ptr<DlgDdtVendita> Aperto(const QString& id, int& righe)
    {
        RigheLette conta(theApp.m_pDB->handle());
        auto d = Editor(id);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QApplication::processEvents();
        righe = conta.Righe();
        return d;
    }
    // Aperto, checking that the opening did not read every site.
    std::unique_ptr<DlgDdtVendita> ApertoSenzaISiti(const QString& id)
    {
        int righe = 0;
        auto d = Aperto(id, righe);
        EXPECT_LT(righe, kAltri) << "the opening read every site";
        return d;
    }
    static QS_ComboBox* Box(DlgDdtVendita& d, int id) { return d.GetDlgItemAs<QS_ComboBox>(id); }
    // Every item of the box: its text and its site.
    static QStringList Elenco(QS_ComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i) + QLatin1Char('#') + c->GetItemText(i, 1);
        return l;
    }
    // The site list in its order (names compared without case, equal names as stored), less `senza`.
    QStringList Siti(const QString& senza = QString()) const
    {
        QStringList l;
        for (const auto& [nome, id] : {std::pair{"Alfa", A}, {"Beta", B1}, {"Beta", B2}, {"Gamma", C}})
            if (id != senza) l << QLatin1String(nome) + QLatin1Char('#') + id;
        const int primo = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = 'Zeta 001'")).toInt();
        for (int i = 1; i <= kAltri; ++i)
            l << QStringLiteral("Zeta %1#%2").arg(i, 3, 10, QLatin1Char('0')).arg(primo + i - 1);
        return l;
    }
    // Chooses item `i` in the open list with the mouse.
    static void ClicNellElenco(QS_ComboBox* c, int i)
    {
        QAbstractItemView* v = c->view();
        ASSERT_TRUE(v->isVisible());
        // The list takes no release until a double click's time has passed since it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const QModelIndex m = v->model()->index(i, 0);
        v->scrollTo(m);
        const QPoint p = v->visualRect(m).center();
        QTest::mouseMove(v->viewport(), p);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    static const QString& Nuovo()
    {
        static const QString s = QStringLiteral(" ***** Nuovo Cantiere *****");
        return s;
    }

    QString cl, A, B1, B2, C, x;
};

} // namespace

// At the opening the boxes show the note's sites, as the whole lists would show them, while the
// sites have not been read.
TEST_F(ListeCantieri, AllAperturaIlSitoDellaNotaSenzaLeggereTuttiISiti)
{
    const QString id = nota(QStringLiteral("0001"), B2, C, 1, {{x, 1}});
    auto d = ApertoSenzaISiti(id);
    QS_ComboBox* da = Box(*d, DlgDdtVendita::IDC_DA_CANTIERE);
    QS_ComboBox* a = Box(*d, IDC_DOC_CANTIERE);
    const QPixmap daPrima = da->grab(), aPrima = a->grab();
    // The whole lists (read now), with the same items current, look the same.
    EXPECT_EQ(Elenco(da), Siti());
    EXPECT_EQ(Elenco(a), QStringList{Nuovo() + QLatin1Char('#')} + Siti(B2));
    EXPECT_EQ(da->GetItemText(da->currentIndex(), 1), B2);
    EXPECT_EQ(a->GetItemText(a->currentIndex(), 1), C);
    EXPECT_EQ(da->grab().toImage(), daPrima.toImage());
    EXPECT_EQ(a->grab().toImage(), aPrima.toImage());
    EXPECT_EQ(d->m_strCantiereDa + d->m_strCantiereA, QStringLiteral("BetaGamma"));
    EXPECT_FALSE(d->Modificato());
}

// The first touch of a box, whichever way, finds the whole list with the note's site current;
// a letter typed then jumps to the first site of that letter and chooses it.
TEST_F(ListeCantieri, AlPrimoToccoLElencoIntero)
{
    const QString id = nota(QStringLiteral("0002"), B2, A, 1, {{x, 1}});
    struct Ingresso
    {
        const char* nome;
        int box;
        std::function<void(DlgDdtVendita&, QS_ComboBox*)> tocca;
        bool bAperto; // the list drops open
    };
    const auto tab = [](DlgDdtVendita& d, QS_ComboBox* c) {
        d.GetDlgItem(IDC_DOC_NUMERO)->setFocus();
        for (int k = 0; k < 4 && QApplication::focusWidget() != c; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c);
    };
    const Ingresso ingressi[] = {
        {"Tab", DlgDdtVendita::IDC_DA_CANTIERE, tab, false},
        {"press", DlgDdtVendita::IDC_DA_CANTIERE,
         [](DlgDdtVendita&, QS_ComboBox* c) { QTest::mousePress(c, Qt::LeftButton); }, true},
        {"Tab, Alt+Down", DlgDdtVendita::IDC_DA_CANTIERE,
         [&](DlgDdtVendita& d, QS_ComboBox* c) {
             tab(d, c);
             QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
         },
         true},
        {"press on the destination", IDC_DOC_CANTIERE,
         [](DlgDdtVendita&, QS_ComboBox* c) { QTest::mousePress(c, Qt::LeftButton); }, true},
    };
    for (const Ingresso& k : ingressi) {
        SCOPED_TRACE(k.nome);
        auto d = ApertoSenzaISiti(id);
        QS_ComboBox* c = Box(*d, k.box);
        k.tocca(*d, c);
        EXPECT_EQ(c->view()->isVisible(), k.bAperto);
        const bool bDa = k.box == DlgDdtVendita::IDC_DA_CANTIERE;
        // Four named sites and the others; among the destinations the new-site entry, less the departure.
        EXPECT_EQ(c->view()->model()->rowCount(), kAltri + 4);
        EXPECT_EQ(Elenco(c), bDa ? Siti() : QStringList{Nuovo() + QLatin1Char('#')} + Siti(B2));
        EXPECT_EQ(c->GetItemText(c->currentIndex(), 1), bDa ? B2 : A);
        if (c->view()->isVisible()) {
            QTest::keyClick(c->view(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        if (!bDa) continue;
        // A letter shows the first site of that name; Tab chooses it.
        QTest::keyClicks(c, QStringLiteral("g"));
        EXPECT_EQ(c->currentText(), QStringLiteral("Gamma"));
        EXPECT_EQ(d->m_strIDCantiereDa, B2);
        QTest::keyClick(c, Qt::Key_Tab);
        EXPECT_EQ(d->m_strIDCantiereDa, C);
        EXPECT_EQ(d->m_strCantiereDa, QStringLiteral("Gamma"));
    }
}

// Two sites of one name stay apart in both boxes, the departure is never among the destinations,
// and the save stores the sites chosen by their identities.
TEST_F(ListeCantieri, SceltiConIlMouseESalvati)
{
    const QString id = nota(QStringLiteral("0003"), A, C, 1, {{x, 1}});
    auto d = ApertoSenzaISiti(id);
    QS_ComboBox* da = Box(*d, DlgDdtVendita::IDC_DA_CANTIERE);
    QS_ComboBox* a = Box(*d, IDC_DOC_CANTIERE);
    // The second "Beta" as departure.
    QTest::mousePress(da, Qt::LeftButton);
    ClicNellElenco(da, 2);
    EXPECT_EQ(d->m_strIDCantiereDa, B2);
    EXPECT_EQ(da->GetItemText(da->currentIndex(), 1), B2);
    EXPECT_EQ(d->m_strIndirizzoDa, QStringLiteral("Via Roma 2"));
    // Now the destinations hold the other "Beta" only.
    QTest::mousePress(a, Qt::LeftButton);
    EXPECT_EQ(Elenco(a), QStringList{Nuovo() + QLatin1Char('#')} + Siti(B2));
    desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDYES);
    ClicNellElenco(a, a->findText(QStringLiteral("Beta")));
    EXPECT_EQ(d->m_strIDCantiereA, B1);
    EXPECT_EQ(d->m_strIndirizzoA, QStringLiteral("Via Roma 1"));
    d->OnBnClickedOk();
    EXPECT_EQ(d->result(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const auto campi = [](const QString& sql, const QStringList& nomi) {
        QStringList v;
        for (const QString& n : nomi)
            v << text(sql.arg(n));
        return v;
    };
    EXPECT_EQ(campi(QStringLiteral("SELECT %1 FROM DDTVEN WHERE ID = ") + id, {"IDCANTDA", "IDCANTA"}),
              (QStringList{B2, B1}));
    EXPECT_EQ(campi(QStringLiteral("SELECT %1 FROM DDTVENEL WHERE IDDDTV = ") + id, {"IDCANTDA", "IDCANTA"}),
              (QStringList{B2, B1}));
    VerificaMagazzino();
}

// Sites the database cannot list, at the opening or at the first touch of the box: the warning
// shows then, and the note is not saved over.
TEST_F(ListeCantieri, ElencoIlleggibileNonSalvaLaNota)
{
    const QString id = nota(QStringLiteral("0004"), A, C, 1, {{x, 1}});
    sqlite3* h = theApp.m_pDB->handle();
    const auto rinomina = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    for (const bool bAllApertura : {true, false}) {
        SCOPED_TRACE(bAllApertura ? "opening" : "first touch");
        if (bAllApertura) rinomina("ALTER TABLE CANTIERI RENAME TO CANTIERI_VIA");
        int righe = 0;
        auto d = Aperto(id, righe);
        if (!bAllApertura) {
            rinomina("ALTER TABLE CANTIERI RENAME TO CANTIERI_VIA");
            const size_t prima = desk->boxes.size();
            QTest::mousePress(Box(*d, DlgDdtVendita::IDC_DA_CANTIERE), Qt::LeftButton);
            EXPECT_EQ(desk->boxes.size(), prima + 1) << "the failed read is told at once";
            QTest::keyClick(Box(*d, DlgDdtVendita::IDC_DA_CANTIERE)->view(), Qt::Key_Escape);
        }
        rinomina("ALTER TABLE CANTIERI_VIA RENAME TO CANTIERI");
        d->OnBnClickedOk();
        EXPECT_NE(d->result(), IDOK);
        EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral(
            "ATTENZIONE! \n Il documento non è stato aperto per intero a causa di un errore del "
            "database: non viene salvato per non sovrascriverlo.")))
            << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
}
