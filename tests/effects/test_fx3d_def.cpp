// The definition files: the grammar line by line, atlas slots, overlays with their order, signature and
// reload, the derived copies (looping, tinted, split) and the definition sounds.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "effects/fx3d_fixture.h"

namespace {

using namespace qeltest;

// One row of the grammar table: a definition text, and what one record must look like after it has
// been parsed. A row whose text defines nothing expects the untouched record: no layers, duration
// 1000, scale 1, placement 0.
struct GrammarCase {
    const char* szName;
    const char* szText;
    // Index into g_aFx3Defs, which is the SKILL id less 200: id 200 is record 0 and id 327 is
    // record 127. Rows with an ignored id name the nearest valid record, to show that the id did
    // not spill into it.
    int nRecord;
    int nLayers;
    int nDuration;
    float fScale;
    int nPlacement;
};

// Fx3DTest also serves plain TEST_F cases, so the parameter is mixed in here and not in the
// fixture itself.
class Fx3DGrammar : public Fx3DTest, public testing::WithParamInterface<GrammarCase> {};

TEST_P(Fx3DGrammar, LinesToRecords) {
    const GrammarCase& c = GetParam();
    ParseMain(c.szText);
    const Fx3Def& r = g_aFx3Defs[c.nRecord];
    EXPECT_EQ(int(r.m_vLayers.size()), c.nLayers);
    EXPECT_EQ(r.m_nDuration, c.nDuration);
    EXPECT_FLOAT_EQ(r.m_fScale, c.fScale);
    EXPECT_EQ(r.m_nPlacement, c.nPlacement);
}

// A layer joins the definition opened by the last SKILL line. ATLAS, ENABLE and MAX close that
// definition, so a layer after them is lost, while an unknown line such as FOO leaves it open. A
// layer with an unknown kind or without a known cell is dropped alone; the SKILL line above it
// still counts. In "truncated_skill_line" the placement is cut off, so the record keeps its
// defaults and does not even take the 90.
const GrammarCase kGrammar[] = {
    {"duration_raised_to_100", "SKILL 200 50 1\nL DISC cell=magic_01\n", 0, 1, 100, 1.0f, 1},
    {"negative_scale_is_one", "SKILL 201 900 2 -2\nL DISC cell=magic_01\n", 1, 1, 900, 1.0f, 2},
    {"scale_kept", "SKILL 201 900 2 1.5\n", 1, 0, 900, 1.5f, 2},
    {"skill_without_placement_defines_nothing", "SKILL 202 900\nL DISC cell=magic_01\n", 2, 0, 1000, 1.0f, 0},
    {"id_199_ignored", "SKILL 199 900 1\nL DISC cell=magic_01\n", 0, 0, 1000, 1.0f, 0},
    {"id_328_ignored", "SKILL 328 900 1\nL DISC cell=magic_01\n", 127, 0, 1000, 1.0f, 0},
    {"id_327_is_the_last", "SKILL 327 900 1\nL DISC cell=magic_01\n", 127, 1, 900, 1.0f, 1},
    {"layer_before_skill", "L DISC cell=magic_01\nSKILL 200 900 1\n", 0, 0, 900, 1.0f, 1},
    {"layer_after_atlas", "SKILL 200 900 1\nATLAS 0 460\nL DISC cell=magic_01\n", 0, 0, 900, 1.0f, 1},
    {"layer_after_enable", "SKILL 200 900 1\nENABLE 1\nL DISC cell=magic_01\n", 0, 0, 900, 1.0f, 1},
    {"layer_after_max", "SKILL 200 900 1\nMAX 5\nL DISC cell=magic_01\n", 0, 0, 900, 1.0f, 1},
    {"unknown_kind", "SKILL 200 900 1\nL RING cell=magic_01\n", 0, 0, 900, 1.0f, 1},
    {"kind_case_counts", "SKILL 200 900 1\nL disc cell=magic_01\n", 0, 0, 900, 1.0f, 1},
    {"cell_case_counts", "SKILL 200 900 1\nL DISC cell=Magic_01\n", 0, 0, 900, 1.0f, 1},
    {"no_cell", "SKILL 200 900 1\nL DISC r0=2\n", 0, 0, 900, 1.0f, 1},
    {"unknown_line_keeps_definition", "SKILL 200 900 1\nFOO 1\nL DISC cell=magic_01\n", 0, 1, 900, 1.0f, 1},
    {"comment_cuts", "SKILL 200 900 1 # L DISC cell=magic_01\nL SPRITE cell=star_04 # cell=x\n", 0, 1, 900, 1.0f, 1},
    {"tabs_and_crlf", "SKILL\t200\t900\t1\r\nL\tCYL\tcell=@wall\r\n", 0, 1, 900, 1.0f, 1},
    {"atoi_reading", "SKILL 200 900ms 1x\nL DISC cell=magic_01\n", 0, 1, 900, 1.0f, 1},
    {"last_line_without_newline", "SKILL 200 900 1\nL DISC cell=magic_01", 0, 1, 900, 1.0f, 1},
    {"truncated_inside_a_cell_name", "SKILL 200 900 1\nL DISC cell=magic_0", 0, 0, 900, 1.0f, 1},
    {"truncated_skill_line", "SKILL 200 90", 0, 0, 1000, 1.0f, 0},
    {"later_skill_replaces_whole",
     "SKILL 200 900 1\nL DISC cell=magic_01\nL DISC cell=magic_02\nSKILL 200 500 2\n"
     "L DISC cell=magic_03\n",
     0, 1, 500, 1.0f, 2},
};
// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Fx3DGrammar, testing::ValuesIn(kGrammar),
                         [](const auto& info) { return std::string(info.param.szName); });

// Repeated, misspelt and unknown keys on one layer. col5 to col8 fill m_dwColorN[0] to [3]; col9
// is out of range, and col50 is not taken for col5, whose value would otherwise have become 2.
TEST_F(Fx3DTest, LayerKeys) {
    ParseMain("SKILL 200 900 1\n"
              "L SPRITE cell=magic_01 cell=star_04 cell=nothing col=80ff0000 col5=ff0000 col9=1 col50=2 shape=Disc "
              "r0=1 r0=2.5 r1 = 3 spin=-45 bogus=4 t=x\n"
              "L PART cell=spark_01 shape=disc col=0x11223344 col8=deadbeef\n");
    ASSERT_EQ(g_aFx3Defs[0].m_vLayers.size(), 2u);
    const Fx3Layer& a = g_aFx3Defs[0].m_vLayers[0];
    EXPECT_EQ(a.m_nKind, kFx3DSprite);
    EXPECT_EQ(a.m_nCell, 14) << "the last matching cell wins; one that matches nothing changes nothing";
    EXPECT_EQ(a.m_dwColor, 0x80FF0000u);
    EXPECT_TRUE(a.m_bHasColorN[0]);
    EXPECT_EQ(a.m_dwColorN[0], 0x00FF0000u) << "red with alpha 0";
    EXPECT_FALSE(a.m_bHasColorN[1]);
    EXPECT_FALSE(a.m_bDiscShape) << "Disc is not disc";
    EXPECT_FLOAT_EQ(a.GetParam(kFxR0, 0.0f), 2.5f);
    EXPECT_FALSE(a.Has(kFxR1)) << "blanks around '=' break the pair";
    EXPECT_FLOAT_EQ(a.GetParam(kFxSpin, 0.0f), -45.0f);
    EXPECT_TRUE(a.Has(kFxT));
    EXPECT_FLOAT_EQ(a.m_fParam[kFxT], 0.0f) << "atof of a word is 0, but the key is given";
    EXPECT_FLOAT_EQ(a.GetParam(kFxD, 1000.0f), 1000.0f);
    const Fx3Layer& b = g_aFx3Defs[0].m_vLayers[1];
    EXPECT_TRUE(b.m_bDiscShape);
    // The 0x prefix is optional: this colour has it and the colours of the first layer do not.
    EXPECT_EQ(b.m_dwColor, 0x11223344u);
    EXPECT_EQ(b.m_dwColorN[3], 0xDEADBEEFu);
}

// SOUND 0 takes up no slot, so sound 7 lands in the first one and sound 8 in the second. The shake
// level is clamped to 0..9 (12 becomes 9, -3 becomes 0) and a negative shake time becomes 0.
TEST_F(Fx3DTest, SoundsAndShakes) {
    ParseMain("SKILL 200 900 1\nSOUND 0 t=5\nSOUND 7 t=-3 t=40\nSOUND 8 t=60\nSOUND 9 t=70\nSHAKE t=-1 level=12 x\n"
              "SKILL 201 900 1\nSHAKE level=-3 t=250\nSOUND 4\n");
    const Fx3Def& a = g_aFx3Defs[0];
    EXPECT_EQ(a.m_nSoundId[0], 7);
    EXPECT_EQ(a.m_nSoundTime[0], 40) << "the last t= wins";
    EXPECT_EQ(a.m_nSoundId[1], 8);
    EXPECT_EQ(a.m_nSoundTime[1], 60) << "a third sound changes nothing";
    EXPECT_EQ(a.m_nShakeTime, 0);
    EXPECT_EQ(a.m_nShakeLevel, 9);
    const Fx3Def& b = g_aFx3Defs[1];
    EXPECT_EQ(b.m_nShakeLevel, 0);
    EXPECT_EQ(b.m_nShakeTime, 250);
    EXPECT_EQ(b.m_nSoundId[0], 4);
    EXPECT_EQ(b.m_nSoundTime[0], 0);
}

// ENABLE 0 means different things by file: in the main file it marks the definitions as
// file-disabled, in the master overlay file it clears one global switch and leaves the records
// unmarked.
TEST_F(Fx3DTest, EnableMaxAndOverlayRanges) {
    ParseMain("MAX 0\nENABLE 0\nSKILL 200 900 1\nL DISC cell=magic_01\n");
    // MAX 0 is raised to 1.
    EXPECT_EQ(g_nLookFxLimit, 1);
    EXPECT_TRUE(g_aFx3Defs[0].m_bFileDisabled);
    // The three numbers are the first id, the first record and the count of ids, so ids 0..95 map
    // to records 128..223. Id 95 fills record 223, the last of the range, and id 96 must not run
    // on into 224.
    ParseFx3DText(Atlas() + "ENABLE 0\nSKILL 96 900 1\nL DISC cell=magic_01\nSKILL 95 900 1\nL DISC cell=magic_01\n",
                  "Effect\\SKILL_OVERLAY.TXT", 0, 128, 96);
    EXPECT_FALSE(g_bSkillOverlayEnabled) << "ENABLE of the master overlay file, whatever its letter case";
    EXPECT_FALSE(g_aFx3Defs[223].m_bFileDisabled);
    EXPECT_EQ(g_aFx3Defs[223].m_vLayers.size(), 1u);
    EXPECT_TRUE(g_aFx3Defs[224].m_vLayers.empty()) << "id 96 is outside the overlay range";
    ComputeFx3DUsable(0, 287, 0x3u);
    EXPECT_TRUE(g_aFx3Defs[0].m_bUsable) << "a disabled file's definitions stay usable";
}

// One ATLAS line, the slot to look at afterwards and the entry expected there; -1 is an unset
// slot.
struct AtlasCase {
    const char* szName;
    const char* szLine;
    int nSlot;
    int nExpected;
};
class Fx3DAtlas : public Fx3DTest, public testing::WithParamInterface<AtlasCase> {};
TEST_P(Fx3DAtlas, OnlyForAnExistingTextureFile) {
    const AtlasCase& c = GetParam();
    ParseMain(c.szLine);
    EXPECT_EQ(g_aFx3DAtlas[c.nSlot], c.nExpected);
}
// The valid slots are 0 to 6, so the row that writes to slot 7 looks at slot 6, the last one, to
// see that it stayed unset.
const AtlasCase kAtlas[] = {
    {"set", "ATLAS 2 462\n", 2, 462},
    {"entry_without_file", "ATLAS 0 100\n", 0, -1},
    {"number_out_of_range", "ATLAS 0 512\n", 0, -1},
    {"slot_out_of_range", "ATLAS 7 460\n", 6, -1},
    {"one_value", "ATLAS 1\n", 1, -1},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DAtlas, testing::ValuesIn(kAtlas),
                         [](const auto& info) { return std::string(info.param.szName); });

// The number 463 is a valid entry, as the sample definitions show, but its file is gone from the
// folder. The removal has to come before the parse, because that is when the slot is filled or
// left unset.
TEST_F(Fx3DTest, AtlasOfARemovedFileStaysUnset) {
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "Effect" / "fx3d_atlas3.qet");
    ParseMain("ATLAS 3 463\n");
    EXPECT_EQ(g_aFx3DAtlas[3], -1);
}

TEST_F(Fx3DTest, SampleDefinitionsLoadAndAreUsable) {
    LoadFx3DDefinitions();
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(g_aFx3DAtlas[s], 460 + s);
    }
    for (int nSkill : {200, 201, 202, 300, 306, 307}) {
        EXPECT_TRUE(HasFx3DDef(nSkill)) << nSkill;
    }
    EXPECT_FALSE(HasFx3DDef(203));
    EXPECT_EQ(g_aFx3Defs[1].m_nSoundId[0], 5);
    std::set<int> setKinds;
    // Records 0 to 2 are skills 200 to 202; between them their layers use nine different kinds.
    for (int i = 0; i < 3; ++i) {
        for (const Fx3Layer& r : g_aFx3Defs[i].m_vLayers) {
            setKinds.insert(r.m_nKind);
        }
    }
    EXPECT_EQ(setKinds.size(), 9u) << "every layer kind";
    EXPECT_TRUE(HasItemFx3D(0));
    EXPECT_TRUE(HasItemFx3D(3));
    EXPECT_TRUE(HasItemFx3D(13)) << "from the second overlay file";
    EXPECT_TRUE(g_aFx3Defs[256].m_bUsable);
    // Loading the definitions leaves record 224 unusable although 256 is already usable;
    // LoadWeaponFx has to run before a record of the weapon range can be used.
    EXPECT_FALSE(g_aFx3Defs[224].m_bUsable) << "the weapon range waits for its own reader";
    LoadWeaponFx();
    EXPECT_TRUE(g_aFx3Defs[224].m_bUsable);
}

// Both extra files define overlay id 5, so the record shows which of them was read last.
TEST_F(Fx3DTest, OverlayFilesInByteOrderLaterWins) {
    auto Write = [&](const char* szName, const std::string& str) {
        // The stream is a temporary: it is closed, and the text flushed to disk, at the end of
        // this statement, before the folder is listed.
        std::ofstream(std::filesystem::path(m_folder.Path()) / "Effect" / szName) << str;
    };
    Write("skill_overlay_B.txt", "SKILL 5 700 1\nL DISC cell=magic_02\n");
    Write("skill_overlay_a2.txt", "SKILL 5 800 1\nL DISC cell=magic_03\n");
    std::vector<std::string> vVisited;
    ListSkillOverlayFiles([&](const char* sz) { vVisited.push_back(sz); });
    // In byte order '.' comes before '_' and before '2', so skill_overlay.txt leads and _a.txt
    // precedes _a2.txt. The last file read wins: 800 from _a2 replaces 700 from _B.
    const std::vector<std::string> vExpected = {"Effect\\skill_overlay.txt", "Effect\\skill_overlay_B.txt",
                                                "Effect\\skill_overlay_a.txt", "Effect\\skill_overlay_a2.txt"};
    EXPECT_EQ(vVisited, vExpected) << "'B' sorts before 'a'";
    LoadFx3DDefinitions();
    EXPECT_EQ(g_aFx3Defs[128 + 5].m_nDuration, 800);
}

TEST_F(Fx3DTest, OverlayReloadsOnceTheFilesChange) {
    SetClock(1000);
    LoadFx3DDefinitions();
    // This call at 1000 also starts the interval: 1999 is 999 ms later and too early, 2000 is
    // exactly 1000 ms later and due.
    CheckSkillOverlayReload(); // the first value is only remembered
    ASSERT_EQ(g_aFx3Defs[128].m_nDuration, 1000);
    std::ofstream(std::filesystem::path(m_folder.Path()) / "Effect" / "skill_overlay.txt")
        << "SKILL 0 4321 1\nL DISC cell=magic_01\nMAX 3\n";
    SetClock(1999);
    CheckSkillOverlayReload();
    EXPECT_EQ(g_aFx3Defs[128].m_nDuration, 1000) << "checked at most once per 1000 ms";
    SetClock(2000);
    CheckSkillOverlayReload();
    EXPECT_EQ(g_aFx3Defs[128].m_nDuration, 4321);
    EXPECT_TRUE(g_aFx3Defs[128].m_bUsable);
    // The new master file no longer defines id 3, so its record must be emptied and not left over
    // from the first load. Id 13 comes from the extra file, which is read again in the same
    // reload.
    EXPECT_FALSE(g_aFx3Defs[128 + 3].m_bUsable) << "the whole overlay range was rebuilt";
    EXPECT_TRUE(g_aFx3Defs[128 + 13].m_bUsable);
    EXPECT_EQ(g_nLookFxLimit, 3);
}

// The low six bits of the signature hold the number of files that could be read, so the remainder
// by 64 gives the count. Removing the master file leaves the extra one counted.
TEST_F(Fx3DTest, SignatureCountsReadableFiles) {
    const uint64_t u = ComputeOverlaySignature();
    EXPECT_EQ(u % 64, 2u) << "the master file and one extra";
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "Effect" / "skill_overlay.txt");
    EXPECT_EQ(ComputeOverlaySignature() % 64, 1u);
}

// A looping copy has no shake, runs for 3600000 ms and has its layers start at 0 with d=4000000,
// longer than the copy itself. Ids without a definition (203) or outside the range (199) give
// null.
TEST_F(Fx3DTest, LoopingCopy) {
    LoadFx3DDefinitions();
    EXPECT_FALSE(GetLoopingFx3DDef(203));
    EXPECT_FALSE(GetLoopingFx3DDef(199));
    Fx3DefPtr p = GetLoopingFx3DDef(201);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_nShakeLevel, 0);
    EXPECT_EQ(p->m_nDuration, 3600000);
    for (const Fx3Layer& r : p->m_vLayers) {
        // The fallback -1 is returned when a key is missing, so these checks also prove that each
        // key is really set in the copy.
        EXPECT_FLOAT_EQ(r.GetParam(kFxT, -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(r.GetParam(kFxD, -1.0f), 4000000.0f);
        EXPECT_FLOAT_EQ(r.GetParam(kFxFi, -1.0f), 0.000075f);
        EXPECT_FLOAT_EQ(r.GetParam(kFxFo, -1.0f), 0.0f);
    }
    EXPECT_EQ(g_aFx3Defs[1].m_nShakeLevel, 3) << "the record itself is untouched";
    EXPECT_EQ(GetLoopingFx3DDef(201), p) << "cached under the same signature";
}

struct HueCase {
    uint32_t dwColor;
    int nHue;
    uint32_t dwExpected;
};
class Fx3DHue : public testing::TestWithParam<HueCase> {};
TEST_P(Fx3DHue, Rotation) {
    EXPECT_EQ(RotateFx3DHue(GetParam().dwColor, GetParam().nHue), GetParam().dwExpected);
}
// The angle is added to the colour's hue, and alpha is kept. Green is at 120 degrees, so 270 more
// makes 390, which is 30: orange, FF8000. Grey has no hue and stays as it is, and an angle of 0
// returns the colour unchanged.
const HueCase kHues[] = {
    {0xFFFF0000u, 120, 0xFF00FF00u}, {0xFFFF0000u, 240, 0xFF0000FFu}, {0x80FF0000u, 60, 0x80FFFF00u},
    {0xFF00FF00u, 270, 0xFFFF8000u}, {0xFF808080u, 90, 0xFF808080u},  {0xFFFF8040u, 180, 0xFF40BFFFu},
    {0x12345678u, 0, 0x12345678u},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DHue, testing::ValuesIn(kHues));

TEST_F(Fx3DTest, TintedCopies) {
    LoadFx3DDefinitions();
    Fx3DefPtr pBase = GetLoopingFx3DDef(300);
    ASSERT_TRUE(pBase);
    // A turn of 0 or of a full circle hands out the looping copy itself, the same pointer, and not
    // a second copy in equal colours.
    EXPECT_EQ(GetTintedFx3DDef(300, 0), pBase);
    EXPECT_EQ(GetTintedFx3DDef(300, 360), pBase);
    Fx3DefPtr pMinus = GetTintedFx3DDef(300, -90);
    ASSERT_TRUE(pMinus);
    EXPECT_NE(pMinus, pBase);
    EXPECT_EQ(GetTintedFx3DDef(300, 270), pMinus) << "-90 is 270";
    EXPECT_EQ(pMinus->m_vLayers[0].m_dwColor, RotateFx3DHue(pBase->m_vLayers[0].m_dwColor, 270));
    EXPECT_EQ(pMinus->m_vLayers[0].m_dwColor >> 24, pBase->m_vLayers[0].m_dwColor >> 24);
    EXPECT_FALSE(GetTintedFx3DDef(203, 90));
}

// The split goes by each layer's d: below 3000 it belongs to the burst, from 3000 on to the aura,
// and a layer without d counts as short. The aura copy is asked for by look id (1, 2, 4), the
// burst copy by record (129, 130, 132).
TEST_F(Fx3DTest, LookSplit) {
    ParseFx3DText(Atlas() + "SKILL 1 900 1\nL DISC cell=magic_01 d=2999\nL DISC cell=magic_02\n"
                            "SKILL 2 900 1\nSHAKE level=4\nL DISC cell=magic_01 d=3000\nL SPRITE cell=magic_02 d=5000\n"
                            "SKILL 4 900 1\nL DISC cell=magic_01 d=1000\nL DISC cell=magic_02 d=8000 grow=1\n",
                  "Effect\\skill_overlay.txt", 0, 128, 96);
    ComputeFx3DUsable(128, 223, 0x3u);
    SplitLookFx3DDef(1);
    EXPECT_FALSE(GetLookAuraFx3DDef(1)) << "all layers short: no aura copy";
    ASSERT_TRUE(GetLookBurstFx3DDef(129));
    EXPECT_EQ(GetLookBurstFx3DDef(129)->m_vLayers.size(), 2u);
    Fx3DefPtr pBurst2 = GetLookBurstFx3DDef(130);
    ASSERT_TRUE(pBurst2);
    EXPECT_TRUE(pBurst2->m_vLayers.empty()) << "all layers long: a burst copy without layers";
    ASSERT_TRUE(GetLookAuraFx3DDef(2));
    // The shake stays with the burst copy alone, so the aura, which runs on for 3600000 ms, has
    // none.
    EXPECT_EQ(GetLookAuraFx3DDef(2)->m_nShakeLevel, 0);
    EXPECT_EQ(pBurst2->m_nShakeLevel, 4);
    EXPECT_EQ(GetLookAuraFx3DDef(2)->m_nDuration, 3600000);
    // Look 4 has one layer of each sort. Its burst is asked for ahead of its aura, in the same
    // order as for look 2; the result is not needed until the last check on it below.
    GetLookBurstFx3DDef(132);
    Fx3DefPtr pAura4 = GetLookAuraFx3DDef(4);
    ASSERT_TRUE(pAura4);
    ASSERT_EQ(pAura4->m_vLayers.size(), 1u);
    EXPECT_FLOAT_EQ(pAura4->m_vLayers[0].GetParam(kFxGrow, 0.0f), 0.00001f);
    EXPECT_FLOAT_EQ(pAura4->m_vLayers[0].GetParam(kFxD, 0.0f), 4000000.0f);
    EXPECT_EQ(GetLookBurstFx3DDef(132)->m_vLayers.size(), 1u);
    // Records 127 and 224 lie just outside the overlay range 128..223, so both give null.
    EXPECT_FALSE(GetLookBurstFx3DDef(127));
    EXPECT_FALSE(GetLookBurstFx3DDef(224));
}

// Each play keeps its own byte with one bit per sound slot, set once that slot's time has come.
// The 150 ms gap is shared by all plays: A's sound at 5000 holds back both A's second slot and B's
// two slots at 5149.
TEST_F(Fx3DTest, SoundsPlayOnceAndAre150MsApartProgramWide) {
    Fx3Def def;
    def.m_nSoundId[0] = 9;
    def.m_nSoundTime[0] = 100;
    def.m_nSoundId[1] = 9;
    def.m_nSoundTime[1] = 120;
    uint8_t byA = 0;
    uint8_t byB = 0;
    SetClock(5000);
    PlayFx3DSounds(def, 99.0f, byA);
    EXPECT_TRUE(g_vFx3DSounds.empty());
    PlayFx3DSounds(def, 100.0f, byA);
    ASSERT_EQ(g_vFx3DSounds.size(), 1u);
    SetClock(5149);
    PlayFx3DSounds(def, 130.0f, byA);
    PlayFx3DSounds(def, 130.0f, byB);
    EXPECT_EQ(g_vFx3DSounds.size(), 1u) << "held back by the other play 149 ms ago";
    EXPECT_EQ(byA, 3);
    EXPECT_EQ(byB, 3) << "a held-back sound keeps its bit";
    SetClock(5150);
    uint8_t byC = 0;
    // A new play with both slots due: slot 0 sounds, as exactly 150 ms have passed, and slot 1
    // comes 0 ms after it. That makes one more sound, not two.
    PlayFx3DSounds(def, 1000.0f, byC);
    EXPECT_EQ(g_vFx3DSounds.size(), 2u) << "slot 1 is then held back again";
}

// One bad layer empties its whole definition: skill 200 also loses its harmless DISC layer. The
// limits apply to the counts, so skill 204 with n=4096 and k=64 is kept in spite of r0=nan and
// t=inf, while k=65 in skill 203 is too many.
TEST_F(Fx3DTest, HostileDefinitionsAreDroppedWithOneLine) {
    std::string str = Atlas() + "SKILL 200 900 1\nL PART cell=spark_01 n=1e9\nL DISC cell=magic_01\n"
                                "SKILL 201 900 1\nL CYL cell=@wall seg=nan\n"
                                "SKILL 202 900 1\nL HELIX cell=trace_07 strands=100000\n"
                                "SKILL 203 900 1\nL CROSS cell=slash_03 k=65 n=2\n"
                                "SKILL 204 900 1\nL CROSS cell=slash_03 n=4096 k=64 r0=nan t=inf\n";
    for (int i = 0; i < kFx3DMaxLayers + 1; ++i) {
        str += i == 0 ? "SKILL 205 900 1\n" : "";
        str += "L DISC cell=magic_01\n";
    }
    ParseMain(str);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(g_aFx3Defs[i].m_vLayers.empty()) << i;
    }
    EXPECT_EQ(g_aFx3Defs[4].m_vLayers.size(), 1u) << "at the limits exactly is kept";
    EXPECT_TRUE(g_aFx3Defs[5].m_vLayers.empty()) << "too many layers";
    // Skills 200 to 203 and 205 are dropped with one log line each, however many layers they had.
    EXPECT_EQ(CountInLog("dropped"), 5u);
}

TEST_F(Fx3DTest, OverLongLinesSkipTheirTail) {
    std::string strLine = "L DISC cell=magic_01 r0=2";
    // The 25 characters of the layer are padded with blanks to 1023, so that cell=magic_02 starts
    // at the first character that is not read. Were it read, the last cell would win and the layer
    // would not keep cell 0.
    strLine += std::string(1023 - strLine.size(), ' ');
    const std::string str = "SKILL 200 900 1\n" + strLine + "cell=magic_02\n";
    // The L of this line is its character 1103, behind the # and past the 1023 that are read, so
    // it must not add a layer to skill 201.
    std::string strTail = "SKILL 201 900 1\n#" + std::string(1100, 'x') + " L DISC cell=magic_03\n";
    ParseMain(str + strTail);
    ASSERT_EQ(g_aFx3Defs[0].m_vLayers.size(), 1u);
    EXPECT_EQ(g_aFx3Defs[0].m_vLayers[0].m_nCell, 0) << "the tail past 1023 characters is not read";
    EXPECT_TRUE(g_aFx3Defs[1].m_vLayers.empty()) << "a long comment's tail is no line";
}

} // namespace
