// The wing workshop's kept messages, their clamped counts, the request it sends and the bag's skin rules.
#include "progression/wing_state.h"

#include <cstring>

#include "core/core_services.h"
#include "field/field_ox_quiz.h"
#include "trade/preview_camera.h"
#include "trade/preview_slots.h"
#include "trade/preview_tryon.h"

// Keeps the last two server messages as raw bytes and answers field questions from them by offset.
// The Store functions copy a message in and force its counts into range, so the later readers can
// loop up to a count without checking it again. The wing code is read out before the copy
// overwrites it, because the caller needs the wing from before. Requests go out with the echo
// value of the kept state and stamp the time that the window's request gap is measured from.
WingMessages g_WingMessages;
WingWorkshopState g_WingWorkshop;

// The captureless lambdas convert to plain function pointers, so a replacement service can be
// assigned member by member. The designated initialisers must stay in the declaration order of the
// struct.
WingPreviewService DefaultWingPreviewService() {
    return WingPreviewService{
        .pfnIsPreviewAllowed = [] { return IsPreviewAllowed(); },
        .pfnIsTryOnPreviewShown = [] { return IsTryOnPreviewShown(); },
        .pfnTryOnShopPreview = [](int32_t nItem) { return ShowShopPreviewItem(nItem); },
        .pfnResetShopPreviewSlots = [] { ResetShopPreviewSlots(); },
        .pfnIsShopPreviewRotatable = [] { return IsTryOnPreviewModel(); },
        .pfnRotateShopPreview = [](int32_t nDirection) { RotateShopPreview(nDirection); },
    };
}
WingPreviewService g_WingPreview = DefaultWingPreviewService();

namespace {

int32_t ReadField(const uint8_t* p, size_t uSize, size_t uOffset) {
    // The last readable field of the wing state starts at 1152, since 1152 + 4 is exactly 1156; a
    // later offset reads as 0.
    return uOffset + 4 <= uSize ? static_cast<int32_t>(GetMsgU32(p, uOffset)) : 0;
}

// A count outside 0..nMax becomes 0 in the kept message, so no reader walks past its array.
void ClampCount(uint8_t* p, size_t uOffset, int32_t nMax) {
    const auto n = static_cast<int32_t>(GetMsgU32(p, uOffset));
    if (n < 0 || n > nMax) {
        SetMsgU32(p, uOffset, 0);
    }
}

} // namespace

int32_t WingStateField(size_t uOffset) {
    return ReadField(g_WingMessages.m_abyState, kWingStateSize, uOffset);
}
int32_t WingLooksField(size_t uOffset) {
    return ReadField(g_WingMessages.m_abyLooks, kWingLooksSize, uOffset);
}
int32_t WingKindCount() {
    return WingStateField(kWingKindCount);
}
int32_t WingLookCount() {
    return WingStateField(kWingLookCount);
}
int32_t WingAbilityCount() {
    return WingStateField(kWingAbilityCount);
}
int32_t WingSkinCount() {
    return g_WingMessages.m_bLooksReceived ? WingLooksField(kWingSkinCount) : 0;
}

WingAttributeKind WingKind(int32_t k) {
    WingAttributeKind kind{};
    if (k >= 0 && k < kWingMaxKinds) {
        // Copied out rather than pointed at, so the raw buffer needs no alignment. Record 11
        // starts at 104 + 11 x 36 = 500 and ends at 536, where kWingClearMaterial begins.
        std::memcpy(&kind, g_WingMessages.m_abyState + kWingKinds + size_t(k) * sizeof(WingAttributeKind),
                    sizeof(kind));
    }
    return kind;
}

int32_t WingLook(int32_t i) {
    return i >= 0 && i < kWingMaxLooks ? WingStateField(kWingLooks + size_t(i) * 4) : 0;
}

void CopyWingKindName(const WingAttributeKind& rKind, char (&szOut)[17]) {
    char szWhole[17] = {};
    // The stored name may fill all 16 bytes without a terminator; the 17th zero byte of szWhole
    // supplies it.
    std::memcpy(szWhole, rKind.m_szName, sizeof(rKind.m_szName));
    const int32_t n = CountWholeCharacters(szWhole, 16);
    std::memcpy(szOut, szWhole, size_t(n));
    szOut[n] = '\0';
}

int32_t StoreWingState(const uint8_t* pMessage) {
    WingMessages& m = g_WingMessages;
    // Must be read before the copy below replaces the old wing code.
    const int32_t nPrevious = m.m_bStateReceived ? WingStateField(kWingItemCode) : 0;
    std::memcpy(m.m_abyState, pMessage, kWingStateSize);
    const auto nGrade = static_cast<int32_t>(GetMsgU32(m.m_abyState, kWingGrade));
    // The grade picks one of three '|'-separated names in the window, so anything outside 0..2
    // falls back to the first.
    if (nGrade < 0 || nGrade > 2) {
        SetMsgU32(m.m_abyState, kWingGrade, 0);
    }
    ClampCount(m.m_abyState, kWingKindCount, kWingMaxKinds);
    ClampCount(m.m_abyState, kWingLookCount, kWingMaxLooks);
    ClampCount(m.m_abyState, kWingAbilityCount, kWingMaxAbilities);
    m.m_bStateReceived = true;
    return nPrevious;
}

void StoreWingLooks(const uint8_t* pMessage) {
    WingMessages& m = g_WingMessages;
    std::memcpy(m.m_abyLooks, pMessage, kWingLooksSize);
    ClampCount(m.m_abyLooks, kWingSkinCount, kWingMaxSkins);
    m.m_bLooksReceived = true;
}

bool IsWingSkinItem(int32_t nItemCode) {
    // Rejects empty codes first, so a zero entry in the skin list can't match an empty bag slot.
    if (nItemCode <= 0) {
        return false;
    }
    const int32_t n = WingSkinCount();
    for (int32_t i = 0; i < n; ++i) {
        if (WingLooksField(kWingSkins + size_t(i) * 4) == nItemCode) {
            return true;
        }
    }
    return false;
}

uint32_t ComputeWingBagSignature() {
    const CharacterRecord& r = GetOwnCharacterRecord();
    uint32_t dw = 0x811c9dc5u;
    for (int32_t i = 0; i < kWingBagSlots; ++i) {
        const int32_t nCode = r.m_aInventory[i].m_nItemCode;
        if (IsWingSkinItem(nCode)) {
            // The slot is mixed in so that moving a skin changes the result too: code 500 in slot
            // 3 hashes 30500, in slot 4 it hashes 40500. A bag without skins gives the start
            // value.
            dw = (dw ^ uint32_t(nCode + 10000 * i)) * 16777619u;
        }
    }
    return dw;
}

void SendWingRequest(int32_t nOperation, int32_t nValue) {
    MsgWingRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_WingRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nOperation = nOperation;
    msg.m_nValue = nValue;
    // Before the first wing state the kept bytes are zero, so the echo is 0.
    msg.m_nEcho = WingStateField(kWingEcho);
    g_WingWorkshop.m_dwLastRequestTime = GetGameTimeNow();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void GetDelimitedPart(const char* szText, int32_t n, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szText == nullptr || n < 0) {
        return;
    }
    const char* p = szText;
    // Steps past n separators: for "a|b|c", n = 1 leaves p at "b", while n = 3 runs out of
    // separators and the result stays empty.
    for (int32_t i = 0; i < n; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    const char* pEnd = std::strchr(p, '|');
    const size_t uLength = pEnd != nullptr ? size_t(pEnd - p) : std::strlen(p);
    char szPart[256] = {};
    std::memcpy(szPart, p, uLength < sizeof(szPart) - 1 ? uLength : sizeof(szPart) - 1);
    // The smaller of the two buffers sets the limit, less one byte for the terminator.
    const size_t uLimit = uSize - 1 < sizeof(szPart) - 1 ? uSize - 1 : sizeof(szPart) - 1;
    const auto uKept = size_t(CountWholeCharacters(szPart, int32_t(uLimit)));
    std::memcpy(szOut, szPart, uKept);
    szOut[uKept] = '\0';
}

void ResetWingWorkshop() {
    // Clears the messages along with the window state, so no count or received flag outlives the
    // window it was kept for.
    g_WingMessages = WingMessages{};
    g_WingWorkshop.Reset();
}
