// A field scene with the companion window built and shown, and what a redraw placed as plain lists:
// the labels (text, colour), the buttons (caption, command, enabled, selected) and the plates.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace mercpages {

// Puts a field scene with a built companion window under test and reads back what the last redraw
// placed. Show feeds a list message through the field scene's own receive handler, writes the page
// and selection into the window's globals and redraws; Labels and Buttons then copy the used
// entries of g_MercenaryKit into plain values. A test must therefore redraw after changing state
// before it reads again. Window, kit, stores and clock are globals, so TearDown puts them back
// after each test.
struct ShownLabel {
    std::string strText;
    uint32_t dwColour = 0;
    bool operator==(const ShownLabel&) const = default;
};
// Test failures print the value through this operator. The stream is shared, so std::dec undoes
// std::hex; otherwise later numbers in the same message would come out in hexadecimal.
inline std::ostream& operator<<(std::ostream& os, const ShownLabel& r) {
    return os << "{\"" << r.strText << "\", 0x" << std::hex << r.dwColour << std::dec << "}";
}

// Buttons() fills this by position, so the order of the fields is part of its contract.
struct ShownButton {
    std::string strText;
    int32_t nKind = 0; // 0 while disabled
    int32_t nValue = 0;
    int32_t nValue2 = 0;
    bool bEnabled = false;
    bool bSelected = false;
    bool operator==(const ShownButton&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ShownButton& r) {
    return os << "{\"" << r.strText << "\", " << r.nKind << ", " << r.nValue << ", " << r.nValue2 << ", " << r.bEnabled
              << ", " << r.bSelected << "}";
}

class MercenaryPagesTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_uSavedTime = g_nGameTime;
        // The clock starts from a fixed value before the scene is entered, so times taken during
        // setup are repeatable.
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildMercenaryWindow();
        m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
        // Drops whatever entering and building have sent, so a test sees just the messages it
        // caused itself.
        Sent();
    }
    // Leaves the scene before clearing the globals its window used, and runs the base teardown
    // last.
    void TearDown() override {
        LeaveScene();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ReleaseGearActionBusy();
        g_MercenarySynthesis = MercenarySynthesisSlots{};
        g_bMercenaryWindowBuilt = false;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }

    // Mercenary 0 rented at level 10, the others without contract; 500 coins; server time 1000 s.
    static MercenaryListMessage State() {
        // Value initialisation zeroes the message, which is what leaves every mercenary but the
        // first without a contract.
        MercenaryListMessage m{};
        m.m_header.m_wType = MSG_MercenaryList;
        m.m_header.m_wSize = kMercenaryListBytes;
        m.m_dwServerSeconds = 1000;
        m.m_block.m_nCoins = 500;
        m.m_block.m_aEntries[0] = MercenaryEntry{1, 0, 10, {1, 0, 0, 0}, 50, 100000, 0};
        return m;
    }
    // The handler takes raw packet bytes, so the filled struct is passed as it lies in memory.
    void Receive(const MercenaryListMessage& m) {
        m_pField->OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    }
    // The offsets count from the start of the message. The one buy-out rule goes into both words
    // at 140 and 144, so a test can't set them apart; negative arguments keep their bit pattern
    // through the cast.
    void Settings(int32_t nOptionBits, int32_t nBuyOutRule = 0, int32_t nRevivalBase = 0, int32_t nPerLevel = 0) {
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4088, 0, kMercenaryUpdate4088Bytes);
        SetMsgU32(v.data(), 20, uint32_t(nOptionBits));
        SetMsgU32(v.data(), 140, uint32_t(nBuyOutRule));
        SetMsgU32(v.data(), 144, uint32_t(nBuyOutRule));
        SetMsgU32(v.data(), 148, uint32_t(nRevivalBase));
        SetMsgU32(v.data(), 152, uint32_t(nPerLevel));
        m_pField->OnReceiveMercenaryUpdate4088(v.data());
    }
    // Keeps the state, shows the window on a page and draws it.
    void Show(const MercenaryListMessage& m, int32_t nPage = 0, int32_t nMercenary = 0) {
        Receive(m);
        // Page and selection are written directly rather than by pressing a tab, so the redraw
        // below is what makes them visible.
        g_MercenaryWindow.m_nPage = nPage;
        g_MercenaryWindow.m_nSelectedMercenary = nMercenary;
        GetMercenaryWindowPanel()->SetVisible(1);
        RedrawMercenaryWindow();
    }
    // Text comes from the control and colour from the cache entry with the same index, in the
    // order of placement. Entries from m_nLabelsUsed upwards are not part of the current drawing
    // and are left out.
    static std::vector<ShownLabel> Labels() {
        std::vector<ShownLabel> v;
        for (int i = 0; i < g_MercenaryKit.m_nLabelsUsed; ++i) {
            v.push_back({g_MercenaryKit.m_apLabels[i]->GetText(), g_MercenaryKit.m_aLabelCache[i].m_dwColour});
        }
        return v;
    }
    static std::vector<ShownButton> Buttons() {
        std::vector<ShownButton> v;
        for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
            SFlatButton* p = g_MercenaryKit.m_apButtons[i];
            const MercenaryCommand& c = g_MercenaryKit.m_aButtonCommands[i];
            // A button without a caption control is listed with an empty text, so the list keeps
            // the kit's indexes.
            v.push_back({p->m_pCaption != nullptr ? p->m_pCaption->GetText() : "", c.m_nKind, c.m_nValue, c.m_nValue2,
                         p->m_bEnabled != 0, p->m_bSelected != 0});
        }
        return v;
    }
    // The first shown label with that text; an empty label when there is none.
    static ShownLabel Label(const std::string& strText) {
        for (const ShownLabel& r : Labels()) {
            if (r.strText == strText) {
                return r;
            }
        }
        return {};
    }
    // A missing label comes back with an empty text, so asking for the empty string gives false
    // even if such a label is shown.
    static bool HasLabel(const std::string& strText) { return !Label(strText).strText.empty(); }
    static bool HasLabelStartingWith(const std::string& strStart) {
        for (const ShownLabel& r : Labels()) {
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a prefix test.
            if (r.strText.rfind(strStart, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    static ShownButton Button(const std::string& strText) {
        for (const ShownButton& r : Buttons()) {
            if (r.strText == strText) {
                return r;
            }
        }
        // The remaining fields keep their defaults, so a missing button reads as disabled with
        // command 0, and its text shows the cause in a failure message.
        return {"<none>"};
    }
    SControl* Control(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }

    // Not owned here: the scene was handed over to Enter as a unique_ptr, and this pointer is of
    // use until LeaveScene.
    KXFieldScene* m_pField = nullptr;
    uint32_t m_uSavedTime = 0;
};

} // namespace mercpages
