// Least form until the built-in defaults are listed: only the text table's entries are known.
#include "fieldtools/listed_texts.h"

#include "rules/string_table.h"

const char* GetListedText(int32_t nId) {
    return GetStringById(nId, "");
}
