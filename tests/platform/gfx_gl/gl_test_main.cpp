// The GL tests' entry point: GoogleTest's flags plus --update-expected, which rewrites the expected
// pictures under tests/fixtures/gl instead of comparing with them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "gl_fixture.h"

int main(int argc, char** argv) {
    int nKept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update-expected") == 0) {
            gltest::g_bUpdateExpected = true;
        } else {
            argv[nKept++] = argv[i];
        }
    }
    argc = nKept;
    ::testing::InitGoogleTest(&argc, argv);
    // Mesa keeps some allocations until the process ends: one hidden GL window, left open until the
    // process ends, keeps its driver loaded, so they are not reported as leaks of an unloaded module.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!::testing::GTEST_FLAG(list_tests) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_CreateWindow("qel keep", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    return RUN_ALL_TESTS();
}
