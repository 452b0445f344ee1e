// The normal-map shaders are not built in yet: the path reports it cannot create them.
#include "models/normal_map.h"

const uint32_t* BumpShaderTokens(int) {
    return nullptr;
}
