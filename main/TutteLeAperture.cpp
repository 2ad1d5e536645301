/*
 * Calls seven registration functions in turn, one for each folder whose header is included here; a
 * further folder with openings to register needs both its include and its call.
 */
#include "TutteLeAperture.h"

#include "certificates/ApertureCertificati.h"
#include "credit_payments/AperturePagamenti.h"
#include "estimates/AperturePreventivi.h"
#include "purchases/ApertureAcquisti.h"
#include "sales_delivery/ApertureDdtVendite.h"
#include "sales_invoices/ApertureFatture.h"
#include "sites/ApertureCantieri.h"

void RegistraTutteLeAperture()
{
    RegistraApertureCantieri();
    RegistraApertureAcquisti();
    RegistraApertureDdtVendite();
    RegistraAperturePagamenti();
    RegistraApertureFatture();
    RegistraAperturePreventivi();
    RegistraApertureCertificati();
}
