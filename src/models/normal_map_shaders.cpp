// The built-in code of the normal-map shaders (token arrays made at build time from our assembler sources).
#include "models/normal_map.h"

extern const uint32_t g_aTokens_bumpvs1[];
extern const uint32_t g_aTokens_bumpvs2[];
extern const uint32_t g_aTokens_bumpvs3[];
extern const uint32_t g_aTokens_bumpvs4[];
extern const uint32_t g_aTokens_bumpps[];

const uint32_t* BumpShaderTokens(int nShader) {
    switch (nShader) {
    case 0:
        return g_aTokens_bumpps;
    case 1:
        return g_aTokens_bumpvs1;
    case 2:
        return g_aTokens_bumpvs2;
    case 3:
        return g_aTokens_bumpvs3;
    case 4:
        return g_aTokens_bumpvs4;
    default:
        return nullptr;
    }
}
