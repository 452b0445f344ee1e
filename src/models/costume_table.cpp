// The costume and mount lookups of a skinned model's parts: the fixed costume table by costume type, the
// numbered costumes (type 1000 on) found on disk, and the fixed files of the mount model.
#include <cstdio>
#include <cstring>

#include "models/skinned_model.h"
#include "platform/base/file.h"
#include "render/render_device.h"
#include "render/texture_manager.h"

namespace {

// Turns a costume type into the mesh and picture names of one body part per call. GetCostumeFiles
// finds the type's row in a fixed table and builds or edits the two names, while types from 1000
// on go to GetNumberedCostumeFiles, which requires the mesh on disk. The part is no argument: it
// comes from m_nCostumePart, which calls that build names move on from 1 to 6 and round again, so
// parts must be asked for in order. Both buffers need kPartNameSize characters and keep the
// caller's names where no costume applies. GetMountFiles stands apart and does not use the part
// counter.
enum class CostumeKind { None, Standard, Shifted, PerPart, Editing };

// The defaults describe "no costume", so a row needs to give only the fields it changes. szPicture
// is kept as a bare pointer and must point to text that outlives the row, such as a literal.
struct CostumeRow {
    CostumeKind eKind = CostumeKind::None;
    const char* szPrefix = "ch01";
    int nCostume = 0;
    int nPicture = 1;                // picture number, when szPicture is null
    const char* szPicture = nullptr; // a picture named outright
};

CostumeRow Standard(const char* szPrefix, int nCostume, int nPicture = 1) {
    return CostumeRow{CostumeKind::Standard, szPrefix, nCostume, nPicture, nullptr};
}
CostumeRow Named(const char* szPrefix, int nCostume, const char* szPicture) {
    return CostumeRow{CostumeKind::Standard, szPrefix, nCostume, 1, szPicture};
}

// Single types are matched first, then the ranges, which leave gaps for them. Types in neither,
// such as 0 and 100, end in a row of kind None.
CostumeRow FindCostumeRow(int t) {
    auto In = [t](int a, int b) { return t >= a && t <= b; };
    switch (t) {
    case -1:
        return Standard("ch01", 115);
    case 1:
        // The 61 holds for parts 1 and 2 only; GetCostumeFiles replaces it for the others.
        return CostumeRow{CostumeKind::PerPart, "ch02", 61};
    case 2:
    case 4:
        // These two have no files of their own in the table; the names the caller passes in are
        // changed instead.
        return CostumeRow{CostumeKind::Editing};
    case 3:
        return Named("ch02", 90, "mesh\\SpiderCos.qet");
    case 5:
        return CostumeRow{CostumeKind::PerPart, "ch02", 17};
    case 6:
        return Standard("ch01", 95);
    case 7:
        return CostumeRow{CostumeKind::PerPart, "ch02", 97};
    case 8:
        return Named("ch02", 96, "mesh\\RedSanta.qet");
    case 9:
        return Named("ch02", 96, "mesh\\WhiteSanta.qet");
    case 10:
        return Named("ch02", 94, "mesh\\PurpleRudol.qet");
    case 11:
        return Named("ch02", 94, "mesh\\BlueRudol.qet");
    case 12:
        return Named("ch02", 95, "mesh\\BlackPolice.qes");
    case 13:
        return Named("ch02", 95, "mesh\\WhitePolice.qes");
    case 34:
        return Named("ch02", 95, "mesh\\GreenPolice.qes");
    case 14:
        return Named("ch01", 89, "mesh\\DeathCos2.qes");
    case 15:
        return Named("ch02", 89, "mesh\\DeathCos.qes");
    case 16:
        return Standard("ch01", 99);
    case 17:
        return Standard("ch01", 100);
    case 18:
        return Standard("ch01", 101);
    case 19:
        // Types 19, 20, 128 and 129 share the meshes of costume 103 and differ only in the picture
        // number, 1 to 4.
        return Standard("ch01", 103, 1);
    case 20:
        return Standard("ch01", 103, 2);
    case 21:
    case 22:
        return Standard("ch01", 102);
    case 23:
        return Standard("ch01", 104);
    case 24:
        return Standard("ch01", 106);
    case 25:
        return Standard("ch01", 105);
    case 55:
        return Standard("ch01", 151);
    case 56:
        return Standard("ch01", 152);
    case 91:
        return Standard("ch01", 190);
    case 92:
        return Standard("ch01", 191);
    case 122:
        return Standard("ch01", 115);
    case 124:
        return Standard("ch01", 117);
    case 128:
        return Standard("ch01", 103, 3);
    case 129:
        return Standard("ch01", 103, 4);
    case 143:
        return Standard("ch02", 101, 2);
    case 146:
        return Standard("ch02", 101, 3);
    case 144:
        return Standard("ch02", 100, 2);
    case 145:
        return Standard("ch02", 100, 3);
    case 147:
        return Standard("ch02", 102, 2);
    case 148:
        return Standard("ch01", 122, 2);
    case 149:
        return Standard("ch01", 164);
    case 150:
        return Standard("ch01", 166);
    case 151:
        return Named("ch01", 127, "mesh\\ch0101208.qes");
    case 152:
        return Named("ch01", 127, "mesh\\ch0101209.qes");
    case 153:
        return Named("ch01", 127, "mesh\\ch0101210.qes");
    case 154:
        return Named("ch01", 161, "mesh\\ch0101213.qes");
    case 155:
        return Named("ch01", 151, "mesh\\ch0101214.qes");
    case 160:
        return Standard("ch01", 116);
    case 123:
    case 125:
    case 126:
    case 127:
        // Type 124 is not of this kind, hence the exception: 123 gives 134, and 125, 126 and 127
        // follow with 135, 136 and 137.
        return CostumeRow{CostumeKind::Shifted, "ch01", t == 123 ? 134 : t + 10};
    case 156:
    case 157:
    case 158:
    case 159:
        // Types 156..159 become costumes 104..107.
        return CostumeRow{CostumeKind::Shifted, "ch02", t - 52};
    default:
        break;
    }
    // From here on the costume is the type plus a fixed shift per range, which changes where the
    // costume numbers jump: 33 gives 114, but 35 gives 118.
    if (In(26, 33))
        return Standard("ch01", t + 81);
    if (In(35, 50))
        return Standard("ch01", t + 83);
    if (In(51, 54))
        return Standard("ch01", t + 87);
    if (In(57, 67))
        return Standard("ch01", t + 97);
    if (In(68, 90))
        return Standard("ch01", t + 98);
    if (In(93, 99) || In(101, 116))
        return Standard("ch01", t + 100);
    if (In(117, 121))
        return Standard("ch01", t + 104);
    // The last two ranges use the other prefix and shift downwards: 130 gives 100 and 134 gives
    // 108.
    if (In(130, 133))
        return Standard("ch02", t - 30);
    if (In(134, 142))
        return Standard("ch02", t - 26);
    return CostumeRow{};
}

// "mesh\" + prefix + two digits + costume (two digits below 100) + extension.
void CostumeName(char* szOut, const char* szPrefix, int nPart, int nCostume, const char* szExt) {
    // Part 2 of costume 95 gives "mesh\ch010295.msh", and of costume 115 "mesh\ch0102115.msh".
    // Both formats take the same arguments.
    std::snprintf(szOut, kPartNameSize, nCostume < 100 ? "mesh\\%s%02d%02d%s" : "mesh\\%s%02d%03d%s", szPrefix, nPart,
                  nCostume, szExt);
}

bool StartsWith(const char* sz, const char* szPrefix) {
    return std::strncmp(sz, szPrefix, std::strlen(szPrefix)) == 0;
}

// Sets the character k places from the end (1 is the last); names too short are left alone.
void SetFromEnd(char* sz, size_t k, char c) {
    const size_t n = std::strlen(sz);
    // k must be at least 1, as 0 would overwrite the terminating zero.
    if (k <= n) {
        sz[n - k] = c;
    }
}

// Counts from the end of a name with a two-digit costume and a three-letter extension: place 9 is
// the last digit of the prefix, places 6 and 5 are the costume. "mesh\ch020215.msh" becomes
// "mesh\ch010231.msh".
void EditCostume2(char* sz) {
    if (std::strlen(sz) < 9) {
        return;
    }
    // The longer prefixes come first, since part 01 also matches the shorter ones below. It gets
    // costume 30, the other parts 31.
    if (StartsWith(sz, "mesh\\ch0101") || StartsWith(sz, "mesh\\ch0201")) {
        SetFromEnd(sz, 9, '1');
        SetFromEnd(sz, 6, '3');
        SetFromEnd(sz, 5, '0');
    } else if (StartsWith(sz, "mesh\\ch01") || StartsWith(sz, "mesh\\ch02")) {
        SetFromEnd(sz, 9, '1');
        SetFromEnd(sz, 6, '3');
        SetFromEnd(sz, 5, '1');
    }
}

// Moves both names to costume 37 of ch01. They are edited separately because only the picture may
// also change its part.
void EditCostume4(char* szPicture, char* szMesh) {
    auto Three = [](char* sz) {
        SetFromEnd(sz, 9, '1');
        SetFromEnd(sz, 6, '3');
        SetFromEnd(sz, 5, '7');
    };
    if (std::strlen(szPicture) >= 9) {
        if (StartsWith(szPicture, "mesh\\ch0101") || StartsWith(szPicture, "mesh\\ch0201")) {
            Three(szPicture);
        } else if (StartsWith(szPicture, "mesh\\ch0102") || StartsWith(szPicture, "mesh\\ch0202")) {
            Three(szPicture);
            // Place 7 is the last digit of the part, so part 2 borrows the picture of part 1:
            // "mesh\ch020215.qes" becomes "mesh\ch010137.qes", while its mesh stays with part 02.
            SetFromEnd(szPicture, 7, '1');
        } else if (StartsWith(szPicture, "mesh\\ch01") || StartsWith(szPicture, "mesh\\ch02")) {
            Three(szPicture);
        }
    }
    if (std::strlen(szMesh) >= 9 && (StartsWith(szMesh, "mesh\\ch01") || StartsWith(szMesh, "mesh\\ch02"))) {
        Three(szMesh);
    }
}

} // namespace

void SkinnedModel::GetCostumeFiles(int32_t nCostumeType, char* szPicture, char* szMesh) {
    // Type 1042 is the numbered costume 42. The part counter is moved on over there.
    if (nCostumeType >= 1000) {
        GetNumberedCostumeFiles(nCostumeType - 1000, szPicture, szMesh);
        return;
    }
    const CostumeRow row = FindCostumeRow(nCostumeType);
    const int p = m_nCostumePart;
    // Matters only for picture names built from a Standard row; named pictures bring their own
    // extension and the other kinds fix theirs below.
    const char* szExt = (nCostumeType >= 1 && nCostumeType <= 11) ? ".qet" : ".qes";
    switch (row.eKind) {
    case CostumeKind::None:
        // Leaves both names and the part counter as they were, as does the editing kind below.
        return;
    case CostumeKind::Editing:
        if (nCostumeType == 2) {
            EditCostume2(szPicture);
            EditCostume2(szMesh);
        } else {
            EditCostume4(szPicture, szMesh);
        }
        return;
    case CostumeKind::Standard:
        // Each part has its own mesh, but all parts share one picture, either named outright or
        // built from the picture number.
        CostumeName(szMesh, row.szPrefix, p, row.nCostume, ".msh");
        if (row.szPicture != nullptr) {
            std::snprintf(szPicture, kPartNameSize, "%s", row.szPicture);
        } else {
            CostumeName(szPicture, row.szPrefix, row.nPicture, row.nCostume, szExt);
        }
        break;
    case CostumeKind::Shifted:
        // Meshes are taken one part further on: part 1 uses mesh 02, part 5 uses 06, and part 6
        // stays at 06. Part 1 uses picture 02 and the others 03.
        CostumeName(szMesh, row.szPrefix, p < 6 ? p + 1 : 6, row.nCostume, ".msh");
        CostumeName(szPicture, row.szPrefix, p == 1 ? 2 : 3, row.nCostume, ".qes");
        break;
    case CostumeKind::PerPart: {
        // For type 1, parts 1 and 2 use costume 61 and parts 3 to 6 use 57.
        const int nCostume = nCostumeType == 1 ? (p <= 2 ? 61 : 57) : row.nCostume;
        CostumeName(szMesh, row.szPrefix, p, nCostume, ".msh");
        // Part 2 of type 5 has its own mesh but wears the picture of part 1.
        if (nCostumeType == 5 && p == 2) {
            CostumeName(szPicture, row.szPrefix, 1, nCostume, ".qet");
        } else {
            CostumeName(szPicture, row.szPrefix, p, nCostume, ".qet");
        }
        break;
    }
    }
    // Moves to the next part, with 6 going back to 1. It comes after the names are built, which
    // used the old value.
    m_nCostumePart = p % 6 + 1;
}

void SkinnedModel::GetNumberedCostumeFiles(int32_t nNumber, char* szPicture, char* szMesh) {
    const int p = m_nCostumePart;
    // Moved on before the file test, so that a part without a mesh does not hold up the parts
    // after it.
    m_nCostumePart = p % 6 + 1;
    char szCandidate[32];
    std::snprintf(szCandidate, sizeof(szCandidate), "mesh\\ch01%02d%03d.msh", p, nNumber);
    // Without a mesh on disk the part keeps both names the caller passed in.
    if (!plat::FileExists(szCandidate)) {
        return;
    }
    char szPic[32];
    std::snprintf(szPic, sizeof(szPic), "mesh\\ch0101%03d.qes", nNumber);
    TextureManager* pTextures = g_pRenderDevice != nullptr ? g_pRenderDevice->m_pTextureManager.get() : nullptr;
    // The picture of part 01 is preferred for all parts. If it is not found, or there is no
    // texture manager, the part's own is used: number 42, part 3 takes "mesh\ch0101042.qes" or
    // else "mesh\ch0103042.qes".
    if (pTextures == nullptr || pTextures->FindModelTexture(szPic) < 0) {
        std::snprintf(szPic, sizeof(szPic), "mesh\\ch01%02d%03d.qes", p, nNumber);
    }
    // Both names are written only now, so the caller never gets a new mesh with an old picture.
    std::snprintf(szMesh, kPartNameSize, "%s", szCandidate);
    std::snprintf(szPicture, kPartNameSize, "%s", szPic);
}

void SkinnedModel::GetMountFiles(char* szPicture, char* szMesh) {
    std::snprintf(szMesh, kPartNameSize, "%s", "mesh\\newmt.msh");
    // The picture number of part 0 serves as the colour here. 0 and 1 have their own files, and
    // any other value, negative ones included, takes the third.
    const int16_t nColor = int16_t(m_aParts[0].m_wPicture);
    const char* szPic = nColor == 0   ? "mesh\\newmtB000.qes"
                        : nColor == 1 ? "mesh\\newmtR000.qes"
                                      : "mesh\\newmtW000.qes";
    std::snprintf(szPicture, kPartNameSize, "%s", szPic);
}
