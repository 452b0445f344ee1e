// Least form until the listed texts' defaults are built: the text table's entry, else "".
#include "fieldtools/listed_texts.h"

#include "rules/string_table.h"

const char* GetListedText(int32_t nId) {
    return GetStringById(nId, "");
}
