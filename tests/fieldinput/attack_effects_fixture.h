// The fixture of the skill-effect and boss-attack tests: the entering-view fixture (field scene, own
// character, scripted random source, fake socket, effect recording) plus characters placed by id and the
// builder of an attack message in its one layout.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/core_messages.h"
#include "core/game_clock.h"
#include "field_entering_fixture.h"
#include "fieldinput/field_attack_effects.h"
#include "rules/map_attribute.h"

namespace attackfxtest {

// The own character's id here: the scene's tree holds other nodes of the entering tests' id.
constexpr uint16_t kOwnId = 321;

// What an attack message says, written at its offsets by Build.
struct AttackSpec {
    uint16_t wType = MSG_AttackSingle;
    int16_t sSkill = -1;
    uint16_t wAttacker = 0;
    std::vector<uint16_t> vTargets;
    uint8_t byMotion = 4;
    uint8_t byEcho = 0;
    uint8_t byProjectile = 0;
    uint16_t wPointX = 0;
    uint16_t wPointZ = 0;
    uint16_t wCellX = 0;
    uint16_t wCellZ = 0;
};

inline std::vector<uint8_t> Build(const AttackSpec& s) {
    std::vector<uint8_t> v = enteringtest::Message(s.wType, 168);
    enteringtest::Put<uint16_t>(v, 34, s.wCellX);
    enteringtest::Put<uint16_t>(v, 36, s.wCellZ);
    enteringtest::Put<uint16_t>(v, 38, s.wPointX);
    enteringtest::Put<uint16_t>(v, 40, s.wPointZ);
    enteringtest::Put<uint16_t>(v, 42, s.wAttacker);
    v[46] = s.byMotion;
    v[47] = s.byEcho;
    v[49] = s.byProjectile;
    enteringtest::Put<int16_t>(v, 56, s.sSkill);
    for (size_t k = 0; k < s.vTargets.size() && k < 13; ++k) {
        enteringtest::Put<uint16_t>(v, 60 + 8 * k, s.vTargets[k]);
        enteringtest::Put<int32_t>(v, 64 + 8 * k, 10);
    }
    return v;
}

class AttackEffectsTest : public enteringtest::EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        m_uSavedTime = g_nGameTime;
        m_anSavedGrid[0] = g_nCellGridOriginX;
        m_anSavedGrid[1] = g_nCellGridOriginY;
        m_anSavedGrid[2] = g_nCellGridWidth;
        m_anSavedGrid[3] = g_nCellGridHeight;
        g_nGameTime = 100000;
        SetClock(100000); // the timer's time the handler reads as now
        m_pOwn->m_nValue = kOwnId;
        m_effects.Mark();
    }
    void TearDown() override {
        g_nGameTime = m_uSavedTime;
        g_nCellGridOriginX = m_anSavedGrid[0];
        g_nCellGridOriginY = m_anSavedGrid[1];
        g_nCellGridWidth = m_anSavedGrid[2];
        g_nCellGridHeight = m_anSavedGrid[3];
        EnteringTest::TearDown();
    }
    // A character of the object group with a server id, standing at (x, height, z).
    KXHuman* Place(int32_t nId, float x, float z, float h = 0.0f, int32_t nModelType = 1) {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = nId;
        p->m_fX = x;
        p->m_fHeight = h;
        p->m_fZ = z;
        p->m_nModelType = nModelType;
        m_pField->m_pObjectGroup->AddChild(p);
        m_effects.Mark();
        return p;
    }
    static void Script(std::vector<int32_t> v) {
        qeltest::g_vScriptedRand = std::move(v);
        qeltest::g_uScriptedRandNext = 0;
    }
    // The scene's cell grid centred on a cell, so that routes around it stay inside.
    static void CentreGrid(int nCellX, int nCellZ) {
        g_nCellGridWidth = g_nCellGridHeight = kCellGridSide;
        g_nCellGridOriginX = nCellX - kCellGridSide / 2;
        g_nCellGridOriginY = nCellZ - kCellGridSide / 2;
    }
    template <class T> std::vector<T*> Fresh(const char* szClass) const { return m_effects.FreshOf<T>(szClass); }

private:
    uint32_t m_uSavedTime = 0;
    int m_anSavedGrid[4] = {};
};

} // namespace attackfxtest
