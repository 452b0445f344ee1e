// The model size table, the costume and wing-motion tables and the small character rules around them.
#include "characters/kx_human_tables.h"

#include <algorithm>
#include <cstring>

#include "characters/character_values.h"
#include "characters/kx_human.h"
#include "core/scene_interface.h"
#include "models/model_kind_tables.h"
#include "models/skeleton_frame.h"
#include "packs/settings.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"

namespace {

// One size for the model types nFirst to nLast, both included. The rows below cover 0 to 58
// without overlap; entries beyond keep the zero fill, and with overlapping rows the later one
// would win.
struct SizeRow {
    int16_t nFirst;
    int16_t nLast;
    float fWidth;
    float fHeight;
};

// Model types 0..99; single types are rows of one.
constexpr SizeRow kSizeRows[] = {
    {0, 1, 0.4f, 2.0f},   {3, 3, 0.4f, 2.0f},   {12, 12, 0.4f, 2.0f},  {2, 2, 0.5f, 2.0f},   {4, 4, 0.5f, 2.0f},
    {5, 5, 0.4f, 2.5f},   {6, 6, 0.7f, 1.0f},   {7, 7, 1.0f, 2.0f},    {8, 8, 0.7f, 2.0f},   {10, 10, 0.7f, 2.0f},
    {9, 9, 0.7f, 3.2f},   {11, 11, 1.0f, 2.5f}, {13, 13, 1.5f, 5.0f},  {14, 14, 1.6f, 5.0f}, {15, 19, 1.0f, 1.0f},
    {20, 20, 1.2f, 2.2f}, {39, 39, 1.2f, 2.2f}, {21, 21, 0.45f, 0.9f}, {22, 22, 0.4f, 1.3f}, {23, 23, 2.5f, 1.5f},
    {24, 24, 0.4f, 1.0f}, {25, 25, 0.7f, 1.0f}, {28, 29, 0.7f, 1.0f},  {26, 26, 0.6f, 2.5f}, {27, 27, 0.8f, 1.0f},
    {40, 40, 0.8f, 1.0f}, {30, 30, 1.4f, 1.2f}, {31, 31, 1.8f, 1.5f},  {32, 32, 0.5f, 0.2f}, {33, 33, 1.0f, 2.5f},
    {34, 34, 2.0f, 2.0f}, {35, 35, 1.8f, 1.8f}, {36, 36, 2.0f, 1.8f},  {37, 37, 1.0f, 1.0f}, {38, 38, 1.0f, 1.8f},
    {41, 41, 2.9f, 2.5f}, {42, 42, 1.4f, 3.0f}, {43, 43, 1.4f, 3.2f},  {44, 45, 0.4f, 3.5f}, {46, 46, 0.4f, 2.1f},
    {47, 47, 0.4f, 2.8f}, {48, 48, 0.4f, 2.5f}, {49, 51, 0.4f, 2.0f},  {52, 52, 0.4f, 1.0f}, {53, 58, 1.0f, 1.0f},
};

// Spreads the rows over ModelSizeTable as its one static instance is constructed; the row {15,
// 19}, for example, writes five entries.
struct ModelSizeFiller {
    ModelSizeFiller() {
        for (const SizeRow& r : kSizeRows) {
            for (int n = r.nFirst; n <= r.nLast; ++n) {
                // Nothing checks n here, so nLast of a new row must stay below kModelSizeEntries.
                ModelSizeTable[n][0] = r.fWidth;
                ModelSizeTable[n][1] = r.fHeight;
            }
        }
    }
};

constexpr int32_t kChatBubbleShortText = 40;

} // namespace

// Column 0 is the width and column 1 the height. The constructors of static objects in other
// translation units may run before the filler and would then read zeros.
float ModelSizeTable[kModelSizeEntries][2] = {};
// Constructed before main, after the zero fill above (same translation unit, declared later).
static const ModelSizeFiller s_ModelSizeFiller;

const CostumeEntry g_aCostumeTable[kCostumeEntries] = {
    {56, 206, 7634, 277}, {57, 225, 7635, 276}, {58, 226, 7636, 279}, {59, 227, 7637, 277}, {60, 244, 7638, 278},
    {61, 245, 7639, 280}, {62, 307, 7640, 279}, {63, 396, 7641, 279}, {64, 22, 7642, 277},  {66, 23, 7643, 280},
    {68, 24, 7644, 276},  {70, 25, 7645, 277},  {71, 32, 7646, 278},
};

const WingMotionEntry g_aWingMotionTable[kWingMotionEntries] = {
    {4084, 423}, {4085, 424}, {4086, 425}, {4087, 426}, {4088, 427}, {4089, 428},
};

// The search compares the full 32-bit code, so a value outside the 16-bit range finds nothing. The
// result points into the constant table.
const CostumeEntry* FindCostumeEntry(int32_t nItemCode) {
    for (const CostumeEntry& r : g_aCostumeTable) {
        if (r.m_nItemCode == nItemCode) {
            return &r;
        }
    }
    return nullptr;
}

const WingMotionEntry* FindWingMotionEntry(int32_t nItemCode) {
    for (const WingMotionEntry& r : g_aWingMotionTable) {
        if (r.m_nItemCode == nItemCode) {
            return &r;
        }
    }
    return nullptr;
}

int32_t PetAptitudeTotal(const ItemSlot& rPet) {
    const uint8_t* pBytes = GetPetData(rPet);
    int32_t nSum = 0;
    for (int k = 0; k < 5; ++k) {
        nSum += GetPetAptitudePercent(pBytes, k);
    }
    return 2 * nSum;
}

uint32_t GetLevelColour(int32_t nLevel) {
    const KXHuman* pOwn = GetCurrentOwnCharacter();
    if (pOwn == nullptr) {
        return 0xFFFFFFFFu;
    }
    int32_t nOwn = pOwn->m_Score.m_nLevel;
    // Tier 2 counts as 400 levels more: an own level of 50 compares as 450, so level 430 shows
    // grey and level 460 red.
    if (pOwn->GetEvolutionTier() == 2) {
        nOwn += 400;
    }
    const int32_t d = nLevel - nOwn;
    if (d <= -20) {
        return 0xFFA0A0A0u;
    }
    if (d > 9) {
        return 0xFFFF5050u;
    }
    return 0xFFFFFFFFu;
}

int32_t GetLabelStyle() {
    const int nValue = GetSettings().m_nMobLevel;
    // The setting's 0 and 3 both give style 2, while 1 gives 0 and 2 gives 1.
    return nValue == 0 ? 2 : nValue - 1;
}

bool IsFightTarget(const KXHuman& rHuman) {
    return rHuman.m_nValue >= kFirstNonPlayerId && !rHuman.IsPeacefulNpc() && rHuman.m_szShopTitle[0] == '\0';
}

bool HasGroundHugFlag(int32_t nModelType) {
    const AttachmentTilt* pTilt = FindAttachmentTilt(nModelType);
    return pTilt != nullptr && pTilt->m_bCharacterFlag != 0;
}

bool IsDollAuraItem(int32_t nItemCode) {
    int nIndex = 0;
    bool bSecondSet = false;
    // The index is read only after DollItemIndex succeeds, so the 0 it starts with is not judged.
    // Indexes 4, 14 and 28 pass; bSecondSet is needed for the call alone.
    return DollItemIndex(nItemCode, &nIndex, &bSecondSet) && (nIndex % 10 == 4 || nIndex % 10 == 8);
}

void KXHuman::SetExtraMountParts(int32_t nLevel) {
    if (IsRemoved()) {
        return;
    }
    m_asMountPart[0] = 90;
    for (int i = 1; i < 6; ++i) {
        m_asMountPart[i] = 0;
    }
    // The clamp keeps the level in 0 to 15 before it is narrowed to a byte: 20 gives 15 and -1
    // gives 0. A nonzero setting turns this glow off.
    m_acMountPartGlow[0] = GetSettings().m_nNewMountGlow != 0 ? 0 : uint8_t(std::clamp(nLevel, 0, 15));
    m_acMountPartGlow[1] = 0;
    m_acMountPartGlow[2] = 0;
}

// Takes either a costume's item code or a plain look code and returns the look to wear. Item 7634
// is remembered and gives look 206; a later call with 206 finds no entry and returns it unchanged.
int32_t KXHuman::SetCostumeItem(int32_t nLookCode, bool bForce) {
    if (IsRemoved()) {
        return nLookCode;
    }
    if (const CostumeEntry* pEntry = FindCostumeEntry(nLookCode)) {
        m_sCostumeItem = int16_t(nLookCode);
        return pEntry->m_nLookCode;
    }
    const CostumeEntry* pCurrent = m_sCostumeItem != 0 ? FindCostumeEntry(m_sCostumeItem) : nullptr;
    // A look that matches the remembered costume keeps it, so passing 206 back after item 7634
    // does not take the costume off. Another look, or bForce, does.
    if (bForce || pCurrent == nullptr || pCurrent->m_nLookCode != nLookCode) {
        m_sCostumeItem = 0;
    }
    return nLookCode;
}

// Without a costume the caller's array is left as it was, so it must be filled beforehand. With
// one, entries 0 to 11 are replaced and 12 to 15 stay.
void KXHuman::GetCostumePart(int16_t asPart[16]) const {
    // The range check comes before the item table lookup, which therefore sees codes 1 to 9999
    // only.
    if (IsRemoved() || m_sCostumeItem < 1 || m_sCostumeItem > 9999) {
        return;
    }
    const ItemDef& rDef = GetItemDef(m_sCostumeItem);
    asPart[0] = rDef.m_nMeshNumber;
    asPart[1] = rDef.m_nTextureNumber;
    for (int i = 2; i < 12; ++i) {
        asPart[i] = 0;
    }
}

// Returns the width and writes the height if asked. 40 bytes of text give 260 by 30 and 41 give
// 256 by 40; null text counts as empty and is 20 wide. For a removed character the height is not
// written.
int32_t KXHuman::GetChatBubbleSize(const char* szText, int32_t* pnHeight) const {
    if (IsRemoved()) {
        return 0;
    }
    const int32_t n = szText != nullptr ? int32_t(std::strlen(szText)) : 0;
    const bool bShort = n <= kChatBubbleShortText;
    if (pnHeight != nullptr) {
        *pnHeight = bShort ? 30 : 40;
    }
    return bShort ? 6 * n + 20 : 256;
}
