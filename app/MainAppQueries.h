// The shared query functions every archive and editor calls on theApp (theApp.DBGetX(...)).
// Identities, numbers and dates travel as text; a database error shows the warning box inside
// the function, which then gives its own failure result.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/shell/WinTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The sums behind one client's balances, as the grouped reads of many clients give them.
struct ContiCliente
{
    QString strIva;                // Sum(IVA) of the invoices, as the query gives it
    bool bIva = false;             // the client has invoices
    double fatture = 0;            // invoice totals
    double imponibileCantieri = 0; // taxable amount of the invoices of a site
    double noteAccr = 0;           // credit notes on the invoices
    double pagamenti = 0;          // payments of the invoices
    double ritenute = 0;           // withholdings of the invoices, not owed by the client
    double ritenuteAccreditate = 0; // withholdings on the labour the credit notes credited
    double acconti = 0;            // payments on the sites
    double importoSAL = 0;         // works on the sites at full quantity, estimates added, discounts off
    double saldoSAL = 0;           // the same at the progress percentage
};

// The sums behind one site's row in the site archive, as the statements give them ("" for a
// site without rows).
struct SommeCantiere
{
    // Each sum as its text at two decimals reads back (NumeroLetto); 0 when there is none.
    double saldo = 0, importo = 0;     // progress rows at the percentage done and in full
    double dare = 0;                   // article lines of the site's confirmed estimates
    double totale = 0, imponibile = 0; // its sales invoices
    double pagatiF = 0;                // payments of those invoices
    double noteAccr = 0;               // credit notes against those invoices, with VAT
    double acconti = 0;                // payments on the site
};

// A balance text as a number: a text that is not a number (an empty sum, an error) counts 0.
double ImportoConto(const QString& s);

// The site whose stock a document's line moves: a line that names no site (identity "0", empty
// or 1) keeps its stock at the main store, site "1".
QString StockSite(const QString& strIdCant);

// Makes the program's money functions known to the connection (once): SOMMAALCENTESIMO(x), the
// amounts of a group added at the cent (SommaAlCentesimo), and COSTORIGA(price, discount,
// quantity), a line's cost (CostoRiga).
void ConFunzioniConti(CDaoDatabase* pDB);

class CMainAppQueries
{
public:
    // The program's one connection (null when the database could not be opened).
    CDaoDatabase* m_pDB = nullptr;

    // ---- Site stock (MAGAZZINIC) ----
    QString DBGetMagazzinoQGiace(const QString& strIdCant, const QString& strIdArt);
    bool DBExistMagazzino(const QString& strIdCant, const QString& strIdArt);
    QString DBGetMagazzinoQCaricoTot(const QString& strIdCant, const QString& strIdArt);
    QString DBGetMagazzinoValore(const QString& strIdCant);
    QString DBGetDDTVenImportoDaCantiere(const QString& strIdCant);
    double DBGetMagazzinoCarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                                 const QString& strAnno);
    double DBGetMagazzinoScarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                                  const QString& strAnno);
    // pImportoAcquisti: the amount of the site's purchase lines in the period, when the caller has
    // already read it.
    QString DBGetMagazzinoCostoDoc(const QString& strIdCant, const QString& strDal, const QString& strAnno,
                                   const double* pImportoAcquisti = nullptr);
    int DBInsertMagazzino(const QString& strIdCant, const QString& strIdArt);
    int DBDeleteMagazzino(const QString& strIdCant, const QString& strIdArt);
    int DBUpdateMagazzinoQCarico(const QString& strIdCant, const QString& strIdArt);
    int DBUpdateMagazzinoQScarico(const QString& strIdCant, const QString& strIdArt);
    int DBUpdateMagazzinoQGiace(const QString& strIdCant, const QString& strIdArt);
    int DBUpdateMagazzinoCarichiTutti();
    // The stock rows a purchase delivery note's lines load, each as {article, site}: read before
    // the lines go, then recomputed alone by DBUpdateMagazzinoCarichiCoppie (-1 when a read or a
    // recompute fails).
    bool DBGetMagazzinoCoppieDdtAcquisto(const QString& strIdDdt, QList<QStringList>& coppie);
    int DBUpdateMagazzinoCarichiCoppie(const QList<QStringList>& coppie);
    int DBUpdateMagazzinoCarichiCantiere(const QString& strIdCant);
    int DBUpdateMagazzinoScarichiTutti();
    int DBUpdateMagazzinoScarichiCantiere(const QString& strIdCant);

    // ---- Suppliers (FORNITORI, CATFOR) ----
    QString DBGetFornitoreNome(const QString& strId);
    QString DBGetFornitoreId(const QString& strNome);
    QString DBGetFornitoreTotaleAcquisti(const QString& strId);
    QString DBGetFornitoreTotalePagato(const QString& strId);
    // The same two totals for every supplier, in a few grouped sums: identity -> {purchases,
    // paid}, each text as the two functions above give it; a supplier without invoices is not
    // in `totali`. False after the warning box: `totali` empty.
    bool DBGetFornitoriTotali(QHash<QString, QPair<QString, QString>>& totali);
    QString DBGetCatForId(const QString& strNome);
    QString DBGetCatForNome(const QString& strId);
    void DBGetCatForTipi(const QString& strId, bool& bForArt, bool& bForSer);
    void DBGetCatForTipi(const QString& strId, bool* pForArt, bool* pForSer);
    QString DBGetFornitoreLastDDTAcq(const QString& strId);
    QString DBGetFornitoreLastFattAcqS(const QString& strId);

    // ---- Clients (CLIENTI, CATCLI) ----
    QString DBGetClienteNome(const QString& strId);
    QString DBGetClienteEmail(const QString& strId);
    QString DBGetClienteAddress(const QString& strId);
    QString DBGetClientePIva(const QString& strId);
    QString DBGetClienteCFiscale(const QString& strId);
    QString DBGetClienteTelefono(const QString& strId);
    QString DBGetClienteFax(const QString& strId);
    QString DBGetClienteIdDaCantiere(const QString& strIdCant);
    QString DBGetClienteCittaCapProv(const QString& strId);
    QString DBGetClienteCapCittaProv(const QString& strId);
    QString DBGetClienteContatti(const QString& strId);
    QString DBGetClienteId(const QString& strNome);
    QString DBGetClienteTotaleFatture(const QString& strId);
    QString DBGetClienteImponibileCantieri(const QString& strId);
    QString DBGetClienteTotaleNoteAccr(const QString& strId);
    QString DBGetClienteIva(const QString& strId);
    QString DBGetClienteAcconti(const QString& strId);
    QString DBGetClientePagamenti(const QString& strId);
    QString DBGetClienteImportoSAL(const QString& strId);
    QString DBGetClienteSaldoSAL(const QString& strId);
    // The same balances for every client of `ids` in a few grouped sums (one pass per sum, not
    // per client); a client with no rows gets zeros. False after the warning box: `conti` empty.
    bool DBGetClientiConti(const QStringList& ids, QHash<QString, ContiCliente>& conti);
    QString DBGetCatCliId(const QString& strNome);
    QString DBGetCatCliNome(const QString& strId);
    void DBGetCatCliClientiEf(const QString& strId, bool* pClientiEf);
    void DBGetCatCliClientiEf(const QString& strId, bool& bClientiEf);
    QString DBGetClienteLastPreventivo(const QString& strId);
    QString DBGetClienteLastFatturaV(const QString& strId);
    QString DBGetClienteLastCantiere(const QString& strId);
    QString DBCountClienteCantieri(const QString& strId);
    QString DBCountClienteFatture(const QString& strId);
    QString DBCountClientePreventivi(const QString& strId);

    // ---- Services (SERVIZI, CATSERVIZI) ----
    QString DBGetServizioCod(const QString& strId);
    QString DBGetServizioNome(const QString& strId);
    QString DBGetServizioCosto(const QString& strId);
    QString DBGetServizioBarcode(const QString& strId);
    QString DBGetServizioId(const QString& strCod);
    QString DBGetCatServiziNome(const QString& strId);
    QString DBGetCatServiziAbrev(const QString& strId);
    QString DBGetServizioLastPreventivo(const QString& strId);
    QString DBGetServizioLastFatturaV(const QString& strId);
    QString DBGetServizioLastFatturaVProv(const QString& strId);
    QString DBGetServizioLastSAL(const QString& strId);
    QString DBGetServizioLastFattAcqS(const QString& strId);

    // ---- Sites (CANTIERI) ----
    QString DBGetCantiereNome(const QString& strId);
    QString DBGetCantiereId(const QString& strNome);
    QString DBGetCantiereClienteNome(const QString& strId);
    QString DBGetCantiereCapCittaProv(const QString& strId);
    QString DBGetCantiereIndirizzo(const QString& strId);
    QString DBGetCantiereClienteEmail(const QString& strId);
    QString DBGetCantiereIdCl(const QString& strId);
    QString DBGetCantierePreventivoId(const QString& strId, BOOL bTutti);
    QString DBGetCantiereScontoU(const QString& strId);
    bool DBUpdateCantiereScontoU(const QString& strId, const QString& strScontoU);
    QString DBGetCantiereGiacenza(const QString& strId);
    QString DBGetCantiereSaldoSAL(const QString& strId);
    QString DBGetCantiereImportoSAL(const QString& strId);
    QString DBGetCantierePagamenti(const QString& strId, BOOL bFatture, const QString& strIdEscluso);
    QString DBGetCantiereResiduoSAL(const QString& strId);
    QString DBGetCantiereFatturato(const QString& strId, BOOL bTotale);
    QString DBGetCantiereResiduoFatture(const QString& strId);
    QString DBGetCantiereResiduo(const QString& strId);
    // The archive sums of the sites `somme` holds as keys (every site when it is empty), one
    // grouped statement per figure; false after a database error.
    bool DBGetCantieriSomme(QHash<QString, SommeCantiere>& somme);
    // One site's archive sums; false after a database error, whose description is in strErrore.
    bool DBGetCantiereSomme(const QString& strId, SommeCantiere& somme, QString& strErrore);

    // ---- Estimates and other documents ----
    QString DBGetCantiereMaterialeDaCaricare(const QString& strIdCant);
    QString DBGetPreventivoData(const QString& strId);
    BOOL DBGetPreventivoConf(const QString& strId);
    QString DBGetPreventivoIdCant(const QString& strId);
    QString DBGetPreventivoElNome(const QString& strId);
    // The estimate strIdEscluso left out (empty: none).
    QString DBGetCantiereScontoPreventivi(const QString& strIdCant, const QString& strIdEscluso = QString());
    int DBUpdatePreventivoElOrdinam(const QString& strId, const QString& strOrdinam);
    int DBUpdateSALOrdinam(const QString& strId, const QString& strOrdinam);
    int DBUpdateDDTVenElOrdinam(const QString& strId, const QString& strOrdinam);
    QString DBGetCantiereImponibileFattAcqS(const QString& strIdCant);
    bool DBUpdateDDTAcqIdFattura(const QString& strIdDdt, const QString& strIdFattura);
    double DBGetArticoloLastPrezzoAcq(const QString& strIdArt);
    double DBGetArticoloLastScontoAcq(const QString& strIdArt);
    int DBFindDDTAcqEl(const QString& strIdDdt, const QString& strTesto);
    int DBFindDDTVenEl(const QString& strIdDdt, const QString& strTesto);
    QString DBGetTipoPagNome(const QString& strId);
    QString DBGetNotaAccrClienteNome(const QString& strId);

    // ---- Sales invoices (FATTUREV, FATTUREVEL) ----
    QString DBGetFatturaVCod(const QString& strId);
    QString DBGetFatturaVData(const QString& strId);
    QString DBGetFatturaVScontoU(const QString& strId);
    QString DBGetFatturaVIvaSup(const QString& strId);
    QString DBGetFatturaVSpese(const QString& strId);
    QString DBGetFatturaVTotale(const QString& strId);
    QString DBGetFatturaVIdCl(const QString& strId);
    QString DBGetFatturaVIdCant(const QString& strId);
    BOOL DBGetFatturaVStampaD(const QString& strId);
    QString DBGetFatturaAcqCod(const QString& strId);
    QString DBGetFatturaVId(const QString& strCod);
    QString DBGetFatturaVClienteNome(const QString& strId);
    QString DBGetFatturaVNotaAccrId(const QString& strId);
    QString DBGetFatturaVPagamenti(const QString& strId, const QString& strIdEscluso);
    QString DBGetFatturaVResiduo(const QString& strId);
    COleDateTime DBGetFatturaVLastPagEffetuato(const QString& strId);
    QString DBGetFatturaVLastCod();
    int DBUpdateFatturaVElOrdinam(const QString& strId, const QString& strOrdinam);
    QString DBGetFatturaVElId(const QString& strNome, const QString& strIdFattura);
    QString DBGetFatturaVElQuantita(const QString& strId, int nTipo);
    // The documents that name a sales invoice (its credit notes and payments), one usage line
    // each; "" when none. An invoice they name is not deleted.
    QString DBGetFatturaVDocumentiCollegati(const QString& strId);
    // The payments that name a purchase invoice, likewise.
    QString DBGetFatturaAcqDocumentiCollegati(const QString& strId);
    int DBFindFatturaVEl(const QString& strIdFattura, const QString& strTesto);

    // ---- Articles (ARTICOLI, CATEGOR) ----
    QString DBGetArticoloCod(const QString& strId);
    QString DBGetArticoloNome(const QString& strId);
    QString DBGetArticoloCosto(const QString& strId);
    QString DBGetArticoloBarcode(const QString& strId);
    QString DBGetArticoloPrezzo1(const QString& strId);
    QString DBGetArticoloPrezzo2(const QString& strId);
    QString DBGetArticoloPrezzo3(const QString& strId);
    QString DBGetArticoloIva(const QString& strId);
    QString DBGetArticoloMisura(const QString& strId);
    QString DBGetCategorAbrev(const QString& strId);
    double DBGetArticoloRicarico(const QString& strId);
    double DBGetArticoloRicarIng(const QString& strId);
    double DBGetArticoloRicarTre(const QString& strId);
    QString DBGetArticoloId(const QString& strCod);
    QString DBGetArticoloIdByNome(const QString& strNome);
    QString DBUpdateArticoloPrezzi(const QString& strId);
    QString DBGetArticoloLastPreventivo(const QString& strId);
    QString DBGetArticoloLastFatturaV(const QString& strId);
    QString DBGetArticoloLastFatturaVProv(const QString& strId);
    QString DBGetArticoloLastDDTVen(const QString& strId);
    QString DBGetArticoloLastMagazzino(const QString& strId);
    QString DBGetArticoloLastDDTAcq(const QString& strId);

protected:
    // Stock plumbing: sums that tell a failure apart from a quantity, and the row recompute.
    bool DBSumCarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                      const QString& strAnno, double& total);
    bool DBSumScarichi(const QString& strIdCant, const QString& strIdArt, const QString& strDal,
                       const QString& strAnno, double& total);
    int DBUpdateMagazzinoQuantita(const QString& strIdCant, const QString& strIdArt, bool bCarico);
    int DBUpdateMagazzinoLoop(const QString& sql, const QString& strIdCant, bool bCarico);
    bool DBMagazzinoSitoValido(const QString& strIdCant);
    // Works of a site or client: progress rows, confirmed estimate articles, less extra discounts.
    QString DBGetClienteLavori(const QString& strId, bool bPercentuale);
    QString DBGetCantiereLavori(const QString& strId, bool bPercentuale);
    double DBGetArticoloRicarica(const QString& strField, const QString& strId);

public:
};
