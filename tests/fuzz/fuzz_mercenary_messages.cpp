// The mercenary messages fed through the field's dispatcher: byte 0 picks the type (4079, 4084, 4086, 4088,
// 4090) and whether the window counts as built, byte 1 whether the size field is the type's exact size, one
// less, one more or the input's own (kept within the bytes given); the rest is the body. The dispatcher
// answers 1 and never writes into the message, a refused size leaves the stores as they were, and every
// reader of the stores stays within its ranges whatever the kept bytes say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "sampledata/sample_mercenaries.h"

namespace {

// Each row is a message type and its exact size. The seeds name a type by its row number here, so
// reordering the rows changes what they exercise.
constexpr qelfuzz::SizedMessageType kTypes[] = {{4079, 16}, {4084, 2216}, {4086, 172}, {4088, 184}, {4090, 92}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        // The members are already built when this runs, so whatever their construction left in the
        // global stores is cleared as well.
        ResetState();
        pScene->m_pMyHuman = &own;
    }
    ~FuzzField() {
        // The scene only borrows the human, which is a member of this struct, so the pointer is
        // taken back before the scene goes.
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    // The stores are globals shared by all inputs in the process, so this runs at both ends of an
    // input's life.
    static void ResetState() {
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ResetMercenaryChallenge();
    }
    qelfuzz::QuietManager manager;
    // Declaration order matters: members are destroyed in reverse, so own outlives field, and
    // pScene can be initialised from field only because it comes after it.
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

// Flattens the stores into one byte string so that Deliver can compare before and after with a
// single !=. A store field that is not appended here can change without that comparison noticing.
std::vector<uint8_t> StoreBytes() {
    std::vector<uint8_t> v;
    auto append = [&v](const void* p, size_t n) {
        v.insert(v.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    append(&g_MercenaryState.m_Message, sizeof(g_MercenaryState.m_Message));
    append(&g_MercenaryQuestTable.m_aSteps, sizeof(g_MercenaryQuestTable.m_aSteps));
    v.push_back(g_MercenaryState.m_bReceived);
    v.push_back(g_MercenaryQuestTable.m_bReceived);
    v.push_back(g_MercenarySettings.m_bReceived);
    append(&g_MercenarySettings.m_nOptionBits, sizeof(int32_t));
    append(&g_MercenarySettings.m_nCoinCap, sizeof(int32_t));
    v.push_back(g_MercenaryFlags.m_bMercenaryPart);
    v.push_back(g_MercenaryFlags.m_bDollPart);
    v.push_back(g_MercenaryFlags.m_bSecondGeneration);
    return v;
}

// Runs after each delivered message, accepted or refused, so the limits must also hold for stores
// that are still in their reset state.
void CheckReaders() {
    if (g_MercenarySettings.m_nCoinCap <= 0) {
        __builtin_trap();
    }
    for (int32_t m = 0; m < kMercenaryCount; ++m) {
        if (GetMercenaryDisplayName(m).empty() || GetMercenaryShortName(m).size() > 40 || GetContractText(m).empty() ||
            GetFallenSecondsLeft(m) < 0 || GetBuyOutPrice(m) < 0 || GetBuyOutPrice(m) > 2147483647 ||
            GetMercenaryExpNeeded(m, GetMercenaryState()->m_aEntries[m].m_wLevel) < 1) {
            __builtin_trap();
        }
    }
    const int32_t nCap = GetMercenaryLevelCap();
    if (nCap < 1 || GetMercenaryShinyPercent() < 1 || CountDollLine(9) < 0) {
        __builtin_trap();
    }
    if (GetMercenaryResultText(g_MercenaryState.m_Message.m_nResultCode, g_MercenaryState.m_Message.m_nResultDetail)
            .empty()) {
        __builtin_trap();
    }
    for (const ValuedDollRecord& r : GetMercenaryState()->m_aValuedDolls) {
        // -1 is allowed beside the indices 0 to 49; anything else would lie outside a table of 50
        // looks.
        const int32_t n = GetValuedLookIndex(r);
        if (n < -1 || n > 49) {
            __builtin_trap();
        }
    }
    int32_t anList[kDollListCapacity];
    // The step of 3 tries tiers 0, 3 and 6. A count equal to the capacity is still fine, since it
    // fills anList exactly.
    for (int32_t nTier = 0; nTier <= 6; nTier += 3) {
        const int32_t n = BuildDollList(DollListFilters{-1, nTier, nTier % 3, false}, anList);
        if (n < 0 || n > kDollListCapacity) {
            __builtin_trap();
        }
    }
    // Puts the same doll in two slots whatever the list says is owned, so the validation has to
    // cope with a choice the stores may not support.
    g_MercenarySynthesis.m_nTier = 2;
    g_MercenarySynthesis.m_anSlots[0] = 12;
    g_MercenarySynthesis.m_anSlots[1] = 12;
    ValidateSynthesisSlots();
    int32_t anOut[kSynthesisSlots];
    const int32_t nPick = PickSynthesisMaterials(2, 12, false, anOut);
    if (nPick < 0 || nPick > 3) {
        __builtin_trap();
    }
    // The slots are not part of StoreBytes, so they are emptied here to keep this check's choice
    // from reaching the next message.
    ClearSynthesisSlots();
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    // Both control bytes are needed, and uSize - 2 below would wrap to a huge length for a shorter
    // part.
    if (uSize < 2) {
        return;
    }
    // For example, a first byte of 7 gives row 2, type 4086 with 172 bytes, and with bit 7 clear
    // the window counts as built.
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    g_bMercenaryWindowBuilt = (pData[0] & 0x80) == 0;
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    // Taken just before the dispatch, so any difference afterwards is the message's doing.
    const std::vector<uint8_t> vStores = StoreBytes();
    qelfuzz::DispatchUnchanged(rScene, v);
    // The size is read from the message rather than from bySizeMode, because an input's own size
    // can happen to be the exact one. With the exact size the stores may change or stay.
    if (GetMsgSize(v.data()) != type.uSize && StoreBytes() != vStores) {
        __builtin_trap();
    }
    CheckReaders();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // One field serves all parts, so what one message stores is still there for the next, such as
    // settings followed by a list.
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const sampledata::Bytes vList = sampledata::BuildMercenaryListMessage(sampledata::SampleMercenaryList(1, 1));
    const sampledata::Bytes vSettings = sampledata::BuildMercenarySettingsMessage(0x3939, 500);
    qelfuzz::AddSizedSeeds(sink, "flags", 0, sampledata::BuildMercenaryFlagsMessage(7));
    qelfuzz::AddSizedSeeds(sink, "list", 1, vList);
    qelfuzz::AddSizedSeeds(sink, "quests", 2, sampledata::BuildMercenaryQuestMessage());
    qelfuzz::AddSizedSeeds(sink, "settings", 3, vSettings);
    qelfuzz::AddSizedSeeds(sink, "challenge", 4, sampledata::BuildMercenaryChallengeMessage(1, 2));
    qelfuzz::AddSizedSeed(sink, "list_closed", 1, 0,
                          sampledata::BuildMercenaryListMessage(sampledata::SampleMercenaryList(2, 1)));
    qelfuzz::AddSizedSeed(sink, "list_unbuilt", 0x81, 0, vList);
    // A cap of 0 is sent, yet CheckReaders traps unless the kept cap is positive.
    qelfuzz::AddSizedSeed(sink, "settings_cap_zero", 3, 0, sampledata::BuildMercenarySettingsMessage(-1, 0));
    // A fallen time far ahead when compared unsigned, the highest level, and the largest factors.
    MercenaryListMessage odd = sampledata::SampleMercenaryList(0, 0);
    // The bits are 0xFF000000, which is 4278190080 when read unsigned; the seconds left must still
    // not be negative.
    odd.m_block.m_aEntries[2].m_nFallenUntil = -16777216;
    odd.m_block.m_aEntries[3] = {1, 3, 65535, {5, 5, 5, 5}, 0xFFFFFFFFu, -1, -1};
    qelfuzz::AddSizedSeed(sink, "list_far_and_high", 1, 0, sampledata::BuildMercenaryListMessage(odd));
    sampledata::Bytes vFactors = sampledata::BuildMercenarySettingsMessage(0x2000, 1);
    // Offsets 140 to 180 are eleven 32-bit values, the last ending exactly at the message's 184
    // bytes. Multiplying by such a factor soon exceeds 32 bits.
    for (size_t o = 140; o < 184; o += 4) {
        SetMsgU32(vFactors.data(), o, 0x7FFFFFFFu);
    }
    qelfuzz::AddSizedSeed(sink, "settings_largest", 3, 0, vFactors);
    // With 0x41 throughout, no text in the body has a terminator; with 0xFF, each signed field
    // reads as -1.
    qelfuzz::AddSizedSeed(sink, "list_all_a", 1, 0, sampledata::Bytes(2216, 0x41));
    qelfuzz::AddSizedSeed(sink, "list_all_ff", 1, 0, sampledata::Bytes(2216, 0xFF));
    // Mode 3 keeps the body's own size field, here 0x4141 or 16705, far more than the 40 bytes
    // present. Held to those bytes it falls short of 2216, so the stores must stay unchanged.
    qelfuzz::AddSizedSeed(sink, "own_size", 1, 3, sampledata::Bytes(40, 0x41));
}
