// The archive windows a document editor opens (clients, articles, services, sites), for the
// variant of each kind of document.
#pragma once

#include "documents/FinestreDocumento.h"

FinestreDocumento FinestreAnagrafiche();
