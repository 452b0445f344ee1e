// The link reply by mode, the wrong-sized reply, the snapshot ring, the fetch queue with its pacing and
// expiry, the labels in the chat input and the encoding on send.
#include <algorithm>

#include "chat_link_fixture.h"
#include "fieldtools/chat_link_commands.h"
#include "fieldtools/chat_link_preview.h"

namespace chatlinktest {
namespace {

size_t Count(const std::string& strHaystack, const std::string& strNeedle) {
    size_t n = 0;
    for (size_t i = strHaystack.find(strNeedle); i != std::string::npos; i = strHaystack.find(strNeedle, i + 1)) {
        ++n;
    }
    return n;
}

using ChatLinkReply = ChatLinkTest;

TEST_F(ChatLinkReply, RepliesOfAnotherSizeThan40AreDroppedWithOneLogLineEach) {
    for (size_t uSize : {size_t(39), size_t(41)}) {
        EXPECT_EQ(Handle(Reply(1, 1, 9, kSword, 0, 0, uSize)), 1) << uSize;
        EXPECT_EQ(Count(Log(), "Item link reply of " + std::to_string(uSize) + " bytes dropped"), 1u) << uSize;
    }
    EXPECT_EQ(FindLinkSnapshot(9), nullptr);
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Handle(Reply(1, 1, 9, kSword)), 1);
    EXPECT_NE(FindLinkSnapshot(9), nullptr);
}

TEST_F(ChatLinkReply, StatusOpensAndClosesTheFeature) {
    EXPECT_EQ(State().linksEnabled, 1);
    Handle(Reply(0, 0));
    EXPECT_EQ(State().linksEnabled, 0);
    Handle(Reply(0, 1));
    EXPECT_EQ(State().linksEnabled, 1);
    Handle(Reply(1, 0, 5, kSword)); // a create answer "closed" closes it too
    EXPECT_EQ(State().linksEnabled, 0);
    EXPECT_EQ(FindLinkSnapshot(5), nullptr);
}

TEST_F(ChatLinkReply, StatusForgetsPendingLabelsWhichStayInTheInputAsPlainText) {
    Created(5, kSword);
    ASSERT_EQ(Input(), "[Long Sword]");
    QueueLinkSnapshotFetch(77);
    Handle(Reply(0, 1));
    EXPECT_EQ(State().labelCount, 0);
    EXPECT_EQ(State().fetchCount, 0u);
    EXPECT_NE(FindLinkSnapshot(5), nullptr) << "the ring is kept";
    EncodeChatLinks(m_pInput);
    EXPECT_EQ(Input(), "[Long Sword]");
}

TEST_F(ChatLinkReply, RefusedCreateShowsTheCompanionOrTheItemText) {
    Handle(Reply(1, -2, 0, 0, 0));
    EXPECT_EQ(Notice(), "This item cannot be linked.");
    Handle(Reply(1, -2, 0, 0, 3));
    EXPECT_EQ(Notice(), "Cannot link: you do not have it, it is not out, or the companion system is closed.");
    Handle(Reply(1, -2, 0, 0, 4));
    EXPECT_EQ(Notice(), "Cannot link: you do not have it, it is not out, or the companion system is closed.");
    EXPECT_EQ(Input(), "");
}

TEST_F(ChatLinkReply, KindAndValueAreKeptOnlyForDollsAndMercenaries) {
    Handle(Reply(2, 1, 0x200001, 7700, 3, 1234));
    Handle(Reply(2, 1, 0x200002, 436, 4, 99));
    Handle(Reply(2, 1, 8, kSword, 2, 55));
    ASSERT_NE(FindLinkSnapshot(0x200001), nullptr);
    EXPECT_EQ(FindLinkSnapshot(0x200001)->nKind, 3);
    EXPECT_EQ(FindLinkSnapshot(0x200001)->nValue, 1234);
    EXPECT_EQ(FindLinkSnapshot(0x200002)->nKind, 4);
    EXPECT_EQ(FindLinkSnapshot(0x200002)->nValue, 99);
    EXPECT_EQ(FindLinkSnapshot(8)->nKind, 0);
    EXPECT_EQ(FindLinkSnapshot(8)->nValue, 0);
    EXPECT_EQ(FindLinkSnapshot(8)->item.m_nItemCode, kSword);
}

TEST_F(ChatLinkReply, TheRingOverwritesItsOldestEntryAndUpdatesAKnownId) {
    for (int32_t nId = 1; nId <= kLinkSnapshotSlots; ++nId) {
        StoreLinkSnapshot(nId, Item(kCap), 0, 0);
    }
    StoreLinkSnapshot(2, Item(kSword), 0, 0); // known: no slot taken
    EXPECT_NE(FindLinkSnapshot(1), nullptr);
    EXPECT_EQ(FindLinkSnapshot(2)->item.m_nItemCode, kSword);
    StoreLinkSnapshot(100, Item(kCap), 0, 0);
    EXPECT_EQ(FindLinkSnapshot(1), nullptr);
    EXPECT_NE(FindLinkSnapshot(2), nullptr);
    EXPECT_NE(FindLinkSnapshot(100), nullptr);
    EXPECT_EQ(FindLinkSnapshot(0), nullptr) << "empty entries are no link";
}

using ChatLinkFetch = ChatLinkTest;

TEST_F(ChatLinkFetch, OneFetchGoesOutPer250MsInQueueOrder) {
    for (int32_t nId : {11, 12, 11, 13}) {
        QueueLinkSnapshotFetch(nId);
    }
    EXPECT_EQ(State().fetchCount, 3u) << "an id is queued once";
    UpdateChatLinks();
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 0, 0, 11}}));
    g_nGameTime += 249;
    UpdateChatLinks();
    EXPECT_TRUE(Requests().empty());
    g_nGameTime += 1;
    UpdateChatLinks();
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 0, 0, 12}}));
}

TEST_F(ChatLinkFetch, NotReadyIsAskedAgainFirstAndACachedIdIsNeverAsked) {
    QueueLinkSnapshotFetch(11);
    QueueLinkSnapshotFetch(12);
    QueueLinkSnapshotFetch(13);
    UpdateChatLinks();
    Handle(Reply(2, -1, 11));
    Handle(Reply(2, 1, 12, kCap)); // delivered while still queued
    g_nGameTime += 250;
    UpdateChatLinks();
    g_nGameTime += 250;
    UpdateChatLinks();
    g_nGameTime += 250;
    UpdateChatLinks();
    EXPECT_EQ(Requests(), (std::vector<Request>{{2, 0, 0, 11}, {2, 0, 0, 11}, {2, 0, 0, 13}}));
    QueueLinkSnapshotFetch(12);
    EXPECT_EQ(State().fetchCount, 0u);
}

TEST_F(ChatLinkFetch, ExpiredIdsAreNotQueuedAgainAndThe258thPushesOutTheOldest) {
    Handle(Reply(2, 0, 1000));
    Handle(Reply(2, -3, 1001));
    for (int32_t nId = 1002; nId < 1257; ++nId) {
        Handle(Reply(2, 0, nId));
    }
    EXPECT_EQ(State().expiredCount, 257u);
    QueueLinkSnapshotFetch(1000);
    QueueLinkSnapshotFetch(1001);
    EXPECT_EQ(State().fetchCount, 0u);
    Handle(Reply(2, -3, 1257)); // the 258th
    EXPECT_EQ(State().expiredCount, 257u);
    QueueLinkSnapshotFetch(1000);
    QueueLinkSnapshotFetch(1001);
    QueueLinkSnapshotFetch(1257);
    EXPECT_EQ(State().fetchCount, 1u);
    EXPECT_EQ(State().fetchQueue[0], 1000);
}

TEST_F(ChatLinkFetch, TheQueueHoldsAtMost32Ids) {
    for (int32_t nId = 1; nId <= 40; ++nId) {
        QueueLinkSnapshotFetch(nId);
    }
    EXPECT_EQ(State().fetchCount, kLinkFetchQueueMax);
    EXPECT_EQ(State().fetchQueue[31], 32);
    Handle(Reply(2, -1, 99)); // a not-ready answer still goes first, the newest id makes room
    EXPECT_EQ(State().fetchCount, kLinkFetchQueueMax);
    EXPECT_EQ(State().fetchQueue[0], 99);
    EXPECT_EQ(State().fetchQueue[31], 31);
}

TEST_F(ChatLinkFetch, OnlyTheClickedLinkOpensItsPreviewOrTellsItExpired) {
    SetLastClickedLink(12, g_nGameTime);
    Handle(Reply(2, 0, 11));
    EXPECT_EQ(Notice(), "");
    Handle(Reply(2, 0, 12));
    EXPECT_EQ(Notice(), "This item link has expired.");
    EXPECT_EQ(State().lastClickedLink, 0);

    SetLastClickedLink(14, g_nGameTime);
    Handle(Reply(2, 1, 14, kSword));
    EXPECT_EQ(State().lastClickedLink, 0);
    EXPECT_EQ(CloseChatLinkPreview(), 1) << "the preview was opened";

    SetLastClickedLink(15, g_nGameTime);
    g_nGameTime += 5000;
    UpdateChatLinks();
    EXPECT_EQ(State().lastClickedLink, 15);
    g_nGameTime += 1;
    UpdateChatLinks();
    EXPECT_EQ(State().lastClickedLink, 0);
}

using ChatLinkLabels = ChatLinkTest;

TEST_F(ChatLinkLabels, ALabelGoesInAtTheCaretAndTheCaretEndsAfterIt) {
    struct Case {
        int32_t nCaret;
        const char* szExpected;
        int32_t nCaretAfter;
    };
    for (const Case& c : {Case{6, "hello [Cap]world", 11}, Case{0, "[Cap]hello world", 5},
                          Case{-1, "hello world[Cap]", 16}, Case{40, "hello world[Cap]", 16}}) {
        ResetChatLinkState();
        SetInput("hello world", c.nCaret);
        Created(7, kCap);
        EXPECT_EQ(Input(), c.szExpected) << c.nCaret;
        EXPECT_EQ(m_pInput->m_nCaret, c.nCaretAfter) << c.nCaret;
        ASSERT_EQ(State().labelCount, 1);
        EXPECT_STREQ(State().labels[0].label, "[Cap]");
    }
}

TEST_F(ChatLinkLabels, ThirdLabelIsRefusedUntilOneIsDeletedFromTheInput) {
    Created(1, kCap);
    Created(2, kSword);
    ASSERT_EQ(Input(), "[Cap][Long Sword]");
    Created(3, kCap);
    EXPECT_EQ(Notice(), "Up to 2 item links in one message.");
    EXPECT_EQ(Input(), "[Cap][Long Sword]");
    SetInput("[Long Sword]", 12);
    Created(3, kCap);
    EXPECT_EQ(Input(), "[Long Sword][Cap]");
    EXPECT_EQ(State().labelCount, 2);
    EXPECT_EQ(State().labels[0].nLinkId, 2);
    EXPECT_EQ(State().labels[1].nLinkId, 3);
}

TEST_F(ChatLinkLabels, ALabelBeyondTheInputsLimitIsRefusedAndTheInputUnchanged) {
    m_pInput->m_nMaxLength = 20;
    SetInput("0123456789abcdef", 16); // 16 + 5 > 20
    Created(1, kCap);
    EXPECT_EQ(Notice(), "There is no room for the item in the chat box.");
    EXPECT_EQ(Input(), "0123456789abcdef");
    EXPECT_EQ(State().labelCount, 0);
    ClearNotice();
    SetInput("0123456789abcde", 15); // exactly 20
    Created(1, kCap);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Input(), "0123456789abcde[Cap]");
}

TEST_F(ChatLinkLabels, AnUnnamedItemIsAQuestionMarkAndUnderscoresAreBlanks) {
    char sz[80];
    MakeChatLinkLabel(3, 9000, sz, sizeof(sz));
    EXPECT_STREQ(sz, "[?]");
    MakeChatLinkLabel(3, kSword, sz, sizeof(sz));
    EXPECT_STREQ(sz, "[Long Sword]");
    MakeChatLinkLabel(3, 7700, sz, sizeof(sz)); // not a companion link id: the item's own name
    EXPECT_STREQ(sz, "[?]");
    MakeChatLinkLabel(0x200003, 7700, sz, sizeof(sz));
    EXPECT_STREQ(sz, "[Doll]");
    MakeChatLinkLabel(0x200003, 437, sz, sizeof(sz));
    EXPECT_STREQ(sz, "[Mercenary]");
    MakeChatLinkLabel(0x200003, kCap, sz, sizeof(sz)); // no companion code: the item's name
    EXPECT_STREQ(sz, "[Cap]");
}

TEST_F(ChatLinkLabels, EqualLabelsAreKeptWhileOneOfThemIsInTheText) {
    Created(1, kCap);
    Created(2, kCap);
    PruneChatLinkLabels("say [Cap]");
    EXPECT_EQ(State().labelCount, 2) << "the search is a plain substring search";
    PruneChatLinkLabels("say Cap");
    EXPECT_EQ(State().labelCount, 0);
}

using ChatLinkEncode = ChatLinkTest;

TEST_F(ChatLinkEncode, At95CharactersTheLineCarriesCodesAt96ThePlainLabels) {
    for (size_t uTotal : {size_t(95), size_t(96)}) {
        ResetChatLinkState();
        ClearNotice();
        SetInput("", 0);
        Created(42, kSword); // "[Long Sword]" is as long as its code
        const std::string strFill(uTotal - 12, 'a');
        SetInput(("[Long Sword]" + strFill).c_str(), 0);
        EncodeChatLinks(m_pInput);
        if (uTotal == 95) {
            EXPECT_EQ(Input(), Code(42, kSword) + strFill);
            EXPECT_EQ(Notice(), "");
        } else {
            EXPECT_EQ(Input(), "[Long Sword]" + strFill);
            EXPECT_EQ(Notice(), "The message is too long; the item links were removed.");
        }
        EXPECT_EQ(State().labelCount, 0);
    }
}

TEST_F(ChatLinkEncode, TwoEqualLabelsAreEncodedInTheirOrderOfAppearance) {
    Created(42, kSword);
    Created(43, kSword);
    ASSERT_EQ(Input(), "[Long Sword][Long Sword]");
    SetInput("a [Long Sword] b [Long Sword] c", 0);
    EncodeChatLinks(m_pInput);
    EXPECT_EQ(Input(), "a " + Code(42, kSword) + " b " + Code(43, kSword) + " c");
}

TEST_F(ChatLinkEncode, ALabelWhoseSnapshotLeftTheRingOrTheInputStaysPlain) {
    Created(42, kCap);
    Created(43, kSword);
    for (int32_t nId = 1000; nId < 1000 + kLinkSnapshotSlots - 1; ++nId) {
        StoreLinkSnapshot(nId, Item(kCap), 0, 0); // pushes 42 out, keeps 43
    }
    ASSERT_EQ(FindLinkSnapshot(42), nullptr);
    ASSERT_NE(FindLinkSnapshot(43), nullptr);
    EncodeChatLinks(m_pInput);
    EXPECT_EQ(Input(), "[Cap]" + Code(43, kSword));

    Created(44, kCap);
    SetInput("no label here", 3);
    EncodeChatLinks(m_pInput);
    EXPECT_EQ(Input(), "no label here");
    EXPECT_EQ(State().labelCount, 0);
}

} // namespace
} // namespace chatlinktest

namespace chatlinktest {
namespace {

struct CompanionCase {
    int32_t nItemCode;
    int32_t nIndex;
    bool bSecondSet;
    bool bMercenary;
    uint32_t dwColor;
    int nTitleText; // 0: no title
};

void PrintTo(const CompanionCase& c, std::ostream* pOs) {
    *pOs << c.nItemCode;
}

class ChatLinkCompanion : public ChatLinkTest, public testing::WithParamInterface<CompanionCase> {};

TEST_P(ChatLinkCompanion, PseudoItemCodesGiveTheirIndexTitleAndColour) {
    const CompanionCase& c = GetParam();
    bool bSecondSet = !c.bSecondSet;
    bool bMercenary = !c.bMercenary;
    EXPECT_EQ(GetDollLinkIndex(c.nItemCode, &bSecondSet, &bMercenary), c.nIndex);
    EXPECT_EQ(bSecondSet, c.bSecondSet);
    EXPECT_EQ(bMercenary, c.bMercenary);
    if (c.nIndex < 0) {
        return;
    }
    EXPECT_EQ(GetDollLinkTitleColor(c.nIndex, c.bSecondSet, c.bMercenary), c.dwColor);
    SetText(c.nTitleText, "Title of the text");
    EXPECT_STREQ(GetDollLinkTitle(c.nIndex, c.bSecondSet, c.bMercenary), "Title of the text");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ChatLinkCompanion,
    testing::Values(
        CompanionCase{7700, 0, false, false, 0xFFFFFFFF, 4200}, CompanionCase{7725, 25, false, false, 0xFFAAAAFF, 4225},
        CompanionCase{7749, 49, false, false, 0xFFFFDD66, 4249}, CompanionCase{7750, -1, false, false, 0, 0},
        CompanionCase{7870, 40, true, false, 0xFFFF99DD, 4250}, CompanionCase{7879, 49, true, false, 0xFFFF99DD, 4259},
        CompanionCase{7880, -1, false, false, 0, 0}, CompanionCase{7900, 100, false, false, 0xFFFFFFFF, 4823},
        CompanionCase{7915, 115, false, false, 0xFFAAFFAA, 4834},
        CompanionCase{7938, 138, false, false, 0xFFDD99FF, 4849}, CompanionCase{436, 0, false, true, 0xFF99DDFF, 4260},
        CompanionCase{441, 5, false, true, 0xFF99DDFF, 4265}, CompanionCase{442, -1, false, false, 0, 0},
        CompanionCase{435, -1, false, false, 0, 0}),
    [](const testing::TestParamInfo<CompanionCase>& i) { return "Code" + std::to_string(i.param.nItemCode); });

} // namespace
} // namespace chatlinktest
