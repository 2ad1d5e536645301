/*
 * Works out prices, discounts, numbers and remainders for billing from plain values, with no state
 * between calls. Figures are rounded before they are compared or subtracted, money at the cent and
 * quantities at three decimals, so binary noise cannot tip a decision. The results go back to the
 * caller, which applies them.
 */
#include "RegoleFatturazione.h"

#include "ContiMagazzino.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

double Cent(double x)
{
    return RoundDouble(x, 2);
}

// The discount that brings the price P down to the minimum M, cut (not rounded) at two decimals
// so that the net price stays at or above the minimum.
double ScontoMassimo(double P, double M)
{
    // With P 30 and M 20 the discount is 33.3333, cut to 33.33, which leaves 20.001; 33.34 would
    // leave 19.998. The 1e-6 keeps a whole hundredth from falling to the one below through binary
    // noise.
    const double s = RoundDouble(100.0 - M * 100.0 / P, 4);
    return std::floor(s * 100.0 + 1e-6) / 100.0;
}

} // namespace

EsitoPrezzoMinimo GuardiaPrezzoMinimo(double P, double S, double M)
{
    EsitoPrezzoMinimo e;
    e.dPrezzo = P;
    e.dSconto = S;
    // The price is tested before its discount. With M 80, a price of 70 becomes 80 without
    // discount; a price of 100 less 30 % nets 70 and keeps its price with the discount cut to 20.
    if (Cent(P) < Cent(M)) {
        e.nEsito = EsitoPrezzoMinimo::PrezzoSotto;
        e.dPrezzo = Cent(M);
        e.dSconto = 0;
    } else if (Cent(P - P * S / 100.0) < Cent(M)) {
        e.nEsito = EsitoPrezzoMinimo::ScontoSotto;
        // ScontoMassimo divides by P, hence the test.
        e.dSconto = P > 0 ? ScontoMassimo(P, M) : 0;
    }
    return e;
}

QString MessaggioPrezzoSotto(const QString& digitato, double M)
{
    return QStringLiteral("ATTENZIONE: prezzo non consentito\n%1 è sotto il prezzo minimo di questa riga, %2 "
                          "(i prezzi si contano al centesimo): la riga prende il minimo.")
        .arg(digitato.trimmed(), FormatMoney(Cent(M)));
}

double PrezzoProposto(double dPrezzo)
{
    return std::max(dPrezzo, 0.0);
}

double CostoRiga(double P, double S, double Q)
{
    return Cent(Q * PrezzoNetto(P, S));
}

bool StessoNumeroDocumento(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.isEmpty() || y.isEmpty()) return false;
    if (IsDigits(x) && IsDigits(y)) {
        // Leading zeros aside, digit by digit: no length limit.
        auto senzaZeri = [](const QString& s) {
            int i = 0;
            // The last digit is never skipped, so "000" becomes "0" and equals "0".
            while (i + 1 < s.size() && s.at(i) == QLatin1Char('0'))
                ++i;
            return s.mid(i);
        };
        return senzaZeri(x) == senzaZeri(y);
    }
    return x.compare(y, Qt::CaseInsensitive) == 0;
}

QString ProssimoNumero(bool bTrovato, const QString& strUltimo, const QString& strPrimo, const char* szFormato)
{
    if (!bTrovato) return strPrimo;
    if (!IsNumber(strUltimo)) return QString();
    // szFormato must take exactly one unsigned. The 4 in "%04u" is a minimum width: after "9999"
    // comes "10000".
    return QString::asprintf(szFormato, unsigned(StrToInt(strUltimo) + 1));
}

SceltaDaFatturare RigheDaFatturare(const std::vector<qlonglong>& righe,
                                   const std::vector<RigaGiaFatturata>& fatturate)
{
    SceltaDaFatturare s;
    const std::set<qlonglong> mie(righe.begin(), righe.end());
    std::set<qlonglong> nominate;
    for (const RigaGiaFatturata& f : fatturate) {
        if (!mie.count(f.nIDRiga)) continue;
        nominate.insert(f.nIDRiga);
        if (!s.fatture.contains(f.strFattura)) s.fatture << f.strFattura;
    }
    for (qlonglong r : righe)
        if (!nominate.count(r)) s.righe.push_back(r);
    return s;
}

bool TotaleFatturaAmmesso(double dTotale)
{
    return Cent(dTotale) >= 0;
}

double ScontoCantiereResiduo(double dScontoCantiere, double dScontiPresi)
{
    // The difference is rounded again because subtracting two cent values can bring binary noise
    // back.
    return std::max(0.0, Cent(Cent(dScontoCantiere) - Cent(dScontiPresi)));
}

double QuantitaSALResidua(double dQuantita, double dPercentuale, double dFatturata)
{
    // 10 units at 33.333 % make 3.333 done; with 1.5 billed, 1.833 remain. The result is not held
    // at 0, so overbilling shows as a negative figure.
    const double dFatta = RoundDouble(dQuantita * dPercentuale / 100.0, 3);
    return RoundDouble(dFatta - RoundDouble(dFatturata, 3), 3);
}
