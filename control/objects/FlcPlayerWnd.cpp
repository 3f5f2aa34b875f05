/*
 * Decodes FLI/FLC animations held wholly in memory and shows them in an optional child window.
 * CMemFileReader keeps the file bytes with a position and an overrun flag. CFlcFrameImage is one
 * block holding a bitmap header, a 256-entry colour table and bottom-up 8-bit rows. CFlcPlayerWnd
 * checks the header, builds a table of frame offsets, then makes each frame by replaying frame
 * chunks onto a copy of either the base image (frames 0 to start) or the cached current image,
 * with colour chunks updating the shared m_palette. m_state is 0 closed, 1 open and still, 2
 * playing, and it gates Play, Pause, GoTo, Show and the timer.
 */
#include "control/objects/FlcPlayerWnd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/WaitCursor.h"
#include "platform/Dc.h"

namespace {

// Id of the play timer, armed only while m_state is 2.
constexpr UINT_PTR kPlayTimer = 1;
// Fixed size of the file header, which is also where frames start when the header gives offset 0.
constexpr int kHeaderBytes = 128;
// A frame header holds a size dword, a type word and a chunk count word; the rest is not read.
constexpr int kFrameHeaderBytes = 16;
// A chunk header holds a size dword and a type word.
constexpr int kChunkHeaderBytes = 6;
// The largest file read and the largest frame made: far above any classroom animation,
// low enough that a damaged header cannot ask for gigabytes.
constexpr uint64_t kMaxFileBytes = 256u << 20;
// Caps the padded pixel bytes of one frame image at 64 MiB; a 65535 x 65535 header is refused in
// Create.
constexpr uint64_t kMaxImageBytes = 64u << 20;
// FLI counts its speed in 1/70 s; a delay of 0 would make the timer spin.
constexpr int kMinFrameDelay = 10;

// Chunk type numbers as read from each chunk header; types not listed are skipped.
enum ChunkType {
    kColor256 = 4,
    kDeltaFlc = 7,
    kColor64 = 11,
    kDeltaFli = 12,
    kBlackFrame = 13,
    kByteRun = 15,
    kFliCopy = 16,
};

// Little-endian loads from raw bytes, which need no alignment.
uint32_t LoadU32(const uint8_t* p) {
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t LoadU16(const uint8_t* p) {
    return (uint16_t)(p[0] | p[1] << 8);
}

}  // namespace

// --- reader ------------------------------------------------------------------------------------

bool CMemFileReader::Open(const wchar_t* path) {
    // Closing first means a failed open leaves the reader closed and empty.
    Close();
    std::vector<uint8_t> bytes;
    // A null path fails; the file is read with the kMaxFileBytes cap passed to ReadWholeFile.
    if (!path || !ReadWholeFile(path, bytes, kMaxFileBytes)) return false;
    return OpenBytes(std::move(bytes));
}

bool CMemFileReader::OpenBytes(std::vector<uint8_t> bytes) {
    Close();
    // Checked again because bytes handed in directly never passed the file read's cap.
    if (bytes.size() > kMaxFileBytes) return false;
    m_data = std::move(bytes);
    m_position = 0;
    // Cleared so Overran reports only reads made since this open.
    m_overrun = false;
    m_open = true;
    return true;
}

bool CMemFileReader::Close() {
    const bool was = m_open;
    m_data.clear();
    // clear keeps the capacity, so shrink_to_fit is what gives the memory back.
    m_data.shrink_to_fit();
    m_position = 0;
    m_open = false;
    // Answers whether the reader was open, so a second Close answers false.
    return was;
}

bool CMemFileReader::Read(void* dst, int n) {
    // A negative count or one running past the end copies nothing and sets m_overrun; the 64-bit
    // sum keeps position + n from overflowing.
    if (!m_open || n < 0 || (int64_t)m_position + n > (int64_t)m_data.size()) {
        m_overrun = true;
        return false;
    }
    if (n) std::memcpy(dst, m_data.data() + m_position, (size_t)n);
    m_position += n;
    return true;
}

uint8_t CMemFileReader::ReadByte() {
    uint8_t b[1] = {};
    // A failed read pins the position at the end so every later read fails too; the zeroed buffer
    // makes the value 0.
    if (!Read(b, 1)) m_position = GetSize();
    return b[0];
}

uint16_t CMemFileReader::ReadWord() {
    uint8_t b[2] = {};
    if (!Read(b, 2)) m_position = GetSize();
    return LoadU16(b);
}

uint32_t CMemFileReader::ReadDWord() {
    uint8_t b[4] = {};
    if (!Read(b, 4)) m_position = GetSize();
    return LoadU32(b);
}

// origin 0 counts from the start, 1 from the position, any other value from the end; landing
// exactly on the end is allowed.
bool CMemFileReader::Seek(int64_t offset, int origin) {
    if (!m_open) return false;
    const int64_t base = origin == 0 ? 0 : origin == 1 ? m_position : (int64_t)m_data.size();
    const int64_t to = base + offset;
    if (to < 0 || to > (int64_t)m_data.size()) return false;
    // The int cast holds because the data never exceeds kMaxFileBytes.
    m_position = (int)to;
    // A good seek clears the overrun, so callers test Overran after the reads that follow a seek.
    m_overrun = false;
    return true;
}

// --- frame image -------------------------------------------------------------------------------

bool CFlcFrameImage::Create(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Rows are padded to a multiple of 4 bytes as bitmaps require: width 5 gives stride 8.
    const uint64_t stride = ((uint64_t)width + 3) / 4 * 4;
    const uint64_t pixels = stride * (uint64_t)height;
    if (pixels > kMaxImageBytes) return false;
    try {
        // The whole block starts zeroed, so every pixel starts at colour index 0; the bitmap
        // header goes at the front and the colour table starts 40 bytes in.
        m_block.assign(kPixelOffset + (size_t)pixels, 0);
    } catch (const std::bad_alloc&) {
        m_block.clear();
        return false;
    }
    m_width = width;
    m_height = height;
    m_stride = (int)stride;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    // The width given is the stride, so each row is exactly stride bytes.
    header.biWidth = m_stride;
    // A positive height makes the rows bottom-up, which SetPixel accounts for.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)pixels;
    header.biClrUsed = 256;
    header.biClrImportant = 256;
    std::memcpy(m_block.data(), &header, sizeof header);
    return true;
}

COLORREF CFlcFrameImage::GetColour(int index) const {
    // Table entries are blue, green, red quads after the 40-byte header; the index is not checked,
    // so callers keep it within 0 to 255.
    const BYTE* entry = m_block.data() + 40 + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

// Copies the palette as it stands now into the image; palette must point at 256 entries.
void CFlcFrameImage::Finish(const PALETTEENTRY* palette) {
    if (m_block.empty()) return;
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(m_block.data() + 40);
    // PALETTEENTRY is red, green, blue; RGBQUAD is blue, green, red.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{palette[i].peBlue, palette[i].peGreen, palette[i].peRed, 0};
}

void CFlcFrameImage::Draw(CDC* pDC, int x, int y, int width, int height) const {
    if (!pDC || m_block.empty()) return;
    // Only the true width of the padded rows is drawn.
    ::SetStretchBltMode(pDC->GetSafeHdc(), COLORONCOLOR);
    ::StretchDIBits(pDC->GetSafeHdc(), x, y, width, height, 0, 0, m_width, m_height, Pixels(),
                    reinterpret_cast<const BITMAPINFO*>(m_block.data()), DIB_RGB_COLORS, SRCCOPY);
}

// --- player: file and header -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFlcPlayerWnd, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CFlcPlayerWnd::CFlcPlayerWnd() = default;

CFlcPlayerWnd::~CFlcPlayerWnd() {
    Close();
}

// Fields come from fixed offsets: size at 0, magic at 4, frame count at 6, width at 8, height at
// 10, speed at 16, first frame offset at 80.
bool CFlcPlayerWnd::ReadHeader(CMemFileReader& reader, FlcHeader& header) {
    uint8_t raw[kHeaderBytes];
    if (!reader.Seek(0, 0) || !reader.Read(raw, kHeaderBytes)) return false;
    header.size = LoadU32(raw);
    header.magic = LoadU16(raw + 4);
    header.frames = LoadU16(raw + 6);
    header.width = LoadU16(raw + 8);
    header.height = LoadU16(raw + 10);
    header.speed = LoadU32(raw + 16);
    header.firstFrameOffset = LoadU32(raw + 80);
    if (!header.firstFrameOffset) header.firstFrameOffset = kHeaderBytes;
    // The declared size must equal the bytes held exactly, so a truncated or padded file is
    // refused.
    if (header.size != (uint32_t)reader.GetSize()) return false;
    if (header.magic != kFliMagic && header.magic != kFlcMagic) return false;
    return header.frames > 0 && header.width > 0 && header.height > 0;
}

bool CFlcPlayerWnd::Open(const wchar_t* path, CWnd* parent, int x, int y, int cx, int cy, int start, int end) {
    Close();
    {
        // The wait cursor shows only while the file is read.
        CWaitCursorScope wait;
        if (!m_reader.Open(path)) return false;
    }
    m_path = path;
    return OpenHeld(parent, x, y, cx, cy, start, end);
}

bool CFlcPlayerWnd::OpenHeld(CWnd* parent, int x, int y, int cx, int cy, int start, int end) {
    FlcHeader header;
    if (!ReadHeader(m_reader, header)) {
        Close();
        return false;
    }
    // Every frame must lie inside the file: the table is made before anything is shown.
    std::vector<uint32_t> offsets(header.frames, 0);
    {
        CWaitCursorScope wait;
        if (!m_reader.Seek(header.firstFrameOffset, 0)) {
            Close();
            return false;
        }
        for (uint32_t& offset : offsets) {
            offset = (uint32_t)m_reader.GetPosition();
            const uint32_t size = m_reader.ReadDWord();
            if (m_reader.Overran() || size < kFrameHeaderBytes || !m_reader.Seek((int64_t)offset + size, 0)) {
                Close();
                return false;
            }
        }
    }
    m_frameOffsets = std::move(offsets);
    m_width = header.width;
    m_height = header.height;
    m_frameCount = header.frames;
    m_firstFrameOffset = header.firstFrameOffset;
    // FLI speed is in 1/70 s and FLC speed in milliseconds; FLI speed 5 gives 5000 / 70 = 71 ms,
    // and the result is clamped to 10 to 60000 ms.
    const int64_t delay = header.magic == kFliMagic ? (int64_t)header.speed * 1000 / 70 : (int64_t)header.speed;
    m_frameDelay = (int)std::clamp<int64_t>(delay, kMinFrameDelay, 60000);
    // An out-of-range start becomes 0; end is exclusive and must exceed start and be below the
    // frame count, so 20 frames with end 25 give end 20.
    m_start = start >= 0 && start < m_frameCount ? start : 0;
    m_current = m_start;
    m_end = end > m_start && end < m_frameCount ? end : m_frameCount;
    // Colours build up from palette chunks replayed from frame 0, so they start all black.
    ResetPalette();

    // Without a parent window no window is made, and the player only decodes.
    if (parent && parent->GetSafeHwnd()) {
        LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // Made without WS_VISIBLE; Show makes it visible.
        if (!CreateEx(0, cls, L"", WS_CHILD | WS_CLIPSIBLINGS, CRect(x, y, x + cx, y + cy), parent, 0)) {
            Close();
            return false;
        }
    }
    // Set before ShowFrame, which refuses state 0.
    m_state = 1;
    ShowFrame(m_start);
    FitNative(x, y, cx, cy);
    return true;
}

void CFlcPlayerWnd::DropImages() {
    // The current image may be the base image itself, which must be deleted once only.
    if (m_currentImage != m_baseImage) delete m_currentImage;
    delete m_baseImage;
    m_currentImage = nullptr;
    m_baseImage = nullptr;
    m_cachedFrame = 0;
}

void CFlcPlayerWnd::ResetPalette() {
    std::memset(m_palette, 0, sizeof m_palette);
}

void CFlcPlayerWnd::Close() {
    // The timer exists only while playing.
    if (m_hWnd && m_state == 2) KillTimer(kPlayTimer);
    DropImages();
    m_frameOffsets.clear();
    m_reader.Close();
    m_width = m_height = m_start = m_end = m_current = m_frameCount = 0;
    m_state = 0;
    if (m_hWnd) DestroyWindow();
}

// --- player: playing ---------------------------------------------------------------------------

bool CFlcPlayerWnd::Play() {
    // Only an open player that is not playing can start.
    if (m_state != 1) return false;
    m_state = 2;
    // Without a window the state still becomes playing, but no timer advances it.
    if (m_hWnd) SetTimer(kPlayTimer, (UINT)m_frameDelay);
    return true;
}

bool CFlcPlayerWnd::Pause() {
    if (m_state != 2) return false;
    if (m_hWnd) {
        KillTimer(kPlayTimer);
        Invalidate(TRUE);
    }
    m_state = 1;
    return true;
}

bool CFlcPlayerWnd::GoTo(int f) {
    if (m_state == 0) return false;
    // Frames before start go to start and frames at or past end go to end - 1: with start 2 and
    // end 10, GoTo(0) shows 2 and GoTo(12) shows 9.
    f = f < m_end ? std::max(f, m_start) : m_end - 1;
    f = std::min(f, m_frameCount - 1);
    // The timer is restarted so the next step comes a full delay after the jump.
    const bool playing = m_state == 2 && m_hWnd;
    if (playing) KillTimer(kPlayTimer);
    m_current = f;
    ShowFrame(f);
    if (playing) SetTimer(kPlayTimer, (UINT)m_frameDelay);
    if (m_hWnd) Invalidate(TRUE);
    return true;
}

bool CFlcPlayerWnd::Show(bool visible) {
    // Refused while playing or closed.
    if (m_state != 1) return false;
    ShowFrame(m_current);
    if (!m_hWnd) return true;
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    if (visible) Invalidate(TRUE);
    return true;
}

void CFlcPlayerWnd::SetStart(int f) {
    // 0 and every negative number both mean frame 0.
    if (f < 1) f = 0;
    // The new start must lie before end; setting the same start does nothing.
    if (f >= m_end || f == m_start) return;
    // The base image holds frames 0 to start, so a new start must rebuild it.
    DropImages();
    m_current = m_start = f;
    ShowFrame(f);
}

void CFlcPlayerWnd::SetEnd(int f) {
    // Below 1 restores the full range; otherwise end, which is exclusive, must exceed start and
    // not pass the frame count, and any other value is ignored.
    if (f < 1)
        m_end = m_frameCount;
    else if (f > m_start && f <= m_frameCount)
        m_end = f;
}

void CFlcPlayerWnd::OnTimer(UINT_PTR id) {
    if (id != kPlayTimer) {
        CWnd::Default();
        return;
    }
    // A tick left over after play stopped kills the timer and does nothing else.
    if (m_state != 2) {
        KillTimer(kPlayTimer);
        return;
    }
    // One pass through the range; at its end the start frame shows again and play stops.
    if (m_current + 1 < m_end) {
        ++m_current;
        SetTimer(kPlayTimer, (UINT)m_frameDelay);
    } else {
        m_current = m_start;
        KillTimer(kPlayTimer);
        m_state = 1;
    }
    ShowFrame(m_current);
    Invalidate(TRUE);
}

void CFlcPlayerWnd::OnPaint() {
    CPaintDC dc(this);
    // Before any frame is decoded only the white class brush shows.
    if (!m_currentImage) return;
    CRect client;
    GetClientRect(&client);
    m_currentImage->Draw(&dc, client.left, client.top, client.Width(), client.Height());
}

// --- player: placement -------------------------------------------------------------------------

CRect CFlcPlayerWnd::NativePlace(int width, int height, int x, int y, int cx, int cy) {
    // A box at least as big as the frame gets the frame centered at its own size: 100 x 50 in a
    // 300 x 200 box at 0,0 gives 100,75 to 200,125.
    if (cx >= width && cy >= height)
        return CRect(CPoint(x + (cx - width) / 2, y + (cy - height) / 2), CSize(width, height));
    return StretchPlace(width, height, x, y, cx, cy);
}

CRect CFlcPlayerWnd::StretchPlace(int width, int height, int x, int y, int cx, int cy) {
    // A frame without size fills the whole box.
    if (width <= 0 || height <= 0) return CRect(x, y, x + cx, y + cy);
    // Cross products compare the two scale factors without division: frame 100 x 50 in box 300 x
    // 100 gives 15000 against 10000, so the height limits and the result is 200 x 100 centered 50
    // px in.
    const int64_t across = (int64_t)cx * height, down = (int64_t)cy * width;
    if (across == down) return CRect(x, y, x + cx, y + cy);
    if (across < down) {
        const int h = (int)(across / width);
        return CRect(CPoint(x, y + (cy - h) / 2), CSize(cx, h));
    }
    const int w = (int)(down / height);
    return CRect(CPoint(x + (cx - w) / 2, y), CSize(w, cy));
}

void CFlcPlayerWnd::FitNative(int x, int y, int cx, int cy) {
    if (!m_hWnd) return;
    const CRect r = NativePlace(m_width, m_height, x, y, cx, cy);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFlcPlayerWnd::FitStretch(int x, int y, int cx, int cy) {
    if (!m_hWnd) return;
    const CRect r = StretchPlace(m_width, m_height, x, y, cx, cy);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- player: frames ----------------------------------------------------------------------------

bool CFlcPlayerWnd::ShowFrame(int f) {
    if (m_state == 0) return false;
    if (!m_baseImage) {
        // The base image is built on first need and counted in m_baseBuilds.
        m_baseImage = DecodeBase();
        if (!m_baseImage) return false;
        ++m_baseBuilds;
    }
    CFlcFrameImage* image = nullptr;
    // Every frame at or before start shows the base image.
    if (f <= m_start) {
        image = m_baseImage;
        f = m_start;
    } else if (m_currentImage && f >= m_cachedFrame) {
        if (f == m_cachedFrame) return true;
        image = DecodeFrom(m_cachedFrame, *m_currentImage, f);
    } else {
        // Going back replays frames 0 to f onto a copy of the base image.
        image = DecodeFrom(0, *m_baseImage, f);
    }
    if (!image) return false;
    // The old current image is freed unless it is the base image or the new one.
    if (m_currentImage != m_baseImage && m_currentImage != image) delete m_currentImage;
    m_currentImage = image;
    m_cachedFrame = f;
    return true;
}

CFlcFrameImage* CFlcPlayerWnd::DecodeBase() {
    auto image = std::make_unique<CFlcFrameImage>();
    // A size that Create refuses yields null, and ShowFrame then answers false.
    if (!image->Create(m_width, m_height)) return nullptr;
    for (int i = 0; i <= m_start && i < (int)m_frameOffsets.size(); ++i) ApplyFrame(m_frameOffsets[i], *image);
    image->Finish(m_palette);
    return image.release();
}

CFlcFrameImage* CFlcPlayerWnd::DecodeFrom(int first, const CFlcFrameImage& source, int last) {
    auto image = std::make_unique<CFlcFrameImage>();
    try {
        *image = source;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int i = std::max(first, 0); i <= last && i < (int)m_frameOffsets.size(); ++i)
        ApplyFrame(m_frameOffsets[i], *image);
    image->Finish(m_palette);
    return image.release();
}

// Any open player is closed first, since the reader is shared; no window or offset table is made.
std::unique_ptr<CFlcFrameImage> CFlcPlayerWnd::RenderFrameFromFile(const wchar_t* path, int n) {
    if (m_state != 0) Close();
    {
        CWaitCursorScope wait;
        if (!m_reader.Open(path)) return nullptr;
    }
    return RenderHeld(n);
}

std::unique_ptr<CFlcFrameImage> CFlcPlayerWnd::RenderFrameFromBytes(std::vector<uint8_t> bytes, int n) {
    if (m_state != 0) Close();
    if (!m_reader.OpenBytes(std::move(bytes))) return nullptr;
    return RenderHeld(n);
}

std::unique_ptr<CFlcFrameImage> CFlcPlayerWnd::RenderHeld(int n) {
    FlcHeader header;
    auto image = std::make_unique<CFlcFrameImage>();
    if (!ReadHeader(m_reader, header) || !image->Create(header.width, header.height)) {
        m_reader.Close();
        return nullptr;
    }
    m_width = header.width;
    m_height = header.height;
    ResetPalette();
    int64_t offset = header.firstFrameOffset;
    // n beyond the last frame is clamped to it; a negative n decodes no frame, leaving index 0
    // pixels and a black palette.
    const int last = std::min(n, (int)header.frames - 1);
    for (int i = 0; i <= last; ++i) {
        if (!m_reader.Seek(offset, 0)) break;
        const uint32_t size = m_reader.ReadDWord();
        // The first bad frame stops decoding; the image keeps what was drawn before it.
        if (!ApplyFrame((uint32_t)offset, *image) || size < kFrameHeaderBytes) break;
        offset += size;
    }
    // The reader is closed; m_state stays 0.
    m_reader.Close();
    image->Finish(m_palette);
    return image;
}

CBitmap* CFlcPlayerWnd::MakeThumbnail(const wchar_t* path, int n) {
    std::unique_ptr<CFlcFrameImage> image = RenderFrameFromFile(path, n);
    if (!image) return nullptr;
    // The frame is drawn at its own size onto a memory DC, and its bitmap is returned; null when
    // decoding fails.
    CMemDC mem(image->GetWidth(), image->GetHeight(), kColourNearWhite);
    image->Draw(&mem, 0, 0, image->GetWidth(), image->GetHeight());
    return mem.DetachBitmap();
}

// --- decoding ----------------------------------------------------------------------------------

bool CFlcPlayerWnd::Holds(int64_t end, int64_t n) const {
    // Whether n more bytes lie before the chunk's end; every decoder checks this before each read.
    return (int64_t)m_reader.GetPosition() + n <= end;
}

void CFlcPlayerWnd::SetPixel(CFlcFrameImage& image, int64_t x, int64_t y, BYTE value) {
    // Writes outside the image are dropped, so a damaged delta cannot write past the pixel block.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return;
    // Rows are stored bottom-up, so line y = 0 is the last row in memory.
    image.Pixels()[(size_t)(image.GetHeight() - y - 1) * image.GetStride() + (size_t)x] = value;
}

bool CFlcPlayerWnd::ApplyFrame(uint32_t offset, CFlcFrameImage& image) {
    uint8_t raw[kFrameHeaderBytes];
    // A frame of another type is skipped whole and answers false.
    if (!m_reader.Seek(offset, 0) || !m_reader.Read(raw, kFrameHeaderBytes)) return false;
    const uint32_t size = LoadU32(raw);
    if (LoadU16(raw + 4) != kFlcFrameType) return false;
    const int chunks = LoadU16(raw + 6);
    // The frame's end is clipped to the file's size.
    const int64_t frameEnd = std::min<int64_t>((int64_t)offset + size, m_reader.GetSize());
    for (int c = 0; c < chunks; ++c) {
        const int64_t s = m_reader.GetPosition();
        uint8_t head[kChunkHeaderBytes];
        if (s + kChunkHeaderBytes > frameEnd || !m_reader.Read(head, kChunkHeaderBytes)) break;
        const uint32_t chunkSize = LoadU32(head);
        // A chunk that claims no room or more than its frame ends the frame.
        if (chunkSize < kChunkHeaderBytes || s + chunkSize > frameEnd) break;
        // Each decoder stops at the chunk's end.
        ApplyChunk(LoadU16(head + 4), s + chunkSize, image);
        // Seeking to the chunk's end makes the next chunk start right, whatever the decoder read.
        m_reader.Seek(s + chunkSize, 0);
    }
    return true;
}

void CFlcPlayerWnd::ApplyChunk(int type, int64_t end, CFlcFrameImage& image) {
    switch (type) {
    case kColor256: DecodeColor(false, end); break;
    case kColor64: DecodeColor(true, end); break;
    case kDeltaFli: DecodeLineDelta(end, image); break;
    case kDeltaFlc: DecodeWordDelta(end, image); break;
    case kByteRun: DecodeByteRun(end, image); break;
    case kFliCopy: DecodeCopy(end, image); break;
    case kBlackFrame:  // a black frame: left as it is
    default: break;
    }
}

void CFlcPlayerWnd::DecodeColor(bool sixBit, int64_t end) {
    if (!Holds(end, 2)) return;
    // Each packet holds a skip byte added to the index, a count byte where 0 means 256, then count
    // RGB triples.
    const int packets = m_reader.ReadWord();
    int index = 0;
    for (int p = 0; p < packets; ++p) {
        if (!Holds(end, 2)) return;
        index += m_reader.ReadByte();
        int count = m_reader.ReadByte();
        if (count == 0) count = 256;
        for (int i = 0; i < count; ++i, ++index) {
            if (!Holds(end, 3)) return;
            BYTE rgb[3];
            m_reader.Read(rgb, 3);
            if (index > 255) continue;  // entries past the palette are read and dropped
            // Six-bit values 0 to 63 are shifted to 0 to 252.
            const int shift = sixBit ? 2 : 0;
            m_palette[index] =
                PALETTEENTRY{(BYTE)(rgb[0] << shift), (BYTE)(rgb[1] << shift), (BYTE)(rgb[2] << shift), 0};
        }
    }
}

void CFlcPlayerWnd::DecodeLineDelta(int64_t end, CFlcFrameImage& image) {
    if (!Holds(end, 4)) return;
    // Holds the first line and a line count; each line then has a packet count, and each packet a
    // skip byte and a signed size: positive copies that many bytes, negative repeats one byte.
    const int y0 = m_reader.ReadWord();
    const int lines = m_reader.ReadWord();
    for (int j = 0; j < lines; ++j) {
        const int64_t y = (int64_t)y0 + j;
        if (!Holds(end, 1)) return;
        const int packets = m_reader.ReadByte();
        int64_t x = 0;
        for (int p = 0; p < packets; ++p) {
            if (!Holds(end, 2)) return;
            x += m_reader.ReadByte();
            const int size = (int8_t)m_reader.ReadByte();
            if (size > 0) {
                for (int i = 0; i < size; ++i, ++x) {
                    if (!Holds(end, 1)) return;
                    SetPixel(image, x, y, m_reader.ReadByte());
                }
            } else if (size < 0) {
                if (!Holds(end, 1)) return;
                const BYTE value = m_reader.ReadByte();
                for (int i = 0; i < -size; ++i, ++x) SetPixel(image, x, y, value);
            }
        }
    }
}

void CFlcPlayerWnd::DecodeWordDelta(int64_t end, CFlcFrameImage& image) {
    if (!Holds(end, 2)) return;
    // Each line starts with a word whose top two bits choose: 11 skips lines by the negated value
    // (0xFFFD skips 3), 01 is passed over, 10 sets the line's last pixel to the low byte and is
    // followed by the packet count, 00 is the packet count.
    const int lines = m_reader.ReadWord();
    int64_t y = 0;
    for (int done = 0; done < lines;) {
        if (!Holds(end, 2)) return;
        int w = m_reader.ReadWord();
        switch (w & 0xC000) {
        // Skips and passed-over words do not count toward the lines done.
        case 0xC000: y += -(int)(int16_t)w; continue;  // a line skip
        case 0x4000: continue;
        case 0x8000:
            SetPixel(image, image.GetWidth() - 1, y, (BYTE)(w & 0xFF));
            if (!Holds(end, 2)) return;
            w = m_reader.ReadWord();
            break;
        default: break;
        }
        int64_t x = 0;
        for (int p = 0; p < w; ++p) {
            if (!Holds(end, 2)) return;
            x += m_reader.ReadByte();
            const int count = (int8_t)m_reader.ReadByte();
            if (count > 0) {
                // Counts are in pixel pairs: a count of 3 writes 6 pixels.
                for (int i = 0; i < count; ++i, x += 2) {
                    if (!Holds(end, 2)) return;
                    const BYTE first = m_reader.ReadByte(), second = m_reader.ReadByte();
                    SetPixel(image, x, y, first);
                    SetPixel(image, x + 1, y, second);
                }
            } else if (count < 0) {
                if (!Holds(end, 2)) return;
                const BYTE first = m_reader.ReadByte(), second = m_reader.ReadByte();
                for (int i = 0; i < -count; ++i, x += 2) {
                    SetPixel(image, x, y, first);
                    SetPixel(image, x + 1, y, second);
                }
            }
        }
        ++y;
        ++done;
    }
}

void CFlcPlayerWnd::DecodeByteRun(int64_t end, CFlcFrameImage& image) {
    // Each line starts with a byte that is ignored; a positive count repeats one byte and a
    // negative count copies bytes, the reverse of the line delta's signs.
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (!Holds(end, 1)) return;
        m_reader.ReadByte();  // the old packet count
        for (int x = 0; x < image.GetWidth();) {
            if (!Holds(end, 1)) return;
            const int count = (int8_t)m_reader.ReadByte();
            if (count > 0) {
                if (!Holds(end, 1)) return;
                const BYTE value = m_reader.ReadByte();
                for (int i = 0; i < count; ++i, ++x) SetPixel(image, x, y, value);
            } else if (count < 0) {
                for (int i = 0; i < -count; ++i, ++x) {
                    if (!Holds(end, 1)) return;
                    SetPixel(image, x, y, m_reader.ReadByte());
                }
            } else {
                if (!Holds(end, 1)) return;
                m_reader.ReadByte();
            }
        }
    }
}

// Raw pixels row by row from the top; a short chunk leaves the rest of the image as it was.
void CFlcPlayerWnd::DecodeCopy(int64_t end, CFlcFrameImage& image) {
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (!Holds(end, 1)) return;
            SetPixel(image, x, y, m_reader.ReadByte());
        }
}
