// The sample gates, panels and the field cannon.
#include "sampledata/sample_gates.h"

#include <fstream>
#include <iterator>
#include <string>

#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"

namespace sampledata {

namespace {

// Writes a mesh file for each gate part and the cannon and a wave for each sound, collecting a
// list line for each on the way. The collected lines then go to the end of the mesh list and the
// sound list as one block, behind what other writers put there. AppendOnce skips a block it finds
// already present, so a repeated run leaves the lists alone. A list that cannot be opened reads as
// empty and is started anew.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Appends the lines once.
bool AppendOnce(const std::filesystem::path& path, const std::string& strMine) {
    std::string str = ReadText(path);
    // The block is compared as a whole, not line by line, so after any change to the entries it
    // counts as new and is appended in full.
    if (str.find(strMine) != std::string::npos) {
        return true;
    }
    if (!str.empty() && str.back() != '\n') {
        str += "\r\n";
    }
    return WriteFileText(path, str + strMine);
}

struct SoundLine {
    int nIndex;
    const char* szFile;
};
// 57: the rising panel's rumble; 307: the cannon's shot.
constexpr SoundLine kGateSounds[] = {{57, "sound\\gate.wav"}, {307, "sound\\cannon.wav"}};

} // namespace

const std::vector<SampleStaticMesh>& SampleGateMeshes() {
    // Each mesh is named twice: szListPath, with a doubled backslash, goes into the list text, and
    // szFile is the path written to.
    static const std::vector<SampleStaticMesh> s_v = {
        {kSampleGateLeaf, "Mesh\\\\gate121.kxm", "Mesh\\gate121.kxm"},
        {kSampleGateSinking, "Mesh\\\\gate150.kxm", "Mesh\\gate150.kxm"},
        {kSampleGateRising, "Mesh\\\\gate141.kxm", "Mesh\\gate141.kxm"},
        {kSampleGateGlow, "Mesh\\\\gate990.kxm", "Mesh\\gate990.kxm"},
        {kSampleCannon, "Mesh\\\\cannon1607.kxm", "Mesh\\cannon1607.kxm"},
    };
    return s_v;
}

StaticMeshDesc BuildGateMeshDesc(int nNumber) {
    // Meshes stand along their own z axis; a leaf reaches from its hinge along +x.
    StaticMeshDesc desc;
    // An unknown number gives an empty description. The two panels share one box, 2.4 wide like
    // two leaves of 1.2 and with its origin at one end.
    switch (nNumber) {
    case kSampleGateLeaf:
        AddBox(desc, 0.0f, -0.1f, 0.0f, 1.2f, 0.1f, 2.0f, "wall");
        break;
    case kSampleGateSinking:
    case kSampleGateRising:
        AddBox(desc, -2.4f, -0.1f, 0.0f, 0.0f, 0.1f, 1.6f, "wall");
        break;
    case kSampleGateGlow:
        AddBox(desc, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.9f, "glint");
        break;
    case kSampleCannon:
        AddBox(desc, -0.6f, -0.6f, 0.0f, 0.6f, 0.6f, 0.8f, "sack");
        // Rests on the first box, whose top is at 0.8, and reaches to y = -1.2, which is 0.6
        // beyond it.
        AddBox(desc, -0.15f, -1.2f, 0.8f, 0.15f, 0.0f, 1.1f, "sack");
        break;
    default:
        break;
    }
    return desc;
}

bool WriteGateFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    std::string strList;
    for (const SampleStaticMesh& r : SampleGateMeshes()) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildStaticMeshFile(BuildGateMeshDesc(r.nNumber)));
        strList += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    // Runs only when every mesh was written, so the list does not gain names of files that failed.
    bOk = bOk && AppendOnce(GameFilePath(folder, "Mesh\\MeshList.txt"), strList);
    std::string strSounds;
    for (const SoundLine& r : kGateSounds) {
        // One second of silence, so a test sees it play.
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildToneWave(22050, 16, 1, 22050, 0.0));
        // Tabs part the fields here, while the mesh list uses a blank.
        strSounds += std::to_string(r.nIndex) + "\t" + r.szFile + "\t1\r\n";
    }
    return bOk && AppendOnce(GameFilePath(folder, "sound\\soundlist.txt"), strSounds);
}

} // namespace sampledata
