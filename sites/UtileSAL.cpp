/*
 * Turns a site's figures into its profit today and at the end of the works, and into what is left
 * to collect, on the invoices and on work not yet invoiced.
 */
#include "UtileSAL.h"

#include "app/Incassi.h"

UtileSAL CalcolaUtileSAL(const FigureUtileSAL& f)
{
    double A = 0;
    double B = 0;
    if (f.bConCostiMagazzino) {
        // The services bought stand for the labour when they exceed it, else the labour left.
        A = f.SF > f.M ? f.SF : f.M - f.SF;
        B = f.SF > f.MO ? f.SF : f.MO - f.SF;
        const double dMateriale = f.MT - f.DV + (f.bCostiMatNA ? f.NA : 0);
        A += dMateriale;
        B += dMateriale;
    } else {
        A = f.M + f.C;
        B = f.MO + f.C;
    }
    UtileSAL u;
    u.dUtileOggi = f.F - (B + f.S);
    u.dUtileFine = f.T - (A + f.S);
    u.dDaPrendereFatture = DaIncassare(ContoFattura{f.FI, f.RA, f.NC, f.PF, f.RN});
    // Works of 1000 less advances of 200 and a discount of 50 make 750: with 500 invoiced 250 is
    // left, with 800 invoiced nothing, not a negative amount.
    const double E = f.F - (f.PC + f.S);
    u.dDaPrendereCantiere = E <= f.FT ? 0 : E - f.FT;
    u.dDaPrendere = u.dDaPrendereCantiere + u.dDaPrendereFatture;
    return u;
}
