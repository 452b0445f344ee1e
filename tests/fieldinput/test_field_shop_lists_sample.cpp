// The NPC shop's and HUD values' sample data: the counter texts load beside the other writers' texts, and
// every sample message has its size field right and a size its row of the field's message table takes.
#include <gtest/gtest.h>

#include "core/msg_header.h"
#include "fieldinput/field_dispatch.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/string_table.h"
#include "sampledata/sample_field_texts.h"
#include "sampledata/sample_shop_lists.h"

namespace {

class SampleShopLists : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path())); }
    void TearDown() override {
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
};

TEST_F(SampleShopLists, CounterTextsLoadBesideTheOthers) {
    ASSERT_EQ(LoadStringTable(), 1);
    EXPECT_STRNE(GetStringById(230, ""), "");
    EXPECT_STREQ(GetStringById(1837, ""), "Total de dias resgatados: ");
    for (const sampledata::SampleNumberedText& r : sampledata::SampleFieldTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << "the field text " << r.m_nId << " stays";
    }
}

TEST(SampleShopListMessages, EachFitsItsTableRow) {
    const auto v = sampledata::BuildShopListMessages();
    ASSERT_FALSE(v.empty());
    for (const sampledata::SampleShopMessage& r : v) {
        ASSERT_GE(r.vBytes.size(), 12u) << r.strName;
        EXPECT_EQ(size_t(GetMsgSize(r.vBytes.data())), r.vBytes.size()) << r.strName;
        const FieldDispatchRow* pRow = FindFieldDispatchRow(GetMsgType(r.vBytes.data()));
        ASSERT_NE(pRow, nullptr) << r.strName;
        EXPECT_TRUE(FieldRowSizeFits(*pRow, r.vBytes.size())) << r.strName;
    }
}

} // namespace
