// The field scene's text tables: the controls the help, quest, board and teleport windows are found by, the
// quest files with their level marks, and the fixed teleport list's five destinations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

class SListBox;

// Board window.
constexpr int32_t kBoardWindowId = 819;
constexpr int32_t kBoardContainerId = 823;
constexpr int32_t kBoardHeaderRowId = 824;
constexpr int32_t kBoardButtonBoxId = 826;
constexpr uint32_t kBoardHeaderColour = 0x5588FFFF;
// Help window, its page lists and HUD buttons, and the interface guide.
constexpr int32_t kHelpWindowId = 864;
constexpr int32_t kHelpInterfaceListId = 868;
constexpr int32_t kHelpCommandListId = 870;
constexpr int32_t kHelpEtcListId = 872;
constexpr int32_t kHelpMessageListId = 874;
constexpr int32_t kHelpHudButtonId = 875;
constexpr int32_t kHelpSecondHudButtonId = 878;
constexpr int32_t kHudBarId = 65628;
constexpr int32_t kGuideWindowId = 6067;
constexpr int32_t kGuideSecondId = 6065;
constexpr int32_t kGuideThirdId = 6066;
constexpr int32_t kGuidePageFirstId = 6074; // .. 6076
// Quest window: four subject lists, four detail lists, the HUD button.
constexpr int32_t kQuestWindowId = 1054256;
constexpr int32_t kQuestSubjectListIds[4] = {1054260, 1054263, 1054266, 1054269};
constexpr int32_t kQuestDetailListIds[4] = {1054261, 1054264, 1054267, 1054271};
constexpr int32_t kQuestHudButtonId = 1054273;
constexpr int kQuestLevels = 500;
constexpr size_t kQuestLineBytes = 128;
constexpr int32_t kQuestDefaultTextId = 307;
constexpr uint32_t kQuestDefaultColour = 0xFFAAAAFF;
// The HUD message list the start-up quest line goes to.
constexpr int32_t kHudMessageListId = 65667;
// Teleport window.
constexpr int32_t kTeleportWindowId = 12544;
constexpr int32_t kTeleportListId = 12545;
constexpr int32_t kTeleportCaptionIds[4] = {12549, 12550, 12551, 12552};
constexpr int32_t kTeleportCaptionTextIds[4] = {378, 380, 379, 381};
constexpr int kFixedTeleportCount = 5;
constexpr int kTeleportNameWidth = 18;
constexpr int kTeleportTextNameMax = 63;

// The quest files in marking order: later files' marks win.
struct QuestFile {
    const char* szFileName;
    char cMark;
    int32_t nSubjectListId; // 0: the quest message file
};
constexpr QuestFile kQuestFiles[5] = {{"UI\\QuestSubjects.txt", 'a', 1054260},
                                      {"UI\\QuestSubjects2.txt", 'b', 1054263},
                                      {"UI\\QuestSubjects3.txt", 'c', 1054266},
                                      {"UI\\QuestSubjects4.txt", 'e', 1054269},
                                      {"UI\\QuestMessage.txt", 'd', 0}};

struct FixedTeleport {
    int32_t nX;
    int32_t nY;
};
constexpr FixedTeleport kFixedTeleports[kFixedTeleportCount] = {
    {2112, 2051}, {2372, 2099}, {2220, 1714}, {2365, 2279}, {1826, 1771}};
// Rows of subject list 1054260 that name the first three destinations; texts for the last two.
constexpr int32_t kFixedTeleportNameRows[3] = {0, 1, 6};
constexpr int32_t kFixedTeleportNameTexts[2] = {212, 218};

// One destination's line "FFFFFF    xxxx yyyy  name               0" into a buffer of uSize bytes (never
// more); the name is cut to 63 bytes and blank-padded to 18.
void FormatFixedTeleportLine(char* szOut, size_t uSize, const FixedTeleport& rDest, const char* szName);

// The rows of a description file open for reading (at most 100 lines of 255 characters; a line whose index 6
// is a blank becomes a row of 400 x 16 from that blank on, in its colour); the list scrolls to its top.
// 0 for a null list or file.
int32_t FillDescriptionRows(SListBox* pList, FILE* pFile);
