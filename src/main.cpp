// Process entry; the start-up sequence lives in the core.
#include "core/entry_point.h"

int main(int argc, char** argv) {
    return RunClientProcess(argc, argv);
}
