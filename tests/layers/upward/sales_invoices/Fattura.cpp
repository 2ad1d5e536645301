// a window folder may include those below it in the chain
#include "clients_suppliers/DlgCliente.h"
#include "sites/DlgCantiere.h"
