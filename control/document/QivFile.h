// The ".qiv" container: the fixed 102-byte header that starts every document file, the
// reserved blocks that the bodies and page records carry, and the checks an open makes
// before it trusts a file.
//
// Header, offsets from the start of the file:
//   0  16 bytes  magic: "ORVANTICA-GB", a NUL and three bytes no reader interprets
//  16   u8       file version: 4 in every file written; 3 is still read
//  17   u8       reserved, written 0
//  18  i16       kind: 1 word document, 2 presentation or whiteboard
//  20  i16       document id
//  22  16 bytes  header reserve, carried through loads and saves unchanged
//  38  64 bytes  sixteen i32, written 0, skipped when read
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

class CArchive;

constexpr int kQivHeaderSize = 102;
constexpr int kQivMagicSize = 16;
// The magic compared as a NUL-terminated text: its 12 letters and the NUL.
constexpr char kQivMagicText[] = "ORVANTICA-GB";
constexpr int kQivMagicCompared = 13;
constexpr int kQivHeaderReserveSize = 16;

constexpr uint8_t kQivCurrentVersion = (uint8_t)kFileVersionCurrent;
constexpr uint8_t kQivOldVersion = (uint8_t)kFileVersionOld;

constexpr int16_t kQivKindWord = 1;
constexpr int16_t kQivKindShow = 2;

// Reserved blocks of the bodies and page records.
constexpr int kBodyReservedInts = 16;
constexpr int kPageReservedInts = 12;
constexpr int kReservedStrings = 16;

struct QivHeader {
    uint8_t magic[kQivMagicSize] = {};
    uint8_t version = kQivCurrentVersion;
    uint8_t reserved = 0;
    int16_t kind = kQivKindShow;
    int16_t documentId = 0;
    uint8_t reserve[kQivHeaderReserveSize] = {};

    // Magic text with zero bytes after its NUL.
    static QivHeader New(int16_t kind, int16_t documentId);

    // The 102 bytes, the last 64 as zeros.
    void Store(CArchive& ar) const;
    // Reads 102 bytes; throws the archive's end-of-file exception when they are not there.
    void Load(CArchive& ar);

    bool HasMagic() const;
};

// Why a file was not opened.
enum class QivOpenError {
    none,
    cannotRead,  // the file could not be opened or read from the disk
    notQiv,      // no magic: not a document of this program
    wrongKind,   // a kind other than the one asked for (or neither 1 nor 2)
    damaged,     // ends early, counts beyond the data, unknown records
};

// A clear sentence for the user, naming the file.
CString QivOpenErrorText(QivOpenError error, const wchar_t* path);

// Checks a header read from a file that should hold a document of the given kind.
QivOpenError CheckQivHeader(const QivHeader& header, int16_t expectedKind);

// The kind of the file at the path (1 or 2) by its magic and kind field; 0 when it cannot
// be read, has no magic or holds another kind.
int16_t ReadQivFileKind(const wchar_t* path);

// The largest document file read into memory (ReadWholeFile in control/base/FileUtil.h).
constexpr uint64_t kMaxQivFileBytes = 0x7FFFFFFF;

void StoreReservedInts(CArchive& ar, int count);
void SkipReservedInts(CArchive& ar, int count);
void StoreReservedStrings(CArchive& ar, int count);
void SkipReservedStrings(CArchive& ar, int count);
