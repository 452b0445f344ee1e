// The skill window's Effects page fed a random script through the field dispatcher: each step's first byte
// picks a 4024 of the exact size, one less or one more, a page control, a grid press or release, a frame, or
// the skill window hidden or shown; a message's body is the next bytes (zero-filled when they run out).
// A refused size keeps the kept bytes, the page and selection stay in range, a selected slot's pending stone
// is owned or 0, every 4025 that leaves is 28 bytes with a target 0..25, and the info lines stay terminated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/core_services.h"
#include "core/game_send.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "progression/progression_grid_clicks.h"
#include "progression/skill_fx_choice.h"
#include "progression/skill_fx_state.h"
#include "sampledata/sample_skill_fx.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr int32_t kSkillWindowId = 65567;

// Made anew for every input on a fresh state, so that a finding replays alone (one input holds the
// whole run of steps).
struct FuzzSkillFx {
    FuzzSkillFx() {
        ResetState();
        pSkill = new SPanel(-2, 20, 40, 227, 421, 0xff101010, 4);
        pSkill->SetControlId(kSkillWindowId);
        for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
            auto* p = new SPanel(-2, 0, 0, 4, 4, 0xff202020, 4);
            p->SetControlId(kSkillFxHiddenControls[i]);
            pSkill->AddChild(p);
        }
        scene.pScene->m_pControlContainer->AddControl(pSkill);
        scene.pScene->BuildSkillFxWindow();
    }
    ~FuzzSkillFx() { ResetState(); }
    static void ResetState() { ResetSkillFxState(); }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene scene;
    SPanel* pSkill = nullptr;
};

void Check() {
    const SkillFxWindow& w = g_SkillFxWindow;
    if (w.m_nPage < 0 || w.m_nPage > 1 || w.m_nSelection < -1 || w.m_nSelection > kSkillFxElementSlot) {
        __builtin_trap();
    }
    // A selected slot shown on the page offers only an owned stone (or none).
    const bool bArea = w.m_bBuilt && w.m_nPage == 1 && IsSkillFxFeatureOn() && SkillFxField(kSkillFxSlotsOpen) != 0;
    for (int32_t s = 0; s < 2; ++s) {
        const int32_t p = w.m_anPendingStone[s];
        if (bArea && w.m_nSelection == kSkillFxSlashSlot + s && p != 0 && !IsSkillFxStoneOwned(s, p)) {
            __builtin_trap();
        }
    }
    for (SText* p : w.m_apInfoLines) {
        if (p != nullptr && p->GetText() != nullptr && std::strlen(p->GetText()) > 255) {
            __builtin_trap();
        }
    }
    const uint32_t dwBits = GetSkillFxSelectionBits();
    if ((dwBits & ~0x7c0u) != 0) {
        __builtin_trap();
    }
    for (int32_t n = -1; n <= 96; ++n) {
        (void)IsSkillFxActiveForSkill(n);
    }
}

void Deliver(FuzzSkillFx& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.scene.pScene;
    qelfuzz::InputCursor in(pData, std::min<size_t>(uSize, 1 << 16));
    for (int nStep = 0; nStep < 64 && in.Size() > 0; ++nStep) {
        const uint8_t byOp = in.TakeByte();
        switch (byOp % 6) {
        case 0: {
            const uint8_t byMode = in.TakeByte() % 3;
            const size_t uWanted = byMode == 0   ? kSkillFxStateSize
                                   : byMode == 1 ? kSkillFxStateSize - 1
                                                 : kSkillFxStateSize + 1;
            std::vector<uint8_t> v(uWanted, 0);
            const size_t uTaken = std::min(in.Size(), uWanted);
            std::memcpy(v.data(), in.Data(), uTaken);
            for (size_t i = 0; i < uTaken; ++i) {
                in.TakeByte();
            }
            SetMsgU16(v.data(), 0, uint16_t(uWanted));
            SetMsgType(v.data(), MSG_SkillEffectState);
            const SkillFxState before = g_SkillFxState;
            const std::vector<uint8_t> vBefore = v;
            if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
                __builtin_trap();
            }
            if (uWanted != kSkillFxStateSize &&
                (std::memcmp(before.m_abyMessage, g_SkillFxState.m_abyMessage, kSkillFxStateSize) != 0 ||
                 before.m_bReceived != g_SkillFxState.m_bReceived)) {
                __builtin_trap();
            }
            break;
        }
        case 1:
            g_nGameTime += uint32_t(in.TakeByte()) * 4u;
            rScene.OnSkillFxControl(62200 + in.TakeByte() % 50);
            break;
        case 2: {
            const int32_t nId = kSkillFxCellFirst - 2 + in.TakeByte() % 28;
            const uint8_t byMessage = in.TakeByte();
            OnSkillFxGridClick(nId, byMessage % 2 == 0 ? 0x201 : 0x202, byMessage / 2 % 2);
            break;
        }
        case 3:
            g_nGameTime += uint32_t(in.TakeByte()) * 8u;
            rScene.UpdateSkillFxWindow(g_nGameTime);
            break;
        case 4:
            rFuzz.pSkill->SetVisible(in.TakeByte() % 2);
            break;
        default:
            g_nGameTime += 0x7FFFFFFFu;
            rScene.UpdateSkillFxWindow(g_nGameTime);
            break;
        }
        Check();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzSkillFx fuzz;
    Deliver(fuzz, pData, uSize);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using sampledata::Bytes;
    auto Script = [](std::initializer_list<std::pair<uint8_t, Bytes>> steps) {
        std::vector<uint8_t> v;
        for (const auto& [byOp, vBody] : steps) {
            v.push_back(byOp);
            v.insert(v.end(), vBody.begin(), vBody.end());
        }
        return v;
    };
    auto Message = [](uint8_t byMode, const Bytes& vMessage) {
        Bytes v{byMode};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        return v;
    };
    const Bytes vOpen = sampledata::BuildSkillFxStateMessage(sampledata::SampleSkillFxState{});
    sink.Add("open_put_in", Script({{0, Message(0, vOpen)}, {2, {3, 0}}, {2, {3, 1}}, {1, {100, 2}}}));
    sink.Add("open_short", Script({{0, Message(1, vOpen)}}));
    sink.Add("open_long", Script({{0, Message(2, vOpen)}}));
    sampledata::SampleSkillFxState answered;
    answered.nOpenPage = 0;
    answered.nResult = 1;
    sink.Add("stones", Script({{0, Message(0, vOpen)},
                               {1, {100, 4}},
                               {1, {100, 4}},
                               {1, {100, 2}},
                               {0, Message(0, sampledata::BuildSkillFxStateMessage(answered))},
                               {1, {100, 5}},
                               {1, {0, 3}}}));
    sink.Add("hide", Script({{0, Message(0, vOpen)}, {4, {0}}, {3, {4}}, {4, {1}}, {1, {10, 1}}}));
    sampledata::SampleSkillFxState hostile;
    hostile.nClass = -1;
    hostile.dwCurrentStones = 0xffffffffu;
    hostile.dwOwnedStones = 0xffffffffu;
    hostile.nPutCount = -7;
    sink.Add("hostile_values",
             Script({{0, Message(0, sampledata::BuildSkillFxStateMessage(hostile))}, {1, {100, 5}}, {2, {25, 1}}}));
}
