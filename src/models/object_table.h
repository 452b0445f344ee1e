// The object footprint table read once from "object.bin": 2048 records of 16 x 16 bytes (0 a free cell,
// any other value the height that a placed object of that kind stamps into the ground).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kObjectFootprintCount = 2048;
constexpr int kObjectFootprintRows = 16;
constexpr int kObjectFootprintColumns = 16;

extern uint8_t g_aObjectFootprints[kObjectFootprintCount][kObjectFootprintRows][kObjectFootprintColumns];

enum class ObjectTableResult { Ok, ChecksumMismatch };
// Fills g_aObjectFootprints from the bytes of "object.bin" (unscrambled in place as far as the file goes);
// a file shorter than the table and its check sum never matches.
ObjectTableResult DecodeObjectTable(const uint8_t* pData, size_t uSize);
