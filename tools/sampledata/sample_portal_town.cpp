// The town's portal cell, the destination marker's meshes and the portal prompt's texts.
#include "sampledata/sample_portal_town.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "packs/interop_constants.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_town.h"

namespace sampledata {

namespace {

constexpr uint8_t kPortalBit = 0x10;
constexpr uint32_t kColouredFvf = 322;
// Bytes per vertex of the format above; the two must change together.
constexpr uint32_t kColouredVertexSize = 24;

struct PortalText {
    int nId;
    const char* szText;
};

const PortalText kPortalTexts[] = {
    {125, kSampleTownGateName},   {160, "This gate is closed for now."}, {207, "Level %d or above"},
    {208, kSamplePortalQuestion}, {258, "The thunder gate is sealed."},
};

bool MarkPortalCell(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "Env" / "AttributeMap.dat";
    Bytes v;
    // The map is one byte per cell with no header, so any other size means the index below would
    // not hit the right cell. The file is then left as it is.
    if (!ReadFileBytes(path, v) || v.size() != size_t(kAttributeMapSide) * kAttributeMapSide) {
        return false;
    }
    // Row times side plus column: world units are divided down to whole cells first, so any point
    // inside the cell gives the same index.
    const size_t uCell = size_t(kSampleTownPortalY / kAttributeCellUnits) * kAttributeMapSide +
                         size_t(kSampleTownPortalX / kAttributeCellUnits);
    // Clears both bits that keep walkers out and sets the portal bit, leaving the cell's other
    // bits alone. Running it again changes nothing.
    v[uCell] = static_cast<uint8_t>((v[uCell] & ~kAttributeBlocked & ~kAttributeNoWalk) | kPortalBit);
    return WriteFileBytes(path, v);
}

// A flat band around the vertical axis: the ground marker's rings.
Bytes BuildMarkerRing(float fRadius) {
    StaticMeshDesc desc;
    desc.dwFVF = kColouredFvf;
    desc.dwVertexSize = kColouredVertexSize;
    AddCylinder(desc, fRadius, 0.0f, 0.08f, 24, "ring59", true);
    return BuildStaticMeshFile(desc);
}

bool AddMarkerMeshes(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "Mesh\\MeshList.txt");
    Bytes v;
    ReadFileBytes(list, v);
    std::string strList(v.begin(), v.end());
    bool bOk = true;
    for (auto [nMesh, fRadius] : {std::pair{kSampleMarkerRingMesh, 1.0f}, {kSampleMarkerRing2Mesh, 0.6f}}) {
        const std::string strFile = "Effect\\marker" + std::to_string(nMesh) + ".kxm";
        // After one failed write the remaining meshes are skipped, and the list is not saved
        // either, so it never gains a line for a mesh that this run failed to write.
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildMarkerRing(fRadius));
        // The list line has two backslashes between folder and file, unlike the path used for
        // writing: "316 Effect\\marker316.kxm".
        const std::string strLine = std::to_string(nMesh) + " Effect\\\\marker" + std::to_string(nMesh) + ".kxm\r\n";
        if (strList.find(strLine) == std::string::npos) {
            // Ends an unfinished last line first; otherwise the new entry would run on from it.
            if (!strList.empty() && strList.back() != '\n') {
                strList += "\r\n";
            }
            strList += strLine;
        }
    }
    return bOk && WriteFileText(list, strList);
}

// Sets the texts whose entries are still empty; the file keeps its check value valid.
bool AddPortalTexts(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    Bytes v;
    ReadFileBytes(path, v);
    // The file is the text table plus a 4-byte check value. With any other size it is started
    // afresh, filled with the XOR byte, so that every entry decodes to zeros and counts as empty.
    if (v.size() != size_t(kStrdefBinTextBytes) + 4) {
        v.assign(size_t(kStrdefBinTextBytes) + 4, interop::kDataFileXorByte);
    }
    for (const PortalText& r : kPortalTexts) {
        uint8_t* pEntry = v.data() + size_t(r.nId) * kStringTableEntrySize;
        // A first character that decodes to non-zero means the entry has a text already, and that
        // text wins.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue;
        }
        // Cut to leave room for at least one zero at the end of the entry.
        const size_t uLength = std::min(std::strlen(r.szText), size_t(kStringTableEntrySize - 1));
        // The whole entry is written, not just the text, so the bytes after it decode to zero too.
        for (size_t i = 0; i < size_t(kStringTableEntrySize); ++i) {
            const uint8_t by = i < uLength ? uint8_t(r.szText[i]) : 0;
            pEntry[i] = by ^ interop::kDataFileXorByte;
        }
    }
    // Taken over the encoded bytes, so it must come after the last entry is written. It is renewed
    // even when no text was added.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    std::memcpy(v.data() + kStrdefBinTextBytes, &uCheck, 4);
    return WriteFileBytes(path, v);
}

} // namespace

bool WritePortalTownFiles(const std::filesystem::path& folder) {
    // Each step runs whatever the others returned, so one failure does not hold back the rest; the
    // result is true only if all three worked.
    const bool bCell = MarkPortalCell(folder);
    const bool bMeshes = AddMarkerMeshes(folder);
    const bool bTexts = AddPortalTexts(folder);
    return bCell && bMeshes && bTexts;
}

} // namespace sampledata
