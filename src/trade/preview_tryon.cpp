// The shop try-on: the copy-of-self build of the shop slot, the mercenary builds, and their tables.
#include "trade/preview_tryon.h"

#include <cstring>
#include <new>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/model_face_code.h"
#include "mercenaries/mercenaries_services.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "scenes/select_char_messages.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"
#include "trade/skill_fx_preview.h"

namespace {

// Sorts item codes into wings, costumes, skill effects and mercenaries, and builds the matching
// preview. ShowShopPreviewItem is the entry: it passes mercenary items to ShowMercenaryTryOn and
// otherwise shows a picture or a dressed copy of the player. The mercenary and shop slots are used
// one at a time, so each path empties the other slot first. Each slot remembers the shown item, to
// skip a rebuild, and the last failed item, to avoid building it over and over until a reset. The
// mercenary lookups turn an item into an index, then a model code, then a size.
constexpr int32_t kWingSlotBit = 19;
constexpr int32_t kCostumeSlotBit = 12;
constexpr int32_t kMountEquipSlot = 14;
constexpr int32_t kFirstCard = 7700;
constexpr int32_t kOutfitSizeValue = 100;
constexpr int32_t kDollModels = 50;

// Size values of the model codes 7820..7879 and 7950..7979.
constexpr int16_t kDollModelSizes[60] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,   442,  389,  1014, 450,  214,
    324,  967,  368,  2031, 86,   95,   1117, 893,  1009, 466, 2156, 0,    1351, 1962, 16,
    2418, 2060, 3105, 2453, 1939, 3544, 417,  4403, 3435, 190, 2411, 4286, 3110, 3617, 1712,
    6753, 1618, 7276, 2908, 145,  2411, 4286, 3110, 3617, 1712, 6753, 1618, 7276, 2908, 145};
// Indexed by code minus 7950, so 7958 gives 278. An entry of 0 reads the same as a code outside
// the table.
constexpr int16_t kAltModelSizes[30] = {0,  0,  0, 0, 0, 0, 0, 0, 278, 820, 199, 5, 0, 0,   396,
                                        86, 0,  0, 0, 0, 91, 138, 0, 0, 0, 0, 0, 0, 802, 190};

// Codes above 4095 (parts 6, 7 and 15) need their high bits stored apart; the base parts and part
// 12 (4084..4089) fit in 12 bits.
constexpr MercenaryOutfit kOutfits[6] = {
    {{60, 130, 126, 127, 128, 129}, 7886, 7898, 4084, 7892}, {{60, 130, 126, 127, 128, 129}, 7887, 0, 4085, 7893},
    {{60, 130, 126, 127, 128, 129}, 7888, 0, 4086, 7894},    {{60, 130, 126, 127, 128, 129}, 7889, 0, 4087, 7895},
    {{60, 130, 126, 127, 128, 129}, 7890, 0, 4088, 7896},    {{60, 130, 126, 127, 128, 129}, 7891, 0, 4089, 7897},
};

bool IsBaseFaceCode(int32_t n) {
    return (n >= 22 && n <= 25) || n == 32;
}

// BuildSelfCopy uses the scene and the own character without checking them, so this must hold
// before it is called.
bool InOwnField() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField &&
           GetCurrentOwnCharacter() != nullptr;
}

// The selected list character's face code, or 0.
int32_t SelectedListFaceCode() {
    // Without an object manager or a valid selection there is no face to read, and 0 says so.
    if (g_pObjectManager == nullptr || g_pObjectManager->m_bySelectedCharacter >= kCharacterSlotRecords) {
        return 0;
    }
    int16_t sCode = 0;
    const size_t uOffset = kCharListItemsOffset + 160 * size_t(g_pObjectManager->m_bySelectedCharacter);
    static_assert(kCharListItemsOffset + 160 * 4 <= kCharacterListBytes);
    // The list is raw bytes with 160 per character; copying the two bytes out avoids an unaligned
    // read.
    std::memcpy(&sCode, g_pObjectManager->m_abyCharacterList + uOffset, sizeof(sCode));
    return sCode;
}

// The face a player shows when the worn face is one of the shared base faces.
void ApplyFaceRule(CharacterRecord& rCopy) {
    // Tries the code in the face's second effect first, then the face from the character list.
    // Worn face 23 with effect code 0 and list face 130 becomes 130. If the fallback is 0, out of
    // range or itself a base face, the worn code stays.
    const int32_t nFace = rCopy.m_aEquipment[0].m_nItemCode;
    if (!IsBaseFaceCode(nFace)) {
        return;
    }
    int32_t v = rCopy.m_aEquipment[0].m_aEffects[1].m_byCode;
    if (v <= 0 || IsBaseFaceCode(v)) {
        v = SelectedListFaceCode();
    }
    if (v > 0 && v < kItemDefCount && !IsBaseFaceCode(v)) {
        rCopy.m_aEquipment[0].m_nItemCode = int16_t(v);
    }
}

// Returns null only when the allocation fails. The caller takes over the new object and must put
// it in a slot so that it gets released.
PreviewHuman* BuildSelfCopy(int32_t nItem, int32_t nLook) {
    KXHuman* pOwn = GetCurrentOwnCharacter();
    PreviewHuman* pHuman = new (std::nothrow) PreviewHuman(g_pCurrentScene);
    if (pHuman == nullptr) {
        return nullptr;
    }
    pHuman->m_nValue = 0;
    // A copy by value, so removing the mount and changing the face never touch the player's real
    // record.
    CharacterRecord copy = GetOwnCharacterRecord();
    // The worn mount never shows in the shop.
    copy.m_aEquipment[kMountEquipSlot] = ItemSlot{};
    ApplyFaceRule(copy);
    pHuman->m_sFragCount = pOwn->m_sFragCount;
    pHuman->ApplyCharacterRecord(copy);
    // Copies the record's bytes from m_nLevel onwards straight over the score, so the fields there
    // must keep the same order and sizes as HumanScore.
    std::memcpy(&pHuman->m_Score, reinterpret_cast<const uint8_t*>(&copy) + offsetof(CharacterRecord, m_nLevel),
                sizeof(HumanScore));
    // Keeps hit points at 1 or more, even when the player's own are at 0.
    if (pHuman->m_Score.m_nHp < 1) {
        pHuman->m_Score.m_nHp = 1;
    }
    pHuman->SetAnimationSpeed(float(pHuman->m_Score.m_nSize));
    pHuman->SetModelKind(GetModelFaceCode(copy));
    ApplyPreviewBothHands(*pHuman, copy.m_aEquipment[6]);
    pHuman->m_sWingItem = pOwn->m_sWingItem;
    pHuman->m_cWingGlowCode = pOwn->m_cWingGlowCode;
    pHuman->m_sCostumeItem = pOwn->m_sCostumeItem;
    // A look of 0 or more is a skill-effect item, which leaves the worn wing and costume in place.
    // Otherwise the item replaces one of them, and the other stays as worn.
    if (nLook < 0) {
        if (IsWingPreviewItem(nItem)) {
            pHuman->m_sWingItem = int16_t(nItem);
        } else {
            pHuman->m_sCostumeItem = int16_t(nItem);
        }
    }
    pHuman->InitObject();
    pHuman->SetWeaponMeshes(copy.m_aEquipment[6].m_nItemCode, copy.m_aEquipment[7].m_nItemCode);
    DetachPreviewEffects(pHuman);
    pHuman->SetAngle(0.0f, 0.0f, 0.0f);
    pHuman->SetPosition(pOwn->m_fX, pOwn->m_fHeight, pOwn->m_fZ);
    pHuman->HideLabels();
    return pHuman;
}

} // namespace

bool ItemFitsEquipSlot(int32_t nItem, int32_t nBit) {
    // The order of the tests matters: the code is checked before GetItemDef uses it, and the bit
    // before the shift, which is undefined for counts outside the mask's width.
    return IsValidItemCode(nItem) && nBit >= 0 && nBit < 32 && ((GetItemDef(nItem).m_nSlotMask >> nBit) & 1) != 0;
}

bool IsWingPreviewItem(int32_t nItem) {
    return nItem >= 7000 && nItem <= 7499 && ItemFitsEquipSlot(nItem, kWingSlotBit);
}

bool IsCostumePreviewItem(int32_t nItem) {
    return ((nItem >= 4150 && nItem <= 4200) || (nItem >= 4300 && nItem <= 4496)) &&
           ItemFitsEquipSlot(nItem, kCostumeSlotBit);
}

int32_t GetMercenaryCardIndexFor(int32_t nItem, bool bAltModels) {
    // The alternative set has six cards, the other ten: 7707 gives 7 normally and -1 with the
    // alternative models.
    const int32_t nLast = bAltModels ? 7705 : 7709;
    return nItem >= kFirstCard && nItem <= nLast ? nItem - kFirstCard : -1;
}

int32_t GetMercenaryCardIndex(int32_t nItem) {
    return GetMercenaryCardIndexFor(nItem, IsMercenaryAltModelSet());
}

int32_t GetMercenaryOutfitIndex(int32_t nItem) {
    if (nItem >= 436 && nItem <= 441) {
        return nItem - 436;
    }
    if (nItem >= 7750 && nItem <= 7767) {
        // The 18 codes are three runs of the same six outfits, so 7751, 7757 and 7763 all give 1.
        return (nItem - 7750) % 6;
    }
    return -1;
}

bool IsMercenaryPreviewItemFor(int32_t nItem, bool bAltModels) {
    const int32_t nCard = GetMercenaryCardIndexFor(nItem, bAltModels);
    if (nCard >= 0) {
        // Alternative cards 0..5 all have a model code, so only the other set asks for
        // availability.
        return bAltModels || IsDollModelAvailable(nCard, false);
    }
    return GetMercenaryOutfitIndex(nItem) >= 0;
}

bool IsMercenaryPreviewItem(int32_t nItem) {
    return IsMercenaryPreviewItemFor(nItem, IsMercenaryAltModelSet());
}

int32_t GetAltMercenaryModelCode(int32_t n) {
    // Each group of ten numbers has models for its first six only, packed without gaps. n = 23
    // gives 2 * 6 + 3 + 7950 = 7965, n = 26 gives 0, and the highest, 45, gives 7979, the last
    // entry of the size table.
    return n >= 0 && n < kDollModels && n % 10 <= 5 ? (n / 10) * 6 + n % 10 + 7950 : 0;
}

int32_t GetDollModelCode(int32_t n, bool bShiny) {
    if (n < 0 || n >= kDollModels) {
        return 0;
    }
    if (bShiny) {
        // Shiny forms exist for 40..49 only and follow the plain codes: 40 gives 7870, while plain
        // 49 gives 7869.
        return n >= 40 ? 7830 + n : 0;
    }
    return 7820 + n;
}

bool IsDollModelAvailable(int32_t n, bool bShiny) {
    // Every bit of the 60-bit availability mask is set.
    constexpr uint64_t kAvailable = (uint64_t(1) << 60) - 1;
    if (n < 0 || n >= kDollModels || (bShiny && n < 40)) {
        return false;
    }
    // The bit number equals the model code minus 7820: plain 40 tests bit 40 and shiny 40 tests
    // bit 50. With a full mask, the range check above decides the result.
    return ((kAvailable >> (bShiny ? n + 10 : n)) & 1) != 0;
}

int32_t GetMercenaryModelCodeFor(int32_t n, bool bAltModels) {
    return bAltModels ? GetAltMercenaryModelCode(n) : GetDollModelCode(n, false);
}

int32_t GetMercenaryModelCode(int32_t n) {
    return GetMercenaryModelCodeFor(n, IsMercenaryAltModelSet());
}

int32_t GetAltMercenaryModelSize(int32_t nCode) {
    return nCode >= 7950 && nCode <= 7979 ? kAltModelSizes[nCode - 7950] : 0;
}

int32_t GetPreviewModelSize(int32_t nCode) {
    if (nCode >= 7820 && nCode <= 7879) {
        // The last ten entries repeat the ten before them, so models 40..49 have one size, plain
        // or shiny.
        return kDollModelSizes[nCode - 7820];
    }
    return GetAltMercenaryModelSize(nCode);
}

const MercenaryOutfit& GetMercenaryOutfit(int32_t nOutfit) {
    // An index outside 0..5 gives outfit 0, so callers that need to tell "no outfit" must test the
    // index themselves.
    return kOutfits[nOutfit >= 0 && nOutfit < 6 ? nOutfit : 0];
}

bool IsPreviewableItem(int32_t nItem) {
    if (!IsPreviewAllowed() || nItem <= 0 || nItem >= kItemDefCount) {
        return false;
    }
    return IsWingPreviewItem(nItem) || IsCostumePreviewItem(nItem) || GetSkillFxLookOfItem(nItem) >= 0 ||
           IsMercenaryPreviewItem(nItem);
}

bool ShowShopPreviewItem(int32_t nItem) {
    PreviewSlot& s = GetPreviewSlot(PreviewSlotId::ShopSlot);
    if (IsMercenaryPreviewItem(nItem)) {
        // The shop slot is emptied even if the mercenary then fails to build, so no earlier try-on
        // stays beside it.
        ReleasePreviewModel(PreviewSlotId::ShopSlot);
        s.m_nPicture = -1;
        s.m_nItem = 0;
        return ShowMercenaryTryOn(nItem);
    }
    // IsTryOnPreviewShown looks at the mercenary slot first, so a model left there would hide the
    // new item.
    ReleasePreviewModel(PreviewSlotId::MercenarySlot);
    GetPreviewSlot(PreviewSlotId::MercenarySlot).m_nItem = 0;
    if ((s.m_pModel != nullptr || s.m_nPicture >= 0) && s.m_nItem == nItem) {
        return true;
    }
    if (nItem == s.m_nFailedItem) {
        return false;
    }
    ReleasePreviewModel(PreviewSlotId::ShopSlot);
    s.m_nItem = 0;
    s.m_nPicture = -1;
    const int32_t nLook = GetSkillFxLookOfItem(nItem);
    // A picture wins over a model and needs no character, so it also works outside the field.
    if (IsPreviewAllowed() && nLook >= 0 && GetSkillFxPicture(nLook) != nullptr) {
        s.m_nPicture = nLook;
        s.m_nItem = nItem;
        s.m_nPictureDuration = GetSkillFxPictureDuration(nLook);
        s.m_dwPictureStart = GetGameTimeNow();
        return true;
    }
    // Asks for the look again on purpose of the current state: a picture that just failed to load
    // has lost its duration, and an item without an Fx3D effect then no longer counts as
    // previewable. Refusals here are not remembered as failures, so a later call can succeed.
    if (!IsPreviewableItem(nItem) || s.m_bTargetFailed || !InOwnField()) {
        return false;
    }
    PreviewHuman* pHuman = BuildSelfCopy(nItem, nLook);
    if (pHuman == nullptr) {
        return false;
    }
    // Stored before the checks so that ReleasePreviewModel can let go of a model that turns out
    // incomplete.
    s.m_pModel = pHuman;
    if (!HasPreviewBody(pHuman) || (IsWingPreviewItem(nItem) && pHuman->m_pWingModel == nullptr)) {
        ReleasePreviewModel(PreviewSlotId::ShopSlot);
        s.m_nFailedItem = nItem;
        return false;
    }
    s.m_nItem = nItem;
    // -1 for a wing or costume, which makes RunPreviewLookStep skip the model.
    s.m_nLook = nLook;
    s.m_nYawStep = 0;
    return true;
}

bool ShowMercenaryTryOn(int32_t nItem) {
    PreviewSlot& m = GetPreviewSlot(PreviewSlotId::MercenarySlot);
    if (m.m_pModel != nullptr && m.m_nItem == nItem) {
        return true;
    }
    if (nItem == m.m_nFailedItem) {
        return false;
    }
    ReleasePreviewModel(PreviewSlotId::MercenarySlot);
    m.m_nItem = 0;
    if (!IsPreviewAllowed() || m.m_bTargetFailed || !InOwnField()) {
        return false;
    }
    PreviewAppearance look{};
    const int32_t nCard = GetMercenaryCardIndex(nItem);
    const int32_t nOutfit = GetMercenaryOutfitIndex(nItem);
    if (nCard >= 0) {
        const int32_t nCode = GetMercenaryModelCode(nCard);
        // The part array takes the low 12 bits and SetPartCodeHighBits the rest: 7820 is stored as
        // 3724, with 4096 left for the high bits.
        look.m_awParts[0] = uint16_t(nCode & 0xFFF);
        SetPartCodeHighBits(look.m_abyHighBits, 0, nCode);
        look.m_sSize = int16_t(GetPreviewModelSize(nCode));
    } else if (nOutfit >= 0) {
        const MercenaryOutfit& rOutfit = GetMercenaryOutfit(nOutfit);
        for (int32_t i = 0; i < 6; ++i) {
            look.m_awParts[i] = uint16_t(rOutfit.m_asBase[i]);
        }
        const struct {
            int32_t nPart;
            int32_t nCode;
        } aExtended[] = {{6, rOutfit.m_sPart6}, {7, rOutfit.m_sPart7}, {15, rOutfit.m_sPart15}};
        for (const auto& r : aExtended) {
            // A 0 means the outfit lacks this part, as with part 7 of outfits 1..5; the entry
            // keeps its zero from the initialisation.
            if (r.nCode != 0) {
                look.m_awParts[r.nPart] = uint16_t(r.nCode & 0xFFF);
                SetPartCodeHighBits(look.m_abyHighBits, r.nPart, r.nCode);
            }
        }
        look.m_awParts[12] = uint16_t(rOutfit.m_sPart12);
        look.m_sSize = kOutfitSizeValue;
    } else {
        return false;
    }
    if (!BuildPreviewCharacter(PreviewSlotId::MercenarySlot, look, PreviewBuildRules{.m_bSmallFace = true})) {
        m.m_nFailedItem = nItem;
        return false;
    }
    m.m_nItem = nItem;
    // A success clears the mark, so an item that failed earlier may be tried again.
    m.m_nFailedItem = 0;
    return true;
}

void ResetShopPreviewSlots() {
    PreviewSlot& m = GetPreviewSlot(PreviewSlotId::MercenarySlot);
    ReleasePreviewModel(PreviewSlotId::MercenarySlot);
    m.m_nItem = 0;
    m.m_nFailedItem = 0;
    PreviewSlot& s = GetPreviewSlot(PreviewSlotId::ShopSlot);
    ReleasePreviewModel(PreviewSlotId::ShopSlot);
    s.m_nPicture = -1;
    s.m_nItem = 0;
    s.m_nFailedItem = 0;
}

// Despite the name, returns the item code. The mercenary slot counts only with a model, the shop
// slot with a model or a picture.
int32_t IsTryOnPreviewShown() {
    const PreviewSlot& m = GetPreviewSlot(PreviewSlotId::MercenarySlot);
    if (m.m_pModel != nullptr) {
        return m.m_nItem;
    }
    const PreviewSlot& s = GetPreviewSlot(PreviewSlotId::ShopSlot);
    return s.m_pModel == nullptr && s.m_nPicture < 0 ? 0 : s.m_nItem;
}

bool IsTryOnPreviewModel() {
    // An empty panel also gives true, since no picture is set; IsTryOnPreviewShown tells that case
    // apart.
    return GetPreviewSlot(PreviewSlotId::MercenarySlot).m_pModel != nullptr ||
           GetPreviewSlot(PreviewSlotId::ShopSlot).m_nPicture < 0;
}
