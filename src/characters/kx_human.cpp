// KXHuman construction.
#include "characters/kx_human.h"

KXHuman::KXHuman(int32_t nValue) : KXObject(nValue) {}

KXHuman::~KXHuman() = default;
