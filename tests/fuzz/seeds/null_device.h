// One device on the null graphics back end for the whole fuzz process.
#pragma once
#include "platform/gfx/d3d9.h"

namespace qelfuzz {

plat::Device9* NullDevice();

} // namespace qelfuzz
