#include "ConteggiDocumento.h"

#include "NumberText.h"

#include <cmath>
#include <cstdlib>

namespace {

double Cent(double x)
{
    return RoundDouble(x, 2);
}

// Half a cent: amounts at the cent compared as reals.
constexpr double kMezzoCent = 0.005;

// The taxable amount of the rows with some, row k left out.
double Base(const std::vector<ImponibileIva>& righe, int k)
{
    double base = 0;
    for (size_t i = 0; i < righe.size(); ++i)
        if (int(i) != k && righe[i].dImponibile > 0) base += righe[i].dImponibile;
    return base;
}

// Adds dImporto (at the cent) to the rows with a taxable amount, row k left out, each by its share
// of `base`; rounded on the running sum, so the shares add up to the amount to the cent.
void Ripartisci(std::vector<ImponibileIva>& righe, double dImporto, double base, int k)
{
    const double daRipartire = Cent(dImporto);
    double cumulata = 0, assegnato = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
        if (int(i) == k || righe[i].dImponibile <= 0) continue;
        cumulata += righe[i].dImponibile;
        const double fin = Cent(daRipartire * cumulata / base);
        righe[i].dImponibile += fin - assegnato;
        assegnato = fin;
    }
}

} // namespace

std::vector<ImponibileIva> ImponibiliIva(const std::vector<double>& aliquote, const std::vector<double>& imponibili,
                                         double dD, double dV)
{
    std::vector<ImponibileIva> righe;
    righe.reserve(aliquote.size() + 1);
    for (size_t i = 0; i < aliquote.size(); ++i)
        righe.push_back({aliquote[i], i < imponibili.size() ? imponibili[i] : 0.0});
    if (dV == kAliquotaRipartita) {
        const double base = Base(righe, -1);
        if (dD != 0 && base > 0 && (dD > 0 || Cent(-dD) <= Cent(base))) {
            Ripartisci(righe, dD, base, -1);
            for (ImponibileIva& r : righe)
                r.dImponibile = Cent(r.dImponibile);
            return righe;
        }
        dV = aliquote.empty() ? 0.0 : aliquote.front();
    }
    int k = -1; // the row of rate dV
    for (size_t i = 0; i < aliquote.size() && k < 0; ++i)
        if (aliquote[i] == dV) k = int(i);
    double resto = dD; // what still goes into the row of rate dV
    if (dD < 0) {
        double sconto = -dD;
        if (k >= 0) {
            const double qui = std::min(sconto, std::max(0.0, righe[size_t(k)].dImponibile));
            righe[size_t(k)].dImponibile -= qui;
            sconto -= qui;
        }
        // What the row of rate dV cannot take, the others take by their share of the lines.
        const double base = Base(righe, k);
        if (sconto > 0 && base > 0 && Cent(sconto) <= Cent(base)) {
            Ripartisci(righe, -sconto, base, k);
            sconto = 0;
        } else if (k >= 0) {
            righe[size_t(k)].dImponibile -= sconto;
            sconto = 0;
        }
        resto = -sconto;
    } else if (k >= 0) {
        righe[size_t(k)].dImponibile += dD;
        resto = 0;
    }
    if (resto != 0) righe.push_back({dV, resto});
    for (ImponibileIva& r : righe)
        r.dImponibile = Cent(r.dImponibile);
    return righe;
}

double ImpostaRiga(const ImponibileIva& r)
{
    return Cent(r.dImponibile * r.dAliquota / 100.0);
}

double TotaleDocumento(const std::vector<double>& aliquote, const std::vector<double>& imponibili, double dD,
                       double dV, bool bIvaSuD)
{
    double T = dD;
    for (size_t i = 0; i < aliquote.size() && i < imponibili.size(); ++i)
        T += imponibili[i];
    double I = 0;
    for (const ImponibileIva& r : ImponibiliIva(aliquote, imponibili, bIvaSuD ? dD : 0.0, dV))
        I += ImpostaRiga(r);
    return Cent(T) + Cent(I);
}

double ScontoArrotondato(const std::vector<double>& aliquote, const std::vector<double>& imponibili, double dS,
                         double dE, double dV)
{
    const auto totale = [&](long long nCent) { return TotaleDocumento(aliquote, imponibili, dE - nCent / 100.0, dV); };
    // The discount in cents as it reads (1,005 is 1,01), the rounding of every amount.
    const long long nDa = std::llround(RoundDouble(dS, 2) * 100.0);
    const double dTotale = totale(nDa);
    const double dObiettivo = std::floor(dTotale + kMezzoCent);
    if (dTotale - dObiettivo < kMezzoCent) return dS;
    // A discount one cent smaller would leave a whole euro behind: the total is already as near
    // to it as the cents allow, and pressing again must not take another euro off.
    if (nDa > 0) {
        const double dEuro = std::ceil(dTotale - kMezzoCent);
        if (dEuro < totale(nDa - 1) - kMezzoCent) return dS;
    }
    // A first guess from the fraction less its VAT, then cent by cent to the smallest discount
    // whose total is not above the whole euro.
    long long n = nDa + std::llround((dTotale - dObiettivo) * 100.0 * 100.0 / (100.0 + dV));
    for (int i = 0; i < 10000 && totale(n) > dObiettivo + kMezzoCent; ++i)
        ++n;
    while (n > nDa && totale(n - 1) <= dObiettivo + kMezzoCent)
        --n;
    return n / 100.0;
}

int GiorniPagamento(const QString& strPagamento)
{
    const QString s = strPagamento.toLower();
    // The first "gg" with a number before it: a word such as "maggio" is no count of days.
    for (int p = s.indexOf(QLatin1String("gg")); p >= 0; p = s.indexOf(QLatin1String("gg"), p + 1)) {
        int fine = p;
        while (fine > 0 && s.at(fine - 1) == QLatin1Char(' '))
            --fine;
        int inizio = fine;
        while (inizio > 0 && s.at(inizio - 1) >= QLatin1Char('0') && s.at(inizio - 1) <= QLatin1Char('9'))
            --inizio;
        if (inizio == fine) continue;
        // A number too long for a count of days reads as none.
        bool ok = false;
        const int giorni = s.mid(inizio, fine - inizio).toInt(&ok);
        return ok ? giorni : 0;
    }
    return 0;
}

QDate DataScadenza(const QDate& data, const QString& strPagamento)
{
    const QString s = strPagamento.toLower();
    if (!data.isValid() || !s.contains(QLatin1String("gg"))) return data;
    const QDate d = data.addDays(GiorniPagamento(s));
    if (!s.contains(QLatin1String("f.m."))) return d;
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QString AliquotaUlterioreCaricata(const QString& strIvaSup, const QString& strScontoU, const QString& strSpese)
{
    if (StrToDouble(strIvaSup) == 0 && StrToDouble(strScontoU) == 0 && StrToDouble(strSpese) == 0) return QString();
    return strIvaSup;
}
