// Checks of picture files made by the control itself before any of the system's decoders
// (its picture object, the imaging component, GDI's metafile player) reads them. Each
// check reads the structure the decoder would rely on: header sizes, record sizes and
// counts lying within the file, offsets that stay inside it, and picture dimensions
// within the image limit (ImagePixels.h). A file that fails is a picture that cannot be
// read; it never reaches the decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum class PictureKind { Unknown, Bmp, Ico, Tiff, Emf, Wmf, Gif, Jpeg, Png };

// The kind by the file's first bytes (whatever its name says); Unknown when none fits.
PictureKind SniffPictureKind(const uint8_t* data, size_t size);

// True when the bytes are a well-formed file of the kind they start as, as far as the
// checks above go. Kinds without a check of their own (Unknown) are refused.
bool PictureBytesAcceptable(const uint8_t* data, size_t size);

// The same for a file: false when it cannot be read or is larger than a picture file may be.
bool PictureFileAcceptable(const wchar_t* path);

// Largest picture file read.
constexpr uint64_t kMaxPictureFileBytes = 256ull * 1024 * 1024;
