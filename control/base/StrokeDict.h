// The stroke dictionary "QivStroke.dic" beside the control, read one character at a time,
// and the strokes of one character (CStrokeChar).
//
// File layout: an index of 16-byte entries from the start of the file, entry k at k x 16,
// each four little-endian u32 values: the mask m, then the payload offset, the payload
// length and the stroke count, each XOR m. The payload bytes are stored XOR the low byte
// of m. Unmasked, a payload is a run of strokes, each a signed byte n (the point count;
// 0 ends the run) followed by n pairs of signed bytes (x, y) on a 96 x 96 grid. A
// character's entry is its GB 2312 ordinal (GetEntryIndex).
//
// The file is product data: it is opened for reading only, and shared. Everything read
// from it is bounded: a payload longer than the caller's buffer, more strokes than
// kMaxCharStrokes or more points in a stroke than kMaxStrokePoints make the character
// unreadable (no strokes) instead of overrunning a buffer or an array.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include "platform/String.h"

class CArchive;

constexpr int kStrokeIndexEntrySize = 16;
constexpr int kMaxCharStrokes = 30;
constexpr int kMaxStrokePoints = 100;
constexpr int kStrokeGridSize = 96;
// The payload buffer that readers give CStrokeDict::Lookup.
constexpr int kStrokePayloadBufferSize = 8192;

struct CStroke {
    int32_t state = 0;  // 0 when filled from the dictionary; not stored
    int32_t pointCount = 0;
    POINT points[kMaxStrokePoints] = {};
};

class CStrokeChar {
public:
    CStrokeChar() = default;
    CStrokeChar(const CStrokeChar&) = default;
    CStrokeChar& operator=(const CStrokeChar&) = default;
    virtual ~CStrokeChar() = default;

    // Back to no strokes: count 0, every stroke record empty.
    void Clear();

    // Fills the strokes from an unmasked payload of length bytes. The stroke count is the
    // one the index gave, whatever the payload holds; the payload is read stroke by stroke
    // while the next count byte is not 0 and lies inside the length. A stroke count above
    // kMaxCharStrokes, a negative point count or one above kMaxStrokePoints, points running
    // past the length or more strokes than kMaxCharStrokes refuse the payload: the
    // character is left empty and the answer is false.
    bool FillFromPayload(int strokeCount, const BYTE* payload, int length);

    // Record: u32 stroke count, then per stroke u32 point count and the points as i32 x,
    // i32 y. Load throws the archive's exception on a record that ends early or holds a
    // count beyond the limits, and then leaves the character empty. Store writes counts
    // cut to the limits, so what it writes always loads again.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    int32_t strokeCount = 0;  // strokes in use
    CStroke strokes[kMaxCharStrokes];
};

class CStrokeDict {
public:
    // Opens the file at GetPath; the object stays closed when it cannot be opened.
    CStrokeDict();
    // The same for the file at the path.
    explicit CStrokeDict(const wchar_t* path);
    ~CStrokeDict();
    CStrokeDict(const CStrokeDict&) = delete;
    CStrokeDict& operator=(const CStrokeDict&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The control's folder followed by "\QivStroke.dic".
    static CString GetPath();
    // The entry of a GB 2312 ideograph given as its code-page-936 code (lead byte high):
    // (lead - 0xB0) x 94 + (trail - 0xA1); -1 for a code outside rows 0xB0-0xF7 and
    // columns 0xA1-0xFE.
    static int GetEntryIndex(WORD code);

    // Reads entry k and its payload, unmasked, into the buffer of bufferSize bytes, sets
    // the payload length and the stroke count from the entry and answers the number of
    // bytes read.
    // - File closed: 0, and length, stroke count and buffer are left untouched.
    // - Entry missing or damaged (k outside the index, a length beyond bufferSize, a
    //   stroke count beyond kMaxCharStrokes, a payload the file does not hold whole): 0,
    //   with length and stroke count 0 and nothing of the payload in the buffer.
    int Lookup(int k, int& length, int& strokeCount, BYTE* buffer, int bufferSize = kStrokePayloadBufferSize);

    // Looks entry k up and fills the character from it (FillFromPayload). True when the
    // character has a stroke count: an entry whose payload is empty or starts with a 0
    // byte still gives its count, with strokes that hold no points. False, and an empty
    // character, when the file is closed or the entry is missing, damaged or of no strokes.
    bool LoadChar(int k, CStrokeChar& character);

private:
    FILE* m_file = nullptr;
};
