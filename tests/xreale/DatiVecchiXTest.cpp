// Records stored before their boxes had bounds (a VAT rate of 220, an opening balance below zero
// or of a hundred thousand billions), reopened through the real X server: a clerk who changes only
// the name, passing through the figure with Tab, saves the record with the figure as it was
// stored; a figure the clerk types past the bounds is refused as before, and nothing is written.
#include "XReale.h"

#include "catalogue/CatalogoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"

#include <QLineEdit>

#include <functional>
#include <memory>

using namespace xreale;

namespace {

struct Vecchio
{
    const char* tabella;
    const char* colonna;  // the figure's column
    double dStored;       // as older data left it
    const char* digitato; // another figure past the bounds
    QString rifiuto;      // its refusal
    std::function<std::unique_ptr<EditorBase>(const QString& id)> apri;
    int idNome, idCifra;
};

template <class D> std::unique_ptr<EditorBase> Editor(const QString& id)
{
    auto d = std::make_unique<D>();
    d->m_strTitolo = QStringLiteral("Modifica");
    d->m_strID = d->m_strIDCarica = id;
    return d;
}

class DatiVecchiX : public CatalogoTest, public SenzaAiutiFuoriSchermo
{
protected:
    // The editor shown and filled, as its archive opens it.
    void Mostra(EditorBase& d)
    {
        d.InitDialog();
        ASSERT_TRUE(MostraAttiva(&d));
        d.FireTimer(6); // the editor's fill
        Attendi();
        desk->boxes.clear();
    }
    // The record with its figure written as older data left it.
    static QString Registra(const Vecchio& v)
    {
        const QString t = QString::fromLatin1(v.tabella);
        if (t == QLatin1String("ARTICOLI"))
            exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, PREZZO1, PREZZO3, BARCODE, VISIBILE) "
                                "VALUES ('A1', 'Cavo', 10, 12, 20, '8001', TRUE)"));
        else if (t == QLatin1String("SERVIZI"))
            exec(QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO, BARCODE, VISIBILE) VALUES ('MO1', 'Posa', 30, "
                                "'8002', TRUE)"));
        else
            exec(QStringLiteral("INSERT INTO %1 (NOME, PIVA, IDCAT) VALUES ('Cavo', '01234567890', 1)").arg(t));
        const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(t));
        exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ID = %4")
                 .arg(t, QLatin1String(v.colonna), QString::number(v.dStored, 'f', 2), id));
        return id;
    }
    static double Cifra(const Vecchio& v, const QString& id)
    {
        return cell(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                        .arg(QLatin1String(v.colonna), QLatin1String(v.tabella), id))
            .toDouble();
    }
    static QString Nome(const Vecchio& v, const QString& id)
    {
        return text(QStringLiteral("SELECT NOME FROM %1 WHERE ID = %2").arg(QLatin1String(v.tabella), id));
    }
};

} // namespace

TEST_F(DatiVecchiX, UnaCifraMemorizzataFuoriDaiLimitiTornaComeEraIlNomeCambiato)
{
    const QString fuori = QStringLiteral("ATTENZIONE! \n%1 in \"IVA %\" è fuori dai limiti: da 0 a 100.");
    const QString negativo =
        QStringLiteral("ATTENZIONE! \n%1 in \"Avere Iniziale\" è negativo: l'importo va da 0 a 999.999.999,99.");
    const QString massimo = QStringLiteral("ATTENZIONE! \nL'importo in \"Avere Iniziale\" supera il massimo di 999.999.999,99.");
    const Vecchio casi[] = {
        {"ARTICOLI", "IVA", 220, "230", fuori.arg(QStringLiteral("230")), Editor<DlgArticolo>, DlgArticolo::IDC_NOME,
         DlgArticolo::IDC_IVA},
        {"SERVIZI", "IVA", 220, "-22", fuori.arg(QStringLiteral("-22")), Editor<DlgServizio>, DlgServizio::IDC_NOME,
         DlgServizio::IDC_IVA},
        {"CLIENTI", "AVERE", -500, "-600", negativo.arg(QStringLiteral("-600")), Editor<DlgCliente>, DlgCliente::IDC_NOME,
         DlgCliente::IDC_AVERE},
        {"CLIENTI", "AVERE", 99999999999999, "1.000.000.000", massimo, Editor<DlgCliente>, DlgCliente::IDC_NOME,
         DlgCliente::IDC_AVERE},
        {"FORNITORI", "AVERE", 99999999999999, "-1", negativo.arg(QStringLiteral("-1")), Editor<DlgFornitore>,
         DlgFornitore::IDC_NOME, DlgFornitore::IDC_AVERE},
        {"FORNITORI", "AVERE", -1234.56, "12.345.678.901", massimo, Editor<DlgFornitore>, DlgFornitore::IDC_NOME,
         DlgFornitore::IDC_AVERE},
    };
    for (const Vecchio& v : casi) {
        SCOPED_TRACE(std::string(v.tabella) + " " + v.colonna + " " + std::to_string(v.dStored));
        const QString id = Registra(v);
        const QString nome = Nome(v, id);
        {
            // Only the name changed; the figure's box passed with Tab on the way.
            std::unique_ptr<EditorBase> d = v.apri(id);
            Mostra(*d);
            Clic(d->GetDlgItem(v.idCifra));
            Tasto(Qt::Key_Tab);
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            Clic(d->GetDlgItem(v.idNome));
            Tasto(Qt::Key_End);
            xreale::Digita(QStringLiteral(" rosso"));
            Clic(d->GetDlgItem(IDOK));
            ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(Nome(v, id), nome + QStringLiteral(" rosso"));
            EXPECT_DOUBLE_EQ(Cifra(v, id), v.dStored);
        }
        {
            // Another figure past the bounds typed over it: refused leaving the box and at OK.
            std::unique_ptr<EditorBase> d = v.apri(id);
            Mostra(*d);
            QWidget* cifra = d->GetDlgItem(v.idCifra);
            Clic(cifra);
            Tasto(Qt::Key_A, Qt::ControlModifier);
            xreale::Digita(QString::fromLatin1(v.digitato));
            Tasto(Qt::Key_Tab);
            EXPECT_EQ(desk->boxTexts(), QStringList{v.rifiuto});
            EXPECT_TRUE(cifra->hasFocus());
            desk->boxes.clear();
            Clic(d->GetDlgItem(IDOK));
            EXPECT_FALSE(d->IsEnded());
            EXPECT_EQ(desk->boxTexts(), QStringList{v.rifiuto});
            EXPECT_DOUBLE_EQ(Cifra(v, id), v.dStored);
            d->EndDialog(IDCANCEL);
        }
        exec(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(QLatin1String(v.tabella), id));
    }
}

// A copy is a new record: it takes only what the boxes' kinds take, the stored figure included.
TEST_F(DatiVecchiX, LaCopiaDiUnaCifraFuoriDaiLimitiVieneRifiutata)
{
    const Vecchio v{"ARTICOLI", "IVA", 220, "", QString(), Editor<DlgArticolo>, DlgArticolo::IDC_NOME, DlgArticolo::IDC_IVA};
    const QString id = Registra(v);
    DlgArticolo d;
    d.m_strTitolo = QStringLiteral("Duplica");
    d.m_strIDCarica = id;
    Mostra(d);
    Clic(d.GetDlgItem(DlgArticolo::IDC_NOME));
    Tasto(Qt::Key_End);
    xreale::Digita(QStringLiteral(" bis"));
    Clic(d.GetDlgItem(IDOK));
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n220 in \"IVA %\" è fuori dai limiti: da 0 a 100.")});
    EXPECT_TRUE(d.GetDlgItem(DlgArticolo::IDC_IVA)->hasFocus());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI")), QStringLiteral("1"));
    d.EndDialog(IDCANCEL);
}
