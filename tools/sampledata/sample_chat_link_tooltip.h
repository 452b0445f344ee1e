// The field's item tooltip panel in the sample layout: a filled panel with its title and lines, so that a
// hovered item and a chat link's preview show their texts (w13-linkrun).
#pragma once

namespace sampledata {

class ControlFileWriter;

// Writes the panel (258), its title (772) and its fourteen lines unless another writer placed them.
void AddItemTooltipControls(ControlFileWriter& w);

} // namespace sampledata
