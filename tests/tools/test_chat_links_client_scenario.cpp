// The chat links' scenario played into the client: what the test server sends at the field start goes
// through the field scene's message handler into a chat list, so its hostile forms meet the dispatcher's
// size row and the join of rows the client cuts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "fieldtools/chat_link_rows_fixture.h"
#include "fieldtools/chat_link_state.h"
#include "rules/item_defs.h"
#include "tools/scenario_session.h"

namespace {

using chatlinkrowstest::Shown;

constexpr uint16_t kOwnId = 7;
constexpr int32_t kGloves = 1104;

class ChatLinksOnTheClient : public chatlinkrowstest::ChatLinkRowsTest {
protected:
    void SetUp() override {
        ChatLinkRowsTest::SetUp();
        std::memcpy(m_szSavedName, g_aItemDefs[kGloves].m_szName, kItemNameSize);
        std::snprintf(g_aItemDefs[kGloves].m_szName, kItemNameSize, "%s", "Silk_Gloves");
        ASSERT_TRUE(m_session.Start("chat_links.txt", kOwnId));
    }
    void TearDown() override {
        m_session.Stop();
        std::memcpy(g_aItemDefs[kGloves].m_szName, m_szSavedName, kItemNameSize);
        ChatLinkRowsTest::TearDown();
    }
    // The next message from the server, handed to the field scene; its size (0 when none came).
    size_t Pass() {
        return m_session.PassTo(*m_pField).size();
    }

    qeltest::ScenarioSession m_session;
    char m_szSavedName[kItemNameSize] = {};
};

TEST_F(ChatLinksOnTheClient, TheFieldStartsLinesShowTheirLabelsAndTheHostileFormsChangeNothing) {
    std::vector<uint8_t> vStart(16, 0);
    SetMsgType(vStart.data(), 1953);
    SetMsgId(vStart.data(), kOwnId);
    ASSERT_TRUE(m_session.Send(vStart));

    ASSERT_EQ(Pass(), 40u);
    EXPECT_EQ(GetChatLinkState().linksEnabled, 1) << "the unasked mode 0 opens the links";
    ASSERT_EQ(Pass(), 288u);
    // The replies of 12, 39 and 41 bytes are all zero past the header: taken as a mode 0 reply, any of them
    // would close the links again.
    for (size_t uSize : {12u, 39u, 41u}) {
        ASSERT_EQ(Pass(), uSize);
    }
    EXPECT_EQ(GetChatLinkState().linksEnabled, 1);
    ASSERT_EQ(Pass(), 288u);
    ASSERT_EQ(Pass(), 288u);
    FlushPendingChatLinkText();

    // The gloves' line with its label; the lowercase code without its ESC as plain text; the long line cut
    // inside the code by the client, joined again and wrapped before the label.
    EXPECT_EQ(Rows(m_pChat), (std::vector<Shown>{{"[Linker]> Look: [Silk Gloves] mine", {16}},
                                                 {"[Linker]> L01000a0450 lowercase", {}},
                                                 {"[Linker]> Split over two rows, the gloves go: ", {}},
                                                 {"[Silk Gloves] joined", {0}}}));
    // Both gloves' labels are one link, waiting for its snapshot once.
    const ChatLinkState& s = GetChatLinkState();
    EXPECT_EQ(std::vector<int32_t>(s.fetchQueue, s.fetchQueue + s.fetchCount), (std::vector<int32_t>{0x10007}));
}

} // namespace
