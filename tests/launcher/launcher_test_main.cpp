// The launcher tests' entry point: GoogleTest's flags plus --update-expected, which rewrites the golden
// pictures under tests/fixtures/launcher; fonts are pinned to the picture tests' fontconfig file.
#include "launcher_test_support.h"

#include "platform/draw2d/pinned_fonts.h"

#include <cstring>

namespace launchertest {
bool g_bUpdateExpected = false;
} // namespace launchertest

int main(int argc, char** argv) {
    int nKept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update-expected") == 0) {
            launchertest::g_bUpdateExpected = true;
        } else {
            argv[nKept++] = argv[i];
        }
    }
    argc = nKept;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
