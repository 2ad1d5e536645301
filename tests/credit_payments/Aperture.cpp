// The windows these tests open in a folder above the one they drive.
#include "support/AperturePerIlProgramma.h"

#include "credit_payments/AperturePagamenti.h"
#include "sites/ApertureCantieri.h"

namespace {

[[maybe_unused]] const bool registrate =
    AperturePerIlProgramma({RegistraApertureCantieri, RegistraAperturePagamenti});

} // namespace
