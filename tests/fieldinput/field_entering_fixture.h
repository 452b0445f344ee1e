// The fixture of the entering-view tests: the effect fixture (fake clock, scripted rand(), null back end with
// recording on, an object manager) with a field scene made current and its own character in the object
// group, a connected main socket on a fake back end, a recording of the effects added to the scene's groups,
// a recording sound manager, and builders of the creation and ground-object messages.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "characters/human_fx_recorder.h"
#include "characters/kx_human.h"
#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "core/sent_messages.h"
#include "effects/effect_fixture.h"
#include "field/field_scene.h"
#include "fieldinput/field_create_human.h"
#include "platform/gfx/device_null.h"
#include "rules/client_log.h"
#include "world/kx_ground.h"

namespace enteringtest {

constexpr int32_t kOwnId = 77;
constexpr uint16_t kOwnClientId = 0x1234;

// A message of the given type and size (the size field says so too), zero-filled.
inline std::vector<uint8_t> Message(uint16_t wType, size_t uSize, uint16_t wId = 0) {
    std::vector<uint8_t> v(uSize < kMsgHeaderSize ? kMsgHeaderSize : uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}
template <typename T> void Put(std::vector<uint8_t>& v, size_t uOffset, T value) {
    std::memcpy(v.data() + uOffset, &value, sizeof(T));
}
inline void PutText(std::vector<uint8_t>& v, size_t uOffset, size_t uWidth, const char* sz) {
    std::memset(v.data() + uOffset, 0, uWidth);
    std::memcpy(v.data() + uOffset, sz, std::min(uWidth, std::strlen(sz)));
}

// What a creation message says; the builder writes it at its offsets.
struct HumanLook {
    uint16_t wType = MSG_CreateHumanFull;
    size_t uSize = 244;
    int16_t sCellX = 40;
    int16_t sCellY = 60;
    uint16_t wId = 5;
    const char* szName = "Walker";
    uint16_t wLook = 45;
    uint8_t byFlags = 0x40; // facing 4, visible
    int32_t nHp = 700;
    int32_t nMaxHp = 800;
    uint16_t wStartWord = 0;
    uint16_t wGuildWord = 0;
    uint8_t byGuildRank = 0;
    int16_t sMovementStat = 100;
    int32_t nBackgroundWord = 1;
};

inline std::vector<uint8_t> CreateHuman(const HumanLook& s) {
    using namespace createhuman;
    std::vector<uint8_t> v = Message(s.wType, s.uSize, 0);
    if (v.size() < kCreateHumanRecordSize) {
        v.resize(std::max(v.size(), s.uSize));
    }
    auto Fits = [&](size_t uOffset, size_t uWidth) { return uOffset + uWidth <= v.size(); };
    if (Fits(kCellX, 6)) {
        Put(v, kCellX, s.sCellX);
        Put(v, kCellY, s.sCellY);
        Put(v, kId, s.wId);
    }
    if (Fits(kName, 15)) {
        PutText(v, kName, 15, s.szName);
    }
    if (Fits(kAppearance, 2)) {
        Put(v, kAppearance, s.wLook);
    }
    if (Fits(kGuildWord, 3)) {
        Put(v, kGuildWord, s.wGuildWord);
        v[kGuildRank] = s.byGuildRank;
    }
    if (Fits(kScore, 48)) {
        Put(v, kScore, int16_t(12));
        Put(v, kBackgroundWord, s.nBackgroundWord);
        v[kFlags] = s.byFlags;
        Put(v, kScore + 16, s.nMaxHp);
        Put(v, kScore + 24, s.nHp);
        Put(v, kMovementStat, s.sMovementStat);
    }
    if (Fits(kStartWord, 2)) {
        Put(v, kStartWord, s.wStartWord);
    }
    return v;
}

class EnteringTest : public qeltest::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        DropScene();
        g_nLogFile = plat::OpenFd(
            "clientlogs.log", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pOwn = new KXHuman(m_pField);
        m_pOwn->m_nValue = kOwnId;
        m_pField->m_pObjectGroup->AddChild(m_pOwn);
        m_pField->m_pMyHuman = m_pOwn;
        m_pManager->m_nOwnClientId = kOwnClientId;
        std::memset(m_pField->m_aCellHeights, 0, sizeof(m_pField->m_aCellHeights));
        m_pSavedSocket = g_pMainSocket;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        g_nLastSendTime = 0;
        g_pMyPositionA = g_pMyPositionB = nullptr;
        ASSERT_TRUE(m_sounds.Start());
        m_effects.Mark();
    }
    void TearDown() override {
        m_sounds.Stop();
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        m_pField->m_pMyHuman = nullptr;
        g_pCurrentScene = nullptr;
        delete m_pField;
        m_pField = nullptr;
        g_pMyPositionA = g_pMyPositionB = nullptr;
        CloseClientLog();
        EffectTest::TearDown();
    }

    // The characters (and other objects) under the object group, and those carrying an id.
    std::vector<TreeNode*> Objects(int32_t nId) const {
        std::vector<TreeNode*> v;
        for (TreeNode* p = m_pField->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (p->m_nValue == nId && p->m_byDead == 0) {
                v.push_back(p);
            }
        }
        return v;
    }
    KXHuman* Human(int32_t nId) const {
        std::vector<TreeNode*> v = Objects(nId);
        return v.size() == 1 ? dynamic_cast<KXHuman*>(v[0]) : nullptr;
    }
    // Every whole message sent since the last call, unscrambled.
    std::vector<std::vector<uint8_t>> Sent() { return qeltest::TakeSentMessages(m_backend.m_vSent); }
    static std::string Log() { return qeltest::ScopedGameFolder::Read("clientlogs.log"); }

    KXFieldScene* m_pField = nullptr;
    KXHuman* m_pOwn = nullptr;
    FakeSocketBackend m_backend;
    GameSocket m_socket;
    plat::ScopedNullRecording m_nullRecording;
    humanfx::EffectRecorder m_effects;
    humanfx::SoundRecorder m_sounds;

private:
    GameSocket* m_pSavedSocket = nullptr;
};

} // namespace enteringtest
