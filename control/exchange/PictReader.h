// Macintosh QuickDraw pictures (PICT, version 1 and version 2 with its extended header)
// played onto an enhanced metafile, the form the control shows and stores pictures in.
//
// The picture's opcodes are drawn with GDI calls in the picture's own coordinates (its
// frame, or the source rectangle of an extended header at its resolution), mapped onto
// the frame's size at 72 points an inch: lines, rectangles, round rectangles, ovals, arcs,
// polygons and regions with the pen's size and the patterns' ink, text by font number or
// name (Mac faces replaced by common ones), face, size, ratio and rotation comments, its
// characters from Mac Roman, and bit and pixel maps (1, 2, 4, 8, 16 and 32 bits, packed
// or not). The clip region clips by its bounds. Comments, QuickTime images and reserved
// opcodes are passed by their lengths.
//
// The bytes are untrusted: every length is checked against the data and a sane maximum,
// nothing is read past the end, and a picture that breaks its format, runs past its end,
// never reaches its end opcode or asks for too much (operations, pixels, region pieces)
// is refused as a whole.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>

// A new metafile in memory that draws the picture (the 512-byte file header before the
// picture's size is allowed), framed by the picture's frame; null when the picture is
// refused, with the reason in failure when one is given. The caller deletes the metafile.
HENHMETAFILE PictToMetafile(const uint8_t* data, size_t size, std::string* failure = nullptr);

// Most opcodes, drawing operations, pixels of all the picture's images, and pieces of one
// region; one image is no larger than any picture the control reads (ImagePixels.h).
constexpr uint32_t kMaxPictOpcodes = 1u << 20;
constexpr uint32_t kMaxPictOperations = 1u << 18;
constexpr uint64_t kMaxPictPixels = 16ull * 1024 * 1024;
constexpr uint32_t kMaxPictRegionRects = 1u << 16;
