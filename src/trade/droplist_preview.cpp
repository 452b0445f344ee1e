// The drop-list model preview: key builds, the prepare-and-swap between the drop-list slot and the
// next-model slot, and the remembered shown, pending and failed keys.
#include "trade/droplist_preview.h"

#include <cstring>
#include <utility>

#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "packs/settings.h"
#include "trade/preview_human.h"

// Keeps a monster model on show in the drop list while the model for a newly selected key is
// prepared in a second slot. ShowDropListPreviewModel moves this one step on at each draw: it
// answers at once for the shown or the failed key, builds what is absent, and swaps the slots when
// the new model is ready. The three remembered keys tell it which case it is in, so each must
// change together with the slot it describes.
uint8_t g_aShownModelKey[kModelKeySize] = {};
uint8_t g_aPendingModelKey[kModelKeySize] = {};
uint8_t g_aFailedModelKey[kModelKeySize] = {};

namespace {

constexpr size_t kKeyPartsOffset = 22;
constexpr size_t kKeyHighBitsOffset = 44;
constexpr size_t kKeySizeOffset = 47;
constexpr size_t kKeyPicturesOffset = 49;
// The parts the key's eleven codes go to, in their order.
constexpr int32_t kKeyParts[11] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15};

bool SameKey(const uint8_t* pA, const uint8_t* pB) {
    return std::memcmp(pA, pB, kModelKeySize) == 0;
}
void SetKey(uint8_t* pTo, const uint8_t* pFrom) {
    std::memcpy(pTo, pFrom, kModelKeySize);
}
void ClearKey(uint8_t* pKey) {
    std::memset(pKey, 0, kModelKeySize);
}

bool DropListModelAllowed() {
    // The setting's field holds 1 when "DropListModel" is set to 0.
    return GetSettings().m_nDropListModel == 0;
}

bool InOwnField() {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField &&
           GetCurrentOwnCharacter() != nullptr;
}

bool Refuse(const uint8_t* pKey) {
    ReleaseDropListPreview();
    SetKey(g_aFailedModelKey, pKey);
    return false;
}

} // namespace

bool IsValidModelKey(const uint8_t* pKey) {
    return pKey[20] == kModelKeyMark0 && pKey[21] == kModelKeyMark1;
}

bool BuildModelKeyPreview(PreviewSlotId eSlot, const uint8_t* pKey) {
    ReleasePreviewModel(eSlot);
    PreviewAppearance look{};
    for (int32_t i = 0; i < 11; ++i) {
        // Code i lies at byte 22 + 2 * i: code 8 is read from bytes 38 and 39 and goes to part 13.
        // Parts that kKeyParts does not name stay 0.
        uint16_t w = 0;
        std::memcpy(&w, pKey + kKeyPartsOffset + 2 * i, sizeof(w));
        look.m_awParts[kKeyParts[i]] = w;
    }
    std::memcpy(look.m_abyPictures, pKey + kKeyPicturesOffset, 8);
    std::memcpy(look.m_abyHighBits, pKey + kKeyHighBitsOffset, 3);
    std::memcpy(&look.m_sSize, pKey + kKeySizeOffset, sizeof(look.m_sSize));
    if (!BuildPreviewCharacter(eSlot, look, PreviewBuildRules{.m_bSmallFace = true})) {
        return false;
    }
    // 0 means the swap wait has not begun, so a new model does not inherit the wait of the one
    // before it.
    GetPreviewSlot(eSlot).m_dwSwapWaitStart = 0;
    return true;
}

bool ShowDropListPreviewModel(const uint8_t* pKey) {
    PreviewSlot& S = GetPreviewSlot(PreviewSlotId::DropListSlot);
    PreviewSlot& N = GetPreviewSlot(PreviewSlotId::DropListNextSlot);
    if (S.m_pModel != nullptr && SameKey(pKey, g_aShownModelKey)) {
        // Going back from a half-prepared B to the shown A drops B, and A stays without a rebuild.
        if (N.m_pModel != nullptr) {
            ReleasePreviewModel(PreviewSlotId::DropListNextSlot);
            ClearKey(g_aPendingModelKey);
        }
        return true;
    }
    // Without this test a key that cannot be built would be tried again on every draw.
    if (SameKey(pKey, g_aFailedModelKey)) {
        return false;
    }
    if (!DropListModelAllowed() || S.m_bTargetFailed || !IsValidModelKey(pKey) || !InOwnField()) {
        return Refuse(pKey);
    }
    if (S.m_pModel == nullptr) {
        ReleasePreviewModel(PreviewSlotId::DropListNextSlot);
        ClearKey(g_aPendingModelKey);
        if (!BuildModelKeyPreview(PreviewSlotId::DropListSlot, pKey)) {
            SetKey(g_aFailedModelKey, pKey);
            return false;
        }
        SetKey(g_aShownModelKey, pKey);
        ClearKey(g_aFailedModelKey);
        return true;
    }
    // A build starts only when the next slot is empty or holds another key; later draws with the
    // same key wait for the model already there.
    if (!(N.m_pModel != nullptr && SameKey(pKey, g_aPendingModelKey))) {
        if (!BuildModelKeyPreview(PreviewSlotId::DropListNextSlot, pKey)) {
            return Refuse(pKey);
        }
        SetKey(g_aPendingModelKey, pKey);
    }
    // The next slot renders as if it were drawn in the drop list's panel.
    N.m_dwLastDraw = S.m_dwLastDraw;
    N.m_nWantedWidth = S.m_nWantedWidth;
    N.m_nWantedHeight = S.m_nWantedHeight;
    N.m_fDrawX = S.m_fDrawX;
    N.m_fDrawY = S.m_fDrawY;
    N.m_fDrawWidth = S.m_fDrawWidth;
    N.m_fDrawHeight = S.m_fDrawHeight;
    if (N.m_bTargetFailed) {
        return Refuse(pKey);
    }
    const uint32_t dwNow = GetGameTimeNow();
    if (!N.m_bTexturesPending && N.m_dwSwapWaitStart == 0) {
        N.m_dwSwapWaitStart = dwNow | 1;
    }
    // The start is stamped odd: measured from an even now it would lie 1 ms ahead, and the unsigned
    // difference would end the wait at once.
    if (N.m_bTexturesPending ||
        (N.m_nFitPasses < kDropListFitPasses && (dwNow | 1) - N.m_dwSwapWaitStart <= kDropListSwapWaitMs)) {
        // The old model stays on show meanwhile. Pending textures are waited for without a limit;
        // after that 30 fit passes or the time limit end the wait. With a start of 5001, a draw at
        // 7001 still waits (2000 ms) and one at 7002, counted as 7003, swaps.
        return true;
    }
    // After the swap N holds the old model, so the release below frees that one.
    std::swap(S, N);
    ReleasePreviewModel(PreviewSlotId::DropListNextSlot);
    SetKey(g_aShownModelKey, g_aPendingModelKey);
    ClearKey(g_aPendingModelKey);
    ClearKey(g_aFailedModelKey);
    return true;
}

bool IsDropListPreviewActive() {
    return GetPreviewSlot(PreviewSlotId::DropListSlot).m_pModel != nullptr;
}

// The failed key is left alone, so a refused key stays refused after its models are gone.
void ReleaseDropListPreview() {
    ReleasePreviewModel(PreviewSlotId::DropListSlot);
    ReleasePreviewModel(PreviewSlotId::DropListNextSlot);
    ClearKey(g_aShownModelKey);
    ClearKey(g_aPendingModelKey);
}
