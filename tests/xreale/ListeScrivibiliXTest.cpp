// The editable lists as the office types in them, through the real X server at a clerk's pace:
// a town, a unit, a commissioner typed in any capitals, without an accent or an apostrophe, is
// found and shown as typed with the rest of its name after it; Tab, Enter or a click on OK take
// the entry in its own spelling, and the boxes it fills follow it; a text no entry holds stays as
// typed, and the boxes the entry before it filled are emptied. Each scene saves and reads back.
#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "platform/ui/Messages.h"
#include "sites/DlgCantiere.h"

#include <QComboBox>
#include <QLineEdit>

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
    // The settle the case asks for: Tab or Enter, then F10; or a click on OK, and once more if the
    // window stayed open to show what the settle changed.
    static void Concludi(CDialog& d, Qt::Key tasto)
    {
        if (tasto != Qt::Key_unknown) {
            Tasto(tasto);
            Tasto(Qt::Key_F10);
            return;
        }
        Clic(d.GetDlgItem(IDOK));
        if (d.isVisible()) Clic(d.GetDlgItem(IDOK));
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
        Concludi(*d, c.tasto);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(Campi(tabella, {"CITTA", "CAP", "PROV", "REGIONE"}, QStringLiteral("WHERE ID = ") + id),
                  QString::fromUtf8(c.memorizzato));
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
        Concludi(d, c.tasto);
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(Campi("CERTIF", {"NOMECOM", "INVIA", "INCOM", "INPROV", "NOMEPROP", "PROPIND"},
                        QStringLiteral("WHERE ID = (SELECT Max(ID) FROM CERTIF)")),
                  QString::fromUtf8(c.memorizzato));
    }
}
