// ZSoft PCX pictures, read and written by the control's own code (the system has no
// codec for them).
//
// Read: 1-bit pictures of 1 to 4 planes (header palette; black and white when the
// header's first two entries are both black), 2 and 4-bit single-plane pictures (header
// palette), 8-bit single-plane pictures (the 256-colour palette after the 0x0C mark at
// the end of the file, a grey ramp without one), and 8-bit pictures of 3 (RGB) or 4
// (RGBA) planes; run-length encoded or plain. Data that ends early, scan lines too short
// for the width and sizes beyond the image limit are refused.
//
// Written: version 5, run-length encoded, 8 bits x 3 planes (alpha is dropped).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "control/base/ImagePixels.h"

bool ReadPcx(const uint8_t* data, size_t size, ImagePixels& image);
std::vector<uint8_t> WritePcx(const ImagePixels& image);
