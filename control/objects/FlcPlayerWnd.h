// FLI/FLC animations: CMemFileReader holds a whole file in memory, CFlcFrameImage is one
// decoded frame as a packed 8-bit DIB, and CFlcPlayerWnd decodes frames and plays a range of
// them in a child window, one frame per timer tick.
//
// The file: a 128-byte header (size u32 equal to the file's length, magic 0xAF11 FLI or
// 0xAF12 FLC, frames, width, height, depth, flags u16, speed u32, the first frame's offset
// u32 at 80, 0 meaning 128), then frame chunks (size u32, type 0xF1FA, chunk count u16,
// 8 unused bytes) each holding sub-chunks (size u32, type u16). The sub-chunks applied are
// the 256- and 64-level palettes (4, 11), the line and word deltas (12, 7), the byte run
// (15) and the plain copy (16); others are skipped by their size.
//
// Files come from anywhere, so every read is bounded: a read past a sub-chunk's data ends
// that sub-chunk, writes outside the image are dropped, palette packets stop at entry 255,
// and a file whose frames do not lie inside it, or with no frames or no pixels, is refused.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/String.h"
#include "platform/Wnd.h"

class CBitmap;
class CDC;

class CMemFileReader {
public:
    // Reads the whole file; false, and no file held, when it cannot be read.
    bool Open(const wchar_t* path);
    // The bytes themselves (for tests and for files already in memory).
    bool OpenBytes(std::vector<uint8_t> bytes);
    // Whether a file was held.
    bool Close();
    // n bytes from the position, which advances; false, copying nothing, when fewer remain.
    bool Read(void* dst, int n);
    // Little-endian values at the position; past the end they read 0 and the position
    // stops at the end.
    uint16_t ReadWord();
    uint32_t ReadDWord();
    uint8_t ReadByte();
    // Origin 0 the start, 1 the position, 2 the end; false when no file is held or the
    // place lies outside the file (the position then stays).
    bool Seek(int64_t offset, int origin);
    bool Skip(int64_t n) { return Seek(n, 1); }
    int GetSize() const { return (int)m_data.size(); }
    int GetPosition() const { return m_position; }
    bool IsOpen() const { return m_open; }
    // Whether a read ran past the end since the last Seek.
    bool Overran() const { return m_overrun; }

private:
    std::vector<uint8_t> m_data;
    int m_position = 0;
    bool m_open = false;
    bool m_overrun = false;
};

// The file header fields the player takes.
struct FlcHeader {
    uint32_t size = 0;
    uint16_t magic = 0;
    uint16_t frames = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t speed = 0;
    uint32_t firstFrameOffset = 0;  // 128 when the header holds 0
};

constexpr uint16_t kFliMagic = 0xAF11;
constexpr uint16_t kFlcMagic = 0xAF12;
constexpr uint16_t kFlcFrameType = 0xF1FA;

// One frame: a 40-byte information header, 256 colour-table entries (blue, green, red, 0)
// and bottom-up rows of ((width + 3) / 4) * 4 bytes, with the true width and height.
class CFlcFrameImage {
public:
    // False when the memory cannot be had.
    bool Create(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetStride() const { return m_stride; }
    BYTE* Pixels() { return m_block.data() + kPixelOffset; }
    const BYTE* Pixels() const { return m_block.data() + kPixelOffset; }
    // The colour-table entry of index i as red, green, blue.
    COLORREF GetColour(int index) const;
    // The palette index of pixel (x, y), y from the top.
    BYTE GetPixel(int x, int y) const { return Pixels()[(size_t)(m_height - y - 1) * m_stride + x]; }
    // Copies the colour table from the palette.
    void Finish(const PALETTEENTRY* palette);
    // Stretched into the rectangle; nothing when empty.
    void Draw(CDC* pDC, int x, int y, int width, int height) const;
    const std::vector<BYTE>& Block() const { return m_block; }

    static constexpr size_t kPixelOffset = 40 + 1024;

private:
    std::vector<BYTE> m_block;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

class CFlcPlayerWnd : public CWnd {
public:
    CFlcPlayerWnd();
    ~CFlcPlayerWnd() override;

    // Opens the file and creates the window hidden as a child of the parent, placed in the
    // area (x, y, cx, cy) at its native size or smaller; the range is start to end when
    // they lie in the file, else the whole file. False for an unreadable or damaged file.
    bool Open(const wchar_t* path, CWnd* parent, int x, int y, int cx, int cy, int start, int end);
    void Close();
    // State 1 to 2 and 2 to 1; false in other states.
    bool Play();
    bool Pause();
    // Shows frame f clamped to the range; false without a file.
    bool GoTo(int f);
    // Only while stopped: shows or hides the current frame.
    bool Show(bool visible);
    void SetStart(int f);
    void SetEnd(int f);
    bool IsPlaying() const { return m_state == 2; }
    int GetState() const { return m_state; }
    int GetFrameCount() const { return m_frameCount; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    int GetCurrent() const { return m_current; }
    int GetFrameDelay() const { return m_frameDelay; }
    void GetNativeSize(CSize& size) const { size = CSize(m_width, m_height); }
    // The picture shown (null before a frame is decoded).
    const CFlcFrameImage* GetImage() const { return m_currentImage; }
    // How many times the image of the start frame was built (for tests of its reuse).
    int GetBaseBuilds() const { return m_baseBuilds; }

    // The window in the area of its parent: at its native size centred when it fits, else
    // the largest rectangle of its proportions, centred; FitStretch enlarges it too.
    void FitNative(int x, int y, int cx, int cy);
    void FitStretch(int x, int y, int cx, int cy);
    // The placement rules as such, for a width x height animation.
    static CRect NativePlace(int width, int height, int x, int y, int cx, int cy);
    static CRect StretchPlace(int width, int height, int x, int y, int cx, int cy);

    // Frames 0 through n of the file decoded without a window; null for a damaged file.
    std::unique_ptr<CFlcFrameImage> RenderFrameFromFile(const wchar_t* path, int n);
    // The same over bytes already in memory.
    std::unique_ptr<CFlcFrameImage> RenderFrameFromBytes(std::vector<uint8_t> bytes, int n);
    // Frame n drawn on a width x height bitmap that the caller deletes; null for a damaged
    // file.
    CBitmap* MakeThumbnail(const wchar_t* path, int n);

    // Reads and checks the header of the held file; false for a size that is not the
    // file's length, a wrong magic, or no frames or pixels.
    static bool ReadHeader(CMemFileReader& reader, FlcHeader& header);

protected:
    void OnPaint();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    bool OpenHeld(CWnd* parent, int x, int y, int cx, int cy, int start, int end);
    bool ShowFrame(int f);
    CFlcFrameImage* DecodeBase();
    CFlcFrameImage* DecodeFrom(int first, const CFlcFrameImage& source, int last);
    void DropImages();
    void ResetPalette();
    // Applies the frame at the offset to the image; false when it is not a frame.
    bool ApplyFrame(uint32_t offset, CFlcFrameImage& image);
    void ApplyChunk(int type, int64_t end, CFlcFrameImage& image);
    void SetPixel(CFlcFrameImage& image, int64_t x, int64_t y, BYTE value);
    void DecodeColor(bool sixBit, int64_t end);
    void DecodeLineDelta(int64_t end, CFlcFrameImage& image);
    void DecodeWordDelta(int64_t end, CFlcFrameImage& image);
    void DecodeByteRun(int64_t end, CFlcFrameImage& image);
    void DecodeCopy(int64_t end, CFlcFrameImage& image);
    // Whether the data of the sub-chunk ending at `end` still holds n bytes.
    bool Holds(int64_t end, int64_t n) const;
    std::unique_ptr<CFlcFrameImage> RenderHeld(int n);

    int m_state = 0;
    int m_current = 0;
    int m_frameCount = 0;
    CString m_path;
    int m_width = 0;
    int m_height = 0;
    int m_start = 0;
    int m_end = 0;
    int m_frameDelay = 0;
    CMemFileReader m_reader;
    std::vector<uint32_t> m_frameOffsets;
    PALETTEENTRY m_palette[256] = {};
    CFlcFrameImage* m_baseImage = nullptr;
    uint32_t m_firstFrameOffset = 128;
    int m_cachedFrame = 0;
    CFlcFrameImage* m_currentImage = nullptr;
    int m_baseBuilds = 0;
};
