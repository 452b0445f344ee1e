// The drop list search box's report: the search text it settled on (see fieldtools/drop_list.h for the
// search itself).
#pragma once

// Field scene only: keeps the lowered text, asks for the drop index when it is not empty, and applies the
// search to the window.
void OnDropListSearchChanged(const char* szText);
