// Pictures of the three document editors, filled, at 1280x800 for a look by eye; run with
// ZELMOR_SHOTS=folder.
#include "DocumentoFixture.h"

#include <QDir>

TEST_F(DocumentoTest, Schermate)
{
    // An unset and an empty variable both read as empty, so a normal run skips the test before it
    // creates any record or folder.
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const QString c = cliente(QStringLiteral("Edilizia Brambilla S.r.l."));
    // c is the id returned for the client, so the extra details land on the client that the first
    // two pictures show.
    exec(QStringLiteral("UPDATE CLIENTI SET PROV = 'MI', PIVA = '01234567890' WHERE ID = %1").arg(c));
    cliente(QStringLiteral("Condominio Le Rose"));
    const QString s = cantiere(QStringLiteral("Ristrutturazione via Manzoni 12"), c);
    cantiere(QStringLiteral("Capannone Zona Industriale"), c);
    articolo(QStringLiteral("EL-001"), QStringLiteral("Quadro elettrico 24 moduli IP65"), 148.5, 120,
             QStringLiteral("ELETTROFORNITURE SPA"), QStringLiteral("Materiale elettrico"), QStringLiteral("8001234500011"));
    articolo(QStringLiteral("EL-002"), QStringLiteral("Cavo FG16OR16 3G2,5 (al metro)"), 2.35, 1.5,
             QStringLiteral("ELETTROFORNITURE SPA"), QStringLiteral("Materiale elettrico"), QStringLiteral("8001234500028"));
    articolo(QStringLiteral("ID-010"), QStringLiteral("Collettore complanare 4 vie"), 86.9, 60, QStringLiteral("IDROTERMICA SRL"),
             QStringLiteral("Materiale idraulico"), QStringLiteral("8001234500035"));
    servizio(QStringLiteral("MO-01"), QStringLiteral("Manodopera operaio specializzato"), 32, 10);
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('ELETTROFORNITURE SPA', '0', 1)"));
    // The site is passed by its id but the article is the literal 1, so the row depends on the
    // order in which the articles above are inserted.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (%1, 1, 7)").arg(s));

    // Takes the base class, so the same lines fill all three editors. The rows are entered from
    // the top, each one in the blank row left by the one before.
    auto riempi = [](EditorDocumento& d) {
        Cella(d, 0, COL_CODICE, QStringLiteral("EL-001"));
        Cella(d, 1, COL_CODICE, QStringLiteral("EL-002"));
        Cella(d, 1, COL_QTA, QStringLiteral("12"));
        Cella(d, 2, COL_CODICE, QStringLiteral("ID-010"));
        Cella(d, 2, COL_SCONTO, QStringLiteral("5"));
        // MO-01 is a service, so the filter is switched to 2 before its code is typed and back to
        // 1 afterwards.
        d.m_nTipoFiltro = 2;
        Cella(d, 3, COL_CODICE, QStringLiteral("MO-01"));
        Cella(d, 3, COL_QTA, QStringLiteral("16"));
        d.m_nTipoFiltro = 1;
    };
    // Sizes and shows the window before grabbing it, so that the layout is done at 1280x800. The
    // file type follows from the .png suffix. Ending with IDCANCEL closes the editor without
    // saving, so the next picture starts from the same records.
    auto scatta = [&](EditorDocumento& d, const char* nome) {
        d.resize(1280, 800);
        d.show();
        d.Griglia()->SelectItem(0, FALSE);
        d.grab().save(dir + QLatin1Char('/') + QLatin1String(nome));
        d.EndDialog(IDCANCEL);
    };
    {
        // Each editor lives in its own block and is destroyed before the next is opened. Client
        // and site are set as pairs of name and id before Apri, as if the editor had been opened
        // from them.
        DlgPreventivo d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.m_strCliente = QStringLiteral("Edilizia Brambilla S.r.l.");
        d.m_strIDCliente = c;
        d.m_strCantiere = QStringLiteral("Ristrutturazione via Manzoni 12");
        d.m_strIDCantiere = s;
        Apri(d);
        d.m_strNome = QStringLiteral("Impianto elettrico e idraulico appartamento");
        d.m_strPagamento = QStringLiteral("Meta inizio lavori - Saldo fine lavori");
        d.m_strNote = QStringLiteral("Prezzi validi 30 giorni. Trasporto incluso.");
        // The fields above were set after Apri, so UpdateData(FALSE) is needed to copy them from
        // the members to the controls.
        d.UpdateData(FALSE);
        riempi(d);
        // Typed after the lines, so the discount applies to amounts that are already there.
        Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("20"));
        d.OnStnClickedUtile();
        scatta(d, "estimates-preventivo.png");
    }
    {
        DlgFatturaVen d;
        d.m_strTitolo = QStringLiteral("Nuova");
        d.m_strCliente = QStringLiteral("Edilizia Brambilla S.r.l.");
        d.m_strIDCliente = c;
        d.m_strCantiere = QStringLiteral("Ristrutturazione via Manzoni 12");
        d.m_strIDCantiere = s;
        Apri(d);
        riempi(d);
        Scrivi(d, IDC_DOC_SPESE, QStringLiteral("35"));
        Scrivi(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("20"));
        scatta(d, "estimates-fattura.png");
    }
    {
        DlgFatturaVenProv d;
        d.m_strTitolo = QStringLiteral("Nuova");
        Apri(d);
        // Here the client is picked in the open editor instead of being set beforehand, and there
        // is no site.
        ScegliCliente(d, QStringLiteral("Condominio Le Rose"));
        riempi(d);
        Scrivi(d, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("23"));
        // The amount is typed with a decimal comma, as the editors show their numbers.
        Scrivi(d, IDC_DOC_SPESE, QStringLiteral("8,5"));
        scatta(d, "estimates-provvigioni.png");
    }
}
