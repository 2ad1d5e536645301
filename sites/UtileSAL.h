// The profit of a site and what it still has to collect, from the figures of its progress
// statement. A plain computation, apart from the window that shows it.
#pragma once

struct FigureUtileSAL
{
    double T = 0;  // total of the works
    double F = 0;  // works done so far
    double M = 0;  // labour cost of the works
    double MO = 0; // labour cost of the works done so far
    double C = 0;  // material cost of the estimates' articles
    double MT = 0; // material brought to the site
    double DV = 0; // material sold from the site by delivery notes
    double NA = 0; // estimated material not yet bought
    double SF = 0; // service purchase invoices of the site
    double S = 0;  // the site's extra discount
    double FT = 0; // invoiced, before tax
    double FI = 0; // invoiced with tax
    double PF = 0; // payments of the invoices
    double NC = 0; // credit notes against the invoices, with VAT
    double RA = 0; // withholdings of the invoices, which the client does not pay to the firm
    double RN = 0; // withholdings on the labour the credit notes credited, which they do not give back
    double PC = 0; // advances on the site
    bool bConCostiMagazzino = false;
    bool bCostiMatNA = false;
};

struct UtileSAL
{
    double dUtileOggi = 0;
    double dUtileFine = 0;
    double dDaPrendereFatture = 0;
    double dDaPrendereCantiere = 0;
    double dDaPrendere = 0;
};

UtileSAL CalcolaUtileSAL(const FigureUtileSAL& f);
