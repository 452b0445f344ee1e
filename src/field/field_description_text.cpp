// KXFieldScene::LoadDescriptionText: rows of a description file whose lines carry their own colours
// ("RRGGBB text", the text from the blank at index 6 on).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "packs/game_file.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"

namespace {

constexpr int kDescriptionMaxLines = 100;
constexpr size_t kDescriptionLineBytes = 256;
constexpr int kDescriptionColourChars = 6;

// The first six characters as "%x" reads them; false when they hold no hexadecimal number.
bool ReadColour(const char* szLine, uint32_t* pdwColour) {
    char szHead[kDescriptionColourChars + 1] = {};
    std::memcpy(szHead, szLine, strnlen(szLine, kDescriptionColourChars));
    char* pEnd = nullptr;
    const unsigned long uValue = std::strtoul(szHead, &pEnd, 16);
    if (pEnd == szHead) {
        return false;
    }
    *pdwColour = static_cast<uint32_t>(uValue);
    return true;
}

} // namespace

int32_t FillDescriptionRows(SListBox* pList, FILE* pFile) {
    if (pList == nullptr || pFile == nullptr) {
        return 0;
    }
    // A line without a colour of its own keeps the one before it.
    uint32_t dwColour = 0;
    char szLine[kDescriptionLineBytes];
    for (int i = 0; i < kDescriptionMaxLines && std::fgets(szLine, int(sizeof(szLine)), pFile) != nullptr; ++i) {
        if (char* pFeed = std::strchr(szLine, '\n')) {
            *pFeed = '\0';
        }
        ReadColour(szLine, &dwColour);
        if (strnlen(szLine, sizeof(szLine)) > size_t(kDescriptionColourChars) &&
            szLine[kDescriptionColourChars] == ' ') {
            pList->AddItem(new SListBoxItem(szLine + kDescriptionColourChars, dwColour | 0xFF000000, 0, 0, 400, 16, 0,
                                            0x77777777, 1, 0));
        }
    }
    if (pList->m_pScrollBar != nullptr) {
        pList->m_pScrollBar->SetValue(0);
    }
    return 1;
}

int32_t KXFieldScene::LoadDescriptionText(SListBox* pList, const char* szFileName) {
    if (pList == nullptr || szFileName == nullptr) {
        return 0;
    }
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, szFileName, "rt") != 0 || pFile == nullptr) {
        return 0;
    }
    FillDescriptionRows(pList, pFile);
    std::fclose(pFile);
    return 1;
}
