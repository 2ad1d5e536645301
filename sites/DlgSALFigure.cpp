// The figures of the progress statement: the sums of its two lists, the site's costs and the
// profit they leave.
#include "DlgSAL.h"

#include "UtileSAL.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/ConteggiDocumento.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"

namespace {

bool Numero(const QString& s)
{
    return !s.isEmpty() && IsNumber(s);
}

// A figure's value; a text that is not a number counts as 0.
double Valore(const QString& s)
{
    return Numero(s) ? StrToDouble(s) : 0;
}

} // namespace

void DlgSAL::CalcolaTotaliSAL()
{
    QS_ListCtrl* l = m_pListaSAL;
    double T = 0, F = 0, M = 0, MO = 0, C = 0;
    const int n = l->GetItemCount();
    for (int i = 0; i < n; ++i) {
        // A row whose total or balance is no number is left out; the rows below still count.
        const QString strTotale = l->GetItemText(i, ColTotale);
        const QString strSaldo = l->GetItemText(i, ColSaldoSal);
        if (!Numero(strTotale) || !Numero(strSaldo)) continue;
        // Each row as it shows, at the cent: the sum the site archive reads too.
        T = SommaAlCentesimo(T, StrToDouble(strTotale));
        F = SommaAlCentesimo(F, StrToDouble(strSaldo));
        const QString strCosto = l->GetItemText(i, ColCosto);
        if (!Numero(strCosto)) continue;
        // Each row's cost once at the cent (in full, and for the part done), as the invoices and
        // the site's stock count it.
        const double costo = StrToDouble(strCosto);
        const double q = StrToDouble(l->GetItemText(i, ColQuantita));
        if (!RigaPreventivo(i)) {
            M = SommaAlCentesimo(M, CostoRiga(costo, 0, q));
            MO = SommaAlCentesimo(MO, CostoRiga(costo, 0, q * StrToDouble(l->GetItemText(i, ColSal)) / 100));
        } else {
            C = SommaAlCentesimo(C, CostoRiga(costo, 0, q));
        }
    }
    m_strCostoMOOggi = FormatMoney(MO);
    m_strCostoMO = FormatMoney(M);
    m_strCostoMateriale = FormatMoney(C);
    m_strTotale = FormatMoney(T);
    m_strFatto = FormatMoney(F);
}

void DlgSAL::CalcolaTotaliPagamenti()
{
    QS_ListCtrl* l = m_pListaPag;
    double TP = 0, FT = 0, IV = 0, PF = 0, PC = 0;
    const int n = l->GetItemCount();
    for (int i = 0; i < n; ++i) {
        if (l->GetItemText(i, PagDescrizione).isEmpty()) break;
        const QString strImporto = l->GetItemText(i, PagImporto);
        if (!Numero(strImporto)) continue;
        const double x = StrToDouble(strImporto);
        TP += x;
        const QString strIva = l->GetItemText(i, PagIva);
        if (Numero(strIva)) {
            FT += x;
            IV += StrToDouble(strIva);
            const QString strPagato = l->GetItemText(i, PagFattura);
            if (Numero(strPagato)) PF += StrToDouble(strPagato);
        } else {
            PC += x;
        }
    }
    m_strFatturato = FormatMoney(FT);
    m_strFattureIva = FormatMoney(IV + FT);
    m_strPagFatture = FormatMoney(PF);
    m_strPagCantiere = FormatMoney(PC);
    m_strTotalePag = FormatMoney(TP);
    ScriviControlli();
}

void DlgSAL::CaricaCosti()
{
    // A refused read ("-1", a money text never) has said why in its box: no figure.
    const auto figura = [](const QString& letto) {
        return letto == QLatin1String("-1") ? QString() : FormatNumber(letto, 2);
    };
    const QString& s = m_strIDCantiere;
    m_strCostoGiacenza = figura(theApp.DBGetMagazzinoValore(s));
    m_strMagazzinoTotale = figura(theApp.DBGetMagazzinoCostoDoc(s, QString(), QString()));
    m_strDDTVendita = figura(theApp.DBGetDDTVenImportoDaCantiere(s));
    m_strMaterialeNA = figura(theApp.DBGetCantiereMaterialeDaCaricare(s));
    m_strServiziFatturati = figura(theApp.DBGetCantiereImponibileFattAcqS(s));
}

void DlgSAL::CalcolaUtile()
{
    FigureUtileSAL f;
    f.T = Valore(m_strTotale);
    f.F = Valore(m_strFatto);
    f.M = Valore(m_strCostoMO);
    f.MO = Valore(m_strCostoMOOggi);
    f.C = Valore(m_strCostoMateriale);
    f.MT = Valore(m_strMagazzinoTotale);
    f.DV = Valore(m_strDDTVendita);
    f.NA = Valore(m_strMaterialeNA);
    f.SF = Valore(m_strServiziFatturati);
    f.S = Valore(m_strScontoU);
    f.FT = Valore(m_strFatturato);
    f.FI = Valore(m_strFattureIva);
    f.PF = Valore(m_strPagFatture);
    f.NC = Valore(m_strNoteAccredito);
    f.RA = m_dRitenute;
    f.RN = m_dRitenuteAccreditate;
    f.PC = Valore(m_strPagCantiere);
    f.bConCostiMagazzino = m_bUtileConCostiMagazzino != 0;
    f.bCostiMatNA = m_bCostiMatNA != 0;
    const UtileSAL u = CalcolaUtileSAL(f);

    const COLORREF rosso = RGB(255, 0, 0);
    const COLORREF verde = RGB(0, 255, 0);
    m_strUtileOggi = FormatMoney(u.dUtileOggi);
    m_strUtileFine = FormatMoney(u.dUtileFine);
    m_lblUtileOggi->SetTextColor(u.dUtileOggi < 0 ? rosso : verde).SetText(m_strUtileOggi);
    m_lblUtileFine->SetTextColor(u.dUtileFine < 0 ? rosso : verde).SetText(m_strUtileFine);
    m_strDaPrendereFatture = FormatMoney(u.dDaPrendereFatture);
    m_strDaPrendereCantiere = FormatMoney(u.dDaPrendereCantiere);
    m_strDaPrendere = FormatMoney(u.dDaPrendere);
    m_lblDaPrendere->SetTextColor(u.dDaPrendere > 10 ? rosso : verde).SetText(m_strDaPrendere);
    ScriviControlli();
}
