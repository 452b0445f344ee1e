// The quest and text list readers of the scene base: quest lines "level colour text" (the level and the
// hexadecimal colour within the first 10 characters, the text from index 10) and coloured lines
// "colour text" (the colour within the first 6 characters, the text from index 6). Lines are read in
// pieces of at most 255 characters; each piece counts as a line.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "packs/game_file.h"
#include "scenes/scene.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"

namespace {

constexpr size_t kLineBytes = 256;
constexpr int kQuestMaxLines = 100;
constexpr int kPageMaxLines = 560;
constexpr int kPageMaxRows = 100;
constexpr int kQuestMaxLevel = 500;
constexpr int kQuestTextColumn = 10;
constexpr int kColouredTextColumn = 6;
constexpr int32_t kStartLevel = 300;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kGrey = 0xFF777777;
constexpr uint32_t kBlankedColour = 0xFFAAAA;

// The text file, or null (a missing file leaves the caller's list as it was).
FILE* OpenListFile(const char* szFileName) {
    FILE* pFile = nullptr;
    if (szFileName == nullptr || OpenGameFileS(&pFile, szFileName, "rt") != 0) {
        return nullptr;
    }
    return pFile;
}

// The next piece of a line, cut at its first line feed; false at the end of the file.
bool ReadPiece(FILE* pFile, char* szLine) {
    if (std::fgets(szLine, static_cast<int>(kLineBytes), pFile) == nullptr) {
        return false;
    }
    if (char* pFeed = std::strchr(szLine, '\n')) {
        *pFeed = '\0';
    }
    return true;
}

// Level and colour from the first 10 characters; both keep their values when they do not parse.
void ParseQuestLine(const char* szLine, int32_t* pnLevel, uint32_t* puColour) {
    char szHead[kQuestTextColumn + 1] = {};
    std::memcpy(szHead, szLine, strnlen(szLine, kQuestTextColumn));
    int nLevel = *pnLevel;
    unsigned uColour = *puColour;
    const int nRead = std::sscanf(szHead, "%d %x", &nLevel, &uColour);
    if (nRead >= 1) {
        *pnLevel = nLevel;
    }
    if (nRead >= 2) {
        *puColour = uColour;
    }
}

uint32_t ParseColouredLine(const char* szLine) {
    char szHead[kColouredTextColumn + 1] = {};
    std::memcpy(szHead, szLine, strnlen(szLine, kColouredTextColumn));
    unsigned uColour = 0;
    std::sscanf(szHead, "%x", &uColour);
    return uColour;
}

// The text at a column that holds a blank (the blank stays its first character), else null.
const char* TextAt(const char* szLine, int nColumn) {
    return std::strlen(szLine) > static_cast<size_t>(nColumn) && szLine[nColumn] == ' ' ? szLine + nColumn : nullptr;
}

void AddRow(SListBox* pList, const char* szText, uint32_t uColour) {
    pList->AddItem(new SListBoxItem(szText, uColour | kOpaque, 0, 0, pList->m_fWidth, 16, 0, 0x77777777, 1, 0));
}

void ScrollToTop(SListBox* pList) {
    if (pList->m_pScrollBar != nullptr) {
        pList->m_pScrollBar->SetValue(0);
    }
}

} // namespace

int KXScene::MarkQuestLevels(char* pMarks, const char* szFileName, char cMark) {
    FILE* pFile = OpenListFile(szFileName);
    if (pFile == nullptr) {
        return 0;
    }
    char szLine[kLineBytes];
    for (int i = 0; i < kQuestMaxLines && ReadPiece(pFile, szLine); ++i) {
        int32_t nLevel = 0;
        uint32_t uColour = 0;
        ParseQuestLine(szLine, &nLevel, &uColour);
        if (pMarks != nullptr && nLevel >= 1 && nLevel <= kQuestMaxLevel) {
            pMarks[nLevel - 1] = cMark;
        }
    }
    std::fclose(pFile);
    return 1;
}

int KXScene::FillQuestList(SListBox* pList, const char* szFileName, int32_t nPlayerLevel, int32_t nStage) {
    if (pList == nullptr) {
        return 0;
    }
    FILE* pFile = OpenListFile(szFileName);
    if (pFile == nullptr) {
        return 0;
    }
    pList->ClearItems();
    const bool bTierTwo = m_pMyHuman != nullptr && m_pMyHuman->GetEvolutionTier() == 2;
    int32_t nLevel = kStartLevel;
    char szLine[kLineBytes];
    for (int i = 0; i < kQuestMaxLines && ReadPiece(pFile, szLine); ++i) {
        uint32_t uColour = 0;
        ParseQuestLine(szLine, &nLevel, &uColour);
        if (nLevel > nPlayerLevel || (nLevel > 350 && nStage < 6) || bTierTwo) {
            uColour = kGrey;
        }
        if (const char* szText = TextAt(szLine, kQuestTextColumn)) {
            AddRow(pList, szText, uColour);
        }
    }
    ScrollToTop(pList);
    std::fclose(pFile);
    return 1;
}

uint32_t KXScene::GetQuestMessage(char* szOut, size_t uOutSize, const char* szFileName, int32_t nLevel,
                                  int32_t nStage) {
    FILE* pFile = OpenListFile(szFileName);
    if (pFile == nullptr) {
        return 0;
    }
    int32_t nLineLevel = kStartLevel;
    uint32_t uColour = 0;
    char szLine[kLineBytes];
    for (int i = 0; i < kQuestMaxLines && ReadPiece(pFile, szLine); ++i) {
        ParseQuestLine(szLine, &nLineLevel, &uColour);
        if (nLineLevel != nLevel) {
            continue;
        }
        if ((uColour == kBlankedColour && nStage >= 6) || (nLineLevel > 350 && nStage < 6)) {
            uColour = 0;
        } else if (const char* szText = TextAt(szLine, kQuestTextColumn)) {
            if (szOut != nullptr && uOutSize > 0) {
                std::snprintf(szOut, uOutSize, "%s", szText);
            }
        }
        break;
    }
    std::fclose(pFile);
    return uColour | kOpaque;
}

int KXScene::FillTextPage(SListBox* pList, const char* szFileName, int32_t nFirst, int32_t nLast) {
    if (pList == nullptr) {
        return 0;
    }
    FILE* pFile = OpenListFile(szFileName);
    if (pFile == nullptr) {
        return 0;
    }
    pList->ClearItems();
    int nRows = 0;
    char szLine[kLineBytes];
    for (int nLine = 0; nLine < kPageMaxLines && ReadPiece(pFile, szLine); ++nLine) {
        const uint32_t uColour = ParseColouredLine(szLine);
        const char* szText = TextAt(szLine, kColouredTextColumn);
        if (szText != nullptr && nLine >= nFirst && nLine <= nLast) {
            AddRow(pList, szText, uColour);
            if (++nRows > kPageMaxRows) {
                break;
            }
        }
    }
    ScrollToTop(pList);
    std::fclose(pFile);
    return 1;
}

int KXScene::FillColouredList(SListBox* pList, const char* szFileName) {
    if (pList == nullptr) {
        return 0;
    }
    FILE* pFile = OpenListFile(szFileName);
    if (pFile == nullptr) {
        return 0;
    }
    char szLine[kLineBytes];
    for (int i = 0; i < kQuestMaxLines && ReadPiece(pFile, szLine); ++i) {
        const uint32_t uColour = ParseColouredLine(szLine);
        if (const char* szText = TextAt(szLine, kColouredTextColumn)) {
            AddRow(pList, szText, uColour);
        }
    }
    ScrollToTop(pList);
    std::fclose(pFile);
    return 1;
}
