// "Env\AttributeMap.dat": the map's cell attributes, then the map rules over cells of the loaded part.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/table_seeds.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"

// Writes the input as the map file, loads it and traps unless the loader returns 1, so no length
// or content may make the load fail. The cell queries that follow have their results dropped, so
// they can only fail by crashing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile(kAttributeMapFile, pData, uSize);
    if (LoadAttributeMap() != 1) {
        __builtin_trap();
    }
    // One row past the input's full rows is queried, capped at the map's side, so an empty input
    // still gives row 0.
    const int nRows = static_cast<int>(std::min<size_t>(uSize / kAttributeMapSide + 1, kAttributeMapSide));
    for (int nY = 0; nY < nRows; ++nY) {
        for (int nX = 0; nX < kAttributeMapSide; nX += 7) {
            GetMapAttribute(nX, nY);
            IsMapCellBlocked(nX, nY);
            GetRegionIndex(nX, nY);
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddCutFile(sink, "first_rows.dat", sampledata::BuildAttributeMapFile(), 8 * kAttributeMapSide,
                        kAttributeMapSide);
}
