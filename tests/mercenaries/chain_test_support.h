// The fixture of the chain synthesis, overlay and doll page tests: the window built on a field scene, a
// state with rules and dolls, carried gold, the game clock, synthesis replies and the sent actions.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mercenaries/chain_synthesis.h"
#include "mercenaries/mercenary_pages_support.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_panel.h"

namespace chaintest {

struct SentSynthesis {
    int32_t nAction = 0;
    int32_t nValue = 0;
    int32_t nValue2 = 0;
    int32_t anPicks[4] = {};
};

class ChainTest : public mercpages::MercenaryPagesTest {
protected:
    void SetUp() override {
        MercenaryPagesTest::SetUp();
        ResetChainSynthesis();
        SetGold(1000000);
    }
    void TearDown() override {
        ResetChainSynthesis();
        MercenaryPagesTest::TearDown();
    }
    void SetGold(uint32_t dwGold) {
        std::memcpy(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter) + 24, &dwGold, sizeof(dwGold));
    }
    // Rates 60/50/40/30, fees 1000 x tier, pity 5, shiny chance 2.5%, chain cap 30; the dolls of m_anCounts.
    MercenaryListMessage DollState() const {
        MercenaryListMessage m = State();
        for (int t = 1; t <= 4; ++t) {
            m.m_anRules[t] = 70 - 10 * t;
            m.m_anRules[4 + t] = 1000 * t;
            m.m_anRules[8 + t] = 5;
        }
        m.m_anRules[13] = 25;
        m.m_anRules[16] = m_nCap;
        for (int i = 0; i < kDollCountSlots; ++i) {
            m.m_block.m_awDollCounts[i] = m_anCounts[i];
        }
        return m;
    }
    void KeepDolls() { Receive(DollState()); }
    // A reply to a synthesis request with the kept dolls.
    void Reply(int32_t nCode, int32_t nDetail = 0, int32_t nFlags = 0) {
        MercenaryListMessage m = DollState();
        m.m_nResultCode = nCode;
        m.m_nResultDetail = nDetail;
        m.m_nResultFlags = nFlags;
        Receive(m);
    }
    std::vector<SentSynthesis> Requests() {
        std::vector<SentSynthesis> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) != MSG_MercenaryAction || m.size() != sizeof(MSG_MercenaryActionRecord)) {
                continue;
            }
            MSG_MercenaryActionRecord r;
            std::memcpy(&r, m.data(), sizeof(r));
            SentSynthesis s{r.m_nAction, r.m_nValue, r.m_nValue2, {}};
            std::memcpy(s.anPicks, r.m_anValues, sizeof(s.anPicks));
            v.push_back(s);
        }
        return v;
    }
    // Steps once at the given time; the requests it sent.
    std::vector<SentSynthesis> StepAt(uint32_t dwNow) {
        g_nGameTime = dwNow;
        StepChainSynthesis();
        return Requests();
    }
    void Command(int32_t nKind, int32_t nValue = 0, int32_t nValue2 = 0) {
        RunMercenaryCommand(*m_pField, MercenaryCommand{nKind, nValue, nValue2});
    }

    // The panels the last redraw placed in that colour (icons are white, so this counts plain panels).
    static int32_t CountPanels(uint32_t dwColour) {
        int32_t n = 0;
        for (int i = 0; i < g_MercenaryKit.m_nPanelsUsed; ++i) {
            n += g_MercenaryKit.m_apPanels[i]->m_Sprite.m_dwColor == dwColour ? 1 : 0;
        }
        return n;
    }
    // The plain panels of that colour the last redraw placed, in design units.
    static std::vector<QueuedRect> PanelRects(uint32_t dwColour) {
        std::vector<QueuedRect> v;
        const float fX = ScaleMercenaryX(1);
        const float fY = ScaleMercenaryY(1);
        for (int i = 0; i < g_MercenaryKit.m_nPanelsUsed; ++i) {
            const SPanel* p = g_MercenaryKit.m_apPanels[i];
            if (p->m_Sprite.m_dwColor == dwColour) {
                v.push_back({p->m_fX / fX, p->m_fY / fY, p->m_fWidth / fX, p->m_fHeight / fY, dwColour});
            }
        }
        return v;
    }
    // The commands of the click areas the last redraw placed.
    static std::vector<MercenaryCommand> ClickAreas() {
        return {g_MercenaryKit.m_aClickAreaCommands,
                g_MercenaryKit.m_aClickAreaCommands + g_MercenaryKit.m_nClickAreasUsed};
    }
    static size_t CountLabels(const std::string& strText) {
        const std::vector<std::string> v = LabelTexts();
        return size_t(std::count(v.begin(), v.end(), strText));
    }
    // The icon frames the last redraw placed, in order.
    static std::vector<int32_t> Icons() {
        std::vector<int32_t> v;
        for (int i = 0; i < g_MercenaryKit.m_nPanelsUsed; ++i) {
            const SPanel* p = g_MercenaryKit.m_apPanels[i];
            if (p->m_Sprite.m_dwColor == 0xFFFFFFFF && p->m_Sprite.m_nFrame > 0) {
                v.push_back(p->m_Sprite.m_nFrame + 1);
            }
        }
        return v;
    }
    // Draws the window on a page with the kept dolls.
    void Draw(int32_t nPage) {
        g_MercenaryWindow.m_nPage = nPage;
        GetMercenaryWindowPanel()->SetVisible(1);
        RedrawMercenaryWindow();
    }
    static std::vector<std::string> LabelTexts() {
        std::vector<std::string> v;
        for (const mercpages::ShownLabel& r : Labels()) {
            v.push_back(r.strText);
        }
        return v;
    }

    uint16_t m_anCounts[kDollCountSlots] = {};
    int32_t m_nCap = 30;
};

} // namespace chaintest
