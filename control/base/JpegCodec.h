// JPEG pictures written by the control's own code: baseline, YCbCr with the colour halved
// both ways (2 x 2 luminance blocks a unit), the example quantisation tables of the JPEG
// standard scaled to the quality as the common encoders scale them, and the standard's
// Huffman tables. A block of one colour, as most of an exported page is, costs no transform.
// Alpha is dropped. Reading stays with the system's imaging component.
#pragma once
#include <cstdint>
#include <vector>
#include "control/base/ImagePixels.h"

// The file's bytes at the quality (1 to 100); empty for an empty picture.
std::vector<uint8_t> WriteJpeg(const ImagePixels& image, int quality = 90);
