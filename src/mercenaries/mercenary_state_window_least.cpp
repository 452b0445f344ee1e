// Least bodies of the window's drawing kit and window hooks that the state's receivers, rows and cards
// call, until the window is built: nothing is drawn, no window exists. The one formatter is whole.
#include <cstdio>

#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"

void AddRect(float, float, float, float, uint32_t) {}
void AddFramedRect(float, float, float, float, uint32_t, uint32_t) {}
void AddBackFramedRect(float, float, float, float, uint32_t, uint32_t) {}
void AddColourPanel(float, float, float, float, uint32_t) {}
float GetSquareIconWidth(float fHeight) {
    return fHeight;
}
void AddIcon(float, float, float, int32_t, bool) {}
void AddClickArea(float, float, float, float, int32_t, int32_t, int32_t) {}
void AddActionButton(float, float, float, float, const char*, int32_t, int32_t, int32_t, bool, bool) {}
void AddLabel(float, float, float, const char*, uint32_t, int32_t, int32_t) {}
void AddLabel(float, float, float, const std::string&, uint32_t, int32_t, int32_t) {}
void AddFittedLabel(float, float, float, const char*, uint32_t, int32_t, int32_t) {}
void AddFittedLabel(float, float, float, const std::string&, uint32_t, int32_t, int32_t) {}
void AddWrappedText(float, float, float, const char*, uint32_t, int32_t, int32_t, float) {}

std::string FormatHundredthsPercent(int32_t nValue) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%d.%02d%%", nValue / 100, nValue % 100);
    return sz;
}

void CenterMercenaryWindow() {}
void RequestMercenaryRedraw() {}
SFlatWindow* GetMercenaryWindowPanel() {
    return nullptr;
}
