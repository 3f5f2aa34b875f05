// Cut, Copy and Paste of a page. What is copied follows the selection; Paste takes the first
// format on the clipboard that the page reads, so that what was copied in this program comes
// back exactly and text and pictures of other programs are still taken.
#include "control/base/Colours.h"
#include "control/base/UserPort.h"
#include "control/document/PageClipboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include "control/base/Cp936.h"
#include "control/base/FileUtil.h"
#include "control/base/GlobalBlock.h"
#include "control/base/LangBinding.h"
#include "control/base/Picture.h"
#include "control/base/RecordMode.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/document/DocImportSink.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/document/WordDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/res/StringIds.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementRow.h"
#include "control/text/RtfTables.h"
#include "control/text/TableElement.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// Clipboard data must be a moveable global block; the zero fill means any bytes past the copied
// text read as NUL.
constexpr UINT kSharedBlockFlags = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;  // 0x2042
// The zero fill leaves the extra byte that PutRtfCopy allocates past the RTF as its NUL
// terminator.
constexpr UINT kRtfBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;                  // 0x42
// Grow-by size of the memory file the object block is stored into; the file still grows past it as
// needed.
constexpr UINT kBlockGrowth = 1024;
constexpr int kArchiveBuffer = 4096;
// Twips of margin the metafile picture keeps around the objects on every side.
constexpr int kMetafileMargin = 100;
constexpr wchar_t kMetafileDescription[] = L"Orvantica\0";
// Coordinates of a block beyond this (twips, about 3 km) are damage.
constexpr long long kMaxBlockCoordinate = 1 << 28;
// Blocks larger than this are not read from the clipboard.
constexpr SIZE_T kMaxClipboardBytes = 0x7FFFFFFF;

// RegisterClipboardFormatW gives the same id for the same name in every process, so a block copied
// by another instance is found by this one. It gives 0 on failure, which Available treats as
// absent.
UINT FormatId(const wchar_t* name) {
    return ::RegisterClipboardFormatW(name);
}

// A zero id is never reported as available, so a failed registration reads as an empty clipboard.
bool Available(UINT format) {
    return format && GetUserPort().IsClipboardFormatAvailable(format);
}

// The clipboard open for one routine.
class ClipboardSession {
public:
    // The clipboard is opened by the constructor and closed by the destructor or an earlier Close.
    // Close clears m_open, so a second Close or the destructor after it does nothing. Readers keep
    // the session in an inner scope so the clipboard is released before the page changes or a
    // message box waits.
    explicit ClipboardSession(HWND owner) : m_open(GetUserPort().OpenClipboard(owner)) {}
    ~ClipboardSession() { Close(); }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    bool IsOpen() const { return m_open; }
    void Close() {
        if (m_open) GetUserPort().CloseClipboard();
        m_open = false;
    }

private:
    bool m_open;
};

// Puts a global block on the open clipboard; the block is freed when the clipboard refuses
// it.
bool PutGlobal(UINT format, HGLOBAL block) {
    // On success the clipboard owns the block and the caller must not free it. A null block, as
    // from a failed GlobalAlloc, gives false without a call.
    if (!block) return false;
    if (GetUserPort().SetClipboardData(format, block)) return true;
    ::GlobalFree(block);
    return false;
}

// The bytes of a clipboard block, its whole global size.
bool CopyGlobalBytes(HANDLE handle, std::vector<BYTE>& bytes) {
    // GlobalSize can be larger than what the writer put, so every reader finds its own end (a NUL
    // for text). Zero, oversized, unlockable and unallocatable blocks all give false, and the
    // block is unlocked on both the normal and the failing path.
    const SIZE_T size = handle ? ::GlobalSize(handle) : 0;
    if (size == 0 || size > kMaxClipboardBytes) return false;
    const void* data = ::GlobalLock(handle);
    if (!data) return false;
    try {
        bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    } catch (const std::bad_alloc&) {
        ::GlobalUnlock(handle);
        return false;
    }
    ::GlobalUnlock(handle);
    return true;
}

// Null when there is no active text or it is not a CParagraph. Every text copy and RTF paste stops
// on that.
CParagraph* ActiveParagraph(CQivPage* page) {
    return dynamic_cast<CParagraph*>(page->GetActiveText());
}

// The paragraphs whose fonts and colours an RTF copy of the page lists: the word page's own
// text, then the tables and text boxes in list order.
template <class VisitRow, class VisitTable>
void VisitRtfTexts(CQivPage* page, VisitRow visitRow, VisitTable visitTable) {
    // On a word document the page itself is the first row visited, so its own text is collected
    // before any object's. Tables whose element cannot be reached and text boxes without text are
    // skipped without a call.
    CQivDoc* document = page->GetDoc();
    if (document && document->IsWordDoc()) visitRow(static_cast<CElementRow*>(page));
    CBoardElementList* list = page->GetObjectList();
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CBoardElement* object = list->GetElement(i);
        if (object->m_kind == kKindTable) {
            if (CTableElement* table = TableOfObject(object)) visitTable(table);
        } else if (object->m_kind == kKindTextBox) {
            if (CParagraph* text = TextBoxTextOf(object)) visitRow(static_cast<CElementRow*>(text));
        }
    }
}

void AddRtfFonts(CQivPage* page, FILE* file, CRtfFontTable& fonts) {
    // These fixed fonts are added before any font collected from the text. The last argument is
    // true for the four Latin faces and false for SimSun.
    fonts.AddFont(L"Times New Roman", true);
    fonts.AddFont(L"Arial", true);
    fonts.AddFont(L"Lucida Sans Unicode", true);
    fonts.AddFont(L"Symbol", true);
    fonts.AddFont(L"SimSun", false);
    VisitRtfTexts(
        page, [&](CElementRow* row) { row->CollectRtfFonts(&fonts); },
        [&](CTableElement* table) { table->CollectRtfFonts(&fonts); });
    fonts.Write(file);
}

void AddRtfColors(CQivPage* page, FILE* file, CRtfColorTable& colours) {
    // Colour 0 is added before the document's automatic foreground colour and before any colour
    // collected from the text.
    colours.AddColor(0);
    if (CQivDoc* document = page->GetDoc()) colours.AddColor(document->GetAutoForeColor());
    VisitRtfTexts(
        page, [&](CElementRow* row) { row->CollectRtfColors(&colours); },
        [&](CTableElement* table) { table->CollectRtfColors(&colours); });
    colours.Write(file);
}

// The margins of an RTF copy in twips (left, top, right, bottom): a word document's own for
// its text and objects, else 10 mm each.
CRect RtfCopyMargins(CQivPage* page, bool documentMargins) {
    // CopyCellsRtf passes false, so a cell copy always gets the default margins. A non-word
    // document also gets them. Otherwise the word document's millimetre margins are converted to
    // twips one side at a time.
    auto* word = dynamic_cast<CWordDoc*>(page->GetDoc());
    if (!documentMargins || !word) return CRect(kRtfCopyMargin, kRtfCopyMargin, kRtfCopyMargin, kRtfCopyMargin);
    const CRect mm = word->GetMargins();
    return CRect(MmToTwips(mm.left), MmToTwips(mm.top), MmToTwips(mm.right), MmToTwips(mm.bottom));
}

// The whole RTF of a copy: header, both tables, the paper line, the body, the closing
// brace; written through a text-mode temporary file (line feeds become CR LF) and put on
// the open clipboard. False when the file could not be made (the RTF is then skipped).
bool PutRtfCopy(CQivPage* page, const CRect& margins,
                const std::function<void(FILE*, CRtfFontTable&, CRtfColorTable&)>& body) {
    // The temporary file is opened in text mode, so each "\n" written is stored as CR LF. The
    // header declares code page 936 and font 0 as the default.
    CString path;
    if (!MakeTempPath(path)) return false;
    FILE* file = _wfopen(path, L"w+");
    if (!file) return false;
    std::fputs("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\n", file);
    CRtfFontTable fonts;
    CRtfColorTable colours;
    AddRtfFonts(page, file, fonts);
    AddRtfColors(page, file, colours);
    int widthMm = 0, heightMm = 0;
    // Without a document the paper size stays 0 by 0.
    if (CQivDoc* document = page->GetDoc()) document->GetPageSize(widthMm, heightMm);
    const CPoint paper = MmPairToTwips(widthMm, heightMm);
    // RTF lists the margins as left, right, top, bottom. CRect holds them as left, top, right,
    // bottom, so the fields are reordered here.
    std::fprintf(file, "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\gutter0", (int)paper.x, (int)paper.y,
                 (int)margins.left, (int)margins.right, (int)margins.top, (int)margins.bottom);
    body(file, fonts, colours);
    std::fputs("}\n", file);
    std::fclose(file);

    std::vector<BYTE> bytes;
    // The file is read back in binary so the CR LF pairs made by text mode are kept. It is deleted
    // whether or not it could be read.
    if (FILE* in = _wfopen(path, L"rb")) {
        BYTE buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(in);
    }
    ::DeleteFileW(path);
    if (bytes.empty()) return false;
    // One byte more than the RTF; the zero fill makes it the terminating NUL that PasteRtf cuts
    // at.
    HGLOBAL block = ::GlobalAlloc(kRtfBlockFlags, bytes.size() + 1);
    if (!block) return false;
    if (void* target = ::GlobalLock(block)) {
        std::memcpy(target, bytes.data(), bytes.size());
        ::GlobalUnlock(block);
    }
    // The block goes out under the registered RTF format name and becomes the clipboard's property
    // when accepted.
    return PutGlobal(FormatId(kRtfClipboardFormat), block);
}

// Text of a clipboard block up to its NUL, never past the block's own size.
std::wstring ReadUnicodeText(HANDLE handle) {
    std::vector<BYTE> bytes;
    if (!CopyGlobalBytes(handle, bytes)) return std::wstring();
    // An odd trailing byte is dropped: a 7-byte block gives 3 UTF-16 units. The text stops at the
    // first NUL, or runs to the block's end if there is none.
    const size_t units = bytes.size() / sizeof(wchar_t);
    std::wstring text(units, L'\0');
    std::memcpy(text.data(), bytes.data(), units * sizeof(wchar_t));
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return text;
}

std::string ReadAnsiText(HANDLE handle) {
    std::vector<BYTE> bytes;
    if (!CopyGlobalBytes(handle, bytes)) return std::string();
    // Same rule for single-byte text: the first NUL ends it, else the whole block is taken.
    std::string text(bytes.begin(), bytes.end());
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

// Code page 936 bytes as UTF-16, by their explicit length.
std::wstring Cp936Chunk(const char* bytes, int length) {
    if (length <= 0) return std::wstring();
    // The first call only measures the output in UTF-16 units, and the second fills a string of
    // exactly that size. The explicit length means no NUL is needed or added. A failed conversion
    // yields an empty string, so that run is dropped.
    const int units = ::MultiByteToWideChar(kCodePage936, MB_PRECOMPOSED, bytes, length, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring text(units, L'\0');
    ::MultiByteToWideChar(kCodePage936, MB_PRECOMPOSED, bytes, length, text.data(), units);
    return text;
}

}  // namespace

// --- the block format and the placement of a pasted block -------------------------------

bool ParseObjectBlock(const BYTE* bytes, size_t size, CDocElement* parent, ParsedBlock& block, CString& reason) {
    // The header is read in the order CopyBlock writes it: page id, clip id, page width, page
    // height, object count, then the bounds' left, top, right and bottom. Every failure clears the
    // objects and gives a message-ready reason, so the caller either gets all objects or none.
    block.objects.clear();
    if (!bytes || size == 0 || size > kMaxClipboardBytes) {
        reason = LoadLangString(IDS_BLOCK_EMPTY);
        return false;
    }
    try {
        // The memory file reads from a private copy of the bytes, so the clipboard block is no
        // longer needed while parsing.
        std::vector<BYTE> data(bytes, bytes + size);
        CMemFile file(data.data(), (UINT)data.size());
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        BlockHeader& h = block.header;
        INT32 width, height, left, top, right, bottom;
        DWORD count;
        ar >> h.pageId >> h.clipId >> width >> height >> count >> left >> top >> right >> bottom;
        h.width = width;
        h.height = height;
        h.count = count;
        h.bounds = CRect(left, top, right, bottom);
        // Every record holds at least its kind code.
        if (count > size / sizeof(UINT16)) {
            reason = LoadLangString(IDS_BLOCK_COUNT_TOO_LARGE);
            return false;
        }
        for (DWORD i = 0; i < count; ++i)
            block.objects.emplace_back(CBoardElementList::LoadElement(ar, parent, kRecordModeClipboard));
        // Places far beyond any page could only overflow when the objects are moved.
        auto sane = [](const CRect& r) {
            // The coordinates are widened to long long before std::abs, so even INT_MIN is
            // measured without overflow. The limit 1 << 28 is 268435456.
            return std::max({std::abs((long long)r.left), std::abs((long long)r.top), std::abs((long long)r.right),
                             std::abs((long long)r.bottom)}) <= kMaxBlockCoordinate;
        };
        bool placed = sane(h.bounds);
        // Once one rectangle fails, the && stops the checks that follow.
        for (const auto& object : block.objects) placed = placed && sane(object->GetRect());
        if (!placed) {
            block.objects.clear();
            reason = LoadLangString(IDS_BLOCK_BEYOND_PAGE);
            return false;
        }
    } catch (CException* e) {
        e->Delete();
        block.objects.clear();
        reason = LoadLangString(IDS_BLOCK_UNREADABLE);
        return false;
    } catch (const std::bad_alloc&) {
        block.objects.clear();
        reason = LoadLangString(IDS_BLOCK_NO_MEMORY);
        return false;
    }
    return true;
}

// The move depends only on its two arguments: it sets the shift for the pasted objects and the
// offset for the next paste. pastedBefore means this same copy was the last one pasted, because
// CopyBlock gives every copy a new clip id. samePage means it was copied from this page. otherSize
// means the source page had other dimensions. An empty id never matches.
BlockPasteMove PlaceBlockPaste(const BlockPastePlacement& p, const BlockHeader& block) {
    const CRect& b = block.bounds;
    const int width = b.Width(), height = b.Height();
    const bool pastedBefore = !block.clipId.IsEmpty() && block.clipId == p.lastClipId;
    const bool samePage = !block.pageId.IsEmpty() && block.pageId == p.pageId;
    const bool otherSize = block.width != p.page.cx || block.height != p.page.cy;
    BlockPasteMove move;
    move.shift = CPoint(0, 0);
    move.nextOffset = p.offset;
    // Moves the block's top-left corner to (x, y). The next offset is this shift plus one step, so
    // pasting the same copy again lands one step further on.
    auto moveTo = [&](int x, int y) {
        move.shift = CPoint(x - b.left, y - b.top);
        move.nextOffset = CSize(x - b.left + kPasteStep, y - b.top + kPasteStep);
    };
    // One paste further on from the last; a block that would leave the page starts again
    // from the restart corner.
    auto stepOn = [&](CPoint restart) {
        // Only the stepped right and bottom edges are tested. For example, a block at x 1000 that
        // is 2000 wide, with offset 500 on a 3200-wide page, gives 1500 + 2000 = 3500 > 3200, so
        // it restarts at the corner.
        int x = b.left + p.offset.cx, y = b.top + p.offset.cy;
        if (x + width > p.page.cx || y + height > p.page.cy) {
            moveTo(restart.x, restart.y);
            return;
        }
        move.shift = CPoint(x - b.left, y - b.top);
        move.nextOffset = CSize(p.offset.cx + kPasteStep, p.offset.cy + kPasteStep);
    };
    // A block of 4000 on a 12000-wide page gives 4000. A block wider than the page gives a
    // negative value.
    const int centredX = (p.page.cx - width) / 2;
    if (!p.wordPage) {
        // Show pages: a repeat or same-page paste steps on. A paste from a page of other size is
        // centred. Otherwise the block keeps its place (zero shift) and the offset is unchanged.
        if (samePage || pastedBefore)
            stepOn(CPoint(kPasteStep, kPasteStep));
        else if (otherSize)
            moveTo(centredX, (p.page.cy - height) / 2);
        return move;
    }
    // Never closer to the left edge than the gap, even when centring would give a negative x.
    const int wordX = std::max(centredX, kWordPasteGap);
    // Word pages: with nothing selected the block goes under the caret line. A repeat paste steps
    // on, restarting two steps inside the visible area. A same-page or other-size paste goes under
    // the selection. Otherwise it keeps its place.
    if (!p.hasSelection)
        moveTo(wordX, p.caretLineBottom + kWordPasteGap);
    else if (pastedBefore)
        stepOn(CPoint(p.scrollOrigin.x + 2 * kPasteStep, p.scrollOrigin.y + 2 * kPasteStep));
    else if (samePage || otherSize)
        moveTo(wordX, p.selectionBottom + kWordPasteGap);
    return move;
}

// The distance that brings [low, high] back inside [0, extent]. With low 900, high 1100 and extent
// 1000 it gives -100. With low -50 and high 300 it gives 50. A span longer than extent is aligned
// on its right edge, and its left then stays negative.
int ShiftBackInside(int low, int high, int extent) {
    if (high > extent) return extent - high;
    if (low < 0) return -low;
    return 0;
}

// --- the page's commands ---------------------------------------------------------------

CSize CQivPage::GetClipboardExtent() {
    CRect page;
    GetPageRect(page);
    return CSize(page.Width(), page.Height());
}

HWND CQivPage::GetClipboardWindow() const {
    CWnd* view = GetView();
    return view ? view->GetSafeHwnd() : nullptr;
}

// More than one selected object is copyable whatever the objects are. A single object decides by
// the kind code its CanCopy returns, 0 meaning not copyable. With none selected, only a text
// selection on a word document counts.
bool CQivPage::CanCopy() {
    CBoardElementList* list = GetObjectList();
    const int selected = list ? list->GetSelectedCount() : 0;
    if (selected > 1) return true;
    if (selected == 1) return list->GetSelectedAt(0)->CanCopy() != 0;
    return m_pDocument && m_pDocument->IsWordDoc() && HasSelection();
}

bool CQivPage::CanCut() {
    return CanCopy();
}

void CQivPage::Copy() {
    CopyToClipboard();
}

void CQivPage::Cut() {
    if (!CanCut()) return;
    // Nothing is deleted unless it reached the clipboard.
    if (!CopyToClipboard()) return;
    Delete();
    if (m_pDocument) GetDoc()->SetModifiedFlag();
}

bool CQivPage::CopyToClipboard() {
    if (!CanCopy()) return false;
    ClipboardSession clipboard(GetClipboardWindow());
    // EmptyClipboard drops every earlier format and makes this page's window the owner. If it
    // fails nothing is put.
    if (!clipboard.IsOpen() || !GetUserPort().EmptyClipboard()) return false;
    CBoardElementList* list = GetObjectList();
    const int selected = list ? list->GetSelectedCount() : 0;
    bool put = false;
    auto textCopy = [&] {
        // Each format is tried on its own. The call comes before "|| put" so it runs even when an
        // earlier format succeeded; written the other way round it would be skipped.
        put = CopyTextFormat();
        put = CopyTextRtf() || put;
    };
    auto blockCopy = [&] {
        put = CopyBlock();
        put = CopyMetafile() || put;
    };
    if (selected == 0) {
        if (m_pDocument && m_pDocument->IsWordDoc()) textCopy();
    } else if (selected > 1) {
        blockCopy();
    } else {
        // Which formats are put depends on the kind code of the one selected object. A cell
        // selection adds the cell format, and a whole table adds its RTF, besides the picture.
        switch (list->GetSelectedAt(0)->CanCopy()) {
        case kClipText: textCopy(); break;
        case kClipObject: blockCopy(); break;
        case kClipCells:
            put = CopyUnit();
            put = CopyCellsRtf() || put;
            put = CopyMetafile() || put;
            break;
        case kClipWholeTable:
            put = CopyBlock();
            put = CopyObjectRtf() || put;
            put = CopyMetafile() || put;
            break;
        default: break;
        }
    }
    return put;
}

bool CQivPage::CopyBlock() {
    CBoardElementList* list = GetObjectList();
    if (!list || list->GetSelectedCount() == 0) return false;
    HGLOBAL block = nullptr;
    try {
        CMemFile file(kBlockGrowth);
        {
            // The archive lives in its own scope and is closed before the memory file is copied,
            // so its buffered bytes are in the file first.
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            const CSize extent = GetClipboardExtent();
            const CRect bounds = list->GetSelectedBounds();
            const int count = list->GetSelectedCount();
            // A new GUID per copy lets PlaceBlockPaste tell a repeat paste of this copy from a new
            // one. The layout must stay in step with ParseObjectBlock.
            ar << m_id << NewGuidString() << (INT32)extent.cx << (INT32)extent.cy << (DWORD)count;
            ar << (INT32)bounds.left << (INT32)bounds.top << (INT32)bounds.right << (INT32)bounds.bottom;
            for (int i = 0; i < count; ++i)
                CBoardElementList::StoreElement(ar, list->GetSelectedAt(i), kRecordModeClipboard);
            ar.Close();
        }
        block = CopyFileToGlobal(file);
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const bool put = PutGlobal(FormatId(kBlockClipboardFormat), block);
    // After a new copy, the first paste onto this page lands one step off the originals. The
    // offset is reset even when the clipboard refused the block.
    m_editState.pasteOffset = CSize(kPasteStep, kPasteStep);
    return put;
}

bool CQivPage::CopyMetafile() {
    CBoardElementList* list = GetObjectList();
    if (!list || list->GetSelectedCount() == 0) return false;
    const CRect bounds = list->GetSelectedBounds();
    // The screen is only the reference device. It is released at once because the metafile keeps
    // its own device context.
    HDC screen = ::GetDC(nullptr);
    HDC metafile = ::CreateEnhMetaFileW(screen, nullptr, nullptr, kMetafileDescription);
    ::ReleaseDC(nullptr, screen);
    if (!metafile) return false;
    const int ppi = ::GetDeviceCaps(metafile, LOGPIXELSY);
    // Twips are converted with the vertical resolution for both axes: at 96 pixels per inch, 1440
    // twips becomes 96 units.
    auto device = [ppi](int twips) { return (int)((long long)twips * ppi / 1440); };
    // Two invisible points fix the picture's extent: the objects and the margin around them.
    HPEN pen = ::CreatePen(PS_NULL, 0, kColourWhite);
    HGDIOBJ oldPen = ::SelectObject(metafile, pen);
    // The objects plus the margin on both sides. For example, 2000 twips of objects with 100-twip
    // margins gives 2200 twips, which is 146 units at 96 pixels per inch.
    const int farX = device(bounds.Width() + 2 * kMetafileMargin);
    const int farY = device(bounds.Height() + 2 * kMetafileMargin);
    ::MoveToEx(metafile, 0, 0, nullptr);
    ::LineTo(metafile, 0, 0);
    ::MoveToEx(metafile, farX, farY, nullptr);
    ::LineTo(metafile, farX, farY);
    ::SelectObject(metafile, oldPen);
    ::DeleteObject(pen);
    {
        CDC dc;
        // The CDC only borrows the metafile's DC and detaches before it is destroyed, so
        // CloseEnhMetaFile still gets an open DC.
        dc.Attach(metafile);
        CTextContext context(m_pDocument, &dc);
        // Drawing is shifted so the left and top of the selected bounds fall one margin inside the
        // picture.
        const int x = device(kMetafileMargin - bounds.left), y = device(kMetafileMargin - bounds.top);
        for (int i = 0; i < list->GetSelectedCount(); ++i) list->GetSelectedAt(i)->Draw(&dc, 1.0, x, y, 0, &context);
        context.Restore(&dc);
        dc.Detach();
    }
    HENHMETAFILE picture = ::CloseEnhMetaFile(metafile);
    if (!picture) return false;
    // Once accepted, the metafile belongs to the clipboard. It is deleted here only when refused.
    if (GetUserPort().SetClipboardData(CF_ENHMETAFILE, picture)) return true;
    ::DeleteEnhMetaFile(picture);
    return false;
}

bool CQivPage::CopyUnit() {
    CBoardElement* table = GetSingleSelectedTable();
    // The table's own content block goes out under the table format, and PutGlobal frees it if
    // refused.
    return table && PutGlobal(FormatId(kTableClipboardFormat), table->CopyContent());
}

bool CQivPage::CopyTextFormat() {
    CParagraph* text = ActiveParagraph(this);
    return text && PutGlobal(FormatId(kTextClipboardFormat), text->CopyToGlobal());
}

bool CQivPage::CopyTextRtf() {
    CParagraph* text = ActiveParagraph(this);
    if (!text || !text->HasSelection()) return false;
    const CString plain = text->GetSelectionText();
    // Includes the terminating NUL, so the memcpy copies CString's terminator as well.
    const size_t bytes = ((size_t)plain.GetLength() + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(kSharedBlockFlags, bytes);
    if (block) {
        if (void* target = ::GlobalLock(block)) {
            std::memcpy(target, (const wchar_t*)plain, bytes);
            ::GlobalUnlock(block);
        }
    }
    const bool put = PutGlobal(CF_UNICODETEXT, block);
    // A selection inside a formula travels as plain text only.
    const CTextPos caret = text->GetCaretPos();
    CTextPos top = caret;
    text->ToTopLevelPos(top);
    // A changed position means the caret sits inside a nested structure such as a formula. Then
    // only the plain text put above is returned.
    if (!(top == caret)) return put;
    const bool rtf = PutRtfCopy(
        this, RtfCopyMargins(this, true),
        [text](FILE* file, CRtfFontTable& fonts, CRtfColorTable& colours) { text->WriteRtf(file, &fonts, &colours); });
    return put || rtf;
}

bool CQivPage::CopyObjectRtf() {
    CTableElement* table = TableOfObject(GetSingleSelectedTable());
    if (!table) return false;
    return PutRtfCopy(this, RtfCopyMargins(this, true),
                      [table](FILE* file, CRtfFontTable& fonts, CRtfColorTable& colours) {
                          table->WriteRtf(file, &fonts, &colours);
                      });
}

bool CQivPage::CopyCellsRtf() {
    CTableElement* table = TableOfObject(GetSingleSelectedTable());
    if (!table) return false;
    return PutRtfCopy(this, RtfCopyMargins(this, false),
                      [table](FILE* file, CRtfFontTable& fonts, CRtfColorTable& colours) {
                          CCellCoord first, last;
                          table->GetSelectionRange(first, last);
                          table->WriteRtfRows(file, &fonts, &colours, first, last);
                      });
}

bool CQivPage::CanPaste() {
    const UINT block = FormatId(kBlockClipboardFormat);
    // The checks run in the same order Paste tries the formats. A table or text format found first
    // decides alone, so a picture behind it is not considered.
    if (Available(block)) return true;
    if (Available(FormatId(kTableClipboardFormat))) return GetSingleSelectedTable() != nullptr;
    if (Available(FormatId(kTextClipboardFormat)) || Available(FormatId(kRtfClipboardFormat)) ||
        Available(CF_UNICODETEXT) || Available(CF_TEXT))
        return HasActiveText();
    return Available(CF_BITMAP) || Available(CF_ENHMETAFILE);
}

void CQivPage::Paste() {
    if (!CanPaste()) return;
    // The first format present decides; only that one is tried.
    if (Available(FormatId(kBlockClipboardFormat))) {
        PasteBlock();
    } else if (Available(FormatId(kTableClipboardFormat))) {
        if (GetSingleSelectedTable()) PasteUnit();
    } else if (Available(FormatId(kTextClipboardFormat))) {
        if (HasActiveText()) PasteTextFormat();
    } else if (Available(FormatId(kRtfClipboardFormat))) {
        if (HasActiveText()) PasteRtf();
    } else if (Available(CF_UNICODETEXT)) {
        if (HasActiveText()) PasteUnicodeText();
    } else if (Available(CF_TEXT)) {
        if (HasActiveText()) PasteAnsiText();
    } else if (Available(CF_ENHMETAFILE)) {
        PasteMetafile();
    } else if (Available(CF_BITMAP)) {
        PasteBitmap();
    }
}

void CQivPage::PasteBlock() {
    CBoardElementList* list = GetObjectList();
    if (!list) return;
    std::vector<BYTE> bytes;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        // The clipboard is released at the end of this scope, before any message box or change to
        // the page.
        if (!clipboard.IsOpen()) return;
        HANDLE data = GetUserPort().GetClipboardData(FormatId(kBlockClipboardFormat));
        if (!data || !CopyGlobalBytes(data, bytes)) return;
    }
    // The whole block is read before the page changes: a damaged one changes nothing.
    ParsedBlock block;
    CString reason;
    if (!ParseObjectBlock(bytes.data(), bytes.size(), list, block, reason)) {
        DocumentMessageBox(CString(LoadLangString(IDS_PASTE_OBJECTS_FAILED)) + reason, MB_OK | MB_ICONWARNING);
        return;
    }
    // Undo is pushed only after a successful parse, so a rejected block leaves no undo step.
    PushUndo();

    const bool word = m_pDocument && m_pDocument->IsWordDoc();
    BlockPastePlacement placement;
    placement.wordPage = word;
    placement.page = GetClipboardExtent();
    placement.pageId = m_id;
    placement.lastClipId = m_editState.lastPastedId;
    placement.offset = m_editState.pasteOffset;
    if (word) {
        if (list->GetSelectedCount() > 0) {
            CRect first;
            // On word pages only the first selected object's bottom is used for placement.
            list->GetSelectedAt(0)->GetBoundRect(first);
            placement.hasSelection = true;
            placement.selectionBottom = first.bottom;
        }
        placement.caretLineBottom = GetCaretLineBottom();
        CPoint scroll(0, 0);
        if (CDocumentHost* host = GetHost()) host->GetScrollOrigin(scroll);
        // The host's scroll origin is in pixels and is turned into twips to match the other
        // placement values.
        GetDoc()->PixelsToTwipsPair(placement.scrollOrigin, scroll.x, scroll.y);
    }
    const BlockPasteMove move = PlaceBlockPaste(placement, block.header);
    // The old selection is cleared before adding, so afterwards exactly the pasted objects are
    // selected.
    list->ClearSelection();
    m_editState.SetActiveObject(nullptr);
    m_editState.pasteOffset = move.nextOffset;
    m_editState.lastPastedId = block.header.clipId;

    const CSize extent = placement.page;
    const bool single = block.objects.size() == 1;
    CBoardElement* only = nullptr;
    for (auto& made : block.objects) {
        // Ownership passes from the parsed block to the list.
        CBoardElement* object = made.release();
        object->selected = 1;
        list->Add(object);
        // The shared shift is applied first, then each object is clamped on its own, so objects of
        // one block can end up closer together or further apart than they were.
        object->Offset(move.shift.x, move.shift.y);
        CRect r;
        object->GetBoundRect(r);
        const int dx = ShiftBackInside(r.left, r.right, extent.cx);
        // Word pages grow downward: only show pages keep objects above their bottom.
        const int dy = word ? 0 : ShiftBackInside(r.top, r.bottom, extent.cy);
        object->Offset(dx, dy);
        only = object;
    }
    if (single && only && only->IsTable()) {
        int rows = 0, columns = 0;
        // A single pasted table gets its whole grid selected, from cell (0, 0) to the last row and
        // column.
        if (TableObjectGrid(only, rows, columns)) {
            m_editState.currentCell = CCellCoord{0, 0};
            m_editState.anchorCell = CCellCoord{rows - 1, columns - 1};
        }
        m_editState.SetActiveObject(nullptr);
    }
    RelayoutIfWordDoc();
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) {
        host->HideCaret();
        host->Redraw();
        host->RefreshSidePane();
    }
}

void CQivPage::PasteUnit() {
    auto* table = dynamic_cast<CTableObject*>(GetSingleSelectedTable());
    if (!table) return;
    std::vector<BYTE> bytes;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        HANDLE data = GetUserPort().GetClipboardData(FormatId(kTableClipboardFormat));
        if (!data || !CopyGlobalBytes(data, bytes)) return;
    }
    // The block is checked before undo is pushed, so damaged cells change nothing and leave no
    // undo step.
    if (!table->CheckBlock(bytes.data(), bytes.size())) {
        DocumentMessageBox(LoadLangString(IDS_PASTE_CELLS_DAMAGED), MB_OK | MB_ICONWARNING);
        return;
    }
    PushUndo();
    table->PasteBlock(bytes.data(), bytes.size());
    FollowTableSize(table, 1);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
}

void CQivPage::PasteTextFormat() {
    // The session stays open until the end: PasteTextBlock is given the clipboard's handle, and
    // that handle is only usable while the clipboard is open.
    ClipboardSession clipboard(GetClipboardWindow());
    if (!clipboard.IsOpen()) return;
    HANDLE data = GetUserPort().GetClipboardData(FormatId(kTextClipboardFormat));
    std::vector<BYTE> bytes;
    if (!data || !CopyGlobalBytes(data, bytes)) return;
    // The block is read once aside: one that does not read whole changes no text.
    bool whole = true;
    try {
        // The scratch row is discarded. It only proves the whole range loads before the real paste
        // alters the text.
        CElementRow scratch(m_pDocument, nullptr, 0);
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        int index = 0;
        scratch.LoadRange(ar, kRecordClipboard, index);
    } catch (CException* e) {
        e->Delete();
        whole = false;
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    if (!whole) {
        // Closed before the message box so the clipboard is not held while the box waits.
        clipboard.Close();
        DocumentMessageBox(LoadLangString(IDS_PASTE_TEXT_DAMAGED), MB_OK | MB_ICONWARNING);
        return;
    }
    PasteTextBlock(data, kRecordClipboard);
}

void CQivPage::PasteRtf() {
    CParagraph* text = ActiveParagraph(this);
    if (!text) return;
    std::vector<BYTE> bytes;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        HANDLE data = GetUserPort().GetClipboardData(FormatId(kRtfClipboardFormat));
        if (!data || !CopyGlobalBytes(data, bytes)) return;
    }
    // The RTF is text up to its NUL.
    const auto end = std::find(bytes.begin(), bytes.end(), (BYTE)0);
    bytes.erase(end, bytes.end());
    PushUndo();
    if (text->HasSelection()) text->DeleteSelection();
    CTextPos caret = text->GetCaretPos();
    // The caret is moved to the top level first, so imported RTF never lands inside a formula.
    text->ToTopLevelPos(caret);
    text->SetSelection(caret, caret);
    ImportRtfData(GetDoc(), bytes.data(), bytes.size(), text, this);
    text->SetCaretPos(text->GetCaretPos());
    // Relayout runs from the inside outward: the paragraph, then the object that owns it, then the
    // word page.
    text->Relayout(1);
    RelayoutActiveOwner(text, 1);
    RelayoutIfWordDoc();
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) {
        host->Redraw();
        host->UpdateCaret();
    }
}

void CQivPage::PastePlainText(const wchar_t* text, size_t length) {
    BeginTextPaste(true);
    // Faces and format are read once, after BeginTextPaste, so every run gets the same formatting.
    const CString cjkFace = m_editState.cjkFace;
    const CString latinFace = m_editState.latinFace;
    const CCharFormat format = m_editState.charFormat;
    std::wstring run;
    run.reserve(kPasteChunk + 2);
    for (size_t i = 0; i < length; ++i) {
        run.push_back(text[i]);
        // A CR LF pair goes into the same run, so a run never ends between them.
        if (text[i] == L'\r' && i + 1 < length && text[i + 1] == L'\n') run.push_back(text[++i]);
        // A run is inserted once it exceeds kPasteChunk, so it holds at most kPasteChunk + 2
        // units, which is what the reserve allows for.
        if ((int)run.size() > kPasteChunk) {
            InsertFormattedText(run.c_str(), cjkFace, latinFace, format);
            run.clear();
        }
    }
    if (!run.empty()) InsertFormattedText(run.c_str(), cjkFace, latinFace, format);
    EndTextPaste();
}

void CQivPage::PasteUnicodeText() {
    std::wstring text;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        HANDLE data = GetUserPort().GetClipboardData(CF_UNICODETEXT);
        if (!data) return;
        text = ReadUnicodeText(data);
    }
    PastePlainText(text.c_str(), text.size());
}

void CQivPage::PasteAnsiText() {
    std::string bytes;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        HANDLE data = GetUserPort().GetClipboardData(CF_TEXT);
        if (!data) return;
        bytes = ReadAnsiText(data);
    }
    // Converted in runs that never split a double-byte character or a CR LF pair.
    std::wstring text;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const BYTE b = (BYTE)bytes[i];
        // A byte of 0x80 or more takes the next byte with it, and so does a CR followed by LF. The
        // last byte of the text is never paired.
        if ((b >= 0x80 || (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) && i + 1 < bytes.size()) ++i;
        // The span start..i includes i. When it exceeds kPasteChunk, it is converted and the next
        // run starts after it.
        if (i + 1 - start > (size_t)kPasteChunk) {
            text += Cp936Chunk(bytes.data() + start, (int)(i + 1 - start));
            start = i + 1;
        }
    }
    // The remaining bytes are converted here. Cp936Chunk returns empty for a zero length.
    text += Cp936Chunk(bytes.data() + start, (int)(bytes.size() - start));
    PastePlainText(text.c_str(), text.size());
}

void CQivPage::PastePictureFile(const CString& path) {
    // The temporary file is deleted once the picture has been inserted from it.
    InsertPicture(path, 0, 0);
    ::DeleteFileW(path);
}

void CQivPage::PasteMetafile() {
    std::vector<BYTE> bytes;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        auto picture = (HENHMETAFILE)GetUserPort().GetClipboardData(CF_ENHMETAFILE);
        if (!picture) return;
        // The first call only measures the metafile. A second call giving a different size
        // abandons the paste.
        const UINT size = ::GetEnhMetaFileBits(picture, 0, nullptr);
        if (size == 0) return;
        bytes.resize(size);
        if (::GetEnhMetaFileBits(picture, size, bytes.data()) != size) return;
    }
    CString path;
    if (!MakeTempPath(path)) return;
    // The bits are written to disk only after the clipboard is closed, under an .emf name.
    path += L".emf";
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return;
    bool written = true;
    try {
        file.Write(bytes.data(), (UINT)bytes.size());
        file.Close();
    } catch (CException* e) {
        e->Delete();
        written = false;
    }
    if (written)
        PastePictureFile(path);
    else
        ::DeleteFileW(path);
}

void CQivPage::PasteBitmap() {
    CString path;
    if (!MakeTempPath(path)) return;
    path += L".jpg";
    bool saved = false;
    {
        ClipboardSession clipboard(GetClipboardWindow());
        if (!clipboard.IsOpen()) return;
        auto bitmap = (HBITMAP)GetUserPort().GetClipboardData(CF_BITMAP);
        if (!bitmap) return;
        // The bitmap handle belongs to the clipboard and is only usable while it is open, so the
        // picture is saved inside the session.
        saved = CPictureWriter::SaveBitmap(CBitmap::FromHandle(bitmap), path);
    }
    if (saved)
        PastePictureFile(path);
    else
        ::DeleteFileW(path);
}
