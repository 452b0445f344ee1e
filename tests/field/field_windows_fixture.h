// The small windows' tests' fixture: a field scene on a fake clock with the recording socket, controls the
// test adds as the layout would, the settings, statistics and texts these windows read put back after
// each test, and messages cut to a shorter size field.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "field/field_hunt_stats.h"
#include "field/field_quest_notice.h"
#include "field_frame_support.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "rules/item_defs.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace fieldtest {

inline uint32_t g_uWindowTicks = 0;
inline uint32_t WindowTicks() {
    return g_uWindowTicks;
}

class FieldWindowsTest : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_savedSettings = GetSettings();
        g_uWindowTicks = 5000;
        m_pfnSavedTicks = plat::SetTickCountSource(WindowTicks);
        ResetStats();
        m_pSavedDefs = std::make_unique<ItemDef[]>(kItemDefCount);
        std::memcpy(m_pSavedDefs.get(), g_aItemDefs, sizeof(ItemDef) * kItemDefCount);
        std::strcpy(m_pOwn->m_szName, "Hunter");
    }
    void TearDown() override {
        plat::SetTickCountSource(m_pfnSavedTicks);
        ResetStats();
        SetQuestAmountLocale(nullptr);
        std::memcpy(g_aItemDefs, m_pSavedDefs.get(), sizeof(ItemDef) * kItemDefCount);
        GetSettings() = m_savedSettings;
        FieldFrameTest::TearDown();
    }
    static void ResetStats() {
        g_HuntStatsCharacter = HuntStats{};
        g_HuntStatsPanel = HuntStats{};
        std::memset(g_QuestNoticeCopy, 0, sizeof(g_QuestNoticeCopy));
        g_szQuestAcceptText[0] = '\0';
        g_szQuestFinishText[0] = '\0';
    }

    template <typename T> T* Add(T* pControl, int32_t nId) {
        pControl->SetControlId(nId);
        m_pScene->m_pControlContainer->AddControl(pControl);
        return pControl;
    }
    SListBox* AddList(int32_t nId, int nRows = 10) {
        return Add(new SListBox(-1, 200, nRows, 0, 0, 300, 16.0f * float(nRows), 0, 4, 1, 0, 0), nId);
    }
    SText* AddText(int32_t nId) { return Add(new SText(-1, "", 0xFFFFFFFF, 0, 0, 120, 16, 0, 0, 1, 0), nId); }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }

    static std::vector<std::string> Rows(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    // The same message with a smaller size field (the bytes behind it stay, so a handler that read past the
    // size would still find them).
    static std::vector<uint8_t> Shortened(std::vector<uint8_t> v, uint16_t wSize) {
        SetMsgU16(v.data(), 0, wSize);
        return v;
    }
    static std::string Text(SControl* p) {
        auto* pText = dynamic_cast<SText*>(p);
        return pText != nullptr && pText->GetText() != nullptr ? pText->GetText() : "<none>";
    }

private:
    ClientSettings m_savedSettings;
    plat::TickCountSource m_pfnSavedTicks = nullptr;
    std::unique_ptr<ItemDef[]> m_pSavedDefs;
};

// Message sizes shorter than the handler's record, each to be dropped with a log line.
inline std::vector<uint16_t> ShortSizes(uint16_t wNeeded) {
    return {0, 11, 12, uint16_t(wNeeded / 2), uint16_t(wNeeded - 1)};
}

} // namespace fieldtest
