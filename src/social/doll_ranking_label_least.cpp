// Least form until the doll ranking window is built: the caption is its numbered text with its default.
#include "social/doll_ranking_label.h"

#include "rules/string_table.h"

const char* GetRankingLabel() {
    return GetStringById(4771, "Ranking");
}
