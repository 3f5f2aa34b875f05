/*
 * Defines the gallery items and the catalogue that fills the gallery's categories.
 * CWsGalleryImages loads each icon strip once into an image list of 32-pixel icons and gives that
 * same handle to every item that uses the strip. The items keep the handle without owning it, so
 * the image set must outlive them. BuildGalleryCatalogue first walks the page table for the tool
 * categories, then adds fixed character, stamp, stroke and symbol-font categories through
 * CatalogueBuilder, and each category's item list owns its items. An item draws itself into its
 * cell and, when picked, either sends its command to the frame or asks the current page to start
 * an insertion.
 */
#include "control/sidepane/WsGallery.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/StringIds.h"
#include "control/shapes/GalleryPages.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "platform/Wnd.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "uiframework/frames/ToolbarButton.h"

// --- items ---------------------------------------------------------------------------------

CWsGalleryItem::CWsGalleryItem(UINT commandId, HIMAGELIST images, int image)
    : kind(kGalleryTool), command(commandId), imageList(images), imageIndex(image) {}

CWsGalleryItem::CWsGalleryItem(const wchar_t* fontFace, wchar_t ch, UINT16 itemKind)
    : kind(itemKind), face(fontFace), character(ch) {}

CWsGalleryItem::CWsGalleryItem(const wchar_t* fontFace, const wchar_t* itemText)
    : kind(kGalleryStampText), face(fontFace), text(itemText) {}

CWsGalleryItem::CWsGalleryItem(HIMAGELIST images, int image, wchar_t radicalChar, UINT16 itemKind)
    : kind(itemKind), imageList(images), imageIndex(image), radical(radicalChar) {}

void CWsGalleryItem::Draw(CDC* pDC, const CRect& cell, bool selected) const {
    // The whole cell is filled in the frame colour, then the rectangle 2 pixels in is painted
    // white, which leaves a 2-pixel frame; a 36-pixel cell gets a 32 x 32 inside, the size of one
    // icon.
    pDC->FillSolidRect(&cell, selected ? kCurrentCellColor : kCellColor);
    CRect inner = cell;
    inner.DeflateRect(2, 2);
    pDC->FillSolidRect(&inner, kColourWhite);
    // Tools and stroke characters draw their icon at the inner top-left corner, and without an
    // image list they leave the cell blank.
    if (kind == kGalleryTool || kind == kGalleryStrokeChar) {
        if (imageList) ::ImageList_Draw(imageList, imageIndex, pDC->GetSafeHdc(), inner.left, inner.top, ILD_NORMAL);
        return;
    }
    LOGFONTW lf{};
    // A positive height asks for a cell height in pixels: 32 - 4 = 28 for a 36-pixel cell.
    lf.lfHeight = inner.Width() - 4;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(lf.lfFaceName, face, _TRUNCATE);
    // A font is made for each draw and deleted at the end, after the old font has been selected
    // back so the DC no longer holds it.
    HFONT font = ::CreateFontIndirectW(&lf);
    HDC dc = pDC->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(dc, font);
    // Stamp text shows its whole string, and every other kind shows its one character.
    const CString shown = kind == kGalleryStampText ? text : CString(character, 1);
    // The measured extent centres the text: a glyph 20 pixels wide inside 32 pixels starts 6
    // pixels in.
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, shown, shown.GetLength(), &extent);
    // The transparent background keeps the white inner fill, and the mode and colour are put back
    // afterwards so the caller's DC is left as it was.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, kColourBlack);
    ::TextOutW(dc, inner.left + (inner.Width() - extent.cx) / 2, inner.top + (inner.Height() - extent.cy) / 2, shown,
               shown.GetLength());
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

// Only tools have a tooltip, and its text comes from the toolbar button's tooltip for the command.
CString CWsGalleryItem::GetTooltip() const {
    return kind == kGalleryTool ? CKvoPToolbarButton::CommandTooltipText(command) : CString();
}

void CWsGalleryItem::Pick(CQivDoc* document) const {
    if (!document) return;
    // A tool needs no page: its command goes as WM_COMMAND to the window of the side-pane host
    // found from the document, and is skipped when that window does not exist.
    if (kind == kGalleryTool) {
        // The frame begins the shape tool of the command.
        if (CSidePaneHost* frame = FindSidePaneHost(document))
            if (CWnd* frameWnd = frame->GetFrameWnd(); frameWnd->GetSafeHwnd())
                frameWnd->SendMessage(WM_COMMAND, command, 0);
        return;
    }
    CQivPage* page = document->GetCurrentPage();
    // Every other kind inserts into the current page, so nothing happens without one.
    if (!page) return;
    switch (kind) {
    case kGalleryTextGlyph: page->BeginInsertTextGlyph(face, character); break;
    case kGalleryStampGlyph: page->BeginInsertStampGlyph(face, CString(character, 1)); break;
    case kGalleryStampText: page->BeginInsertStampGlyph(face, text); break;
    // A radical of 0 is passed on unchanged.
    case kGalleryStrokeChar: page->BeginInsertStrokeCharacter(radical); break;
    default: break;
    }
}

CWsGalleryItemList::~CWsGalleryItemList() {
    // The list owns its items and deletes them, the last one added first.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) delete *it;
}

CWsGalleryImages::~CWsGalleryImages() {
    for (auto& entry : m_lists)
        if (entry.second) ::ImageList_Destroy(entry.second);
}

// Handles are cached per bitmap id. A failed load is cached as null too, so a missing bitmap is
// not loaded again.
HIMAGELIST CWsGalleryImages::Get(UINT bitmapId) {
    for (auto& entry : m_lists)
        if (entry.first == bitmapId) return entry.second;
    HIMAGELIST list = nullptr;
    if (HBITMAP strip = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId))) {
        BITMAP info{};
        ::GetObjectW(strip, sizeof info, &info);
        // The initial count is the strip's width in 32-pixel icons, with at least 1: a strip 256
        // pixels wide gives 8, and the list grows one at a time after that.
        list = ::ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, std::max(1, (int)info.bmWidth / 32), 1);
        // Pixels in kColourNearWhite become transparent. The strip bitmap is deleted right after
        // adding.
        if (list) ::ImageList_AddMasked(list, strip, kColourNearWhite);
        ::DeleteObject(strip);
    }
    m_lists.emplace_back(bitmapId, list);
    return list;
}

// --- the catalogue --------------------------------------------------------------------------

namespace {

// Character runs of one face among the "Misc. Pictures" categories.
struct FaceRuns {
    const wchar_t* face;
    std::initializer_list<CommandRun> runs;
};

// The place of the command among the cells.
int IconOf(std::span<const CommandRun> cells, UINT command) {
    // Walks the runs in order and adds up their sizes: with cells {100–103, 200–201}, command 201
    // sits at 4 + 1 = 5; a command in no run gives -1.
    int place = 0;
    for (const CommandRun& run : cells) {
        if (command >= run.first && command <= run.last) return place + (int)(command - run.first);
        // Runs are inclusive, so each run holds last - first + 1 commands.
        place += (int)(run.last - run.first + 1);
    }
    return -1;
}

constexpr const wchar_t* kWebdings = L"Webdings";
constexpr const wchar_t* kWingdings = L"wingdings";

class CatalogueBuilder {
public:
    // Keeps only a reference to the image set, which must outlive the builder.
    CatalogueBuilder(CWsGalleryImages& images) : m_images(images) {}

    GalleryCategory& Begin(GalleryRoot& root, UINT textId) {
        // The returned reference points into the root's vector, and the next Begin on the same
        // root may reallocate that vector, so each category is filled before the next one begins.
        root.categories.push_back({textId, std::make_unique<CWsGalleryItemList>()});
        return root.categories.back();
    }

    // The shown cells' tools, each taking the icon at its place among all cells.
    void Tools(GalleryCategory& category, UINT strip, std::span<const CommandRun> cells,
               std::span<const CommandRun> shown) {
        // One image list per page strip. Every shown command, run by run, becomes its own item
        // whose icon index is its place among the full cells, so a shorter shown list still picks
        // the right icons.
        HIMAGELIST images = m_images.Get(strip);
        for (const CommandRun& run : shown)
            for (UINT id = run.first; id <= run.last; ++id)
                category.items->Add(new CWsGalleryItem(id, images, IconOf(cells, id)));
    }

    void Characters(GalleryCategory& category, const wchar_t* face, const wchar_t* characters, UINT16 kind) {
        // One item per character up to the terminating null, in string order.
        for (const wchar_t* c = characters; *c; ++c) category.items->Add(new CWsGalleryItem(face, *c, kind));
    }

    void Glyphs(GalleryCategory& category, std::initializer_list<FaceRuns> faces) {
        // Faces and runs are added in the order given, with inclusive codes, so cell order follows
        // the list rather than the code values: Weather gets 13 codes from its first run and 1
        // from its second, 14 cells in all.
        for (const FaceRuns& face : faces)
            for (const CommandRun& run : face.runs)
                for (unsigned code = run.first; code <= run.last; ++code)
                    category.items->Add(new CWsGalleryItem(face.face, (wchar_t)code, kGalleryTextGlyph));
    }

    HIMAGELIST Strip(UINT id) { return m_images.Get(id); }

private:
    CWsGalleryImages& m_images;
};

// The stroke radicals in icon order; the last icon lets the user choose the character.
constexpr const wchar_t kStrokeRadicals[] =
    L"一丶丨丿亠冫冖讠匚刂冂亻勹厶廴卩阝凵氵忄宀丬辶艹廾尢弋扌囗彳彡夂犭饣彐屮幺纟巛灬礻攴攵殳肀爿疒衤钅艮疋耒虍缶聿糸"
    L"豕豸黾隹髟";
// 61 radicals take icons 0 to 60, and the free-choice item takes icon 61.
static_assert(sizeof(kStrokeRadicals) / sizeof(wchar_t) - 1 == 61, "61 radicals before the free choice");

// The pinyin letters of the "Chinese" category, after its two tools.
constexpr const wchar_t kPinyinLetters[] =
    L"\u0251\u0101\u00E1\u01CE\u00E0o\u014D\u00F3\u01D2\u00F2e\u0113\u00E9\u011B\u00E8\u00EAi\u012B\u00ED\u01D0\u00EC"
    L"u\u016B\u00FA\u01D4\u00F9\u00FC\u01D6\u01D8\u01DA\u01DCbpm\uE7C7fdtn\u0144\u0148l\u0261khjqxzcsr";

}  // namespace

std::vector<GalleryRoot> BuildGalleryCatalogue(CWsGalleryImages& images, bool chineseSystem, bool strokeDictionary) {
    CatalogueBuilder b(images);
    // The three roots are made up front and never resized, so the root references below stay valid
    // while categories are added to them.
    std::vector<GalleryRoot> roots(3);

    GalleryRoot& basic = roots[0];
    basic.textId = IDS_GALLERY_BASIC;
    GalleryRoot& science = roots[1];
    science.textId = IDS_GALLERY_SCIENTIFIC;
    // Each page's tools take the icon at their place in the page's full cell order, also
    // where a system shows fewer of them.
    for (const GalleryPage& page : GalleryPages()) {
        // Pages with text id 0 name no category and are left out.
        if (page.textId == 0) continue;
        const CommandRun whole[] = {{page.first, page.last}};
        // A page without its own cell list counts as one run from its first to its last command.
        const std::span<const CommandRun> cells = page.cells.empty() ? std::span<const CommandRun>(whole) : page.cells;
        // A non-Chinese system shows the page's western cells when it has any, while a Chinese
        // system always shows the full cells; the icons come from the full cells either way. whole
        // lives only for this iteration, and Tools is done with it before the iteration ends.
        b.Tools(b.Begin(page.scientific ? science : basic, page.textId), page.strip, cells,
                chineseSystem || page.westernCells.empty() ? cells : page.westernCells);
    }
    // Digits, operators, brackets and a few marks become one-click stamps in Arial.
    b.Characters(b.Begin(science, IDS_GALLERY_MATHEMATIC), L"Arial",
                 L"0123456789+\u2212\u00D7\u00F7=\u2260<>\u2264\u2265()?.", kGalleryStampGlyph);
    // The letter pages' tools: writing lines (icon 0) and the character grid (icon 1).
    using teachingcommand::kCharacterGrid;
    using teachingcommand::kWritingLines;
    // The English and Chinese categories share the writing-lines page's strip: icon 0 is writing
    // lines and icon 1 is the character grid.
    HIMAGELIST letters = b.Strip(FindGalleryPage(kWritingLines)->strip);
    {
        GalleryCategory& english = b.Begin(science, IDS_GALLERY_ENGLISH_LETTER);
        english.items->Add(new CWsGalleryItem(kWritingLines, letters, 0));
        b.Characters(english, L"Arial", L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", kGalleryStampGlyph);
    }
    if (chineseSystem) {
        GalleryCategory& chinese = b.Begin(science, IDS_GALLERY_CHINESE);
        chinese.items->Add(new CWsGalleryItem(kCharacterGrid, letters, 1));
        chinese.items->Add(new CWsGalleryItem(kWritingLines, letters, 0));
        b.Characters(chinese, L"SimSun", kPinyinLetters, kGalleryStampGlyph);
        // The three two-letter initials are stamp texts, one cell each.
        for (const wchar_t* pair : {L"zh", L"ch", L"sh"}) chinese.items->Add(new CWsGalleryItem(L"SimSun", pair));
        b.Characters(chinese, L"SimSun", L"yw", kGalleryStampGlyph);
        // The stroke category also needs the stroke dictionary, on top of the Chinese system.
        if (strokeDictionary) {
            GalleryCategory& strokes = b.Begin(science, IDS_GALLERY_CHINESE_STROKES);
            HIMAGELIST strip = b.Strip(8208);
            int icon = 0;
            // icon counts alongside the pointer, so after the loop it holds 61, the free-choice
            // icon.
            for (const wchar_t* r = kStrokeRadicals; *r; ++r, ++icon)
                strokes.items->Add(new CWsGalleryItem(strip, icon, *r, kGalleryStrokeChar));
            // Radical 0 makes this last cell let the user choose the character.
            strokes.items->Add(new CWsGalleryItem(strip, icon, 0, kGalleryStrokeChar));
        }
    }

    GalleryRoot& misc = roots[2];
    misc.textId = IDS_GALLERY_MISC_PICTURES;
    b.Glyphs(b.Begin(misc, IDS_GALLERY_WEATHER), {{kWebdings, {{0xD4, 0xE0}, {0x7E, 0x7E}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_DAILY_THINGS),
             {{kWebdings, {{0xB0, 0xD0}, {0xE2, 0xE7}, {0x4C, 0x4C}, {0xA1, 0xA1}, {0xD1, 0xD1}}}});
    // A category can mix faces, and each run keeps the face it is listed under.
    b.Glyphs(b.Begin(misc, IDS_GALLERY_OFFICE_EQUIPMENT), {{kWingdings, {{0x21, 0x2F}, {0x35, 0x3B}, {0x30, 0x34}}},
                                                           {kWebdings, {{0x9D, 0x9D}, {0xA0, 0xA0}, {0xA2, 0xAD}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_OUTLOOK_SIGN), {{kWebdings,
                                                        {{0x41, 0x4B},
                                                         {0x4D, 0x4D},
                                                         {0x50, 0x54},
                                                         {0x60, 0x60},
                                                         {0x62, 0x62},
                                                         {0x68, 0x69},
                                                         {0x71, 0x7A},
                                                         {0xE8, 0xE9},
                                                         {0xF1, 0xF1}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_STAR_FLAGS),
             {{kWingdings, {{0x4F, 0x50}}},
              {kWebdings, {{0x6C, 0x6C}}},
              {kWingdings, {{0xA9, 0xAF}, {0xB5, 0xB6}, {0xB2, 0xB3}}},
              {kWebdings, {{0x59, 0x59}, {0x5B, 0x5B}, {0x5D, 0x5E}, {0x7B, 0x7B}, {0x7D, 0x7D}, {0x64, 0x64}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_CLOCK), {{kWingdings, {{0xB7, 0xC2}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_HAND_ARROW), {{kWingdings, {{0x3F, 0x49}, {0xD5, 0xE6}, {0xEF, 0xF8}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_PEOPLE_ANIMAL),
             {{kWingdings, {{0x4A, 0x4C}}},
              {kWebdings, {{0xAE, 0xAE}, {0x81, 0x81}, {0x8D, 0x8D}, {0xF2, 0xF6}, {0xFF, 0xFF}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_FRAME_BUTTON),
             {{kWingdings,
               {{0xCB, 0xD4}, {0x7B, 0x7C}, {0x9D, 0x9D}, {0x5D, 0x5D}, {0x7A, 0x7A}, {0x54, 0x54}, {0x58, 0x59}}},
              {kWebdings, {{0x33, 0x3B}}}});
    b.Glyphs(b.Begin(misc, IDS_GALLERY_OTHER), {{kWingdings,
                                                 {{0x4D, 0x4E},
                                                  {0x51, 0x53},
                                                  {0x55, 0x57},
                                                  {0x5B, 0x5B},
                                                  {0x71, 0x72},
                                                  {0x76, 0x76},
                                                  {0x78, 0x79},
                                                  {0xA4, 0xA6},
                                                  {0xB0, 0xB1},
                                                  {0xB4, 0xB4},
                                                  {0xFB, 0xFE}}},
                                                {kWebdings,
                                                 {{0x21, 0x2D},
                                                  {0x3E, 0x40},
                                                  {0x4E, 0x4F},
                                                  {0x5A, 0x5A},
                                                  {0x55, 0x58},
                                                  {0x65, 0x66},
                                                  {0x6A, 0x6B},
                                                  {0x6D, 0x6D},
                                                  {0x6F, 0x70},
                                                  {0x90, 0x90},
                                                  {0xAF, 0xAF},
                                                  {0xD2, 0xD3},
                                                  {0xE1, 0xE1},
                                                  {0xEA, 0xEC},
                                                  {0xF7, 0xFE},
                                                  {0x8F, 0x8F}}}});
    // The roots come out in the order basic, scientific, misc. The items' image lists stay owned
    // by images.
    return roots;
}
