// SkinnedModel: construction, destruction and building the frame tree and the part meshes from the
// skeleton definition, the part table, the fixed substitutions and the costume and mount lookups.
#include "models/skinned_model.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/object_manager.h"
#include "effects/weapon_effects.h"
#include "models/model_kind_tables.h"
#include "models/skeleton_defs.h"
#include "models/skin_mesh.h"
#include "platform/base/file.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

using namespace plat;

namespace {

// Types 247 and 248 are absent from the run that ends at 255. The constructor tests this list only
// for types of 60 and up, so 15 to 19 and 58 make no difference there.
const int32_t g_aListedModelTypes[] = {15,  16,  17,  18,  19,  58,  98,  99,  200, 201, 202, 203, 204, 205, 206, 207,
                                       208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223,
                                       224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                                       240, 241, 242, 243, 244, 245, 246, 249, 250, 251, 252, 253, 254, 255};
// Adding or removing a type fails to compile until this count is changed with it.
static_assert(sizeof(g_aListedModelTypes) / sizeof(g_aListedModelTypes[0]) == 62);

bool StartsWith(const char* sz, const char* szPrefix) {
    return std::strncmp(sz, szPrefix, std::strlen(szPrefix)) == 0;
}

// Null before the render device exists, so callers must test the result; BuildPart then stores
// texture index -1.
TextureManager* Textures() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_pTextureManager.get() : nullptr;
}

// Formats "%s%02d%02d<ext>" into a part name buffer; false (and the buffer emptied) when it does not fit.
bool FormatPartName(char* szOut, const char* szBase, int nA, int nB, const char* szExt) {
    // "%02d" sets a minimum width, not a maximum: number 7 gives "07", but 132 gives "132" and
    // lengthens the name. snprintf returns the length it needed, so a result of kPartNameSize or
    // more means the text was cut.
    const int n = std::snprintf(szOut, kPartNameSize, "%s%02d%02d%s", szBase, nA, nB, szExt);
    if (n < 0 || size_t(n) >= kPartNameSize) {
        szOut[0] = '\0';
        return false;
    }
    return true;
}

// Cuts a longer name without telling the caller. The target must hold kPartNameSize bytes and must
// not overlap the source.
void SetName(char* szOut, const char* szName) {
    std::snprintf(szOut, kPartNameSize, "%s", szName);
}

// The first substitutions of a part that does not share the first picture.
void ApplyFirstSubstitutions(char* szPicture, char* szMesh) {
    // The one case here that changes the picture and keeps the mesh; the branches below keep the
    // picture and change the mesh.
    if (std::strcmp(szMesh, "mesh\\ch010218.msh") == 0 && std::strcmp(szPicture, "mesh\\ch010219.qet") == 0) {
        SetName(szPicture, "mesh\\ch010214.qet");
    } else if (IsSharedMountPicture(szPicture)) {
        SetName(szMesh, "mesh\\mt010131.msh");
    } else if (std::strcmp(szPicture, "mesh\\mt010124.qet") == 0) {
        SetName(szMesh, "mesh\\mt010124.msh");
    } else {
        // Pictures 132 to 137 share the mesh numbered 31: "mesh\mt0101134.qet" keeps its own
        // picture but loads "mesh\mt010131.msh".
        for (int n = 132; n <= 137; ++n) {
            char sz[32];
            std::snprintf(sz, sizeof(sz), "mesh\\mt0101%d.qet", n);
            if (std::strcmp(szPicture, sz) == 0) {
                SetName(szMesh, "mesh\\mt010131.msh");
                break;
            }
        }
    }
}

void ApplySecondSubstitutions(char* szPicture) {
    // The length test comes first so that index 12 is inside the string. In "mesh\ch020413.qet"
    // index 8 is '2', index 10 is the part digit '4' and indexes 11 and 12 are "13", so the
    // picture becomes "mesh\ch010430.qet". Other part digits fall through to the table.
    if (std::strlen(szPicture) > 12 && szPicture[5] == 'c' && szPicture[6] == 'h' && szPicture[8] == '2' &&
        szPicture[11] == '1' && szPicture[12] == '3') {
        if (szPicture[10] == '1') {
            SetName(szPicture, "mesh\\ch010130.qet");
        } else if (szPicture[10] == '4') {
            SetName(szPicture, "mesh\\ch010430.qet");
        } else if (szPicture[10] == '5') {
            SetName(szPicture, "mesh\\ch010530.qet");
        }
    }
    struct Rule {
        const char* szMatch;
        bool bWhole;
        const char* szResult;
    };
    // A rule with bWhole set needs the full name; the rest match by prefix, so "mesh\tr140203.qet"
    // also becomes "mesh\tr130101.qet". The first match ends the search and its result is not
    // matched again, so rules do not chain.
    static const Rule s_aRules[] = {
        {"mesh\\ch020315.qet", true, "mesh\\ch020314.qet"}, {"mesh\\bm010102.qet", true, "mesh\\mi010105.qet"},
        {"mesh\\tr13", false, "mesh\\tr130101.qet"},        {"mesh\\tr14", false, "mesh\\tr130101.qet"},
        {"mesh\\tr15", false, "mesh\\tr130101.qet"},        {"mesh\\tr16", false, "mesh\\tr130101.qet"},
        {"mesh\\tr17", false, "mesh\\tr130101.qet"},        {"mesh\\tr190101", false, "mesh\\tr180101.qet"},
        {"mesh\\tr200101", false, "mesh\\tr180101.qet"},    {"mesh\\tr190102", false, "mesh\\tr180102.qet"},
        {"mesh\\tr200102", false, "mesh\\tr180102.qet"},    {"mesh\\ch010237", false, "mesh\\ch010137.qet"},
        {"mesh\\ch010238", false, "mesh\\ch010138.qet"},    {"mesh\\ch020217", false, "mesh\\ch020117.qet"},
    };
    for (const Rule& r : s_aRules) {
        if (r.bWhole ? std::strcmp(szPicture, r.szMatch) == 0 : StartsWith(szPicture, r.szMatch)) {
            SetName(szPicture, r.szResult);
            return;
        }
    }
}

} // namespace

bool IsListedModelType(int32_t nModelType) {
    for (int32_t n : g_aListedModelTypes) {
        if (n == nModelType) {
            return true;
        }
    }
    return false;
}

// Membership comes from the attachment tilt table: giving a type a tilt entry also makes it an
// extra mount, which stops the constructor from setting its time offset.
bool IsExtraMountModel(int32_t nModelType) {
    return FindAttachmentTilt(nModelType) != nullptr;
}

bool IsSharedMountPicture(const char* szPicture) {
    if (!StartsWith(szPicture, "mesh\\mt0101")) {
        return false;
    }
    // Accepts numbers 170 to 200 except 194, so "mesh\mt0101185.qet" is shared while 194 keeps the
    // mesh name it was formed with.
    for (int n = 170; n <= 200; ++n) {
        if (n == 194) {
            continue;
        }
        char sz[32];
        std::snprintf(sz, sizeof(sz), "mesh\\mt0101%d.qet", n);
        if (std::strcmp(szPicture, sz) == 0) {
            return true;
        }
    }
    return false;
}

SkinnedModel::SkinnedModel(const void* pParts, const void* pGlow, int32_t nModelType, int32_t nVariant,
                           const void* pGlowOverride, int16_t nMirror, int16_t nCostumeType, int32_t bUseAltGlowSet)
    : m_nModelType(nModelType), m_nVariant(nVariant), m_nMirror(nMirror), m_nCostumeType(nCostumeType),
      m_bUseAltGlowSet(bUseAltGlowSet) {
    // The three blocks are optional, but each one given must hold at least as many bytes as the
    // member array it fills, since the size is taken from the member. The contents are copied, so
    // the caller may free the blocks afterwards. No frame exists until Build runs.
    if (pParts != nullptr) {
        std::memcpy(m_aParts, pParts, sizeof(m_aParts));
    }
    if (pGlow != nullptr) {
        std::memcpy(m_aGlow, pGlow, sizeof(m_aGlow));
    }
    if (pGlowOverride != nullptr) {
        std::memcpy(m_aGlowOverride, pGlowOverride, sizeof(m_aGlowOverride));
    }
    D3DXMatrixIdentity(&m_matBase);
    m_fGripOffset = nModelType == 1 ? 0.07f : 0.1f;
    m_Material.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    m_Material.Specular = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    m_Material.Emissive = D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 0.0f};
    if (nModelType >= 60 && !IsExtraMountModel(nModelType) && !IsListedModelType(nModelType)) {
        // Gives 1050 to 1750 in steps of 175, and neighbouring even and odd types share a value:
        // 62 and 63 both shift to 31, 31 % 5 is 1, and (1 + 6) * 175 is 1225.
        m_nTimeOffset = ((nModelType >> 1) % 5 + 6) * 175;
    }
}

void SkinnedModel::DeleteFrames() {
    // A repeated bone id leaves its older frame in the tree only: collect every frame reachable from the
    // root as well as the slots, so none is lost.
    std::vector<SkeletonFrame*> vFrames;
    // An explicit stack replaces recursion. Nothing is deleted during the walk because it reads
    // the links out of the frames themselves. No visited check is made, so the links must form a
    // true tree.
    std::vector<SkeletonFrame*> vStack;
    if (m_pRoot != nullptr) {
        vStack.push_back(m_pRoot);
    }
    while (!vStack.empty()) {
        SkeletonFrame* p = vStack.back();
        vStack.pop_back();
        vFrames.push_back(p);
        if (p->m_pFirstChild != nullptr) {
            vStack.push_back(p->m_pFirstChild);
        }
        if (p->m_pNextSibling != nullptr) {
            vStack.push_back(p->m_pNextSibling);
        }
    }
    // Catches frames held only by a slot, as happens when Build finds no parent for a bone. The
    // search for duplicates keeps a frame that is in both places from being deleted twice.
    for (SkeletonFrame*& rSlot : m_apFrames) {
        if (rSlot != nullptr) {
            bool bSeen = false;
            for (SkeletonFrame* p : vFrames) {
                bSeen = bSeen || p == rSlot;
            }
            if (!bSeen) {
                vFrames.push_back(rSlot);
            }
            rSlot = nullptr;
        }
    }
    for (SkeletonFrame* p : vFrames) {
        delete p;
    }
    // With the root and all slots null, the function can run again, which Build relies on when it
    // is called repeatedly.
    m_pRoot = nullptr;
}

SkinnedModel::~SkinnedModel() {
    DeleteFrames();
    for (int h = 0; h < 2; ++h) {
        if (KXEffectSWSwing* pTrail = m_apTrails[h]) {
            m_apTrails[h] = nullptr;
            // The back pointer is cleared first because an effect that is in a scene can outlive
            // this model until the object manager removes it.
            pTrail->m_pModel = nullptr;
            if (pTrail->GetParent() == nullptr) {
                delete pTrail; // never entered a scene: nothing else owns it
            } else if (g_pObjectManager != nullptr) {
                g_pObjectManager->MarkDead(pTrail);
            }
        }
        // Same ownership rule as for the trails: without a parent the effect is deleted here,
        // otherwise it is handed to the manager.
        if (KXEffectWeaponFx* pFx = m_apWeaponFx[h]) {
            m_apWeaponFx[h] = nullptr;
            pFx->m_pModel = nullptr;
            if (pFx->GetParent() == nullptr) {
                delete pFx;
            } else if (g_pObjectManager != nullptr) {
                g_pObjectManager->MarkDead(pFx);
            }
        }
    }
}

int32_t SkinnedModel::ReleaseMeshes() {
    if (m_pRoot != nullptr) {
        m_pRoot->ReleaseMeshes();
    }
    return 0;
}

void SkinnedModel::SetPosition(float x, float y, float z) {
    m_vPosition = Vector3{x, y, z};
}
void SkinnedModel::SetAngles(float x, float y, float z) {
    m_vAngles = Vector3{x, y, z};
}
void SkinnedModel::SetAngles(const Vector3& v) {
    m_vAngles = v;
}

// Decides from the letters of the skeleton name whether a part takes its picture from part number
// 1. nPart counts from zero, so nPart == 1 is the part written "02" in file names.
bool SkinnedModel::SharesFirstPicture(int32_t nPart) const {
    if (m_nModelType < 0 || m_nModelType >= kSkeletonDefCount) {
        return false;
    }
    const char* sz = g_aSkeletonDefs[m_nModelType].m_szName;
    // Nine characters are needed because index 8 is read below.
    if (std::strlen(sz) < 9) {
        return false;
    }
    const char a = sz[5], b = sz[6], c8 = sz[8];
    if (a == 'g' || a == 'o') {
        return true;
    }
    // For "dr" names the digit at index 8 decides: '1' shares for all parts, '2' only for part
    // index 1.
    if (a == 'd' && b == 'r') {
        return c8 == '1' || (c8 == '2' && nPart == 1);
    }
    if ((a == 'b' && b == 'd') || (a == 'h' && b == 's')) {
        return nPart == 1;
    }
    static const char* const s_aAlways[] = {"be", "bo", "bm", "hy", "sp", "cr", "wb", "wf", "cb", "mi",
                                            "mo", "tw", "tr", "et", "bn", "rc", "fn", "bl", "tg"};
    for (const char* s : s_aAlways) {
        if (a == s[0] && b == s[1]) {
            return true;
        }
    }
    return false;
}

// Rebuilds from nothing: old frames go first, then the bones are linked, then the parts are hung
// on them. After E_FAIL a partial tree may remain; the next Build or the destructor frees it.
int32_t SkinnedModel::Build() {
    m_bPoseReady = 0;
    DeleteFrames();
    if (m_nModelType < 0 || m_nModelType >= kSkeletonDefCount) {
        return E_FAIL;
    }
    m_pRoot = new (std::nothrow) SkeletonFrame(0);
    if (m_pRoot == nullptr) {
        return E_FAIL;
    }
    m_apFrames[0] = m_pRoot;
    m_pRoot->m_pModel = this;
    const SkeletonDef& rDef = g_aSkeletonDefs[m_nModelType];
    for (uint32_t j = 0; rDef.m_pBoneRecords != nullptr && j < rDef.m_nBoneCount; ++j) {
        const BoneRecord& rRecord = rDef.m_pBoneRecords[j];
        if (rRecord.m_uBoneId >= uint32_t(kModelFrameSlots)) {
            WriteLogLine("Skeleton %d: bone id %u out of range\r\n", m_nModelType, rRecord.m_uBoneId);
            continue;
        }
        // A second frame under one id would be unreachable from the slots and lost.
        if (m_apFrames[rRecord.m_uBoneId] != nullptr && m_apFrames[rRecord.m_uBoneId] != m_pRoot) {
            // The exception for the root lets one record with id 0 through. That record then takes
            // slot 0 from the root, so a second id 0 ends up here.
            WriteLogLine("Skeleton %d: bone id %u repeated\r\n", m_nModelType, rRecord.m_uBoneId);
            continue;
        }
        SkeletonFrame* pFrame = new (std::nothrow) SkeletonFrame(int32_t(rRecord.m_uBoneId));
        if (pFrame == nullptr) {
            return E_FAIL;
        }
        pFrame->m_nParentId = rRecord.m_nParentId;
        pFrame->m_pModel = this;
        // A parent of -1 means the root. The search sees only frames already linked, so a parent's
        // record must come before those of its children.
        const int32_t nParent = rRecord.m_nParentId == -1 ? 0 : rRecord.m_nParentId;
        SkeletonFrame* pParent = m_pRoot->FindById(nParent);
        if (rRecord.m_uBoneId == 0) {
            // Bone id 0 takes the slot of the root; the root stays the tree's top.
            m_apFrames[0] = pFrame;
        } else {
            m_apFrames[rRecord.m_uBoneId] = pFrame;
        }
        if (pParent != nullptr) {
            pParent->AddChild(pFrame);
        }
    }
    // The part helpers copy the part table into arrays of 32 entries, so a larger count would
    // index past them.
    if (rDef.m_nPartCount > 32) {
        return E_FAIL;
    }
    // Padded with zeros because BuildPart reads index p + 8, which reaches 39 for the last
    // possible part.
    uint8_t aGlow[64] = {};
    std::memcpy(aGlow, m_aGlow, sizeof(m_aGlow));
    for (int32_t p = 0; p < rDef.m_nPartCount; ++p) {
        if (!BuildPart(p, aGlow)) {
            return E_FAIL;
        }
    }
    m_pRoot->BindMeshBones(m_pRoot);
    return S_OK;
}

// The steps depend on their order, as each one works on the names left by the one before. Both
// buffers must hold kPartNameSize bytes.
SkinnedModel::PartNames SkinnedModel::FormPartNames(int32_t p, char* szPicture, char* szMesh) {
    ModelPart aParts[32] = {};
    // Parts beyond the stored table read as mesh 0 and picture 0 from the zeroed copy.
    std::memcpy(aParts, m_aParts, sizeof(m_aParts));
    const ModelPart* pParts = aParts;
    const SkeletonDef& rDef = g_aSkeletonDefs[m_nModelType];
    const char* szBase = rDef.m_szName;
    const int32_t t = m_nModelType;
    const bool bFixedNumber = t == 45 || t == 46 || t == 53 || t == 54;
    // Variants lie 20 numbers apart: mesh 3 in variant 1 gives 3 + 20 + 1 = 24. The picture adds
    // the low 12 bits of its own word, so 0x1002 adds 2 and gives 26.
    const int n = int(pParts[p].m_wMesh) + 20 * m_nVariant + 1;
    const int nPicture = int(pParts[p].m_wPicture & 0xFFF) + n;
    bool bFits = FormatPartName(szMesh, szBase, p + 1, bFixedNumber ? 1 : n, ".msh");
    // Sharing fixes only the part number at 1; the picture number still follows this part's data,
    // except for type 53. The first substitutions are not applied on this path.
    if (SharesFirstPicture(p)) {
        bFits = bFits && (t == 53 ? FormatPartName(szPicture, szBase, p + 1, 1, ".qet")
                                  : FormatPartName(szPicture, szBase, 1, nPicture, ".qet"));
    } else {
        bFits = bFits && FormatPartName(szPicture, szBase, p + 1, bFixedNumber ? 1 : nPicture, ".qet");
        ApplyFirstSubstitutions(szPicture, szMesh);
    }
    if (m_nCostumeType == 100 && t == 85) {
        GetMountFiles(szPicture, szMesh);
    }
    if (t == 85) {
        int nNumber = 0;
        char cEnd = 0;
        // Runs after the mount lookup so that it sees the final mount picture. From 400 up the
        // mesh takes the picture's number: "mesh\mt0101412.qet" loads "mesh\mt0101412.msh".
        if (std::sscanf(szPicture, "mesh\\mt0101%d.qe%c", &nNumber, &cEnd) == 2 && nNumber >= 400) {
            std::snprintf(szMesh, kPartNameSize, "mesh\\mt0101%d.msh", nNumber);
        }
    }
    ApplySecondSubstitutions(szPicture);
    char szMeshBefore[kPartNameSize];
    // Kept so that the test below can tell whether the costume lookup replaced the mesh.
    std::memcpy(szMeshBefore, szMesh, kPartNameSize);
    if (m_nCostumeType != 0 && m_nCostumeType != 100) {
        GetCostumeFiles(m_nCostumeType, szPicture, szMesh);
    }
    const bool bOrdinary = m_nCostumeType == 0 ||
                           (m_nCostumeType < 1000 && m_nCostumeType != 100 && std::strcmp(szMeshBefore, szMesh) == 0);
    // If the mesh file is missing, parts 1 to 5 of types 0 and 1 fall back to the first number of
    // the variant, 41 for variant 2, provided that file exists. The picture is renamed with it so
    // the two stay a pair.
    if ((t == 0 || t == 1) && bOrdinary && p >= 1 && p <= 5 && !FileExists(szMesh)) {
        char szFallback[kPartNameSize];
        if (FormatPartName(szFallback, szBase, p + 1, 20 * m_nVariant + 1, ".msh") && FileExists(szFallback)) {
            SetName(szMesh, szFallback);
            FormatPartName(szPicture, szBase, p + 1, 20 * m_nVariant + 1, ".qet");
        }
    }
    // A first part with mesh 90 or more stands in for parts whose own mesh is 0. This is tested
    // before the length, so such a part is dropped without a log line.
    if (pParts[0].m_wMesh >= 90 && p != 0 && pParts[p].m_wMesh == 0) {
        return PartNames::Skipped;
    }
    if (!bFits || std::strlen(szMesh) > kMaxSkinMeshKeyLength) {
        return PartNames::TooLong;
    }
    return PartNames::Formed;
}

// One part: its names, its mesh and its frame; false only when an allocation fails.
bool SkinnedModel::BuildPart(int32_t p, const uint8_t* pGlow) {
    const int32_t t = m_nModelType;
    ModelPart aParts[32] = {};
    std::memcpy(aParts, m_aParts, sizeof(m_aParts));
    const ModelPart* pParts = aParts;
    char szMesh[kPartNameSize];
    char szPicture[kPartNameSize];
    const PartNames eNames = FormPartNames(p, szPicture, szMesh);
    if (eNames == PartNames::Skipped) {
        return true;
    }
    // Hand anchors load no mesh file; their frame comes from a table. That is why a mesh name that
    // is too long does not drop them.
    const bool bHandAnchor = t < 19 && (p == 6 || p == 7);
    if (!bHandAnchor && eNames == PartNames::TooLong) {
        WriteLogLine("Skeleton %d: part %d name too long: %s\r\n", t, p + 1, szMesh);
        return true;
    }
    CMesh* pMesh = new (std::nothrow) CMesh(this);
    if (pMesh == nullptr) {
        return false;
    }
    if (std::strcmp(szPicture, "mesh\\LB010101.qet") == 0 || std::strcmp(szPicture, "mesh\\LB010201.qet") == 0) {
        // These few pictures have fixed texture indexes and never reach the texture manager.
        pMesh->m_nTextureIndex = 1840;
    } else if (std::strcmp(szPicture, "mesh\\LB010301.qet") == 0) {
        pMesh->m_nTextureIndex = 1841;
    } else if (std::strcmp(szPicture, "mesh\\LK010101.qet") == 0 || std::strcmp(szPicture, "mesh\\LK010201.qet") == 0) {
        pMesh->m_nTextureIndex = 1842;
    } else if (std::strcmp(szPicture, "mesh\\LK010301.qet") == 0) {
        pMesh->m_nTextureIndex = 1843;
    } else {
        TextureManager* pTextures = Textures();
        pMesh->m_nTextureIndex = pTextures != nullptr ? pTextures->FindModelTexture(szPicture) : -1;
    }
    // Level and kind lie eight bytes apart, so part 2 reads bytes 2 and 10. Both are capped at 15.
    pMesh->m_nGlowLevel = int16_t(pGlow[p] > 15 ? 15 : pGlow[p]);
    pMesh->m_nGlowKind = int16_t(pGlow[p + 8] > 15 ? 15 : pGlow[p + 8]);
    pMesh->m_bAddSignedGlow = ((p == 1 && pParts[1].m_wMesh == 40) || m_nCostumeType != 0) ? 1 : 0;
    pMesh->m_bAltGlowSet = m_bUseAltGlowSet != 0 ? 1 : 0;
    // Applied after the cap, so kinds 116 to 125 get past the limit of 15; other override values
    // are ignored.
    if (p < 8 && m_aGlowOverride[p] >= 116 && m_aGlowOverride[p] <= 125) {
        pMesh->m_nGlowKind = m_aGlowOverride[p];
    }
    SkeletonFrame* pFrame = nullptr;
    if (bHandAnchor) {
        pMesh->m_nParentFrameId = uint32_t(g_aHandFrameIds[t][p - 6]);
        pFrame = m_pRoot->FindById(int32_t(pMesh->m_nParentFrameId));
        if (pFrame != nullptr) {
            // A frame holds one mesh, so a later part with the same frame replaces the earlier
            // one, which must be freed here.
            delete pFrame->m_pMesh;
            pFrame->m_pMesh = pMesh;
            pMesh->AttachWeaponTrails();
        }
    } else {
        // A mesh that fails to load only drops this part; returning true lets Build go on with the
        // rest.
        if (pMesh->Load(szMesh) != 1) {
            delete pMesh;
            return true;
        }
        pFrame = m_pRoot->FindById(int32_t(pMesh->m_nParentFrameId));
        if (pFrame != nullptr) {
            delete pFrame->m_pMesh;
            pFrame->m_pMesh = pMesh;
        }
    }
    // Reached from both branches. Without a frame nothing owns the mesh, so it is freed here,
    // after the log line has read its frame id.
    if (pFrame == nullptr) {
        WriteLogLine("Can't Find Parent Node in ID : %d, MshName : %s\r\n", int(pMesh->m_nParentFrameId), szMesh);
        delete pMesh;
    }
    return true;
}
