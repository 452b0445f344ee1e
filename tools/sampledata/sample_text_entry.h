// Sample data of the field's shared text-entry box, the player menu and the party window: the controls the
// other writers leave out and the numbered texts their notices and prompts show.
#pragma once
#include <filesystem>
#include <vector>

#include "sampledata/sample_scenes.h"

namespace sampledata {

class ControlFileWriter;

// The box's prompt, field and buttons under panel 65885, the player menu buttons missing from the bindings,
// the party member list and its leave button in the party window, and the trade window's gold label.
void AddTextEntryControls(ControlFileWriter& w);
// The amount, trade, party and point notices and the gold prompts (34, 35, 36, 39, 40, 41, 136..138, 143,
// 155, 156, 158, 159, 364..367, 370, 409, 1949, 1950).
const std::vector<SampleNumberedText>& TextEntryTexts();

} // namespace sampledata
