// The field scene's bound controls in the sample field layout: the HUD bar with its gauges and skill-bar
// slots, the chat window, the minimap and the HUD button bar on screen, every other bound window parked off
// screen (so it draws nothing until the scene places it), each control of the kind its start state needs;
// and the three-slot combine window's description file.
#pragma once
#include <cstdint>
#include <filesystem>

namespace sampledata {

class ControlFileWriter;

// The off-screen x of the parked windows (design units).
constexpr int32_t kFieldParkedX = -4000;

// Writes each bound control the writer does not hold yet.
void AddFieldBindingControls(ControlFileWriter& w);

} // namespace sampledata
