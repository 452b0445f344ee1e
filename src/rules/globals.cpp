// Program-wide globals of the game rules and data tables.
#include "rules/client_log.h"

int g_nLogFile = -1;
