// PNG pictures written by the control's own code, with zlib: exported pages are mostly a
// few flat colours, which the system's encoder writes as 24-bit rows at great cost.
//
// Written: a picture of at most 256 colours, all opaque, as indexed colour of 1, 2, 4 or 8
// bits a pixel (its palette in the order the colours first occur, rows unfiltered); any
// other opaque picture as 8-bit RGB, and one with transparency as 8-bit RGBA, each row
// with the filter (none, sub, up or Paeth) that leaves the smallest sum of its bytes. One
// IDAT chunk per 1 MB of compressed data. Reading stays with the system's imaging
// component.
#pragma once
#include <cstdint>
#include <vector>
#include "control/base/ImagePixels.h"

// The file's bytes; empty for an empty picture or when zlib fails.
std::vector<uint8_t> WritePng(const ImagePixels& image);
