// The sample meshes of the start and charge glows.
#include "sampledata/sample_small_effects.h"

#include <fstream>
#include <sstream>

#include "sampledata/sample_app.h"

namespace sampledata {

namespace {

// The vertex format and its size belong together: position, colour and one texture coordinate pair
// take 12 + 4 + 8 = 24 bytes.
StaticMeshDesc ColoredDesc() {
    StaticMeshDesc desc;
    desc.dwFVF = 322;
    desc.dwVertexSize = 24;
    return desc;
}

} // namespace

// Each entry keeps its path twice: with doubled backslashes for the mesh list's text, and with
// single ones for the file on disk.
const std::vector<SampleStaticMesh>& SampleSmallEffectMeshes() {
    static const std::vector<SampleStaticMesh> s_v = {
        {703, "Effect\\\\start703.kxm", "Effect\\start703.kxm"},
        {704, "Effect\\\\charge704.kxm", "Effect\\charge704.kxm"},
        {705, "Effect\\\\charge705.kxm", "Effect\\charge705.kxm"},
    };
    return s_v;
}

// Every number in the table above needs a case here. For another number the result is empty, and
// WriteSmallEffectFiles would write it as an empty file.
Bytes BuildSmallEffectMesh(int nNumber) {
    StaticMeshDesc desc = ColoredDesc();
    switch (nNumber) {
    case 703:
        // A tall open tube: the rising glow.
        AddCylinder(desc, 0.6f, 0.0f, 1.5f, 16, "ring59", true);
        break;
    case 704:
        AddCylinder(desc, 0.5f, 0.0f, 0.2f, 16, "ring59", true);
        break;
    case 705:
        AddCylinder(desc, 0.8f, 0.0f, 0.1f, 20, "ring59", true);
        break;
    default:
        return {};
    }
    return BuildStaticMeshFile(desc);
}

// The table's fixed order makes this text the same on each run, which is what lets AppendOnce
// recognise it.
std::string BuildSmallEffectMeshListLines() {
    std::string str;
    for (const SampleStaticMesh& r : SampleSmallEffectMeshes()) {
        str += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    return str;
}

namespace {

// Appends the lines to a list file unless it holds them already.
bool AppendOnce(const std::filesystem::path& list, const std::string& strMine) {
    std::string strList;
    {
        // The inner block closes the stream before the same file is rewritten below. A missing
        // list simply leaves the string empty.
        std::ifstream in(list, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        strList = ss.str();
    }
    if (strList.find(strMine) != std::string::npos) {
        return true;
    }
    // Ends an unfinished last line, so that the first added entry starts on its own line.
    if (!strList.empty() && strList.back() != '\n') {
        strList += "\r\n";
    }
    return WriteFileText(list, strList + strMine);
}

} // namespace

std::string BuildSmallEffectSoundLines() {
    return std::to_string(kSampleDropSound) + "\tsound\\drip.wav\t1\r\n";
}

// Meshes and wave go first and the two lists last, so no list gains a line after a failed file. If
// the mesh list cannot be written, the sound list is not tried.
bool WriteSmallEffectFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleStaticMesh& r : SampleSmallEffectMeshes()) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildSmallEffectMesh(r.nNumber));
    }
    // One second of silence, so a test sees it play.
    bOk = bOk && WriteFileBytes(GameFilePath(folder, "sound\\drip.wav"), BuildToneWave(22050, 16, 1, 22050, 0.0));
    return bOk && AppendOnce(GameFilePath(folder, "Mesh\\MeshList.txt"), BuildSmallEffectMeshListLines()) &&
           AppendOnce(GameFilePath(folder, "sound\\soundlist.txt"), BuildSmallEffectSoundLines());
}

} // namespace sampledata
