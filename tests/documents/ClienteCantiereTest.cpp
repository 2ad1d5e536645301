// Client and site of the document editors: the site list by client, a site that brings its
// client, namesakes kept apart, the picker's identity and the preset client looked up.
#include "DocumentoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "sites/DlgCantiere.h"

namespace {

QStringList Cantieri(CDialog& d)
{
    QStringList out;
    auto* c = d.GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

TEST_F(DocumentoTest, ClienteECantiere)
{
    const QString rossi = cliente(QStringLiteral("Rossi"));
    const QString bianchi = cliente(QStringLiteral("Bianchi"));
    exec(QStringLiteral("UPDATE CLIENTI SET CITTA = 'Lodi', CAP = '26900', PROV = 'LO', PIVA = '123' WHERE ID = %1").arg(bianchi));
    const QString c1 = cantiere(QStringLiteral("Villa"), rossi);
    const QString c2 = cantiere(QStringLiteral("Villa"), bianchi);
    const QString c3 = cantiere(QStringLiteral("Capannone"), bianchi);
    DlgPreventivo d;
    Apri(d);
    // No client: every site, with the empty and the new-site entries.
    EXPECT_EQ(Cantieri(d), (QStringList{QString(), d.m_strNuovoCantiere, "Capannone", "MAGAZZINO", "Villa", "Villa"}));
    // Choosing a site takes over its client: name, identity and address.
    const int i = Cantieri(d).lastIndexOf(QStringLiteral("Villa"));
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(IDC_DOC_CANTIERE);
    const int iBianchi = cb->GetItemText(i, 1) == c2 ? i : i - 1;
    Scegli(d, IDC_DOC_CANTIERE, iBianchi);
    EXPECT_EQ(d.m_strIDCantiere, c2);
    EXPECT_EQ(d.m_strCliente, QStringLiteral("Bianchi"));
    EXPECT_EQ(d.m_strIDCliente, bianchi);
    EXPECT_EQ(d.m_strClientePIva, QStringLiteral("123"));
    EXPECT_EQ(d.m_strClienteCitta, QStringLiteral("Lodi - 26900 - LO"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_CLIENTE), QStringLiteral("Bianchi"));
    EXPECT_TRUE(d.Modificato());
    // Another client rebuilds the list for that client; the chosen site stays the document's.
    ScegliCliente(d, QStringLiteral("Rossi"));
    EXPECT_EQ(d.m_strIDCliente, rossi);
    EXPECT_EQ(Cantieri(d), (QStringList{QString(), d.m_strNuovoCantiere, "Villa"}));
    EXPECT_EQ(d.m_strIDCantiere, c2);
    // The empty entry clears the site: a change to ask about at closing, as any other choice.
    d.RecordInVista();
    Scegli(d, IDC_DOC_CANTIERE, 0);
    EXPECT_EQ(d.m_strIDCantiere, QString());
    EXPECT_TRUE(d.Modificato());
    Q_UNUSED(c1);
    Q_UNUSED(c3);
}

TEST_F(DocumentoTest, OmonimiRestanoDistinti)
{
    const QString a = cliente(QStringLiteral("Verdi"));
    const QString b = cliente(QStringLiteral("Verdi"));
    exec(QStringLiteral("UPDATE CLIENTI SET PIVA = 'B' WHERE ID = %1").arg(b));
    for (char k : {'P', 'V', 'C'}) {
        auto d = NuovoEditor(k);
        Apri(*d);
        auto* c = d->GetDlgItemAs<QComboBox>(IDC_DOC_CLIENTE);
        const int primo = c->findText(QStringLiteral("Verdi"));
        Scegli(*d, IDC_DOC_CLIENTE, primo + 1);
        const QString scelto = d->m_strIDCliente;
        EXPECT_TRUE(scelto == a || scelto == b) << k;
        Scegli(*d, IDC_DOC_CLIENTE, primo);
        EXPECT_NE(d->m_strIDCliente, scelto) << k;
        EXPECT_EQ(d->m_strClientePIva, d->m_strIDCliente == b ? QStringLiteral("B") : QStringLiteral("0")) << k;
    }
}

TEST_F(DocumentoTest, SceltaDalloSchedarioEClientePreimpostato)
{
    cliente(QStringLiteral("Neri"));
    const QString b = cliente(QStringLiteral("Neri"));
    exec(QStringLiteral("UPDATE CLIENTI SET ADDRESS = 'Via Po 2', PIVA = '999' WHERE ID = %1").arg(b));
    desk->onModal<DlgArchivioClienti>([&](DlgArchivioClienti& a) {
        EXPECT_EQ(a.m_nSeleziona, 1);
        a.m_strSelNome = QStringLiteral("Neri");
        a.m_strSelID = b;
        return IDOK;
    });
    {
        DlgPreventivo d;
        Apri(d);
        d.OnBnClickedSelezionaCliente();
        EXPECT_EQ(d.m_strIDCliente, b);
        EXPECT_EQ(d.m_strClienteIndirizzo, QStringLiteral("Via Po 2"));
        EXPECT_TRUE(d.Modificato());
    }
    {
        // A client preset by the opener is looked up at once: the print has its address.
        DlgFatturaVen d;
        d.m_strCliente = QStringLiteral("Neri");
        d.m_strIDCliente = b;
        Apri(d);
        EXPECT_EQ(d.m_strClientePIva, QStringLiteral("999"));
        EXPECT_EQ(d.m_strClienteIndirizzo, QStringLiteral("Via Po 2"));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_CLIENTE), QStringLiteral("Neri"));
    }
}

TEST_F(DocumentoTest, FatturaNessunCantiereEDatiCommissione)
{
    const QString c = cliente(QStringLiteral("Gialli"));
    exec(QStringLiteral("UPDATE CLIENTI SET CITTA = 'Pavia', CAP = '27100', PROV = 'PV' WHERE ID = %1").arg(c));
    cantiere(QStringLiteral("Scuola"), c);
    {
        DlgFatturaVen d;
        Apri(d);
        ScegliCliente(d, QStringLiteral("Gialli"));
        EXPECT_EQ(Cantieri(d), (QStringList{d.m_strNoCantiere, d.m_strNuovoCantiere, "Scuola"}));
        Scegli(d, IDC_DOC_CANTIERE, 0);
        EXPECT_EQ(d.m_strIDCantiere, QStringLiteral("0"));
    }
    {
        DlgFatturaVenProv d;
        Apri(d);
        ScegliCliente(d, QStringLiteral("Gialli"));
        EXPECT_EQ(d.m_strClienteCitta, QStringLiteral("27100 - Pavia (PV)"));
        EXPECT_EQ(Cantieri(d), (QStringList{d.m_strNuovoCantiere, "Scuola"}));
    }
}

TEST_F(DocumentoTest, NuovoCantiereDelDocumento)
{
    const QString c = cliente(QStringLiteral("Blu"));
    DlgPreventivo d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Blu"));
    // Cancelled: the list shows the site it had (none), and nothing changed.
    d.RecordInVista();
    desk->onModal<DlgCantiere>([](DlgCantiere&) { return IDCANCEL; }, true);
    Scegli(d, IDC_DOC_CANTIERE, Voce(d, IDC_DOC_CANTIERE, d.m_strNuovoCantiere));
    EXPECT_FALSE(d.Modificato());
    EXPECT_EQ(d.m_strIDCantiere, QString());
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_CANTIERE), QString());
    // Confirmed: the new site of the document's client is chosen.
    desk->onModal<DlgCantiere>(
        [&](DlgCantiere& s) {
            EXPECT_EQ(s.m_strIDCliente, c);
            EXPECT_EQ(s.m_strTitolo, QStringLiteral("Archivio Preventivi-> Preventivo -> Nuovo Cantiere"));
            s.m_strNome = QStringLiteral("Box auto");
            s.m_strID = QStringLiteral("77");
            return IDOK;
        },
        true);
    Scegli(d, IDC_DOC_CANTIERE, Voce(d, IDC_DOC_CANTIERE, d.m_strNuovoCantiere));
    EXPECT_EQ(d.m_strIDCantiere, QStringLiteral("77"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_CANTIERE), QStringLiteral("Box auto"));
}
