// Truevision TGA pictures, read and written by the control's own code (the system has no
// codec for them).
//
// Read: colour-mapped (8 or 16-bit indexes into 15, 16, 24 or 32-bit colour maps),
// true-colour (15, 16, 24, 32 bits) and grey (8 bits, or 8 bits with 8 bits of alpha)
// pictures, each plain or run-length encoded, in any of the four origins. A 32-bit
// picture keeps its alpha when its descriptor announces 8 alpha bits and some pixel's
// alpha is not 0; every other picture is opaque. Data that ends early, indexes outside the colour map and sizes
// beyond the image limit are refused.
//
// Written: uncompressed 24-bit true colour, rows bottom first (alpha is dropped).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "control/base/ImagePixels.h"

bool ReadTga(const uint8_t* data, size_t size, ImagePixels& image);
std::vector<uint8_t> WriteTga(const ImagePixels& image);
