// Seed pictures for the image fuzz targets, from the picture builders of the graphics tests and of the
// sample data: each format's kinds, a few sizes, plain and run-length, with and without alpha.
#pragma once
#include "fuzz/fuzz_target.h"

namespace qelfuzz {

void AddBmpSeeds(SeedSink& sink);
void AddTgaSeeds(SeedSink& sink);
void AddDdsSeeds(SeedSink& sink);
void AddPngSeeds(SeedSink& sink);
void AddJpegSeeds(SeedSink& sink);

} // namespace qelfuzz
