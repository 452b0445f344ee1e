// A description file of the help and guide pages, read into a list box: any bytes give at most 100 rows,
// each from a line with its blank at index 6 (empty when the line ends there).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "field/field_text_tables.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_field_texts.h"
#include "ui/s_list_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize == 0) {
        return 0;
    }
    std::string strCopy(reinterpret_cast<const char*>(pData), uSize);
    FILE* pFile = fmemopen(strCopy.data(), strCopy.size(), "r");
    if (pFile == nullptr) {
        return 0;
    }
    SListBox list(-1, 1000, 10, 0, 0, 300, 160, 0, 4, 1, kListScrollBarRight, 0);
    FillDescriptionRows(&list, pFile);
    std::fclose(pFile);
    if (list.GetItemCount() > 100) {
        __builtin_trap();
    }
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // A line that ends at its blank is a row whose text is empty: a text control shows a lone blank
        // as nothing.
        const char* szText = list.GetItem(i)->GetText();
        if (szText == nullptr || (szText[0] != ' ' && szText[0] != '\0') || std::strlen(szText) > 249) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("interface", sampledata::BuildHelpInterfaceText());
    sink.AddText("commands", sampledata::BuildHelpCommandText());
    sink.AddText("long_line", "FF0000 " + std::string(400, 'x') + "\n00FF00 next\n");
    sink.AddText("no_colour", "zzzzzz kept\nFF0000xskip\n");
}
