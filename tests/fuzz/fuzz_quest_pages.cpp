// The quest and notice windows' files fed random bytes (w11-quest): byte 0 picks a quest subject file
// (filled when the window opens), a quest content file (byte 1 the subject row whose 20-line page is shown)
// or "notice.txt" (the notice button); the rest is the file. A subject list keeps at most 100 rows, a
// content page at most 20 and the notice list at most 100.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_field_start.h"
#include "sampledata/sample_quest_windows.h"
#include "sampledata/sample_scenes.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

// Each input becomes a game file, which the field scene's quest window handler reads in answer to
// a simulated control event; the list it should fill is then checked. The scene is a bare one,
// made anew for every input with only the panels and lists used here, while the object manager is
// shared by all runs. The file has to be written before the event is sent. Seeds follow the same
// layout: pick, row, file bytes.
constexpr int kPicks = 3;

SListBox* AddList(KXFieldScene& rScene, int32_t nId) {
    auto* p = new SListBox(-1, 1000, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

void AddPanel(KXFieldScene& rScene, int32_t nId) {
    auto* p = new SPanel(-1, 0, 0, 200, 100, 0, 4);
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    p->SetVisible(0);
}

// An empty list passes, since a file of random bytes need not yield a row; every row that does
// exist must have a text.
void Check(SListBox* p, int nMostRows) {
    if (p->GetItemCount() > nMostRows) {
        __builtin_trap();
    }
    for (int i = 0; i < p->GetItemCount(); ++i) {
        if (p->GetItem(i)->GetText() == nullptr) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // Made on the first call and never deleted, so later inputs reuse it.
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    qelfuzz::EnterGameFolder();
    // Both leading bytes are required even for picks that ignore the row. An input of exactly two
    // bytes tests an empty file.
    if (uSize < 2) {
        return 0;
    }
    const int nPick = pData[0] % kPicks;
    // Deliberately not limited to the rows of the list: any value from 0 to 255 reaches the
    // handler, as the seed with row 200 does.
    const int32_t nRow = pData[1];
    const char* szFile = nPick == 0 ? kQuestFiles[0].szFileName : nPick == 1 ? "UI\\QuestContents.txt" : "notice.txt";
    qelfuzz::WriteGameFile(szFile, pData + 2, uSize - 2);

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    AddPanel(*pScene, kQuestWindowId);
    SListBox* pSubjects = AddList(*pScene, kQuestSubjectListIds[0]);
    SListBox* pContents = AddList(*pScene, kQuestDetailListIds[0]);
    AddPanel(*pScene, 669);
    SListBox* pNotice = AddList(*pScene, 670);
    int32_t nResult = 0;
    switch (nPick) {
    case 0:
        pScene->OnQuestWindowControl(65793, 0, &nResult);
        Check(pSubjects, 100);
        break;
    case 1:
        pScene->OnQuestWindowControl(kQuestSubjectListIds[0], nRow, &nResult);
        Check(pContents, 20);
        break;
    default:
        pScene->OnQuestWindowControl(kQuestHudButtonId, 0, &nResult);
        Check(pNotice, 100);
        break;
    }
    // The lists were handed to the scene's container, so they are checked before this point. The
    // scene is still the current one while it is destroyed; the earlier pointer returns
    // afterwards.
    delete pScene;
    g_pCurrentScene = pOld;
    // Otherwise a later input with another pick would still find this one's file in the folder.
    qelfuzz::RemoveGameFile(szFile);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byPick, uint8_t byRow, const std::string& strFile) {
        std::vector<uint8_t> v{byPick, byRow};
        v.insert(v.end(), strFile.begin(), strFile.end());
        sink.Add(strName, v);
    };
    // The last line is plain text not made by QuestLine, so an irregular line follows two regular
    // ones.
    Add("subjects", 0, 0,
        sampledata::QuestLine(1, 0xFFFFFF, "Meet the guard at the gate") +
            sampledata::QuestLine(351, 0xFFAAAA, "The second road") + "no level here\r\n");
    Add("contents_first_row", 1, 0, sampledata::BuildQuestContentsText(1, 7, 7));
    Add("contents_short_last_row", 1, 6, sampledata::BuildQuestContentsText(1, 7, 7));
    Add("contents_past_the_end", 1, 200, sampledata::BuildQuestContentsText(2, 2, 20));
    Add("hell_store_pages", 1, 3, sampledata::BuildHellStorePagesText());
    Add("notice", 2, 0, sampledata::BuildNoticeText());
}
