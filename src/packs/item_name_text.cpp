// "ItemName.txt" through the game file access: a language pack's or folder's names replace the packed ones.
#include "packs/item_name_text.h"

#include <cstring>

#include "packs/translation_text.h"
#include "rules/item_defs.h"

void LoadItemNameText() {
    ReadIdTextLines("ItemName.txt", [](int nNumber, const char* szText) {
        if (!IsItemTableIndex(nNumber) || szText == nullptr || szText[0] == '\0') {
            return;
        }
        char* szName = g_aItemDefs[nNumber].m_szName;
        std::memset(szName, 0, kItemNameSize);
        std::memcpy(szName, szText, strnlen(szText, kItemNameSize - 1));
    });
}
