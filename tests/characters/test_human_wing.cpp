// The wing offsets file, the adjust matrix of a wing look, the axis rotations, the keypad editor with its
// save, the wing glow file and the wing skeleton lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../platform/base/scoped_game_folder.h"
#include "characters/kx_human_wing.h"
#include "characters/wing_lookup.h"
#include "packs/language.h"
#include "platform/win/keyboard.h"
#include "rules/client_log.h"

namespace {

using namespace plat;

// Angles in the adjust file are degrees, while the D3DX rotation calls take radians, so the
// helpers below multiply by this.
constexpr float kRad = 0.017453292f;
constexpr int kNum0 = VK_NUMPAD0;
// The keypad codes run without a gap from VK_NUMPAD0 (0x60) to VK_SUBTRACT (0x6D), with the
// separator at 0x6C between add and subtract. Loops and edge cases below lean on that order.
constexpr int kNumMultiply = 0x6A;
constexpr int kNumAdd = 0x6B;
constexpr int kNumSubtract = VK_SUBTRACT;
constexpr const char* kAdjustPath = "mesh/WingAdjust.txt";

// Milliseconds as the wing files see them. SetUp puts this back to 5000, and a test moves it by
// hand, so reread intervals are checked to the millisecond without sleeping.
uint32_t g_uWingClock = 5000;
uint32_t WingClock() {
    return g_uWingClock;
}

// Lets the saved file be compared by its lines alone, whichever line ending the save writes.
std::string WithoutCarriageReturns(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

void ExpectMatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b, const char* szWhat) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << szWhat << " [" << r << "][" << c << "]";
        }
    }
}

// Expected matrix for a line that gives its own angles. D3DX multiplies row vectors, so the
// leftmost factor acts first: move, then scale, then turn. The offset is therefore scaled too; x 1
// with scale 2 moves the wing by 2 before the turn.
D3DXMATRIX PlainAdjust(float yaw, float pitch, float roll, float x, float y, float z, float s) {
    D3DXMATRIX T, S, R;
    D3DXMatrixTranslation(&T, x, y, z);
    D3DXMatrixScaling(&S, s, s, s);
    D3DXMatrixRotationYawPitchRoll(&R, yaw * kRad, pitch * kRad, roll * kRad);
    return T * S * R;
}

// Expected matrix for an "R" line. The order differs from PlainAdjust: scale, axis rotation, move,
// then the default entry's angles. Here the offset is not scaled; x 0.1 with scale 1.5 stays 0.1.
// The last three arguments are the default entry's angles, not values from the line itself.
D3DXMATRIX AxisAdjust(int axis, float x, float y, float z, float s, float dyaw, float dpitch, float droll) {
    D3DXMATRIX T, S, R;
    D3DXMatrixTranslation(&T, x, y, z);
    D3DXMatrixScaling(&S, s, s, s);
    D3DXMatrixRotationYawPitchRoll(&R, dyaw * kRad, dpitch * kRad, droll * kRad);
    return S * GetAxisRotation(axis) * T * R;
}

// Shared ground for tests that go through the files or the editor. The wing code keeps its table,
// live entry and switch answer between calls, so each test starts and ends with a reset. The
// folder member is built before SetUp runs, so it is in place before a test writes a file.
class WingFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_strCommandLine = GetCommandLineText();
        // A command line without -wingedit is the starting point. Tests that need the editor set
        // the switch before their first key, because the answer is remembered from then on.
        SetCommandLineText("qel.exe");
        ResetWingFileState();
        g_uWingClock = 5000;
        // The previous clock is kept so that TearDown can put it back for tests outside this
        // fixture.
        m_pfnOldClock = SetWingFileClock(WingClock);
    }
    void TearDown() override {
        SetWingFileClock(m_pfnOldClock);
        ResetWingFileState();
        SetCommandLineText(m_strCommandLine.c_str());
    }
    static void WriteAdjust(const std::string& strText) { qeltest::ScopedGameFolder::Write(kAdjustPath, strText); }
    // A later last-write time than the file had, as a save some time later would leave.
    static void TouchLater(const char* szPath) {
        // The time is moved on explicitly because two writes in quick succession may get the same
        // timestamp.
        const auto t = std::filesystem::last_write_time(szPath);
        std::filesystem::last_write_time(szPath, t + std::chrono::seconds(5));
    }
    // Looks count from 0 but part names count from 1, so look 2 of "mesh\wing" is looked up as
    // "wing0103".
    static D3DXMATRIX Adjust(const char* szSkeleton, int nLook) {
        D3DXMATRIX m;
        LoadWingAdjust(szSkeleton, nLook, &m);
        return m;
    }
    // Sends one key to the editor and returns its message. The buffer starts as "untouched", so
    // getting that word back means the editor wrote nothing; pbTaken tells apart a key that was
    // consumed from one passed on.
    static std::string Edit(int nKey, const char* szSkeleton = "mesh\\wing", int nLook = 2, bool* pbTaken = nullptr) {
        char szText[128] = "untouched";
        const bool b = EditWingAdjust(nKey, szSkeleton, nLook, szText, sizeof(szText));
        if (pbTaken != nullptr) {
            *pbTaken = b;
        }
        return szText;
    }

    qeltest::ScopedGameFolder m_folder;
    std::string m_strCommandLine;
    WingFileClock m_pfnOldClock = nullptr;
};

// ---- the adjust file's lines ----

struct AdjustLineCase {
    const char* szName;
    const char* szText;
    // Number of entries the text should give. At 0 the fields below are not compared.
    int nCount;
    const char* szFirstName;
    // -1 marks a plain entry, which carries its own angles; other values come from the number
    // after "R".
    int nFirstAxis;
    float afFirst[7]; // yaw, pitch, roll, x, y, z, scale
};

class WingAdjustLines : public testing::TestWithParam<AdjustLineCase> {};

TEST_P(WingAdjustLines, ReadAsTheFileGivesThem) {
    const AdjustLineCase& c = GetParam();
    WingAdjustEntry aTable[kWingAdjustCapacity] = {};
    ASSERT_EQ(ParseWingAdjustText(c.szText, aTable, kWingAdjustCapacity), c.nCount);
    if (c.nCount == 0) {
        return;
    }
    const WingAdjustEntry& e = aTable[0];
    EXPECT_STREQ(e.m_szName, c.szFirstName);
    EXPECT_EQ(e.m_nAxis, c.nFirstAxis);
    const float afGot[7] = {e.m_fYaw, e.m_fPitch, e.m_fRoll, e.m_fX, e.m_fY, e.m_fZ, e.m_fScale};
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(afGot[k], c.afFirst[k]) << k;
    }
}

// An axis line is a name, R and a number, then x, y, z and scale; its angles read as 0. A plain
// line is a name and seven numbers, angles first. A line with too few numbers gives no entry at
// all rather than a partly filled one: six numbers after a plain name, or three after R3, count as
// nothing.
const AdjustLineCase kAdjustLines[] = {
    {"AxisLine", "wing0103 R5 0.1 0.2 0.3 1.5\n", 1, "wing0103", 5, {0, 0, 0, 0.1f, 0.2f, 0.3f, 1.5f}},
    {"PlainLine", "wing 10 20 30 1 2 3 0.5\n", 1, "wing", -1, {10, 20, 30, 1, 2, 3, 0.5f}},
    {"CommentSkipped", "# wing 10 20 30 1 2 3 0.5\nwing R1 0 0 0 1\n", 1, "wing", 1, {0, 0, 0, 0, 0, 0, 1}},
    {"OneTokenSkipped", "wing\nwing R2 0 0 0 2\n", 1, "wing", 2, {0, 0, 0, 0, 0, 0, 2}},
    {"ShortPlainLineSkipped", "wing 1 2 3 4 5 6\n", 0, "", 0, {}},
    {"ShortAxisLineSkipped", "wing R3 1 2 3\n", 0, "", 0, {}},
    {"AxisMinusOneIsPlainWithZeroAngles", "wing0103 R-1 1 2 3 1\n", 1, "wing0103", -1, {0, 0, 0, 1, 2, 3, 1}},
    {"AxisAboveTwentyThreeKept", "wing0103 R25 0 0 0 1\n", 1, "wing0103", 25, {0, 0, 0, 0, 0, 0, 1}},
    {"CarriageReturnsAndNoFinalBreak", "wing R4 0.5 0 0 1\r\nx R1 0 0 0 1", 2, "wing", 4, {0, 0, 0, 0.5f, 0, 0, 1}},
    {"EmptyText", "", 0, "", 0, {}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, WingAdjustLines, testing::ValuesIn(kAdjustLines),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(WingAdjustText, StopsAtTheTableCapacity) {
    std::string strText;
    for (int i = 0; i < 130; ++i) {
        strText += "w" + std::to_string(i) + " R1 0 0 0 1\n";
    }
    // Two zeroed entries lie beyond the capacity passed to the parser. A write past the limit
    // lands in them and shows up in the check of entry 128 instead of corrupting memory.
    std::vector<WingAdjustEntry> vTable(kWingAdjustCapacity + 2);
    EXPECT_EQ(ParseWingAdjustText(strText, vTable.data(), kWingAdjustCapacity), kWingAdjustCapacity);
    EXPECT_STREQ(vTable[127].m_szName, "w127");
    EXPECT_EQ(vTable[128].m_szName[0], '\0');
}

TEST(WingAxisRotations, AreTwentyFourDistinctProperRotations) {
    for (int n = 0; n < kWingAxisRotations; ++n) {
        const D3DXMATRIX& m = GetAxisRotation(n);
        // A determinant of +1 rules out mirrored matrices, and the product with the transpose
        // being the identity rules out scale and shear. Together they leave pure rotations.
        EXPECT_NEAR(D3DXMatrixDeterminant(&m), 1.0f, 1e-6f) << n;
        D3DXMATRIX t;
        D3DXMatrixTranspose(&t, &m);
        const D3DXMATRIX p = m * t;
        EXPECT_TRUE(D3DXMatrixIsIdentity(&p)) << n;
        for (int k = 0; k < n; ++k) {
            EXPECT_NE(std::memcmp(&m, &GetAxisRotation(k), sizeof(D3DMATRIX)), 0) << n << " equals " << k;
        }
    }
    EXPECT_TRUE(D3DXMatrixIsIdentity(&GetAxisRotation(0)));
    // Addresses are compared, so an index outside the table must wrap to the same element: 25
    // gives 1. For -1 the C++ remainder by 24 is -1, so a bare % would index before the table; the
    // wrapped answer is 23.
    EXPECT_EQ(&GetAxisRotation(25), &GetAxisRotation(1));
    EXPECT_EQ(&GetAxisRotation(-1), &GetAxisRotation(23));
}

struct PartNameCase {
    const char* szBase;
    int nLook;
    bool bMade;
    const char* szName;
};
class WingPartNames : public testing::TestWithParam<PartNameCase> {};
// The name is the base, "01", then the look plus one in at least two digits: look 2 gives "0103"
// and look 99 gives "01100". Eleven letters plus four digits make 15 and fit; twelve make 16 and
// are refused. A refusal must empty the buffer, which is why it starts as "junk".
TEST_P(WingPartNames, AreBoundedToFifteenCharacters) {
    const PartNameCase& c = GetParam();
    char szOut[kWingNameSize] = "junk";
    EXPECT_EQ(MakeWingPartName(c.szBase, c.nLook, szOut, sizeof(szOut)), c.bMade);
    EXPECT_STREQ(szOut, c.szName);
}
INSTANTIATE_TEST_SUITE_P(Names, WingPartNames,
                         testing::Values(PartNameCase{"wing", 2, true, "wing0103"},
                                         PartNameCase{"wing", 0, true, "wing0101"},
                                         PartNameCase{"wing", 99, true, "wing01100"},
                                         PartNameCase{"abcdefghijk", 0, true, "abcdefghijk0101"},
                                         PartNameCase{"abcdefghijkl", 0, false, ""},
                                         PartNameCase{"averyveryverylongskeletonname", 1, false, ""}));

TEST(WingBaseNames, TakeWhatFollowsTheLastBackslash) {
    EXPECT_STREQ(WingBaseName("mesh\\sub\\wing"), "wing");
    EXPECT_STREQ(WingBaseName("wing"), "wing");
    // A path ending in a backslash gives an empty string, not a null pointer.
    EXPECT_STREQ(WingBaseName("mesh\\"), "");
}

// ---- the adjust matrix ----

TEST_F(WingFileTest, WithoutTheFileEveryWingUsesTheDefaultEntry) {
    // The built-in default entry is a pitch of 100 degrees with no offset and scale 1.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), PlainAdjust(0, 100, 0, 0, 0, 0, 1), "default");
}

TEST_F(WingFileTest, AnAxisLineForThePartNameTurnsByItsAxisWithTheDefaultAngles) {
    WriteAdjust("wing0103 R5 0.1 0.2 0.3 1.5\n");
    // The line has no angles of its own, so the default pitch of 100 is applied after axis 5 and
    // the move.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(5, 0.1f, 0.2f, 0.3f, 1.5f, 0, 100, 0), "look 2");
    // Another look of the same skeleton has no line of its own.
    ExpectMatrixNear(Adjust("mesh\\wing", 3), PlainAdjust(0, 100, 0, 0, 0, 0, 1), "look 3");
}

TEST_F(WingFileTest, LinesPickTheirEntryInFileOrder) {
    WriteAdjust("* 10 20 30 0 0 0 1\n"    // replaces the default entry (its angles serve axis lines)
                "wing 0 0 0 1 1 1 2\n"    // every look of the skeleton without a line of its own
                "wing0103 R1 0 0 0 1\n"   // look 2, replaced by the later line below
                "wing0103 R2 0.5 0 0 1\n" //
                "* R3 0 0 0 1\n");        // an axis line named "*" is no default
    // The part name wins over the base name, and the later of its two lines wins over the earlier.
    // The 10, 20, 30 come from the replaced default, so "*" affects axis lines as well as wings
    // without a line.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(2, 0.5f, 0, 0, 1, 10, 20, 30), "exact, later line");
    // The base line is plain, so it uses its own zero angles and the default's angles play no
    // part.
    ExpectMatrixNear(Adjust("mesh\\wing", 5), PlainAdjust(0, 0, 0, 1, 1, 1, 2), "base name");
    ExpectMatrixNear(Adjust("mesh\\other", 0), PlainAdjust(10, 20, 30, 0, 0, 0, 1), "replaced default");
    // Names are compared without regard to case.
    ExpectMatrixNear(Adjust("mesh\\WING", 2), AxisAdjust(2, 0.5f, 0, 0, 1, 10, 20, 30), "upper case");
}

TEST_F(WingFileTest, AnAxisOfMinusOneIsAPlainEntryAndTwentyFiveIsAxisOne) {
    WriteAdjust("wing0101 R-1 1 2 3 1\nwing0102 R25 0 0 0 1\n");
    // As a plain entry it turns by zero angles, so not even the default pitch of 100 is applied.
    // R25 below does get that pitch, because it is still an axis line.
    ExpectMatrixNear(Adjust("mesh\\wing", 0), PlainAdjust(0, 0, 0, 1, 2, 3, 1), "R-1");
    ExpectMatrixNear(Adjust("mesh\\wing", 1), AxisAdjust(1, 0, 0, 0, 1, 0, 100, 0), "R25");
}

// The first read happens at 5000. At 6000 exactly 1000 ms have passed and the old table must still
// answer; at 6001 the file is read again. The call at 6000 must not restart the wait, or the one
// at 6001 would still see R1.
TEST_F(WingFileTest, AChangedFileIsReadAgainNoMoreThanOnceASecond) {
    WriteAdjust("wing0103 R1 0 0 0 1\n");
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(1, 0, 0, 0, 1, 0, 100, 0), "first");
    // Same length as the first text, so the size cannot give the change away; the later write time
    // has to.
    WriteAdjust("wing0103 R2 0 0 0 1\n");
    TouchLater(kAdjustPath);
    g_uWingClock += 1000; // not more than a second yet
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(1, 0, 0, 0, 1, 0, 100, 0), "within the second");
    g_uWingClock += 1;
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(2, 0, 0, 0, 1, 0, 100, 0), "after it");
    // A file that goes away keeps the table it gave.
    std::filesystem::remove(kAdjustPath);
    g_uWingClock += 2000;
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(2, 0, 0, 0, 1, 0, 100, 0), "file removed");
}

// ---- the editor ----

TEST_F(WingFileTest, WithoutTheSwitchEveryKeypadKeyGoesOn) {
    // Covers the digits as well as multiply, add, separator and subtract, since their codes are
    // contiguous.
    for (int nKey = kNum0; nKey <= kNumSubtract; ++nKey) {
        bool bTaken = true;
        EXPECT_EQ(Edit(nKey, "mesh\\wing", 2, &bTaken), "untouched");
        EXPECT_FALSE(bTaken) << nKey;
    }
}

// A run of keys sent to a fresh live entry, and the message expected after the last one.
struct EditorKeyCase {
    const char* szName;
    std::vector<int> vKeys;
    const char* szMessage;
};
// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the fixture.
class WingEditorKeys : public WingFileTest, public testing::WithParamInterface<EditorKeyCase> {};

TEST_P(WingEditorKeys, MoveTheLiveEntry) {
    SetCommandLineText("qel.exe -wingedit");
    const EditorKeyCase& c = GetParam();
    std::string strMessage;
    for (int nKey : c.vKeys) {
        bool bTaken = false;
        // Messages of earlier keys are overwritten; only the final one is compared, though each
        // key must be taken.
        strMessage = Edit(nKey, "mesh\\wing", 2, &bTaken);
        EXPECT_TRUE(bTaken) << nKey;
    }
    EXPECT_EQ(strMessage, c.szMessage);
    EXPECT_STREQ(GetLiveWingAdjust().m_szName, "wing0103");
}

// With no file the live entry starts at axis 0, zero offset and scale 1. Offsets and scale move by
// 0.1 a key; Num4 and Num6 step the axis, which wraps from 0 down to 23. Twelve subtract keys
// would take the scale from 1.0 to -0.2, but it stops at 0.10. Num0 undoes offset, axis and scale
// together.
const EditorKeyCase kEditorKeys[] = {
    {"Num1", {kNum0 + 1}, "wing0103 R0 -0.10 0.00 0.00 1.00  (Num5 save)"},
    {"Num2", {kNum0 + 2}, "wing0103 R0 0.00 -0.10 0.00 1.00  (Num5 save)"},
    {"Num3", {kNum0 + 3}, "wing0103 R0 0.10 0.00 0.00 1.00  (Num5 save)"},
    {"Num4WrapsDown", {kNum0 + 4}, "wing0103 R23 0.00 0.00 0.00 1.00  (Num5 save)"},
    {"Num6", {kNum0 + 6, kNum0 + 6}, "wing0103 R2 0.00 0.00 0.00 1.00  (Num5 save)"},
    {"Num7", {kNum0 + 7}, "wing0103 R0 0.00 0.00 0.10 1.00  (Num5 save)"},
    {"Num8", {kNum0 + 8}, "wing0103 R0 0.00 0.10 0.00 1.00  (Num5 save)"},
    {"Num9", {kNum0 + 9}, "wing0103 R0 0.00 0.00 -0.10 1.00  (Num5 save)"},
    {"NumAdd", {kNumAdd}, "wing0103 R0 0.00 0.00 0.00 1.10  (Num5 save)"},
    {"NumSubtractStopsAtAFifteenth", std::vector<int>(12, kNumSubtract),
     "wing0103 R0 0.00 0.00 0.00 0.10  (Num5 save)"},
    {"Num0Resets", {kNum0 + 3, kNum0 + 6, kNumAdd, kNum0}, "wing0103 R0 0.00 0.00 0.00 1.00  (Num5 save)"},
};
INSTANTIATE_TEST_SUITE_P(Keys, WingEditorKeys, testing::ValuesIn(kEditorKeys),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WingFileTest, TheEditorLeavesOtherKeysAndTheStarKeysToTheChain) {
    SetCommandLineText("qel.exe -wingedit");
    // Opens a live entry for wing0103 with x 0.1, so the checks at the end can tell whether a
    // passed-on key disturbed it.
    Edit(kNum0 + 3);
    // The first and last keys lie just outside the keypad range. Multiply and the separator lie
    // inside it, so a plain range test would wrongly take them.
    for (int nKey : {kNum0 - 1, kNumMultiply, int(VK_SEPARATOR), kNumSubtract + 1}) {
        bool bTaken = true;
        EXPECT_EQ(Edit(nKey, "mesh\\wing", 2, &bTaken), "untouched") << nKey;
        EXPECT_FALSE(bTaken) << nKey;
    }
    // The star keys left the live entry as it was, even for another wing.
    char szText[128] = "untouched";
    EXPECT_FALSE(EditWingAdjust(kNumMultiply, "mesh\\other", 0, szText, sizeof(szText)));
    EXPECT_STREQ(GetLiveWingAdjust().m_szName, "wing0103");
    EXPECT_FLOAT_EQ(GetLiveWingAdjust().m_fX, 0.1f);
    // Num0 is an editor key, yet without a skeleton there is nothing to tune and the key must be
    // passed on.
    EXPECT_FALSE(EditWingAdjust(kNum0, nullptr, 0, szText, sizeof(szText)));
}

TEST_F(WingFileTest, TheSwitchIsAskedOnceARun) {
    SetCommandLineText("qel.exe -wingedit");
    bool bTaken = false;
    Edit(kNum0 + 3, "mesh\\wing", 2, &bTaken);
    EXPECT_TRUE(bTaken);
    // Taking the switch away after the first key changes nothing, because the answer is kept until
    // ResetWingFileState.
    SetCommandLineText("qel.exe");
    Edit(kNum0 + 3, "mesh\\wing", 2, &bTaken);
    EXPECT_TRUE(bTaken);
}

TEST_F(WingFileTest, TheEditorStartsFromTheFilesLastAxisLineAndTunesTheBaseNameWhenOnlyItHasALine) {
    SetCommandLineText("qel.exe -wingedit");
    WriteAdjust("wing0103 R3 1 0 0 1\nwing0103 R4 0.5 0.25 0 2\nwing 0 0 0 0 0 0 1\n");
    // Two lines carry the name; R4 is the later one, so Num6 steps from 4 to 5 and the offset and
    // scale come from that line.
    EXPECT_EQ(Edit(kNum0 + 6), "wing0103 R5 0.50 0.25 0.00 2.00  (Num5 save)");
    // Look 7 has no line of its own but the skeleton's base line exists: the base is tuned.
    EXPECT_EQ(Edit(kNum0 + 3, "mesh\\wing", 7), "wing R0 0.10 0.00 0.00 1.00  (Num5 save)");
}

TEST_F(WingFileTest, EditsShowAtOnceForTheTunedWing) {
    SetCommandLineText("qel.exe -wingedit");
    WriteAdjust("wing0103 R1 0 0 0 1\n");
    Edit(kNum0 + 6); // axis 2
    Edit(kNum0 + 3); // x 0.1
    // The file on disk still says R1 with no offset, so this match can only come from the live
    // entry. The default pitch still applies, as it will once the entry is saved as an axis line.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(2, 0.1f, 0, 0, 1, 0, 100, 0), "live entry");
    ExpectMatrixNear(Adjust("mesh\\wing", 4), PlainAdjust(0, 100, 0, 0, 0, 0, 1), "another look");
}

TEST_F(WingFileTest, SavingReplacesTheFirstLineOfTheNameAndDropsLaterOnes) {
    SetCommandLineText("qel.exe -wingedit");
    // The first match differs in case and the second does not, so both must be recognised as the
    // same name. The last line has no line break, to check that the save adds one and does not
    // lose the line.
    WriteAdjust("# tuned wings\nWING0103 R1 0 0 0 1\nother 0 0 0 0 0 0 1\nwing0103 R2 0 0 0 1\nlast R1 0 0 0 1");
    Edit(kNum0 + 8); // from the last axis line of the name, R2
    // The saved line takes the place of WING0103 in the file and uses the live entry's spelling.
    // The comment and the lines of other wings keep their text and order.
    EXPECT_EQ(Edit(kNum0 + 5), "Saved: wing0103 R2 0.00 0.10 0.00 1.00");
    EXPECT_EQ(WithoutCarriageReturns(qeltest::ScopedGameFolder::Read(kAdjustPath)),
              "# tuned wings\nwing0103 R2 0.00 0.10 0.00 1.00\nother 0 0 0 0 0 0 1\nlast R1 0 0 0 1\n");
    for (const auto& rEntry : std::filesystem::directory_iterator("mesh")) {
        // rfind with position 0 matches only at the start of the name, so this catches any file
        // whose name begins with the temporary's prefix, whatever follows it.
        EXPECT_NE(rEntry.path().filename().string().rfind(std::string("WingAdjust.txt.new"), 0), 0u)
            << "a temporary is left";
    }
}

TEST_F(WingFileTest, SavingAppendsTheLineWhenNoLineHasTheName) {
    SetCommandLineText("qel.exe -wingedit");
    WriteAdjust("other 0 0 0 0 0 0 1\n");
    Edit(kNum0 + 7);
    EXPECT_EQ(Edit(kNum0 + 5), "Saved: wing0103 R0 0.00 0.00 0.10 1.00");
    EXPECT_EQ(WithoutCarriageReturns(qeltest::ScopedGameFolder::Read(kAdjustPath)),
              "other 0 0 0 0 0 0 1\nwing0103 R0 0.00 0.00 0.10 1.00\n");
    // The saved file gives the same matrix as the live entry did.
    ResetWingFileState();
    // After the reset there is no live entry and no table in memory, so the matrix must come from
    // the file. Axis 0 is the identity, which leaves the offset and the default pitch.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(0, 0, 0, 0.1f, 1, 0, 100, 0), "saved");
}

TEST_F(WingFileTest, AFailedSaveLeavesTheOldFileAndKeepsTheLiveEntry) {
    SetCommandLineText("qel.exe -wingedit");
    const std::string strOld = "wing0103 R1 0 0 0 1\nother 0 0 0 0 0 0 1\n";
    WriteAdjust(strOld);
    // A read-only file is kept as it is, as the file attributes promise; the reason goes to the client log once.
    ASSERT_EQ(chmod(kAdjustPath, 0444), 0);
    Edit(kNum0 + 3);
    // Static, so the sink below can reach it without a capture; a lambda without captures converts
    // to a plain function pointer.
    static std::string s_strLogged;
    s_strLogged.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { s_strLogged.append(pText, uLength); });
    const std::string strAnswer = Edit(kNum0 + 5);
    // The sink is removed before the results are checked, so later log lines do not end up in this
    // test's string.
    SetClientLogLineSink(nullptr);
    ASSERT_EQ(chmod(kAdjustPath, 0644), 0);
    // The player's message only names the file; the reason is left to the log line.
    EXPECT_EQ(strAnswer, "Cannot write mesh\\WingAdjust.txt");
    EXPECT_EQ(s_strLogged, "Cannot write mesh\\WingAdjust.txt: the file is read-only\r\n");
    EXPECT_EQ(qeltest::ScopedGameFolder::Read(kAdjustPath), strOld);
    EXPECT_FLOAT_EQ(GetLiveWingAdjust().m_fX, 0.1f);
    // Axis 1 comes from the file and x 0.1 from the unsaved key, so the edit survives the failure
    // and can be saved again.
    ExpectMatrixNear(Adjust("mesh\\wing", 2), AxisAdjust(1, 0.1f, 0, 0, 1, 0, 100, 0), "live entry kept");
}

TEST_F(WingFileTest, ASkeletonWhosePartNameIsTooLongIsNotEdited) {
    SetCommandLineText("qel.exe -wingedit");
    bool bTaken = true;
    // The base name has 17 letters, and the four digits make 21, over the limit of 15. With no
    // part name to store a line under, the key is passed on.
    EXPECT_EQ(Edit(kNum0 + 3, "mesh\\averyverylongwing", 0, &bTaken), "untouched");
    EXPECT_FALSE(bTaken);
    // An empty name means that no live entry was opened.
    EXPECT_EQ(GetLiveWingAdjust().m_szName[0], '\0');
}

// ---- the glow file ----

struct GlowTextCase {
    const char* szName;
    const char* szText;
    // True does not mean that a number was found: a bare "GLOW" reads as true and leaves the
    // levels at 0, while a text with only a comment reads as false.
    bool bRead;
    std::vector<int32_t> vGlow; // the first levels; the rest read 0
    std::vector<int32_t> vSpark;
};
class WingGlowText : public testing::TestWithParam<GlowTextCase> {};
// Both arrays start at zero and all levels are compared, so a value stored past the expected ones
// is caught as well.
TEST_P(WingGlowText, FillsTheLevelsItGives) {
    const GlowTextCase& c = GetParam();
    int32_t aGlow[kWingGlowLevels] = {};
    int32_t aSpark[kWingGlowLevels] = {};
    EXPECT_EQ(ParseWingGlowText(c.szText, aGlow, aSpark), c.bRead);
    for (int k = 0; k < kWingGlowLevels; ++k) {
        EXPECT_EQ(aGlow[k], k < int(c.vGlow.size()) ? c.vGlow[size_t(k)] : 0) << "glow " << k;
        EXPECT_EQ(aSpark[k], k < int(c.vSpark.size()) ? c.vSpark[size_t(k)] : 0) << "spark " << k;
    }
}
// A later line replaces the earlier one whole: after "GLOW 1 1 1" and "GLOW 2" the levels are 2,
// 0, 0, not 2, 1, 1. The seventeenth number of a line is dropped, and reading stops at the first
// word that is no number, so the 4 after x is not stored.
const GlowTextCase kGlowTexts[] = {
    {"SparkThreeNumbers", "SPARK 1 2 3\n", true, {}, {1, 2, 3}},
    {"AnyCase", "glow 4 5\nSpark 6\n", true, {4, 5}, {6}},
    {"LaterLineWins", "GLOW 1 1 1\nGLOW 2\n", true, {2}, {}},
    {"SixteenLevels",
     "GLOW 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n",
     true,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     {}},
    {"OtherLinesIgnored", "# GLOW 9\nSPARKLE\nHALO 3\n", true, {}, {}},
    {"NoLines", "# nothing\n", false, {}, {}},
    {"ShortLineHasNoNumbers", "GLOW", true, {}, {}},
    {"NumbersStopAtAWord", "GLOW 3 x 4\n", true, {3}, {}},
};
INSTANTIATE_TEST_SUITE_P(Texts, WingGlowText, testing::ValuesIn(kGlowTexts),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(WingFileTest, GlowLevelsAreClampedAndSparksLimitedToNine) {
    int32_t nGlow = -1;
    int32_t nSpark = -1;
    EXPECT_FALSE(LoadWingGlow(0, &nGlow, &nSpark)); // no file
    qeltest::ScopedGameFolder::Write(
        "mesh/WingGlow.txt", "GLOW 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\nSPARK 12 -3 0 0 0 0 0 0 0 0 0 0 0 0 0 7\n");
    // Steps past the two-second interval, so the new file is found even if the failed look above
    // started the wait.
    g_uWingClock += 2001;
    ASSERT_TRUE(LoadWingGlow(0, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 1);
    // Spark counts are held to 0..9, so 12 gives 9 and -3 gives 0 at the next level.
    EXPECT_EQ(nSpark, 9);
    ASSERT_TRUE(LoadWingGlow(1, &nGlow, &nSpark));
    EXPECT_EQ(nSpark, 0);
    // Levels beyond the ends use the nearest one: 20 reads the sixteenth entry and -4 the first.
    ASSERT_TRUE(LoadWingGlow(20, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 16);
    EXPECT_EQ(nSpark, 7);
    ASSERT_TRUE(LoadWingGlow(-4, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 1);
}

TEST_F(WingFileTest, TheGlowFileIsLookedAtNoMoreThanOnceInTwoSeconds) {
    qeltest::ScopedGameFolder::Write("mesh/WingGlow.txt", "GLOW 3\n");
    int32_t nGlow = 0;
    int32_t nSpark = 0;
    ASSERT_TRUE(LoadWingGlow(0, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 3);
    qeltest::ScopedGameFolder::Write("mesh/WingGlow.txt", "GLOW 44\n"); // another size
    // The clock goes from 5000 to 7000, exactly two seconds, which is not yet enough; one
    // millisecond more lets the file be read.
    g_uWingClock += 2000;
    ASSERT_TRUE(LoadWingGlow(0, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 3);
    g_uWingClock += 1;
    ASSERT_TRUE(LoadWingGlow(0, &nGlow, &nSpark));
    EXPECT_EQ(nGlow, 44);
    qeltest::ScopedGameFolder::Write("mesh/WingGlow.txt", "# emptied\n");
    g_uWingClock += 2001;
    // The file still exists but holds no glow or spark line, so the load fails instead of going on
    // with the 44 read before.
    EXPECT_FALSE(LoadWingGlow(0, &nGlow, &nSpark));
}

// ---- the wing skeleton lookup ----

TEST_F(WingFileTest, AWingMeshOutsideTheTableHasNoSkeleton) {
    // The fixture resets the wing file state, but the skeleton lookup has its own reset, so this
    // test calls it before and after its checks.
    ResetWingModelTypes();
    // 199 and -1 are refused by range alone, while 0 is a valid index that finds no skeleton. The
    // caller gets -1 either way.
    EXPECT_EQ(FindWingModelType(199), -1);
    EXPECT_EQ(FindWingModelType(-1), -1);
    EXPECT_EQ(FindWingModelType(0), -1); // no skeleton 100..199 has bones here
    ResetWingModelTypes();
}

} // namespace
