// The character window's details page in the sample field layout (page 67658 with its two tables of
// eight row labels and values and the controls the page hides) and the texts of the field window
// helpers (the details headers 2940 and 2941, the missing-material notice 274) in "UI\strdef.txt".
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "sampledata/sample_data.h"

namespace sampledata {

class ControlFileWriter;

constexpr int32_t kSampleDetailsPageId = 67658;
// The page's design place inside the character window; its size is the page's design size.
constexpr int32_t kSampleDetailsPageX = 20;
constexpr int32_t kSampleDetailsPageY = 0;
constexpr int32_t kSampleDetailsPageWidth = 227;
constexpr int32_t kSampleDetailsPageHeight = 398;

void AddDetailsPageControls(ControlFileWriter& w);
// The sample row label and value of row k of section s (the layout's initial texts are UI strings, so
// these are set by whoever shows the page).
std::string SampleDetailsRowLabel(int nSection, int k);
std::string SampleDetailsRowValue(int nSection, int k);
// Appends the helpers' numbered texts to "UI\strdef.txt".
bool WriteDetailsPageFiles(const std::filesystem::path& folder);

} // namespace sampledata
