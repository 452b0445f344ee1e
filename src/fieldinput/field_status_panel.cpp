// KXFieldScene::RefreshStatusPanel: the own character's numbers in the HUD and the character window,
// recomputed from the own record at every call. Controls the layout lacks are skipped.
#include "fieldinput/field_status_panel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "characters/kx_human.h"
#include "characters/kx_human_appearance.h"
#include "characters/kx_human_item_msgs.h"
#include "core/object_manager.h"
#include "field/field_affect_icons.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/field_sort_buttons.h"
#include "field/field_window_helpers.h"
#include "fieldinput/field_sky_prompts.h"
#include "models/skinned_model.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/sky_state.h"
#include "social/cash_honor_labels.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

// Turns the own character's record, together with the state of its drawn model, into texts, bar
// values, sprite frames and skill icons, written to controls found by numeric id. The hook
// forwards a refresh request to the current field scene, whose refresh builds a PanelWriter and
// runs the sections from top to bottom, with small pure functions doing the arithmetic. It also
// writes back: HP and class are corrected in the record, and the scene's shown level, gold and
// affect start times change. Order matters, since later sections reuse the level, experience
// table, mastery values and corrected class worked out earlier. The flag declared here supplies
// the selected state of the mount detail button.
int32_t g_bStatusDetail = 1;

namespace {

constexpr int kTextBytes = 128;
constexpr float kWorldUnitsPerTile = 128.0f;
// Bits of nFlags: 0x10 ends the refresh after HP, MP and the name, 0x01 leaves the skill grids as
// they are. With neither bit set the whole panel is rebuilt.
constexpr int32_t kFlagVitalsOnly = 0x10;
constexpr int32_t kFlagKeepSkillGrids = 0x01;
constexpr int16_t kRefinedBackItem = 769;
constexpr int kBackSlot = 13;
constexpr int kCloakSlot = 15;
// Face codes from this value up get the Monster text and leave the recorded class alone; lower
// ones encode a class.
constexpr int32_t kMonsterFaceCode = 40;
// Both limits are exclusive: affect code 49 still gets its name and 50 a blank, type 54 its own
// icon frame and 55 frame 0.
constexpr int32_t kAffectCodeLimit = 50;
constexpr int32_t kAffectIconLimit = 55;
constexpr int32_t kAffectIconPanel = 65788;
constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kRed = 0xffff0000;

// Tier 2: 20,000,000 a level, a double step at 199, then 20,000,000 again up to 8,000,000,000 at 399,
// and 8,200,000,000 at 400.
struct Tier2Table {
    int64_t a[kLevelExperienceTier2Count];
};
// Evaluated at compile time, so the table is ready before any dynamic initialiser runs. The
// entries pass the 32-bit range from index 108 on, which is why the factor is a long long.
constexpr Tier2Table MakeTier2Table() {
    Tier2Table t{};
    for (int n = 0; n < kLevelExperienceTier2Count; ++n) {
        t.a[n] = n <= 198 ? 20000000LL * n : 20000000LL * (n + 1);
    }
    // Replaces the value the loop gave the last entry, which would otherwise continue the regular
    // 20,000,000 step.
    t.a[kLevelExperienceTier2Count - 1] = 8200000000LL;
    return t;
}
constexpr Tier2Table kTier2 = MakeTier2Table();
// Pins the entries on both sides of the double step (3,960,000,000 to 4,000,000,000) and the one
// before the special last entry, so a wrong edit of the formula stops the build.
static_assert(kTier2.a[199] == 4000000000LL && kTier2.a[399] == 8000000000LL && kTier2.a[198] == 3960000000LL);

// The controls of one refresh, looked up in the scene's container.
class PanelWriter {
public:
    explicit PanelWriter(SControlContainer* pControls) : m_pControls(pControls) {}

    // A missing container gives null just as an unknown id does, so the setters below need a
    // single null test. The typed lookups also give null when the id belongs to a control of
    // another type.
    SControl* Find(int32_t nId) const { return m_pControls != nullptr ? m_pControls->FindControl(nId) : nullptr; }
    SText* Text(int32_t nId) const { return dynamic_cast<SText*>(Find(nId)); }
    template <typename T> T* As(int32_t nId) const { return dynamic_cast<T*>(Find(nId)); }

    // kNumberModeNone leaves the control's present number mode untouched rather than clearing it.
    // A given mode is stored before SetText, so that it is already in place when the text arrives.
    void Set(int32_t nId, const char* szText, uint8_t byNumberMode = kNumberModeNone) const {
        if (SText* p = Text(nId)) {
            if (byNumberMode != kNumberModeNone) {
                p->m_byNumberMode = byNumberMode;
            }
            p->SetText(szText, 0);
        }
    }
    void SetColour(int32_t nId, uint32_t dwColour) const {
        if (SText* p = Text(nId)) {
            p->SetTextColor(dwColour);
        }
    }
    void Visible(int32_t nId, int32_t bVisible) const {
        if (SControl* p = Find(nId)) {
            p->SetVisible(bVisible);
        }
    }
    void Frame(int32_t nId, int32_t nFrame) const {
        if (SControl* p = Find(nId); p != nullptr && p->GetSpriteDesc() != nullptr) {
            p->GetSpriteDesc()->m_nFrame = nFrame;
        }
    }

private:
    SControlContainer* m_pControls;
};

const char* Format(char (&sz)[kTextBytes], const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
// Taking the array by reference fixes its size at 128 bytes; longer output is cut and still
// terminated. The buffer itself is returned so the call can sit inside Set, and the next Format on
// it overwrites the text.
const char* Format(char (&sz)[kTextBytes], const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(sz, sizeof(sz), szFormat, args);
#pragma GCC diagnostic pop
    va_end(args);
    return sz;
}

// Gives a string table id, 121 to 124, not a text. Classes outside 0 to 3 are clamped to the
// nearest end.
int32_t ClassName(int32_t nClass) {
    return 121 + std::clamp(nClass, 0, 3);
}

// The picture depends on the refine level only while the back slot holds item 769: levels 1 to 3
// give 547, 4 to 6 give 546, 7 and up 545. Level 0 or another item gives 538.
int32_t HpBarPicture(const ItemSlot& rBack) {
    if (rBack.m_nItemCode != kRefinedBackItem) {
        return 538;
    }
    const int nRefine = GetItemRefineLevel(rBack);
    return nRefine < 1 ? 538 : nRefine <= 3 ? 547 : nRefine <= 6 ? 546 : 545;
}

void SetBar(SProgressBar* pBar, int32_t nMaximum, int32_t nValue) {
    if (pBar != nullptr) {
        pBar->SetMaximum(nMaximum);
        pBar->SetValue(nValue);
    }
}

// One-cell skill grid: keeps an item that shows the code, else shows the code when the skill is learned.
void RefreshSkillCell(SGridControl* pGrid, bool bLearned, int32_t nCode) {
    if (pGrid == nullptr) {
        return;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(0, 0);
    if (bLearned && pItem != nullptr && pItem->GetItemCode() == nCode) {
        return;
    }
    pGrid->Clear();
    if (bLearned) {
        auto* pSkill = new SGridControlItem(nullptr, new ItemSlot{static_cast<int16_t>(nCode), {}}, 0.0f, 0.0f, 1);
        // A negative column means the grid did not take the item, so it is still owned here and
        // must be deleted.
        if (pGrid->AutoPlaceItem(pSkill).nColumn < 0) {
            delete pSkill;
        }
    }
}

} // namespace

const int64_t (&g_aLevelExperienceTier2)[kLevelExperienceTier2Count] = kTier2.a;

// The upper bound is nCount - 2 because callers read both entry nLevel and entry nLevel + 1. With
// 401 entries, level 400 becomes 399 and the pair 399, 400 stays inside the table. nCount must be
// at least 2, or the clamp's bounds would cross.
int32_t ClampExperienceLevel(int32_t nLevel, int nCount) {
    return std::clamp(nLevel, 0, nCount - 2);
}

// Measures CP against a tenth of the sum of the level's two bounds. For bounds 1000 and 3000 the
// divisor is 400, so 200 CP gives 50. Fractions are dropped, and a sum below 10 returns 0 instead
// of dividing by zero.
int64_t ComputeCpPercent(int32_t nCp, int64_t nLevelStart, int64_t nNextLevel) {
    const int64_t nTenth = (nLevelStart + nNextLevel) / 10;
    if (nTenth == 0) {
        return 0;
    }
    return static_cast<int64_t>(static_cast<float>(static_cast<double>(nCp) * 100.0) / static_cast<float>(nTenth));
}

// nLevel counts from zero, hence the + 1: level 9 gives 10 * 3 / 2 = 15. The cap reaches 200 at
// nLevel 133, where 201 is cut down; tier 2 has 200 at any level.
int32_t GetBaseMasteryCap(int32_t nLevel, int32_t nTier) {
    if (nTier == 2) {
        return 200;
    }
    return std::min((nLevel + 1) * 3 / 2, 200);
}

// A last digit of 6 to 9 names class 0 to 3 directly; otherwise the tens digit is the class. So 21
// gives 2 and 27 gives 1. Code 32 is the exception: the general rule would give 3.
int32_t GetClassOfFaceCode(int32_t nFace) {
    if (nFace == 32) {
        return 2;
    }
    const int32_t nStage = nFace % 10;
    return nStage >= 6 ? nStage - 6 : nFace / 10;
}

// Returns 1 to 4. With a span of 1000, 249 gives 1, 250 gives 2, 500 gives 3 and 750 gives 4.
// Amounts below the level's start count as the first quarter and amounts past its end as the
// fourth, so callers can use the result without a range check.
int32_t GetExperienceQuarters(int64_t nCurrent, int64_t nSpan) {
    const int64_t nQuarter = static_cast<int32_t>(nSpan / 4);
    if (nCurrent < nSpan / 4) {
        return 1;
    }
    if (nCurrent < 2 * nQuarter) {
        return 2;
    }
    return nCurrent < 3 * nQuarter ? 3 : 4;
}

uint32_t GetAffectValueColour(int32_t nValue) {
    struct Row {
        int32_t nBound;
        uint32_t dwColour;
    };
    // The first row whose bound exceeds the value wins, so the rows must stay in ascending order
    // and the bounds are exclusive: 119 is black, 120 already magenta. Values from 7375 up fall
    // through to white.
    static constexpr Row kRows[] = {{120, 0xff000000},  {240, 0xffff00ff},  {360, 0xffffaa00}, {3360, 0xffffff00},
                                    {3656, 0xff00ffff}, {5936, 0xffaaaaff}, {7375, 0xffffffff}};
    for (const Row& r : kRows) {
        if (nValue < r.nBound) {
            return r.dwColour;
        }
    }
    return kWhite;
}

// Bytes 0 to 104 are the skill number itself, and 105 to 152 stand for 200 to 247 by adding 95.
// Anything higher yields -1, which the caller treats as no skill selected.
int32_t DecodeSkillBarByte(uint8_t byValue) {
    if (byValue >= 248) {
        return -1;
    }
    const int32_t nSkill = byValue > 104 ? byValue + 95 : byValue;
    return nSkill <= 247 ? nSkill : -1;
}

void InstallStatusPanelHook() {
    // The scene is looked up at each call rather than captured, so the hook holds no pointer that
    // a scene change could leave dangling.
    g_FieldItemHooks.RefreshStatusPanel = [](int32_t nFlags) {
        if (KXFieldScene* p = CurrentFieldScene()) {
            p->RefreshStatusPanel(nFlags);
        }
    };
}

// Without an object manager nothing happens. Without a control container the texts are skipped,
// but the corrections to the record and the scene's shown values are still made.
void KXFieldScene::RefreshStatusPanel(int32_t nFlags) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    ObjectManager& rManager = *g_pObjectManager;
    CharacterRecord& rRecord = rManager.m_OwnCharacter;
    // Some values are read by byte offset from the start of the record, so a change to the
    // record's layout must be matched by the offsets used below.
    const uint8_t* pbyRecord = reinterpret_cast<const uint8_t*>(&rRecord);
    const PanelWriter w(m_pControlContainer.get());
    char sz[kTextBytes];

    // Vitals.
    auto* pHpBar = w.As<SProgressBar>(65621);
    if (pHpBar != nullptr) {
        pHpBar->m_BarSprite.m_nPicture = HpBarPicture(rRecord.m_aEquipment[kBackSlot]);
        pHpBar->Refresh();
    }
    // The excess is cut in the record itself, before the bar and the texts read it, so that they
    // agree and later readers see the limited value too.
    if (rRecord.m_nHp > rRecord.m_nMaxHp) {
        rRecord.m_nHp = rRecord.m_nMaxHp;
    }
    SetBar(pHpBar, rRecord.m_nMaxHp, rRecord.m_nHp);
    SetBar(w.As<SProgressBar>(65623), rRecord.m_nMaxMp, rRecord.m_nMp);
    Format(sz, "%d", rRecord.m_nHp);
    w.Set(65614, sz);
    w.Set(65729, sz);
    w.Set(67768, Format(sz, "%d / %d", rRecord.m_nHp, rRecord.m_nMaxHp));
    Format(sz, "%d", rRecord.m_nMp);
    w.Set(65616, sz);
    w.Set(65731, sz);
    w.Set(67769, Format(sz, "%d / %d", rRecord.m_nMp, rRecord.m_nMaxMp));
    // One byte longer than the record's field and zero-filled, so a name that fills the field
    // completely is still terminated.
    char szName[sizeof(rRecord.m_szName) + 1] = {};
    std::memcpy(szName, rRecord.m_szName, sizeof(rRecord.m_szName));
    w.Set(69635, szName);
    if ((nFlags & kFlagVitalsOnly) != 0) {
        return;
    }

    // Experience, CP and level.
    KXHuman* pHuman = m_pMyHuman;
    // Without a character object the tier counts as 0, which selects the ordinary experience
    // table.
    const int32_t nTier = pHuman != nullptr ? pHuman->GetEvolutionTier() : 0;
    const int64_t* pTable = nTier == 2 ? g_aLevelExperienceTier2 : g_aLevelExperience;
    const int nTableSize = nTier == 2 ? kLevelExperienceTier2Count : kLevelExperienceCount;
    // Zero-based from here on: the panel shows nLevel + 1, and pTable[nLevel + 1] is the
    // experience at which the next level starts.
    const int32_t nLevel = ClampExperienceLevel(rRecord.m_nLevel, nTableSize);
    const int32_t nClass = rRecord.m_nClass;
    const int64_t nExperience = rRecord.m_nShownAmount;
    w.Set(65710, Format(sz, "%lld", static_cast<long long>(nExperience)), kNumberModeGrouped);
    if (auto* pPortrait = w.As<SPanel>(69636)) {
        pPortrait->SetPicture(541);
        // The portrait sheet holds three consecutive frames per class, one per tier: class 2 at
        // tier 1 is frame 7.
        pPortrait->m_Sprite.m_nFrame = nClass * 3 + nTier;
    }
    const int32_t nCp = rManager.m_nEnterWorldValue;
    const int64_t nCpPercent = ComputeCpPercent(nCp, pTable[nLevel], pTable[nLevel + 1]);
    FormatStringById(sz, sizeof(sz), 304, "CP %d (%lld%%)", nCp, static_cast<long long>(nCpPercent));
    w.Set(65767, sz);
    w.SetColour(65767, nCpPercent < 80 ? kWhite : kRed);
    w.Visible(65636, nCp > 0 ? 1 : 0);
    m_nShownLevel = nLevel + 1;
    Format(sz, "%d", nLevel + 1);
    w.Set(65713, sz);
    w.Set(65613, sz);
    w.Set(65711, Format(sz, "%lld", static_cast<long long>(pTable[nLevel + 1])), kNumberModeGrouped);
    int16_t anCounters[3];
    // Copied out with memcpy because the byte pointer may not be read directly as 16-bit values.
    std::memcpy(anCounters, pbyRecord + 1300, sizeof(anCounters));
    w.Set(65727, Format(sz, "%d", anCounters[0]));
    w.Set(65765, Format(sz, "%d", anCounters[1]));
    w.Set(65600, Format(sz, "%d", anCounters[2]));

    // Gold.
    const int32_t nGold = GetRecordGold(rRecord);
    m_nShownGold = nGold;
    m_nShownStorageGold = rManager.m_nLoginValue;
    Format(sz, "%10d", nGold);
    w.Set(65564, sz, kNumberModeGrouped);
    w.Set(3300069, sz);
    w.Set(94221, Format(sz, "%10d", rManager.m_nLoginValue), kNumberModeGrouped);
    w.Set(1041, Format(sz, "%10d", nGold), kNumberModeGrouped);
    // The subtraction is done unsigned so that an extreme difference wraps instead of being a
    // signed overflow, which is undefined.
    w.Set(6408, Format(sz, "%10d", int32_t(uint32_t(nGold) - uint32_t(m_nFieldObjectAmount))), kNumberModeGrouped);

    // Name and guild.
    w.Set(65703, Format(sz, "[%s]", szName));
    if (pHuman != nullptr) {
        Format(sz, "%d / %u", int32_t(pHuman->m_sGroupSignKind), uint32_t(uint16_t(pHuman->m_sGroupSign)));
        w.Set(65705, sz);
        w.SetColour(65705, 0xffaaaaaa);
    }

    // Class texts.
    const int32_t nFace = rRecord.m_aEquipment[0].m_nItemCode;
    if (nFace < kMonsterFaceCode) {
        w.Set(65707, GetStringById(ClassName(nClass), ""));
        // A last digit of 6 or more means a second class, whose name comes from the tens digit: 27
        // gives class 2 here. Lower digits leave a blank.
        w.Set(65708, nFace % 10 < 6 ? " " : GetStringById(ClassName(nFace / 10), ""));
    } else {
        w.Set(65707, GetStringById(1835, "Monster"));
        w.Set(65708, " ");
    }
    for (int i = 0; i < 4; ++i) {
        w.Set(65715 + 3 * i, Format(sz, "%d", rRecord.m_anStat[i]));
    }

    // Mastery caps.
    const int32_t nBaseCap = GetBaseMasteryCap(nLevel, nTier);
    // Order of the caps: the first belongs to two class-specific skills, the others to general
    // ones. The tests run from the highest cap down, so someone who has learned both 200 and 31
    // gets 320, not 255.
    int32_t anCap[4] = {nBaseCap, nBaseCap, nBaseCap, nBaseCap};
    if (nClass == 0 && HasLearnedSkill(205)) {
        anCap[0] = 280;
    } else if (nClass == 2 && HasLearnedSkill(233)) {
        anCap[0] = 230;
    }
    if (nClass == 3 && HasLearnedSkill(238)) {
        anCap[1] = 400;
    } else if (HasLearnedSkill(200)) {
        anCap[1] = 320;
    } else if (HasLearnedSkill(31)) {
        anCap[1] = 255;
    }
    anCap[2] = HasLearnedSkill(204) ? 320 : HasLearnedSkill(39) ? 255 : anCap[2];
    anCap[3] = HasLearnedSkill(208) ? 320 : HasLearnedSkill(47) ? 255 : anCap[3];
    uint16_t awMastery[4];
    // The four values stay in use below: the third also sets the speed penalty of an affect.
    std::memcpy(awMastery, pbyRecord + 132, sizeof(awMastery));
    for (int i = 0; i < 4; ++i) {
        w.Set(65753 + 3 * i, Format(sz, "%3d/%3d", awMastery[i], anCap[i]));
    }

    // Experience bar: quarter lamps, then ten bars over the current quarter.
    const int64_t nSpan = pTable[nLevel + 1] - pTable[nLevel];
    // Experience is taken relative to the level's start. Example with span 20,000,000 and
    // 7,300,000 gained: the quarter is 5,000,000, the amount lies in quarter 2, one lamp lights
    // and 2,300,000 remain. With bars of 500,000, four are full, the fifth holds 300,000 and the
    // rest are empty.
    int64_t nCurrent = nExperience - pTable[nLevel];
    const int64_t nQuarter = static_cast<int32_t>(nSpan / 4);
    const int32_t nQuarters = GetExperienceQuarters(nCurrent, nSpan);
    for (int i = 0; i < 3; ++i) {
        // Three lamps suffice for four quarters: a lamp marks a finished quarter, and the one in
        // progress is shown by the ten bars.
        w.Frame(65637 + i, i < nQuarters - 1 ? 1 : 0);
    }
    nCurrent -= (nQuarters - 1) * nQuarter;
    const auto nTenth = static_cast<int64_t>(static_cast<double>(nQuarter) * 0.1);
    for (int i = 0; i < 10; ++i) {
        auto* pBar = w.As<SProgressBar>(65655 + i);
        if (nCurrent > nTenth) {
            nCurrent -= nTenth;
            SetBar(pBar, int32_t(nTenth), int32_t(nTenth));
        } else {
            SetBar(pBar, int32_t(nTenth), int32_t(nCurrent));
            nCurrent = 0;
        }
    }
    if (nFace < kMonsterFaceCode) {
        // Player faces decide the class, so the record is overwritten from the face code; monster
        // faces carry no class and leave the recorded one.
        rRecord.m_nClass = static_cast<int8_t>(GetClassOfFaceCode(nFace));
    }
    // Read after the correction above, so the grids and labels below follow the face. The clamp
    // keeps the index into the label table valid.
    const int32_t nShownClass = std::clamp<int32_t>(rRecord.m_nClass, 0, 3);

    // Skill grids.
    if ((nFlags & kFlagKeepSkillGrids) == 0) {
        for (int i = 0; i < 24; ++i) {
            // Each class owns a block of 24 codes and bit i of the mask is its skill i: class 2,
            // bit 5 is code 5053. The second mask works alike with blocks of 12 from 5400.
            RefreshSkillCell(w.As<SGridControl>(65574 + i), (rRecord.m_dwLearnedMask >> i) & 1u,
                             nShownClass * 24 + 5000 + i);
        }
        for (int i = 0; i < 12; ++i) {
            RefreshSkillCell(w.As<SGridControl>(94208 + i), (rRecord.m_dwLearnedMask2 >> i) & 1u,
                             nShownClass * 12 + 5400 + i);
        }
        // The top eight mask bits are codes 5096 to 5103 for whichever class. They share one grid
        // of four columns and two rows, so cells are replaced singly; RefreshSkillCell would clear
        // the whole grid. Bit 29 (i = 5) lands in column 1, row 1.
        if (auto* pExtra = w.As<SGridControl>(65598)) {
            for (int i = 0; i < 8; ++i) {
                const int32_t nColumn = i % 4;
                const int32_t nRow = i / 4;
                const bool bLearned = ((rRecord.m_dwLearnedMask >> (24 + i)) & 1u) != 0;
                SGridControlItem* pShown = pExtra->PickItemAt(nColumn, nRow);
                if (bLearned && pShown != nullptr && pShown->GetItemCode() == 5096 + i) {
                    continue;
                }
                SGridControlItem* pTaken = pExtra->TakeItemAt(nColumn, nRow);
                if (bLearned) {
                    auto* pItem = new SGridControlItem(nullptr, new ItemSlot{int16_t(5096 + i), {}}, 0.0f, 0.0f, 1);
                    if (pExtra->PlaceItem(pItem, nColumn, nRow) == 0) {
                        delete pItem;
                    }
                }
                // A drag of the removed item must end before the delete, or the cursor would keep
                // a pointer to freed memory.
                if (pTaken != nullptr && g_pCursor != nullptr && g_pCursor->m_pCarried == pTaken) {
                    g_pCursor->EndDrag();
                }
                delete pTaken;
            }
        }
    }

    // Class-dependent controls and labels.
    static constexpr int32_t kClassControls[] = {1923, 1924, 1925, 1157};
    for (int32_t nId : kClassControls) {
        w.Visible(nId, nShownClass != 0 ? 1 : 0);
        // Class 0 has no frame in these controls, so they are hidden for it and the frames count
        // from class 1.
        if (nShownClass != 0) {
            w.Frame(nId, nShownClass - 1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        w.Set(65755 + 3 * i, GetStringById(242 + 4 * nShownClass + i, ""));
    }
    // First string id of three per class. The last class does not continue the regular step of
    // three, which is why this is a table and not a formula.
    static constexpr int32_t kClassLabelFirst[] = {107, 110, 113, 133};
    for (int i = 0; i < 3; ++i) {
        w.Set(65570 + i, GetStringById(kClassLabelFirst[nShownClass] + i, ""));
    }

    // Combat values.
    Format(sz, "%d", rRecord.m_nSkill79Value);
    w.Set(65733, sz);
    w.Set(67770, sz);
    // The slot is checked before it indexes the bar; an invalid slot or an undecodable byte gives
    // -1 and shows 0.
    const int32_t nSelected = rManager.m_bySkillBarSlot < kSkillBarSlots
                                  ? DecodeSkillBarByte(rManager.m_abySkillBar[rManager.m_bySkillBarSlot])
                                  : -1;
    if (nSelected < 0) {
        Format(sz, "%d", 0);
        w.Set(65735, sz);
        w.Set(67772, sz);
    } else {
        int32_t nSky = g_nSkyState == 3 ? 2 : g_nSkyState;
        if (pHuman != nullptr) {
            const int32_t nTileX = static_cast<int32_t>(pHuman->m_fX / kWorldUnitsPerTile);
            const int32_t nTileY = static_cast<int32_t>(pHuman->m_fZ / kWorldUnitsPerTile);
            // Inside tiles 27 to 30 by 21 to 24, bounds included, the sky counts as state 2
            // whatever it really is. At 128 units a tile this is x from 3456 up to 3968 and z from
            // 2688 up to 3200.
            if (nTileX >= 27 && nTileX <= 30 && nTileY >= 21 && nTileY <= 24) {
                nSky = 2;
            }
        }
        int32_t nFirstItem = 0;
        if (rManager.m_bySelectedCharacter < kCharacterSlotRecords) {
            ItemSlot first{};
            // The list is raw bytes with 160 per character from offset 272, so character 2 starts
            // at 592. An index out of range keeps item code 0.
            std::memcpy(&first, rManager.m_abyCharacterList + 272 + 160 * rManager.m_bySelectedCharacter,
                        sizeof(first));
            nFirstItem = first.m_nItemCode;
        }
        const int32_t nValue = GetSkillValue(nSelected, rRecord, nSky, ComputeWeaponAttack(), nFirstItem);
        // GetSkillValue can be negative; the panel shows the magnitude.
        Format(sz, "%d", nValue < 0 ? -nValue : nValue);
        w.Set(65735, sz);
        w.Set(67772, sz);
        w.SetColour(65735, 0xffbbbbff);
        w.SetColour(67772, 0xffbbbbff);
    }
    if (pHuman != nullptr) {
        // Must run before m_fMoveSpeed is read, here and again for control 67775.
        pHuman->UpdateMoveSpeed();
        w.Set(65737, Format(sz, "%d", int32_t(pHuman->m_fMoveSpeed)));
    }
    Format(sz, "%d", static_cast<int32_t>(GetMsgU32(pbyRecord, 96)));
    w.Set(65739, sz);
    w.Set(67771, sz);

    int32_t nBonus = 0;
    if (pHuman != nullptr) {
        const uint32_t uMask = rRecord.m_dwLearnedMask;
        switch (pHuman->m_nModelType) {
        case 26:
            nBonus = pHuman->m_asPart[0] == 0 ? ((uMask >> 17) & 1u ? 20 : 10) : 0;
            break;
        case 33:
            nBonus = (uMask >> 21) & 1u ? 40 : 20;
            break;
        case 40:
            nBonus = 20;
            break;
        case 63:
            nBonus = 30;
            break;
        default:
            break;
        }
    }
    // Example: a stat of 250 adds 50, ability 10 and bonus 20 make 180%. Affect 7 with a mastery
    // of 100 takes off 20, affect 1 another 30, leaving 130%.
    int32_t nSpeed = 100 + rRecord.m_anStat[2] / 5 + GetCharacterAbility(rRecord, 26) + nBonus;
    if (pHuman != nullptr && pHuman->m_bAffect7 != 0) {
        nSpeed -= awMastery[2] / 10 + 10;
    }
    if (pHuman != nullptr && pHuman->m_bAffect1 != 0) {
        nSpeed -= 30;
    }
    Format(sz, "%d%%", nSpeed);
    w.Set(65741, sz);
    w.Set(67773, sz);
    // Four tenths of a percent per unit, split by integer arithmetic: 37 gives 148, shown as
    // 14.8%.
    const int32_t nChance = rRecord.m_byAttackChance2 * 4;
    Format(sz, "%d.%d%%", nChance / 10, nChance % 10);
    w.Set(65743, sz);
    w.Set(67774, sz);
    static constexpr int kSignedBytes[] = {1320, 1321, 1318, 1319};
    for (int i = 0; i < 4; ++i) {
        // The cast to int8_t lets a byte such as 0xFB show as -5 instead of 251.
        w.Set(65745 + 2 * i, Format(sz, "%d", int32_t(int8_t(pbyRecord[kSignedBytes[i]]))));
    }
    const int32_t n56 = GetCharacterAbility(rRecord, 56);
    const int32_t n57 = GetCharacterAbility(rRecord, 57);
    w.Set(67779, Format(sz, "%d.%d%%", n56 / 10, n56 % 10));
    w.Set(67780, Format(sz, "%d.%d%%", n57 / 10, n57 % 10));
    w.Set(67781, Format(sz, "+%d%%", GetCharacterAbility(rRecord, 114)));
    w.Set(67782, Format(sz, "%d", GetCharacterAbility(rRecord, 127)));
    w.Set(67783, Format(sz, "%d", GetCharacterAbility(rRecord, 41)));
    if (pHuman != nullptr) {
        w.Set(67775, Format(sz, "%d", int32_t(pHuman->m_fMoveSpeed)));
    }
    w.Set(67784, Format(sz, "%d", GetCharacterAbility(rRecord, 40)));
    w.Set(67785, Format(sz, "%d", GetCharacterAbility(rRecord, 44)));
    w.Set(67786, "0");
    RefreshCashHonorLabels();
    w.Set(3000071, szName);

    // Registration notice.
    const int nEvent = GetEventHourState();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int nMinute = local.tm_min;
    // The double modulo keeps the minute in 0 to 59 for negative offsets too: minute 2 with offset
    // -5 becomes 57, and minute 57 with offset 5 becomes 2, which is inside the five open minutes.
    const bool bOpen = g_bEventScheduleKnown ? nEvent == 1 && ((nMinute + g_nEventMinuteOffset) % 60 + 60) % 60 < 5
                                             : !(nEvent == -1 && nMinute < 5);
    if (bOpen) {
        w.Set(90632, GetStringById(1944, "Registro aberto."));
        w.SetColour(90632, 0xffffff00);
    } else {
        w.Set(90632, GetStringById(1943, "Registro fechado"));
    }

    // Affects.
    for (int i = 0; i < kAffectSlots; ++i) {
        // The affect code is in the upper byte of the slot value, so the shift drops the lower
        // one.
        const int32_t nCode = pHuman != nullptr ? pHuman->m_asAffect[i] >> 8 : 0;
        w.Set(1328 + i, nCode < kAffectCodeLimit ? GetAffectName(nCode) : " ");
    }
    const bool bIconPanel = w.Find(kAffectIconPanel) != nullptr;
    for (int i = 0; i < kAffectSlots && pHuman != nullptr; ++i) {
        const HumanAffectTimer& rSlot = pHuman->m_aAffectTime[i];
        // An empty slot hides its name and, if the layout has the icon panel, its icon, and
        // forgets the start time.
        if (rSlot.m_nType <= 0) {
            w.Visible(1328 + i, 0);
            if (bIconPanel) {
                w.Visible(90400 + i, 0);
                m_aAffectStartTime[i] = 0;
            }
            continue;
        }
        if (i == 0) {
            w.SetColour(90432, GetAffectValueColour(rSlot.m_nTime));
        }
        if (bIconPanel) {
            w.Frame(90400 + i, rSlot.m_nType < kAffectIconLimit ? GetAffectIconFrame(rSlot.m_nType) : 0);
            if (SControl* pIcon = w.Find(90400 + i); pIcon != nullptr && pIcon->GetSpriteDesc() != nullptr) {
                pIcon->GetSpriteDesc()->m_nListIndex = kAffectIconPictureSet;
            }
        }
    }
    if (SText* pGold = w.Text(kInventoryGoldTextId)) {
        Format(sz, "%10d", rManager.m_nLoginValue);
        pGold->m_byNumberMode = kNumberModeGrouped;
        // Right-aligned against the inventory's edge, whatever the amount's width.
        PlaceInventoryGoldText(*this, sz);
        w.Set(812, sz);
    }

    // The equipment-slot-15 item panel.
    if (pHuman == nullptr || pHuman->m_pCloakModel == nullptr || pHuman->m_sCloakTexture == 19) {
        w.Visible(65768, 0);
    } else {
        int32_t nForm = pHuman->m_sCloakTexture;
        // For face codes 3503 to 3506 form 2 is swapped for 33 before the frame is looked up, so
        // these faces get a different picture.
        if (pHuman->m_sFaceCode2 >= 3503 && pHuman->m_sFaceCode2 <= 3506 && nForm == 2) {
            nForm = 33;
        }
        w.Frame(65768, BackPieceBaseTexture(nForm));
        const ItemSlot& rCloak = rRecord.m_aEquipment[kCloakSlot];
        w.Set(65772, GetItemDef(rCloak.m_nItemCode).m_szName);
        w.Set(65773, Format(sz, "%s %d", GetStringById(80, ""), GetItemAbility(rCloak, 3)));
        w.Set(65774, Format(sz, "%s %d", GetStringById(81, ""), GetItemAbility(rCloak, 4)));
        w.Visible(65768, 1);
    }

    // The mount's status detail button.
    if (auto* pButton = w.As<SButton>(298)) {
        bool bMount = false;
        if (pHuman != nullptr && pHuman->m_bMounted == 1) {
            const int32_t nMount = pHuman->m_sMountModelNumber;
            // Models 31, 39 and 40 qualify outright, model 20 only while its first part is not 7.
            // For others the button is disabled and its selected state left alone.
            bMount = nMount == 31 || nMount == 40 || nMount == 39 || (nMount == 20 && pHuman->m_asMountPart[0] != 7);
        }
        pButton->SetEnabled(bMount ? 1 : 0);
        if (bMount) {
            pButton->SetSelected(g_bStatusDetail);
        }
    }
}
