// The Effects page tests' fixture: a field scene whose layout holds the skill window (227 x 421 pixels at
// 1024 x 768) with the 40 controls the page hides, the game clock held, named sample items, and helpers that
// feed 4024 through the field dispatcher and read back the 4025 requests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_spawn.h"
#include "field/field_scene.h"
#include "progression/progression_grid_clicks.h"
#include "progression/skill_fx_choice.h"
#include "progression/skill_fx_state.h"
#include "rules/item_defs.h"
#include "sampledata/sample_skill_fx.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace skillfxtest {

// Runs the Effects page against a hand-built skill window and held time. State messages go in
// through the field dispatcher, control presses and grid clicks go straight to the page's
// handlers, and results are read from the global window object and the outgoing requests. SetUp
// has to add the skill window with its child controls before the page is built on it. Page state,
// effect definitions, preview mode and item names are global, so TearDown resets or restores them
// after the scene is left.
constexpr int32_t kSkillWindowId = 65567;

struct Request {
    int32_t nOperation;
    int32_t nTarget;
    int32_t nVisit;
    int32_t nStone;
    uint16_t wId;
};

class SkillFxTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0107;
        g_pTimerManager = nullptr;
        g_nGameTime = 200000;
        // Clears state an earlier test in the same process may have left; TearDown does the same
        // for the next one.
        ResetSkillFxState();
        m_bSavedFxLoaded = g_bFx3DLoaded;
        g_bFx3DLoaded = true;
        // Marks definitions 128 to 223 unusable, so the outcome does not depend on effect data
        // loaded earlier. The old flags are kept by the same index n for TearDown.
        for (int n = 0; n < 96; ++n) {
            m_abSavedUsable[n] = g_aFx3Defs[128 + n].m_bUsable;
            g_aFx3Defs[128 + n].m_bUsable = false;
        }
        NameItem(5000, "Skill Zero");
        NameItem(5001, "Skill One");
        NameItem(5030, "Skill Thirty");
        NameItem(sampledata::kSampleSkillFxFirstItem, "Orb A");
        NameItem(sampledata::kSampleSkillFxFirstItem + 1, "Orb B");
        NameItem(sampledata::kSampleSkillFxFeeItem, "Effect Dust");
        NameItem(sampledata::kSampleSkillFxFirstStone, "Gold Slash Stone");
        NameItem(sampledata::kSampleSkillFxFirstStone + 2, "Red Slash Stone");
        NameItem(sampledata::kSampleSkillFxFirstStone + 3, "Fire Stone");
        NameItem(sampledata::kSampleSkillFxFirstStone + 4, "Ice Stone");
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        // The skill window and the controls of its own the Effects page hides (the even ones shown).
        m_pSkill = new SPanel(-2, 20, 40, 227, 421, 0xff101010, 4);
        m_pSkill->SetControlId(kSkillWindowId);
        // The mixed visibility matters: it lets a test tell putting each control back as it was
        // from simply showing them all.
        for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
            auto* p = new SPanel(-2, 0, 0, 4, 4, 0xff202020, 4);
            p->SetControlId(kSkillFxHiddenControls[i]);
            p->SetVisible(i % 2 == 0 ? 1 : 0);
            m_pSkill->AddChild(p);
        }
        // The window starts hidden, so a test that needs it open has to show it.
        m_pSkill->SetVisible(0);
        m_pField->m_pControlContainer->AddControl(m_pSkill);
        m_pField->BuildSkillFxWindow();
        // Drops messages sent while the scene was built.
        Sent();
    }
    void TearDown() override {
        LeaveScene();
        ResetSkillFxState();
        g_bFx3DLoaded = m_bSavedFxLoaded;
        for (int n = 0; n < 96; ++n) {
            g_aFx3Defs[128 + n].m_bUsable = m_abSavedUsable[n];
        }
        // Switched off whatever the test did, so a preview left open does not carry over.
        SetFx3DPreviewMode(false);
        // Writes back the full saved arrays, including the bytes after each terminator.
        for (const auto& [nCode, str] : m_savedNames) {
            std::memcpy(GetItemDef(nCode).m_szName, str.data(), str.size());
        }
        SceneTest::TearDown();
    }

    void NameItem(int nCode, const char* szName) {
        ItemDef& r = GetItemDef(nCode);
        // try_emplace keeps the first saved name, so renaming an item twice in one test still
        // restores the original. Saving has to come before the memset.
        m_savedNames.try_emplace(nCode, std::string(r.m_szName, sizeof(r.m_szName)));
        std::memset(r.m_szName, 0, sizeof(r.m_szName));
        std::strncpy(r.m_szName, szName, sizeof(r.m_szName) - 1);
    }
    // Works on a copy, so the caller's message stays as built and can be delivered again.
    int Deliver(const sampledata::Bytes& v) {
        sampledata::Bytes copy = v;
        return m_pField->OnPacketEvent(0, copy.data());
    }
    void DeliverState(const sampledata::SampleSkillFxState& s) { Deliver(sampledata::BuildSkillFxStateMessage(s)); }
    // A state that only keeps the feature on, without opening the page.
    static sampledata::SampleSkillFxState Closed() {
        sampledata::SampleSkillFxState s;
        s.nOpenPage = 0;
        return s;
    }
    // The clock moves first and the update gets the new time: the first default frame runs at
    // 200016.
    void Frame(uint32_t uAdvance = 16) {
        g_nGameTime += uAdvance;
        m_pField->UpdateSkillFxWindow(g_nGameTime);
    }
    void Press(int32_t nId) { m_pField->OnSkillFxControl(nId); }
    // Moves the clock on by 1000 before the press, without running a frame in between, so
    // time-based work in UpdateSkillFxWindow has not happened yet.
    void PressLater(int32_t nId) {
        g_nGameTime += 1000;
        Press(nId);
    }
    // One click takes both calls, in this order and on the same cell id; cells are numbered from
    // 0.
    void ClickCell(int32_t nCell) {
        OnSkillFxGridClick(kSkillFxCellFirst + nCell, 0x201, 1);
        OnSkillFxGridClick(kSkillFxCellFirst + nCell, 0x202, 1);
    }

    // Empties the sent list, so each request is returned once and messages of other types are
    // discarded.
    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) != MSG_SkillEffectRequest) {
                continue;
            }
            // A wrong length is reported but does not stop the decoding below, which reads up to
            // byte 28.
            EXPECT_EQ(v.size(), 28u);
            vOut.push_back(Request{int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)),
                                   int32_t(GetMsgU32(v.data(), 20)), int32_t(GetMsgU32(v.data(), 24)),
                                   GetMsgU16(v.data(), 6)});
        }
        return vOut;
    }

    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    static std::string Line(int k) { return TextOf(g_SkillFxWindow.m_apInfoLines[k]); }
    // The expected colour is dimmed with the current brightness before comparing, so tests name
    // the undimmed colour.
    static bool HasColour(SText* p, uint32_t dwColour) {
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    static bool LineColour(int k, uint32_t dwColour) { return HasColour(g_SkillFxWindow.m_apInfoLines[k], dwColour); }
    static bool Shown(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    static bool Enabled(SControl* p) { return p != nullptr && p->m_bEnabled != 0; }
    static SkillFxWindow& W() { return g_SkillFxWindow; }
    // Looks the control up by id from the scene's container, although these controls are children
    // of the skill window.
    SControl* Hidden(int32_t i) { return m_pField->m_pControlContainer->FindControl(kSkillFxHiddenControls[i]); }

    KXFieldScene* m_pField = nullptr;
    SPanel* m_pSkill = nullptr;

private:
    std::map<int, std::string> m_savedNames;
    bool m_bSavedFxLoaded = false;
    bool m_abSavedUsable[96] = {};
};

} // namespace skillfxtest
