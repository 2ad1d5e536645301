// Saving and loading of the sales delivery note: the DDTVEN header and its DDTVENEL lines. The
// shared saver runs the statements below in one transaction, with the stock of the sites the
// lines leave and reach.
#include "DlgDdtVendita.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QStringList>

namespace {

// Dates become day/month/two-digit-year text and go through PrepareStrToDb as kind 2; in the
// statements below text columns use kind 0, and amounts and ids kind 1.
QString Data(const COleDateTime& d)
{
    // A null date as well as an invalid one is written as the bare word NULL, so a transport date
    // left blank in its picker clears DATAT instead of storing some default day.
    if (d.GetStatus() != COleDateTime::valid) return QStringLiteral("NULL");
    return PrepareStrToDb(d.Format(QStringLiteral("%d/%m/%y")), 2);
}

} // namespace

QString DlgDdtVendita::SqlInsertTestata()
{
    // The values are matched to the columns by position only: 23 here, 23 names in the INSERT
    // below. A column added or moved in one list needs the same change in the other, and in
    // SqlAgiornaTestata, which writes the same columns by name.
    const QStringList v = {Data(m_dtData),
                           PrepareStrToDb(m_strCodice, 0),
                           PrepareStrToDb(m_strImponibile, 1),
                           PrepareStrToDb(m_strScontoU, 1),
                           PrepareStrToDb(m_strIva, 1),
                           PrepareStrToDb(m_strTotale, 1),
                           PrepareStrToDb(m_strIDCantiereDa, 1),
                           PrepareStrToDb(m_strIDCantiereA, 1),
                           PrepareStrToDb(m_strSpese, 1),
                           PrepareStrToDb(m_strTrasporto, 0),
                           PrepareStrToDb(m_strAspetto, 0),
                           PrepareStrToDb(m_strCausale, 0),
                           PrepareStrToDb(m_strPorto, 0),
                           PrepareStrToDb(m_strNColli, 1),
                           PrepareStrToDb(m_strPeso, 1),
                           Data(m_dtDataTrasporto),
                           PrepareStrToDb(m_strNote, 0),
                           PrepareStrToDb(m_strDestina, 0),
                           PrepareStrToDb(m_strIvaSup, 1),
                           BoolToStr(m_bSoloPrezzoTotale),
                           PrepareStrToDb(m_strIDTipo, 1),
                           PrepareStrToDb(m_strDestinM, 0),
                           BoolToStr(m_bStampaDescrizione)};
    return QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, IDCANTDA, IDCANTA, SPESE, "
                          "TRASPORTO, ") +
           QStringLiteral("ASPETTO, CAUSALE, PORTO, NCOLLI, PESO, DATAT, [NOTE], DESTINA, IVASUP, SPREZZT, IDTIPO, "
                          "DESTINM, STAMPAD) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

// Rewrites every column that SqlInsertTestata fills, for the note whose id is in m_strID. A new
// header field has to go into both statements and into CaricaTestata, or it is lost when the note
// is saved and reopened.
QString DlgDdtVendita::SqlAgiornaTestata()
{
    return QStringLiteral("UPDATE DDTVEN SET ") + QStringLiteral("DATA = ") + Data(m_dtData) + QStringLiteral(", COD = ") +
           PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") + PrepareStrToDb(m_strImponibile, 1) +
           QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) + QStringLiteral(", IVA = ") +
           PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") + PrepareStrToDb(m_strTotale, 1) +
           QStringLiteral(", IDCANTDA = ") + PrepareStrToDb(m_strIDCantiereDa, 1) + QStringLiteral(", IDCANTA = ") +
           PrepareStrToDb(m_strIDCantiereA, 1) + QStringLiteral(", SPESE = ") + PrepareStrToDb(m_strSpese, 1) +
           QStringLiteral(", TRASPORTO = ") + PrepareStrToDb(m_strTrasporto, 0) + QStringLiteral(", ASPETTO = ") +
           PrepareStrToDb(m_strAspetto, 0) + QStringLiteral(", CAUSALE = ") + PrepareStrToDb(m_strCausale, 0) +
           QStringLiteral(", PORTO = ") + PrepareStrToDb(m_strPorto, 0) + QStringLiteral(", NCOLLI = ") +
           PrepareStrToDb(m_strNColli, 1) + QStringLiteral(", PESO = ") + PrepareStrToDb(m_strPeso, 1) +
           QStringLiteral(", DATAT = ") + Data(m_dtDataTrasporto) + QStringLiteral(", [NOTE] = ") +
           PrepareStrToDb(m_strNote, 0) + QStringLiteral(", DESTINA = ") + PrepareStrToDb(m_strDestina, 0) +
           QStringLiteral(", IVASUP = ") + PrepareStrToDb(m_strIvaSup, 1) + QStringLiteral(", SPREZZT = ") +
           BoolToStr(m_bSoloPrezzoTotale) + QStringLiteral(", IDTIPO = ") + PrepareStrToDb(m_strIDTipo, 1) +
           QStringLiteral(", DESTINM = ") + PrepareStrToDb(m_strDestinM, 0) + QStringLiteral(", STAMPAD = ") +
           BoolToStr(m_bStampaDescrizione) + QStringLiteral(" WHERE ID = ") + SqlId(m_strID);
}

// The eleven values of a line, in the column order of SqlInsertRiga. The two sites come from the
// header, not from the grid: each line carries its own copy of the pair, which
// MagazzinoMemorizzato later reads back to find the stock the line touched.
QString DlgDdtVendita::ValoriRiga(int r) const
{
    // The parent id is m_strIDCarica, not m_strID, so it must already hold the header's id when
    // the line statements are built; otherwise the lines would hang on another note or on none.
    return QStringList{Cella(r, COL_IDARTSER, 1),        PrepareStrToDb(m_strIDCarica, 1), Cella(r, COL_QTA, 1),
                       Cella(r, COL_PREZZO, 1),          Cella(r, COL_SCONTO, 1),          Cella(r, COL_IMPORTO, 1),
                       Cella(r, COL_IVA, 1),             Cella(r, COL_TOTALE, 1),          Cella(r, COL_DESCRIZIONE, 0),
                       PrepareStrToDb(m_strIDCantiereDa, 1), PrepareStrToDb(m_strIDCantiereA, 1)}
        .join(QStringLiteral(" ,"));
}

QString DlgDdtVendita::SqlInsertRiga(int r)
{
    return QStringLiteral("INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, [NOTE], "
                          "IDCANTDA, IDCANTA )") +
           QStringLiteral("VALUES (") + ValoriRiga(r) + QStringLiteral(" )");
}

// Updates a stored line by the id kept in its COL_ID cell. It also rewrites the two sites, so that
// a line follows a changed departure or destination even when its own cells are the same. ORDINAM
// is left out here and in the insert; AggiornaOrdinam writes it.
QString DlgDdtVendita::SqlAgiornaRiga(int r)
{
    return QStringLiteral("UPDATE DDTVENEL SET ") + QStringLiteral("IDART = ") + Cella(r, COL_IDARTSER, 1) +
           QStringLiteral(", IDDDTV = ") + PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(", QUANTITA = ") +
           Cella(r, COL_QTA, 1) + QStringLiteral(", PREZZO = ") + Cella(r, COL_PREZZO, 1) + QStringLiteral(", SCONTO = ") +
           Cella(r, COL_SCONTO, 1) + QStringLiteral(", IMPORTO = ") + Cella(r, COL_IMPORTO, 1) +
           QStringLiteral(", IVA = ") + Cella(r, COL_IVA, 1) + QStringLiteral(", TOTALE = ") + Cella(r, COL_TOTALE, 1) +
           QStringLiteral(", [NOTE] = ") + Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(", IDCANTDA = ") +
           PrepareStrToDb(m_strIDCantiereDa, 1) + QStringLiteral(", IDCANTA = ") + PrepareStrToDb(m_strIDCantiereA, 1) +
           QStringLiteral(" WHERE ID = ") + SqlId(m_pGriglia->GetItemText(r, COL_ID).trimmed());
}

bool DlgDdtVendita::RigaDaSalvare(int r) const
{
    const QString art = m_pGriglia->GetItemText(r, COL_IDARTSER).trimmed();
    // A row counts as a line with a positive numeric article id, or without one if ImportoNonNullo
    // accepts it. An empty id or "0" alone therefore does not make a line; "0" on a row with an
    // amount does.
    return (IsDigits(art) && art.toLongLong() > 0) || ImportoNonNullo(r);
}

// Collects the stock pairs as the database still holds them, so it has to run before the line
// statements overwrite or delete them. Example: a sale stored from site 5 to site 8 is changed to
// go to site 9. This adds the unload of 5 and the load of 8, MagazzinoRiga adds the load of 9, and
// site 8 is recomputed too.
void DlgDdtVendita::MagazzinoMemorizzato(StockRecomputeSet& set)
{
    // With no id to read from there are no stored lines, so the set is left as it came.
    if (m_strIDCarica.isEmpty()) return;
    // Every stored line at the sites it was stored with (removed lines included): a changed
    // departure, destination or article leaves no stale stock behind.
    CDaoRecordset rs(theApp.m_pDB);
    // The sites are taken from the lines and the reason from the header, since only DDTVEN has
    // IDTIPO. The loop reads the fields by position: article, departure, destination, reason.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT DDTVENEL.IDART, DDTVENEL.IDCANTDA, DDTVENEL.IDCANTA, DDTVEN.IDTIPO "
                                          "FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV WHERE DDTVEN.ID=") +
                               SqlId(m_strIDCarica));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString art = VariantToStr(rs.GetFieldValue(0), 0);
        set.Aggiungi(VariantToStr(rs.GetFieldValue(1), 0), art, StockRecomputeSet::Scarico);
        // For reasons 3 and 4 IDCANTA holds a supplier id. Adding it as a site would recompute the
        // stock of an unrelated site that happens to have the same number.
        if (StrToInt(VariantToStr(rs.GetFieldValue(3), 0)) < 3)
            set.Aggiungi(VariantToStr(rs.GetFieldValue(2), 0), art, StockRecomputeSet::Carico);
    }
    rs.Close();
}

// The pair as this save writes it, from the current header and the article in the grid. It
// completes MagazzinoMemorizzato, which gives the pairs before the change.
void DlgDdtVendita::MagazzinoRiga(int r, StockRecomputeSet& set)
{
    const QString art = m_pGriglia->GetItemText(r, COL_IDARTSER).trimmed();
    set.Aggiungi(m_strIDCantiereDa, art, StockRecomputeSet::Scarico);
    // A return or repair goes to a supplier: no site is loaded.
    if (StrToInt(m_strIDTipo) < 3) set.Aggiungi(m_strIDCantiereA, art, StockRecomputeSet::Carico);
}

void DlgDdtVendita::MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set)
{
    // Its stored sites came with the stored lines; nothing of the current header applies.
    Q_UNUSED(e);
    Q_UNUSED(set);
}

int DlgDdtVendita::AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam)
{
    return theApp.DBUpdateDDTVenElOrdinam(strIDRiga, strOrdinam);
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgDdtVendita::CaricaTestata()
{
    // With m_strID empty the header is read from the note in m_strIDCarica, whose contents then
    // fill a note that has no id of its own yet.
    const QString id = m_strID.isEmpty() ? m_strIDCarica : m_strID;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM DDTVEN ") + QStringLiteral("WHERE ID=") + SqlId(id),
                              [&](CDaoRecordset& rs) {
                                  auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c), 2); };
                                  // The code, the date and the transport date belong to one note
                                  // only. When the contents come through m_strIDCarica alone, the
                                  // values already in the dialog stay.
                                  if (!m_strID.isEmpty()) {
                                      m_strCodice = f("COD");
                                      m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                                      m_dtDataTrasporto = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAT")));
                                  }
                                  LeggiImportiTestata(rs);
                                  m_strIDCantiereDa = DbField(rs, QStringLiteral("IDCANTDA"), 0);
                                  m_strIDCantiereA = DbField(rs, QStringLiteral("IDCANTA"), 0);
                                  m_strSpese = f("SPESE");
                                  m_strTrasporto = f("TRASPORTO");
                                  m_strAspetto = f("ASPETTO");
                                  m_strCausale = f("CAUSALE");
                                  m_strPorto = f("PORTO");
                                  m_strNColli = DbField(rs, QStringLiteral("NCOLLI"), 0);
                                  m_strPeso = f("PESO");
                                  m_strNote = f("NOTE");
                                  m_strDestina = f("DESTINA");
                                  // The further VAT rate is worked out from the discount and the
                                  // expenses as well as from its own column, so this has to stay
                                  // below the reading of the amounts and of m_strSpese.
                                  m_strIvaSup = AliquotaUlterioreCaricata(f("IVASUP"), m_strScontoU, m_strSpese);
                                  m_bSoloPrezzoTotale = VariantToBool(rs.GetFieldValue(QStringLiteral("SPREZZT"))) ? 1 : 0;
                                  m_strIDTipo = DbField(rs, QStringLiteral("IDTIPO"), 0);
                                  m_strDestinM = f("DESTINM");
                                  m_bStampaDescrizione = VariantToBool(rs.GetFieldValue(QStringLiteral("STAMPAD"))) ? 1 : 0;
                              });
    // A failed read is kept apart from a missing record: it sets the flag and returns -1, which
    // makes CaricaDocumento stop before it empties the grid.
    if (n < 0) {
        m_bErroreApertura = true;
        return -1;
    }
    // No such record is not an error: the members keep the values they had.
    if (n == 0) return 0;
    // A note without a departure gets "0", so the id is not empty from here on. CaricaDocumento
    // looks for this value when it picks the site for the stock figures.
    if (m_strIDCantiereDa.isEmpty()) m_strIDCantiereDa = QStringLiteral("0");
    m_strCantiereDa = theApp.DBGetCantiereNome(m_strIDCantiereDa);
    m_strIDCantiere = m_strIDCantiereDa;
    // The reason is forced into 1 to 4 before anything depends on it: a stored 7 or an empty field
    // becomes 1, and the destination is then looked up as a site.
    if (m_strIDTipo.isEmpty() || StrToInt(m_strIDTipo) < 1 || StrToInt(m_strIDTipo) > 4) m_strIDTipo = QStringLiteral("1");
    // The transport reason shows what is stored, as typed (or left empty).
    m_strTipoDdt = TestoTipo(m_strIDTipo);
    // The same id column names two kinds of destination. IDCANTA 12 is supplier 12 with reason 3,
    // but site 12 with reason 2, so the reason must be settled before the name is looked up.
    const bool bFornitore = StrToInt(m_strIDTipo) > 2;
    m_strCantiereA = m_strIDCantiereA.isEmpty() ? QString()
                     : bFornitore              ? theApp.DBGetFornitoreNome(m_strIDCantiereA)
                                               : theApp.DBGetCantiereNome(m_strIDCantiereA);
    return 0;
}

// Reads the header if needed, then rebuilds the grid from the stored lines. Returns 0, or -1 with
// m_bErroreApertura set when a read fails. Grid changes not yet saved are lost.
int DlgDdtVendita::CaricaDocumento(int nModo)
{
    Q_UNUSED(nModo);
    // The departure name tells whether the header is already there. A later call, with the name
    // filled, reloads only the lines and leaves the header as edited.
    if (m_strCantiereDa.isEmpty() && CaricaTestata() < 0) return -1;
    m_pGriglia->DeleteAllItems();
    // Departure "0" stands for no site, so the stock on hand is then shown for site 1. Only the
    // lookup uses this; m_strIDCantiereDa itself stays "0".
    const QString cantDispo = m_strIDCantiereDa == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiereDa;
    // The fields are read below by position, 0 to 15, so the order of this list must not change
    // alone. Price, discount and VAT are those stored with the line; cost and purchase discount
    // come from the article as it is now.
    const QString sql =
        QStringLiteral("SELECT DDTVENEL.ID, BARCODE, COD, NOME, DDTVENEL.NOTE, MISURA, QUANTITA, DDTVENEL.PREZZO, "
                       "DDTVENEL.SCONTO, ") +
        QStringLiteral("DDTVENEL.IMPORTO, [DDTVENEL].[IVA], DDTVENEL.TOTALE, ") +
        QStringLiteral("ARTICOLI.ID, PREZZOACQ AS COSTO, ARTICOLI.SCOACQ, ORDINAM ") +
        QStringLiteral("FROM ARTICOLI, DDTVENEL ") + QStringLiteral("WHERE ARTICOLI.ID=IDART AND IDDDTV= ") +
        SqlId(m_strIDCarica);
    // The filter does not leave lines out: it colours the rows whose article name contains the
    // text, in any case, so "tub" marks "Tubo rame". An empty filter marks nothing.
    const QString filtro = m_strFiltroArticolo.toUpper();
    const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        auto f = [&](int i) { return VariantToStr(rs.GetFieldValue(i), 2); };
        const QString id = f(0);
        const int r = m_pGriglia->InsertItem(m_pGriglia->GetItemCount(), id);
        m_pGriglia->SetItemText(r, COL_BARCODE, f(1));
        m_pGriglia->SetItemText(r, COL_CODICE, f(2));
        m_pGriglia->SetItemText(r, COL_NOME, f(3));
        m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f(4));
        m_pGriglia->SetItemText(r, COL_UM, f(5));
        m_pGriglia->SetItemText(r, COL_QTA, f(6));
        m_pGriglia->SetItemText(r, COL_PREZZO, f(7));
        m_pGriglia->SetItemText(r, COL_SCONTO, f(8));
        m_pGriglia->SetItemText(r, COL_IMPORTO, f(9));
        m_pGriglia->SetItemText(r, COL_IVA, f(10));
        m_pGriglia->SetItemText(r, COL_TOTALE, f(11));
        const QString art = f(12);
        m_pGriglia->SetItemText(r, COL_IDARTSER, art);
        m_pGriglia->SetItemText(r, COL_COSTO, f(13));
        m_pGriglia->SetItemText(r, COL_SCONTO_ACQ, f(14));
        m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("1"));
        const QString ordinam = f(15);
        m_pGriglia->SetItemText(r, COL_ORDINAMENTO, StrToInt(ordinam) == 0 ? id : ordinam);
        // The stock is not part of the line: it is looked up for each row at load time, with one
        // call per article.
        m_pGriglia->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(cantDispo, art));
        if (!filtro.isEmpty() && f(3).toUpper().contains(filtro)) m_pGriglia->SetRowBkColor(YELLOW, r);
    });
    // Rows added before the failure stay in the grid, so the caller must go by the -1 or the flag
    // and not by the row count.
    if (n < 0) {
        m_bErroreApertura = true;
        return -1;
    }
    // The stored departure stays as it is: a name may belong to two sites.
    return 0;
}
