// The drop list's search text, reported by its search box once the typed text has settled.
#pragma once

constexpr int kDropListSearchCapacity = 256;

// The last text the search box reported (NUL-terminated, cut to 255 bytes).
extern char g_szDropListSearchText[kDropListSearchCapacity];

// Field scene only: keeps the text. The drop list itself (its search and refresh) is not built yet.
void OnDropListSearchChanged(const char* szText);
