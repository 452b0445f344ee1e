// The pet breeding window's server messages fed through the field's dispatcher: byte 0 picks 4069 or 4070,
// byte 1 whether the size field is the type's exact size, one less, one more or the input's own (kept
// within the bytes given), bytes 2..9 the item in the mount slot and byte 10 the page; the rest is the
// body. The dispatcher answers 1 and never writes into the message, a refused size leaves the kept state
// and the rule switches as they were, and every page then draws from whatever was kept within its pools.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "progression/pet_breeding_window.h"
#include "progression/tooltip_lines.h"
#include "rules/pet_bits.h"
#include "sampledata/sample_pet.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{4069, 44}, {4070, 76}};
constexpr size_t kHeadBytes = 11;

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzPetField {
    FuzzPetField() {
        ResetState();
        field.pScene->BuildPetBreedingWindow();
    }
    ~FuzzPetField() { ResetState(); }
    static void ResetState() {
        GetPetBreedingState() = PetBreedingState{};
        ResetPetPools();
    }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene field;
};

struct Snapshot {
    std::vector<uint8_t> vState;
    int anRules[4];
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take() {
    const PetBreedingState& s = GetPetBreedingState();
    return {std::vector<uint8_t>(s.m_abyKeptState, s.m_abyKeptState + sizeof(s.m_abyKeptState)),
            {g_bPetAptitudeRule, g_nPetAptitudeCoefficient, g_bPetBaseStatBoost, g_bPetRarityRule}};
}

void Deliver(FuzzPetField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.field.pScene;
    if (uSize < kHeadBytes) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % 2];
    const uint8_t bySizeMode = pData[1] % 4;
    ItemSlot& rMount = rFuzz.manager.m_OwnCharacter.m_aEquipment[14];
    std::memcpy(&rMount, pData + 2, sizeof(rMount));
    const int nPage = pData[10] % 8;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + kHeadBytes, uSize - kHeadBytes);
    const Snapshot before = Take();
    qelfuzz::DispatchUnchanged(rScene, v);
    if (GetMsgSize(v.data()) != type.uSize && !(Take() == before)) {
        __builtin_trap();
    }
    // Whatever was kept, every page draws within its pools.
    if (!rScene.IsPetBreedingWindowOpen()) {
        g_bPetAptitudeRule = 1;
        TogglePetBreedingWindow();
    }
    GetPetBreedingState().m_nCurrentPage = nPage;
    RefreshPetBreedingWindow();
    const PetBreedingControls& c = GetPetBreedingControls();
    if (c.nTextsUsed > kPetTextPool || c.nActionsUsed > kPetActionPool || c.nPanelsUsed > kPetPanelPool) {
        __builtin_trap();
    }
    const int32_t nNext = AppendPetTooltipLines(&rScene, rMount, int32_t(pData[10] % 16));
    if (nNext < 0 || nNext > 16) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzPetField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byType, uint8_t bySizeMode, uint8_t byPage,
                   const sampledata::Bytes& vMessage) {
        const ItemSlot mount = sampledata::BuildSamplePetMount();
        std::vector<uint8_t> v{byType, bySizeMode};
        const auto* p = reinterpret_cast<const uint8_t*>(&mount);
        v.insert(v.end(), p, p + sizeof(mount));
        v.push_back(byPage);
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    const sampledata::Bytes vState = sampledata::BuildPetStateMessage(1, 1000, 0x1F);
    const sampledata::Bytes vClosed = sampledata::BuildPetStateMessage(0, 750, 0x10);
    const sampledata::Bytes vResult = sampledata::BuildPetResultMessage(2, 21, 58, 5, 3);
    for (uint8_t bySizeMode = 0; bySizeMode < 3; ++bySizeMode) {
        const std::string strSuffix = bySizeMode == 0 ? "" : bySizeMode == 1 ? "_short" : "_long";
        Add("state" + strSuffix, 1, bySizeMode, 2, vState);
        Add("result" + strSuffix, 0, bySizeMode, 0, vResult);
    }
    Add("state_closed", 1, 0, 5, vClosed);
    for (uint8_t byPage = 0; byPage < 6; ++byPage) {
        Add("state_page" + std::to_string(byPage), 1, 0, byPage, vState);
    }
    Add("result_inherit", 0, 0, 4, sampledata::BuildPetResultMessage(6, 0, 0, 0, 0));
    Add("result_code_past_lists", 0, 0, 1, sampledata::BuildPetResultMessage(3, 99, 0, 0, 0));
    Add("result_negative_code", 0, 0, 1, sampledata::BuildPetResultMessage(3, -7, 0, 0, 0));
    Add("own_size", 1, 3, 3, sampledata::Bytes(90, 0xFF));
}
