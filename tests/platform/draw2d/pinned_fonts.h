// Picture and text tests pin fontconfig to tests/platform/draw2d/fonts.conf: include this header in one
// source of the test program; it sets FONTCONFIG_FILE before anything looks a font up.
#pragma once
#include <cstdlib>

namespace qel_test {

inline bool PinTestFonts() {
    setenv("FONTCONFIG_FILE", QEL_SOURCE_DIR "/tests/platform/draw2d/fonts.conf", 1);
    return true;
}

inline const bool g_bTestFontsPinned = PinTestFonts();

} // namespace qel_test
