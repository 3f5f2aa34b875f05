/*
 * Reads stroke characters from a read-only dictionary file, and moves them in and out of archives.
 * Lookup reads index entry k, unmasks its offset, size and count with the entry's first word, then
 * reads the payload and XORs it. LoadChar passes the result to FillFromPayload, which parses
 * strokes that each start with a length byte. Load and Store use DWORD counts and 32-bit
 * coordinates.
 */
#include "control/base/StrokeDict.h"

#include <share.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "control/base/ByteReader.h"
#include "control/base/FileUtil.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {}  // namespace

// --- CStrokeChar --------------------------------------------------------------------

void CStrokeChar::Clear() {
    strokeCount = 0;
    // Resets every stroke slot, not only the used ones, so stale points never survive a shorter
    // load.
    for (CStroke& stroke : strokes) stroke = CStroke();
}

bool CStrokeChar::FillFromPayload(int count, const BYTE* payload, int length) {
    Clear();
    // A non-empty payload needs a buffer; a negative or too large count is refused before anything
    // is parsed.
    if (count < 0 || count > kMaxCharStrokes || length < 0 || (length > 0 && !payload)) return false;
    int pos = 0;
    int used = 0;
    // Parsing stops at a zero byte or at the end of the payload. Each stroke is a point-count byte
    // followed by signed x,y byte pairs: bytes 02 05 FB 03 04 00 give one stroke with the points
    // (5,-5) and (3,4).
    while (pos < length && payload[pos] != 0) {
        const int n = (int8_t)payload[pos++];
        // A count byte of 0x80 or more is negative, and it is refused along with too many points
        // or strokes and pairs that would run past the payload; each of these leaves the character
        // cleared.
        if (n < 0 || n > kMaxStrokePoints || used >= kMaxCharStrokes || 2 * n > length - pos) {
            Clear();
            return false;
        }
        CStroke& stroke = strokes[used++];
        stroke.state = 0;
        stroke.pointCount = n;
        for (int i = 0; i < n; ++i) {
            stroke.points[i].x = (int8_t)payload[pos++];
            stroke.points[i].y = (int8_t)payload[pos++];
        }
    }
    strokeCount = count;
    return true;
}

void CStrokeChar::Load(CArchive& ar) {
    Clear();
    try {
        DWORD count = 0;
        ar >> count;
        // Limits are checked before anything is written into the fixed arrays.
        if (count > (DWORD)kMaxCharStrokes) AfxThrowArchiveException(CArchiveException::genericException);
        for (DWORD i = 0; i < count; ++i) {
            DWORD points = 0;
            ar >> points;
            if (points > (DWORD)kMaxStrokePoints) AfxThrowArchiveException(CArchiveException::genericException);
            CStroke& stroke = strokes[i];
            stroke.pointCount = (int32_t)points;
            for (DWORD j = 0; j < points; ++j) {
                int32_t x = 0, y = 0;
                ar >> x >> y;
                stroke.points[j].x = x;
                stroke.points[j].y = y;
            }
        }
        strokeCount = (int32_t)count;
    } catch (...) {
        Clear();
        throw;
    }
}

void CStrokeChar::Store(CArchive& ar) const {
    // Counts are clamped to the array limits, so every stored character passes Load's checks.
    const int count = strokeCount < 0 ? 0 : (strokeCount > kMaxCharStrokes ? kMaxCharStrokes : strokeCount);
    ar << (DWORD)count;
    for (int i = 0; i < count; ++i) {
        const CStroke& stroke = strokes[i];
        const int points =
            stroke.pointCount < 0 ? 0 : (stroke.pointCount > kMaxStrokePoints ? kMaxStrokePoints : stroke.pointCount);
        ar << (DWORD)points;
        for (int j = 0; j < points; ++j) ar << (int32_t)stroke.points[j].x << (int32_t)stroke.points[j].y;
    }
}

// --- CStrokeDict --------------------------------------------------------------------

CStrokeDict::CStrokeDict() : CStrokeDict(GetPath()) {}

CStrokeDict::CStrokeDict(const wchar_t* path) {
    srand((unsigned)time(nullptr));
    // Read-only and without sharing restrictions: nothing here changes the dictionary,
    // and other readers (or an installer replacing it) are not locked out.
    m_file = path ? _wfsopen(path, L"rb", _SH_DENYNO) : nullptr;
}

CStrokeDict::~CStrokeDict() {
    if (m_file) fclose(m_file);
}

CString CStrokeDict::GetPath() {
    return GetProgramDir() + L"\\QivStroke.dic";
}

int CStrokeDict::GetEntryIndex(WORD code) {
    const int lead = code >> 8;
    const int trail = code & 0xFF;
    // Both bytes must fall in their ranges, which gives 94 entries per lead byte: 0xB0A1 is entry
    // 0, 0xB1A1 is entry 94, and 0xF7FE is 71*94+93 = 6767.
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
    return (lead - 0xB0) * 94 + (trail - 0xA1);
}

int CStrokeDict::Lookup(int k, int& length, int& strokeCount, BYTE* buffer, int bufferSize) {
    if (!m_file) return 0;
    length = 0;
    strokeCount = 0;
    // Length and count are reset first, so a refused lookup reports an empty entry; with no file
    // they are left as they were.
    if (k < 0 || !buffer || bufferSize < 0) return 0;
    BYTE entry[kStrokeIndexEntrySize];
    if (_fseeki64(m_file, (long long)k * kStrokeIndexEntrySize, SEEK_SET) != 0 ||
        fread(entry, 1, sizeof entry, m_file) != sizeof entry)
        return 0;
    const CByteSpan fields(entry, sizeof entry);
    const uint32_t mask = fields.U32(0);
    const uint32_t offset = fields.U32(4) ^ mask;
    const uint32_t size = fields.U32(8) ^ mask;
    const uint32_t count = fields.U32(12) ^ mask;
    // A payload larger than the buffer, or one with too many strokes, is refused before any byte
    // is read.
    if (size > (uint32_t)bufferSize || count > (uint32_t)kMaxCharStrokes) return 0;
    if (_fseeki64(m_file, (long long)offset, SEEK_SET) != 0) return 0;
    const size_t read = size > 0 ? fread(buffer, 1, size, m_file) : 0;
    if (read != size) {
        // A payload cut off by the end of the file is no payload.
        memset(buffer, 0, read);
        return 0;
    }
    const BYTE key = (BYTE)(mask & 0xFF);
    for (size_t i = 0; i < read; ++i) buffer[i] ^= key;
    length = (int)size;
    strokeCount = (int)count;
    return (int)read;
}

bool CStrokeDict::LoadChar(int k, CStrokeChar& character) {
    character.Clear();
    if (!m_file) return false;
    std::vector<BYTE> buffer(kStrokePayloadBufferSize);
    int length = 0, count = 0;
    // A missing or damaged entry leaves length and count 0, which fill nothing.
    Lookup(k, length, count, buffer.data(), (int)buffer.size());
    // A character counts as loaded only when its payload parsed and its count is above zero.
    return character.FillFromPayload(count, buffer.data(), length) && character.strokeCount > 0;
}
