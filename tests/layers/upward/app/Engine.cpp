#include "main/DlgArchivi.h"
