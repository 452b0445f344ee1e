// Other players' magic dolls: the doll number of a character entering view, and which dolls are drawn.
#pragma once
#include <cstdint>

class KXHuman;

// Called for every character that enters view with its name and look item code.
void SetDollNumber(KXHuman* pHuman, const char* szName, int32_t nLookCode);
