// The craft scenario on a real test-server instance, driven by a plain socket client with the client's own
// request record: the field start puts the sample crafter on the tile its recipes are keyed to and the
// materials and gold of its first recipe in the bag; the 88-byte request of that recipe empties the bag
// slots it names and puts the result into the first; a request that is not that one gets no answer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "field/field_start.h"
#include "fieldinput/field_create_human.h"
#include "fieldtools/item_mix.h"
#include "packs/game_file.h"
#include "platform/base/scoped_game_folder.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_item_mix.h"
#include "tools/scenario_session.h"

namespace {

using testserver::ScenarioHost;

constexpr uint16_t kOwnId = 7;
constexpr int32_t kCrafterId = 1201;
constexpr int32_t kTileUnits = 128;

// The sample's first crafter recipe as the file holds it.
MixRecipe SampleRecipe() {
    const std::vector<uint8_t> v = sampledata::BuildSampleMixList();
    for (int r = 1; r < kMixRecipeCount; ++r) {
        MixRecipe recipe;
        std::memcpy(&recipe, v.data() + size_t(r) * sizeof(MixRecipe), sizeof(recipe));
        if (recipe.m_anKeys[0] == sampledata::kSampleMixFace &&
            recipe.m_nResultCode == sampledata::kSampleMixResultCode) {
            return recipe;
        }
    }
    ADD_FAILURE() << "no crafter recipe in the sample";
    return {};
}

// The request the item-mix window sends for the recipe with its materials taken from bag slots 1..4.
std::vector<uint8_t> CraftRequest(uint16_t wType, int32_t nNpcId) {
    MixRequest m{};
    m.m_header.m_wSize = sizeof(MixRequest);
    m.m_header.m_wType = wType;
    m.m_header.m_wId = kOwnId;
    std::memset(m.m_abyBagSlot, kMixNoBagSlot, sizeof(m.m_abyBagSlot));
    const int16_t anCodes[4] = {sampledata::kSampleMixByItemCode, sampledata::kSampleMixGroupItemCode,
                                sampledata::kSampleMixGroupItemCode, sampledata::kSampleMixGroupItemCode};
    for (int i = 0; i < 4; ++i) {
        m.m_aSlots[i].m_nItemCode = anCodes[i];
        m.m_abyBagSlot[i] = uint8_t(i + 1);
    }
    m.m_nCraftNpcId = nNpcId;
    std::vector<uint8_t> v(sizeof(m));
    std::memcpy(v.data(), &m, sizeof(m));
    return v;
}

class ItemMixScenario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_session.Start("item_mix.txt", kOwnId));
        ASSERT_TRUE(m_session.m_scenario.bStartCell) << "the crafter stands on the scenario's own cell";
    }
    void TearDown() override {
        m_session.Stop();
    }
    std::vector<uint8_t> Next(int nTimeoutMs = 3000) {
        return m_session.Next(nTimeoutMs);
    }
    std::vector<uint8_t> Start() {
        std::vector<uint8_t> v(16, 0);
        SetMsgType(v.data(), 1953);
        SetMsgId(v.data(), kOwnId);
        return v;
    }

    qeltest::ScenarioSession m_session;
};

TEST_F(ItemMixScenario, TheFieldStartBringsTheCrafterOnItsRecipesTileWithTheMaterialsAndGold) {
    const MixRecipe recipe = SampleRecipe();
    // The recipe list opens only while the own character stands on the category's tile.
    EXPECT_EQ(m_session.m_scenario.wStartCellX / kTileUnits, recipe.m_anKeys[1]);
    EXPECT_EQ(m_session.m_scenario.wStartCellY / kTileUnits, recipe.m_anKeys[2]);
    ASSERT_TRUE(m_session.Send(Start()));

    const std::vector<uint8_t> vCrafter = Next();
    ASSERT_EQ(vCrafter.size(), 244u);
    EXPECT_EQ(GetMsgType(vCrafter.data()), MSG_CreateHumanFull);
    EXPECT_EQ(GetMsgU16(vCrafter.data(), createhuman::kAppearance), recipe.m_anKeys[0]);
    EXPECT_EQ(GetMsgU16(vCrafter.data(), createhuman::kId), kCrafterId);
    EXPECT_EQ(vCrafter[createhuman::kFlags] & 0x0F, 8) << "the crafter's NPC kind";
    EXPECT_EQ(GetMsgU16(vCrafter.data(), 12) / kTileUnits, recipe.m_anKeys[1]);
    EXPECT_EQ(GetMsgU16(vCrafter.data(), 14) / kTileUnits, recipe.m_anKeys[2]);

    // One bag item per by-item material, the needed count of a group material.
    std::vector<int16_t> vWanted;
    for (const MixRecipeMaterial& m : recipe.m_aMaterials) {
        if (m.m_nCode <= 0) {
            continue;
        }
        if (m.m_nKind == 0) {
            vWanted.push_back(int16_t(m.m_nCode));
        } else {
            const std::vector<uint8_t> v = sampledata::BuildSampleMixList();
            MaterialGroup g;
            std::memcpy(&g, v.data() + kMixListRecipeBytes + size_t(m.m_nCode) * sizeof(MaterialGroup), sizeof(g));
            vWanted.insert(vWanted.end(), g.m_uNeededCount, g.m_Pattern.m_nItemCode);
        }
    }
    std::vector<int16_t> vGiven;
    std::vector<uint32_t> vSlots;
    for (size_t i = 0; i < vWanted.size(); ++i) {
        const std::vector<uint8_t> v = Next();
        ASSERT_EQ(v.size(), 28u);
        ASSERT_EQ(GetMsgType(v.data()), 369);
        vSlots.push_back(GetMsgU32(v.data(), 16));
        vGiven.push_back(int16_t(GetMsgU16(v.data(), 20)));
    }
    EXPECT_EQ(vGiven, vWanted);
    EXPECT_EQ(vSlots, (std::vector<uint32_t>{1, 2, 3, 4}));
    const std::vector<uint8_t> vGold = Next();
    ASSERT_EQ(vGold.size(), 16u);
    EXPECT_EQ(GetMsgType(vGold.data()), 903);
    EXPECT_GE(GetMsgU32(vGold.data(), 12), recipe.m_uPrice);
}

TEST_F(ItemMixScenario, TheCraftRequestEmptiesItsBagSlotsAndPutsTheResultInTheFirst) {
    const MixRecipe recipe = SampleRecipe();
    ASSERT_TRUE(m_session.Send(CraftRequest(recipe.m_wMessageType, kCrafterId)));
    for (uint32_t uSlot = 1; uSlot <= 4; ++uSlot) {
        const std::vector<uint8_t> v = Next();
        ASSERT_EQ(v.size(), 20u);
        EXPECT_EQ(GetMsgType(v.data()), 373);
        EXPECT_EQ(GetMsgU32(v.data(), 12), 1u) << "the bag";
        EXPECT_EQ(GetMsgU32(v.data(), 16), uSlot);
    }
    const std::vector<uint8_t> vResult = Next();
    ASSERT_EQ(vResult.size(), 28u);
    EXPECT_EQ(GetMsgType(vResult.data()), 369);
    EXPECT_EQ(GetMsgU32(vResult.data(), 16), 1u);
    EXPECT_EQ(int16_t(GetMsgU16(vResult.data(), 20)), recipe.m_nResultCode);
    EXPECT_TRUE(Next(300).empty());
}

struct OtherRequestCase {
    const char* szName;
    uint16_t wType;
    int32_t nNpcId;
    size_t uSize;
};

class ItemMixOtherRequest : public ItemMixScenario, public testing::WithParamInterface<OtherRequestCase> {};

TEST_P(ItemMixOtherRequest, GetsNoAnswer) {
    const OtherRequestCase& c = GetParam();
    std::vector<uint8_t> v = CraftRequest(c.wType, c.nNpcId);
    v.resize(c.uSize, 0);
    ASSERT_TRUE(m_session.Send(v));
    EXPECT_TRUE(Next(400).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ItemMixOtherRequest,
                         testing::Values(OtherRequestCase{"another_crafter", 4090, 1105, 88},
                                         OtherRequestCase{"without_the_crafter", 4090, 0, 88},
                                         OtherRequestCase{"short", 4090, kCrafterId, 84},
                                         OtherRequestCase{"another_type", 4091, kCrafterId, 88}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ItemMixScenario, TheSampleDataHasGroundAroundTheStartCell) {
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteSampleData(folder.Path()));
    // The start tile and the eight that the streaming loads around it, under the names the client asks.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            char szTrn[64];
            char szDat[64];
            FormatStartTilePaths(m_session.m_scenario.wStartCellX + dx * kTileUnits, m_session.m_scenario.wStartCellY + dy * kTileUnits,
                                 szTrn, szDat, sizeof(szTrn));
            for (const char* sz : {szTrn, szDat}) {
                FILE* pFile = nullptr;
                EXPECT_EQ(OpenGameFileS(&pFile, sz, "rb"), 0) << sz;
                if (pFile != nullptr) {
                    std::fclose(pFile);
                }
            }
        }
    }
}

} // namespace
