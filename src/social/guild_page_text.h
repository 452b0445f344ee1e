// The Guild Panel's texts with conversions: a numbered text formatted with its default's arguments.
#pragma once
#include <cstddef>

#include "rules/safe_format.h"
#include "rules/string_table.h"

struct GuildLine {
    char sz[256];
    operator const char*() const { return sz; }
};

template <typename... Args> GuildLine SayGuild(int nId, const char* szDefault, Args... args) {
    GuildLine line{};
    FormatDataText(line.sz, sizeof(line.sz), GetStringById(nId, szDefault), szDefault, args...);
    return line;
}

// A format of the program's own (no numbered text).
template <typename... Args> GuildLine PrintGuild(const char* szFormat, Args... args) {
    GuildLine line{};
    FormatDataText(line.sz, sizeof(line.sz), nullptr, szFormat, args...);
    return line;
}

// Item n of a '|' list of a numbered text.
GuildLine GuildListText(int nId, const char* szDefault, int nItem);
// The page count of a list: 1 without items.
int GuildPageCount(size_t uItems, int nPerPage);
