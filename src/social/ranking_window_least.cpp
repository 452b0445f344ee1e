// Least form until the ranking panel is built: there is no ranking window to open over.
#include "social/ranking_window.h"

SControl* GetRankingWindow() {
    return nullptr;
}
