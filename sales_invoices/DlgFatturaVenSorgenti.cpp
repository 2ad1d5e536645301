// The sales invoice's lines from other sources: what a site still has to bill (its progress
// rows and its confirmed estimates' article lines), rows picked in the site's progress
// statement, and a converted estimate. Every line from a source keeps the source row in
// IDSALEL or IDPREVEL, so that the next fill of the same site subtracts what was billed.
#include "DlgFatturaVen.h"
#include "FatturaDaPreventivo.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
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

} // namespace

int DlgFatturaVen::InserisciRigaSorgente(int nRiga, int nColoreTesto)
{
    const int r = m_pGriglia->InsertItem(nRiga, QString());
    m_pGriglia->SetRowTextColor(nColoreTesto, r);
    m_pGriglia->SetRowBkColor(kSfondoSorgente, r);
    return r;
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
    auto importi = [this](int r, double q) {
        const double p = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_PREZZO), 3);
        const double s = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_SCONTO), 3);
        const double v = StrToDoubleRound(m_pGriglia->GetItemText(r, COL_IVA), 3);
        const double importo = p * q - p * q * s / 100.0;
        m_pGriglia->SetItemText(r, COL_IMPORTO, FormatDouble(importo, 3));
        m_pGriglia->SetItemText(r, COL_TOTALE, FormatDouble(importo + importo * v / 100.0, 3));
    };

    // Progress rows: the quantity done so far, less what was billed.
    int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral(
            "SELECT SAL.ID, BARCODE, SERVIZI.COD, SAL.DESCRIZIONE, SERVIZI.MISURA,((SAL.QUANTITA * "
            "SAL.SAL)/100) AS QUANTITAS, SAL.PREZZO, SERVIZI.IVA, ") +
            QStringLiteral("SAL.SCONTO AS SCONTOS, SAL.NOTE, IDSER, [SAL].[COSTO] ") +
            QStringLiteral("FROM SERVIZI, SAL ") +
            QStringLiteral("WHERE SAL.IDSER = SERVIZI.ID AND IDCANTIERE = ") + idSito + QStringLiteral(" ORDER BY SAL.ID"),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const QString id = DbField(rs, QStringLiteral("ID"), 0);
            double q = StrToDouble(f("QUANTITAS"));
            if (q > 0) q -= GiaFatturato(id, 1);
            q = RoundDouble(q, 3);
            if (q <= 0) return;
            const int r = InserisciRigaSorgente(posizione(), kTestoSAL);
            m_pGriglia->SetItemText(r, COL_QTA, FormatDouble(q, 3));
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
            m_pGriglia->SetItemText(r, COL_IVA, f("IVA"));
            m_pGriglia->SetItemText(r, COL_IDSALEL, id);
            importi(r, q);
        });
    if (n < 0) {
        CalcolaTotali();
        return -1;
    }

    // Article lines of the site's confirmed estimates (only those carry the site), less what was billed.
    n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, NOTE, TIPO, MISURA, NOME ") +
            QStringLiteral("FROM PREVENTIVIEL ") + QStringLiteral("WHERE TIPO=1 AND IDCANT=") + idSito +
                QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const QString id = DbField(rs, QStringLiteral("ID"), 0);
            const QString art = DbField(rs, QStringLiteral("IDART"), 0);
            const double q = RoundDouble(StrToDouble(f("QUANTITA")) - GiaFatturato(id, 2), 3);
            if (q <= 0) return;
            const int r = InserisciRigaSorgente(posizione(), kTestoPreventivo);
            m_pGriglia->SetItemText(r, COL_QTA, FormatDouble(q, 3));
            ScriviCatalogoRiga(r, true, art, sito);
            m_pGriglia->SetItemText(r, COL_IDARTSER, art);
            m_pGriglia->SetItemText(r, COL_NOME, f("NOME"));
            m_pGriglia->SetItemText(r, COL_UM, f("MISURA"));
            m_pGriglia->SetItemText(r, COL_PREZZO, f("PREZZO"));
            m_pGriglia->SetItemText(r, COL_SCONTO, f("SCONTO"));
            m_pGriglia->SetItemText(r, COL_IVA, f("IVA"));
            m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("1"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            m_pGriglia->SetItemText(r, COL_IDPREVEL, id);
            importi(r, q);
        });
    CalcolaTotali();
    return n < 0 ? -1 : 0;
}

void DlgFatturaVen::ProponiScontoCantiere()
{
    const QString sito = m_strIDCantiere.trimmed();
    if (!IsDigits(sito) || sito.toLongLong() <= 0) return;
    const QString sconto = theApp.DBGetCantiereScontoU(sito);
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
    for (int i = 0; i < n; ++i) {
        const auto [id, tipo] = dlg.m_aSelezione[size_t(i)];
        if (tipo == 2)
            AggiungiRigaSAL(id);
        else if (tipo == 1)
            AggiungiRigaPreventivo(id);
    }
    Ricalcola();
    m_bModificato = 1;
}

int DlgFatturaVen::AggiungiRigaSAL(int idSal)
{
    const int nRiga = std::max(0, m_pGriglia->GetItemCount() - 1);
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral(
            "SELECT SERVIZI.BARCODE, SERVIZI.COD, SAL.DESCRIZIONE, SERVIZI.MISURA, SAL.QUANTITA, SAL.PREZZO, "
            "SERVIZI.IVA, ") +
            QStringLiteral("SAL.SCONTO AS SCONTOS, "
                           "([SAL].[PREZZO]*[QUANTITA])-((([SAL].[PREZZO]*[QUANTITA])*[SCONTOS])/100) "
                           "AS IMPORTOC, ") +
            QStringLiteral(
                "(([IMPORTOC]*[SERVIZI].[IVA])/100)+[IMPORTOC] AS TOTALE, SAL.NOTE, SAL.IDSER, SAL.COSTO ") +
            QStringLiteral("FROM SAL INNER JOIN SERVIZI ON SAL.IDSER = SERVIZI.ID ") +
            QStringLiteral("WHERE SAL.ID = ") + QString::asprintf("%d", idSal),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const int r = InserisciRigaSorgente(nRiga, kTestoSAL);
            m_pGriglia->SetItemText(r, COL_BARCODE, f("BARCODE"));
            m_pGriglia->SetItemText(r, COL_CODICE, f("COD"));
            ScriviValoriRiga(r, f("DESCRIZIONE"), rs, "SCONTOS");
            m_pGriglia->SetItemText(r, COL_IDARTSER, DbField(rs, QStringLiteral("IDSER"), 0));
            m_pGriglia->SetItemText(r, COL_COSTO, f("COSTO"));
            m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("2"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            // The row is billed whole: the next fill of the site subtracts it.
            m_pGriglia->SetItemText(r, COL_IDSALEL, QString::number(idSal));
        });
    return n < 0 ? -1 : 0;
}

int DlgFatturaVen::AggiungiRigaPreventivo(int idPrevEl)
{
    const int nRiga = std::max(0, m_pGriglia->GetItemCount() - 1);
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral("SELECT IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, NOTE, TIPO, MISURA, NOME, ") +
            QStringLiteral("([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)/100) AS IMPORTOC, "
                           "(([IMPORTOC]*[IVA])/100)+[IMPORTOC] AS TOTALE ") +
            QStringLiteral("FROM PREVENTIVIEL ") + QStringLiteral("WHERE ID = ") +
            QString::asprintf("%d", idPrevEl),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const QString art = DbField(rs, QStringLiteral("IDART"), 0);
            const int r = InserisciRigaSorgente(nRiga, kTestoPreventivo);
            ScriviCatalogoRiga(r, true, art, m_strIDCantiere);
            m_pGriglia->SetItemText(r, COL_IDARTSER, art);
            ScriviValoriRiga(r, f("NOME"), rs);
            m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("1"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            m_pGriglia->SetItemText(r, COL_IDPREVEL, QString::number(idPrevEl));
        });
    return n < 0 ? -1 : 0;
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
