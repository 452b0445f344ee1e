// The Tui Tong Zi pictures under "UI\TuiTongZi\": 0 the background "bg", 1..10 the tiles "tile_0".."tile_9"
// (tile value picture - 1, tile_0 the white dragon), 11 the face-down "tile_back". The renderer draws
// picture p for the panel code -30000 - p with GetTuiTongZiPicture (casino_pictures.h).
#pragma once
#include <cstddef>
#include <cstdint>

// The picture's file name without folder or extension; false (empty text) outside 0..11.
bool GetTuiTongZiPictureName(int32_t nPicture, char* szOut, size_t uSize);
// True when picture 0..11 holds a texture after the call; loads it on first use and tries again on the
// next call after a failure.
bool LoadTuiTongZiPicture(int32_t nPicture);
