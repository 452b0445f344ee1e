// The scene's quest and coloured-line readers on any file: the quest level marks, the quest message of a
// level ("UI\QuestMessage.txt"), the coloured list of a class description and a page of a store description.
// Byte 0 picks the reader (and the stage), byte 1 the level or the page's first line; the rest is the file.
// Marks stay within their 500 levels, the message within its buffer, and every row comes from a line whose
// text starts with its blank, within the readers' line and row limits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/object_manager.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "fuzz/seeds/fuzz_support.h"
#include "scenes/select_char_scene.h"
#include "ui/s_list_box.h"

namespace {

constexpr int kLevels = 500;
constexpr const char* kFile = "UI\\FuzzLines.txt";

void CheckRows(SListBox& rList, int nMost) {
    if (rList.GetItemCount() < 0 || rList.GetItemCount() > nMost) {
        __builtin_trap();
    }
    for (int i = 0; i < rList.GetItemCount(); ++i) {
        SListBoxItem* p = rList.GetItem(i);
        // A row keeps the blank before its text (a row of that blank alone shows nothing).
        if (p == nullptr || p->GetText() == nullptr || (p->GetText()[0] != ' ' && p->GetText()[0] != '\0')) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    const uint8_t byPick = input.TakeByte();
    const uint8_t byValue = input.TakeByte();
    qelfuzz::WriteGameFile(kFile, input.Data(), input.Size());

    // The replay program runs other targets in the same process: a manager lives only for one input.
    std::unique_ptr<ObjectManager> pOwnManager;
    if (g_pObjectManager == nullptr) {
        pOwnManager = std::make_unique<qelfuzz::QuietManager>();
    }
    auto pScene = std::make_unique<KXSelectCharScene>();
    const int32_t nStage = (byPick >> 2) % 10;
    switch (byPick & 3) {
    case 0: {
        // A guard byte on either side of the 500 marks.
        char acMarks[kLevels + 2];
        std::memset(acMarks, '.', sizeof(acMarks));
        if (pScene->MarkQuestLevels(acMarks + 1, kFile, 'q') != 1 || acMarks[0] != '.' || acMarks[kLevels + 1] != '.') {
            __builtin_trap();
        }
        break;
    }
    case 1: {
        // The caller's text (empty) stays unless a line gives one; nothing is written past the size given.
        char szText[40];
        std::memset(szText, 'x', sizeof(szText));
        szText[0] = '\0';
        szText[sizeof(szText) - 1] = '\0';
        const uint32_t uColour =
            pScene->GetQuestMessage(szText, sizeof(szText) - 8, kFile, int32_t(byValue) + 250, nStage);
        if ((uColour & 0xFF000000u) != 0xFF000000u || szText[sizeof(szText) - 1] != '\0' ||
            std::memchr(szText, 0, sizeof(szText) - 8) == nullptr || szText[sizeof(szText) - 8] != 'x') {
            __builtin_trap();
        }
        break;
    }
    default: {
        SListBox list(-1, 1000, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
        if ((byPick & 3) == 2) {
            pScene->FillColouredList(&list, kFile);
            pScene->FillColouredList(&list, kFile); // not cleared: the file twice
            CheckRows(list, 200);
        } else {
            const int32_t nFirst = byValue;
            pScene->FillTextPage(&list, kFile, nFirst, nFirst + 19 + 20 * (nStage % 8));
            CheckRows(list, 101);
        }
        list.ClearItems();
        break;
    }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byPick, uint8_t byValue, const std::string& strFile) {
        std::vector<uint8_t> v{byPick, byValue};
        v.insert(v.end(), strFile.begin(), strFile.end());
        sink.Add(strName, v);
    };
    const std::string strQuests = "1 FFFFFF   A first quest\n"
                                  "252 FFAAAA Blanked at stage six\n"
                                  "252 00FF00 The same level again\n"
                                  "500 FF0000 The last level\n"
                                  "501 FF0000 Past the levels\n"
                                  "0 123456   Level zero\n"
                                  "no number here\n";
    Add("quest_marks", 0, 0, strQuests);
    Add("quest_message", 1, 2, strQuests);
    Add("quest_message_stage_six", 1 | (6 << 2), 2, strQuests);
    Add("quest_message_long_line", 1, 2, "252 FF00FF " + std::string(400, 'm') + "\n");
    const std::string strColoured = "FF8800 An orange line\n00FF00 A green line\nnoblank\n" + std::string(300, 'c') +
                                    "\nFFFFFFFFFFFF too many digits\n";
    Add("coloured_list", 2, 0, strColoured);
    Add("text_page", 3, 1, strColoured);
    std::string strMany;
    for (int i = 0; i < 600; ++i) {
        strMany += "FFFFFF row " + std::to_string(i) + "\n";
    }
    Add("text_page_many", 3 | (7 << 2), 0, strMany);
    Add("huge_numbers", 0, 0, "99999999999 FFFFFFFFFFFF x\n-2147483649 1 y\n");
}
