// The arrow volley of skill 86 drawn by the GL back end on Mesa (offscreen): an archer looses one arrow at
// a monster and six more fanning out around it; the picture is taken while the arrows are in flight.
#include <cstring>
#include <numbers>
#include <vector>

#include "characters/human_gl_fixture.h"
#include "core/camera.h"
#include "core/msg_header.h"
#include "effects/effect_fixture.h"
#include "fieldinput/field_attack_effects.h"
#include "fieldinput/field_create_human.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hit_text.h"
#include "sampledata/sample_items.h"
#include "world/kx_arrow.h"

namespace {

using namespace createhuman;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr float kPi = std::numbers::pi_v<float>;

// Builds the create message that Arrive feeds to the field. The buffer starts zeroed, so fields
// not set here read as 0 and a name shorter than its field stays terminated; the copy itself has
// no length check, so keep szName short.
std::vector<uint8_t> Create(uint16_t wId, int16_t sCellX, int16_t sCellY, const char* szName) {
    std::vector<uint8_t> v(kCreateHumanFullMinSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), MSG_CreateHumanFull);
    std::memcpy(v.data() + kCellX, &sCellX, 2);
    std::memcpy(v.data() + kCellY, &sCellY, 2);
    std::memcpy(v.data() + kId, &wId, 2);
    std::memcpy(v.data() + kName, szName, std::strlen(szName));
    const uint16_t wLook = uint16_t(sampledata::kSampleFaceWarrior);
    std::memcpy(v.data() + kAppearance, &wLook, 2);
    const int32_t nHp = 100;
    // The same 100 goes to two score offsets, 16 and 24, as separate 4-byte values.
    std::memcpy(v.data() + kScore + 16, &nHp, 4);
    std::memcpy(v.data() + kScore + 24, &nHp, 4);
    v[kFlags] = 0x60;
    return v;
}

class AttackEffectsGl : public humangl::HumanGlTest {
protected:
    AttackEffectsGl() {
        m_nWidth = kWidth;
        m_nHeight = kHeight;
    }
    void SetUp() override {
        HumanGlTest::SetUp();
        ModelSizeTable[0][1] = 2.2f;
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pManager->GetCamera()->m_fZoomDistance = 0.0f;
        // The arrow meshes.
        ASSERT_TRUE(sampledata::WriteHitTextFiles(m_folder.Path()));
        ASSERT_EQ(m_pMeshes->LoadMeshList(), 1) << Log();
    }
    void TearDown() override {
        // SetUp can stop in the base class before the field exists, hence the null test. The
        // pointer is cleared before the base tear-down runs.
        if (m_pField != nullptr) {
            m_pField->m_pMyHuman = nullptr;
        }
        HumanGlTest::TearDown();
    }
    // Sends the message through the field's own handler, then finds the new character by matching
    // its id against the nodes of the object group. When none matches, the test is marked failed
    // and null comes back, so callers must check before use.
    KXHuman* Arrive(const std::vector<uint8_t>& v) {
        EXPECT_EQ(m_pField->OnReceiveCreateHuman(v.data()), 1);
        const int32_t nId = GetMsgU16(v.data(), kId);
        for (TreeNode* q = m_pField->m_pObjectGroup->GetFirstChild(); q != nullptr; q = q->GetNextSibling()) {
            if (q->m_nValue == nId) {
                auto* p = dynamic_cast<KXHuman*>(q);
                // Only the first angle is forced, to a quarter turn; the yaw set on creation is
                // kept.
                p->SetAngle(kPi / 2.0f, p->m_fYaw, 0.0f);
                p->m_bInView = 1;
                Pose(*p);
                return p;
            }
        }
        ADD_FAILURE() << "no character " << nId;
        return nullptr;
    }
};

TEST_F(AttackEffectsGl, ArrowVolleyOverAMonster) {
    m_vEye = plat::D3DXVECTOR3{0.5f, 9.0f, 9.0f};
    KXHuman* pArcher = Arrive(Create(5, 0, 4, "Archer"));
    KXHuman* pMonster = Arrive(Create(1200, 0, -4, "Goblin"));
    ASSERT_NE(pArcher, nullptr);
    ASSERT_NE(pMonster, nullptr);
    std::vector<uint8_t> m(168, 0);
    // The header announces 72 bytes although the buffer holds 168; the last field written, the
    // target id at 60, ends at byte 62.
    SetMsgU16(m.data(), 0, 72);
    SetMsgType(m.data(), 925);
    const int16_t sSkill = 86;
    std::memcpy(m.data() + 56, &sSkill, 2);
    const uint16_t wIds[2] = {5, 1200};
    std::memcpy(m.data() + 42, &wIds[0], 2);
    std::memcpy(m.data() + 60, &wIds[1], 2);
    // The clock is set before the effects are created, so that the later 50300 means 300 ms into
    // the flight.
    SetClock(50000);
    PlayCasterSkillEffects(m_pField, m.data(), pArcher, pMonster);
    std::vector<KXArrow*> vArrows;
    for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        // The cast skips effect nodes of other types, so the count below covers arrows alone.
        if (auto* a = dynamic_cast<KXArrow*>(p)) {
            vArrows.push_back(a);
        }
    }
    ASSERT_EQ(vArrows.size(), 7u);
    // At 70 ms a cell, the rate the other volley test expects, the eight cells between the two
    // take 560 ms, so 300 ms falls a little past halfway.
    SetClock(50300);
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            for (KXHuman* p : {pArcher, pMonster}) {
                p->Draw();
            }
            for (KXArrow* a : vArrows) {
                // Moves the arrow to its place for this time before it is drawn.
                a->FrameUpdate(50300);
                a->Draw();
            }
        },
        picture))
        << Log();
    // The mask drops the alpha byte, leaving only colour to compare; a corner pixel must still
    // show the background.
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, humangl::kClear & 0xFFFFFF);
    EXPECT_GT(CountWhere(picture, [](uint32_t c) { return (c & 0xFFFFFF) != (humangl::kClear & 0xFFFFFF); }), 200u);
    EXPECT_TRUE(gltest::MatchesExpected("field_arrow_volley", picture, 24, 120));
}

} // namespace
