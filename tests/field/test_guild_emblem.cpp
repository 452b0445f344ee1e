// The guild emblem cache: the picture check, the address and file name, the frame chosen by the style
// code, one slot shared by a guild's requests, the limit of four downloads, eviction, the drain of the
// results (reused slots, scenes other than the field, failures), a thread that cannot be started and the
// invalidation of a guild.
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "guild_emblem_fixture.h"
#include "support/plain_scene.h"

namespace {

using emblemtest::EmblemTest;
using emblemtest::g_bStartFails;
using emblemtest::g_vStarted;
using sampledata::Bytes;

// ---- the picture check ----

struct PictureCase {
    const char* szName;
    size_t uAt;      // byte to change (ignored when uSize is 0)
    uint32_t uValue; // written little-endian over uBytes bytes
    // With 0 the loop in Patch never runs, so the Sample row tests the picture unchanged.
    int nBytes;
    int32_t nExpected;
};

// Stores the low byte first, whatever the byte order of the host: 632 (0x278) over 4 bytes at
// offset 2 becomes 78 02 00 00. The bytes from uAt to uAt + nBytes - 1 must lie inside v.
void Patch(Bytes& v, const PictureCase& c) {
    for (int i = 0; i < c.nBytes; ++i) {
        v[c.uAt + size_t(i)] = uint8_t(c.uValue >> (8 * i));
    }
}

class PictureCheck : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureCheck, AcceptsOnlyTheSixteenByTwelveTwentyFourBitBitmap) {
    const PictureCase& c = GetParam();
    Bytes v = sampledata::BuildSampleGuildEmblem();
    // The 630-byte sample is padded to 1024 bytes so that a short buffer cannot be the reason for
    // a refusal. Size1024 is thus refused for what the header says, although that many bytes are
    // there.
    v.resize(1024, 0);
    Patch(v, c);
    EXPECT_EQ(IsValidGuildEmblemPicture(v.data(), v.size()), c.nExpected);
}

// Each row after Sample changes a single header field, so a wrong result points at that field. The
// sample's size is 54 header bytes plus 12 rows of 16 * 3 bytes, 630 in all; 632 allows two bytes
// of padding, while 631 is refused. HighBppByte turns the bit count 24 into 24 + 256 = 280, which
// shows that both of its bytes are compared.
INSTANTIATE_TEST_SUITE_P(
    Emblems, PictureCheck,
    testing::Values(PictureCase{"Sample", 0, 0, 0, 1}, PictureCase{"Size632", 2, 632, 4, 1},
                    PictureCase{"Size631", 2, 631, 4, 0}, PictureCase{"Size1024", 2, 1024, 4, 0},
                    PictureCase{"NotBM", 1, 'N', 1, 0}, PictureCase{"LowerCaseMagic", 0, 'b', 1, 0},
                    PictureCase{"Offset55", 10, 55, 4, 0}, PictureCase{"Width17", 18, 17, 4, 0},
                    PictureCase{"Height13", 22, 13, 4, 0}, PictureCase{"NegativeHeight", 22, uint32_t(-12), 4, 0},
                    PictureCase{"ThirtyTwoBits", 28, 32, 2, 0}, PictureCase{"HighBppByte", 29, 1, 1, 0},
                    // Neither the reserved words nor the plane count are looked at.
                    PictureCase{"ReservedSet", 6, 0xFFFFFFFF, 4, 1}, PictureCase{"NoPlanes", 26, 0, 2, 1},
                    PictureCase{"Compressed", 30, 1, 4, 1}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST(PictureCheckInput, NullAndShortInputAreRefusedWithoutReadingPastThem) {
    EXPECT_EQ(IsValidGuildEmblemPicture(nullptr, 1024), 0);
    const Bytes v = sampledata::BuildSampleGuildEmblem();
    // The check reads up to byte 29; one byte less is refused (ASan sees any read past it).
    const Bytes vShort(v.begin(), v.begin() + 29);
    // The bit count occupies bytes 28 and 29, so a 29-byte buffer holds only half of it.
    EXPECT_EQ(IsValidGuildEmblemPicture(vShort.data(), vShort.size()), 0);
    const Bytes vHeader(v.begin(), v.begin() + 30);
    // The size field still says 630 while 30 bytes are given: a result of 1 speaks for the header
    // fields, not for the presence of the pixels.
    EXPECT_EQ(IsValidGuildEmblemPicture(vHeader.data(), vHeader.size()), 1);
    // The temporary vector lives until the end of the full expression, so its data pointer stays
    // valid during the call.
    EXPECT_EQ(IsValidGuildEmblemPicture(sampledata::BuildGuildEmblemBitmap(0, 0, true).data(), 632), 1);
}

// ---- the address ----

struct UrlCase {
    const char* szName;
    const char* szGuildMarkUrl;
    const char* szUpdateUrl;
    // A null here also makes the test require an empty string in the buffer, not just a false
    // result.
    const char* szExpected; // null: no address
};

class EmblemUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(EmblemUrl, BuildsTheAddressFromTheSettings) {
    const UrlCase& c = GetParam();
    char sz[kGuildEmblemUrlBytes];
    // Without this fill the buffer could hold zeros by chance; with it, an empty string or a
    // terminator must have been written by the call.
    std::memset(sz, 'x', sizeof(sz));
    const bool bOk = BuildGuildEmblemUrl(sz, sizeof(sz), c.szGuildMarkUrl, c.szUpdateUrl, "b01000007.bmp");
    if (c.szExpected == nullptr) {
        EXPECT_FALSE(bOk);
        EXPECT_STREQ(sz, "");
    } else {
        ASSERT_TRUE(bOk);
        EXPECT_STREQ(sz, c.szExpected);
    }
}

// The rows fix the order of choice: a mark address that is neither null nor empty wins and gets
// just the file name, while the update address is the fallback and gets the folder "guild/" as
// well. A slash is put in only where the setting does not end with one.
INSTANTIATE_TEST_SUITE_P(
    Emblems, EmblemUrl,
    testing::Values(UrlCase{"MarkUrl", "http://m/e", "", "http://m/e/b01000007.bmp"},
                    UrlCase{"MarkUrlWithSlash", "http://m/e/", "", "http://m/e/b01000007.bmp"},
                    UrlCase{"MarkUrlWins", "http://m/", "http://u/", "http://m/b01000007.bmp"},
                    UrlCase{"UpdateUrl", "", "http://u/patch", "http://u/patch/guild/b01000007.bmp"},
                    UrlCase{"UpdateUrlWithSlash", "", "http://u/patch/", "http://u/patch/guild/b01000007.bmp"},
                    UrlCase{"NullMarkUrl", nullptr, "http://u", "http://u/guild/b01000007.bmp"},
                    UrlCase{"NoAddress", "", "", nullptr}, UrlCase{"NullBoth", nullptr, nullptr, nullptr}),
    [](const auto& r) { return std::string(r.param.szName); });

TEST(EmblemUrlLimit, AnAddressThatDoesNotFitIsRefusedNotCut) {
    const std::string strLong = "http://h/" + std::string(kGuildEmblemUrlBytes - 9 - 14, 'p');
    char sz[kGuildEmblemUrlBytes];
    // 9 + 489 + "/" + 13 = 512 characters: one too many for the terminator.
    EXPECT_FALSE(BuildGuildEmblemUrl(sz, sizeof(sz), strLong.c_str(), "", "b01000007.bmp"));
    // The buffer was never initialised here, so the empty string can only come from the refusing
    // call.
    EXPECT_STREQ(sz, "");
    // One character less gives 511 plus the terminator, which fills the buffer exactly. The two
    // cases together pin the limit from both sides.
    const std::string strFits = strLong.substr(0, strLong.size() - 1);
    ASSERT_TRUE(BuildGuildEmblemUrl(sz, sizeof(sz), strFits.c_str(), "", "b01000007.bmp"));
    EXPECT_EQ(std::strlen(sz), kGuildEmblemUrlBytes - 1);
}

// The number follows the fixed part "b0100000" without padding, so the name grows with it: 13
// characters for guild 7, 16 for guild 4095. The buffer size has to allow for the longer names.
TEST(EmblemFileName, NamesTheGuildInDecimal) {
    char sz[kEmblemFileNameSize] = "old";
    FormatGuildEmblemFileName(sz, 7);
    EXPECT_STREQ(sz, "b01000007.bmp");
    FormatGuildEmblemFileName(sz, 4095);
    EXPECT_STREQ(sz, "b01000004095.bmp");
    // There is nothing to compare for a null buffer; the test passes if the call returns without
    // writing.
    FormatGuildEmblemFileName(nullptr, 7);
}

// ---- the frame chosen by the style code ----

struct FrameCase {
    int16_t nStyle;
    int32_t nFrame;
};

class EmblemFrame : public testing::TestWithParam<FrameCase> {};

// The slot number 12 must arrive unchanged whatever the style is; only the frame depends on the
// code.
TEST_P(EmblemFrame, StyleCodeChoosesTheFrame) {
    SPanel panel(-1, 0, 0, 16, 12, 0xFFFFFFFF, 0);
    SetGuildEmblemTarget(&panel, 12, GetParam().nStyle);
    EXPECT_EQ(panel.m_Sprite.m_nGuildMark, 12);
    EXPECT_EQ(panel.m_Sprite.m_nMarkFrameStyle, GetParam().nFrame);
}

// The rows sit on both sides of the borders: 2 and 3, 8 to 10, 508 and 509, 525 and 526, 531 and
// 532. For example 8 gives frame 2, 9 gives frame 1 and 10 falls back to frame 3, as do 0, -1 and
// 537.
INSTANTIATE_TEST_SUITE_P(Emblems, EmblemFrame,
                         testing::Values(FrameCase{0, 3}, FrameCase{2, 3}, FrameCase{3, 2}, FrameCase{8, 2},
                                         FrameCase{9, 1}, FrameCase{10, 3}, FrameCase{508, 3}, FrameCase{509, 1},
                                         FrameCase{525, 3}, FrameCase{526, 2}, FrameCase{531, 2}, FrameCase{532, 3},
                                         FrameCase{537, 3}, FrameCase{-1, 3}),
                         [](const auto& r) {
                             // Test names may hold only letters, digits and underscores, so -1
                             // cannot be printed with its sign. Names must also be unique, so 9999
                             // must not become a style in the table.
                             return "Code" + std::to_string(r.param.nStyle < 0 ? 9999 : r.param.nStyle);
                         });

TEST(EmblemFrameNull, ANullPanelIsLeftAlone) {
    SetGuildEmblemTarget(nullptr, 3, 9);
}

// ---- starting downloads ----

TEST_F(EmblemTest, TheFirstRequestReservesAFreeSlotAndStartsOneWorker) {
    GuildEmblemRequest& r = Request(1, 7, 9);
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    EXPECT_EQ(r.m_nSlot, 0);
    EXPECT_EQ(r.m_nRequested, 1);
    EXPECT_STREQ(r.m_szFileName, "b01000007.bmp");
    EXPECT_EQ(Slot(0).m_nKey, Key(1, 7));
    EXPECT_EQ(r.m_pPanel->m_Sprite.m_nGuildMark, 0);
    EXPECT_EQ(r.m_pPanel->m_Sprite.m_nMarkFrameStyle, 1);
    // The fixture records the start of a worker in this list instead of running it, so the count
    // of active downloads stays up until the test calls Finish.
    ASSERT_EQ(g_vStarted.size(), 1u);
    EXPECT_EQ(g_vStarted[0]->m_nSlot, 0);
    EXPECT_EQ(g_vStarted[0]->m_nKey, Key(1, 7));
    EXPECT_STREQ(g_vStarted[0]->m_szFileName, "b01000007.bmp");
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 1);
}

TEST_F(EmblemTest, RequestsOfOneGuildShareItsSlotAndOneDownload) {
    GuildEmblemRequest& a = Request(1, 7, 3);
    GuildEmblemRequest& b = Request(1, 7, 9);
    GuildEmblemRequest& other = Request(2, 7); // same number, other group: another key
    StartGuildEmblemDownload(m_pField, a);
    // The slot is found by its key, which the first request has already written, so this one joins
    // it without a second worker.
    StartGuildEmblemDownload(m_pField, b);
    StartGuildEmblemDownload(m_pField, other);
    EXPECT_EQ(b.m_nSlot, a.m_nSlot);
    EXPECT_EQ(b.m_nRequested, 1);
    EXPECT_EQ(b.m_pPanel->m_Sprite.m_nGuildMark, a.m_nSlot);
    // Each panel keeps its own frame.
    EXPECT_EQ(a.m_pPanel->m_Sprite.m_nMarkFrameStyle, 2);
    EXPECT_EQ(b.m_pPanel->m_Sprite.m_nMarkFrameStyle, 1);
    EXPECT_NE(other.m_nSlot, a.m_nSlot);
    EXPECT_EQ(g_vStarted.size(), 2u);
}

TEST_F(EmblemTest, TheFifthDownloadAtOnceIsRefusedAndItsSlotGivenBack) {
    for (int i = 0; i < 4; ++i) {
        StartGuildEmblemDownload(m_pField, Request(0, 10 + i));
    }
    ASSERT_EQ(GetActiveGuildEmblemDownloads(), 4);
    GuildEmblemRequest& r = Request(0, 20);
    // The return value says that the request was taken, not that a download runs. That is read
    // from m_nRequested, which stays 0 here so that the caller can ask again.
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    EXPECT_EQ(r.m_nRequested, 0);
    EXPECT_EQ(r.m_nSlot, 4);
    EXPECT_EQ(Slot(4).m_nKey, -1);
    // The panel keeps the index of the empty slot and draws nothing.
    EXPECT_EQ(r.m_pPanel->m_Sprite.m_nGuildMark, 4);
    EXPECT_EQ(g_vStarted.size(), 4u);
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 4);

    // Once one worker has pushed its result, asking again starts the download.
    Finish(2, Result(2, 12, {}, false));
    m_pField->ProcessGuildEmblemResults();
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 3);
    // The failed result carries slot 2 and key 12, the guild of the third request (10 + 2), so it
    // matches the reservation and clears it.
    EXPECT_EQ(Slot(2).m_nKey, -1);
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    EXPECT_EQ(r.m_nRequested, 1);
    EXPECT_EQ(r.m_nSlot, 2) << "the freed slot is the first free one";
    EXPECT_EQ(g_vStarted.size(), 5u);
}

TEST_F(EmblemTest, AWorkerThatCannotStartFreesTheSlotAndLetsTheCallerAskAgain) {
    g_bStartFails = true;
    GuildEmblemRequest& r = Request(0, 7);
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, r), 1);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, -1);
    EXPECT_EQ(r.m_nRequested, 0);
    // A failed start must give its place back too; otherwise four failures would use up the limit
    // of four for good.
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    g_bStartFails = false;
    StartGuildEmblemDownload(m_pField, r);
    EXPECT_EQ(r.m_nRequested, 1);
    EXPECT_EQ(g_vStarted.size(), 1u);
}

// Each refusal returns 0 and must come before anything is reserved, which is why slot 0 is still
// free at the end.
TEST_F(EmblemTest, ARequestWithoutPanelSceneOrGuildIsNotTaken) {
    GuildEmblemRequest& r = Request(0, 7);
    EXPECT_EQ(StartGuildEmblemDownload(nullptr, r), 0);
    r.m_pPanel = nullptr;
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, r), 0);
    GuildEmblemRequest& none = Request(0, -1);
    EXPECT_EQ(StartGuildEmblemDownload(m_pField, none), 0);
    EXPECT_EQ(r.m_nRequested, 0);
    EXPECT_TRUE(g_vStarted.empty());
    EXPECT_EQ(Slot(0).m_nKey, -1);
}

// ---- eviction ----

struct EvictCase {
    const char* szName;
    // Stamps are compared as unsigned numbers, and the smallest one marks the slot to give up.
    std::vector<std::pair<int, uint32_t>> vStamps; // slot, stamp; every other slot drawn at 1000
    int32_t nExpected;
};

// EmblemTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class EmblemEvict : public EmblemTest, public testing::WithParamInterface<EvictCase> {};

TEST_P(EmblemEvict, TakesTheLeastRecentlyDrawnSlot) {
    const EvictCase& c = GetParam();
    // Every slot gets a key, so the choice depends on the stamps alone.
    for (int i = 0; i < kGuildMarkSlotCount; ++i) {
        Slot(i).m_nKey = 100 + i;
        Slot(i).m_dwLastDrawn = 1000;
    }
    for (const auto& [nSlot, dwStamp] : c.vStamps) {
        Slot(nSlot).m_dwLastDrawn = dwStamp;
    }
    EXPECT_EQ(EvictGuildEmblemSlot(), c.nExpected);
    EXPECT_EQ(Slot(c.nExpected).m_nKey, -1);
    EXPECT_EQ(Slot(c.nExpected).m_dwLastDrawn, 0u);
}

// Ties go to the lowest index, and a stamp of 0 beats any other. In Unsigned, slot 2 would win if
// 0x80000000 were read as a negative number; read as unsigned, slot 9 wins with 999 against 1000
// elsewhere. LastSlot makes sure that the scan reaches index 63.
INSTANTIATE_TEST_SUITE_P(Emblems, EmblemEvict,
                         testing::Values(EvictCase{"AllEqualFirstWins", {}, 0},
                                         EvictCase{"Smallest", {{5, 900}, {40, 300}, {50, 301}}, 40},
                                         EvictCase{"EqualSmallestFirstWins", {{30, 5}, {12, 5}}, 12},
                                         EvictCase{"NeverDrawnAtOnce", {{3, 2}, {20, 0}, {21, 0}}, 20},
                                         // Unsigned: a stamp past 2^31 is late, not early.
                                         EvictCase{"Unsigned", {{2, 0x80000000u}, {9, 999}}, 9},
                                         EvictCase{"LastSlot", {{63, 1}}, 63}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(EmblemTest, AFullCacheEvictsForANewGuildAndReleasesTheOldPicture) {
    const Bytes vPicture = sampledata::BuildSampleGuildEmblem();
    for (int i = 0; i < kGuildMarkSlotCount; ++i) {
        Slot(i).m_nKey = 100 + i;
        Slot(i).m_dwLastDrawn = 5000 + uint32_t(i);
    }
    Slot(33).m_dwLastDrawn = 10;
    // The picture is put into the slot directly, so the null texture checked at the end proves
    // that the eviction dropped it.
    ASSERT_TRUE(g_pTextureManager->CreateGuildMarkTexture(33, vPicture.data()));
    GuildEmblemRequest& r = Request(0, 7);
    StartGuildEmblemDownload(m_pField, r);
    EXPECT_EQ(r.m_nSlot, 33);
    // In group 0 the key equals the guild number.
    EXPECT_EQ(Slot(33).m_nKey, 7);
    EXPECT_EQ(Slot(33).m_pTexture, nullptr);
}

// ---- draining the results ----

TEST_F(EmblemTest, AFinishedDownloadBecomesTheSlotsTexture) {
    GuildEmblemRequest& r = Request(1, 7);
    StartGuildEmblemDownload(m_pField, r);
    Finish(0, Result(r.m_nSlot, Key(1, 7), sampledata::BuildSampleGuildEmblem()));
    // The place is given back when the worker finishes, before the frame drains its result. The
    // limit therefore counts running workers, not results still waiting.
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    // Cleared after Finish, so that an empty list at the end shows that the second request started
    // nothing.
    g_vStarted.clear();
    m_pField->ProcessGuildEmblemResults();
    EXPECT_NE(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, Key(1, 7));
    // Later requests of the guild are served from the cache without a download.
    GuildEmblemRequest& again = Request(1, 7);
    StartGuildEmblemDownload(m_pField, again);
    EXPECT_EQ(again.m_nSlot, r.m_nSlot);
    EXPECT_TRUE(g_vStarted.empty());
}

struct DrainCase {
    const char* szName;
    bool bOk;
    bool bValidPicture;
    // When false, another scene is current while the results are drained.
    bool bFieldScene;
};

class EmblemDrain : public EmblemTest, public testing::WithParamInterface<DrainCase> {};

TEST_P(EmblemDrain, AFailedOrOutOfPlaceResultFreesTheSlotForALaterRequest) {
    const DrainCase& c = GetParam();
    PlainScene other(kSceneKindSelectChar);
    GuildEmblemRequest& r = Request(0, 7);
    StartGuildEmblemDownload(m_pField, r);
    Bytes v = sampledata::BuildSampleGuildEmblem();
    if (!c.bValidPicture) {
        // Changes the low byte of the width from 16 to 32 and leaves the rest of the picture
        // intact.
        v[18] = 32;
    }
    Finish(0, Result(r.m_nSlot, 7, v, c.bOk));
    if (!c.bFieldScene) {
        g_pCurrentScene = &other;
    }
    // The drain is called on the field in each case; what differs in OutsideTheField is only the
    // global current scene.
    m_pField->ProcessGuildEmblemResults();
    // Restored before the local scene is destroyed, so the global never points at a dead object.
    g_pCurrentScene = m_pField;
    EXPECT_EQ(Slot(r.m_nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(r.m_nSlot).m_nKey, -1);
}

// Each row turns off one condition, so each of them alone must be enough to free the slot.
INSTANTIATE_TEST_SUITE_P(Emblems, EmblemDrain,
                         testing::Values(DrainCase{"NotOk", false, true, true},
                                         DrainCase{"BadPicture", true, false, true},
                                         DrainCase{"OutsideTheField", true, true, false}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(EmblemTest, AResultForASlotReusedMeanwhileIsDropped) {
    GuildEmblemRequest& r = Request(0, 7);
    StartGuildEmblemDownload(m_pField, r);
    const int32_t nSlot = r.m_nSlot;
    // The slot is evicted and given to guild 8 before guild 7's picture arrives.
    Slot(nSlot).m_nKey = 8;
    // The result names key 7 but the slot now holds 8. A mismatch must neither make a texture nor
    // free the slot, unlike a failure whose key still matches.
    Finish(0, Result(nSlot, 7, sampledata::BuildSampleGuildEmblem()));
    m_pField->ProcessGuildEmblemResults();
    EXPECT_EQ(Slot(nSlot).m_pTexture, nullptr);
    EXPECT_EQ(Slot(nSlot).m_nKey, 8) << "guild 8's reservation stays";
}

TEST_F(EmblemTest, ResultsOutsideTheSlotsAndADuplicateKeepWhatIsThere) {
    const Bytes v = sampledata::BuildSampleGuildEmblem();
    Slot(5).m_nKey = 7;
    // A free slot also has the key -1, so comparing keys could not turn this result away; the
    // index itself has to be checked.
    Inject(Result(-1, -1, v));
    // The slots run from 0 to 63, so 64 is the first index past the end, here with a key that does
    // exist in slot 5.
    Inject(Result(64, 7, v));
    Inject(Result(5, 7, v));
    // A second copy finds the texture made: it fails to make another, and the loaded slot stays.
    Inject(Result(5, 7, v, false));
    // ASan would see a write outside the 64 slots.
    m_pField->ProcessGuildEmblemResults();
    EXPECT_NE(Slot(5).m_pTexture, nullptr);
    EXPECT_EQ(Slot(5).m_nKey, 7);
    // Injected results belong to no counted worker, so draining them must not push the count below
    // 0.
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
}

// ---- invalidation ----

TEST_F(EmblemTest, InvalidatingAGuildFreesItsSlotsInEveryGroupAndAsksItsCharactersAgain) {
    const Bytes v = sampledata::BuildSampleGuildEmblem();
    Slot(1).m_nKey = Key(1, 7);
    Slot(1).m_dwLastDrawn = 55;
    ASSERT_TRUE(g_pTextureManager->CreateGuildMarkTexture(1, v.data()));
    Slot(2).m_nKey = Key(3, 7); // reserved, no texture yet
    Slot(3).m_nKey = Key(1, 8);
    ASSERT_TRUE(g_pTextureManager->CreateGuildMarkTexture(3, v.data()));
    auto* pMember = new KXHuman(m_pField);
    pMember->m_GroupSignLabel.m_nGuildIndex = 7;
    // 1 marks the emblem as already asked for; the invalidation has to set it back to 0 for the
    // character to ask again.
    pMember->m_GroupSignLabel.m_nRequested = 1;
    m_pField->m_pObjectGroup->AddChild(pMember);
    auto* pOther = new KXHuman(m_pField);
    pOther->m_GroupSignLabel.m_nGuildIndex = 8;
    pOther->m_GroupSignLabel.m_nRequested = 1;
    m_pField->m_pObjectGroup->AddChild(pOther);

    EXPECT_EQ(InvalidateGuildEmblem(m_pField, 7), 1);
    EXPECT_EQ(Slot(1).m_pTexture, nullptr);
    EXPECT_EQ(Slot(1).m_nKey, -1);
    EXPECT_EQ(Slot(1).m_dwLastDrawn, 0u);
    // A slot that is only reserved is freed as well, so guild 7's key no longer stands there when
    // a picture still under way arrives.
    EXPECT_EQ(Slot(2).m_nKey, -1);
    EXPECT_NE(Slot(3).m_pTexture, nullptr);
    EXPECT_EQ(pMember->m_GroupSignLabel.m_nRequested, 0);
    // Guild 8 keeps both its texture and its request mark: the match is on the guild number, not
    // on the group it shares with guild 7.
    EXPECT_EQ(pOther->m_GroupSignLabel.m_nRequested, 1);
    // Without a scene there are no characters to reset, yet the call still returns 1.
    EXPECT_EQ(InvalidateGuildEmblem(nullptr, 8), 1);
}

} // namespace
