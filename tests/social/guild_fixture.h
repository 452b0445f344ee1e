// A field scene with the Guild Panel built, the shared text-entry box and confirm box in place, a
// recording socket, a fixed game clock, and builders of the server's guild messages by offset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "models/model_device.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_render.h"
#include "scenes/scenes_test_support.h"
#include "social/guild_panel_state.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace guildtest {

constexpr uint16_t kOwnId = 0x0107;
constexpr int32_t kGuild = 77;

// A server message of the given size, written by offset.
class Message {
public:
    // The buffer starts zeroed, so a field that is never written reads as 0 and text shorter than
    // its field is already terminated. Size and type go in low byte first: type 4038 (0x0FC6) puts
    // 0xC6 at byte 4 and 0x0F at byte 5.
    Message(uint16_t wType, size_t uSize) : m_v(uSize, 0) {
        m_v[0] = uint8_t(uSize);
        m_v[1] = uint8_t(uSize >> 8);
        m_v[4] = uint8_t(wType);
        m_v[5] = uint8_t(wType >> 8);
    }
    Message& I32(size_t uOffset, int32_t n) {
        std::memcpy(m_v.data() + uOffset, &n, 4);
        return *this;
    }
    // Copies the characters without their terminator and relies on the zeros already in the
    // buffer. Writing a shorter text over a longer one would leave the old tail behind.
    Message& Text(size_t uOffset, const char* sz) {
        std::memcpy(m_v.data() + uOffset, sz, std::strlen(sz));
        return *this;
    }
    Message& Fill(size_t uOffset, size_t uBytes, uint8_t by) {
        std::memset(m_v.data() + uOffset, by, uBytes);
        return *this;
    }
    const uint8_t* Data() const { return m_v.data(); }
    // Resizing the bytes through this reference does not update the size stored in the header.
    std::vector<uint8_t>& Bytes() { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

// Initializer order is name, rank, level, channel, class, last seen, which differs from the order
// in the message, where MemberPage puts class before level.
struct Member {
    const char* szName;
    int32_t nRank = 0;
    int32_t nLevel = 0;
    int32_t nChannel = 0;
    int32_t nClass = 0;
    int32_t nLastSeen = 0;
};

inline Message Info(int32_t nGuild, int32_t nRank = 9, int32_t nChannel = 1, int32_t nKind = 0) {
    Message m(3926, 220);
    m.I32(12, nKind).I32(16, nGuild).Text(20, "Lanterns").I32(36, 7).I32(40, 1200).I32(44, 3).I32(48, 5);
    m.I32(116, nRank).I32(120, nChannel).Text(124, "Meet at dusk");
    return m;
}

inline Message MemberPage(int32_t nGuild, int32_t nPage, int32_t nPages, const std::vector<Member>& v) {
    // The size follows the member count: three members give 32 + 3 * 40 = 152 bytes, the last
    // record starting at 112.
    Message m(3927, 32 + 40 * v.size());
    m.I32(12, nGuild).I32(16, nPage).I32(20, nPages).I32(28, int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        const size_t u = 32 + 40 * i;
        // The name has 16 bytes before the rank, so keep it to 15 characters; the rank is written
        // afterwards and would overwrite anything longer.
        m.Text(u, v[i].szName).I32(u + 16, v[i].nRank).I32(u + 20, v[i].nClass).I32(u + 24, v[i].nLevel);
        m.I32(u + 32, v[i].nChannel).I32(u + 36, v[i].nLastSeen);
    }
    return m;
}

inline Message Status(int32_t nKind, int32_t bBrowse, int32_t bEmblem = 0, int32_t nCooldown = 0,
                      int32_t nApplications = 0) {
    Message m(4040, 44);
    m.I32(12, nKind).I32(16, bBrowse).I32(20, bEmblem).I32(24, nCooldown).I32(28, nApplications).I32(32, 5000);
    return m;
}

struct ListGuild {
    int32_t nId;
    const char* szName;
    int32_t nLevel = 1;
    int32_t nMembers = 1;
    int32_t nOrder = 0;
    int32_t bApplied = 0;
    int32_t nStatus = 0;
};

inline Message GuildListPage(int32_t nPage, int32_t nPages, const std::vector<ListGuild>& v, int32_t nApplied = 0,
                             int32_t nApproving = 0) {
    // The size is fixed whatever the count: 36 + 30 * 60 = 1836, so a page holds at most 30
    // guilds, and unused records stay zero.
    Message m(4038, 1836);
    m.I32(12, nPage).I32(16, nPages).I32(24, int32_t(v.size())).I32(28, nApplied).I32(32, nApproving);
    for (size_t i = 0; i < v.size(); ++i) {
        const size_t u = 36 + 60 * i;
        // Name and "Boss" each have 16 bytes; a guild name over 15 characters would run into the
        // second text.
        m.I32(u, v[i].nId).Text(u + 4, v[i].szName).Text(u + 20, "Boss").I32(u + 36, 8).I32(u + 40, v[i].nLevel);
        m.I32(u + 44, v[i].nMembers).I32(u + 48, v[i].nOrder).I32(u + 52, v[i].bApplied).I32(u + 56, v[i].nStatus);
    }
    return m;
}

class GuildTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        std::strcpy(m_pManager->m_OwnCharacter.m_szName, "Me");
        SetRecordGold(m_pManager->m_OwnCharacter, 2000000);
        // Clock and timer manager are globals, so they are saved before being replaced and
        // TearDown puts them back for later tests. Both are replaced before the scene is created.
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        // The scene is handed over to Enter; m_pField only borrows it.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        for (int32_t nId : {65885, 574, 90113}) {
            auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
            p->SetControlId(nId);
            // Only 90113 starts visible; the other two panels start hidden.
            p->SetVisible(nId == 90113 ? 1 : 0);
            pControls->AddControl(p);
        }
        auto* pPrompt = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
        pPrompt->SetControlId(65888);
        pControls->AddControl(pPrompt);
        m_pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        m_pEdit->SetControlId(65889);
        pControls->AddControl(m_pEdit);
        m_pField->BuildGuildWindow();
        g_nGuildEmblemPickState.store(0);
    }
    void TearDown() override {
        // The scene goes first, while the test's clock and null timer manager are still in place;
        // the globals are restored after that.
        LeaveScene();
        ResetGuildPanelState();
        g_nGuildEmblemPickState.store(0);
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    // Messages of other types returned by the same Sent() call are dropped, so a test that needs
    // two types from one step should call Sent() itself and sort them.
    std::vector<std::vector<uint8_t>> SentOf(uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        for (std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == wType) {
                vOut.push_back(std::move(v));
            }
        }
        return vOut;
    }
    // The panel opened on the own guild (leader on channel 1), its three members on one page.
    void OpenOwnGuild(int32_t nRank = 9) {
        m_pField->OnReceiveGuildInfo(Info(kGuild, nRank).Data());
        m_pField->OnReceiveGuildMembers(
            MemberPage(kGuild, 0, 1, {{"Me", nRank, 40, 1}, {"Ash", 0, 10, 1}, {"Birch", 4, 12, 2}}).Data());
        Sent();
    }
    bool Shown() const { return m_pField->m_pGuildWindow != nullptr && m_pField->m_pGuildWindow->IsVisible() != 0; }
    std::string BoxText() {
        SMessageBox* p = m_pField->GetConfirmBox();
        if (p == nullptr || p->m_pFirstLine == nullptr) {
            return {};
        }
        // A long question is split over the two lines.
        std::string str = p->m_pFirstLine->GetText();
        if (p->m_pSecondLine != nullptr) {
            str += p->m_pSecondLine->GetText();
        }
        return str;
    }
    // Returns -1 when there is no box. Like BoxText, it does not look at whether the box is
    // visible.
    int32_t BoxCode() {
        SMessageBox* p = m_pField->GetConfirmBox();
        return p != nullptr ? p->m_nRequestCode : -1;
    }
    static std::vector<std::string> Names(const std::vector<GuildMemberEntry>& v) {
        std::vector<std::string> vOut;
        for (const GuildMemberEntry& r : v) {
            vOut.emplace_back(r.m_szName);
        }
        return vOut;
    }

    // The render device made for real on the null back end (with its texture manager).
    void InitDevice() {
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::Null));
        ASSERT_TRUE(sampledata::WriteRenderFiles(m_folder.Path()));
        ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
        ASSERT_NE(ModelDevice(), nullptr);
        ASSERT_NE(g_pTextureManager, nullptr);
    }

    KXFieldScene* m_pField = nullptr;
    SEditableText* m_pEdit = nullptr;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
};

} // namespace guildtest
