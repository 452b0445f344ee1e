// qel_sampledata <game folder>: writes the sample game data set into the folder.
#include <cstdio>
#include <cstring>

#include "sampledata/sample_data.h"

namespace {

constexpr const char* kUsage = "usage: qel_sampledata <game folder>\n"
                               "writes the sample game data set into the folder (a folder whose name begins with "
                               "'-' is given as ./-name)\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An option taken for a folder would fill a folder named after it.
    if (argc == 2 && argv[1][0] == '-') {
        std::fprintf(stderr, "qel_sampledata: unknown option %s\n", argv[1]);
    }
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!sampledata::WriteSampleData(argv[1])) {
        std::fprintf(stderr, "qel_sampledata: cannot write the data set into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
