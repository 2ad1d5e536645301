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

std::vector<ImponibileIva> Righe(const std::vector<double>& aliquote, const std::vector<double>& imponibili)
{
    std::vector<ImponibileIva> righe;
    righe.reserve(aliquote.size() + 1);
    for (size_t i = 0; i < aliquote.size(); ++i)
        righe.push_back({aliquote[i], i < imponibili.size() ? imponibili[i] : 0.0});
    return righe;
}

} // namespace

std::vector<ImponibileIva> ImponibiliIvaRipartiti(const std::vector<double>& aliquote,
                                                  const std::vector<double>& imponibili, double dD)
{
    std::vector<ImponibileIva> righe = Righe(aliquote, imponibili);
    const double base = Base(righe, -1);
    if (dD == 0 || base <= 0 || (dD < 0 && Cent(-dD) > Cent(base)))
        return ImponibiliIva(aliquote, imponibili, dD, aliquote.empty() ? 0.0 : aliquote.front());
    Ripartisci(righe, dD, base, -1);
    for (ImponibileIva& r : righe)
        r.dImponibile = Cent(r.dImponibile);
    return righe;
}

std::vector<ImponibileIva> ImponibiliIva(const std::vector<double>& aliquote, const std::vector<double>& imponibili,
                                         double dD, double dV)
{
    std::vector<ImponibileIva> righe = Righe(aliquote, imponibili);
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

double IvaDellaRiga(const ImponibileIva& r)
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
        I += IvaDellaRiga(r);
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

// Estimate: the extra rate of its box (a 0 in it takes the first rate), no expenses.
const RegolaTotali kTotaliPreventivo{RegolaTotali::Ulteriore, false, false, true, false};
// Sales invoice and delivery note: the box's rate; discount and expenses carry VAT while the lines
// do. The delivery note's empty box takes the first rate that is not 0.
const RegolaTotali kTotaliFatturaVendita{RegolaTotali::Ulteriore, true, false, false, true};
const RegolaTotali kTotaliDdtVendita{RegolaTotali::Ulteriore, true, false, false, true, true};
// Commission invoice: no rate box; its discount goes over the lines' rates by their share of the
// taxable amount, each rate's VAT at the cent. Its "expenses" box is the Enasarco rate.
const RegolaTotali kTotaliFatturaProvvigioni{RegolaTotali::Ripartita, false, false, false, false};
// Credit note: the expenses are given back less, as the discount.
const RegolaTotali kTotaliNotaAccredito{RegolaTotali::Ulteriore, true, true, false, true};
// The purchase documents follow the supplier's document: spread over the rates.
const RegolaTotali kTotaliDdtAcquisto{RegolaTotali::Ripartita, true, false, false, false};
const RegolaTotali kTotaliFatturaAcqServizi{RegolaTotali::Ripartita, true, false, false, false};
const RegolaTotali kTotaliFatturaAcquisto{RegolaTotali::Ripartita, false, false, false, false};

namespace {

// The lines' first rate, or by the rule the first other than 0 (0 without lines).
double PrimaAliquota(const ImportiDocumento& d, const RegolaTotali& regola)
{
    double dPrima = d.aliquote.empty() ? 0.0 : d.aliquote.front();
    if (regola.bPrimaNonNulla)
        for (auto it = d.aliquote.rbegin(); it != d.aliquote.rend(); ++it)
            if (*it != 0) dPrima = *it;
    return dPrima;
}

// The extra-rate box counts as empty (a rule may take a 0 in it as empty).
bool AliquotaVuota(const ImportiDocumento& d, const RegolaTotali& regola)
{
    return regola.bZeroComeVuota ? StrToDouble(d.strAliquota) == 0 : d.strAliquota.trimmed().isEmpty();
}

} // namespace

double AliquotaUlteriore(const ImportiDocumento& d, const RegolaTotali& regola)
{
    switch (regola.nAliquota) {
    case RegolaTotali::Ulteriore:
        return AliquotaVuota(d, regola) ? PrimaAliquota(d, regola) : StrToDouble(d.strAliquota);
    case RegolaTotali::Ripartita:
        break;
    }
    return 0;
}

TotaliDocumento CalcolaTotali(const ImportiDocumento& d, const RegolaTotali& regola)
{
    TotaliDocumento t;
    const double dSpese = regola.bSpese ? d.dSpese : 0.0;
    const double D = regola.bSpeseInMeno ? -(d.dSconto + dSpese) : dSpese - d.dSconto;
    if (regola.nAliquota == RegolaTotali::Ulteriore) {
        // The box's rate stands until a discount or expenses come into an empty box.
        t.dAliquota = StrToDouble(d.strAliquota);
        if (AliquotaVuota(d, regola) && (d.dSconto != 0 || dSpese != 0)) {
            t.dAliquota = AliquotaUlteriore(d, regola);
            t.bAliquotaProposta = true;
        }
    } else {
        t.dAliquota = AliquotaUlteriore(d, regola);
    }
    double dIvaLinee = 0;
    for (const ImponibileIva& r : ImponibiliIva(d.aliquote, d.imponibili, 0, 0))
        dIvaLinee += IvaDellaRiga(r);
    // Summed unrounded, as the lines add up, and the sum at the cent.
    double dSomma = D;
    for (size_t i = 0; i < d.aliquote.size() && i < d.imponibili.size(); ++i)
        dSomma += d.imponibili[i];
    const bool bPiega = D != 0 && !(regola.bIvaSoloConRighe && Cent(dIvaLinee) <= 0);
    const double dPiegato = bPiega ? D : 0.0;
    t.righe = regola.nAliquota == RegolaTotali::Ripartita ? ImponibiliIvaRipartiti(d.aliquote, d.imponibili, dPiegato)
                                                          : ImponibiliIva(d.aliquote, d.imponibili, dPiegato, t.dAliquota);
    double I = 0;
    for (const ImponibileIva& r : t.righe)
        I += IvaDellaRiga(r);
    t.dImponibile = Cent(dSomma);
    t.dIva = Cent(I);
    t.dTotale = Cent(t.dImponibile + t.dIva);
    return t;
}

TotaliDocumento TotaliFatturaAcquisto(const std::vector<ImponibileIva>& righeNote, double dSconto)
{
    ImportiDocumento d;
    for (const ImponibileIva& r : righeNote) {
        size_t k = 0;
        while (k < d.aliquote.size() && d.aliquote[k] != r.dAliquota)
            ++k;
        if (k == d.aliquote.size()) {
            d.aliquote.push_back(r.dAliquota);
            d.imponibili.push_back(0);
        }
        d.imponibili[k] = Cent(d.imponibili[k] + r.dImponibile);
    }
    d.dSconto = dSconto;
    return CalcolaTotali(d, kTotaliFatturaAcquisto);
}

double SommaAlCentesimo(double dSomma, double dImporto)
{
    return Cent(dSomma + Cent(dImporto));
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
