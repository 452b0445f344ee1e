// The right-click skill use's fixture: the hunting fixture's field scene, whose handed copies also note
// the type last sent at that moment (so a test sees whether the copy came before the request), a hovered
// ground item that answers 1 when the click falls back to it, and the click itself.
#pragma once
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "field_hunt_fixture.h"
#include "fieldinput/field_skill_use.h"
#include "world/kx_item.h"

namespace fieldtest {

class SkillUseScene : public HuntFieldScene {
public:
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override {
        m_vSentBeforeCopy.push_back(g_nLastSentType);
        return HuntFieldScene::OnPacketEvent(nType, pMessage);
    }
    std::vector<uint16_t> m_vSentBeforeCopy;
};

constexpr int32_t kTargetId = 1200;

class SkillUseTest : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        // Other suites of this program move the height grid; the own cell lies inside it at 2048.
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = 2048;
        g_nCellGridOriginY = 2048;
        SListBox* pChat = m_pScene->m_pChatList;
        m_pScene->m_pMyHuman = nullptr;
        m_pScene->m_pChatList = nullptr;
        m_pUseScene = &Enter(std::make_unique<SkillUseScene>());
        m_pScene = m_pUseScene;
        m_pScene->m_pMyHuman = m_pOwn.get();
        m_pScene->m_pChatList = pChat;
        m_pScene->m_nLastItemUseTime = 0;
        m_pScene->m_dwLastSkillRequest = 0;
        m_pGroundItem = std::make_unique<KXItem>();
        m_pGroundItem->m_bHovered = 1;
        m_pGroundItem->m_Item.m_nItemCode = 1733; // answers 1 and sends nothing
        m_pScene->m_pPickedGroundItem = m_pGroundItem.get();
        m_pScene->m_nLastItemActionTime = 0;
    }
    void TearDown() override {
        m_pScene->m_pPickedGroundItem = nullptr;
        m_pScene->m_pCurrentGround = nullptr;
        m_pScene->m_pSelectedTarget = nullptr;
        m_pScene->m_pPartyList = nullptr;
        HuntTest::TearDown();
        m_pGroundItem.reset();
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
    }
    int32_t Use(KXHuman* pTarget, float fX, float fZ, int32_t bWalk = 1, float fY = 0.0f) {
        m_pTimer->GetServerTime(); // the paced sender reads the last computed game time
        return m_pScene->UseSelectedSkill(0, 0, Vector3{fX, fY, fZ}, Now(), bWalk, pTarget);
    }
    // A click at a cell's middle.
    int32_t UseAt(KXHuman* pTarget, int32_t nX, int32_t nY, int32_t bWalk = 1) {
        return Use(pTarget, float(nX) + 0.5f, float(nY) + 0.5f, bWalk);
    }
    // A stand-in ground: only whether the scene has one is read.
    void GiveGround() { m_pScene->m_pCurrentGround = reinterpret_cast<KXGround*>(&m_nGroundToken); }
    // The attack messages (871, 925, 926) sent since the last call.
    std::vector<std::vector<uint8_t>> Attacks() {
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            const uint16_t w = GetMsgType(m.data());
            if (w == MSG_AttackMulti || w == MSG_AttackSingle || w == MSG_AttackArea) {
                v.push_back(std::move(m));
            }
        }
        return v;
    }

    // A sent message without what the sender stamps into its header (key index, check byte, time).
    static std::vector<uint8_t> Unstamped(std::vector<uint8_t> v) {
        for (size_t i : {2, 3, 8, 9, 10, 11}) {
            if (i < v.size()) {
                v[i] = 0;
            }
        }
        return v;
    }

    SkillUseScene* m_pUseScene = nullptr;
    std::unique_ptr<KXItem> m_pGroundItem;
    int m_nGroundToken = 0;
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
};

} // namespace fieldtest
