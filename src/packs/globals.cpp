// Program-wide globals of packs, settings and language.
#include "packs/language.h"

int g_nSelectedLanguage = 1;
