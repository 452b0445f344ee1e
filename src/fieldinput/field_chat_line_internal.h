// What the chat line's files share: control lookups, the input's emptying, notices, the own name, chat rows,
// message headers and the newest-first recall lists.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "characters/kx_human.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_line.h"

class SEditableText;

namespace chatline {

SEditableText* FindInput(KXFieldScene& rScene);
SControl* FindSceneControl(KXFieldScene& rScene, int32_t nId);
void SetShown(KXFieldScene& rScene, int32_t nId, int32_t bShown);
void EmptyInput(KXFieldScene& rScene, SEditableText* pInput, bool bUnfocus);
// A notice in the scene's message panel for kNoticeMs.
void ShowChatNotice(KXFieldScene& rScene, const char* szText);
void OwnName(const KXFieldScene& rScene, char (&szName)[kHumanNameSize]);
void AddChatRow(KXFieldScene& rScene, const char* szText, uint32_t dwColour, float fWidth);
// A zeroed message of the type and size with the own client id.
void StartMessage(uint8_t* pMessage, uint16_t wType, int nSize);
bool IsChatWordControl(int32_t nControlId);

// Newest first: a text differing from entry 0 moves the others down, an empty list takes it in every entry.
template <size_t N> void PushHistory(char (&aszEntries)[KXFieldScene::kChatHistoryRows][N], const char* szText) {
    if (aszEntries[0][0] == '\0') {
        for (auto& szEntry : aszEntries) {
            CopyWholeCharacters(szEntry, N, szText);
        }
        return;
    }
    if (std::strcmp(aszEntries[0], szText) == 0) {
        return;
    }
    std::memmove(aszEntries[1], aszEntries[0], N * (KXFieldScene::kChatHistoryRows - 1));
    CopyWholeCharacters(aszEntries[0], N, szText);
}

} // namespace chatline
