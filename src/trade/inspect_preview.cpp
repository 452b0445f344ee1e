// The inspection preview of the character lookup.
#include "trade/inspect_preview.h"

#include <cstring>

#include "core/scene_interface.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"

// Builds the looked-up character in the inspection slot and keeps the answer it was built from, so
// that a repeated answer with the same appearance costs only a comparison. ShowInspectionPreview
// clears the old model and record before it tries a new one, and a refused or failed build
// therefore leaves the slot empty.
uint8_t g_aInspectedRecord[kCharacterLookupSize] = {};

namespace {

constexpr int32_t kMountPart = 14;

bool InOwnField() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField &&
           GetCurrentOwnCharacter() != nullptr;
}

} // namespace

bool ShowInspectionPreview(const uint8_t* pMessage) {
    PreviewSlot& I = GetPreviewSlot(PreviewSlotId::InspectSlot);
    uint32_t dwFlags = 0;
    std::memcpy(&dwFlags, pMessage + kLookupFlagsOffset, sizeof(dwFlags));
    // An answer that says it has no appearance never keeps the last one on show.
    if (I.m_pModel != nullptr && (dwFlags & kLookupHasAppearance) != 0 && std::memcmp(pMessage + kLookupPartsOffset, g_aInspectedRecord + kLookupPartsOffset,
                                             kLookupAppearanceBytes) == 0) {
        return true;
    }
    // This also zeroes g_aInspectedRecord, so pMessage must not point to that record: the
    // appearance is read from the message only after this call.
    ResetInspectionPreview();
    PreviewAppearance look{};
    std::memcpy(look.m_awParts, pMessage + kLookupPartsOffset, sizeof(look.m_awParts));
    if (!IsPreviewAllowed() || I.m_bTargetFailed || (dwFlags & kLookupHasAppearance) == 0 || look.m_awParts[0] == 0 ||
        !InOwnField()) {
        return false;
    }
    // The looked-up character's mount is not shown.
    look.m_awParts[kMountPart] = 0;
    std::memcpy(look.m_abyHighBits, pMessage + kLookupHighBitsOffset, sizeof(look.m_abyHighBits));
    std::memcpy(look.m_abyPictures, pMessage + kLookupPicturesOffset, sizeof(look.m_abyPictures));
    std::memcpy(&look.m_sSize, pMessage + kLookupSizeOffset, sizeof(look.m_sSize));
    if (!BuildPreviewCharacter(PreviewSlotId::InspectSlot, look,
                               PreviewBuildRules{.m_bSizeOnlyPositive = true, .m_bAllHighBytes = true})) {
        return false;
    }
    // Stored only after a successful build, since the comparison at the top takes the record as a
    // description of the model in the slot.
    std::memcpy(g_aInspectedRecord, pMessage, kCharacterLookupSize);
    return true;
}

void ResetInspectionPreview() {
    ReleasePreviewModel(PreviewSlotId::InspectSlot);
    std::memset(g_aInspectedRecord, 0, sizeof(g_aInspectedRecord));
}
