// What the field shows of ground objects entering view: a gate item, the cannon item, a gold item and
// the drop and start sounds, patched into the sample item list and sound list.
#pragma once
#include <filesystem>

namespace sampledata {

// A gate of footprint kind 2 standing as the two-leaf gate, the cannon (mesh 1607) and a heap of gold.
constexpr int kSampleGateItem = 3120;
constexpr int kSampleCannonItem = 3121;
constexpr int kSampleGoldItem = 3122;
constexpr int kSampleGateFootprintKind = 2;

// After the item, application and gate writers.
bool WriteFieldEnteringFiles(const std::filesystem::path& folder);

} // namespace sampledata
