/*
 * Plays a QuickDraw picture, version 1 or 2, into a Windows enhanced metafile and returns the
 * metafile handle or a reason for failing. PictToMetafile finds where the picture starts, either
 * at offset 0 or after a 512-byte application header. CPictPlayer::Play then reads the header in
 * Start, which creates the metafile DC with kUnit logical units per picture unit, and dispatches
 * each opcode through Opcode to the shape, line, text, comment and pixel-map handlers until the
 * end opcode. Every read goes through one CPictBytes cursor, whose bad flag ends the loop. The
 * drawing state (colours, patterns, pen, font, origin, clip and last shapes) is kept in the
 * player's fields and is applied to the DC just before each draw by BeginVerb and EndVerb. Caps on
 * opcodes, operations, pixels and region parts bound the work that any file can ask for.
 */
#include "control/exchange/PictReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "control/base/ImagePixels.h"

// Named, so that the reader's names stay its own where sources are compiled together.
namespace pict_play {

// Logical units of the metafile a unit of the picture: places between the picture's units
// (text placed from a fraction, a pen's half width) stay apart.
constexpr int kUnit = 8;
// Logical coordinates, and the sizes between them, stay within what a metafile player
// takes (the control's metafile check asks for 2^20 at most).
constexpr int kMostLogical = (1 << 19) - 1;
// A picture file may start with a 512-byte header of the application that wrote it.
constexpr size_t kFileHeaderBytes = 512;
// The frame's units are treated as points: Start turns a frame 144 units wide into 144 * 2540 / 72
// = 5080 hundredths of a millimetre.
constexpr int kPointsPerInch = 72;

// Version 1 pictures store each opcode in one byte and version 2 in one word; kOpHeader can only
// be read as a word.
enum : uint16_t {
    kOpNop = 0x00,
    kOpClip = 0x01,
    kOpBkPat = 0x02,
    kOpTxFont = 0x03,
    kOpTxFace = 0x04,
    kOpTxMode = 0x05,
    kOpSpExtra = 0x06,
    kOpPnSize = 0x07,
    kOpPnMode = 0x08,
    kOpPnPat = 0x09,
    kOpFillPat = 0x0A,
    kOpOvSize = 0x0B,
    kOpOrigin = 0x0C,
    kOpTxSize = 0x0D,
    kOpFgColor = 0x0E,
    kOpBkColor = 0x0F,
    kOpTxRatio = 0x10,
    kOpVersion = 0x11,
    kOpBkPixPat = 0x12,
    kOpPnPixPat = 0x13,
    kOpFillPixPat = 0x14,
    kOpPnLocHFrac = 0x15,
    kOpChExtra = 0x16,
    kOpRgbFgCol = 0x1A,
    kOpRgbBkCol = 0x1B,
    kOpHiliteMode = 0x1C,
    kOpHiliteColor = 0x1D,
    kOpDefHilite = 0x1E,
    kOpOpColor = 0x1F,
    kOpLine = 0x20,
    kOpLineFrom = 0x21,
    kOpShortLine = 0x22,
    kOpShortLineFrom = 0x23,
    kOpLongText = 0x28,
    kOpDhText = 0x29,
    kOpDvText = 0x2A,
    kOpDhDvText = 0x2B,
    kOpFontName = 0x2C,
    kOpBitsRect = 0x90,
    kOpBitsRgn = 0x91,
    kOpPackBitsRect = 0x98,
    kOpPackBitsRgn = 0x99,
    kOpDirectBitsRect = 0x9A,
    kOpDirectBitsRgn = 0x9B,
    kOpShortComment = 0xA0,
    kOpLongComment = 0xA1,
    kOpEndPic = 0xFF,
    kOpHeader = 0x0C00,
};

// Comments that bracket rotated text and give its angle and centre.
enum : uint16_t { kCommentTextBegin = 150, kCommentTextEnd = 151, kCommentTextCenter = 154 };

// The drawing verbs of each shape family, in opcode order.
enum Verb { kFrame, kPaint, kErase, kInvert, kFill };

// The fields are declared h first, but CPictBytes::Point reads v before h, as the file stores
// them.
struct PictPoint {
    int h = 0, v = 0;
};

// The fields are read in the order top, left, bottom, right; a zero or inverted size counts as
// empty, and the draw calls skip it.
struct PictRect {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool Empty() const { return bottom <= top || right <= left; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// An 8x8 pattern by its ink (the share of its bits that show the foreground colour), or a
// colour pattern by its colour.
struct Pattern {
    // OldPattern counts the set bits, so a checkerboard gives 32 (a half mix), and the default of
    // 64 means pure foreground.
    int ink = 64;  // of 64 bits
    bool coloured = false;
    COLORREF colour = 0;
};

// A weighted average taken per channel: with fore 0, back 255 and ink 16, each channel is (0*16 +
// 255*48) / 64 = 191.
COLORREF Mix(COLORREF fore, COLORREF back, int ink) {
    auto part = [&](int shift) {
        return (((fore >> shift) & 0xFF) * ink + ((back >> shift) & 0xFF) * (64 - ink)) / 64;
    };
    return RGB(part(0), part(8), part(16));
}

// Keeps the high byte of each 16-bit channel, so 0xFFFF gives 255 and 0x8000 gives 128.
COLORREF FromRgb16(uint16_t r, uint16_t g, uint16_t b) {
    return RGB(r >> 8, g >> 8, b >> 8);
}

// The eight colours of the original QuickDraw by their numbers.
COLORREF OldColour(uint32_t number, COLORREF otherwise) {
    // The caller passes the current colour as otherwise, so an unknown number leaves that colour
    // unchanged.
    switch (number) {
    case 33: return RGB(0, 0, 0);
    case 30: return RGB(255, 255, 255);
    case 205: return RGB(221, 8, 6);
    case 341: return RGB(0, 128, 17);
    case 409: return RGB(0, 0, 212);
    case 273: return RGB(2, 171, 234);
    case 137: return RGB(242, 8, 132);
    case 69: return RGB(252, 243, 5);
    default: return otherwise;
    }
}

// The common face for a Mac face name; other names are kept for the system to match.
std::wstring WindowsFace(const std::wstring& mac) {
    // Names are matched without regard to case; any name not in the table is returned as it is,
    // and GDI's font mapping picks the closest face.
    static const struct {
        const wchar_t* mac;
        const wchar_t* face;
    } kFaces[] = {
        {L"Times", L"Times New Roman"},
        {L"New York", L"Times New Roman"},
        {L"Palatino", L"Times New Roman"},
        {L"Bookman", L"Times New Roman"},
        {L"New Century Schlbk", L"Times New Roman"},
        {L"Helvetica", L"Arial"},
        {L"Geneva", L"Arial"},
        {L"Chicago", L"Arial"},
        {L"Charcoal", L"Arial"},
        {L"Helvetica Narrow", L"Arial"},
        {L"Avant Garde", L"Arial"},
        {L"Lucida Grande", L"Arial"},
        {L"Courier", L"Courier New"},
        {L"Monaco", L"Courier New"},
    };
    for (const auto& f : kFaces)
        if (_wcsicmp(mac.c_str(), f.mac) == 0) return f.face;
    return mac;
}

// The Mac face of the classic font numbers.
const wchar_t* FaceOfNumber(int number) {
    // Unknown numbers fall back to Geneva, which WindowsFace then maps to Arial.
    switch (number) {
    case 0: return L"Chicago";
    case 1:
    case 3: return L"Geneva";
    case 2: return L"New York";
    case 4: return L"Monaco";
    case 14: return L"Bookman";
    case 16: return L"Palatino";
    case 20: return L"Times";
    case 21: return L"Helvetica";
    case 22: return L"Courier";
    case 23: return L"Symbol";
    default: return L"Geneva";
    }
}

// Big-endian reads in sequence; a read past the end answers 0 and marks the reader bad.
class CPictBytes {
public:
    // A null buffer is treated as empty, so the first read fails and marks the reader bad.
    CPictBytes(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}
    bool Bad() const { return m_bad; }
    // m_pos never passes m_size, because Take checks the length first and Fail moves the position
    // to the end.
    size_t Left() const { return m_size - m_pos; }
    // Moving to the end makes every later read fail as well, so a caller may check Bad once after
    // a run of reads.
    void Fail() {
        m_bad = true;
        m_pos = m_size;
    }
    // Returns a pointer into the caller's buffer, which stays valid only as long as that buffer.
    const uint8_t* Take(size_t n) {
        if (n > Left()) {
            Fail();
            return nullptr;
        }
        const uint8_t* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    void Skip(size_t n) { Take(n); }
    // Version 2 opcodes start on even offsets, counted from the first byte this reader was given.
    void Align() {
        if (m_pos & 1) Skip(1);
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    // Big-endian: the bytes 0x12 0x34 give 0x1234.
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? (uint16_t)((p[0] << 8) | p[1]) : 0;
    }
    int16_t I16() { return (int16_t)U16(); }
    // The high word is read in its own statement, so the order of the two reads is fixed and does
    // not depend on the order in which operands are evaluated.
    uint32_t U32() {
        const uint16_t high = U16();
        return ((uint32_t)high << 16) | U16();
    }
    PictPoint Point() {
        PictPoint p;
        p.v = I16();
        p.h = I16();
        return p;
    }
    PictRect Rect() {
        PictRect r;
        r.top = I16();
        r.left = I16();
        r.bottom = I16();
        r.right = I16();
        return r;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_bad = false;
};

// Unpacks one PackBits run list into out (its length fixed); units of 1 or 2 bytes. False
// when the list runs past its bytes.
bool UnpackBits(const uint8_t* in, size_t n, std::vector<uint8_t>& out, int unit) {
    // A flag byte n >= 0 copies n+1 literal units; a negative n other than -128 repeats one unit
    // 1-n times (0xFE, with unit 1 and byte 7, gives 7 7 7); -128 is skipped. Output beyond
    // out.size() is dropped, and out keeps whatever the caller filled it with where the runs end
    // early.
    size_t i = 0, o = 0;
    while (i < n && o < out.size()) {
        const int flag = (int8_t)in[i++];
        if (flag == -128) continue;
        if (flag >= 0) {
            const size_t bytes = (size_t)(flag + 1) * unit;
            // A literal run must fit in the remaining input; otherwise the list is damaged.
            if (bytes > n - i) return false;
            // The copy is cut to the room left in out, but the input still advances past the whole
            // run, so the next flag is read from the right place.
            const size_t copy = std::min(bytes, out.size() - o);
            std::memcpy(out.data() + o, in + i, copy);
            i += bytes;
            o += copy;
        } else {
            // A repeat run needs one whole unit of input to repeat.
            if ((size_t)unit > n - i) return false;
            for (int k = 0; k < 1 - flag && o < out.size(); ++k)
                for (int b = 0; b < unit && o < out.size(); ++b) out[o++] = in[i + b];
            i += unit;
        }
    }
    return true;
}

// Built over the picture's bytes and played once. It owns the metafile DC until Play closes it,
// along with the cached pen and brush.
class CPictPlayer {
public:
    CPictPlayer(const uint8_t* data, size_t size) : m_in(data, size) {}
    // If Play did not finish, the DC is still open and the partial metafile is closed and thrown
    // away. The pen and brush are deleted only after the DC is gone.
    ~CPictPlayer() {
        if (m_dc) ::DeleteEnhMetaFile(::CloseEnhMetaFile(m_dc));
        for (HGDIOBJ o : {(HGDIOBJ)m_pen, (HGDIOBJ)m_brush})
            if (o) ::DeleteObject(o);
    }

    // On success the caller receives the metafile handle; on failure the result is null and
    // failure holds the reason.
    HENHMETAFILE Play(std::string& failure) {
        if (!Start()) {
            failure = m_failure;
            return nullptr;
        }
        while (true) {
            // Running out of bytes before the end opcode counts as a failure, not as a shortened
            // picture.
            if (m_in.Left() == 0) {
                failure = "the picture ends without its end opcode";
                return nullptr;
            }
            // Every opcode counts against the cap, no-ops included, so a long run of nops cannot
            // keep the loop going.
            if (++m_opcodes > kMaxPictOpcodes) {
                failure = "the picture has too many operations";
                return nullptr;
            }
            uint16_t op;
            if (m_version2) {
                m_in.Align();
                op = m_in.U16();
            } else {
                op = m_in.U8();
            }
            if (m_in.Bad()) {
                failure = "the picture ends inside an opcode";
                return nullptr;
            }
            // The end opcode is checked before dispatch; 0xFF and 0x00FF are the same value in
            // both versions.
            if (op == kOpEndPic) break;
            // A handler fails either through Fail, which sets m_failure, or by leaving the reader
            // bad, and the default message covers the second case.
            if (!Opcode(op) || m_in.Bad()) {
                failure = m_failure.empty() ? "an opcode's data run past the end of the picture" : m_failure;
                return nullptr;
            }
        }
        // Swaps the player's own pen and brush out for stock objects before closing, so the
        // destructor never deletes objects that are still selected.
        SelectStock();
        HENHMETAFILE metafile = ::CloseEnhMetaFile(m_dc);
        // Cleared so that the destructor does not close the DC a second time.
        m_dc = nullptr;
        if (!metafile) failure = "the metafile could not be made";
        return metafile;
    }

private:
    // Returns false so that handlers can write return Fail(...).
    bool Fail(const char* reason) {
        m_failure = reason;
        return false;
    }

    // The picture's size, frame and version; then the metafile framed by it.
    bool Start() {
        // The size word is ignored: the end of the picture is found by its end opcode, not by this
        // count.
        m_in.U16();  // the size, of the low 16 bits only
        m_frame = m_in.Rect();
        if (m_in.Bad()) return Fail("the picture is too short for its header");
        if (m_frame.Empty()) return Fail("the picture's frame is empty");
        const uint8_t first = m_in.U8();
        // Version 1 is marked by the bytes 0x11 0x01 and version 2 by 0x00 0x11 0x02 0xFF; both
        // checks consume what they read.
        if (first == kOpVersion && m_in.U8() == 1) {
            m_version2 = false;
        } else if (first == 0 && m_in.U8() == kOpVersion && m_in.U16() == 0x02FF) {
            m_version2 = true;
        } else {
            return Fail("the picture names no version it can be read by");
        }
        // The frame is the coordinate space unless an extended header names another one.
        m_space = m_frame;
        // An extended header gives the source rectangle the coordinates are in.
        if (m_version2 && m_in.Left() >= 2 + 24) {
            // The copy of the reader looks ahead without moving m_in. The main loop later reads
            // 0x0C00 itself, and Reserved skips (0x0C00 >> 8) * 2 = 24 bytes for it.
            CPictBytes look = m_in;
            // Only the header whose version field is -2 carries a source rectangle, after 10 bytes
            // that are skipped here.
            if (look.U16() == kOpHeader && look.I16() == -2) {
                look.Skip(10);
                const PictRect source = look.Rect();
                if (!source.Empty()) m_space = source;
            }
        }
        // The frame's size in hundredths of a millimetre, computed in 64 bits so that large frames
        // cannot overflow.
        const int64_t widthMm100 = (int64_t)m_frame.Width() * 2540 / kPointsPerInch;
        const int64_t heightMm100 = (int64_t)m_frame.Height() * 2540 / kPointsPerInch;
        // Each side is at least 1, so even a tiny frame gives the metafile a usable bounding
        // rectangle.
        const RECT frame{0, 0, (LONG)std::max<int64_t>(1, widthMm100), (LONG)std::max<int64_t>(1, heightMm100)};
        // With no reference DC the call uses the screen, and the device sizes below are the
        // screen's.
        m_dc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
        if (!m_dc) return Fail("the metafile could not be made");
        ::SetMapMode(m_dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(m_dc, m_space.Width() * kUnit, m_space.Height() * kUnit, nullptr);
        // The viewport is the frame converted to device pixels, so the window (the space times
        // kUnit) fills the frame: 5080 hundredths over 508 mm at 1920 pixels gives 5080 * 1920 /
        // 50800 = 192.
        const int pixelsX = ::GetDeviceCaps(m_dc, HORZRES), millimetresX = ::GetDeviceCaps(m_dc, HORZSIZE);
        const int pixelsY = ::GetDeviceCaps(m_dc, VERTRES), millimetresY = ::GetDeviceCaps(m_dc, VERTSIZE);
        if (pixelsX <= 0 || pixelsY <= 0 || millimetresX <= 0 || millimetresY <= 0)
            return Fail("the metafile could not be made");
        ::SetViewportExtEx(m_dc, std::max(1, (int)(frame.right * pixelsX / (millimetresX * 100.0) + 0.5)),
                           std::max(1, (int)(frame.bottom * pixelsY / (millimetresY * 100.0) + 0.5)), nullptr);
        ::SetBkMode(m_dc, TRANSPARENT);
        ::SetTextAlign(m_dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        ::SetArcDirection(m_dc, AD_CLOCKWISE);
        ::SaveDC(m_dc);
        // The clip starts as the whole space, which ApplyClip does not need to apply because the
        // DC has no clip yet.
        m_clip = m_space;
        return true;
    }

    // --- coordinates ----------------------------------------------------------------------------

    int MapH(double h) const {
        // Subtracts the origin and the space's left edge, scales by kUnit and rounds half up: with
        // left 0 and origin 0, h = 10.5 maps to 84. Far-off values are clamped to kMostLogical.
        return (int)std::clamp<double>(std::floor((h - m_originH - m_space.left) * kUnit + 0.5), -kMostLogical,
                                       kMostLogical);
    }
    int MapV(double v) const {
        return (int)std::clamp<double>(std::floor((v - m_originV - m_space.top) * kUnit + 0.5), -kMostLogical,
                                       kMostLogical);
    }
    POINT Map(PictPoint p) const { return POINT{MapH(p.h), MapV(p.v)}; }
    // Rounds and clamps a value that is already in logical units.
    static int Within(double v) { return (int)std::clamp<double>(std::lround(v), -kMostLogical, kMostLogical); }
    // A point moved by the pen's half size (where the pen hangs from the path).
    POINT PenPoint(PictPoint p) const {
        // A pen of 2 by 2 moves the point 8 logical units (one picture unit) right and down.
        const POINT m = Map(p);
        return POINT{Within(m.x + m_penSize.h * kUnit / 2.0), Within(m.y + m_penSize.v * kUnit / 2.0)};
    }
    // The rectangle is returned in GDI order: left, top, right, bottom.
    RECT Map(const PictRect& r) const { return RECT{MapH(r.left), MapV(r.top), MapH(r.right), MapV(r.bottom)}; }

    bool ClipEmpty() const { return m_clip.Empty(); }

    // Back to the state the picture started in (no clip, the stock pen and brush).
    void Unclip() {
        ::RestoreDC(m_dc, -1);
        ::SaveDC(m_dc);
        // RestoreDC drops the clip and brings back the stock pen and brush that were selected at
        // SaveDC. The cache is cleared so that Select chooses again, and the new SaveDC keeps one
        // saved state for the next call.
        m_selectedPen = m_selectedBrush = nullptr;
    }

    // The clip region by its bounds, in the picture's current coordinates.
    void SetClip(const PictRect& bounds) {
        // The clip is stored minus the origin in force now. ApplyClip adds the current origin back
        // and Map subtracts it again, so the clip keeps its place on the page: a clip left of 10
        // at origin 5 is stored as 5 and maps to 40 whatever the origin becomes later.
        m_clip = bounds;
        m_clip.left -= m_originH;
        m_clip.right -= m_originH;
        m_clip.top -= m_originV;
        m_clip.bottom -= m_originV;
        ApplyClip();
    }
    // Rebuilds the clip from scratch each time; an empty clip becomes a zero-area intersection
    // that hides everything.
    void ApplyClip() {
        Unclip();
        if (m_clip.Empty()) {
            ::IntersectClipRect(m_dc, 0, 0, 0, 0);
            return;
        }
        // The origin is added back because Map subtracts it.
        PictRect r = m_clip;
        r.left += m_originH;
        r.right += m_originH;
        r.top += m_originV;
        r.bottom += m_originV;
        const RECT m = Map(r);
        ::IntersectClipRect(m_dc, m.left, m.top, m.right, m.bottom);
    }

    // --- pens, brushes and inks -------------------------------------------------------------------

    COLORREF InkOf(const Pattern& p) const { return p.coloured ? p.colour : Mix(m_fore, m_back, p.ink); }

    // The colour the pen's mode paints with; false for the modes that invert.
    bool PenInk(COLORREF& ink) const {
        // Looks only at the low three bits of the mode: 2 and 6 invert, 3 paints background, 4 and
        // 5 use the pattern's inverse ink, 7 uses the foreground, and the rest use the pattern's
        // ink.
        switch (m_penMode & 7) {
        case 2:
        case 6: return false;               // xor
        case 3: ink = m_back; return true;  // bic
        case 4:
        case 5:
            // The inverse ink of a two-colour pattern: ink 48 becomes 16, that is a quarter
            // foreground.
            ink = m_penPattern.coloured ? m_penPattern.colour : Mix(m_fore, m_back, 64 - m_penPattern.ink);
            return true;
        case 7: ink = m_fore; return true;
        default: ink = InkOf(m_penPattern); return true;
        }
    }

    // The larger of the pen's sizes in logical units, clamped to at least 1: a 3 by 1 pen gives
    // 24.
    int PenWidth() const { return std::clamp(std::max(m_penSize.h, m_penSize.v) * kUnit, 1, 1 << 15); }
    // A pen with zero width or height draws no frame, although painting with it still works.
    bool PenShows() const { return m_penSize.h > 0 && m_penSize.v > 0; }

    // Selects the pen and brush, recording only a change.
    void Select(HGDIOBJ pen, HGDIOBJ brush) {
        // Compared with the cached selection, so no redundant SelectObject record is written into
        // the metafile.
        if (pen != m_selectedPen) ::SelectObject(m_dc, pen);
        if (brush != m_selectedBrush) ::SelectObject(m_dc, brush);
        m_selectedPen = pen;
        m_selectedBrush = brush;
    }
    void SelectStock() { Select(::GetStockObject(NULL_PEN), ::GetStockObject(NULL_BRUSH)); }
    void UsePen(COLORREF colour, int width) {
        if (!m_pen || colour != m_penColour || width != m_penWidth) {
            // The stock objects are selected before the old pen is deleted, so an object is never
            // deleted while the DC holds it.
            SelectStock();
            if (m_pen) ::DeleteObject(m_pen);
            LOGBRUSH brush{BS_SOLID, colour, 0};
            m_pen =
                ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, width, &brush, 0, nullptr);
            m_penColour = colour;
            m_penWidth = width;
        }
        // If the pen could not be made, the null pen is selected and nothing is stroked.
        Select(m_pen ? (HGDIOBJ)m_pen : ::GetStockObject(NULL_PEN), ::GetStockObject(NULL_BRUSH));
    }
    void UseBrush(COLORREF colour) {
        if (!m_brush || colour != m_brushColour) {
            SelectStock();
            if (m_brush) ::DeleteObject(m_brush);
            m_brush = ::CreateSolidBrush(colour);
            m_brushColour = colour;
        }
        Select(::GetStockObject(NULL_PEN), m_brush ? (HGDIOBJ)m_brush : ::GetStockObject(NULL_BRUSH));
    }

    // Sets the pen or brush for the verb; false when it draws nothing. An inverting verb
    // leaves the raster operation at R2_NOT for the caller's EndVerb.
    bool BeginVerb(int verb) {
        // Nothing can show through an empty clip, so no GDI state is changed.
        if (ClipEmpty()) return false;
        COLORREF ink = 0;
        switch (verb) {
        case kFrame:
            if (!PenShows()) return false;
            // Inverting modes draw with R2_NOT, which ignores the pen's colour.
            if (!PenInk(ink)) {
                ::SetROP2(m_dc, R2_NOT);
                ink = 0;
            }
            UsePen(ink, PenWidth());
            return true;
        case kPaint:
            if (!PenInk(ink)) {
                ::SetROP2(m_dc, R2_NOT);
                ink = 0;
            }
            UseBrush(ink);
            return true;
        // Erasing uses the background pattern; the default branch covers kFill, which uses the
        // fill pattern.
        case kErase: UseBrush(InkOf(m_backPattern)); return true;
        case kInvert:
            ::SetROP2(m_dc, R2_NOT);
            // R2_NOT inverts whatever lies under the brush, so the brush's colour does not matter.
            UseBrush(0);
            return true;
        default: UseBrush(InkOf(m_fillPattern)); return true;
        }
    }
    // Always goes back to R2_COPYPEN, whether or not the verb changed it.
    void EndVerb() { ::SetROP2(m_dc, R2_COPYPEN); }

    // Counts drawn operations apart from opcodes; shapes, lines, text and pixel maps each count
    // once.
    bool Count() {
        if (++m_operations > kMaxPictOperations) return Fail("the picture has too many operations");
        return true;
    }

    // --- opcodes ------------------------------------------------------------------------------------

    bool Opcode(uint16_t op) {
        // In opcodes 0x30 to 0x8F, bits 4 to 6 give the shape family, bit 3 repeats the last
        // shape, and the low three bits give the verb.
        if (op >= 0x30 && op <= 0x8F) return Shape(op);
        switch (op) {
        case kOpNop:
        case kOpHiliteMode:
        case kOpDefHilite: return true;
        case kOpClip: {
            PictRect bounds;
            // Only the region's bounds are used, so the clip is always a rectangle.
            if (!Region(bounds, nullptr)) return false;
            SetClip(bounds);
            return true;
        }
        case kOpBkPat: m_backPattern = OldPattern(); return true;
        case kOpPnPat: m_penPattern = OldPattern(); return true;
        case kOpFillPat: m_fillPattern = OldPattern(); return true;
        case kOpBkPixPat: return PixPattern(m_backPattern);
        case kOpPnPixPat: return PixPattern(m_penPattern);
        case kOpFillPixPat: return PixPattern(m_fillPattern);
        case kOpTxFont: m_fontNumber = m_in.I16(); return true;
        // Bit 1 gives bold, bit 2 italic and bit 4 underline, as Text reads them; other style bits
        // are stored but not drawn.
        case kOpTxFace: m_face = m_in.U8(); return true;
        case kOpPnMode: m_penMode = m_in.U16(); return true;
        case kOpTxMode:  // text is drawn over what lies under it in every mode
        case kOpPnLocHFrac:
        // These opcodes carry two bytes each, which are skipped.
        case kOpChExtra: m_in.Skip(2); return true;
        case kOpSpExtra: m_in.Skip(4); return true;
        case kOpPnSize: {
            const PictPoint size = m_in.Point();
            // Negative sizes become 0 and hide the frame; the upper bound keeps the pen width and
            // offsets within range.
            m_penSize = {std::clamp(size.h, 0, 4096), std::clamp(size.v, 0, 4096)};
            return true;
        }
        // The oval size gives the corner size of round rectangles in DrawBox.
        case kOpOvSize: m_ovalSize = m_in.Point(); return true;
        case kOpOrigin: {
            // The horizontal shift first, unlike a point.
            const int dh = m_in.I16(), dv = m_in.I16();
            // Origin changes add up and are clamped so that the sums stay within 16 bits.
            m_originH = std::clamp(m_originH + dh, -32767, 32767);
            m_originV = std::clamp(m_originV + dv, -32767, 32767);
            return true;
        }
        case kOpTxSize: m_textSize = m_in.I16(); return true;
        // OldColour keeps the current colour for a number it does not know.
        case kOpFgColor: m_fore = OldColour(m_in.U32(), m_fore); return true;
        case kOpBkColor: m_back = OldColour(m_in.U32(), m_back); return true;
        case kOpTxRatio: {
            const PictPoint numerator = m_in.Point(), denominator = m_in.Point();
            // Non-positive parts give 1, and other values are clamped to between 1/16 and 16: a
            // numerator of 2 over 1 gives 2.
            auto ratio = [](int n, int d) { return n > 0 && d > 0 ? std::clamp((double)n / d, 1.0 / 16, 16.0) : 1.0; };
            m_ratioH = ratio(numerator.h, denominator.h);
            m_ratioV = ratio(numerator.v, denominator.v);
            return true;
        }
        // A version opcode inside the body is passed over with its argument, one byte long in
        // version 1 and two in version 2.
        case kOpVersion: m_in.Skip(m_version2 ? 2 : 1); return true;
        case kOpRgbFgCol:
        case kOpRgbBkCol: {
            const uint16_t r = m_in.U16(), g = m_in.U16(), b = m_in.U16();
            (op == kOpRgbFgCol ? m_fore : m_back) = FromRgb16(r, g, b);
            return true;
        }
        case kOpHiliteColor:
        // These opcodes carry one RGB colour of three 16-bit words, which is skipped.
        case kOpOpColor: m_in.Skip(6); return true;
        case kOpLine: {
            const PictPoint from = m_in.Point(), to = m_in.Point();
            return Line(from, to);
        }
        // Starts from where the last line ended, which Line records.
        case kOpLineFrom: return Line(m_penAt, m_in.Point());
        case kOpShortLine: {
            const PictPoint from = m_in.Point();
            // The deltas are signed bytes, so 0xFF moves by -1.
            const int dh = (int8_t)m_in.U8(), dv = (int8_t)m_in.U8();
            return Line(from, PictPoint{from.h + dh, from.v + dv});
        }
        case kOpShortLineFrom: {
            const int dh = (int8_t)m_in.U8(), dv = (int8_t)m_in.U8();
            return Line(m_penAt, PictPoint{m_penAt.h + dh, m_penAt.v + dv});
        }
        // LongText sets the place outright; the three forms after it move it by unsigned bytes, so
        // they can only move right or down.
        case kOpLongText: m_textAt = m_in.Point(); return Text();
        case kOpDhText: m_textAt.h += m_in.U8(); return Text();
        case kOpDvText: m_textAt.v += m_in.U8(); return Text();
        case kOpDhDvText: {
            m_textAt.h += m_in.U8();
            m_textAt.v += m_in.U8();
            return Text();
        }
        case kOpFontName: {
            const uint16_t length = m_in.U16();
            const uint8_t* data = m_in.Take(length);
            if (!data) return false;
            // The record holds a 2-byte font number, a length byte and the name; it is kept only
            // when the name fits: with length 10 and data[2] = 7, 7 <= 7 passes.
            if (length >= 3 && data[2] <= length - 3) {
                const int number = (int16_t)((data[0] << 8) | data[1]);
                // FaceName searches from the back, so the latest name given for a number wins.
                m_fontNames.emplace_back(number, MacRoman(data + 3, data[2]));
            }
            return true;
        }
        case kOpBitsRect:
        case kOpBitsRgn:
        case kOpPackBitsRect:
        case kOpPackBitsRgn:
        case kOpDirectBitsRect:
        case kOpDirectBitsRgn: return Pixels(op);
        // A short comment has a kind and no data.
        case kOpShortComment: Comment(m_in.U16(), nullptr, 0); return true;
        case kOpLongComment: {
            const uint16_t kind = m_in.U16(), length = m_in.U16();
            const uint8_t* data = m_in.Take(length);
            if (!data) return false;
            Comment(kind, data, length);
            return true;
        }
        // Any opcode not handled above is passed over by length, or refused.
        default: return Reserved(op);
        }
    }

    // Opcodes kept for later versions, passed by the lengths their ranges define.
    bool Reserved(uint16_t op) {
        // These reserved opcodes have no data.
        if (op == 0x17 || op == 0x18 || op == 0x19 || (op >= 0xB0 && op <= 0xCF) || (op >= 0x8000 && op <= 0x80FF))
            return true;
        // These reserved opcodes start with a word that gives their length.
        if ((op >= 0x24 && op <= 0x27) || (op >= 0x2D && op <= 0x2F) || (op >= 0x92 && op <= 0x97) ||
            (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF)) {
            m_in.Skip(m_in.U16());
            return true;
        }
        // These start with a 32-bit length, checked here because Skip alone would only mark the
        // reader bad.
        if ((op >= 0xD0 && op <= 0xFE) || op >= 0x8100) {
            // QuickTime images among them (0x8200, 0x8201) are passed by.
            const uint32_t length = m_in.U32();
            if (length > m_in.Left()) return Fail("an opcode's length runs past the end of the picture");
            m_in.Skip(length);
            return true;
        }
        // Two bytes for each step of the high byte: 0x0C00 skips 24 bytes.
        if (op >= 0x0100 && op <= 0x7FFF) {
            m_in.Skip((size_t)(op >> 8) * 2);
            return true;
        }
        return Fail("the picture has an opcode of no known length");
    }

    // When the eight bytes are missing, the default full-ink pattern comes back and the reader is
    // marked bad.
    Pattern OldPattern() {
        const uint8_t* bits = m_in.Take(8);
        Pattern p;
        if (!bits) return p;
        p.ink = 0;
        for (int i = 0; i < 8; ++i)
            for (int b = 0; b < 8; ++b) p.ink += (bits[i] >> b) & 1;
        return p;
    }

    // A colour pattern: its old pattern, then a colour (dithered) or a pixel map whose
    // pixels' mean colour it takes.
    bool PixPattern(Pattern& pattern) {
        // Type 2 adds an RGB colour, and type 1 a pixel map; any other type keeps the old pattern
        // alone.
        const uint16_t type = m_in.U16();
        Pattern p = OldPattern();
        if (type == 2) {
            const uint16_t r = m_in.U16(), g = m_in.U16(), b = m_in.U16();
            p.coloured = true;
            p.colour = FromRgb16(r, g, b);
        } else if (type == 1) {
            Image image;
            // An indexed pixel map whose rows may be packed; its mean colour stands in for the
            // pattern.
            if (!ReadImage(image, false, true)) return false;
            uint64_t sum[3] = {};
            for (uint32_t pixel : image.pixels)
                for (int c = 0; c < 3; ++c) sum[c] += (pixel >> (8 * c)) & 0xFF;
            // At least 1, so an empty map cannot divide by zero.
            const uint64_t n = std::max<uint64_t>(1, image.pixels.size());
            p.coloured = true;
            // Pixels are 0x00RRGGBB, so sum[0] is blue and sum[2] is red, while RGB takes red
            // first.
            p.colour = RGB(sum[2] / n, sum[1] / n, sum[0] / n);
        }
        pattern = p;
        return !m_in.Bad();
    }

    // A region: its bounds, and (when rects is given) its area as rectangles. The
    // rows list the places where the area changes from the row above.
    bool Region(PictRect& bounds, std::vector<PictRect>* rects) {
        // The size counts its own word and the bounds, 10 bytes in all.
        const uint16_t size = m_in.U16();
        if (size < 10) return Fail("a region is shorter than its header");
        bounds = m_in.Rect();
        // The whole body is taken, so the reader ends past the region even when only the bounds
        // are wanted.
        const uint8_t* data = m_in.Take(size - 10u);
        if (!data) return false;
        if (!rects) return true;
        rects->clear();
        // A region with no body is its bounds rectangle.
        if (size == 10) {
            if (!bounds.Empty()) rects->push_back(bounds);
            return true;
        }
        // Each row lists the x values that toggle on or off. edges holds the toggles still in
        // force, sorted, and each pair is one span. A row of 10 with xs 0 and 20, then a row of 30
        // with the same xs, gives one rectangle from top 10 to bottom 30 and left 0 to right 20,
        // and leaves edges empty.
        CPictBytes in(data, size - 10u);
        std::vector<int> edges;
        int lastRow = 0;
        bool started = false;
        while (true) {
            const int row = in.I16();
            if (in.Bad()) return Fail("a region runs past its size");
            if (row == 0x7FFF) break;
            if (started)
                for (size_t i = 0; i + 1 < edges.size() && row > lastRow; i += 2) {
                    if (rects->size() >= kMaxPictRegionRects) return Fail("a region has too many parts");
                    rects->push_back(PictRect{lastRow, edges[i], row, edges[i + 1]});
                }
            while (true) {
                const int x = in.I16();
                if (in.Bad()) return Fail("a region runs past its size");
                if (x == 0x7FFF) break;
                auto at = std::lower_bound(edges.begin(), edges.end(), x);
                // An x that is already present toggles off; otherwise it is inserted in order
                // until the cap is reached.
                if (at != edges.end() && *at == x)
                    edges.erase(at);
                else if (edges.size() < kMaxPictRegionRects)
                    edges.insert(at, x);
            }
            lastRow = row;
            started = true;
        }
        return true;
    }

    // Rectangles, round rectangles, ovals, arcs, polygons and regions, each with its verb.
    bool Shape(uint16_t op) {
        // Opcodes 0x80 to 0x8F give family 5, the region.
        const int family = (op - 0x30) >> 4;  // rect, rrect, oval, arc, poly, rgn
        // The repeat form draws the family's last shape again without reading one.
        const bool same = (op & 0x08) != 0;
        const int verb = op & 7;
        // Verbs 5 to 7 are reserved; their data is skipped by the family's layout, and the repeat
        // form carries only an arc's angles.
        if (verb > kFill) {
            // The reserved opcodes of each family: a rectangle, an arc or nothing.
            if (same) {
                if (family == 3) m_in.Skip(4);
                return true;
            }
            if (family == 4 || family == 5) {
                const uint16_t size = m_in.U16();
                if (size < 2) return Fail("a shape's size is shorter than itself");
                m_in.Skip(size - 2u);
            } else {
                // A rectangle takes 8 bytes, and an arc 12 with its two angles.
                m_in.Skip(family == 3 ? 12 : 8);
            }
            return true;
        }
        if (!Count()) return false;
        switch (family) {
        case 0:
        case 1:
        case 2: {
            // One slot each for rectangles, round rectangles and ovals; arcs use slot 3.
            PictRect& last = m_lastRect[family];
            if (!same) last = m_in.Rect();
            if (m_in.Bad()) return false;
            DrawBox(family, verb, last);
            return true;
        }
        case 3: {
            if (!same) m_lastRect[3] = m_in.Rect();
            const int start = m_in.I16(), sweep = m_in.I16();
            if (m_in.Bad()) return false;
            DrawArc(verb, m_lastRect[3], start, sweep);
            return true;
        }
        case 4:
            // A failed polygon read stops the picture; the repeat form reuses the stored points.
            if (!same && !Polygon(m_lastPolygon)) return false;
            DrawPolygon(verb, m_lastPolygon);
            return true;
        default: {
            if (!same) {
                PictRect bounds;
                if (!Region(bounds, &m_lastRegion)) return false;
            }
            DrawRegion(verb, m_lastRegion);
            return true;
        }
        }
    }

    // Points are 4 bytes each after the 10-byte header, and odd bytes at the end are ignored: a
    // size of 22 gives 3 points.
    bool Polygon(std::vector<PictPoint>& points) {
        const uint16_t size = m_in.U16();
        if (size < 10) return Fail("a polygon is shorter than its header");
        // The bounds are read only to pass over them.
        m_in.Rect();
        const uint8_t* data = m_in.Take(size - 10u);
        if (!data) return false;
        CPictBytes in(data, size - 10u);
        points.clear();
        for (size_t i = 0; i < (size - 10u) / 4; ++i) points.push_back(in.Point());
        return true;
    }

    // Empty shapes and verbs that draw nothing return before any GDI call.
    void DrawBox(int family, int verb, const PictRect& r) {
        if (r.Empty() || !BeginVerb(verb)) return;
        RECT m = Map(r);
        if (verb == kFrame) {
            // The pen draws inside the shape.
            const int dh = m_penSize.h * kUnit / 2, dv = m_penSize.v * kUnit / 2;
            m = RECT{m.left + dh, m.top + dv, std::max(m.left + dh, m.right - dh), std::max(m.top + dv, m.bottom - dv)};
        }
        if (family == 0)
            ::Rectangle(m_dc, m.left, m.top, m.right, m.bottom);
        else if (family == 1)
            ::RoundRect(m_dc, m.left, m.top, m.right, m.bottom, std::clamp(m_ovalSize.h, 0, 32767) * kUnit,
                        std::clamp(m_ovalSize.v, 0, 32767) * kUnit);
        else
            ::Ellipse(m_dc, m.left, m.top, m.right, m.bottom);
        EndVerb();
    }

    // Angles run clockwise from twelve o'clock, in degrees, and meet the rectangle's
    // corners at 45.
    void DrawArc(int verb, const PictRect& r, int start, int sweep) {
        // A sweep of zero draws nothing.
        if (r.Empty() || sweep == 0 || !BeginVerb(verb)) return;
        RECT m = Map(r);
        if (verb == kFrame) {
            const int dh = m_penSize.h * kUnit / 2, dv = m_penSize.v * kUnit / 2;
            m = RECT{m.left + dh, m.top + dv, std::max(m.left + dh, m.right - dh), std::max(m.top + dv, m.bottom - dv)};
        }
        // A full turn or more is drawn as a whole ellipse.
        if (std::abs(sweep) >= 360) {
            ::Ellipse(m_dc, m.left, m.top, m.right, m.bottom);
            EndVerb();
            return;
        }
        int from = start, to = start + sweep;
        // Swapping makes a negative sweep run clockwise from its end, which suits the clockwise
        // arc direction set in Start.
        if (sweep < 0) std::swap(from, to);
        const double cx = (m.left + m.right) / 2.0, cy = (m.top + m.bottom) / 2.0;
        // Only the direction from the centre counts: a point on the rectangle's half sizes.
        const double w = std::max(1L, m.right - m.left) / 2.0, h = std::max(1L, m.bottom - m.top) / 2.0;
        // 0 degrees points to the top centre (cx, cy - h), and 90 degrees to the right centre (cx
        // + w, cy).
        auto radial = [&](int degrees, int& x, int& y) {
            const double a = degrees * 3.14159265358979 / 180;
            x = Within(cx + std::sin(a) * w);
            y = Within(cy - std::cos(a) * h);
        };
        int x1, y1, x2, y2;
        radial(from, x1, y1);
        radial(to, x2, y2);
        if (verb == kFrame)
            ::Arc(m_dc, m.left, m.top, m.right, m.bottom, x1, y1, x2, y2);
        else
            ::Pie(m_dc, m.left, m.top, m.right, m.bottom, x1, y1, x2, y2);
        EndVerb();
    }

    void DrawPolygon(int verb, const std::vector<PictPoint>& points) {
        // A polygon needs at least two points.
        if (points.size() < 2 || !BeginVerb(verb)) return;
        std::vector<POINT> m;
        m.reserve(points.size());
        // Only framing hangs the pen off the path; fills use the points as they are.
        for (const PictPoint& p : points) m.push_back(verb == kFrame ? PenPoint(p) : Map(p));
        if (verb == kFrame)
            ::Polyline(m_dc, m.data(), (int)m.size());
        else
            ::Polygon(m_dc, m.data(), (int)m.size());
        EndVerb();
    }

    // Builds a GDI region from the rectangles, mapped to logical units.
    void DrawRegion(int verb, const std::vector<PictRect>& rects) {
        if (rects.empty()) return;
        std::vector<uint8_t> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
        auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = (DWORD)rects.size();
        data->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
        // The bounds start inside out, so the first rectangle sets them.
        RECT bounds{kMostLogical, kMostLogical, -kMostLogical, -kMostLogical};
        auto* out = reinterpret_cast<RECT*>(data->Buffer);
        for (size_t i = 0; i < rects.size(); ++i) {
            out[i] = Map(rects[i]);
            bounds = RECT{std::min(bounds.left, out[i].left), std::min(bounds.top, out[i].top),
                          std::max(bounds.right, out[i].right), std::max(bounds.bottom, out[i].bottom)};
        }
        data->rdh.rcBound = bounds;
        HRGN region = ::ExtCreateRegion(nullptr, (DWORD)bytes.size(), data);
        if (!region) return;
        // The region is built before BeginVerb so that a failed build leaves the DC unchanged.
        if (BeginVerb(verb)) {
            if (verb == kInvert) {
                ::InvertRgn(m_dc, region);
            } else if (verb == kFrame) {
                COLORREF ink = 0;
                // In the inverting modes the ink stays 0 and R2_NOT decides the result.
                PenInk(ink);
                HBRUSH brush = ::CreateSolidBrush(ink);
                ::FrameRgn(m_dc, region, brush, std::max(1, m_penSize.h * kUnit), std::max(1, m_penSize.v * kUnit));
                ::DeleteObject(brush);
            } else {
                ::FillRgn(m_dc, region, m_brush);
            }
            EndVerb();
        }
        ::DeleteObject(region);
    }

    // QuickDraw's pen hangs below and to the right of the path it follows.
    bool Line(PictPoint from, PictPoint to) {
        // The pen's place moves even when nothing is drawn, so later LineFrom opcodes still start
        // in the right place.
        if (!Count()) return false;
        m_penAt = to;
        // Returning true on a bad reader lets Play report the short data.
        if (m_in.Bad() || !BeginVerb(kFrame)) return true;
        const POINT a = PenPoint(from), b = PenPoint(to);
        ::MoveToEx(m_dc, a.x, a.y, nullptr);
        ::LineTo(m_dc, b.x, b.y);
        EndVerb();
        return true;
    }

    // --- text ----------------------------------------------------------------------------------------

    static std::wstring MacRoman(const uint8_t* chars, size_t n) {
        // Code page 10000 is Mac Roman; if it cannot be converted, ASCII is kept and every other
        // byte becomes '?'.
        if (n == 0) return std::wstring();
        std::wstring text(n, L'\0');
        const int made =
            ::MultiByteToWideChar(10000, 0, reinterpret_cast<const char*>(chars), (int)n, text.data(), (int)n);
        if (made <= 0)
            for (size_t i = 0; i < n; ++i) text[i] = chars[i] < 0x80 ? chars[i] : L'?';
        else
            text.resize(made);
        return text;
    }

    std::wstring FaceName() const {
        // The latest font name given for the current number, or else the classic face for that
        // number.
        for (auto it = m_fontNames.rbegin(); it != m_fontNames.rend(); ++it)
            if (it->first == m_fontNumber) return WindowsFace(it->second);
        return WindowsFace(FaceOfNumber(m_fontNumber));
    }

    bool Text() {
        const uint8_t count = m_in.U8();
        const uint8_t* chars = m_in.Take(count);
        if (!chars) return false;
        // The characters are consumed before the count check, so the reader stays in step even
        // when the text is not drawn.
        if (!Count()) return false;
        // Text between the comments of rotated text is drawn turned, even where the picture
        // clips it away to draw a bitmap of the turned text for QuickDraw in its place.
        const bool turned = m_turning && m_angle % 360 != 0;
        // Unturned text under an empty clip, and empty text, are passed over.
        if ((ClipEmpty() && !turned) || count == 0) return true;
        if (turned && ClipEmpty()) {
            // Drawn outside the empty clip; the clip comes back after the text.
            Unclip();
        }
        const std::wstring text = MacRoman(chars, count);
        const std::wstring face = FaceName();
        LOGFONTW font{};
        // No larger than the picture: glyphs far beyond it would only cost their drawing.
        const int most = std::max(1, std::max(m_space.Width(), m_space.Height()));
        // The size in picture units, scaled by the vertical ratio; 0 or less means 12. A size of
        // 10 at a ratio of 1.5 gives 15, and so a height of -120.
        const double size = std::min(m_textSize > 0 ? m_textSize * m_ratioV : 12.0, (double)most);
        // A negative height asks for the character height, not the cell height.
        font.lfHeight = -std::max(1, (int)std::lround(size * kUnit));
        font.lfWeight = (m_face & 1) ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (m_face & 2) ? 1 : 0;
        font.lfUnderline = (m_face & 4) ? 1 : 0;
        font.lfCharSet = _wcsicmp(face.c_str(), L"Symbol") == 0 ? SYMBOL_CHARSET : DEFAULT_CHARSET;
        font.lfQuality = ANTIALIASED_QUALITY;
        // Escapement is given in tenths of a degree counter-clockwise, while the comment's angle
        // is clockwise: 90 gives 270, or 2700.
        const int escapement = ((-m_angle % 360) + 360) % 360 * 10;
        font.lfEscapement = font.lfOrientation = escapement;
        wcsncpy_s(font.lfFaceName, face.c_str(), _TRUNCATE);
        HFONT hfont = ::CreateFontIndirectW(&font);
        if (!hfont) return true;
        HGDIOBJ old = ::SelectObject(m_dc, hfont);
        // A horizontal ratio that differs widens the glyphs: an average width of 40 with ratios of
        // 2 and 1 gives 80.
        if (m_ratioH != m_ratioV) {
            TEXTMETRICW metrics{};
            if (::GetTextMetricsW(m_dc, &metrics) && metrics.tmAveCharWidth > 0) {
                font.lfWidth = std::max(1, (int)std::lround(metrics.tmAveCharWidth * m_ratioH / m_ratioV));
                ::SelectObject(m_dc, old);
                ::DeleteObject(hfont);
                hfont = ::CreateFontIndirectW(&font);
                old = ::SelectObject(m_dc, hfont);
            }
        }
        POINT at = Map(m_textAt);
        if (turned) {
            // Turned about the centre the comment gives, from the text's place.
            const double cx = at.x + m_centre[0] * kUnit, cy = at.y + m_centre[1] * kUnit;
            const double a = m_angle * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
            const double x = at.x - cx, y = at.y - cy;
            // A plain rotation of the place about the centre: at 90 degrees, a place 10 to the
            // right of the centre moves to 10 below it.
            at = POINT{(LONG)std::lround(cx + x * c - y * s), (LONG)std::lround(cy + x * s + y * c)};
            // Once turned text is drawn, Pixels skips the bitmap inside the same comments.
            m_turnedDrawn = true;
        }
        ::SetTextColor(m_dc, m_fore);
        ::ExtTextOutW(m_dc, at.x, at.y, 0, nullptr, text.data(), (UINT)text.size(), nullptr);
        ::SelectObject(m_dc, old);
        ::DeleteObject(hfont);
        // Brings back the empty clip that was lifted for the turned text.
        if (turned && ClipEmpty()) ApplyClip();
        return true;
    }

    // data may be null with length 0; the reader is then empty and any read gives 0.
    void Comment(uint16_t kind, const uint8_t* data, uint16_t length) {
        CPictBytes in(data, length);
        if (kind == kCommentTextBegin) {
            m_turning = true;
            m_turnedDrawn = false;
            in.Skip(2);  // the word before the angle
            // The angle is kept between -359 and 359; a comment too short to hold one gives 0.
            m_angle = length >= 4 ? in.I16() % 360 : 0;
            m_centre[0] = m_centre[1] = 0;
        } else if (kind == kCommentTextCenter && length >= 8) {
            // 16.16 fixed point, vertical first: 0x00018000 gives 1.5.
            m_centre[1] = (int32_t)in.U32() / 65536.0;
            m_centre[0] = (int32_t)in.U32() / 65536.0;
            for (double& c : m_centre) c = std::clamp(c, -32767.0, 32767.0);
        } else if (kind == kCommentTextEnd) {
            m_turning = false;
            m_turnedDrawn = false;
            m_angle = 0;
        }
    }

    // --- bit and pixel maps -----------------------------------------------------------------------

    struct Image {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows from the top
    };

    // A bit or pixel map's header, colour table and rows (after its source and
    // destination when withPlaces, for the map opcodes) into image; direct maps start
    // with their base address. The rows come last, so the caller reads the rest first.
    struct MapHeader {
        // Bytes per row with the flag bits removed, the bounds in the map's own coordinates, and a
        // colour table of up to 256 entries.
        int rowBytes = 0;
        PictRect bounds;
        bool pixMap = false;
        int packType = 0, pixelSize = 1, components = 1;
        COLORREF table[256] = {};
    };

    bool ReadMapHeader(MapHeader& h, bool direct) {
        if (direct) m_in.U32();  // base address
        const uint16_t rowBytes = m_in.U16();
        // The high bit marks a pixel map, and the mask removes it and the next flag bit.
        h.pixMap = (rowBytes & 0x8000) != 0;
        h.rowBytes = rowBytes & 0x3FFF;
        h.bounds = m_in.Rect();
        if (direct && !h.pixMap) return Fail("a direct pixel map is a bit map");
        if (h.pixMap) {
            m_in.U16();  // version
            h.packType = m_in.U16();
            m_in.Skip(4 + 4 + 4);  // pack size, resolutions
            m_in.U16();            // pixel type
            h.pixelSize = m_in.U16();
            h.components = m_in.U16();
            m_in.Skip(2 + 4 + 4 + 4);  // component size, plane bytes, table, reserved
            if (!direct) {
                m_in.Skip(4);
                const uint16_t flags = m_in.U16();
                // The stored count is one less than the number of entries.
                const int entries = m_in.U16() + 1;
                if (entries > 256) return Fail("a colour table has more than 256 colours");
                for (int i = 0; i < entries; ++i) {
                    const uint16_t value = m_in.U16(), r = m_in.U16(), g = m_in.U16(), b = m_in.U16();
                    // With flag 0x8000 the entries are taken in order; otherwise each entry names
                    // its own slot through the low byte of its value.
                    h.table[(flags & 0x8000) ? i : (value & 0xFF)] = FromRgb16(r, g, b);
                }
            }
        } else {
            // A bit map paints 0 bits in the background colour and 1 bits in the foreground.
            h.table[0] = m_back;
            h.table[1] = m_fore;
        }
        if (m_in.Bad()) return false;
        const bool indexed = h.pixelSize == 1 || h.pixelSize == 2 || h.pixelSize == 4 || h.pixelSize == 8;
        // Indexed maps take 1, 2, 4 or 8 bits per pixel, and direct maps 16 or 32.
        const bool ok = direct ? (h.pixelSize == 16 || h.pixelSize == 32) : indexed;
        if (!ok) return Fail("a pixel map has a pixel size it cannot have");
        if (h.bounds.Empty()) return Fail("a pixel map is empty");
        const uint64_t width = h.bounds.Width(), height = h.bounds.Height();
        if (!ImageSizeAcceptable(width, height) || width * height > kMaxPictPixels)
            return Fail("a pixel map is too large");
        // A row must hold width times the pixel size in bits: 10 pixels of 4 bits need 5 bytes.
        if ((width * h.pixelSize + 7) / 8 > (uint64_t)h.rowBytes) return Fail("a pixel map's rows are too short");
        return true;
    }

    // The rows of a map; packed rows (as the packing opcodes store rows of 8 bytes or more)
    // each with its byte count first.
    bool ReadRows(const MapHeader& h, bool packed, bool direct, Image& image) {
        const int width = h.bounds.Width(), height = h.bounds.Height();
        // Each row takes a byte at least.
        if ((size_t)height > m_in.Left()) return Fail("a pixel map's rows run past the end of the picture");
        // The running total covers every map in the picture, patterns included.
        m_pixels += (uint64_t)width * height;
        if (m_pixels > kMaxPictPixels) return Fail("the picture's pixel maps are too large");
        image.width = width;
        image.height = height;
        image.pixels.assign((size_t)width * height, 0);
        int packType = h.packType;
        // A direct map that names no packing is read with type 3 at 16 bits and type 4 at 32.
        if (direct && packType == 0) packType = h.pixelSize == 16 ? 3 : 4;
        // Type 4 stores each row as separate component planes, each width bytes long.
        const bool planes = direct && h.pixelSize == 32 && packType == 4;
        const int components = planes ? std::clamp(h.components, 3, 4) : 0;
        size_t rowLength = h.rowBytes;
        if (planes) rowLength = (size_t)width * components;
        // Type 2 stores three bytes per pixel, without the pad byte.
        if (direct && h.pixelSize == 32 && packType == 2) rowLength = (size_t)width * 3;
        // Rows shorter than 8 bytes, and direct types 1 and 2, are stored unpacked.
        const bool rowsPacked = packed && h.rowBytes >= 8 && !(direct && (packType == 1 || packType == 2));
        std::vector<uint8_t> row(rowLength);
        for (int y = 0; y < height; ++y) {
            if (rowsPacked) {
                // Rows longer than 250 bytes give their packed length in a word; shorter rows give
                // it in one byte.
                const size_t count = h.rowBytes > 250 ? m_in.U16() : m_in.U8();
                const uint8_t* data = m_in.Take(count);
                if (!data) return false;
                // Zeroed, so a row that unpacks short leaves its tail black.
                std::fill(row.begin(), row.end(), 0);
                if (!UnpackBits(data, count, row, direct && h.pixelSize == 16 ? 2 : 1))
                    return Fail("a packed row runs past its byte count");
            } else {
                const uint8_t* data = m_in.Take(rowLength);
                if (!data) return false;
                std::memcpy(row.data(), data, rowLength);
            }
            uint32_t* out = image.pixels.data() + (size_t)y * width;
            for (int x = 0; x < width; ++x) {
                uint32_t rgb;
                if (!direct) {
                    const int bit = x * h.pixelSize;
                    // Pixels are packed from the high bit down: at 2 bits per pixel, pixel 5
                    // starts at bit 10 in byte 1 and is shifted right by 4.
                    const int index = (row[bit / 8] >> (8 - h.pixelSize - bit % 8)) & ((1 << h.pixelSize) - 1);
                    const COLORREF c = h.table[index];
                    rgb = ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
                } else if (h.pixelSize == 16) {
                    const uint16_t v = (uint16_t)((row[2 * x] << 8) | row[2 * x + 1]);
                    // Spreads 5 bits to 8 by repeating the top bits: 31 gives 255 and 16 gives
                    // 132.
                    auto five = [](int bits) { return (uint32_t)((bits << 3) | (bits >> 2)); };
                    rgb = (five((v >> 10) & 31) << 16) | (five((v >> 5) & 31) << 8) | five(v & 31);
                } else if (planes) {
                    // With four planes the first one (alpha) is skipped.
                    const size_t first = components == 4 ? 1 : 0;
                    rgb = ((uint32_t)row[(first + 0) * width + x] << 16) |
                          ((uint32_t)row[(first + 1) * width + x] << 8) | row[(first + 2) * width + x];
                } else if (packType == 2) {
                    rgb = ((uint32_t)row[3 * x] << 16) | ((uint32_t)row[3 * x + 1] << 8) | row[3 * x + 2];
                } else {
                    // Four bytes per pixel; the first byte is ignored.
                    rgb = ((uint32_t)row[4 * x + 1] << 16) | ((uint32_t)row[4 * x + 2] << 8) | row[4 * x + 3];
                }
                out[x] = rgb;
            }
        }
        return true;
    }

    bool ReadImage(Image& image, bool direct, bool packed) {
        MapHeader h;
        if (!ReadMapHeader(h, direct)) return false;
        return ReadRows(h, packed, direct, image);
    }

    bool Pixels(uint16_t op) {
        const bool direct = op == kOpDirectBitsRect || op == kOpDirectBitsRgn;
        // The odd opcodes carry a mask region.
        const bool masked = (op & 1) != 0;
        const bool packed = op != kOpBitsRect && op != kOpBitsRgn;
        MapHeader h;
        if (!ReadMapHeader(h, direct)) return false;
        const PictRect source = m_in.Rect(), target = m_in.Rect();
        const uint16_t mode = m_in.U16();
        PictRect mask;
        if (masked && !Region(mask, nullptr)) return false;
        if (m_in.Bad()) return false;
        Image image;
        // The rows are read before any check on whether to draw, so the reader always ends past
        // the map.
        if (!ReadRows(h, packed, direct, image) || !Count()) return false;
        // A bitmap inside the comments of turned text pictures the text, drawn turned instead.
        if (m_turning && m_turnedDrawn) return true;
        if (ClipEmpty() || target.Empty()) return true;
        // The source rectangle, within the map.
        const int left = std::clamp(source.left, h.bounds.left, h.bounds.right) - h.bounds.left;
        const int right = std::clamp(source.right, h.bounds.left, h.bounds.right) - h.bounds.left;
        const int top = std::clamp(source.top, h.bounds.top, h.bounds.bottom) - h.bounds.top;
        const int bottom = std::clamp(source.bottom, h.bounds.top, h.bounds.bottom) - h.bounds.top;
        if (right <= left || bottom <= top) return true;
        const int w = right - left, ht = bottom - top;
        // Rows start at the top, and may start anywhere only when they are whole.
        std::vector<uint32_t>& cut = image.pixels;
        // When only part of the map is shown, it is copied out row by row into a buffer of that
        // size.
        if (w != image.width || ht != image.height) {
            std::vector<uint32_t> part((size_t)w * ht);
            for (int y = 0; y < ht; ++y)
                std::memcpy(part.data() + (size_t)y * w, image.pixels.data() + (size_t)(top + y) * image.width + left,
                            (size_t)w * 4);
            cut.swap(part);
        }
        const BITMAPINFO info = TopDownInfo(w, ht);
        DWORD rop = SRCCOPY;
        switch (mode) {
        case 1: rop = SRCAND; break;      // or: black ink over what is there
        case 2: rop = SRCINVERT; break;   // xor
        case 3: rop = MERGEPAINT; break;  // bic: ink clears to white
        case 4: rop = NOTSRCCOPY; break;
        default: break;
        }
        if (masked) {
            // The mask clips by its bounds (kept, as the clip is, without the origin).
            const PictRect clip = m_clip;
            mask =
                PictRect{mask.top - m_originV, mask.left - m_originH, mask.bottom - m_originV, mask.right - m_originH};
            PictRect both{std::max(clip.top, mask.top), std::max(clip.left, mask.left),
                          std::min(clip.bottom, mask.bottom), std::min(clip.right, mask.right)};
            m_clip = both;
            ApplyClip();
            m_clip = clip;
        }
        const RECT m = Map(target);
        ::SetStretchBltMode(m_dc, COLORONCOLOR);
        ::StretchDIBits(m_dc, m.left, m.top, m.right - m.left, m.bottom - m.top, 0, 0, w, ht, cut.data(), &info,
                        DIB_RGB_COLORS, rop);
        // Brings back the picture's own clip after the masked draw.
        if (masked) ApplyClip();
        return true;
    }

    CPictBytes m_in;
    HDC m_dc = nullptr;
    std::string m_failure;
    // Start sets this from the header before any opcode is read.
    bool m_version2 = true;
    // The frame sets the metafile's size, the space sets the coordinates being mapped, and the
    // clip is kept without the origin.
    PictRect m_frame, m_space, m_clip;
    int m_originH = 0, m_originV = 0;
    uint32_t m_opcodes = 0, m_operations = 0;
    uint64_t m_pixels = 0;

    COLORREF m_fore = RGB(0, 0, 0), m_back = RGB(255, 255, 255);
    // Ink 0 makes the background pattern pure background colour.
    Pattern m_penPattern, m_fillPattern, m_backPattern{0};
    PictPoint m_penSize{1, 1}, m_penAt, m_ovalSize, m_textAt;
    // The low three bits of 8 are 0, so the pen paints with its pattern's ink.
    int m_penMode = 8;
    HPEN m_pen = nullptr;
    COLORREF m_penColour = 0;
    int m_penWidth = 0;
    HBRUSH m_brush = nullptr;
    COLORREF m_brushColour = 0;
    HGDIOBJ m_selectedPen = nullptr, m_selectedBrush = nullptr;

    int m_fontNumber = 0, m_face = 0, m_textSize = 12;
    double m_ratioH = 1, m_ratioV = 1;
    std::vector<std::pair<int, std::wstring>> m_fontNames;
    // m_turning holds between the begin and end comments of turned text; m_turnedDrawn is set once
    // text has been drawn turned there.
    bool m_turning = false, m_turnedDrawn = false;
    int m_angle = 0;
    double m_centre[2] = {0, 0};  // h, v

    // The last rectangles of the families that repeat shapes, kept apart so that one family's
    // repeat never draws another's shape.
    PictRect m_lastRect[4];
    std::vector<PictPoint> m_lastPolygon;
    std::vector<PictRect> m_lastRegion;
};

// Whether a picture's version opcode follows its size and frame at the offset.
bool VersionAt(const uint8_t* data, size_t size, size_t at) {
    // The version bytes follow the 2-byte size and the 8-byte frame, so at least 14 bytes from the
    // offset must be present.
    if (size < at + 14) return false;
    const uint8_t* p = data + at + 10;
    return (p[0] == kOpVersion && p[1] == 1) || (p[0] == 0 && p[1] == kOpVersion && p[2] == 2 && p[3] == 0xFF);
}

}  // namespace pict_play

// Returns an owned metafile or null; failure, when given, receives the reason, or is left empty on
// success.
HENHMETAFILE PictToMetafile(const uint8_t* data, size_t size, std::string* failure) {
    std::string reason;
    HENHMETAFILE metafile = nullptr;
    if (!data || size < 12) {
        reason = "the picture is too short for its header";
    } else {
        using namespace pict_play;
        // Offset 0 is preferred; 512 is used only when the version marker is missing at 0 and
        // present at 512.
        const size_t start =
            !VersionAt(data, size, 0) && VersionAt(data, size, kFileHeaderBytes) ? kFileHeaderBytes : 0;
        CPictPlayer player(data + start, size - start);
        metafile = player.Play(reason);
    }
    if (failure) *failure = reason;
    return metafile;
}
