// The premium box's messages and the scroll macro's 1877 on a field scene with the box window's controls:
// byte 0 picks 3845, 3846 or 1877, byte 1 how far the roll's clock runs after it, the rest is the message
// (the size field says how many bytes arrived; short ones must be refused). The kept grade frames stay
// within 0..4, the winner within 0..19, and a refused message changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "fieldtools/item_roll_state.h"
#include "fieldtools/premium_texts.h"
#include "fieldtools/scroll_macro_classes.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_premium_box.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"

namespace {

constexpr uint16_t kTypes[] = {3845, 3846, 1877};

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzRoll {
    FuzzRoll() {
        BuildPremiumBoxTexts();
        SControlContainer* pControls = field.pScene->m_pControlContainer.get();
        auto add = [pControls](SControl* p, int32_t nId) {
            p->SetControlId(nId);
            pControls->AddControl(p);
            return p;
        };
        add(new SPanel(-1, 0, 0, 400, 300, 0, 4), kItemRollWindowId);
        for (int32_t nId : {kItemRollBoxGridId, kItemRollResultGridId, kItemRollKeyGridId}) {
            field.AddGrid(nId, 1, 1);
        }
        field.AddTexts({kItemRollBoxNameId, kItemRollStatusId, kItemRollLuckTextId});
        add(new SProgressBar(-1, 0, 100, 0, 0, 100, 10, 0xFF00FF00, 0, 1), kItemRollLuckBarId);
        for (int i = 0; i < kItemRollReelCells; ++i) {
            field.AddGrid(kItemRollPrizeGridFirst + i, 1, 1);
            SControl* pCell = add(new SPanel(-1, 0, 0, 20, 20, 0, 4), kItemRollReelCellFirst + i);
            auto* pIcon = new SPanel(-1, 0, 0, 10, 10, 0, 4);
            pIcon->SetControlId(kItemRollCellIconFirst + i);
            pCell->AddChild(pIcon);
            auto* pFrame = new SPanel(-1, 0, 0, 10, 10, 0, 4);
            pFrame->SetControlId(kItemRollCellFrameFirst + i);
            pCell->AddChild(pFrame);
        }
        field.pScene->m_ItemRollWindow.Build(pControls);
    }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene field;
};

void Check(const ItemRollWindow& st) {
    for (int i = 0; i < kItemRollReelPrizes; ++i) {
        if (st.m_anGradeFrames[i] < 0 || st.m_anGradeFrames[i] > 4) {
            __builtin_trap();
        }
    }
    if (st.m_nWinner < 0 || st.m_nWinner >= kItemRollReelPrizes) {
        __builtin_trap();
    }
}

void Deliver(FuzzRoll& rFuzz, const uint8_t* pData, size_t uSize) {
    if (uSize < 2) {
        return;
    }
    const uint16_t wType = kTypes[pData[0] % 3];
    const uint32_t uRunMs = uint32_t(pData[1]) * 40;
    const size_t uBytes = std::min<size_t>(uSize - 2, 0xffff);
    // Exactly the bytes that arrived: a read past them is caught by the sanitizer.
    std::vector<uint8_t> v(pData + 2, pData + 2 + uBytes);
    if (v.size() >= 6) {
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), wType);
    }
    ItemRollWindow& st = rFuzz.field.pScene->m_ItemRollWindow;
    const uint8_t byWasRolling = st.m_bRolling;
    const int32_t nWasWinner = st.m_nWinner;
    bool bTaken = false;
    if (wType == 3845) {
        bTaken = st.Receive3845(v.data(), v.size());
    } else if (wType == 3846) {
        bTaken = st.Receive3846(v.data(), v.size());
        if (!bTaken && (st.m_bRolling != byWasRolling || st.m_nWinner != nWasWinner)) {
            __builtin_trap();
        }
    } else {
        RouteScrollMacroBytes(v.data(), v.size());
    }
    st.Update(st.m_dwRollStart + uRunMs);
    Check(st);
    (void)bTaken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzRoll fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> vMessages = {
        {"open_tier1", sampledata::BuildSampleItemRoll3845(45, 1, -1)},
        {"open_tier100", sampledata::BuildSampleItemRoll3845(0, 100, 2)},
        {"roll_winner7", sampledata::BuildSampleItemRoll3846(1, 7, 100)},
        {"roll_winner20", sampledata::BuildSampleItemRoll3846(1, 20, 0)},
        {"macro_entrance", sampledata::BuildSampleFieldValues1877(0, 1960, 1770)},
        {"macro_step", sampledata::BuildSampleFieldValues1877(3173, 1966, 1775)},
    };
    for (const auto& [strName, vMessage] : vMessages) {
        const uint8_t byPick = vMessage[4] == 0x05 ? 0 : vMessage[4] == 0x06 ? 1 : 2;
        for (uint8_t byRun : {uint8_t(0), uint8_t(255)}) {
            std::vector<uint8_t> v = {byPick, byRun};
            v.insert(v.end(), vMessage.begin(), vMessage.end());
            sink.Add(strName + "_run" + std::to_string(byRun), v);
            v.pop_back();
            sink.Add(strName + "_short" + std::to_string(byRun), v);
        }
    }
}
