// The editable lists as the office types in them, through the real X server at a clerk's pace:
// a town, a unit, a commissioner typed in any capitals, without an accent or an apostrophe, is
// found and shown as typed with the rest of its name after it; Tab, Enter or a click on OK take
// the entry in its own spelling, and the boxes it fills follow it; a text no entry holds stays as
// typed, and the boxes the entry before it filled are emptied. A command (OK, F10, "Chiudi e
// SALVA") whose settle changed those boxes stops with them in sight; Esc with typing pending only
// gives it up. Each scene saves and reads back.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "forms/DlgMesageConf.h"
#include "platform/ui/Messages.h"
#include "sites/DlgCantiere.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <memory>

using namespace xreale;

namespace {

class ListeScrivibiliX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        Attendi();
        DocumentoTest::TearDown();
    }
    // The editor open and active, its lists filled.
    static bool Apri(CDialog& d)
    {
        d.InitDialog();
        if (!MostraAttiva(&d)) return false;
        d.FireTimer(6);
        Attendi();
        return true;
    }
    // The columns of the row `dove` picks, joined by '|' (a NULL as empty).
    static QString Campi(const char* tabella, const QStringList& colonne, const QString& dove)
    {
        QStringList v;
        for (const QString& c : colonne)
            v << text(QStringLiteral("SELECT %1 FROM %2 %3").arg(c, QLatin1String(tabella), dove));
        return v.join(QLatin1Char('|'));
    }
    // The line's text, and its part selected, as the clerk sees them.
    static QString Riga(QComboBox* c)
    {
        return c->lineEdit()->text() + QStringLiteral(" [") + c->lineEdit()->selectedText() +
               QStringLiteral("]");
    }
    // The boxes' texts, joined by '|'.
    static QString Testi(CDialog& d, std::initializer_list<int> ids)
    {
        QStringList v;
        for (int id : ids)
            v << GetWindowText(d.GetDlgItem(id));
        return v.join(QLatin1Char('|'));
    }
    // The settle the case asks for: Tab or Enter, which change the boxes in sight, then F10 saves;
    // or a click on OK, which settles the list and changes the boxes after it: the save stops
    // there, nothing stored (`stato` as before) and the window open with `vista` in sight
    // (`inVista`), and the next OK saves.
    static void Concludi(CDialog& d, Qt::Key tasto, const std::function<QString()>& inVista,
                         const QString& vista, const std::function<QString()>& stato)
    {
        if (tasto != Qt::Key_unknown) {
            Tasto(tasto);
            Tasto(Qt::Key_F10);
            return;
        }
        const QString prima = stato();
        Clic(d.GetDlgItem(IDOK));
        ASSERT_FALSE(d.IsEnded());
        EXPECT_EQ(inVista(), vista);
        EXPECT_EQ(stato(), prima);
        Clic(d.GetDlgItem(IDOK));
        EXPECT_TRUE(d.IsEnded());
    }
};

} // namespace

// Before, "spoleto" filled nothing (only "Spoleto" as the list spells it did), and "perugia" typed
// over Spoleto stored CITTA 'perugia' with Spoleto's C.A.P.
TEST_F(ListeScrivibiliX, LaCittaConIlSuoCapProvinciaERegione)
{
    const QString idCliente = cliente(QStringLiteral("Rossi Mario"));
    const QString idSito = cantiere(QStringLiteral("Villa Rosa"), idCliente);
    struct Caso
    {
        bool bCantiere;    // else the client
        const char* prima; // the town as stored, with Spoleto's data when "Spoleto"
        const char* digitato;
        const char* mostrato;    // while typing: the line and, in brackets, its selected part
        Qt::Key tasto;           // Qt::Key_unknown: a click on OK
        const char* memorizzato; // CITTA|CAP|PROV|REGIONE
    };
    const Caso casi[] = {
        {false, "", "spol", "spoleto [eto]", Qt::Key_Tab, "Spoleto|06049|PG|Umbria"},
        {false, "Spoleto", "perugia", "perugia []", Qt::Key_Return, "Perugia|06100|PG|Umbria"},
        // A town the list does not hold: kept as typed, without a word, and nothing of Spoleto's.
        {false, "Spoleto", "Poreta", "Poreta []", Qt::Key_unknown, "Poreta|||"},
        {true, "", "SPOLETO", "SPOLETO []", Qt::Key_unknown, "Spoleto|06049|PG|Umbria"},
        {true, "Spoleto", "Poreta", "Poreta []", Qt::Key_Tab, "Poreta|||"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(c.bCantiere ? "cantiere" : "cliente", c.digitato).toStdString());
        desk->boxes.clear();
        const bool bSpoleto = QByteArray(c.prima) == "Spoleto";
        const QString id = c.bCantiere ? idSito : idCliente;
        const char* tabella = c.bCantiere ? "CANTIERI" : "CLIENTI";
        exec(QStringLiteral(
                 "UPDATE %1 SET CITTA = '%2', CAP = '%3', PROV = '%4', REGIONE = '%5' WHERE ID = %6")
                 .arg(QLatin1String(tabella), QString::fromUtf8(c.prima),
                      bSpoleto ? QStringLiteral("06049") : QString(),
                      bSpoleto ? QStringLiteral("PG") : QString(),
                      bSpoleto ? QStringLiteral("Umbria") : QString(), id));
        std::unique_ptr<EditorBase> d;
        if (c.bCantiere)
            d = std::make_unique<DlgCantiere>();
        else
            d = std::make_unique<DlgCliente>();
        d->m_strTitolo = QStringLiteral("Modifica");
        d->m_strID = id;
        d->m_strIDCarica = id;
        ASSERT_TRUE(Apri(*d));
        auto* citta =
            d->GetDlgItemAs<QComboBox>(c.bCantiere ? int(DlgCantiere::kCitta) : int(DlgCliente::IDC_CITTA));
        ASSERT_EQ(citta->currentText(), QString::fromUtf8(c.prima));
        // The first click selects the town: what is typed replaces it.
        Clic(citta->lineEdit());
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        EXPECT_EQ(Riga(citta), QString::fromUtf8(c.mostrato));
        const auto stato = [&] {
            return Campi(tabella, {"CITTA", "CAP", "PROV", "REGIONE"}, QStringLiteral("WHERE ID = ") + id);
        };
        Concludi(
            *d, c.tasto,
            [&] {
                return Testi(*d, {EditorAnagrafica::IDC_CAP, EditorAnagrafica::IDC_PROV,
                                  EditorAnagrafica::IDC_REGIONE});
            },
            QString::fromUtf8(c.memorizzato).section(QLatin1Char('|'), 1), stato);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(stato(), QString::fromUtf8(c.memorizzato));
        d.reset();
        Attendi();
    }
}

// Before, "kg" stored 'kg' where the list holds "KG", and a group typed in small letters was no
// group.
TEST_F(ListeScrivibiliX, LUnitaEIlGruppoDellArticoloComeLaListaLiScrive)
{
    DlgArticolo d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    ASSERT_TRUE(Apri(d));
    Clic(d.GetDlgItem(DlgArticolo::IDC_NOME));
    DigitaAlRitmo(QStringLiteral("Malta bastarda"));
    auto* gruppo = d.GetDlgItemAs<QComboBox>(DlgArticolo::IDC_GRUPPO);
    Clic(gruppo->lineEdit());
    DigitaAlRitmo(QStringLiteral("attrez"));
    EXPECT_EQ(Riga(gruppo), QStringLiteral("attrezZATURA [ZATURA]"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(gruppo->currentText(), QStringLiteral("ATTREZZATURA"));
    auto* misura = d.GetDlgItemAs<QComboBox>(DlgArticolo::IDC_MISURA);
    Clic(misura->lineEdit());
    Tasto(Qt::Key_A, Qt::ControlModifier);
    DigitaAlRitmo(QStringLiteral("kg"));
    Tasto(Qt::Key_Tab);
    EXPECT_EQ(misura->currentText(), QStringLiteral("KG"));
    Tasto(Qt::Key_F10);
    EXPECT_EQ(desk->boxTexts(), QStringList());
    EXPECT_EQ(
        Campi("ARTICOLI", {"MISURA", "NGRUPPO", "IDGRUPPO"}, QStringLiteral("WHERE NOME = 'Malta bastarda'")),
        QStringLiteral("KG|ATTREZZATURA|2"));
}

// Before, "Edilizia Santanna" typed over Rossi Mario stored that name with Rossi Mario's address.
TEST_F(ListeScrivibiliX, IlCommittenteDellaDichiarazioneEIlSuoIndirizzo)
{
    const QString rossi = cliente(QStringLiteral("Rossi Mario"));
    const QString santanna = cliente(QStringLiteral("Edilizia Sant'Anna S.r.l."));
    exec(QStringLiteral(
             "UPDATE CLIENTI SET ADDRESS = 'Via Roma 1', CITTA = 'Spoleto', PROV = 'PG' WHERE ID = ") +
         rossi);
    exec(QStringLiteral(
             "UPDATE CLIENTI SET ADDRESS = 'Via Flaminia 20', CITTA = 'Foligno', PROV = 'PG' WHERE ID = ") +
         santanna);
    struct Caso
    {
        const char* digitato;
        Qt::Key tasto; // Qt::Key_unknown: a click on OK
        const char* memorizzato;
    };
    const Caso casi[] = {
        {"Edilizia Santanna", Qt::Key_Return,
         "Edilizia Sant'Anna S.r.l.|Via Flaminia 20|Foligno|PG|Edilizia Sant'Anna S.r.l.|Via Flaminia 20 - "
         "Foligno (PG) "},
        // A commissioner who is no client: Rossi Mario's place and owner go, the province written
        // over by hand stays.
        {"Bianchi Luigi", Qt::Key_unknown, "Bianchi Luigi|||TR||"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        DlgCertif d;
        ASSERT_TRUE(Apri(d));
        auto* nome = d.GetDlgItemAs<QComboBox>(DlgCertif::IDC_COMMITTENTE);
        Clic(nome->lineEdit());
        DigitaAlRitmo(QStringLiteral("rossi m"));
        Tasto(Qt::Key_Tab);
        ASSERT_EQ(nome->currentText(), QStringLiteral("Rossi Mario"));
        ASSERT_EQ(GetWindowText(d.GetDlgItem(DlgCertif::IDC_INVIA)), QStringLiteral("Via Roma 1"));
        if (QByteArray(c.digitato) == "Bianchi Luigi") {
            // The province written over by hand: the clerk's own.
            Clic(d.GetDlgItem(DlgCertif::IDC_INPROV));
            Tasto(Qt::Key_A, Qt::ControlModifier);
            DigitaAlRitmo(QStringLiteral("TR"));
        }
        Clic(nome->lineEdit());
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        Concludi(
            d, c.tasto,
            [&] {
                return Testi(d, {DlgCertif::IDC_INVIA, DlgCertif::IDC_INCOM, DlgCertif::IDC_INPROV,
                                 DlgCertif::IDC_NOMEPROP, DlgCertif::IDC_PROPIND});
            },
            QString::fromUtf8(c.memorizzato).section(QLatin1Char('|'), 1),
            [] { return text(QStringLiteral("SELECT Count(*) FROM CERTIF")); });
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(Campi("CERTIF", {"NOMECOM", "INVIA", "INCOM", "INPROV", "NOMEPROP", "PROPIND"},
                        QStringLiteral("WHERE ID = (SELECT Max(ID) FROM CERTIF)")),
                  QString::fromUtf8(c.memorizzato));
    }
}

namespace {

// The windows of the editable lists whose settle fills or empties other boxes, opened as the
// office opens them: the client and the site by "Modifica", a new declaration.
enum class Finestra
{
    Cliente,
    Cantiere,
    Dichiarazione
};

std::unique_ptr<EditorBase> ApriScrivibile(Finestra f, const QString& idCliente, const QString& idSito)
{
    std::unique_ptr<EditorBase> d;
    if (f == Finestra::Dichiarazione) return std::make_unique<DlgCertif>();
    if (f == Finestra::Cantiere)
        d = std::make_unique<DlgCantiere>();
    else
        d = std::make_unique<DlgCliente>();
    d->m_strTitolo = QStringLiteral("Modifica");
    d->m_strID = d->m_strIDCarica = f == Finestra::Cantiere ? idSito : idCliente;
    return d;
}

int ListaDi(Finestra f)
{
    switch (f) {
    case Finestra::Cliente:
        return DlgCliente::IDC_CITTA;
    case Finestra::Cantiere:
        return DlgCantiere::kCitta;
    default:
        return DlgCertif::IDC_COMMITTENTE;
    }
}

} // namespace

// Before, a town or a commissioner settled by a click on OK, F10 or "Chiudi e SALVA" filled or
// emptied the boxes after it inside the save, unseen: the declaration stored no address at all,
// "perugia" typed over Spoleto was saved with a C.A.P. the window never showed. Now the command
// stops there, the window open with the change in sight and nothing stored, and the next OK saves
// it; a settle the window hears that changes nothing else is saved by the one command.
TEST_F(ListeScrivibiliX, UnComandoCheConcludeLaListaSiFermaSulCambio)
{
    const QString idCliente = cliente(QStringLiteral("Rossi Mario"));
    const QString idSito = cantiere(QStringLiteral("Villa Rosa"), idCliente);
    enum class Come
    {
        ClicOK,
        F10,
        Chiusura,  // the window closed (Alt+F4), then "Chiudi e SALVA"
        Anteprima, // a click on the print preview's button
    };
    struct Caso
    {
        const char* nome;
        Finestra finestra;
        const char* digitato;
        Come come;
        const char* vista;       // the boxes the list fills after the first command; "": no stop
        const char* memorizzato; // the town with CAP|PROV|REGIONE, the commissioner with INVIA|INCOM|INPROV
    };
    const Caso casi[] = {
        {"client town by OK", Finestra::Cliente, "perugia", Come::ClicOK, "06100|PG|Umbria",
         "Perugia|06100|PG|Umbria"},
        {"client town no entry holds, by F10", Finestra::Cliente, "Poreta", Come::F10, "||", "Poreta|||"},
        {"client town by Chiudi e SALVA", Finestra::Cliente, "perugia", Come::Chiusura, "06100|PG|Umbria",
         "Perugia|06100|PG|Umbria"},
        {"site town by OK", Finestra::Cantiere, "spoleto", Come::ClicOK, "06049|PG|Umbria",
         "Spoleto|06049|PG|Umbria"},
        {"site town by F10", Finestra::Cantiere, "perugia", Come::F10, "06100|PG|Umbria",
         "Perugia|06100|PG|Umbria"},
        {"site town by Chiudi e SALVA", Finestra::Cantiere, "spoleto", Come::Chiusura, "06049|PG|Umbria",
         "Spoleto|06049|PG|Umbria"},
        {"commissioner by OK", Finestra::Dichiarazione, "rossi mario", Come::ClicOK, "Via Roma 1|Spoleto|PG",
         "Rossi Mario|Via Roma 1|Spoleto|PG"},
        {"commissioner by F10", Finestra::Dichiarazione, "rossi mario", Come::F10, "Via Roma 1|Spoleto|PG",
         "Rossi Mario|Via Roma 1|Spoleto|PG"},
        {"commissioner by Chiudi e SALVA", Finestra::Dichiarazione, "rossi mario", Come::Chiusura,
         "Via Roma 1|Spoleto|PG", "Rossi Mario|Via Roma 1|Spoleto|PG"},
        // The preview's button takes the focus as it is pressed: the press itself is undone.
        {"commissioner by a click on Anteprima", Finestra::Dichiarazione, "rossi mario", Come::Anteprima,
         "Via Roma 1|Spoleto|PG", "Rossi Mario|Via Roma 1|Spoleto|PG"},
        // Heard by the window, which has nothing to fill or empty: the one OK saves.
        {"commissioner who is no client, by OK", Finestra::Dichiarazione, "Bianchi Luigi", Come::ClicOK, "",
         "Bianchi Luigi|||"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        desk->paths.clear();
        // Rossi Mario in Via Roma 1, Spoleto; the site with no town.
        exec(QStringLiteral(
                 "UPDATE CLIENTI SET ADDRESS = 'Via Roma 1', CITTA = 'Spoleto', CAP = '06049', PROV = "
                 "'PG', REGIONE = 'Umbria' WHERE ID = ") +
             idCliente);
        exec(QStringLiteral("UPDATE CANTIERI SET CITTA = '', CAP = '', PROV = '', REGIONE = '' WHERE ID = ") +
             idSito);
        const bool bDichiarazione = c.finestra == Finestra::Dichiarazione;
        const QString tabella = bDichiarazione                     ? QStringLiteral("CERTIF")
                                : c.finestra == Finestra::Cantiere ? QStringLiteral("CANTIERI")
                                                                   : QStringLiteral("CLIENTI");
        const QString dove = bDichiarazione ? QStringLiteral("WHERE ID = (SELECT Max(ID) FROM CERTIF)")
                                            : QStringLiteral("WHERE ID = ") +
                                                  (c.finestra == Finestra::Cantiere ? idSito : idCliente);
        const auto memorizzato = [&] {
            return bDichiarazione ? Campi("CERTIF", {"NOMECOM", "INVIA", "INCOM", "INPROV"}, dove)
                                  : Campi(qPrintable(tabella), {"CITTA", "CAP", "PROV", "REGIONE"}, dove);
        };
        const auto stato = [&] {
            return bDichiarazione ? text(QStringLiteral("SELECT Count(*) FROM CERTIF")) : memorizzato();
        };
        const QString prima = stato();
        std::unique_ptr<EditorBase> d = ApriScrivibile(c.finestra, idCliente, idSito);
        ASSERT_TRUE(Apri(*d));
        auto* lista = d->GetDlgItemAs<QComboBox>(ListaDi(c.finestra));
        const auto inVista = [&] {
            return bDichiarazione
                       ? Testi(*d, {DlgCertif::IDC_INVIA, DlgCertif::IDC_INCOM, DlgCertif::IDC_INPROV})
                       : Testi(*d, {EditorAnagrafica::IDC_CAP, EditorAnagrafica::IDC_PROV,
                                    EditorAnagrafica::IDC_REGIONE});
        };
        const QString vistaPrima = inVista();
        Clic(lista->lineEdit());
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        // Nothing filled while the name is typed.
        EXPECT_EQ(inVista(), vistaPrima);
        const size_t nFinestre = desk->modals.size();
        switch (c.come) {
        case Come::ClicOK:
            Clic(d->GetDlgItem(IDOK));
            break;
        case Come::F10:
            Tasto(Qt::Key_F10);
            break;
        case Come::Anteprima:
            Clic(d->GetDlgItem(DlgCertif::IDC_ANTEPRIMA));
            break;
        case Come::Chiusura:
            desk->onModal<DlgMesageConf>(
                [](DlgMesageConf& q) {
                    EXPECT_EQ(q.m_strMessaggio, QStringLiteral("Attenzione modifiche aportate!"));
                    EXPECT_TRUE(MostraAttiva(&q));
                    Clic(q.GetDlgItem(IDOK)); // "Chiudi e SALVA"
                    EXPECT_TRUE(q.IsEnded());
                    return IDCANCEL; // only if the question did not end
                },
                true);
            ChiudiDalGestore(d.get());
            if (!d->IsEnded()) {
                EXPECT_TRUE(MostraAttiva(d.get()));
            }
            break;
        }
        if (*c.vista) {
            ASSERT_FALSE(d->IsEnded());
            // No window opened but the close question, nothing printed.
            EXPECT_EQ(desk->modals.size(), nFinestre + (c.come == Come::Chiusura ? 1 : 0));
            EXPECT_EQ(desk->paths.join(QLatin1Char('|')), QString());
            EXPECT_EQ(inVista(), QString::fromUtf8(c.vista));
            EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.memorizzato).section(QLatin1Char('|'), 0, 0));
            EXPECT_EQ(stato(), prima);
            Clic(d->GetDlgItem(IDOK));
        }
        ASSERT_TRUE(d->IsEnded());
        EXPECT_EQ(d->GetResult(), IDOK);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(memorizzato(), QString::fromUtf8(c.memorizzato));
        d.reset();
        Attendi();
    }
}

// Before, Esc after a town or a commissioner typed gave the typing up and also asked to close the
// window. Now one Esc does one thing: with typing pending it only gives it up (the line shows what
// it held, the boxes after it are as they were); the next Esc is the window's, and closes it with
// nothing asked: the typing given up changed nothing.
TEST_F(ListeScrivibiliX, UnEscPerLaDigitazioneUnoPerLaFinestra)
{
    const QString idCliente = cliente(QStringLiteral("Rossi Mario"));
    exec(QStringLiteral(
             "UPDATE CLIENTI SET ADDRESS = 'Via Roma 1', CITTA = 'Spoleto', CAP = '06049', PROV = 'PG', "
             "REGIONE = 'Umbria' WHERE ID = ") +
         idCliente);
    struct Caso
    {
        Finestra finestra;
        const char* digitato;
        const char* prima; // what the line holds before the typing, and again after Esc
        int idDopo;        // a box the settle would fill
        const char* dopo;  // what it holds
        QString stato;     // what the database holds: the same at the end
    };
    const Caso casi[] = {
        {Finestra::Cliente, "perugia", "Spoleto", EditorAnagrafica::IDC_CAP, "06049",
         QStringLiteral("SELECT CITTA & '|' & CAP FROM CLIENTI WHERE ID = ") + idCliente},
        {Finestra::Dichiarazione, "rossi m", "", DlgCertif::IDC_INVIA, "",
         QStringLiteral("SELECT Count(*) FROM CERTIF")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        QStringList domande;
        desk->onModal<DlgMesageConf>([&](DlgMesageConf& q) {
            domande << q.m_strMessaggio;
            return 7; // "Chiudi e NON SALVARE"
        });
        const QString prima = text(c.stato);
        std::unique_ptr<EditorBase> d = ApriScrivibile(c.finestra, idCliente, QString());
        ASSERT_TRUE(Apri(*d));
        auto* lista = d->GetDlgItemAs<QComboBox>(ListaDi(c.finestra));
        Clic(lista->lineEdit());
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        Tasto(Qt::Key_Escape);
        EXPECT_TRUE(domande.isEmpty()) << qPrintable(domande.join(" | "));
        ASSERT_FALSE(d->IsEnded());
        EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.prima));
        EXPECT_EQ(GetWindowText(d->GetDlgItem(c.idDopo)), QString::fromUtf8(c.dopo));
        EXPECT_TRUE(lista->isAncestorOf(QApplication::focusWidget()) || lista->hasFocus());
        Tasto(Qt::Key_Escape);
        EXPECT_TRUE(domande.isEmpty()) << qPrintable(domande.join(" | "));
        EXPECT_TRUE(d->IsEnded());
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(text(c.stato), prima);
        d.reset();
        Attendi();
    }
}

// Before, a blank at the end made a text no entry holds: "Spoleto " + Tab stored CITTA 'Spoleto '
// with no C.A.P., province or region, and the declaration's "Rossi Mario " took Rossi Mario
// Impianti S.r.l. with its address; "Rossi Mario Impianti Srl" and "D Angelo" were no commissioner.
// Now blanks, dots and apostrophes are set aside as case and accents are, the whole name first,
// and a text no entry holds is stored without the blanks at its ends.
TEST_F(ListeScrivibiliX, BlanchiPuntiEApostrofiNonCambianoLaVoce)
{
    const QString idCliente = cliente(QStringLiteral("Verdi Anna"));
    const QString idSito = cantiere(QStringLiteral("Villa Rosa"), idCliente);
    const auto indirizzo = [](const QString& id, const char* via, const char* citta, const char* prov) {
        exec(QStringLiteral("UPDATE CLIENTI SET ADDRESS = '%1', CITTA = '%2', PROV = '%3' WHERE ID = %4")
                 .arg(QLatin1String(via), QLatin1String(citta), QLatin1String(prov), id));
    };
    indirizzo(cliente(QStringLiteral("Rossi Mario Impianti S.r.l.")), "Via Flaminia 20", "Foligno", "PG");
    indirizzo(cliente(QStringLiteral("Rossi Mario")), "Via Roma 1", "Spoleto", "PG");
    indirizzo(cliente(QStringLiteral("D'Angelo")), "Via Garibaldi 3", "Terni", "TR");
    enum class Come
    {
        Tab,
        Invio,
        F10,
        ClicOK
    };
    struct Caso
    {
        const char* nome;
        Finestra finestra;
        const char* digitato;
        Come come;
        const char* vista;       // the boxes the list fills, after a command that stops; "": no stop
        const char* memorizzato; // the town with CAP|PROV|REGIONE, the commissioner with INVIA|INCOM|INPROV
    };
    const Caso casi[] = {
        {"client town with a blank at the end, by Tab", Finestra::Cliente, "Spoleto ", Come::Tab, "",
         "Spoleto|06049|PG|Umbria"},
        {"site town with a blank at the end, by a click on OK", Finestra::Cantiere, "perugia ", Come::ClicOK,
         "06100|PG|Umbria", "Perugia|06100|PG|Umbria"},
        {"client town no entry holds, blanks at its ends, by Enter", Finestra::Cliente, " Poreta  ", Come::Invio, "",
         "Poreta|||"},
        {"commissioner with a blank at the end, by Tab", Finestra::Dichiarazione, "Rossi Mario ", Come::Tab, "",
         "Rossi Mario|Via Roma 1|Spoleto|PG"},
        {"commissioner with S.r.l. typed as Srl, by a click on OK", Finestra::Dichiarazione,
         "Rossi Mario Impianti Srl", Come::ClicOK, "Via Flaminia 20|Foligno|PG",
         "Rossi Mario Impianti S.r.l.|Via Flaminia 20|Foligno|PG"},
        {"commissioner with the apostrophe typed as a blank, by Enter", Finestra::Dichiarazione, "D Angelo",
         Come::Invio, "", "D'Angelo|Via Garibaldi 3|Terni|TR"},
        {"commissioner without the apostrophe, by F10", Finestra::Dichiarazione, "dangelo", Come::F10,
         "Via Garibaldi 3|Terni|TR", "D'Angelo|Via Garibaldi 3|Terni|TR"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        exec(QStringLiteral("UPDATE CLIENTI SET CITTA = '', CAP = '', PROV = '', REGIONE = '' WHERE ID = ") + idCliente);
        exec(QStringLiteral("UPDATE CANTIERI SET CITTA = '', CAP = '', PROV = '', REGIONE = '' WHERE ID = ") + idSito);
        const bool bDichiarazione = c.finestra == Finestra::Dichiarazione;
        const QString dove = bDichiarazione ? QStringLiteral("WHERE ID = (SELECT Max(ID) FROM CERTIF)")
                                            : QStringLiteral("WHERE ID = ") +
                                                  (c.finestra == Finestra::Cantiere ? idSito : idCliente);
        const auto memorizzato = [&] {
            return bDichiarazione ? Campi("CERTIF", {"NOMECOM", "INVIA", "INCOM", "INPROV"}, dove)
                                  : Campi(c.finestra == Finestra::Cantiere ? "CANTIERI" : "CLIENTI",
                                          {"CITTA", "CAP", "PROV", "REGIONE"}, dove);
        };
        std::unique_ptr<EditorBase> d = ApriScrivibile(c.finestra, idCliente, idSito);
        ASSERT_TRUE(Apri(*d));
        auto* lista = d->GetDlgItemAs<QComboBox>(ListaDi(c.finestra));
        const auto inVista = [&] {
            return bDichiarazione
                       ? Testi(*d, {DlgCertif::IDC_INVIA, DlgCertif::IDC_INCOM, DlgCertif::IDC_INPROV})
                       : Testi(*d, {EditorAnagrafica::IDC_CAP, EditorAnagrafica::IDC_PROV,
                                    EditorAnagrafica::IDC_REGIONE});
        };
        Clic(lista->lineEdit());
        DigitaAlRitmo(QString::fromUtf8(c.digitato));
        // The line shows what is typed and no longer name after it.
        EXPECT_EQ(lista->lineEdit()->text(), QString::fromUtf8(c.digitato));
        const auto comando = [&] {
            if (c.come == Come::ClicOK)
                Clic(d->GetDlgItem(IDOK));
            else
                Tasto(Qt::Key_F10);
        };
        if (c.come == Come::Tab || c.come == Come::Invio) {
            Tasto(c.come == Come::Tab ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.memorizzato).section(QLatin1Char('|'), 0, 0));
        }
        comando();
        if (*c.vista) {
            // The settle filled the boxes after the list: the command stops with them in sight.
            ASSERT_FALSE(d->IsEnded());
            EXPECT_EQ(inVista(), QString::fromUtf8(c.vista));
            EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.memorizzato).section(QLatin1Char('|'), 0, 0));
            comando();
        }
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->GetResult(), IDOK);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(memorizzato(), QString::fromUtf8(c.memorizzato));
        d.reset();
        Attendi();
    }
}
