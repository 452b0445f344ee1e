// The sample "./Env/AttributeMap.dat": 1024 x 1024 attribute bytes, row after row.
#include "sampledata/sample_attribute_map.h"

#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"

namespace sampledata {

Bytes BuildAttributeMapFile() {
    Bytes vBytes(static_cast<size_t>(kAttributeMapSide) * kAttributeMapSide, 0);
    // Later areas replace earlier ones where they overlap.
    for (const SampleAttributeArea& rArea : kSampleAttributeAreas) {
        for (int y = rArea.m_nY1; y <= rArea.m_nY2; ++y) {
            for (int x = rArea.m_nX1; x <= rArea.m_nX2; ++x) {
                vBytes[static_cast<size_t>(y) * kAttributeMapSide + x] = rArea.m_byBits;
            }
        }
    }
    return vBytes;
}

bool WriteAttributeMapFiles(const std::filesystem::path& folder) {
    return WriteFileBytes(folder / "Env" / "AttributeMap.dat", BuildAttributeMapFile());
}

} // namespace sampledata
