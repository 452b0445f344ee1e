// Program-wide globals of the interface controls.
#include "ui/cursor.h"

SCursor* g_pCursor = nullptr;
