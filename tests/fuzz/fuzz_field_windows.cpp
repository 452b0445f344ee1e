// The field's small windows fed random bodies: byte 0 picks the quest notice (839), quest text (53040),
// teleport list (3986), sparring report (3988), OX quiz (3989), loot notice (4035) or a line of
// "UI\PotalPos.txt"; the rest is the message (its size field kept within the bytes given, as the receive
// layer guarantees) or the line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_hunt_stats.h"
#include "field/field_ox_quiz.h"
#include "field/field_quest_notice.h"
#include "field/field_scene.h"
#include "field/field_sparring.h"
#include "field/field_teleport_list.h"
#include "field/field_text_tables.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_field_windows.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// The order must match the switch in LLVMFuzzerTestOneInput and the pick numbers in the seeds:
// entry 0 goes to case 0, and entry 5 goes to the default.
constexpr uint16_t kTypes[6] = {kMsgQuestNotice,    kMsgQuestText, kMsgTeleportList,
                                kMsgSparringResult, kMsgOxQuiz,    kMsgLootNotice};
constexpr int kPortalLinePick = 6;
constexpr int kPicks = 7;

// The id is set before the control joins the container, so later lookups by id can find it. The
// typed pointer is returned so that BuildWindows can also store it in a scene field.
template <class T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

SText* NewText() {
    return new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
}

SListBox* NewList() {
    return new SListBox(-1, 200, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
}

// Creates the controls that the handlers fill and that the checks afterwards look up by id. The
// lookups use the dynamic_cast result without a null test, so the teleport list and every reward
// grid must be added here.
void BuildWindows(KXFieldScene& rScene) {
    Add(rScene, NewText(), kQuestNameTextId);
    Add(rScene, NewList(), kQuestWindowListId);
    Add(rScene, NewList(), kQuestTrackerListId);
    for (int32_t nId : kQuestRewardGridIds) {
        // A grid of 3 by 2 has six cells, the same number as the item limit checked after the
        // handler.
        Add(rScene, new SGridControl(-1, 3, 2, 0, 0, 70, 105, 0), nId);
    }
    // The ids run against the index: slot 0 takes 177555 and slot 1 takes 177554.
    rScene.m_apQuestNoticeAmountTexts[0] = Add(rScene, NewText(), 177555);
    rScene.m_apQuestNoticeAmountTexts[1] = Add(rScene, NewText(), 177554);
    Add(rScene, new SPanel(-1, 0, 0, 400, 300, 0, 4), kTeleportWindowId);
    Add(rScene, NewList(), kTeleportListId);
    Add(rScene, NewText(), kTeleportTitleId);
    rScene.m_pNoticeList = Add(rScene, NewList(), 65944);
    rScene.BuildSparringWindow();
    rScene.BuildOxQuizWindow();
    rScene.BuildHuntStatsWindow();
}

void CheckTerminated(const char* sz, size_t uSize) {
    // strnlen returns uSize when there is no zero in the buffer, so equality already means an
    // unterminated text.
    if (strnlen(sz, uSize) >= uSize) {
        __builtin_trap();
    }
}

void FuzzPortalLine(const uint8_t* pData, size_t uSize) {
    char szLine[256] = {};
    // At most 255 bytes are copied into the zeroed buffer, so the last byte stays zero and the
    // line is terminated even for a longer input. An input of just the pick byte gives an empty
    // line.
    std::memcpy(szLine, pData, std::min<size_t>(uSize, sizeof(szLine) - 1));
    // Left uninitialised, so the checks below depend on SplitPortalLine terminating all three,
    // even for a line with missing parts. One size is passed for the three buffers, so they must
    // stay equally large.
    char szTag[128], szName[128], szPosition[128];
    SplitPortalLine(szLine, szTag, szName, szPosition, sizeof(szTag));
    CheckTerminated(szTag, sizeof(szTag));
    CheckTerminated(szName, sizeof(szName));
    CheckTerminated(szPosition, sizeof(szPosition));
    if (CountWholeCharacters(szLine, 40) > 40) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    if (uSize < 1) {
        return 0;
    }
    const int nPick = pData[0] % kPicks;
    // Leaves before the header test and the scene, because a portal line is plain text and may be
    // shorter than a message header.
    if (nPick == kPortalLinePick) {
        FuzzPortalLine(pData + 1, uSize - 1);
        return 0;
    }
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(v.data(), kTypes[nPick]);
    // A claim larger than the body is cut to the body's length; a smaller claim is kept, so
    // handlers also meet messages that declare less than they carry.
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }

    auto* pScene = new KXFieldScene();
    // Kept so that the global can be put back at the end; otherwise it would point at the deleted
    // scene when the next input starts.
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    BuildWindows(*pScene);
    // These totals are global and would carry over from one input to the next. Both start at zero
    // with the panel active, which the loot case needs when it expects the two gold totals to be
    // equal.
    g_HuntStatsCharacter = HuntStats{};
    g_HuntStatsPanel = HuntStats{};
    g_HuntStatsPanel.m_byActive = 1;

    const std::vector<uint8_t> vBefore = v;
    switch (nPick) {
    case 0:
        pScene->OnReceiveQuestNotice(v.data());
        break;
    case 1:
        pScene->OnReceiveQuestText(v.data());
        CheckTerminated(g_szQuestAcceptText, sizeof(g_szQuestAcceptText));
        CheckTerminated(g_szQuestFinishText, sizeof(g_szQuestFinishText));
        break;
    case 2:
        pScene->OnReceiveTeleportList(v.data());
        // Runs straight after the handler, so it works with whatever list the message left,
        // including an empty or refused one.
        RequestTeleport(pScene);
        break;
    case 3:
        pScene->OnReceiveSparringResult(v.data());
        break;
    case 4:
        pScene->OnReceiveOxQuiz(v.data());
        // The limit counts bytes, not characters: a two-byte character takes two of the 40.
        for (SText* pLine : pScene->m_apOxQuizLines) {
            if (std::strlen(pLine->GetText()) > 40) {
                __builtin_trap();
            }
        }
        break;
    // This is pick 5, the loot notice; pick 6 has already returned above.
    default:
        pScene->OnReceiveLootNotice(v.data());
        if (g_HuntStatsCharacter.m_nGold < 0 || g_HuntStatsCharacter.m_nItems < 0 ||
            g_HuntStatsCharacter.m_nGold != g_HuntStatsPanel.m_nGold) {
            __builtin_trap();
        }
        break;
    }
    if (v != vBefore) {
        __builtin_trap();
    }
    auto* pList = dynamic_cast<SListBox*>(pScene->m_pControlContainer->FindControl(kTeleportListId));
    if (pList->GetItemCount() > kTeleportMaxDestinations) {
        __builtin_trap();
    }
    for (int32_t nId : kQuestRewardGridIds) {
        auto* pGrid = dynamic_cast<SGridControl*>(pScene->m_pControlContainer->FindControl(nId));
        if (pGrid->m_nItemCount < 0 || pGrid->m_nItemCount > 6) {
            __builtin_trap();
        }
    }
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Puts the pick in front of the body, the layout the target reads. Picks below 7 pass through
    // the modulo unchanged.
    auto Add = [&](const std::string& strName, uint8_t byPick, const std::vector<uint8_t>& vBody) {
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), vBody.begin(), vBody.end());
        sink.Add(strName, v);
    };
    sampledata::SampleQuestNotice notice;
    notice.strName = "Wolves";
    notice.vMonsters = {{"Wolf", 3, 10}, {std::string(16, 'M'), 1, 2}};
    // The empty pair sits between two real rewards, so a handler has to cope with a gap and not
    // just with a short list.
    notice.vRewards[0] = {{11, 5}, {0, 0}, {12, 1}};
    notice.vRewards[1] = {{14, 1}};
    notice.nAmount32 = 1234567;
    notice.nAmount64 = INT64_MIN;
    Add("quest_notice", 0, sampledata::BuildQuestNoticeMessage(notice));
    Add("quest_text", 1, sampledata::BuildQuestTextMessage("Talk", std::string(256, 'f')));
    Add("teleport_list", 2,
        sampledata::BuildTeleportListMessage(7, 3, "Gates",
                                             {{"Town", 0, 0, 0},
                                              {"<PK>", 1500, 5, 0},
                                              {"\xA1\xEF"
                                               "S",
                                               -1, 0, 9}}));
    // The second argument is 3 beside three destinations in the seed above; here it is 11 with
    // none, so the count and the entries disagree.
    Add("teleport_list_eleven", 2, sampledata::BuildTeleportListMessage(7, 11, "", {}));
    Add("sparring_running", 3, sampledata::BuildSparringResultMessage({1, 42, 12000, 285, 310, 60, 7, 950, 800, 12}));
    Add("sparring_final", 3, sampledata::BuildSparringResultMessage({2, 60, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    Add("sparring_hide", 3, sampledata::BuildSparringResultMessage({0}));
    // After 39 single bytes the two-byte pair would end at byte 41, so a line within 40 bytes has
    // to stop before it or split it. The literal is broken before "c" because c is a hex digit and
    // would otherwise extend the \xE3 escape.
    Add("quiz", 4,
        sampledata::BuildOxQuizMessage(1, 3, 10, 25,
                                       std::string(39, 'b') + "\xC4\xE3"
                                                              "c"));
    // 128 bytes without a break would need three full lines of 40 and one of 8.
    Add("quiz_full", 4, sampledata::BuildOxQuizMessage(1, 3, 10, 25, std::string(128, 'x')));
    Add("loot_gold", 5, sampledata::BuildLootNoticeMessage(0, 1500, 0, 0));
    Add("loot_item", 5, sampledata::BuildLootNoticeMessage(1, 0, 5, 3));
    Add("loot_lost", 5, sampledata::BuildLootNoticeMessage(2, 0, 9999, 0));
    for (const std::string& strLine : sampledata::SamplePortalLines()) {
        // The 6 has to follow kPortalLinePick.
        Add("portal_line_" + std::to_string(strLine.size()), 6, std::vector<uint8_t>(strLine.begin(), strLine.end()));
    }
}
