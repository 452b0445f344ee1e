// The rider, back-piece and statue placement rules of the character drawing.
#include "characters/kx_human_draw.h"

// Pure placement arithmetic: each result depends only on the arguments and constant tables, and no
// character or device is touched. The rider rule works in layers, from a base per mount class,
// through a change for rider kind 40, to a last correction per mount class, so the order of the
// steps decides the numbers. The back-piece rule goes from fixed answers per face code to this
// table, indexed by kind row and part 2 mesh column, and then to overrides per item. Statue facing
// is a search over pairs of cells.
const float BackPieceOffsets[kBackPieceRows][kBackPieceColumns] = {
    {0.09f, 0.08f, 0.06f, 0.07f, 0.08f, 0.08f, 0.08f, 0.065f, 0.065f, 0.055f, 0.055f, 0.01f, 0.08f, 0.0f, 0.02f,
     0.01f, 0.01f, 0.035f, 0.1f, 0.03f},
    {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.08f, 0.1f, 0.1f, 0.1f, 0.11f, 0.1f, 0.08f, 0.09f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f,
     0.1f, 0.08f},
    {0.08f, 0.06f, 0.05f, 0.07f, 0.05f, 0.08f, 0.08f, 0.05f, 0.0f, 0.11f, 0.08f, 0.06f, 0.055f, 0.0f, 0.0f, 0.0f, 0.0f,
     0.0f, 0.1f, 0.01f},
    {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.08f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f,
     0.08f},
};

ModelPlacement ComputeRiderPlacement(int32_t nMountClass, float f, int32_t nMountPart0Mesh, int32_t nMountPart1Mesh,
                                     int32_t nModelKind, float fScale) {
    // Offsets grow with the mount factor and the scale is its inverse: f = 2 gives a = -0.74, s =
    // 0.5, c = 0.4.
    ModelPlacement p{-0.37f * f, 1.0f / f, 0.2f * f};
    switch (nMountClass) {
    case 20: p = {(nMountPart0Mesh == 7 ? 0.5f : 0.25f) * f, 1.0f / f, -0.1f * f}; break;
    case 25: p = {-0.35f * f, 1.0f / f, -0.1f * f}; break;
    case 28: p = {-0.2f * f, 1.0f / f, 0.1f * f}; break;
    case 29:
        if (nMountPart0Mesh == 1 || nMountPart0Mesh == 4) {
            p.a = -0.1f * f;
            p.c = -0.6f * f;
        } else {
            p = {-0.37f * f, 1.0f / f, -0.6f * f};
        }
        break;
    default: break;
    }
    if (nModelKind == 40) {
        // For f = 1 and fScale = 1.3 this gives s = 1 and a = 0.25 / 1.45, about 0.172; the class
        // 20 correction below then lowers a to about 0.072.
        if (nMountClass == 20 && nMountPart0Mesh != 7) {
            p.s = fScale / 1.3f;
            p.a = p.a / 1.45f;
        } else if (nMountClass == 20) {
            p.s = fScale * 1.7f;
        } else {
            p.s = fScale;
            p.a = p.a + 0.05f;
        }
    }
    // Must stay ahead of the plain class 29 case, which would otherwise catch it. It replaces a
    // and s, even those set for kind 40, while c stays at -0.6 * f. The corrections after it are
    // added without the mount factor.
    if (nMountClass == 29 && nMountPart1Mesh == 5) {
        p.a = -0.2f;
        p.s = 1.0f / f;
    } else if (nMountClass == 48) {
        p.a -= 0.8f, p.c += 0.2f;
    } else if (nMountClass == 49) {
        p.a -= 0.2f, p.c -= 0.2f;
    } else if (nMountClass == 51) {
        p.a += 0.2f, p.c += 0.2f;
    } else if (nMountClass == 59) {
        p.a += 0.9f, p.c -= 0.8f;
    } else if (nMountClass == 50) {
        p.a -= 0.5f, p.c -= 0.3f;
    } else if (nMountClass == 29) {
        p.a += 0.1f;
    } else if (nMountClass == 20) {
        p.a -= 0.1f, p.c -= 0.5f;
    }
    return p;
}

ModelPlacement ComputeBackPiecePlacement(int32_t nFaceCode, int32_t nSkeletonClass, int32_t nModelKind,
                                         int32_t nPart2Mesh, int32_t nCode) {
    switch (nFaceCode) {
    case 22:
    case 23: return {0.07f, 1.2f, -0.2f};
    case 24: return {0.0f, 1.2f, 0.0f};
    case 25: return {0.01f, 1.0f, 0.05f};
    case 26: return {0.07f, 1.2f, 0.05f};
    default: break;
    }
    ModelPlacement p{0.0f, nSkeletonClass == 1 ? 0.9f : 1.0f, 0.0f};
    int32_t r = 0;
    switch (nModelKind) {
    case 2:
    case 38: r = 1; break;
    case 4: r = 2; break;
    case 8: r = 3; break;
    case 25:
    case 26:
    case 33:
    // -1 means no table row, which leads to the fallback offset 0.08.
    case 40: r = -1; break;
    default: r = 0; break;
    }
    // Meshes 40 to 59 share the columns of 0 to 19. Kind 4 with mesh 43 reads row 2, column 3,
    // which is 0.07; mesh 60 folds to 20, past the last column, and gets 0.08.
    const int32_t k = nPart2Mesh >= 40 ? nPart2Mesh - 40 : nPart2Mesh;
    p.a = r >= 0 && r < kBackPieceRows && k >= 0 && k < kBackPieceColumns ? BackPieceOffsets[r][k] : 0.08f;
    // Item overrides come after the table lookup and replace a and c; the scale chosen from the
    // skeleton class stays.
    if (nCode >= 3197 && nCode <= 3199) {
        p.a = 0.11f;
        p.c = 0.05f;
    } else if (nCode == 573 || nCode == 1767 || nCode == 1770) {
        p.a = 0.15f;
        p.c = 0.05f;
    }
    return p;
}

float StatueYawDegrees(int32_t nX, int32_t nZ) {
    struct Row {
        int32_t x1, z1, x2, z2;
        float fYaw;
    };
    static const Row aRows[] = {
        {1224, 1975, 1225, 1976, -5.0f},  {1216, 1968, 1217, 1969, 300.0f}, {1207, 1988, 1206, 1987, 320.0f},
        {1189, 1955, 1188, 1954, 280.0f}, {1240, 2006, 1239, 2005, 0.0f},   {1082, 2126, 1081, 2125, 110.0f},
        {1074, 2119, 1073, 2118, 170.0f}, {1108, 2142, 1107, 2141, 100.0f}, {1095, 2107, 1094, 2106, 140.0f},
        {1060, 2090, 1059, 2089, 190.0f},
    };
    for (const Row& r : aRows) {
        // Each row names two whole cells, not ranges: (1225, 1976) matches the first row, but the
        // mix (1224, 1976) matches nothing and faces 0.
        if ((nX == r.x1 && nZ == r.z1) || (nX == r.x2 && nZ == r.z2)) {
            return r.fYaw;
        }
    }
    return 0.0f;
}
