// The ground item: the glow rules, the label text and colour, the pose table, the refine glow pass, the
// picking rules, the removal far from the player, the sparkles of item 1727, the banners and the links the
// item clears when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/startup_globals.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/string_table.h"
#include "test_object_fixture.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "world/kx_font2.h"
#include "world/kx_item.h"

namespace {

using namespace plat;
using qeltest::WorldObjectTest;

constexpr float kPi = 3.14159265358979f;
constexpr int32_t kItemMesh = 720; // 1.2 x 1.2 x 0.4 box

// ---- The rule tables on their own ----

struct GlowRuleCase {
    const char* szName;
    // Inputs of the rules: the item code, the item kind and the value of effect 4.
    int32_t nCode, nKind, nEffect4;
    bool bSpecial;
    // The label's colour before the rules run; some rules hand it back unchanged.
    uint32_t dwNameColour;
    int32_t nRule;
    // Keep says that the item holds on to its glow object, add says that the glow also enters the
    // effect group. Three outcomes occur: both, kept but not added (rules 9 and 18), and neither
    // (rule 22).
    bool bKeep, bAdd;
    uint32_t dwColour;
    float fSize;
    // The label colour below counts only when this is set; otherwise the label keeps the colour it
    // had.
    bool bLabelChanges;
    uint32_t dwLabel;
};
class GlowRules : public testing::TestWithParam<GlowRuleCase> {};

// The rule number is checked along with the results, since different rules can give the same glow:
// rules 2 and 15 both yield 0xff000066 at size 0.8.
TEST_P(GlowRules, TheFirstMatchingRuleDecides) {
    const GlowRuleCase& c = GetParam();
    const ItemGlowChoice g = ChooseItemGlow(c.nCode, c.nKind, c.nEffect4, c.bSpecial, c.dwNameColour);
    EXPECT_EQ(g.nRule, c.nRule);
    EXPECT_EQ(g.bKeep, c.bKeep);
    EXPECT_EQ(g.bAdd, c.bAdd);
    // A glow that is not added is not drawn, so its colour is left unchecked, and the 0 in those
    // rows is only a filler.
    if (c.bAdd) {
        EXPECT_EQ(g.dwColour, c.dwColour);
    }
    EXPECT_EQ(g.fSize, c.fSize);
    EXPECT_EQ(g.bLabelChanges, c.bLabelChanges);
    if (c.bLabelChanges) {
        EXPECT_EQ(g.dwLabelColour, c.dwLabel);
    }
}

// The colour of an ordinary item name, the same value that the Labels rows expect for a plain
// item. Where it stands in the last column, the rule passes the name colour through: code 753 gets
// it back from rule 20, and 419 gets back its own 0xff99ee99.
constexpr uint32_t N = 0xffaaaaff;
// Order matters here, because many rows would fit a later rule as well. KindTen and Codes5110 are
// flagged special, yet rules 6 and 19 take them before the special rules 20 and 21. The size is
// 0.8 except for rules 16 and 17 with 1.4 and rule 19 with 1.0.
INSTANTIATE_TEST_SUITE_P(
    Rules, GlowRules,
    testing::Values(
        GlowRuleCase{"KindOneEffect4", 100, 1, 5, false, N, 1, true, true, 0xff660000, 0.8f, false, 0},
        GlowRuleCase{"Item1739Effect4", 1739, 1, 5, false, N, 1, true, true, 0xffaa8888, 0.8f, false, 0},
        GlowRuleCase{"KindOne", 100, 1, 0, false, N, 2, true, true, 0xff000066, 0.8f, false, 0},
        GlowRuleCase{"Money", 100, 2, 0, false, N, 3, true, true, 0xff666600, 0.8f, false, 0},
        GlowRuleCase{"KindThree", 100, 3, 0, false, N, 3, true, true, 0xff666600, 0.8f, false, 0},
        GlowRuleCase{"KindFour", 100, 4, 0, false, N, 4, true, true, 0xff774400, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"KindFive", 100, 5, 0, false, N, 5, true, true, 0xff440077, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"KindTen", 100, 10, 0, true, N, 6, true, true, 0xff006600, 0.8f, false, 0},
        // The kind rules come first: code 747 of kind 1 is rule 2.
        GlowRuleCase{"KindBeatsCode", 747, 1, 0, false, N, 2, true, true, 0xff000066, 0.8f, false, 0},
        GlowRuleCase{"Code747", 747, 0, 0, false, N, 7, true, true, 0xff884400, 0.8f, true, 0xffffaa00},
        GlowRuleCase{"Codes777", 784, 0, 0, false, N, 8, true, true, 0xff660000, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Codes3170", 3170, 0, 0, false, N, 8, true, true, 0xff660000, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Code3914NotAdded", 3914, 0, 0, false, N, 9, true, false, 0, 0.8f, false, 0},
        GlowRuleCase{"Codes3310", 3550, 0, 0, false, N, 10, true, true, 0xff664466, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Code5135", 5135, 0, 0, false, N, 10, true, true, 0xff664466, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Codes4012", 4012, 0, 0, false, N, 11, true, true, 0xff666644, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Code5316", 5316, 0, 0, false, N, 12, true, true, 0xff444488, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Codes4101", 4149, 0, 0, false, N, 12, true, true, 0xff444488, 0.8f, true, 0xffffffaa},
        // 4143 skips rule 12 and matches nothing else.
        GlowRuleCase{"Code4143", 4143, 0, 0, false, N, 22, false, false, 0, 0.8f, true, N},
        GlowRuleCase{"Code4026", 4026, 0, 0, false, N, 11, true, true, 0xff666644, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Code4010", 4010, 0, 0, false, N, 13, true, true, 0xff666666, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"Code785", 785, 0, 0, false, N, 14, true, true, 0xff555533, 0.8f, false, 0},
        GlowRuleCase{"Code662", 662, 0, 0, false, N, 15, true, true, 0xff000066, 0.8f, false, 0},
        GlowRuleCase{"Code663", 663, 0, 0, false, N, 15, true, true, 0xff006600, 0.8f, false, 0},
        GlowRuleCase{"Code667Large", 667, 0, 0, false, N, 16, true, true, 0xff000066, 1.4f, false, 0},
        GlowRuleCase{"Code439Large", 439, 0, 0, false, N, 17, true, true, 0xff660000, 1.4f, false, 0},
        GlowRuleCase{"Code436Large", 436, 0, 0, false, N, 17, true, true, 0xff000066, 1.4f, false, 0},
        GlowRuleCase{"Code1744NotAdded", 1744, 0, 0, false, N, 18, true, false, 0, 0.8f, false, 0},
        GlowRuleCase{"Codes5110", 5120, 0, 0, true, N, 19, true, true, 0xff774400, 1.0f, false, 0},
        GlowRuleCase{"Special419", 419, 0, 0, true, 0xff99ee99, 20, true, true, 0xff774400, 0.8f, true, 0xff99ee99},
        GlowRuleCase{"Special753", 753, 0, 0, true, N, 20, true, true, 0xff660000, 0.8f, true, N},
        GlowRuleCase{"SpecialYellow", 900, 0, 0, true, 0xffffffaa, 21, true, true, 0xff555533, 0.8f, true, 0xffffffaa},
        GlowRuleCase{"SpecialOrange", 900, 0, 0, true, 0xffffaa00, 21, true, true, 0xff884400, 0.8f, true, 0xffffaa00},
        GlowRuleCase{"SpecialGreen", 900, 0, 0, true, 0xff99ee99, 21, true, true, 0xff003300, 0.8f, true, 0xff99ee99},
        GlowRuleCase{"Nothing", 900, 0, 0, false, N, 22, false, false, 0, 0.8f, true, N}),
    [](const auto& r) { return std::string(r.param.szName); });

// The mesh number comes from the item definition, while the type is what the placed object
// carries. They are separate inputs because the type can decide the pose on its own, as the rows
// for 405 and 1607 show.
struct PoseCase {
    const char* szName;
    int32_t nCode, nMesh, nKind, nType;
    float fPitch, fLift;
};
class Poses : public testing::TestWithParam<PoseCase> {};

TEST_P(Poses, LyingStandingOrUpsideDownWithTheirLift) {
    const PoseCase& c = GetParam();
    // One kind value fills two arguments, so no row covers a case where the two differ.
    const ItemPose p = ChooseItemPose(c.nCode, c.nMesh, c.nKind, c.nKind, c.nType);
    EXPECT_FLOAT_EQ(p.fPitch, c.fPitch);
    EXPECT_FLOAT_EQ(p.fLift, c.fLift);
}

// Without a special row an item lies flat at pi / 2, and kinds 2 and 4 stand at 0. A code row
// beats the kind: 1701 of kind 4 is still turned to -pi / 2. Mesh 45 and type 405 in turn beat the
// code row, since the same 1701 then stands.
INSTANTIATE_TEST_SUITE_P(
    Rows, Poses,
    testing::Values(
        PoseCase{"Lying", 900, 20, 0, 20, kPi / 2, 0.0f}, PoseCase{"KindFourStands", 900, 20, 4, 20, 0.0f, 0.0f},
        PoseCase{"MoneyStands", 900, 20, 2, 20, 0.0f, 0.0f}, PoseCase{"Mesh45", 1701, 45, 0, 45, 0.0f, 0.0f},
        PoseCase{"UpsideDown1701", 1701, 20, 0, 20, -kPi / 2, 0.0f},
        PoseCase{"RowOverridesKind", 1701, 20, 4, 20, -kPi / 2, 0.0f},
        PoseCase{"Lifted1760", 1760, 20, 0, 20, 0.0f, 0.1f}, PoseCase{"Lifted1744", 1744, 20, 0, 20, 0.0f, 0.3f},
        PoseCase{"Eggs", 2310, 20, 0, 20, 0.0f, 0.3f}, PoseCase{"Sunk3443", 3443, 20, 0, 20, 0.0f, -0.13f},
        // 3197..3199 before the wide 3140..3550 row.
        PoseCase{"Row3197", 3198, 20, 0, 20, -kPi / 2, 0.0f}, PoseCase{"Row3140", 3300, 20, 0, 20, 0.0f, 0.0f},
        PoseCase{"Sunk5338", 5338, 20, 0, 20, 0.0f, -0.15f}, PoseCase{"Code5137", 5137, 20, 0, 20, -kPi / 2, 0.0f},
        PoseCase{"Type405Stands", 1701, 20, 0, 405, 0.0f, 0.0f},
        PoseCase{"Type1607Stands", 900, 20, 0, 1607, 0.0f, 0.0f}),
    [](const auto& r) { return std::string(r.param.szName); });

// The inputs are the glow variant, the refine level and two switches; the outputs are a texture
// number and the colour operations of two texture stages.
struct PassCase {
    const char* szName;
    int32_t nVariant, nLevel;
    bool bPlain, bLegacy;
    int32_t nTexture, nStage0, nStage1;
};
class GlowPasses : public testing::TestWithParam<PassCase> {};

TEST_P(GlowPasses, PickTheTextureAndTheStageOperations) {
    const PassCase& c = GetParam();
    const ItemGlowPass p = ChooseItemGlowPass(c.nVariant, c.nLevel, c.bPlain, c.bLegacy);
    EXPECT_EQ(p.nTexture, c.nTexture);
    EXPECT_EQ(p.nStage0Op, c.nStage0);
    EXPECT_EQ(p.nStage1Op, c.nStage1);
    // The flag has no column of its own: it must be set exactly when the first stage uses the dot
    // product.
    EXPECT_EQ(p.bDotProduct, c.nStage0 == D3DTOP_DOTPRODUCT3);
}

// The default rows take texture 233 plus the level: level 0 gives 233, 6 gives 239 and 9 gives
// 242. Between levels 6 and 7 the first stage goes from MODULATE to MODULATE2X, and the plain
// switch brings it back to MODULATE. The legacy switch keeps refine variant 125 off the dot
// product.
INSTANTIATE_TEST_SUITE_P(
    Variants, GlowPasses,
    testing::Values(PassCase{"Four", 4, 3, false, false, 182, D3DTOP_MODULATE2X, D3DTOP_MODULATE},
                    PassCase{"FourPlain", 4, 3, true, false, 182, D3DTOP_MODULATE, D3DTOP_MODULATE},
                    PassCase{"Seven", 7, 2, false, false, 248, D3DTOP_MODULATE, D3DTOP_ADDSMOOTH},
                    PassCase{"EightPlain", 8, 2, true, false, 262, D3DTOP_MODULATE, D3DTOP_ADD},
                    PassCase{"Ten", 10, 5, false, false, 171, D3DTOP_MODULATE2X, D3DTOP_ADDSMOOTH},
                    PassCase{"Refine116", 116, 1, false, false, 275, D3DTOP_DOTPRODUCT3, D3DTOP_MODULATE4X},
                    PassCase{"Refine119", 119, 4, false, false, 317, D3DTOP_DOTPRODUCT3, D3DTOP_ADDSIGNED},
                    PassCase{"Refine120", 120, 2, false, false, 328, D3DTOP_DOTPRODUCT3, D3DTOP_MODULATE},
                    PassCase{"Refine124", 124, 1, false, false, 425, D3DTOP_DOTPRODUCT3, D3DTOP_MODULATE4X},
                    PassCase{"RefineLegacy", 125, 3, false, true, 394, D3DTOP_MODULATE, D3DTOP_ADD},
                    // A refine variant at level 0 takes the default row.
                    PassCase{"RefineLevelZero", 118, 0, false, false, 233, D3DTOP_MODULATE, D3DTOP_ADDSMOOTH},
                    PassCase{"DefaultLow", 0, 6, false, false, 239, D3DTOP_MODULATE, D3DTOP_ADDSMOOTH},
                    PassCase{"DefaultHigh", 0, 7, false, false, 240, D3DTOP_MODULATE2X, D3DTOP_ADDSMOOTH},
                    PassCase{"DefaultPlain", 0, 9, true, false, 242, D3DTOP_MODULATE, D3DTOP_ADD}),
    [](const auto& r) { return std::string(r.param.szName); });

// ---- Items in a scene ----

class GroundItems : public WorldObjectTest {
protected:
    void SetUp() override {
        WorldObjectTest::SetUp();
        // Taken before any item exists, so that TearDown can demand the same count again.
        m_nLiveBefore = g_nLiveItemCount;
        AddMesh(kItemMesh, -0.6f, -0.6f, 0.0f, 0.6f, 0.6f, 0.4f, 0.6f);
        LookAt(0.0f, 3.0f, 0.0f, 10.0f, 0.0f, 0.0f);
        // The scene's cursor is set aside for one the fixture owns, which PointAt moves freely.
        // With no event translator, no Ctrl key counts as held until a test makes a translator.
        m_pSavedCursor = g_pCursor;
        g_pCursor = &m_cursor;
        g_pEventTranslator = nullptr;
    }
    void TearDown() override {
        // The order matters. The scene gets its own cursor back before it is dropped, and the
        // items go while the scene still exists. DeleteDeadNodes then frees the labels and panels
        // that were only flagged, and the live count is compared once nothing is left.
        g_pCursor = m_pSavedCursor;
        m_pManager->GetCamera()->SetFocus(nullptr);
        m_vItems.clear();
        DropScene();
        m_pManager->DeleteDeadNodes();
        EXPECT_EQ(g_nLiveItemCount, m_nLiveBefore);
        // The string table is global, and the label cases fill entry 65, so it is emptied for the
        // next test.
        SetStringTableEntry(65, "");
        WorldObjectTest::TearDown();
    }
    static void Define(int32_t nCode, const char* szName, int32_t nMesh, std::initializer_list<ItemDefEffect> effects,
                       int16_t nAppearance = 0, int16_t nClass = 0) {
        // Writes into the global item table. The entry is reset first, because many tests reuse
        // code 900 and an effect left from an earlier one would change the item's kind.
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", szName);
        r.m_nMeshNumber = int16_t(nMesh);
        r.m_nTextureNumber = 3;
        r.m_nAppearance = nAppearance;
        r.m_nItemClass = nClass;
        // Effects fill the slots from 0 in the order given, so the list must not be longer than
        // the definition's effect array. Effect 38 carries the item kind: {38, 1} makes an item of
        // kind 1.
        int i = 0;
        for (const ItemDefEffect& e : effects) {
            r.m_aEffects[i++] = e;
        }
    }
    // Made as the field scene makes them: SetItem, InitObject, SetAngle, SetPosition (under the item group).
    KXItem& Drop(ItemSlot slot, float x, float y, float z, bool bInTree = false) {
        auto* pItem = new KXItem();
        // SetItem resets the value to -1, so the 77 has to be written after it.
        pItem->SetItem(slot);
        pItem->m_nValue = 77;
        pItem->m_nParam2 = 0;
        pItem->InitObject();
        pItem->SetAngle(0.0f, 0.0f, 0.0f);
        pItem->SetPosition(x, y, z);
        // Decides who frees the item: the object group of the scene when it is in the tree,
        // otherwise m_vItems. The removal tests need the tree, where a dead node is collected.
        if (bInTree) {
            m_pScene->m_pObjectGroup->AddChild(pItem);
        } else {
            m_vItems.emplace_back(pItem);
        }
        return *pItem;
    }
    static ItemSlot Slot(int16_t nCode, std::initializer_list<ItemEffectPair> pairs = {}) {
        // Effect pairs that are not given stay zero.
        ItemSlot s{};
        s.m_nItemCode = nCode;
        int i = 0;
        for (const ItemEffectPair& p : pairs) {
            s.m_aEffects[i++] = p;
        }
        return s;
    }
    // The cursor over the screen point where a world point lands.
    void PointAt(float x, float y, float z) {
        D3DXVECTOR3 v{x, y, z}, p;
        D3DXMATRIX m;
        // World point to clip space, with the division by w done by TransformCoord, then from the
        // range -1 to 1 into a 1024 x 768 window. Screen y grows downwards, hence 1 - p.y: a point
        // in the middle of the view, (0, 0), lands at (512, 384).
        D3DXMatrixMultiply(&m, &m_pDevice->m_matView, &m_pDevice->m_matProjection);
        D3DXVec3TransformCoord(&p, &v, &m);
        m_cursor.m_fX = (p.x + 1.0f) * 0.5f * 1024.0f;
        m_cursor.m_fY = (1.0f - p.y) * 0.5f * 768.0f;
    }
    // Owns the items that were dropped outside the object tree.
    std::vector<std::unique_ptr<KXItem>> m_vItems;
    SCursor m_cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
    SCursor* m_pSavedCursor = nullptr;
    // The global item count at the start of the test, compared in TearDown.
    int32_t m_nLiveBefore = 0;
};

TEST_F(GroundItems, TheGlowIsAPulsingAdditiveGroundQuadThatFollowsTheItem) {
    // Effect 38 with value 1 makes the item kind 1, which is glow rule 2: colour 0xff000066 at
    // size 0.8. That is where the blue of 0x66 and the size below come from.
    Define(600, "Blade", kItemMesh, {{38, 1}});
    KXItem& r = Drop(Slot(600), 10.0f, 0.5f, 1.0f);
    KXItemGlow* pGlow = r.GetGlow();
    ASSERT_NE(pGlow, nullptr);
    EXPECT_EQ(pGlow->GetParent(), Effects());
    // The link back to the item is what the glow follows, as it hangs in the effect group and not
    // under the item.
    EXPECT_EQ(pGlow->m_pLink, &r);
    EXPECT_EQ(pGlow->m_nTexture, 2);
    EXPECT_EQ(pGlow->m_nBlendMode, 1);
    EXPECT_EQ(pGlow->m_nColorMode, 2);
    // A distance from the item and not a world height, since the item itself stands at 0.5.
    EXPECT_FLOAT_EQ(pGlow->m_fHeightOffset, 0.1f);
    EXPECT_EQ(pGlow->m_vSize.x, 0.8f);
    EXPECT_EQ(pGlow->m_nBlue, 0x66);
    EXPECT_EQ(r.m_nItemKind, 1);
    EXPECT_EQ(r.m_nType, kItemMesh);
    EXPECT_EQ(r.m_bEffect4Glow, 0);
}

TEST_F(GroundItems, GlowsThatAreNotAddedNeverDrawAndGoWithTheItem) {
    // Code 3914 falls under rule 9, kept but not added; code 900 falls under rule 22, neither kept
    // nor added.
    Define(3914, "Plain Stone", kItemMesh, {});
    Define(900, "Pebble", kItemMesh, {});
    const size_t uBefore = g_nLiveItemCount;
    {
        KXItem& stone = Drop(Slot(3914), 10.0f, 0.0f, 0.0f);
        ASSERT_NE(stone.GetGlow(), nullptr);
        // Without a parent no group would ever free this glow, which leaves its item responsible
        // for it.
        EXPECT_EQ(stone.GetGlow()->GetParent(), nullptr);
        KXItem& pebble = Drop(Slot(900), 10.0f, 0.0f, 0.0f);
        EXPECT_EQ(pebble.GetGlow(), nullptr) << "rule 22 deletes it";
        EXPECT_EQ(g_nLiveItemCount, int32_t(uBefore) + 2);
    }
    m_vItems.clear(); // the lone glow is deleted with its item (the leak checker sees it otherwise)
    EXPECT_EQ(g_nLiveItemCount, int32_t(uBefore));
    EXPECT_EQ(Effects()->GetFirstChild(), nullptr);
}

TEST_F(GroundItems, Rule19LaysItsOwnCorners) {
    // Code 5115 takes the same rule as the 5120 row above, with size 1.0. Its quad is not centred
    // on the item, reaching 0.9 to one side and 0.5 to the other, and it sits 0.03 below the item
    // instead of 0.1 above.
    Define(5115, "Rug", kItemMesh, {});
    KXItem& r = Drop(Slot(5115), 10.0f, 0.0f, 0.0f);
    ASSERT_NE(r.GetGlow(), nullptr);
    EXPECT_FLOAT_EQ(r.GetGlow()->m_fHeightOffset, -0.03f);
    EXPECT_EQ(r.GetGlow()->m_aVertices[1].m_vPosition.x, 0.9f);
    EXPECT_EQ(r.GetGlow()->m_aVertices[1].m_vPosition.z, -0.8f);
    EXPECT_EQ(r.GetGlow()->m_aVertices[3].m_vPosition.x, -0.5f);
    EXPECT_EQ(r.GetGlow()->m_vSize.y, 1.0f);
    EXPECT_EQ(r.m_bSpecial, 1);
}

struct LabelCase {
    const char* szName;
    int16_t nCode;
    // Effects of the item definition, shared by all items of the code; the next field holds the
    // pairs carried by this one item.
    std::vector<ItemDefEffect> vDefEffects;
    std::vector<ItemEffectPair> vSlotPairs;
    const char* szText65; // null: leave text 65 empty
    const char* szLabel;
    uint32_t dwColour;
};
class Labels : public GroundItems, public testing::WithParamInterface<LabelCase> {};

TEST_P(Labels, TextAndColourFromTheKindTheGuildAndTheRules) {
    const LabelCase& c = GetParam();
    // Fills the table entry by hand because the row holds its effects in a vector, while Define
    // takes an initializer list.
    ItemDef& r = g_aItemDefs[c.nCode];
    r = ItemDef{};
    std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", "Thing");
    r.m_nMeshNumber = kItemMesh;
    for (size_t i = 0; i < c.vDefEffects.size(); ++i) {
        r.m_aEffects[i] = c.vDefEffects[i];
    }
    if (c.szText65 != nullptr) {
        SetStringTableEntry(65, c.szText65);
    }
    ItemSlot slot{};
    slot.m_nItemCode = c.nCode;
    for (size_t i = 0; i < c.vSlotPairs.size(); ++i) {
        slot.m_aEffects[i] = c.vSlotPairs[i];
    }
    KXItem& item = Drop(slot, 10.0f, 0.0f, 0.0f);
    ASSERT_NE(item.GetLabel(), nullptr);
    EXPECT_STREQ(item.GetLabel()->GetText(), c.szLabel);
    EXPECT_EQ(item.m_dwNameColour, c.dwColour);
    // A new label starts hidden; FrameUpdate decides when it shows.
    EXPECT_EQ(item.GetLabel()->IsVisible(), 0);
    EXPECT_EQ(item.GetLabel()->GetParent() != nullptr, true) << "in the scene's container";
}

// The amount of money is split over two effects, 36 being worth 256 each: 4 * 256 + 210 = 1234.
// With {36, 0} and {37, 7} it is simply 7.
INSTANTIATE_TEST_SUITE_P(
    Items, Labels,
    testing::Values(LabelCase{"Plain", 900, {}, {}, nullptr, "Thing", 0xffaaaaff},
                    // Money: the amount of effects 36 and 37 through text 65; the colour stays.
                    LabelCase{"Money", 901, {{38, 2}}, {{36, 4}, {37, 210}}, "%d gold", "1234 gold", 0xffaaaaff},
                    // A text 65 that takes something else than one number is replaced by "%d".
                    LabelCase{"MoneyBadText", 901, {{38, 2}}, {{36, 0}, {37, 7}}, "%s gold", "7", 0xffaaaaff},
                    LabelCase{"MoneyNoText", 901, {{38, 2}}, {{36, 0}, {37, 9}}, nullptr, "9", 0xffaaaaff},
                    LabelCase{"KindFourYellow", 902, {{38, 4}}, {}, nullptr, "Thing", 0xffffffaa},
                    LabelCase{"Code747Orange", 747, {}, {}, nullptr, "Thing", 0xffffaa00},
                    // A guild item's name is grey, or yellow for the flags 3145..3149, where the glow rule keeps the
                    // colour; the last rule gives every other item its name colour again.
                    LabelCase{
                        "GuildItemKindOne", 903, {{38, 1}}, {{56, 0x12}, {57, 0x34}}, nullptr, "Thing", 0xffaaaaaa},
                    LabelCase{"GuildFlagKindOne", 3146, {{38, 1}}, {{57, 0x01}}, nullptr, "Thing", 0xffffffaa},
                    LabelCase{"GuildItemLastRule", 903, {}, {{56, 0x12}, {57, 0x34}}, nullptr, "Thing", 0xffaaaaff}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST_F(GroundItems, AGuildItemAsksForItsEmblem) {
    Define(903, "Banner", kItemMesh, {});
    KXItem& r = Drop(Slot(903, {{56, 0x12}, {57, 0x34}}), 10.0f, 0.0f, 0.0f);
    // g = 0x34 | 0x12 << 8 = 0x1234: guild 0x234, group 1.
    EXPECT_EQ(r.m_Emblem.m_nGuildIndex, 0x234);
    EXPECT_EQ(r.m_Emblem.m_nGroup, 1);
    EXPECT_EQ(r.m_Emblem.m_nGroupIndex, 0);
    EXPECT_EQ(r.m_Emblem.m_nPanelKind, 1);
    EXPECT_EQ(r.m_Emblem.m_pPanel, r.GetEmblemPanel());
    // No picture is cached: a slot is reserved for the guild while its picture downloads.
    ASSERT_GE(r.m_Emblem.m_nSlot, 0);
    // The key joins both parts of the emblem: group 1 in the bits from 16 up and guild 0x234 below
    // them.
    EXPECT_EQ(g_pTextureManager->m_aGuildMarks[r.m_Emblem.m_nSlot].m_nKey, 0x10234);
    EXPECT_EQ(r.m_Emblem.m_nRequested, 1);
    Define(904, "Stone", kItemMesh, {});
    // Without the guild effects the index stays -1, the mark of an item with no emblem.
    EXPECT_EQ(Drop(Slot(904), 10.0f, 0.0f, 0.0f).m_Emblem.m_nGuildIndex, -1);
}

TEST_F(GroundItems, ASecondSetItemReplacesTheLabelAndTheEmblemPanel) {
    Define(900, "Pebble", kItemMesh, {});
    Define(600, "Blade", kItemMesh, {{38, 1}});
    KXItem& r = Drop(Slot(600), 10.0f, 0.0f, 0.0f);
    // The old pointers are kept so that they can be checked after the swap. That works only until
    // DeleteDeadNodes runs below, because SetItem merely flags the old label and panel.
    KXItemLabel* pOldLabel = r.GetLabel();
    KXItemEmblemPanel* pOldPanel = r.GetEmblemPanel();
    ASSERT_NE(pOldPanel, nullptr);
    r.SetItem(Slot(900));
    EXPECT_NE(r.GetLabel(), pOldLabel);
    EXPECT_NE(r.GetEmblemPanel(), pOldPanel);
    // The glow depends on the item code, so it cannot outlast a change of item; a caller must run
    // InitObject again to get one.
    EXPECT_EQ(r.GetGlow(), nullptr) << "dropped until InitObject";
    // The old ones are flagged for deletion after the frame.
    EXPECT_TRUE(pOldLabel->IsDead());
    EXPECT_TRUE(pOldPanel->IsDead());
    // Drop had set 77, so this shows that SetItem clears the value of a reused item.
    EXPECT_EQ(r.m_nValue, -1);
    // Collects the flagged nodes. The new label must survive this, which shows that only the
    // replaced one was marked.
    m_pManager->DeleteDeadNodes();
    EXPECT_FALSE(r.GetLabel()->IsDead());
}

TEST_F(GroundItems, AnItemThatOutlivesItsSceneLetsGoOfTheLabelTheSceneFreed) {
    Define(600, "Blade", kItemMesh, {{38, 1}});
    KXItem& r = Drop(Slot(600), 10.0f, 0.0f, 0.0f);
    ASSERT_NE(r.GetLabel(), nullptr);
    // The saved cursor is the scene's own, which goes with the scene.
    g_pCursor = m_pSavedCursor;
    DropScene(); // frees its control container and the label in it
    // The scene's cursor has gone with the scene, so the saved pointer is taken anew; otherwise
    // TearDown would restore a dangling one.
    m_pSavedCursor = g_pCursor;
    // The item's own pointer must already be empty here, because the item's destructor still runs
    // after the label has been freed.
    EXPECT_EQ(r.GetLabel(), nullptr);
    m_vItems.clear(); // must not touch the freed label again (the sanitizer would stop here)
}

TEST_F(GroundItems, ACodeOutsideTheTableLeavesSetItemEarly) {
    KXItem item;
    ItemSlot slot{};
    slot.m_nItemCode = -5;
    // A recognisable value set beforehand: if it is still 12 afterwards, SetItem returned before
    // writing the type.
    item.m_nType = 12;
    item.SetItem(slot);
    EXPECT_EQ(item.m_nType, 12);
    EXPECT_EQ(item.GetLabel(), nullptr);
    EXPECT_EQ(item.GetEmblemPanel(), nullptr);
}

TEST_F(GroundItems, Item1727HasTwentyEightPulsingSparklesInThreeColours) {
    Define(kSparkleItemCode, "Star Tree", kItemMesh, {});
    KXItem& r = Drop(Slot(kSparkleItemCode), 100.0f, 2.0f, 50.0f);
    for (int i = 0; i < kItemSparkleCount; ++i) {
        KXItemSparkle* p = r.GetSparkle(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->m_nTexture, 56);
        EXPECT_EQ(p->m_nColorMode, 2);
        EXPECT_EQ(p->m_nBlendMode, 1);
        EXPECT_EQ(p->GetParent(), Effects());
        // The 28 sparkles split by index into 14 (0 to 13), 9 (14 to 22) and 5 (23 to 27), each
        // group with its own colour.
        const uint32_t dwExpected = i <= 13 ? 0xffaaaa00u : i <= 22 ? 0xff0088ffu : 0xffff5500u;
        EXPECT_EQ(PackArgb(p->m_nAlpha, p->m_nRed, p->m_nGreen, p->m_nBlue), dwExpected) << i;
    }
    // Every sparkle has a fixed offset from the item. Sparkle 4 hangs 32.779 above it, so an item
    // at height 2 puts it at 34.779.
    EXPECT_FLOAT_EQ(r.GetSparkle(4)->m_vPosition.y, 2.0f + 32.779f);
    EXPECT_FLOAT_EQ(r.GetSparkle(0)->m_vPosition.x, 100.398f);
    EXPECT_FLOAT_EQ(r.GetSparkle(27)->m_vPosition.z, 50.0f - 1.143f);
    // Moving the item must carry the sparkles along. With the item at the origin, a sparkle's
    // position is its bare offset.
    r.SetPosition(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(r.GetSparkle(13)->m_vPosition.x, -1.081f);
}

// Hit rays: the cursor over a point, the item at (10, 0, 0).
struct HitCase {
    const char* szName;
    int16_t nCode;
    // Written into the item after it has been dropped, so it affects the hit test but not the way
    // the item was set up.
    int32_t nType;
    float px, py, pz; // where the cursor points
    int32_t nExpected;
};
class HitRules : public GroundItems, public testing::WithParamInterface<HitCase> {};

TEST_P(HitRules, TwoUprightQuadsThroughTheItem) {
    const HitCase& c = GetParam();
    Define(c.nCode, "Thing", kItemMesh, {});
    KXItem& r = Drop(Slot(c.nCode), 10.0f, 0.0f, 0.0f);
    // The type alone can change the hit area or switch it off, which is why it is set apart from
    // the item code.
    r.m_nType = c.nType;
    PointAt(c.px, c.py, c.pz);
    EXPECT_EQ(r.HitTest(), c.nExpected);
    EXPECT_EQ(r.m_bHovered, c.nExpected);
    // A hit is recorded twice, in the item's own flag and in the scene's picked item. A miss must
    // leave the scene's pointer null.
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, c.nExpected != 0 ? &r : nullptr);
}

// The mesh reaches 0.6 to each side and is 0.4 high. Sideways, 0.55 hits and 0.7 misses, but type
// 1607 is still hit at 0.9. The height is more generous than the mesh: a point at 0.6 counts and
// one at 0.8 does not. Code 3147 is hit even at 2.5 up and 2.5 aside.
INSTANTIATE_TEST_SUITE_P(Rays, HitRules,
                         testing::Values(HitCase{"Centre", 900, kItemMesh, 10.0f, 0.35f, 0.0f, 1},
                                         HitCase{"InsideTheZQuad", 900, kItemMesh, 10.0f, 0.6f, 0.55f, 1},
                                         HitCase{"PastTheHalfWidth", 900, kItemMesh, 10.0f, 0.35f, 0.7f, 0},
                                         HitCase{"AboveTheHeight", 900, kItemMesh, 10.0f, 0.8f, 0.0f, 0},
                                         HitCase{"WiderForType1607", 900, 1607, 10.0f, 0.35f, 0.9f, 1},
                                         HitCase{"CodesOfThreeUnits", 3147, kItemMesh, 10.0f, 2.5f, 2.5f, 1},
                                         HitCase{"Type405NeverHit", 900, 405, 10.0f, 0.35f, 0.0f, 0}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(GroundItems, WithAnOwnCharacterTheFirstItemTestedStaysHovered) {
    Define(900, "Thing", kItemMesh, {});
    KXItem& first = Drop(Slot(900), 10.0f, 0.0f, 0.0f);
    // Both items share one spot, so the same cursor hits both and only the order of the tests can
    // separate them.
    KXItem& second = Drop(Slot(900), 10.0f, 0.0f, 0.0f);
    PointAt(10.0f, 0.35f, 0.0f);
    EXPECT_EQ(first.HitTest(), 1);
    EXPECT_EQ(second.HitTest(), 1);
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, &second) << "no own character: the last one";
    KXHuman own;
    own.m_nValue = 5;
    m_pScene->m_pMyHuman = &own;
    // The earlier pick has to be cleared, or the second item would count as the one already
    // hovered and the result would say nothing about order.
    m_pScene->m_pPickedGroundItem = nullptr;
    EXPECT_EQ(first.HitTest(), 1);
    EXPECT_EQ(second.HitTest(), 1);
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, &first);
    // The character is a local object, so the scene must let go of it before the test ends.
    m_pScene->m_pMyHuman = nullptr;
}

TEST_F(GroundItems, AnItemGoneClearsTheScenesHoveredAndPickUpLinks) {
    Define(900, "Thing", kItemMesh, {});
    // A real field scene is needed here because the test sets its pick-up link as well as its
    // hovered one. It is made the current scene so that the dying item can reach it.
    auto pField = std::make_unique<KXFieldScene>();
    KXFieldScene* pScene = pField.get();
    g_pCurrentScene = pScene;
    auto* pItem = new KXItem();
    pItem->SetItem(Slot(900));
    pItem->InitObject();
    pScene->m_pPickedGroundItem = pItem;
    pScene->m_pPickUpItem = pItem;
    // Fetched before the delete, since the item can no longer be asked afterwards. The label can
    // still be read then, because it is only flagged dead.
    KXItemLabel* pLabel = pItem->GetLabel();
    delete pItem;
    EXPECT_EQ(pScene->m_pPickedGroundItem, nullptr);
    EXPECT_EQ(pScene->m_pPickUpItem, nullptr);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_TRUE(pLabel->IsDead()) << "deleted after the frame";
    // The local scene goes first, and then the fixture's scene becomes current again for TearDown.
    pField.reset();
    g_pCurrentScene = m_pScene;
}

struct FarCase {
    const char* szName;
    float fItemX;
    int32_t nType;
    // Whether the item itself dies. The loss of the hover link is worked out separately in the
    // test, because some types lose the link but stay.
    bool bRemoved;
};
class FarItems : public GroundItems, public testing::WithParamInterface<FarCase> {};

TEST_P(FarItems, AreRemovedBeyondEighteenUnitsOfTheFocusCell) {
    Define(900, "Thing", kItemMesh, {});
    KXObject focus;
    // The distance is measured from the whole cell number, so 100.7 counts as 100 and the limits
    // are 82 and 118. Measured from 100.7 the eastern limit would be 118.7, and the row at 118.01
    // would wrongly stay.
    focus.SetPosition(100.7f, 0.0f, 50.0f); // cell 100
    m_pManager->GetCamera()->SetFocus(&focus);
    // Dropped into the tree so that the object group owns the item and frees it after it has been
    // flagged dead.
    KXItem& r = Drop(Slot(900), GetParam().fItemX, 0.0f, 50.0f, true);
    r.m_nType = GetParam().nType;
    m_pScene->m_pPickedGroundItem = &r;
    // The frame update returns 1 even when it has just removed the item.
    EXPECT_EQ(r.FrameUpdate(0), 1);
    EXPECT_EQ(r.IsDead(), GetParam().bRemoved);
    // Any item out of range loses the hover link, whatever its type. Type 405 at 130 stays alive
    // but is no longer the picked item.
    const bool bFar = GetParam().fItemX > 118.0f || GetParam().fItemX < 82.0f;
    EXPECT_EQ(m_pScene->m_pPickedGroundItem, bFar ? nullptr : &r);
    // The focus is a local object, so the camera must not keep pointing to it.
    m_pManager->GetCamera()->SetFocus(nullptr);
}

// The exempt types go by exact ranges: 2725 stays at 130 while 2728, only three higher, is
// removed.
INSTANTIATE_TEST_SUITE_P(
    Distances, FarItems,
    testing::Values(FarCase{"AtEighteen", 118.0f, kItemMesh, false}, FarCase{"JustBeyond", 118.01f, kItemMesh, true},
                    FarCase{"BeyondWest", 81.9f, kItemMesh, true}, FarCase{"Type405Stays", 130.0f, 405, false},
                    FarCase{"Type1607Stays", 130.0f, 1607, false}, FarCase{"Type2725Stays", 130.0f, 2725, false},
                    FarCase{"Type2728Goes", 130.0f, 2728, true}),
    [](const auto& r) { return std::string(r.param.szName); });

struct LightingCase {
    const char* szName;
    int32_t nKind;
    int16_t nCode;
    bool bHovered;
    float fEmissive; // with a white ground colour
};
class ItemLighting : public GroundItems, public testing::WithParamInterface<LightingCase> {};

TEST_P(ItemLighting, TheMaterialIsRebuiltEveryFrameInView) {
    const LightingCase& c = GetParam();
    Define(c.nCode, "Thing", kItemMesh, {{38, int16_t(c.nKind)}});
    KXItem& r = Drop(Slot(c.nCode), 10.0f, 0.0f, 0.0f);
    // Set by hand because the material is rebuilt only for an item in view.
    r.m_bInView = 1;
    // A cursor at height 0.35 is over the item, as in the Centre row of the hit tests; at 2.0 it
    // passes above it.
    PointAt(10.0f, c.bHovered ? 0.35f : 2.0f, 0.0f);
    r.FrameUpdate(0);
    EXPECT_FLOAT_EQ(r.m_Material.Emissive.r, c.fEmissive);
    EXPECT_FLOAT_EQ(r.m_Material.Emissive.a, 0.0f);
    EXPECT_FLOAT_EQ(r.m_Material.Ambient.g, 1.0f);
    EXPECT_FLOAT_EQ(r.m_Material.Diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(r.m_Material.Specular.r, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemLighting,
                         testing::Values(LightingCase{"KindOne", 1, 900, false, 0.9f},
                                         LightingCase{"KindFour", 4, 900, false, 0.6f},
                                         LightingCase{"Hovered", 4, 900, true, 1.0f},
                                         LightingCase{"HoveredFlagStaysLit", 0, 3145, true, 0.6f},
                                         LightingCase{"Item1727", 0, kSparkleItemCode, false, 1.0f}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(GroundItems, LabelsShowWhileHoveredOrWithCtrlAtTheirScreenPoint) {
    Define(900, "Thing", kItemMesh, {});
    KXItem& r = Drop(Slot(900), 10.0f, 0.0f, 0.0f);
    r.m_bInView = 1;
    PointAt(10.0f, 2.0f, 0.0f); // not over the item
    r.FrameUpdate(0);
    EXPECT_EQ(r.GetLabel()->IsVisible(), 0);

    // Making the translator is enough for the item to see the key: the fixture left the global
    // pointer null, and nothing else is handed to the item.
    EventTranslator translator;
    translator.m_nCtrlHeld = 1;
    r.FrameUpdate(0);
    ASSERT_EQ(r.GetLabel()->IsVisible(), 1);
    float fX = 0.0f, fY = 0.0f;
    {
        // Repeats the label's placement by hand. The anchor is 0.3 above the item, projected and
        // cut to whole pixels, and the label starts 64 pixels to the left of it.
        D3DXVECTOR3 v{10.0f, 0.3f, 0.0f}, p;
        D3DXMATRIX m;
        D3DXMatrixMultiply(&m, &m_pDevice->m_matView, &m_pDevice->m_matProjection);
        D3DXVec3TransformCoord(&p, &v, &m);
        fX = float(int((p.x + 1.0f) * 1024.0f / 2.0f) - 64);
        fY = float(int((1.0f - p.y) * 768.0f / 2.0f));
    }
    EXPECT_EQ(r.GetLabel()->m_fX, fX);
    EXPECT_EQ(r.GetLabel()->m_fY, fY);
    // The colour goes through the brightness setting, so the expected value must be dimmed in the
    // same way as the label's.
    EXPECT_EQ(r.GetLabel()->m_aLabels[0].m_dwTextColor, DimLabelColor(0xffaaaaff, g_nBrightness));
    EXPECT_EQ(r.GetEmblemPanel()->IsVisible(), 0) << "no guild";

    // Hovered with Ctrl: white. The label is placed before the frame's hit test, so from the next frame.
    PointAt(10.0f, 0.35f, 0.0f);
    r.FrameUpdate(0);
    EXPECT_EQ(r.GetLabel()->m_aLabels[0].m_dwTextColor, DimLabelColor(0xffaaaaff, g_nBrightness));
    // The frame before has found the hover, so this one can colour the label by it. Only one frame
    // in between would fail the white check.
    r.FrameUpdate(0);
    EXPECT_EQ(r.GetLabel()->m_aLabels[0].m_dwTextColor, DimLabelColor(0xffffffff, g_nBrightness));

    // Behind the camera nothing shows.
    translator.m_nCtrlHeld = 1;
    // The camera looks along +x from the origin, so x = -10 is behind it. Ctrl is still held,
    // which leaves the position as the only reason to hide the label.
    r.SetPosition(-10.0f, 0.0f, 0.0f);
    r.FrameUpdate(0);
    EXPECT_EQ(r.GetLabel()->IsVisible(), 0);
}

// ---- The draw ----

D3DMATRIX World(RenderDevice& rDevice) {
    // Reads back the world matrix that was set last, so call it straight after the draw it is
    // meant to check.
    D3DMATRIX m{};
    rDevice.m_pDevice->GetTransform(D3DTS_WORLD, &m);
    return m;
}

TEST_F(GroundItems, LyingAndStandingItemsAndTheFallbackMesh) {
    Define(900, "Thing", kItemMesh, {});
    Define(1760, "Lamp", kItemMesh, {});
    Define(905, "Lost", 990, {});
    // Only meshes with a vertex buffer count; the fallback sack has one.
    KXMesh& rItem = *m_mapMeshes[kItemMesh];
    KXMesh& rSack = AddMesh(kItemFallbackMesh, -0.3f, -0.3f, 0.0f, 0.3f, 0.3f, 0.4f);
    // Mesh 990 is registered but gets no vertex buffer, unlike the two in the loop below. That is
    // what sends the third item to the fallback mesh.
    AddMesh(990, -0.3f, -0.3f, 0.0f, 0.3f, 0.3f, 0.4f);
    for (KXMesh* p : {&rItem, &rSack}) {
        ASSERT_EQ(
            m_pDevice->m_pDevice->CreateVertexBuffer(24 * 3, 0, 322, D3DPOOL_MANAGED, &p->m_pVertexBuffer, nullptr),
            D3D_OK);
    }
    KXItem& lying = Drop(Slot(900), 10.0f, 0.5f, 0.0f);
    ASSERT_EQ(lying.Draw(), 1);
    D3DMATRIX W = World(*m_pDevice);
    // The third matrix row is where the mesh's up axis ends up: 1 in _33 means along world z, so
    // the item lies; 1 in _32 means along world y, so it stands. _42 is the height, 0.5 plus the
    // pose's lift.
    EXPECT_NEAR(W._33, 1.0f, 1e-5f) << "the mesh's up axis lies along the ground";
    EXPECT_NEAR(W._42, 0.5f, 1e-5f);
    KXItem& standing = Drop(Slot(1760), 10.0f, 0.5f, 0.0f);
    ASSERT_EQ(standing.Draw(), 1);
    W = World(*m_pDevice);
    EXPECT_NEAR(W._32, 1.0f, 1e-5f) << "upright";
    EXPECT_NEAR(W._42, 0.6f, 1e-5f) << "lifted by 0.1";
    KXItem& lost = Drop(Slot(905), 10.0f, 0.5f, 0.0f);
    lost.m_nType = 990; // its own mesh has no vertex buffer: the sack, lying
    ASSERT_EQ(lost.Draw(), 1);
    W = World(*m_pDevice);
    EXPECT_NEAR(W._33, 1.0f, 1e-5f);
    // The test created these buffers itself, so it releases them while the meshes still exist.
    for (KXMesh* p : {&rItem, &rSack}) {
        SafeRelease(p->m_pVertexBuffer);
    }
}

TEST_F(GroundItems, RefinedItemsAreDimmedAndDrawnWithTheirGlowPass) {
    Define(906, "Shiny", kItemMesh, {}, 0, 0);
    KXMesh& rItem = *m_mapMeshes[kItemMesh];
    // A mesh without a vertex buffer would be replaced by the fallback, and the glow pass would
    // not be tried on the item's own mesh.
    ASSERT_EQ(m_pDevice->m_pDevice->CreateVertexBuffer(72, 0, 322, D3DPOOL_MANAGED, &rItem.m_pVertexBuffer, nullptr),
              D3D_OK);
    // Effect 43 is what gives the item its refine level; the next line makes sure of that, as an
    // unrefined item would not be dimmed.
    KXItem& r = Drop(Slot(906, {{43, 3}}), 10.0f, 0.0f, 0.0f);
    ASSERT_GT(r.m_sRefineLevel, 0);
    // Three different values go in and 0.5 is expected on all three channels. No frame runs before
    // the draw, so the material is not rebuilt in between.
    r.m_Material.Diffuse = {1.0f, 1.2f, 1.4f, 1.0f};
    Backend()->ClearLog();
    ASSERT_EQ(r.Draw(), 1);
    D3DMATERIAL9 m{};
    m_pDevice->m_pDevice->GetMaterial(&m);
    EXPECT_FLOAT_EQ(m.Diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(m.Diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(m.Diffuse.b, 0.5f);
    EXPECT_FLOAT_EQ(m.Specular.b, 0.5f);
    // Asks the rule function for the expected operation instead of naming it, so this test covers
    // only that the draw applies the choice; the choice itself is checked by GlowPasses.
    const ItemGlowPass pass = ChooseItemGlowPass(r.m_sGlowVariant, r.m_sRefineLevel, false, false);
    bool bStage1Op = false, bStage1Off = false;
    for (const auto& c : qeltest::CallsOf(Backend(), GfxCall::SetTextureStageState)) {
        // In the logged call, a is the texture stage, b the state and c the value.
        bStage1Op |= c.a == 1 && c.b == D3DTSS_COLOROP && c.c == uint32_t(pass.nStage1Op);
        bStage1Off |= c.a == 1 && c.b == D3DTSS_COLOROP && c.c == D3DTOP_DISABLE;
    }
    EXPECT_TRUE(bStage1Op);
    EXPECT_TRUE(bStage1Off) << "stage 1 is switched off after the pass";
    SafeRelease(rItem.m_pVertexBuffer);
}

struct BannerCase {
    const char* szName;
    int32_t nMesh;
    // The vertex format and size decide whether the banner may be painted at all.
    uint32_t dwFVF, dwVertexSize;
    uint32_t dwExpected; // the colour word of the first vertex afterwards
};
class Banners : public GroundItems, public testing::WithParamInterface<BannerCase> {};

TEST_P(Banners, ArePaintedOnlyWhenTheirVerticesCarryTheColourWord) {
    const BannerCase& c = GetParam();
    Define(907, "Flag", c.nMesh, {});
    KXMesh& rMesh = AddMesh(c.nMesh, -0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 2.0f);
    rMesh.m_dwFVF = c.dwFVF;
    rMesh.m_dwVertexSize = c.dwVertexSize;
    // One attribute with texture 5 gives the draw a picture to replace; 204 is expected in its
    // place afterwards.
    rMesh.m_dwAttributeCount = 1;
    rMesh.m_aTextureIndex[0] = 5;
    ASSERT_EQ(m_pDevice->m_pDevice->CreateVertexBuffer(c.dwVertexSize * 4, 0, c.dwFVF, D3DPOOL_MANAGED,
                                                       &rMesh.m_pVertexBuffer, nullptr),
              D3D_OK);
    void* pData = nullptr;
    ASSERT_EQ(rMesh.m_pVertexBuffer->Lock(0, 0, &pData, 0), D3D_OK);
    // Fills all four vertices with a known byte, so a word that the draw leaves alone reads back
    // as 0x11111111.
    std::memset(pData, 0x11, c.dwVertexSize * 4);
    rMesh.m_pVertexBuffer->Unlock();
    KXItem& r = Drop(Slot(907), 10.0f, 0.0f, 0.0f);
    ASSERT_EQ(r.Draw(), 1);
    const std::vector<uint8_t>& v = rMesh.m_pVertexBuffer->Bytes();
    uint32_t dwFirst = 0, dwLast = 0;
    std::memcpy(&dwFirst, v.data() + 12, 4);
    // The word sits 12 bytes into each vertex. For the fourth vertex that is byte 84 at 24 bytes
    // each and byte 132 at 40. Checking first and last shows that the whole buffer was handled
    // alike.
    std::memcpy(&dwLast, v.data() + 3 * c.dwVertexSize + 12, 4);
    EXPECT_EQ(dwFirst, c.dwExpected);
    EXPECT_EQ(dwLast, c.dwExpected);
    // The picture is swapped in every row, even for the widened mesh whose vertices stay as they
    // were.
    EXPECT_EQ(rMesh.m_aTextureIndex[0], 204);
    DWORD dwLighting = 0;
    m_pDevice->m_pDevice->GetRenderState(D3DRS_LIGHTING, &dwLighting);
    EXPECT_EQ(dwLighting, 1u) << "lighting on again";
    SafeRelease(rMesh.m_pVertexBuffer);
}

// The colour follows the mesh number: orange for 737, blue for 738 and green for 739. The last row
// takes 737 again with 40 byte vertices, so only the format can make the difference.
INSTANTIATE_TEST_SUITE_P(Meshes, Banners,
                         testing::Values(BannerCase{"Orange737", 737, 322, 24, 0xffff4400u},
                                         BannerCase{"Blue738", 738, 322, 24, 0xff3366ffu},
                                         BannerCase{"Green739", 739, 322, 24, 0xff00ff00u},
                                         // A widened mesh keeps its bytes: the word there is its normal.
                                         BannerCase{"WidenedUntouched", 737, 530, 40, 0x11111111u}),
                         [](const auto& r) { return std::string(r.param.szName); });

} // namespace
