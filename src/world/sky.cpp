// KXSky.
#include "world/sky.h"

KXSky::KXSky() = default;

KXSky::~KXSky() = default;
