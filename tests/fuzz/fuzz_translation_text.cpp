// The translation texts: "ItemName.txt" over the item names, "UI\strdef.txt" over the numbered texts
// (number, tab, text lines), and monster names looked up in "UI\MobName.txt". The first byte picks which
// the rest of the input is: one of the two files, or a monster name to translate.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/item_name_text.h"
#include "packs/language.h"
#include "packs/translation_text.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"

namespace {

// Each line is a name, a tab and its translation. The table holds one name twice, a name with '_'
// and '@', bytes above 0x7F and an empty translation.
constexpr const char* kMobNames = "Orc\tOrc warrior\r\nOrc\t (elite)\r\nSlime_King @\tKing of slimes\r\n"
                                  "\xB0\xA1-\t\xC4\xE3\r\nempty\t\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // Runs on the first input only, and also enters the game folder, which has to happen before
    // the file writes further down.
    static const bool s_bMobNames = [] {
        qelfuzz::EnterGameFolder();
        qelfuzz::WriteGameFile("UI\\MobName.txt", qelfuzz::ToBytes(kMobNames));
        return true;
    }();
    (void)s_bMobNames;
    qelfuzz::InputCursor input(pData, uSize);
    // 0 is the item names, 1 the numbered texts and 2 a monster name. An empty input gives 0 and
    // so an empty "ItemName.txt".
    const uint8_t byKind = input.TakeByte() % 3;
    if (byKind == 2) {
        // The input has no terminator of its own, so the name is copied up to its first zero byte
        // or the end of the input.
        const std::string strName(reinterpret_cast<const char*>(input.Data()),
                                  strnlen(reinterpret_cast<const char*>(input.Data()), input.Size()));
        const char* szName = TranslateMobName(strName.c_str());
        // A name without a translation must still get a non-null answer, and normalising may
        // shorten a name but never lengthen it.
        if (szName == nullptr || NormaliseMobName(strName.c_str()).size() > strName.size()) {
            __builtin_trap();
        }
        return 0;
    }
    qelfuzz::WriteGameFile(byKind == 0 ? "ItemName.txt" : "UI\\strdef.txt", input.Data(), input.Size());
    if (byKind == 0) {
        LoadItemNameText();
        // Every definition is checked, not just those the file names, so a write that lands in
        // another entry's name can show up too.
        for (const ItemDef& rDef : g_aItemDefs) {
            if (strnlen(rDef.m_szName, kItemNameSize) >= kItemNameSize) {
                __builtin_trap();
            }
        }
    } else {
        LoadStringDefText();
        for (int nId = 1; nId < kStringTableCount; ++nId) {
            const char* sz = GetStringById(nId, nullptr);
            // With nullptr as the fallback, a null answer is accepted and skipped; any text
            // returned must end inside its field.
            if (sz != nullptr && strnlen(sz, kStringTableEntrySize) >= kStringTableEntrySize) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // The zero byte is added as a std::string because a literal beginning with '\0' would convert
    // to an empty string. The other seeds can keep their leading \1 or \2 in the literal.
    sink.AddText("item_names.txt", std::string(1, '\0') +
                                       "# comment\r\n1\tSword\r\n2\tShield\r\n9999\tLast\r\n10000\tOutside\r\n"
                                       "3\t\r\nno tab\r\n");
    sink.AddText("strdef.txt", "\1; comment\n1\tAttack\n4899\tLast\n4900\tOutside\n2\t" + std::string(300, 'x') + "\n");
    sink.AddText("mob_orc", "\2Orc");
    sink.AddText("mob_slime", "\2Slime King @@");
    // The name repeats the bytes of a first column in kMobNames.
    sink.AddText("mob_double_byte", "\2\xB0\xA1-");
}
