// qel_sampledata <game folder>: writes the sample game data set into the folder.
#include <cstdio>

#include "sampledata/sample_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qel_sampledata <game folder>\n");
        return 2;
    }
    if (!sampledata::WriteSampleData(argv[1])) {
        std::fprintf(stderr, "qel_sampledata: cannot write the data set into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
