// The sales invoice's lines from other sources: what a site still has to bill (its progress
// rows and its confirmed estimates' article lines), rows picked in the site's progress
// statement, and a converted estimate. Every line from a source keeps the source row in
// IDSALEL or IDPREVEL, so that the next fill of the same site subtracts what was billed; a
// progress row is billed only as far as it is done, at its own VAT rate.
#include "DlgFatturaVen.h"
#include "FatturaDaPreventivo.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/QuantitaFatturata.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "sites/DlgSAL.h"

#include <algorithm>
#include <set>

namespace {

// Row colours of the lines taken from a site: progress rows, estimate article lines, background.
constexpr int kTestoSAL = COLOR_SERVIZIO;        // 27
constexpr int kTestoPreventivo = COLOR_ARTICOLO; // 26
constexpr int kSfondoSorgente = LIGHTYELLOW;     // 23

// What earlier invoices took of a source row, at the three decimals the fill writes.
double GiaFatturato(const QString& strID, int nTipo)
{
    return StrToDoubleRound(theApp.DBGetFatturaVElQuantita(strID, nTipo), 3);
}

// What the invoices other than strIDFattura bill of a source row (kind 1 a progress row, 2 an
// estimate line), as stored; an empty strIDFattura leaves none out. Throws on a database error.
double FatturatoAltrove(const QString& strID, int nTipo, const QString& strIDFattura)
{
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, SqlQuantitaFatturata(strID, nTipo, strIDFattura));
    const double q = rs.IsEOF() ? 0 : StrToDouble(VariantToStr(rs.GetFieldValue(0), 3));
    rs.Close();
    return q;
}

// A row's VAT rate is its own; the service's only for a row that has none.
QString AliquotaRigaSAL(const CDaoRecordset& rs)
{
    const QString iva = DbField(rs, QStringLiteral("IVAS"));
    return iva.trimmed().isEmpty() ? DbField(rs, QStringLiteral("IVA")) : iva;
}

// The invoices whose lines bill estimate line strID, one usage line each.
QString FattureDellaRigaPreventivo(const QString& strID)
{
    return DbUsageLines(theApp.m_pDB,
                        QStringLiteral("SELECT DISTINCT FATTUREV.ID, FATTUREV.COD AS COD, FATTUREV.DATA AS DATA FROM "
                                       "FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV WHERE "
                                       "FATTUREVEL.IDPREVEL = ") +
                            SqlId(strID) + QStringLiteral(" ORDER BY FATTUREV.ID"),
                        QStringLiteral("\tFattura N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

// A quantity as the refusals show it: up to three decimals.
QString Quantita(double q)
{
    return FormatNumber(FormatPlain(q, 3), -2);
}

// The columns of a progress row that the fill and the picker read.
const char* const kColonneRigaSAL =
    "SAL.ID, SERVIZI.BARCODE, SERVIZI.COD, SAL.DESCRIZIONE, SERVIZI.MISURA, SAL.QUANTITA AS QTAS, "
    "SAL.SAL AS PERC, SAL.PREZZO, SAL.IVA AS IVAS, SERVIZI.IVA, SAL.SCONTO AS SCONTOS, SAL.NOTE, SAL.IDSER, "
    "SAL.COSTO, SAL.IDPREVEL ";
// The columns of an estimate article line that the fill and the picker read.
const char* const kColonneRigaPreventivo = "ID, IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, NOTE, TIPO, MISURA, NOME ";

} // namespace

int DlgFatturaVen::InserisciRigaSorgente(int nRiga, int nColoreTesto)
{
    const int r = m_pGriglia->InsertItem(nRiga, QString());
    m_pGriglia->SetRowTextColor(nColoreTesto, r);
    m_pGriglia->SetRowBkColor(kSfondoSorgente, r);
    return r;
}

void DlgFatturaVen::ScriviImportiSorgente(int r, double q)
{
    m_pGriglia->SetItemText(r, COL_QTA, FormatDouble(q, 3));
    const double p = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_PREZZO), 3);
    const double s = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_SCONTO), 3);
    const double v = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_IVA), 3);
    const double importo = p * q - p * q * s / 100.0;
    m_pGriglia->SetItemText(r, COL_IMPORTO, FormatDouble(importo, 3));
    m_pGriglia->SetItemText(r, COL_TOTALE, FormatDouble(importo + importo * v / 100.0, 3));
}

void DlgFatturaVen::ScriviRigaDaSAL(int r, const CDaoRecordset& rs, double q)
{
    auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
    m_pGriglia->SetItemText(r, COL_BARCODE, f("BARCODE"));
    m_pGriglia->SetItemText(r, COL_CODICE, f("COD"));
    m_pGriglia->SetItemText(r, COL_NOME, f("DESCRIZIONE"));
    m_pGriglia->SetItemText(r, COL_UM, f("MISURA"));
    m_pGriglia->SetItemText(r, COL_IDARTSER, DbField(rs, QStringLiteral("IDSER"), 0));
    m_pGriglia->SetItemText(r, COL_COSTO, f("COSTO"));
    m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("2"));
    m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
    m_pGriglia->SetItemText(r, COL_PREZZO, f("PREZZO"));
    m_pGriglia->SetItemText(r, COL_SCONTO, f("SCONTOS"));
    m_pGriglia->SetItemText(r, COL_IVA, AliquotaRigaSAL(rs));
    m_pGriglia->SetItemText(r, COL_IDSALEL, DbField(rs, QStringLiteral("ID"), 0));
    ScriviImportiSorgente(r, q);
}

void DlgFatturaVen::ScriviRigaDaPreventivo(int r, const CDaoRecordset& rs, double q, const QString& strSito)
{
    auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
    const QString art = DbField(rs, QStringLiteral("IDART"), 0);
    ScriviCatalogoRiga(r, true, art, strSito);
    m_pGriglia->SetItemText(r, COL_IDARTSER, art);
    m_pGriglia->SetItemText(r, COL_NOME, f("NOME"));
    m_pGriglia->SetItemText(r, COL_UM, f("MISURA"));
    m_pGriglia->SetItemText(r, COL_PREZZO, f("PREZZO"));
    m_pGriglia->SetItemText(r, COL_SCONTO, f("SCONTO"));
    m_pGriglia->SetItemText(r, COL_IVA, f("IVA"));
    m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("1"));
    m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
    m_pGriglia->SetItemText(r, COL_IDPREVEL, DbField(rs, QStringLiteral("ID"), 0));
    ScriviImportiSorgente(r, q);
}

int DlgFatturaVen::CaricaRigheDaCantiere(const QString& strIDCantiere)
{
    const QString sito = strIDCantiere.trimmed();
    // No site (or "0", no site at all): nothing to bill from.
    if (!IsDigits(sito) || sito.toLongLong() <= 0) return 0;
    const QString idSito = SqlId(sito);
    // Rows go after the lines already there, above a blank entry row when there is one.
    auto posizione = [this] {
        const int n = m_pGriglia->GetItemCount();
        if (n > 0 && m_pGriglia->GetItemText(n - 1, COL_ID).trimmed().isEmpty() &&
            m_pGriglia->GetItemText(n - 1, COL_NOME).trimmed().isEmpty())
            return n - 1;
        return n;
    };

    // Progress rows: the quantity done so far, less what was billed.
    int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ") + QLatin1String(kColonneRigaSAL) + QStringLiteral("FROM SERVIZI, SAL ") +
            QStringLiteral("WHERE SAL.IDSER = SERVIZI.ID AND IDCANTIERE = ") + idSito + QStringLiteral(" ORDER BY SAL.ID"),
        [&](CDaoRecordset& rs) {
            const QString id = DbField(rs, QStringLiteral("ID"), 0);
            const double q = QuantitaSALResidua(StrToDouble(DbField(rs, QStringLiteral("QTAS"))),
                                                StrToDouble(DbField(rs, QStringLiteral("PERC"))), GiaFatturato(id, 1));
            if (q <= 0) return;
            ScriviRigaDaSAL(InserisciRigaSorgente(posizione(), kTestoSAL), rs, q);
        });
    if (n < 0) {
        CalcolaTotali();
        return -1;
    }

    // Article lines of the site's confirmed estimates (only those carry the site), less what was billed.
    n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ") + QLatin1String(kColonneRigaPreventivo) + QStringLiteral("FROM PREVENTIVIEL ") +
            QStringLiteral("WHERE TIPO=1 AND IDCANT=") + idSito + QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            const QString id = DbField(rs, QStringLiteral("ID"), 0);
            const double q =
                QuantitaSALResidua(StrToDouble(DbField(rs, QStringLiteral("QUANTITA"))), 100, GiaFatturato(id, 2));
            if (q <= 0) return;
            ScriviRigaDaPreventivo(InserisciRigaSorgente(posizione(), kTestoPreventivo), rs, q, sito);
        });
    CalcolaTotali();
    return n < 0 ? -1 : 0;
}

void DlgFatturaVen::ProponiScontoCantiere()
{
    const QString sito = m_strIDCantiere.trimmed();
    if (!IsDigits(sito) || sito.toLongLong() <= 0) return;
    // The discount the statement shows, typed there perhaps and not stored yet.
    const QString sconto =
        m_strScontoCantiere.isEmpty() ? theApp.DBGetCantiereScontoU(sito) : m_strScontoCantiere;
    double presi = 0;
    if (!IsNumber(sconto) ||
        !DbSumRows(theApp.m_pDB, QStringLiteral("SELECT SCONTOU FROM FATTUREV WHERE IDCANT = ") + SqlId(sito),
                   QStringLiteral("SCONTOU"), presi))
        return;
    m_strScontoU = FormatMoney(ScontoCantiereResiduo(StrToDouble(sconto), presi));
    ScriviControlli();
}

void DlgFatturaVen::OnBnClickedSal()
{
    if (m_strIDCantiere.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima un cantiere nella lista accanto a sinistra."), MB_OK);
        m_cbCantiere->setFocus();
        return;
    }
    DlgSAL dlg;
    dlg.m_strTitolo = QStringLiteral("Seleziona Articoli / Servizi da inserire nella fattura");
    dlg.m_strIDCantiere = m_strIDCantiere;
    dlg.m_nSeleziona = 1;
    if (dlg.DoModal() != IDOK || dlg.m_nSelezionati <= 0) return;
    const int n = std::min(dlg.m_nSelezionati, int(dlg.m_aSelezione.size()));
    const int nPrima = m_pGriglia->GetItemCount();
    QString rifiutate;
    for (int i = 0; i < n; ++i) {
        const auto [id, tipo] = dlg.m_aSelezione[size_t(i)];
        if (tipo == 2)
            AggiungiRigaSAL(id, &rifiutate);
        else if (tipo == 1)
            AggiungiRigaPreventivo(id, &rifiutate);
    }
    if (!rifiutate.isEmpty())
        AfxMessageBox(QStringLiteral("ATTENZIONE! \nNon resta nulla da fatturare di queste righe, che non sono state "
                                     "aggiunte:\n") +
                          rifiutate,
                      MB_ICONWARNING);
    if (m_pGriglia->GetItemCount() == nPrima) return;
    Ricalcola();
}

double DlgFatturaVen::QuantitaInFattura(int nColonna, const QString& strID) const
{
    double q = 0;
    if (strID.trimmed().isEmpty() || StrToInt(strID) <= 0) return q;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (m_pGriglia->GetItemText(r, nColonna).trimmed() == strID.trimmed())
            q += StrToDouble(m_pGriglia->GetItemText(r, COL_QTA));
    return q;
}

QString DlgFatturaVen::NullaDaFatturare(const QString& strNome, double dFatta, double dFatturata, double dInFattura,
                                        const QString& strFatture)
{
    QString s = QStringLiteral("\n\"%1\": fatto %2, già fatturato %3.\n")
                    .arg(TestoCitato(strNome), Quantita(dFatta), Quantita(dFatturata + dInFattura));
    s += strFatture;
    if (dInFattura != 0) s += QStringLiteral("\tQuesta fattura: %1;\n").arg(Quantita(dInFattura));
    return s;
}

int DlgFatturaVen::AggiungiRigaSAL(int idSal, QString* pRifiutate)
{
    const int nRiga = std::max(0, m_pGriglia->GetItemCount() - 1);
    const QString id = QString::asprintf("%d", idSal);
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ") + QLatin1String(kColonneRigaSAL) +
                                   QStringLiteral("FROM SAL INNER JOIN SERVIZI ON SAL.IDSER = SERVIZI.ID ") +
                                   QStringLiteral("WHERE SAL.ID = ") + id);
        if (rs.IsEOF()) return 0;
        // Only what is done and no invoice bills yet: the others as stored, this one as it stands.
        const double dQuantita = StrToDouble(DbField(rs, QStringLiteral("QTAS")));
        const double dPerc = StrToDouble(DbField(rs, QStringLiteral("PERC")));
        const QString idPrevEl = DbField(rs, QStringLiteral("IDPREVEL"), 0);
        double dQui = QuantitaInFattura(COL_IDSALEL, id);
        // A line converted from the estimate line the row was written for bills it too.
        for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
            if (StrToInt(idPrevEl) > 0 && m_pGriglia->GetItemText(r, COL_IDPREVEL).trimmed() == idPrevEl &&
                m_pGriglia->GetItemText(r, COL_IDSALEL).trimmed() != id)
                dQui += StrToDouble(m_pGriglia->GetItemText(r, COL_QTA));
        const double dAltrove = FatturatoAltrove(id, 1, m_strIDCarica);
        const double q = QuantitaSALResidua(dQuantita, dPerc, dAltrove + dQui);
        if (q <= 0) {
            if (pRifiutate)
                *pRifiutate += NullaDaFatturare(
                    DbField(rs, QStringLiteral("DESCRIZIONE")) +
                        QStringLiteral(" (SAL %1 %)").arg(FormatNumber(FormatPlain(dPerc, 2), -2)),
                    QuantitaSALResidua(dQuantita, dPerc, 0), dAltrove, dQui, DlgSAL::FattureDellaRiga(id));
            return 0;
        }
        ScriviRigaDaSAL(InserisciRigaSorgente(nRiga, kTestoSAL), rs, q);
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

int DlgFatturaVen::AggiungiRigaPreventivo(int idPrevEl, QString* pRifiutate)
{
    const int nRiga = std::max(0, m_pGriglia->GetItemCount() - 1);
    const QString id = QString::asprintf("%d", idPrevEl);
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ") + QLatin1String(kColonneRigaPreventivo) +
                                   QStringLiteral("FROM PREVENTIVIEL ") + QStringLiteral("WHERE ID = ") + id);
        if (rs.IsEOF()) return 0;
        const double dQuantita = StrToDouble(DbField(rs, QStringLiteral("QUANTITA")));
        const double dQui = QuantitaInFattura(COL_IDPREVEL, id);
        const double dAltrove = FatturatoAltrove(id, 2, m_strIDCarica);
        const double q = QuantitaSALResidua(dQuantita, 100, dAltrove + dQui);
        if (q <= 0) {
            if (pRifiutate)
                *pRifiutate += NullaDaFatturare(DbField(rs, QStringLiteral("NOME")), dQuantita, dAltrove, dQui,
                                                FattureDellaRigaPreventivo(id));
            return 0;
        }
        ScriviRigaDaPreventivo(InserisciRigaSorgente(nRiga, kTestoPreventivo), rs, q, m_strIDCantiere);
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

void DlgFatturaVen::DopoDocumentoScritto()
{
    // The progress rows this invoice bills by their progress (a converted estimate bills its
    // estimate whole): none may be billed, by all invoices together, beyond what is done.
    QStringList righe;
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT DISTINCT IDSALEL FROM FATTUREVEL WHERE IDFATTV = ") + SqlId(m_strIDCarica) +
                    QStringLiteral(" AND IDSALEL > 0 AND (IDPREVEL IS NULL OR IDPREVEL = 0) ORDER BY IDSALEL"));
        for (; !rs.IsEOF(); rs.MoveNext())
            righe << VariantToStr(rs.GetFieldValue(0), 0);
        rs.Close();
    }
    QString oltre;
    for (const QString& id : righe) {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT DESCRIZIONE, QUANTITA, SAL FROM SAL WHERE ID = ") + SqlId(id));
        if (rs.IsEOF()) continue;
        const double dQuantita = StrToDouble(DbField(rs, QStringLiteral("QUANTITA")));
        const double dPerc = StrToDouble(DbField(rs, QStringLiteral("SAL")));
        const QString nome = DbField(rs, QStringLiteral("DESCRIZIONE"));
        rs.Close();
        const double dFatturata = FatturatoAltrove(id, 1, QString());
        if (QuantitaSALResidua(dQuantita, dPerc, dFatturata) >= 0) continue;
        oltre += QStringLiteral("\n\"%1\" (SAL %2 %): fatto %3, fatturato %4.\n")
                     .arg(TestoCitato(nome), FormatNumber(FormatPlain(dPerc, 2), -2), Quantita(QuantitaSALResidua(dQuantita, dPerc, 0)),
                          Quantita(dFatturata)) +
                 DlgSAL::FattureDellaRiga(id);
    }
    if (!oltre.isEmpty())
        throw SalvataggioDocumento::Errore{
            QStringLiteral("Righe del SAL fatturate oltre il lavoro fatto:\n") + oltre};
    if (m_bScriviSuddivisione) AggiornaRigheSuddivise();
}

int DlgFatturaVen::CaricaRigheDaPreventivo()
{
    m_pGriglia->DeleteAllItems();
    const QString idPrev = m_strIDPreventivo.trimmed();
    if (!IsDigits(idPrev)) return 0;
    // A line an invoice bills already is not billed again.
    SceltaDaFatturare scelta;
    if (!RigheDaFatturarePreventivo(idPrev, scelta)) return -1;
    const std::set<qlonglong> daFatturare(scelta.righe.begin(), scelta.righe.end());
    const int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral(
            "SELECT ID, QUANTITA, PREZZO, SCONTO, ([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)/100) "
            "AS "
            "IMPORTOC, IVA, TIPO, TOTALE, IDART, NOTE, IDCANT, MISURA, NOME, IMPONIBILE, ORDINAM ") +
            QStringLiteral("FROM PREVENTIVIEL ") + QStringLiteral("WHERE IDPREV= ") + SqlId(idPrev) +
                QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const QString idRiga = DbField(rs, QStringLiteral("ID"), 0);
            if (!daFatturare.count(idRiga.toLongLong())) return;
            const QString art = DbField(rs, QStringLiteral("IDART"), 0);
            const int tipo = StrToInt(f("TIPO"));
            // A new line of the invoice: the estimate line is its source, not its identity.
            const int r = m_pGriglia->InsertItem(m_pGriglia->GetItemCount(), QStringLiteral(" "));
            m_pGriglia->SetItemText(r, COL_IDARTSER, art);
            QString nome = f("NOME");
            if (nome.isEmpty()) {
                if (tipo == 1)
                    nome = theApp.DBGetArticoloNome(art);
                else if (tipo == 2)
                    nome = theApp.DBGetServizioNome(art);
            }
            ScriviValoriRiga(r, nome, rs);
            m_pGriglia->SetItemText(r, COL_TIPO, f("TIPO"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            const QString ordinam = f("ORDINAM");
            m_pGriglia->SetItemText(r, m_v.nColOrdinamento, StrToInt(ordinam) != 0 ? ordinam : idRiga);
            if (tipo == 1) {
                if (m_strIDCantiere.isEmpty()) m_strIDCantiere = QStringLiteral("0");
                ScriviCatalogoRiga(r, true, art,
                                   m_strIDCantiere != QLatin1String("0") ? m_strIDCantiere : QStringLiteral("1"));
                m_pGriglia->SetItemText(r, COL_IDPREVEL, idRiga);
            } else if (tipo == 2) {
                ScriviCatalogoRiga(r, false, art, QString());
                // The estimate line too: its progress row, written at a later confirmation, then
                // counts this line as billed.
                m_pGriglia->SetItemText(r, COL_IDPREVEL, idRiga);
                // The progress row the confirmed estimate wrote for this service, if any.
                m_pGriglia->SetItemText(
                    r, COL_IDSALEL,
                    DbLookupField(theApp.m_pDB,
                                  QStringLiteral("SELECT TOP 1 ID FROM SAL WHERE IDPREVEL=") + idRiga +
                                      QStringLiteral(" ORDER BY ID"),
                                  QStringLiteral("ID"), QString(), QString()));
            }
        });
    return n < 0 ? -1 : 0;
}
