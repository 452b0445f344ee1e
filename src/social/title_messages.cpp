// OnReceiveTitlePlates and OnReceiveTitleTable.
#include "social/title_messages.h"

#include <algorithm>
#include <cstring>

#include "core/message_check.h"
#include "social/title_pictures.h"

CharacterSelectTitles g_CharacterSelectTitles{};

void OnReceiveTitlePlates(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTitlePlatesMinSize)) {
        return;
    }
    // The struct is exactly the minimum size just checked, so the copy stays inside the message.
    std::memcpy(&g_CharacterSelectTitles, pMessage, sizeof(g_CharacterSelectTitles));
    for (CharacterSelectTitleEntry& r : g_CharacterSelectTitles.entries) {
        r.name[sizeof(r.name) - 1] = 0;
        r.text[sizeof(r.text) - 1] = 0;
    }
}

void OnReceiveTitleTable(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTitleTableMinSize)) {
        return;
    }
    // The reset follows the size check, so a short message leaves the old table standing. After
    // it, titles that the message does not name are gone.
    for (TitleEntry& r : g_aTitleTable) {
        ResetTitleEntry(r);
    }
    int32_t nCount = 0;
    std::memcpy(&nCount, pMessage + 12, sizeof(nCount));
    // 64 records of 44 bytes after the 16 byte start end at 2832, the size checked above, so a
    // clamped count cannot read past it.
    nCount = std::clamp(nCount, 0, kTitleTableRecords);
    for (int32_t i = 0; i < nCount; ++i) {
        TitleRecord record{};
        std::memcpy(&record, pMessage + kTitleTableOffset + size_t(i) * kTitleRecordBytes, sizeof(record));
        // The index becomes an array subscript, so a bad one drops the record, as does a bad plate
        // style; the looks below are replaced by defaults instead.
        if (record.index < 1 || record.index >= kTitleCount || record.plateStyle < 1 || record.plateStyle > 8) {
            continue;
        }
        record.text[sizeof(record.text) - 1] = 0;
        if (record.middleLook < 1 || record.middleLook > 6) {
            record.middleLook = 1;
        }
        if (record.emblemLook > 14) {
            record.emblemLook = 0;
        }
        // A later record of the same index replaces the earlier one (its text is rendered anew).
        TitleEntry& rEntry = g_aTitleTable[record.index];
        ResetTitleEntry(rEntry);
        rEntry.loaded = 1;
        rEntry.record = record;
    }
}
