// The wing workshop tests' fixture: a field scene with the workshop built, the game clock held, a fake
// try-on preview that records its calls, item names of the sample wings, and helpers that feed 4006 / 4030
// through the field dispatcher and read back the 4005 requests sent.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "progression/wing_state.h"
#include "rules/item_defs.h"
#include "sampledata/sample_wing_workshop.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace wingtest {

// The fake try-on preview: what it is asked and what it answers.
struct FakePreview {
    bool bAllowed = true;
    bool bTryOnWorks = true;
    bool bRotatable = true;
    int32_t nShown = 0;
    std::vector<int32_t> vTried;
    int32_t nResets = 0;
    std::vector<int32_t> vTurns;
};
// The lambdas in FakePreviewService() capture nothing and reach the fake only through this
// pointer, which they dereference without a check. It must point to a live FakePreview before the
// service is used.
inline FakePreview* g_pFakePreview = nullptr;

inline WingPreviewService FakePreviewService() {
    return WingPreviewService{
        .pfnIsPreviewAllowed = [] { return g_pFakePreview->bAllowed; },
        .pfnIsTryOnPreviewShown = [] { return g_pFakePreview->nShown; },
        .pfnTryOnShopPreview =
            [](int32_t nItem) {
                // The attempt is recorded before the outcome is known, so refused try-ons are
                // listed too. With bTryOnWorks false, trying 7001 appends 7001 to vTried but
                // leaves nShown as it was.
                g_pFakePreview->vTried.push_back(nItem);
                if (g_pFakePreview->bTryOnWorks) {
                    g_pFakePreview->nShown = nItem;
                }
                return g_pFakePreview->bTryOnWorks;
            },
        .pfnResetShopPreviewSlots =
            [] {
                ++g_pFakePreview->nResets;
                g_pFakePreview->nShown = 0;
            },
        .pfnIsShopPreviewRotatable = [] { return g_pFakePreview->bRotatable; },
        .pfnRotateShopPreview = [](int32_t nDirection) { g_pFakePreview->vTurns.push_back(nDirection); },
    };
}

// One wing request as Requests() decodes it: four 32-bit values read from byte offsets 12, 16, 20
// and 24, and the 16-bit wId from offset 6.
struct Request {
    int32_t nOperation;
    int32_t nValue;
    int32_t nEcho;
    int32_t nZero;
    uint16_t wId;
};

class WingTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0105;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        // The fake and its service are installed before the scene is entered and the window built,
        // so a preview call made during either already lands in the fake.
        g_pFakePreview = &m_preview;
        g_WingPreview = FakePreviewService();
        for (const auto& [nCode, szName] : std::map<int, const char*>{{7001, "Workshop Wings"},
                                                                      {7002, "Sample Wings"},
                                                                      {7003, "Preview Wings"},
                                                                      {7061, "Amber Wings"},
                                                                      {7062, "Dawn Wings"},
                                                                      {7480, "Wing Stone"},
                                                                      {7481, "Frost Skin"},
                                                                      {7482, "Ember Skin"}}) {
            ItemDef& r = GetItemDef(nCode);
            // The whole fixed-size array is saved, including the bytes after the terminator, so
            // that TearDown can copy it back exactly.
            m_savedNames[nCode] = std::string(r.m_szName, sizeof(r.m_szName));
            // strncpy writes no terminator when it has to cut a name. Zeroing the array first and
            // copying at most size - 1 characters leaves the last byte zero.
            std::memset(r.m_szName, 0, sizeof(r.m_szName));
            std::strncpy(r.m_szName, szName, sizeof(r.m_szName) - 1);
        }
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildWingWorkshopWindow();
        Sent();
    }
    void TearDown() override {
        // The scene is left while g_pFakePreview is still set, because a preview call during the
        // exit would otherwise go through a null pointer.
        LeaveScene();
        ResetWingWorkshop();
        g_WingPreview = DefaultWingPreviewService();
        g_pFakePreview = nullptr;
        for (const auto& [nCode, str] : m_savedNames) {
            std::memcpy(GetItemDef(nCode).m_szName, str.data(), str.size());
        }
        SceneTest::TearDown();
    }

    // An item name for this test only.
    void NameItem(int nCode, const char* szName) {
        ItemDef& r = GetItemDef(nCode);
        // try_emplace keeps an entry that is already there. Renaming 7001 therefore does not
        // overwrite the name saved in SetUp, and TearDown still restores the one from before the
        // test.
        m_savedNames.try_emplace(nCode, std::string(r.m_szName, sizeof(r.m_szName)));
        std::memset(r.m_szName, 0, sizeof(r.m_szName));
        std::strncpy(r.m_szName, szName, sizeof(r.m_szName) - 1);
    }
    int Deliver(const sampledata::Bytes& v) {
        // The dispatcher gets a mutable pointer, so it works on a copy and the caller's bytes can
        // be delivered again unchanged.
        sampledata::Bytes copy = v;
        return m_pField->OnPacketEvent(0, copy.data());
    }
    void DeliverState(const sampledata::SampleWingState& s) { Deliver(sampledata::BuildWingStateMessage(s)); }
    void DeliverLooks(const std::vector<int32_t>& vSkins, int32_t nWorn = 0, bool bAttributesOff = false) {
        Deliver(sampledata::BuildWingLooksMessage(vSkins, nWorn, bAttributesOff));
    }
    // A state with n looks 7001.. (fine codes avoided unless asked), open on page 3.
    static sampledata::SampleWingState LookState(int32_t n, int32_t nDrawMode = 0) {
        sampledata::SampleWingState s;
        s.nOpenPage = 3;
        s.nDrawMode = nDrawMode;
        s.vLooks.clear();
        for (int32_t i = 0; i < n; ++i) {
            // Codes count up from 7100: n = 3 gives 7100, 7101 and 7102. nWing is 7100 even for n
            // = 0, when the list is empty.
            s.vLooks.push_back(7100 + i);
        }
        s.nWing = 7100;
        return s;
    }

    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) != MSG_WingRequest) {
                continue;
            }
            // The last value starts at offset 24 and takes 4 bytes, hence 28. EXPECT is used
            // because gtest's ASSERT macros cannot return from a function with a result.
            EXPECT_EQ(v.size(), 28u);
            vOut.push_back(Request{int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)),
                                   int32_t(GetMsgU32(v.data(), 20)), int32_t(GetMsgU32(v.data(), 24)),
                                   GetMsgU16(v.data(), 6)});
        }
        return vOut;
    }
    void Press(int32_t nId) { m_pField->OnWingWorkshopControl(nId); }
    // Presses after the request gap has passed.
    void PressLater(int32_t nId) {
        g_nGameTime += 1000;
        Press(nId);
    }
    void Frame(uint32_t uAdvance) {
        // The clock moves before the update: from 100000, Frame(250) updates at 100250, and
        // Frame(0) updates again at the same time.
        g_nGameTime += uAdvance;
        m_pField->UpdateWingWorkshopWindow(g_nGameTime);
    }

    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    // The text's colour as it was set (before the brightness dimming the label applies).
    static bool HasColour(SText* p, uint32_t dwColour) {
        // The label holds the dimmed colour, so the expected one is passed through the same
        // dimming before the comparison. Only the first label is looked at.
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    static bool Shown(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    static bool Enabled(SControl* p) { return p != nullptr && p->m_bEnabled != 0; }
    static WingWorkshopState& W() { return g_WingWorkshop; }

    KXFieldScene* m_pField = nullptr;
    FakePreview m_preview;

private:
    std::map<int, std::string> m_savedNames;
};

} // namespace wingtest
