// The mercenary list, the out plates, the gold and quest figures, the skill numbers and the reply notices.
#include "mercenaries/mercenary_list.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kBody = 0xFFF2EEE6;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kInformation = 0xFF9CD8FF;
constexpr uint32_t kPlateBar = 0xFFC0463C;
constexpr uint32_t kTalkPanelMs = 2000;
// ShowTalkReply accepts details 0..13 against this count, so the talk lines it reads are listed
// texts 4719 to 4732.
constexpr int32_t kTalkLines = 14;

// What a plate shows now; its texts are set again only when one of the three changes.
struct PlateCache {
    // -1 marks an empty plate. It equals no mercenary number, so the next mercenary shown on the
    // plate gets its texts set.
    int32_t m_nMercenary = -1;
    int32_t m_nLevel = 0;
    char m_szName[kMercenaryNameFieldBytes] = {};
};
// Indexed by plate number, not by mercenary. Plates close up when a mercenary leaves, so one plate
// can pass from one mercenary to another, which is why the number is cached along with the level
// and the name.
PlateCache s_aPlates[kMercenaryOutSlots];

std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

std::string Numbered(int32_t nId, const char* szDefault, auto... args) {
    return FormatMercenaryText(GetStringById(nId, szDefault), szDefault, args...);
}

// The plate's children in the order the window build added them (each new child goes first).
struct PlateParts {
    SText* pName = nullptr;
    SText* pLevel = nullptr;
    SPanel* pFill = nullptr;
};

// Tells the children apart by type and position alone, so adding, removing or reordering children
// in the plate's build changes what is found here. A part that is not found stays null, and
// RefreshPlate tests each one before using it.
PlateParts FindPlateParts(SControl* pPlate) {
    PlateParts parts;
    int nPanels = 0;
    for (TreeNode* p = pPlate->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        // The first text found fills pLevel and a later one goes to pName.
        if (auto* pText = dynamic_cast<SText*>(p)) {
            // The level text was added after the name text, so it comes first.
            (parts.pLevel == nullptr ? parts.pLevel : parts.pName) = pText;
        } else if (auto* pPanel = dynamic_cast<SPanel*>(p); pPanel != nullptr && dynamic_cast<SButton*>(p) == nullptr) {
            // The fill is the second plain panel met. Buttons are left out of the count because
            // they pass the SPanel cast as well.
            if (++nPanels == 2) {
                parts.pFill = pPanel;
            }
        }
    }
    return parts;
}

// The q-th out slot in use that names a mercenary 0..5, else null.
const MercenaryOutSlot* FindPlateSlot(int32_t nPlate) {
    // Without received state, or with the mercenary part switched off, each plate finds no slot
    // and RefreshPlate hides it.
    if (!g_MercenaryState.m_bReceived || !g_MercenaryFlags.m_bMercenaryPart) {
        return nullptr;
    }
    int32_t nSeen = 0;
    for (const MercenaryOutSlot& r : g_MercenaryState.m_Message.m_aOutSlots) {
        // The count stands last in the condition, so it moves only for slots that passed the other
        // tests. With slots 0 and 2 in use and slot 1 free, plate 0 gets slot 0 and plate 1 gets
        // slot 2, which leaves no gap on screen.
        if (r.m_nInUse != 0 && r.m_nMercenary >= 0 && r.m_nMercenary < kMercenaryCount && nSeen++ == nPlate) {
            return &r;
        }
    }
    return nullptr;
}

// Called for each plate by RefreshOutPlates. Visibility and texts are touched only when they
// differ from what is shown, while the health bar is set each time because the cache does not hold
// the health.
void RefreshPlate(int32_t nPlate, SControl* pPlate) {
    PlateCache& c = s_aPlates[nPlate];
    const MercenaryOutSlot* pSlot = FindPlateSlot(nPlate);
    const int32_t nShow = pSlot != nullptr ? 1 : 0;
    if (pPlate->IsVisible() != nShow) {
        pPlate->SetVisible(nShow);
    }
    if (pSlot == nullptr) {
        // Forgetting the mercenary makes the texts be set again when the plate comes back, even
        // for the same one.
        c.m_nMercenary = -1;
        return;
    }
    const int32_t m = pSlot->m_nMercenary;
    const MercenaryEntry& e = GetMercenaryState()->m_aEntries[m];
    char szName[kMercenaryNameFieldBytes];
    // The cache compares the custom name, which may be empty. The text shown comes from
    // GetMercenaryDisplayName, whose fallback depends only on the mercenary number, so number and
    // custom name together detect a changed display name.
    CutTextAtCharacter(szName, sizeof(szName), GetMercenaryState()->m_aszNames[m], kMercenaryCustomNameBytes - 1);
    const PlateParts parts = FindPlateParts(pPlate);
    if (c.m_nMercenary != m || c.m_nLevel != e.m_wLevel || std::strcmp(c.m_szName, szName) != 0) {
        c.m_nMercenary = m;
        c.m_nLevel = e.m_wLevel;
        std::memcpy(c.m_szName, szName, sizeof(c.m_szName));
        if (parts.pName != nullptr) {
            parts.pName->SetTextColor(kMercenarySuccessColour);
            parts.pName->SetText(GetMercenaryDisplayName(m).c_str(), 0);
        }
        if (parts.pLevel != nullptr) {
            parts.pLevel->SetText(Listed(4333, int32_t(e.m_wLevel)).c_str(), 0);
        }
    }
    if (parts.pFill != nullptr) {
        // The percentage is clamped so that the bar can neither turn negative nor outgrow its
        // plate: 45 gives 0.45 and a bar 72 of 160 design units wide, while 130 gives the full
        // 160.
        const float f = std::clamp(float(pSlot->m_nHealthPercent) / 100.0f, 0.0f, 1.0f);
        parts.pFill->SetSize(ScaleMercenaryX(160) * f, ScaleMercenaryY(6));
        parts.pFill->m_Sprite.m_dwColor = kPlateBar;
    }
}

// Details 2 to 5 have their own reason. The default takes the rest, so an unknown detail still
// yields a readable text.
const char* GearRefusalText(int32_t nDetail) {
    switch (nDetail) {
    case 2:
        return GetStringById(4868, "That item does not fit this slot");
    case 3:
        return GetStringById(4869, "That item is not for this mercenary's class");
    case 4:
        return GetStringById(4870, "That item's level is too high for this mercenary");
    case 5:
        return GetStringById(4871, "Mercenary gear is not open yet");
    default:
        return GetStringById(4867, "That slot or bag item cannot be used");
    }
}

// Serves both synthesis outcomes, with the text id chosen by the caller. Bit 1 of the flags
// appends listed text 4416; bit 2 is read by the caller and has no effect here.
std::string DollResultText(int32_t nId, int32_t nDoll, int32_t nFlags) {
    std::string str = Listed(nId, GetDollName(nDoll).c_str(), GetDollTier(nDoll));
    if ((nFlags & 1) != 0) {
        str += GetListedText(4416);
    }
    return str;
}

// The talk reply: the doll's line, also on the scene's message panel while the window is hidden.
void ShowTalkReply(int32_t nDetail) {
    const MercenaryBlock& b = *GetMercenaryState();
    // The detail comes from the reply and is added to a text id below, so it is bounded first. A
    // doll byte of 0 means that no doll is out and there is nobody to speak.
    if (nDetail < 0 || nDetail >= kTalkLines || b.m_byDollOut == 0) {
        return;
    }
    // The byte holds the doll number plus one, and shiny dolls are numbered from 100. A byte of 8
    // means doll 7, or 107 when the shiny byte is set.
    const int32_t nDoll = int32_t(b.m_byDollOut) - 1 + (b.m_byDollOutShiny != 0 ? 100 : 0);
    const std::string str = Listed(4718, GetDollName(nDoll).c_str(), GetListedText(4719 + nDetail));
    ShowMercenaryNotice(str.c_str(), kInformation);
    if (!IsMercenaryWindowShown() && g_pCurrentScene != nullptr && g_pCurrentScene->GetMessagePanel() != nullptr) {
        SMessagePanel* pPanel = g_pCurrentScene->GetMessagePanel();
        pPanel->ShowMessage(str.c_str(), kTalkPanelMs);
        pPanel->Show(1, 1);
    }
}

} // namespace

int64_t GetCarriedGold() {
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    uint32_t dwGold = 0;
    // The gold is read as four raw bytes at offset 24 of the own character, so this line depends
    // on that layout and must change with it. Going through an unsigned value keeps amounts above
    // 2,147,483,647 positive in the 64-bit result.
    std::memcpy(&dwGold, reinterpret_cast<const uint8_t*>(&g_pObjectManager->m_OwnCharacter) + 24, sizeof(dwGold));
    return int64_t(dwGold);
}

int32_t GetGoldRevivePrice(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return 0;
    }
    const uint32_t dwLevel = GetMercenaryState()->m_aEntries[nMercenary].m_wLevel;
    // The sum is done unsigned, where overflow wraps instead of being undefined. Level 20 at 100
    // per level with a base of 500 costs 2500.
    return int32_t(dwLevel * uint32_t(g_MercenarySettings.m_nRevivalPerLevel) +
                   uint32_t(g_MercenarySettings.m_nRevivalBase));
}

MercenaryQuestStep GetQuestStep(int32_t nQuest, int32_t nStep) {
    if (nQuest < 0 || nQuest >= kMercenaryQuestCount || nStep < 0 || nStep >= kMercenaryQuestSteps) {
        return {};
    }
    // Built once, on the first call that passes the range test, from the table type's own default
    // values.
    static const MercenaryQuestTable s_builtIn{};
    const MercenaryQuestTable& t = g_MercenaryQuestTable.m_bReceived ? g_MercenaryQuestTable : s_builtIn;
    return t.m_aSteps[nQuest][nStep];
}

// Both numbers grow in a straight line with the level, as level x step + base. The effect kind
// then decides how they are split or rescaled to suit the placeholders of the skill's text.
void GetSkillNumbers(const MercenarySkillRecord& r, int32_t nLevel, int32_t (&anOut)[2]) {
    const int32_t d = nLevel * r.m_nFirstStep + r.m_nFirstBase;
    const int32_t s = nLevel * r.m_nSecondStep + r.m_nSecondBase;
    switch (r.m_byEffectKind) {
    case 3:
    case 12:
    case 13:
        // The first number is kept in tenths and shown whole, so 25 becomes 2 and the remainder is
        // dropped. The second is passed on unchanged.
        anOut[0] = d / 10;
        anOut[1] = s;
        break;
    case 4:
        // The stand-up time from a 180-second base.
        anOut[0] = (100 - d) * 180 / 100;
        anOut[1] = 0;
        break;
    case 8:
    case 10:
    case 14:
        // Here the tenths are kept as a digit of their own, so 25 gives 2 and 5 for a text with a
        // decimal point. The record's second number is not used.
        anOut[0] = d / 10;
        anOut[1] = d % 10;
        break;
    default:
        anOut[0] = d;
        anOut[1] = s;
        break;
    }
}

std::string FormatMercenarySkillText(int32_t nMercenary, int32_t nSkill, int32_t nLevel) {
    int32_t an[2] = {};
    GetSkillNumbers(GetMercenarySkillRecord(nMercenary, nSkill), nLevel, an);
    // The remainders keep non-negative numbers inside the block of skill texts, four to a
    // mercenary: mercenary 2 with skill 3 reads text 4500 + 8 + 3 = 4511.
    return Listed(4500 + (nMercenary % kMercenaryCount) * 4 + (nSkill % kMercenarySkillSlots), an[0], an[1]);
}

int32_t GetMercenarySkillPoints(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return 0;
    }
    int32_t n = 0;
    for (uint8_t by : GetMercenaryState()->m_aEntries[nMercenary].m_abySkillLevels) {
        n += by;
    }
    return n;
}

// Adds, for each mercenary, a row button carrying its number and then the labels on it. Rows are
// 54 high and start 58 apart, so row 2 begins at y 184 and 4 units stay free between neighbours.
void DrawMercenaryList() {
    const int32_t nChosen = g_MercenaryWindow.m_nSelectedMercenary;
    for (int32_t i = 0; i < kMercenaryCount; ++i) {
        const float y = 68.0f + 58.0f * float(i);
        const bool bChosen = i == nChosen;
        AddActionButton(14, y, 206, 54, "", 1, i, 0, true, bChosen);
        AddFittedLabel(22, y + 5, 196, GetMercenaryDisplayName(i), bChosen ? kMercenaryTitleColour : kBody,
                       kTextAlignLeft, 40);
        AddLabel(22, y + 22, 196, GetListedText(4266 + i), kMercenaryHintColour, kTextAlignLeft, 40);
        const bool bHired = IsMercenaryHired(i);
        if (bHired) {
            AddLabel(22, y + 38, 70, Listed(4333, int32_t(GetMercenaryState()->m_aEntries[i].m_wLevel)), kLightHint,
                     kTextAlignLeft, 12);
        }
        // The order of the tests below decides which single status is shown: fallen comes before
        // out, out before merely hired, and not hired is what remains. The fallen time is asked
        // for only when the mercenary is hired.
        const int32_t nFallen = bHired ? GetFallenSecondsLeft(i) : 0;
        if (nFallen > 0) {
            // The seconds are split into minutes and seconds, so 125 is shown with 2 and 5.
            AddLabel(84, y + 38, 130, Listed(4332, nFallen / 60, nFallen % 60), kMercenaryFailureColour,
                     kTextAlignRight, 24);
        } else if (IsMercenaryOut(i)) {
            AddLabel(84, y + 38, 130, GetListedText(4329), kMercenarySuccessColour, kTextAlignRight, 24);
        } else if (bHired) {
            AddLabel(84, y + 38, 130, GetListedText(4330), kInformation, kTextAlignRight, 24);
        } else {
            AddLabel(84, y + 38, 130, GetListedText(4331), kMercenaryHintColour, kTextAlignRight, 24);
        }
    }
}

void ResetOutPlateCaches() {
    for (PlateCache& c : s_aPlates) {
        c = PlateCache{};
    }
}

void RefreshOutPlates() {
    // The plates live in the scene that built the window; once its window is gone, so may be that scene.
    if (g_MercenaryWindowControls.m_Window.Get() == nullptr || g_MercenaryWindowControls.m_pScene == nullptr ||
        g_MercenaryWindowControls.m_pScene->m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer* pContainer = g_MercenaryWindowControls.m_pScene->m_pControlContainer.get();
    for (int32_t q = 0; q < kMercenaryOutSlots; ++q) {
        // The plates are looked up by id on each refresh and no pointer is kept, so a plate that
        // is gone is simply skipped.
        SControl* pPlate = pContainer->FindControl(GetMercenaryPlateControlId(q));
        if (pPlate != nullptr) {
            RefreshPlate(q, pPlate);
        }
    }
}

// Turns one server reply into at most one notice from here and brings the window state in line
// with it. The specific codes are tested before the general result texts, because several of them
// also change state. The message must hold at least 24 bytes, since only null is checked.
void ShowMercenaryReplyNotice(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return;
    }
    int32_t c = 0;
    int32_t d = 0;
    int32_t f = 0;
    // Result code, detail and flags lie at bytes 12, 16 and 20. They are copied out because a byte
    // pointer promises no alignment for a 32-bit read.
    std::memcpy(&c, pMessage + 12, 4);
    std::memcpy(&d, pMessage + 16, 4);
    std::memcpy(&f, pMessage + 20, 4);
    if (c == 0) {
        return;
    }
    const int32_t nLast = g_nMercenaryLastAction;
    // This comes before the early return below and before the code is looked at, so the gear
    // buttons are released whether the action worked, was refused or belongs to a challenge.
    if (nLast >= 32 && nLast <= 36) {
        ReleaseGearActionBusy();
    }
    // A reply taken by the challenge code ends here and gets no second notice.
    if (OnChallengeReply(pMessage)) {
        return;
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    if (c == 32) {
        ShowMercenaryNotice(GearRefusalText(d), kMercenaryFailureColour);
    } else if (c == 33) {
        const std::string strName = d >= 0 && d < kMercenaryCount ? GetMercenaryDisplayName(d) : std::string();
        ShowMercenaryNotice(Numbered(4866, "%s was dismissed.", strName.c_str()).c_str(), kMercenarySuccessColour);
        w.m_nChosenGearSlot = -1;
    } else if (c == 15) {
        const bool bShiny = (f & 2) != 0;
        // The detail is the server's: a number past the shiny range names no doll rather than overflowing.
        const int32_t nDoll = !bShiny ? d : d <= INT32_MAX - kShinyDollOffset ? d + kShinyDollOffset : -1;
        ShowMercenaryNotice(DollResultText(bShiny ? 4483 : 4414, nDoll, f).c_str(), kMercenarySuccessColour);
        // After a success the whole selection is emptied, while the failure branch below keeps
        // slot 0, the main doll, and clears only the materials behind it.
        ClearSynthesisSlots();
        if (g_MercenaryFlags.m_bSecondGeneration) {
            w.m_nValuedMainChoice = -1;
        }
    } else if (c == 16) {
        ShowMercenaryNotice(DollResultText(4415, d, f).c_str(), kMercenaryFailureColour);
        std::fill(std::begin(g_MercenarySynthesis.m_anSlots) + 1, std::end(g_MercenarySynthesis.m_anSlots), -1);
    } else if (c == 21) {
        ShowMercenaryNotice(GetListedText(4425), kMercenarySuccessColour);
    } else if (c == 1 && nLast == 14) {
        ShowMercenaryNotice(Listed(4681, f, d).c_str(), kMercenarySuccessColour);
        g_nMercenaryLastAction = 0;
        // The overlay is closed only if it is still the one this action belongs to; another
        // overlay opened in the meantime stays.
        if (w.m_nOverlayMode == 3) {
            w.m_nOverlayMode = 0;
        }
    } else if (c == 1 && nLast == 26) {
        ShowMercenaryNotice(Listed(4816, d).c_str(), kMercenarySuccessColour);
        g_nMercenaryLastAction = 0;
    } else if (c == 1 && nLast == kMercenaryActionRename) {
        ShowMercenaryNotice(GetListedText(4706), kMercenarySuccessColour);
        g_nMercenaryLastAction = 0;
        if (w.m_nOverlayMode == 4) {
            w.m_nOverlayMode = 0;
        }
    } else if (c == 1 && nLast == kMercenaryActionTalk) {
        ShowTalkReply(d);
        g_nMercenaryLastAction = 0;
    } else if (c == 24 && d >= 1 && d <= 5) {
        ShowMercenaryNotice(GetListedText(4700 + d), kMercenaryFailureColour);
    } else if (HasMercenaryResultText(c)) {
        ShowMercenaryNotice(GetMercenaryResultText(c, d).c_str(),
                            c == kMercenaryResultDone ? kMercenarySuccessColour : kMercenaryFailureColour);
    }
}
