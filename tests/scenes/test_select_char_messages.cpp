// The character-select scene's replies: each applied at its smallest size and refused one byte shorter
// (a table), the enter-world data, the errors and the slot messages; and the requests it sends (enter,
// delete by password and by typed name, the slot-delete question, the keep-alive and the "time" command)
// checked byte for byte.
#include <cstring>
#include <string>
#include <vector>

#include "core/core_messages.h"
#include "effects/skill_judgement.h"
#include "field/exit_countdown.h"
#include "scenes/scenes_messages.h"
#include "scenes/sky_state.h"
#include "test_select_char_support.h"
#include "ui/ui_messages.h"

namespace {

using scenetest::MakeMessage;
using scenetest::NoticeText;
using scenetest::SelectCharTest;

// The bytes of a sent request from the type on, with the header's time field (+8) left out.
std::vector<uint8_t> Body(const std::vector<uint8_t>& vMessage) {
    // The result is shorter than the message, which shifts the positions: a byte at +4 to +7 moves
    // down by 4, and one from +12 on moves down by 8. So +6 is found at index 2, +12 at index 4
    // and +16 at index 8. Tests that patch single bytes of an expected body use these indexes.
    std::vector<uint8_t> v(vMessage.begin() + 4, vMessage.begin() + 8);
    v.insert(v.end(), vMessage.begin() + 12, vMessage.end());
    return v;
}

// Builds the same shortened form as Body for a request that is zero except for its type and the
// given strings. The offsets are those of the full message. The size field stays unset, since Body
// drops it, and the strings need no terminator because the bytes around them are zero.
std::vector<uint8_t> Expected(uint16_t wType, size_t uSize, std::initializer_list<std::pair<size_t, std::string>> vFields) {
    std::vector<uint8_t> v(uSize, 0);
    v[4] = static_cast<uint8_t>(wType);
    v[5] = static_cast<uint8_t>(wType >> 8);
    for (const auto& [uOffset, str] : vFields) {
        std::memcpy(v.data() + uOffset, str.data(), str.size());
    }
    return Body(v);
}

// The judgements under the effect group (each brings its own rings along).
int CountChildren(const TreeNode* pGroup) {
    int n = 0;
    for (const TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        // Other node types in the group, such as the rings, are skipped, and the search does not
        // descend into children.
        n += dynamic_cast<const KXSkillJudgement*>(p) != nullptr ? 1 : 0;
    }
    return n;
}

// Returns the first judgement in sibling order, or null when the group holds none, so callers
// check it before reading the position.
KXSkillJudgement* FirstJudgement(TreeNode* pGroup) {
    for (TreeNode* p = pGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (auto* pJudgement = dynamic_cast<KXSkillJudgement*>(p)) {
            return pJudgement;
        }
    }
    return nullptr;
}

struct SizeCase {
    const char* szName;
    uint16_t wType;
    // The smallest size at which the message is applied; one byte less must be refused.
    size_t uSize;
};

const SizeCase kSizeCases[] = {
    {.szName = "ListA", .wType = MSG_CharacterListA, .uSize = 984},
    {.szName = "ListB", .wType = MSG_CharacterListB, .uSize = 984},
    {.szName = "EnterWorld", .wType = MSG_EnterWorld, .uSize = 1632},
    {.szName = "SlotPosition", .wType = MSG_CharacterSlotPosition, .uSize = 16},
    {.szName = "SlotEffect", .wType = MSG_CharacterSlotEffect, .uSize = 16},
    {.szName = "DeleteReply", .wType = MSG_CharacterDelete, .uSize = 20},
};

class SelectCharSizes : public SelectCharTest, public testing::WithParamInterface<SizeCase> {};

// What each message changes when it is applied: the sample list replaced, the world entered, an effect
// placed, the pending delete answered.
bool Applied(const SizeCase& r, KXSelectCharScene& rScene, ObjectManager& rManager, int nEffectsBefore) {
    switch (r.wType) {
    case MSG_CharacterListA:
    case MSG_CharacterListB:
        // The test zeroes the list first, so the name can only have come from this message. The
        // slot's human shows that the scene was rebuilt from the list as well as the bytes copied.
        return std::memcmp(rManager.m_abyCharacterList + 16, "QelWarrior", 10) == 0 &&
               rScene.m_apSlotHumans[0] != nullptr;
    case MSG_EnterWorld:
        return rManager.GetCurrentSceneCode() == kSceneCodeField;
    case MSG_CharacterSlotEffect:
        // Compared with the count taken just before the message, because effects placed earlier
        // stay in the group.
        return CountChildren(rScene.m_pEffectGroup) == nEffectsBefore + 1;
    case MSG_CharacterDelete:
        // The test sends result 2, whose text is number 203, set to this string.
        return NoticeText(rScene) == "result 2";
    default:
        // The slot position message has no effect that is checked here, so it counts as applied in
        // both rounds and the caller makes an exception for it.
        return true;
    }
}

TEST_P(SelectCharSizes, AppliedAtItsSizeAndRefusedOneByteShorter) {
    const SizeCase& r = GetParam();
    SetText(203, "result 2");
    KXSelectCharScene& rScene = Start();
    std::memset(m_pManager->m_abyCharacterList, 0, sizeof(m_pManager->m_abyCharacterList));
    // The short size goes first. The other way round the full message would already have made its
    // change, and a refusal could no longer be told from an acceptance.
    for (size_t uSize : {r.uSize - 1, r.uSize}) {
        // Set anew in each round, because a delete reply ends the pending delete even when it is
        // too short.
        rScene.m_bDeletePending = 1;
        // The whole record is there; only the size field tells it is short.
        std::vector<uint8_t> v = ListMessage(r.wType, r.uSize);
        if (r.wType == MSG_CharacterDelete || r.wType == MSG_CharacterSlotEffect) {
            // These two types do not carry a character list, so the sample body is blanked. The
            // value at +12 is then result 2 for the delete reply, or slot 1 for the effect.
            std::memset(v.data() + 12, 0, v.size() - 12);
            SetMsgU32(v.data(), 12, r.wType == MSG_CharacterDelete ? 2 : 1);
        }
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
        const int nEffects = CountChildren(rScene.m_pEffectGroup);
        // A refused message is still consumed: the result is 1 at both sizes, and the difference
        // shows only in the scene and the log.
        EXPECT_EQ(rScene.OnPacketEvent(r.wType, v.data()), 1) << uSize;
        const bool bShort = uSize < r.uSize;
        EXPECT_EQ(Applied(r, rScene, *m_pManager, nEffects), !bShort || r.wType == MSG_CharacterSlotPosition)
            << uSize;
        if (bShort && r.wType == MSG_EnterWorld) {
            // The enter-world message has a log line of its own, naming both sizes, in place of
            // the general one about short messages.
            EXPECT_NE(Log().find("0x114 too short (1631 < 1632): server / client version mismatch"), std::string::npos);
        } else if (bShort) {
            EXPECT_NE(Log().find("Short message " + std::to_string(r.wType)), std::string::npos) << Log();
        }
        if (!bShort && r.wType == MSG_EnterWorld) {
            return; // the scene is gone
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, SelectCharSizes, testing::ValuesIn(kSizeCases),
                         [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.szName); });

// The list that follows the accepted second password shows the list view again, its camera path from the
// start: the list's line comes before that path's end, so a scripted run that waits for both picks a
// character only once the camera rests.
TEST_F(SelectCharTest, AListFromTheServerIsLoggedAndPlaysTheListPathAgain) {
    KXSelectCharScene& rScene = Start();
    const auto Frames = [&](int nCount) {
        for (int i = 0; i < nCount; ++i) {
            g_nGameTime += 100;
            m_pManager->FrameUpdate(g_nGameTime);
        }
    };
    const std::string strEnd = "Camera: the path UI\\SelCamAction ends";
    // 20 frames of 100 ms are 2000 ms, enough for the 1500 ms path to finish once before the list
    // arrives.
    Frames(20);
    const size_t uFirstEnd = Log().find(strEnd);
    ASSERT_NE(uFirstEnd, std::string::npos) << Log();
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterListA, ListMessage(MSG_CharacterListA, 984).data()), 1);
    // 1000 ms after the list the restarted path is still under way; the next ten frames bring it
    // to 2000 ms, past its end.
    Frames(10);
    const size_t uList = Log().find("Character list received");
    ASSERT_NE(uList, std::string::npos) << Log();
    EXPECT_GT(uList, uFirstEnd);
    // The search starts at the list's line, since the end of the first run is also in the log and
    // would be found otherwise.
    EXPECT_EQ(Log().find(strEnd, uList), std::string::npos) << "the path runs its 1500 ms again: " << Log();
    Frames(10);
    EXPECT_NE(Log().find(strEnd, uList), std::string::npos) << Log();
}

// A byte below 24 is shifted, so 23 becomes 23 + 48 = 71. From 24 on it is taken as it stands, and
// so is 255, the empty place. 23 and 24 are therefore the two sides of the limit.
struct SkillBarCase {
    const char* szName;
    uint8_t byRecord;    // one of the record's four bytes
    uint8_t byMessage;   // one of the 16 bytes at +1354
    uint8_t byExpected0; // skill bar 0
    uint8_t byExpected4; // skill bar 4
};

// Class 2 shifts 0..23 by 48.
const SkillBarCase kSkillBarCases[] = {
    {.szName = "Zero", .byRecord = 0, .byMessage = 0, .byExpected0 = 48, .byExpected4 = 48},
    {.szName = "LastOfClass", .byRecord = 23, .byMessage = 23, .byExpected0 = 71, .byExpected4 = 71},
    {.szName = "AlreadyAbsolute", .byRecord = 24, .byMessage = 30, .byExpected0 = 24, .byExpected4 = 30},
    {.szName = "Empty", .byRecord = 255, .byMessage = 255, .byExpected0 = 255, .byExpected4 = 255},
};

class SelectCharSkillBar : public SelectCharTest, public testing::WithParamInterface<SkillBarCase> {};

TEST_P(SelectCharSkillBar, EnteringTheWorldFillsTheOwnRecordAndTheSkillBar) {
    const SkillBarCase& r = GetParam();
    KXSelectCharScene& rScene = Start();
    std::vector<uint8_t> v = MakeMessage(MSG_EnterWorld, 0, 1632);
    SetMsgU32(v.data(), 8, 777000);
    SetMsgU16(v.data(), 12, 2101);
    SetMsgU16(v.data(), 14, 2102);
    // The record starts at +16 in the message, so offsets within it are written as 16 plus their
    // place in the record.
    v[16 + 20] = 2; // class
    std::memcpy(v.data() + 16 + 100, "record-body", 11);
    // These four bytes, at 1308 in the record, fill skill bar places 0 to 3. The 16 bytes at +1354
    // fill places 4 to 19.
    std::memset(v.data() + 16 + 1308, r.byRecord, 4);
    SetMsgU16(v.data(), 1350, 321);
    SetMsgU16(v.data(), 1352, 5);
    std::memset(v.data() + 1354, r.byMessage, 16);
    // The value takes the last four bytes, 1628 to 1631, so it is complete only in a message of
    // the full 1632 bytes.
    SetMsgU32(v.data(), 1628, 0x01020304);
    // Set to running, so that the check for 0 below proves that entering the world stops the
    // countdown.
    g_bExitCountdownRunning = 1;
    EXPECT_EQ(rScene.OnPacketEvent(MSG_EnterWorld, v.data()), 1);
    // The first and the last place of both groups are checked, 0 and 3, then 4 and 19, which
    // catches a copy that starts or ends one place off.
    EXPECT_EQ(m_pManager->m_abySkillBar[0], r.byExpected0);
    EXPECT_EQ(m_pManager->m_abySkillBar[3], r.byExpected0);
    EXPECT_EQ(m_pManager->m_abySkillBar[4], r.byExpected4);
    EXPECT_EQ(m_pManager->m_abySkillBar[19], r.byExpected4);
    EXPECT_EQ(m_pManager->m_nOwnClientId, 321);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nPositionX, 2101);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nPositionY, 2102);
    // The text was put at 100 in the record and is found at 100 in the own character: the record
    // keeps its layout when it is taken over.
    EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter) + 100, "record-body", 11), 0);
    EXPECT_EQ(m_pManager->m_nEnterWorldValue, 0x01020304);
    EXPECT_EQ(g_nSkyState, 5);
    EXPECT_EQ(g_bExitCountdownRunning, 0);
    // The change of scene happens within the packet call, so the reference to the old scene must
    // not be used from here on.
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), kSceneCodeField);
    EXPECT_EQ(g_pCurrentScene->GetSceneId(), kSceneKindField);
}

INSTANTIATE_TEST_SUITE_P(Bytes, SelectCharSkillBar, testing::ValuesIn(kSkillBarCases),
                         [](const testing::TestParamInfo<SkillBarCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, AShortEnterWorldShowsTheVersionNoticeAndStays) {
    SetText(1036, "version mismatch");
    KXSelectCharScene& rScene = Start();
    EXPECT_EQ(rScene.OnPacketEvent(MSG_EnterWorld, MakeMessage(MSG_EnterWorld, 0, 1631).data()), 1);
    EXPECT_EQ(NoticeText(rScene), "version mismatch");
    // The notice alone is not enough: the scene must also still be the current one, with no
    // half-made change to the field.
    EXPECT_EQ(g_pCurrentScene, &rScene);
}

struct NoticeCase {
    const char* szName;
    uint16_t wType;
    int32_t nResult; // the delete reply's result
    int nTextId;
};

// Result 9 represents values without a text of their own, which fall back to 204. Result 0, the
// successful delete, has its own tests below.
const NoticeCase kNoticeCases[] = {
    {.szName = "Error281", .wType = 281, .nResult = 0, .nTextId = 21},
    {.szName = "Error282", .wType = 282, .nResult = 0, .nTextId = 19},
    {.szName = "Error283", .wType = 283, .nResult = 0, .nTextId = 20},
    {.szName = "DeleteNeedsName", .wType = 4010, .nResult = 1, .nTextId = 202},
    {.szName = "DeleteTwo", .wType = 4010, .nResult = 2, .nTextId = 203},
    {.szName = "DeleteThree", .wType = 4010, .nResult = 3, .nTextId = 205},
    {.szName = "DeleteFour", .wType = 4010, .nResult = 4, .nTextId = 1131},
    {.szName = "DeleteOther", .wType = 4010, .nResult = 9, .nTextId = 204},
};

class SelectCharNotices : public SelectCharTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(SelectCharNotices, ShowTheirText) {
    const NoticeCase& r = GetParam();
    SetText(r.nTextId, "the notice");
    KXSelectCharScene& rScene = Start();
    std::vector<uint8_t> v = MakeMessage(r.wType, 0, 20);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(r.nResult));
    // Names slot 1, an occupied one, so the last check would notice if a failed delete cleared it.
    SetMsgU32(v.data(), 16, 1);
    EXPECT_EQ(rScene.OnPacketEvent(r.wType, v.data()), 1);
    EXPECT_EQ(NoticeText(rScene), "the notice");
    // Result 1 is the server asking for the character's name, so it opens the name panel next to
    // its notice. The other results and errors must leave that panel closed.
    EXPECT_EQ(rScene.IsShown(kSelCharDeleteNamePanelId), r.nResult == 1 && r.wType == 4010);
    EXPECT_NE(rScene.m_apSlotHumans[1], nullptr) << "nothing deleted";
}

INSTANTIATE_TEST_SUITE_P(Replies, SelectCharNotices, testing::ValuesIn(kNoticeCases),
                         [](const testing::TestParamInfo<NoticeCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, ADeleteReplyOutsideTheSlotsOnlyEndsThePendingDelete) {
    KXSelectCharScene& rScene = Start();
    rScene.m_bDeletePending = 1;
    std::vector<uint8_t> v = MakeMessage(MSG_CharacterDelete, 0, 20);
    // The slots are 0 to 3, so 4 is the first value outside. The result stays 0, success, and the
    // slot number is thus the only reason to leave the characters alone.
    SetMsgU32(v.data(), 16, 4);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterDelete, v.data()), 1);
    EXPECT_EQ(rScene.m_bDeletePending, 0);
    EXPECT_NE(rScene.m_apSlotHumans[0], nullptr);
    EXPECT_EQ(rScene.m_pMessagePanel->IsVisible(), 0);
}

TEST_F(SelectCharTest, ADeletedSlotIsClearedWithItsCharacterAndTheNoticeNamesIt) {
    SetText(201, "%s is gone");
    KXSelectCharScene& rScene = Start();
    // The character is picked first, so that the delete also has a selection and an open
    // information panel to take back.
    Pick(rScene, 1);
    std::vector<uint8_t> v = MakeMessage(MSG_CharacterDelete, 0, 20);
    SetMsgU32(v.data(), 16, 1);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterDelete, v.data()), 1);
    EXPECT_EQ(NoticeText(rScene), "QelArcher is gone");
    EXPECT_EQ(rScene.m_apSlotHumans[1], nullptr);
    EXPECT_NE(rScene.m_apSlotHumans[0], nullptr);
    const uint8_t* pBlock = m_pManager->m_abyCharacterList;
    // The slot's data is spread over several arrays in the block, each with its own stride: names
    // of 16 bytes from +16, equipment groups of 160 from +272, and the map x of two bytes each
    // from +0. Slot 1 is therefore found at 32, 432 and 2, and all three must be cleared.
    EXPECT_EQ(pBlock[16 + 16], 0);
    EXPECT_EQ(pBlock[272 + 160], 0) << "the equipment group";
    EXPECT_EQ(pBlock[2], 0) << "map x";
    EXPECT_EQ(std::memcmp(pBlock + 16, "QelWarrior", 10), 0);
    // A selection that still named slot 1 would let the player enter with, or delete, a character
    // that no longer exists.
    EXPECT_EQ(m_pManager->m_bySelectedCharacter, kNoSelectedCharacter);
    EXPECT_EQ(rScene.IsShown(kSelCharInfoPanelId), false);
    EXPECT_EQ(rScene.Find(kSelCharNewId)->m_bEnabled, 1);
}

TEST_F(SelectCharTest, ADeleteNoticeWithABadTextFormatFallsBackToTheName) {
    // Using the name as the argument for %d would be undefined behaviour in a printf call, so a
    // text whose placeholders do not fit must not be used as a format.
    SetText(201, "%d%d deleted");
    KXSelectCharScene& rScene = Start();
    std::vector<uint8_t> v = MakeMessage(MSG_CharacterDelete, 0, 20);
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterDelete, v.data()), 1);
    EXPECT_EQ(NoticeText(rScene), "QelWarrior");
}

struct SlotEffectCase {
    const char* szName;
    int32_t nSlot;
    // When this is false, no effect may appear and the two coordinates are not looked at.
    bool bPlaced;
    float fX;
    float fZ;
};

// The slots lie mirrored along two sides: 0 and 1 share x 2052, 2 and 3 share z 2052, and slot 1
// at (2052, 2050.6) becomes slot 2 at (2050.6, 2052) when x and z are swapped. Slots 4 and -1 are
// the nearest values outside on either side.
const SlotEffectCase kSlotEffectCases[] = {
    {.szName = "Slot0", .nSlot = 0, .bPlaced = true, .fX = 2052.0f, .fZ = 2049.2f},
    {.szName = "Slot1", .nSlot = 1, .bPlaced = true, .fX = 2052.0f, .fZ = 2050.6f},
    {.szName = "Slot2", .nSlot = 2, .bPlaced = true, .fX = 2050.6f, .fZ = 2052.0f},
    {.szName = "Slot3", .nSlot = 3, .bPlaced = true, .fX = 2049.2f, .fZ = 2052.0f},
    {.szName = "Slot4", .nSlot = 4, .bPlaced = false, .fX = 0.0f, .fZ = 0.0f},
    {.szName = "SlotMinus1", .nSlot = -1, .bPlaced = false, .fX = 0.0f, .fZ = 0.0f},
};

class SelectCharSlotEffect : public SelectCharTest, public testing::WithParamInterface<SlotEffectCase> {};

TEST_P(SelectCharSlotEffect, StandsBeforeTheSlot) {
    const SlotEffectCase& r = GetParam();
    KXSelectCharScene& rScene = Start();
    const int nBefore = CountChildren(rScene.m_pEffectGroup);
    std::vector<uint8_t> v = MakeMessage(MSG_CharacterSlotEffect, 0, 16);
    // Slot -1 travels as 0xFFFFFFFF, so the range check has to reject it whether the field is read
    // as signed or unsigned.
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(r.nSlot));
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterSlotEffect, v.data()), 1);
    ASSERT_EQ(CountChildren(rScene.m_pEffectGroup), nBefore + (r.bPlaced ? 1 : 0));
    if (r.bPlaced) {
        KXSkillJudgement* pEffect = FirstJudgement(rScene.m_pEffectGroup);
        ASSERT_NE(pEffect, nullptr);
        // Floats near 2052 lie about 0.00024 apart, so the tolerance of 0.001 allows roughly four
        // steps of rounding.
        EXPECT_NEAR(pEffect->m_vPosition.x, r.fX, 1e-3);
        EXPECT_NEAR(pEffect->m_vPosition.z, r.fZ, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, SelectCharSlotEffect, testing::ValuesIn(kSlotEffectCases),
                         [](const testing::TestParamInfo<SlotEffectCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, TheSlotDeleteFlagAsksAtOnceAndSendsTheNameTwice) {
    SetText(149, "Delete %s?");
    KXSelectCharScene& rScene = Start();
    EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterFlag1961, MakeMessage(MSG_CharacterFlag1961, 0, 12).data()), 1);
    // With this mode on, picking a character opens the delete question by itself, without the
    // delete button or the password panel.
    EXPECT_EQ(g_bSlotDeleteMode, 1);
    g_nGameTime += 1000;
    Pick(rScene, 0);
    ASSERT_EQ(rScene.m_pConfirmBox->GetRequestCode(), kSelCharSlotDeleteQuestion);
    EXPECT_EQ(rScene.m_pConfirmBox->IsVisible(), 1);
    EXPECT_EQ(rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk), 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    // The name goes out at +20 and again at +36. The slot at +16 is 0 here and so needs no patch
    // in the expected bytes.
    EXPECT_EQ(Body(vSent[0]), Expected(4010, 52, {{20, "QelWarrior"}, {36, "QelWarrior"}}));
    EXPECT_EQ(rScene.m_bDeletePending, 1);
}

TEST_F(SelectCharTest, TheDeleteButtonRoadSendsThePasswordThenTheTypedName) {
    KXSelectCharScene& rScene = Start();
    Pick(rScene, 1);
    EXPECT_EQ(rScene.IsShown(kSelCharDeleteId), true);
    rScene.OnControlEvent(kSelCharDeleteId, 0);
    // The box remembers which question it asks by a code, here the id of the delete button, and
    // the OK answer is routed by it. Answering before checking the code could confirm a different
    // question.
    EXPECT_EQ(rScene.m_pConfirmBox->GetRequestCode(), kSelCharDeleteId);
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    EXPECT_EQ(rScene.IsShown(kSelCharPasswordPanelId), true);
    Type(rScene, kSelCharPasswordInputId, "secret77");
    rScene.OnControlEvent(kSelCharPasswordOkId, 0);
    auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    // This first request carries the slot at +12, the name at +16 and the password at +32. The
    // second one further down moves the slot to +16 and carries the name twice instead of a
    // password.
    std::vector<uint8_t> vExpected = Expected(529, 48, {{16, "QelArcher"}, {32, "secret77"}});
    vExpected[4] = 1; // slot 1 at +12
    EXPECT_EQ(Body(vSent[0]), vExpected);
    // The typed password must not stay in the input once it is sent, nor turn up in the log.
    EXPECT_STREQ(dynamic_cast<SEditableText*>(rScene.Find(kSelCharPasswordInputId))->GetText(), "");
    EXPECT_EQ(rScene.IsShown(kSelCharPasswordPanelId), false);
    EXPECT_EQ(Log().find("secret77"), std::string::npos);

    // The server asks for the name.
    std::vector<uint8_t> vReply = MakeMessage(MSG_CharacterDelete, 0, 20);
    // Result 1 does not end the delete; it opens the second step, in which the player types the
    // name.
    SetMsgU32(vReply.data(), 12, 1);
    SetMsgU32(vReply.data(), 16, 1);
    rScene.OnPacketEvent(MSG_CharacterDelete, vReply.data());
    Type(rScene, kSelCharDeleteNameInputId, "QelArcher");
    rScene.OnControlEvent(kSelCharDeleteNameOkId, 0);
    vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    vExpected = Expected(4010, 52, {{20, "QelArcher"}, {36, "QelArcher"}});
    vExpected[8] = 1; // slot 1 at +16
    EXPECT_EQ(Body(vSent[0]), vExpected);
    EXPECT_EQ(rScene.m_bDeletePending, 1);
    // The buttons are locked by the frame update while the delete is pending, not by the request
    // itself, so a frame has to run before the check.
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.Find(kSelCharEnterId)->m_bEnabled, 0) << "locked while the delete is pending";
    // Cancelling ends the pending delete locally, without waiting for the server.
    rScene.OnControlEvent(kSelCharDeleteNameCancelId, 0);
    EXPECT_EQ(rScene.m_bDeletePending, 0);
}

// A delete reply cut short ends the wait with a notice: the list buttons come back instead of staying
// disabled until the player quits.
TEST_F(SelectCharTest, AShortDeleteReplyEndsThePendingDeleteWithANotice) {
    SetText(204, "the delete failed");
    KXSelectCharScene& rScene = Start();
    Pick(rScene, 1);
    rScene.OnControlEvent(kSelCharDeleteId, 0);
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    Type(rScene, kSelCharPasswordInputId, "secret77");
    rScene.OnControlEvent(kSelCharPasswordOkId, 0);
    std::vector<uint8_t> vReply = MakeMessage(MSG_CharacterDelete, 0, 20);
    SetMsgU32(vReply.data(), 12, 1);
    SetMsgU32(vReply.data(), 16, 1);
    rScene.OnPacketEvent(MSG_CharacterDelete, vReply.data());
    Type(rScene, kSelCharDeleteNameInputId, "QelArcher");
    rScene.OnControlEvent(kSelCharDeleteNameOkId, 0);
    ASSERT_EQ(rScene.m_bDeletePending, 1);
    rScene.FrameUpdate(0);
    ASSERT_EQ(rScene.Find(kSelCharEnterId)->m_bEnabled, 0);

    // 12 is a bare header without result and slot; 19 is one byte short of the whole reply.
    for (uint16_t wSize : {12, 19}) {
        rScene.m_bDeletePending = 1;
        std::vector<uint8_t> vShort = MakeMessage(MSG_CharacterDelete, 0, 20);
        // Only the size field is shortened. Result and slot are both zero, which in a full reply
        // would mean that slot 0 was deleted, so reading them regardless would show up as a
        // success.
        SetMsgU16(vShort.data(), 0, wSize);
        EXPECT_EQ(rScene.OnPacketEvent(MSG_CharacterDelete, vShort.data()), 1) << wSize;
        EXPECT_EQ(rScene.m_bDeletePending, 0) << wSize;
        EXPECT_EQ(NoticeText(rScene), "the delete failed") << wSize;
    }
    // Moves the clock past the three seconds for which the list buttons can stay locked after a
    // request, leaving the pending delete as the one possible reason for a disabled button.
    g_nGameTime += 4000;
    rScene.FrameUpdate(0);
    for (int32_t nId : {kSelCharCreateButtonId, kSelCharEnterId, kSelCharPutBackId, kSelCharDeleteId}) {
        EXPECT_EQ(rScene.Find(nId)->m_bEnabled, 1) << nId;
    }
    EXPECT_NE(rScene.m_apSlotHumans[1], nullptr) << "nothing was deleted";
}

struct TypedNameCase {
    const char* szName;
    const char* szTyped;
    int nTextId; // 0: sent
};

// Names of 4 to 12 bytes are sent; 3 and 13 lie just outside and get different texts. The last row
// is six bytes long, so it is refused for the byte pair A1 A1 and not for its length. Its literal
// is split because the hex escape would otherwise take in the c that follows.
const TypedNameCase kTypedNameCases[] = {
    {.szName = "Three", .szTyped = "abc", .nTextId = 15},
    {.szName = "Four", .szTyped = "abcd", .nTextId = 0},
    {.szName = "Twelve", .szTyped = "abcdefghijkl", .nTextId = 0},
    {.szName = "Thirteen", .szTyped = "abcdefghijklm", .nTextId = 16},
    {.szName = "DoubleBlank", .szTyped = "ab\xA1\xA1" "cd", .nTextId = 17},
};

class SelectCharTypedName : public SelectCharTest, public testing::WithParamInterface<TypedNameCase> {};

TEST_P(SelectCharTypedName, IsCheckedBeforeTheDeleteIsSent) {
    const TypedNameCase& r = GetParam();
    // All three texts are set to different strings, so showing the wrong one is noticed.
    for (int nId : {15, 16, 17}) {
        SetText(nId, ("text " + std::to_string(nId)).c_str());
    }
    KXSelectCharScene& rScene = Start();
    Pick(rScene, 0);
    Type(rScene, kSelCharDeleteNameInputId, r.szTyped);
    rScene.OnControlEvent(kSelCharDeleteNameOkId, 0);
    const auto vSent = Sent();
    if (r.nTextId == 0) {
        ASSERT_EQ(vSent.size(), 1u);
        // Reads the second name field up to its zero byte: 12 characters end at +48, inside the 52
        // bytes. The typed name is sent although it differs from the character's, so comparing the
        // two is left to the server.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(vSent[0].data()) + 36), r.szTyped);
    } else {
        EXPECT_TRUE(vSent.empty());
        EXPECT_EQ(NoticeText(rScene), "text " + std::to_string(r.nTextId));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SelectCharTypedName, testing::ValuesIn(kTypedNameCases),
                         [](const testing::TestParamInfo<TypedNameCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, EnteringIsThrottledAndTheButtonsComeBackAfterThreeSeconds) {
    SetText(14, "choose one");
    KXSelectCharScene& rScene = Start();
    // Without a selection the button gives a notice and sends nothing.
    rScene.OnControlEvent(kSelCharEnterId, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(NoticeText(rScene), "choose one");
    Pick(rScene, 1);
    // Steps over the 2000 ms limit between two uses of the button, so the first attempt cannot
    // hold up this one.
    g_nGameTime += 2001;
    EXPECT_EQ(rScene.OnControlEvent(kSelCharEnterId, 0), 1);
    auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    std::vector<uint8_t> vExpected = Expected(531, 32, {});
    vExpected[4] = 1; // slot 1 at +12
    EXPECT_EQ(Body(vSent[0]), vExpected);
    EXPECT_EQ(rScene.Find(kSelCharEnterId)->m_bEnabled, 0);
    // One millisecond inside the limit counted from the request, so the second press is not
    // handled and no second request goes out.
    g_nGameTime += 1999;
    EXPECT_EQ(rScene.OnControlEvent(kSelCharEnterId, 0), 0) << "within 2000 ms it falls through";
    EXPECT_TRUE(Sent().empty());
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.Find(kSelCharEnterId)->m_bEnabled, 0);
    // Together with the 1999 ms before, this makes 3001 ms since the request, just past the three
    // seconds after which a frame unlocks the buttons.
    g_nGameTime += 1002;
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.Find(kSelCharEnterId)->m_bEnabled, 1);
    EXPECT_EQ(rScene.Find(kSelCharPutBackId)->m_bEnabled, 1);
}

TEST_F(SelectCharTest, InsertSendsTheTimeCommandEvenBeforeTheSecondPassword) {
    g_nSecondPasswordState = 0;
    KXSelectCharScene& rScene = Start();
    m_pManager->m_nOwnClientId = 0x1234;
    EXPECT_EQ(rScene.OnKeyDownEvent(45), 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    std::vector<uint8_t> vExpected = Expected(820, 288, {{12, "time"}});
    // The own client id travels in the header at +6 and +7, low byte first, which are indexes 2
    // and 3 of the body.
    vExpected[2] = 0x34;
    vExpected[3] = 0x12;
    EXPECT_EQ(Body(vSent[0]), vExpected);
}

TEST_F(SelectCharTest, TheKeepAliveGoesAfter250SecondsOfSilence) {
    KXSelectCharScene& rScene = Start();
    g_nLastSendTime = g_nGameTime;
    // Exactly 250000 ms of silence is not enough; the single millisecond added below makes the
    // difference.
    g_nGameTime += 250000;
    rScene.FrameUpdate(0);
    EXPECT_TRUE(Sent().empty());
    g_nGameTime += 1;
    rScene.FrameUpdate(0);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    // The keep-alive is a bare header of 12 bytes, so its body consists of the type bytes alone.
    EXPECT_EQ(Body(vSent[0]), Expected(MSG_Ping, 12, {}));
}

TEST_F(SelectCharTest, TheQuitQuestionGoesBackToTheServerSelect) {
    KXSelectCharScene& rScene = Start();
    g_AutoReconnect.m_bEnabled = 1;
    EXPECT_EQ(rScene.OnControlEvent(kSelCharLeaveId, 0), 1);
    EXPECT_EQ(rScene.m_pConfirmBox->GetRequestCode(), kSelCharQuitQuestion);
    rScene.OnControlEvent(kMessageBoxControlId, kMessageBoxAnswerOk);
    // Leaving on purpose has to end the reconnection too; while this flag is 0, the automatic
    // re-entry does nothing.
    EXPECT_EQ(g_bAutoReconnect, 0);
    EXPECT_EQ(m_pManager->GetCurrentSceneCode(), kSceneCodeSelectServer);
}

} // namespace
