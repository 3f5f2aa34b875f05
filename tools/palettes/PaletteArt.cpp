// Draws the image strips of the formula, template, chemistry and unit palettes from the
// templates their cells insert, so that a cell's picture cannot disagree with its command.
//
// Usage: PaletteArt.exe OUTDIR STAMP
//
// The program runs beside a probe language module (the English module whose palette strips
// are the probe of lang/gen_langbitmaps.py: every image one colour that names its strip
// and image). It opens the control in a hidden window with a word document and opens every
// palette of the formula tool window (and the palettes their cells lead to) through the
// frame, as the user does, with the caret in a few places: on a selected letter, in an
// empty text, before a letter and before an accent, and in each kind of structure the
// templates make (and in a column calculation whose row has a rule). For every cell whose
// picture comes from a palette strip, it runs the cell's command there, draws what the
// command left in the text, scaled into the cell, and takes the command back. Split cells
// get each region's command drawn into that region. It does so once as on an English
// system and once as on a simplified-Chinese one, whose palettes differ a little (that run
// keeps to the selected letter and the empty text, where the differing cells show).
//
// It also draws the connector pictures of the two mapping dialogs from the structures their
// buttons make the dialogs insert: the map's strip and the brace group's, whose images for
// none (0 and 6) come from each language's own strip in the art folder above OUTDIR, written
// as langctl_<language>_<id>.bmp.
//
// Writes OUTDIR/langctl_<id>.bmp for each strip (24 bits, the palettes' transparent colour
// RGB(254, 254, 254) wherever nothing is drawn), rewriting a file only when its bytes
// change, and writes STAMP when it wrote a strip or the stamp is missing; it prints what it
// could not draw. Exit code 0 when every palette cell that shows a strip picture got one
// and every image of the strips was either drawn or is one that no palette shows
// (UnusedPaletteImages.h).
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/FontSize.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/FormulaToolWnd.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/CharElement.h"
#include "control/text/Paragraph.h"
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "tools/palettes/UnusedPaletteImages.h"
#include "uiframework/frames/Managers.h"

namespace {

constexpr COLORREF kKey = RGB(254, 254, 254);
// The probe's colours: red is the strip id less this, green and blue the image.
constexpr int kProbeBase = 8100;
constexpr int kFirstStrip = 8185, kLastStrip = 8259;
// The layout dialogs' connector pictures are this size.
constexpr int kLayoutChoice = 24;
// Templates are drawn at this zoom and scaled down into their cells.
constexpr double kZoom = 2.0;
// At most this scale: a small template is drawn one and a half times its text size.
constexpr double kMaxScale = 0.75;
// A picture of letters too wide for its cell is narrowed up to this factor before it is
// made smaller; one with an empty slot only up to the second (further, the slot and its
// scripts would crowd).
constexpr double kMaxSqueeze = 1.7;
constexpr double kSlotSqueeze = 1.3;
// Templates are drawn again at this many times their size in the cell, and scaled down.
constexpr double kSupersample = 3.0;
constexpr double kFinalScale = 1.0 / kSupersample;
// A scaled pixel mixes the darkest of the pixels it covers (this share) with their mean,
// and is drawn this much darker.
constexpr double kDarkestShare = 0.6;
constexpr double kInkGain = 1.5;
// The palette cells draw their pictures over this colour and leave it out.
constexpr COLORREF kPainterKey = RGB(192, 192, 192);

// --- pictures -------------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    double squeeze = 1.0;          // how far it may be narrowed to fit a cell (FitInto)
    std::vector<COLORREF> pixels;  // top-down rows
    COLORREF At(int x, int y) const { return pixels[(size_t)y * width + x]; }
    bool Empty() const { return width == 0 || height == 0; }
};

bool IsPaper(COLORREF c) {
    return GetRValue(c) >= 245 && GetGValue(c) >= 245 && GetBValue(c) >= 245;
}

Picture ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    std::vector<DWORD> bits((size_t)width * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(dc, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    p.pixels.resize(bits.size());
    for (size_t i = 0; i < bits.size(); ++i)
        p.pixels[i] = RGB((bits[i] >> 16) & 0xFF, (bits[i] >> 8) & 0xFF, bits[i] & 0xFF);
    return p;
}

// The part of the picture that is not paper, with a pixel of margin; empty when all is.
Picture Crop(const Picture& p) {
    int left = p.width, top = p.height, right = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!IsPaper(p.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Picture out;
    if (right < 0) return out;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.pixels.push_back(p.At(x, y));
    return out;
}

// The scale at which a picture fills the rectangle: as tall as it allows, never above the
// largest scale, and narrowed as far as the picture allows where its width is what limits
// it (a long name or formula reads better narrowed than shrunk to a speck).
struct Fit {
    double x, y;
};
Fit FitInto(const Picture& p, const RECT& box, double largest) {
    const double bw = double(box.right - box.left), bh = double(box.bottom - box.top);
    const double y = std::min({largest, bh / p.height, p.squeeze * bw / p.width});
    return {std::min(y, bw / p.width), y};
}

// Scales the picture to fit the rectangle (FitInto, with the largest scale given),
// averaging the pixels each target pixel covers, and centres it there; paper stays the
// transparent colour.
void PlaceInto(const Picture& p, Picture& strip, const RECT& box, double largest = kMaxScale) {
    if (p.Empty()) return;
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    const Fit fit = FitInto(p, box, largest);
    const int w = std::max(1, int(p.width * fit.x + 0.5)), h = std::max(1, int(p.height * fit.y + 0.5));
    const int x0 = box.left + (bw - w) / 2, y0 = box.top + (bh - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source pixels the target pixel covers: their mean keeps the shapes, their
            // darkest keeps the thin strokes and the dotted marks of empty slots that a mean
            // would lose at a small scale.
            const int sx0 = x * p.width / w, sx1 = std::max(sx0 + 1, (x + 1) * p.width / w);
            const int sy0 = y * p.height / h, sy1 = std::max(sy0 + 1, (y + 1) * p.height / h);
            double sum[3] = {}, darkest[3] = {255, 255, 255};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const COLORREF c = p.At(sx, sy);
                    const double v[3] = {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += v[k];
                        darkest[k] = std::min(darkest[k], v[k]);
                    }
                }
            const double n = double(sx1 - sx0) * (sy1 - sy0);
            BYTE out[3];
            for (int k = 0; k < 3; ++k) {
                const double mixed = kDarkestShare * darkest[k] + (1 - kDarkestShare) * sum[k] / n;
                out[k] = (BYTE)std::clamp(255.0 - (255.0 - mixed) * kInkGain, 0.0, 255.0);
            }
            COLORREF c = RGB(out[0], out[1], out[2]);
            // The cell painter's own transparent colour must not punch holes in a picture.
            if (c == kPainterKey) c = RGB(191, 191, 191);
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= strip.width || ty >= strip.height) continue;
            strip.pixels[(size_t)ty * strip.width + tx] = IsPaper(c) ? kKey : c;
        }
}

// Writes the picture as a 24-bit BMP: 1 written, 0 the file already held these bytes, -1
// failed.
int WriteBmp(const Picture& p, const std::wstring& path) {
    const int stride = (p.width * 3 + 3) & ~3;
    std::vector<BYTE> data(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + (size_t)stride * p.height);
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(data.data());
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(data.data() + sizeof(BITMAPFILEHEADER));
    file->bfType = 0x4D42;
    file->bfSize = (DWORD)data.size();
    file->bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = p.width;
    info->biHeight = p.height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    info->biCompression = BI_RGB;
    BYTE* bits = data.data() + file->bfOffBits;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            BYTE* px = bits + (size_t)(p.height - 1 - y) * stride + x * 3;
            const COLORREF c = p.At(x, y);
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
        }
    // Unchanged bytes leave the file alone, so the language modules are not built again.
    HANDLE old = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (old != INVALID_HANDLE_VALUE) {
        std::vector<BYTE> before(data.size() + 1);
        DWORD read = 0;
        ::ReadFile(old, before.data(), (DWORD)before.size(), &read, nullptr);
        ::CloseHandle(old);
        if (read == data.size() && std::equal(data.begin(), data.end(), before.begin())) return 0;
    }
    HANDLE out = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(out, data.data(), (DWORD)data.size(), &written, nullptr);
    ::CloseHandle(out);
    return ok && written == data.size() ? 1 : -1;
}

// A bitmap of a module (null: a BMP file named by name) as a picture; empty when it cannot
// be read.
Picture LoadPicture(HINSTANCE module, LPCWSTR name) {
    HBITMAP bitmap =
        (HBITMAP)::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | (module ? 0 : LR_LOADFROMFILE));
    if (!bitmap) return Picture();
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    HDC dc = ::CreateCompatibleDC(nullptr);
    const Picture p = ReadBitmap(dc, bitmap, info.bmWidth, info.bmHeight);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return p;
}

// Whether a box of the row, or of a structure in it, is empty: it holds nothing but its
// placeholder.
bool HasEmptySlot(CElementRow* row) {
    for (int i = 0; i < row->GetCount(); ++i) {
        std::vector<CElementRow*> boxes;
        row->GetAt(i)->GetBoxes(boxes);
        for (CElementRow* box : boxes) {
            bool empty = true;
            for (int k = 0; k < box->GetCount() && empty; ++k) {
                const WORD code = box->GetAt(k)->GetCode();
                empty = code == kCodePlaceholder || code == kCodeEndMark;
            }
            if (empty || HasEmptySlot(box)) return true;
        }
    }
    return false;
}

// --- the probe ------------------------------------------------------------------------

struct StripCell {
    int strip = 0, image = -1;
    bool operator<(const StripCell& o) const { return strip != o.strip ? strip < o.strip : image < o.image; }
};

// Which strip image an image list shows at the index, from the probe colour at the
// image's centre. The lists' bitmaps are read once each: make one reader for the lists of
// one open palette (a destroyed list's handle may come back for another list).
class CProbeReader {
public:
    bool Decode(HIMAGELIST list, int index, StripCell& cell) {
        IMAGEINFO info{};
        if (!list || index < 0 || !ImageList_GetImageInfo(list, index, &info) || !info.hbmImage) return false;
        auto found = m_bitmaps.find(info.hbmImage);
        if (found == m_bitmaps.end()) {
            BITMAP bm{};
            ::GetObjectW(info.hbmImage, sizeof(bm), &bm);
            HDC dc = ::CreateCompatibleDC(nullptr);
            found = m_bitmaps.emplace(info.hbmImage, ReadBitmap(dc, info.hbmImage, bm.bmWidth, bm.bmHeight)).first;
            ::DeleteDC(dc);
        }
        const Picture& p = found->second;
        const int x = (info.rcImage.left + info.rcImage.right) / 2, y = (info.rcImage.top + info.rcImage.bottom) / 2;
        if (p.Empty() || x >= p.width || y >= p.height) return false;
        const COLORREF c = p.At(x, y);
        const int strip = kProbeBase + GetRValue(c), image = GetGValue(c) | ((GetBValue(c) & 0x0F) << 8);
        if ((GetBValue(c) & 0xF0) != 0x10 || strip < kFirstStrip || strip > kLastStrip || image != index) return false;
        cell = {strip, image};
        return true;
    }

private:
    std::map<HBITMAP, Picture> m_bitmaps;
};

// A strip of the probe module: its size and its cell width, read from the probe colours.
struct StripShape {
    int width = 0, height = 0, cellWidth = 0;
};

bool ReadProbeStrip(int id, StripShape& shape) {
    const Picture p = LoadPicture(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    if (p.Empty() || GetRValue(p.At(0, 0)) != id - kProbeBase) return false;
    shape.width = p.width;
    shape.height = p.height;
    shape.cellWidth = p.width;
    for (int x = 1; x < p.width; ++x)
        if (p.At(x, 0) != p.At(0, 0)) {
            shape.cellWidth = x;
            break;
        }
    return true;
}

// --- the control ----------------------------------------------------------------------

class CQuietPort : public CUserPort {
public:
    int ShowMessage(const CString&, UINT) override { return IDNO; }
    int ShowProgramMessage(const CString&, UINT) override { return IDNO; }
};

class CArtCtrl : public CTavlix50Ctrl {
public:
    BOOL Make(HWND parent, int width, int height) {
        RECT pos{0, 0, width, height};
        return CreateControlWindow(parent, pos);
    }
};

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Presses a button of a dialog as a click on it does.
void ClickButton(CDialog& dialog, int id) {
    HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), id);
    if (button) dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

// A cell as a palette showed it: its pictures' strip images and the commands they stand for.
struct FoundCell {
    struct Shown {
        StripCell picture;
        int commands[4] = {};   // split cells: one a region (answer 1-4)
        wchar_t character = 0;  // split cells of the Chinese layout: region 5
        bool split = false;
    };
    std::vector<Shown> shown;  // cells with pictures of strips
    std::vector<int> others;   // commands of cells whose pictures come from elsewhere
};

// Where the caret stands when a palette opens: a text, all of it selected or not, then the
// commands run on it.
struct CaretPlace {
    const wchar_t* text = L"";
    bool selectAll = false;
    std::vector<UINT> commands;
    const wchar_t* typed = L"";  // typed after the commands (into the slot they left the caret in)
    bool caretAtStart = false;   // then: the caret before everything
    bool textFirst = false;      // the caret before the text when the commands run (on its first letter)
    int intoBox = -1;            // after the commands: the caret into this box of the first structure
};

// The strips being drawn, shared by the runs in both system languages: an image drawn in
// one is not drawn again in the other.
struct Strips {
    std::map<int, StripShape> shapes;
    std::map<int, Picture> pictures;
    std::set<StripCell> drawn;
    std::map<StripCell, int> missing;  // images a cell showed that got no picture: a command
    // The connector strips of the layout dialogs, drawn without a probe.
    std::map<int, Picture> layoutChoices;
    bool layoutMissing = false;
};

class CPaletteArt {
public:
    explicit CPaletteArt(Strips& strips) : m_strips(strips) {}

    bool Run(bool chinese);

private:
    bool Start();
    void Stop();
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    CQivPage* Page() { return m_frame->GetDocument()->GetCurrentPage(); }
    bool Place(const CaretPlace& place);
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // Runs the command; a dialog it opens takes its proposal (the sizes of a matrix, say),
    // after the answer's clicks when one is given; a popup palette it opens closes at once.
    // True for a popup palette.
    bool RunAnswered(UINT command, const std::function<void(CDialog&)>& answer = nullptr);
    // Opens the palette and answers its cells, closing it without a choice.
    FoundCell Open(UINT palette, bool& opened);
    // Runs the command at the place and answers the text as drawn; notes a command that
    // opens a popup palette instead.
    Picture Draw(const CaretPlace& place, int command);
    // The text as drawn at the zoom, cropped to what it draws.
    Picture DrawText(double zoom = kZoom);
    // The text drawn again at kSupersample times the size it takes in the rectangle, so that
    // its letters and lines keep their shapes when they are scaled down by that factor
    // (PlaceInto with kFinalScale); p is the text at kZoom.
    Picture DrawTextFor(const Picture& p, const RECT& box);
    Picture DrawCharacter(wchar_t ch);
    void Visit(const CaretPlace& place);
    void Paint(const CaretPlace& place, const FoundCell::Shown& shown);
    // The pictures of the layout dialogs' connector buttons: each the structure that its
    // button makes the dialog insert, drawn into its strip.
    void PaintLayoutChoices();

    Strips& m_strips;
    bool m_chinese = false;
    HWND m_host = nullptr;
    CArtCtrl* m_ctrl = nullptr;
    CQivMain* m_frame = nullptr;
    std::vector<UINT> m_palettes;
    std::set<int> m_knownCommands;
    std::set<int> m_structures;
    std::vector<CaretPlace> m_places;
    bool m_moved = true;  // the text is no longer at the visited place
};

bool CPaletteArt::Start() {
    OverrideSystemLanguage(m_chinese ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                                     : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    SetBoardModeFlag(0);
    m_host =
        ::CreateWindowExW(0, L"STATIC", L"palette art", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    m_ctrl = new CArtCtrl;
    if (!m_host || !m_ctrl->Make(m_host, 800, 600)) {
        std::fprintf(stderr, "palette art: no control window (%lu)\n", ::GetLastError());
        return false;
    }
    m_ctrl->SendMessage(WM_COMMAND, ID_FILE_NEW_DOCUMENT, 0);
    Pump();
    m_frame = m_ctrl->GetCurrentFrame();
    return m_frame != nullptr;
}

void CPaletteArt::Stop() {
    AfxSetDialogHook(nullptr);
    if (m_ctrl) {
        m_ctrl->DestroyWindow();
        m_ctrl->Release();
    }
    if (m_host) ::DestroyWindow(m_host);
    m_ctrl = nullptr;
    m_host = nullptr;
    m_frame = nullptr;
}

// Empties the text, types the place's text, selects it when asked and runs its commands.
bool CPaletteArt::Place(const CaretPlace& place) {
    CParagraph* text = Text();
    if (!text) return false;
    for (int undo = 0; undo < 8 && text->GetCount() > 1; ++undo) {
        Command(ID_EDIT_UNDO);
        text = Text();
    }
    if (text->GetCount() > 1) {
        text->SetSelection(CTextPos(text->GetCount() - 1, text->GetPath()), CTextPos(0, text->GetPath()));
        m_ctrl->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        Pump();
        text = Text();
    }
    for (const wchar_t* c = place.text; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
    Pump();
    text = Text();
    if (place.selectAll)
        text->SetSelection(CTextPos(text->GetCount() - 1, text->GetPath()), CTextPos(0, text->GetPath()));
    if (place.textFirst) text->SetCaretPos(CTextPos(0, text->GetPath()));
    for (UINT id : place.commands) RunAnswered(id);
    text = Text();
    for (int i = 0; text && place.intoBox >= 0 && i < text->GetCount(); ++i) {
        std::vector<CElementRow*> boxes;
        text->GetAt(i)->GetBoxes(boxes);
        if (boxes.empty()) continue;
        if (place.intoBox < (int)boxes.size()) text->SetCaretPos(CTextPos(1, boxes[place.intoBox]->GetPath()));
        break;
    }
    for (const wchar_t* c = place.typed; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
    Pump();
    text = Text();
    if (text && place.caretAtStart) text->SetCaretPos(CTextPos(0, text->GetPath()));
    return text != nullptr;
}

bool CPaletteArt::RunAnswered(UINT command, const std::function<void(CDialog&)>& answer) {
    bool popup = false;
    AfxSetDialogHook([&](CDialog& d) {
        if (dynamic_cast<CPopupGridBase*>(&d)) {
            popup = true;
            d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            if (answer) answer(d);
            ClickButton(d, IDOK);
        }
    });
    Command(command);
    AfxSetDialogHook(nullptr);
    Pump();
    return popup;
}

FoundCell CPaletteArt::Open(UINT palette, bool& opened) {
    FoundCell found;
    opened = false;
    AfxSetDialogHook([&](CDialog& d) {
        opened = true;
        CProbeReader probe;
        if (auto* grid = dynamic_cast<CPopupGridDlg*>(&d)) {
            for (int row = 0; row < 40; ++row)
                for (int column = 0; column < 40; ++column) {
                    CGridCell* cell = grid->GetCell(column, row);
                    if (!cell || !cell->IsValid()) continue;
                    FoundCell::Shown shown;
                    if (probe.Decode(cell->imageList, cell->imageIndex, shown.picture)) {
                        std::copy(std::begin(cell->commands), std::end(cell->commands), shown.commands);
                        shown.character = cell->character;
                        shown.split = cell->IsSplit();
                        found.shown.push_back(shown);
                    } else {
                        for (int command : cell->commands)
                            if (command) found.others.push_back(command);
                    }
                }
        } else if (auto* grid2 = dynamic_cast<CPopupGridDlg2*>(&d)) {
            for (int row = 0; row < 40; ++row)
                for (int column = 0; column < 40; ++column) {
                    CGridCell2* cell = grid2->GetCell(column, row);
                    if (!cell || !cell->IsValid() || cell->IsToggle()) continue;
                    for (int v = 0; v < 4; ++v) {
                        FoundCell::Shown shown;
                        if (cell->commands[v] && probe.Decode(cell->imageList, cell->imageIndexes[v], shown.picture)) {
                            shown.commands[0] = cell->commands[v];
                            found.shown.push_back(shown);
                        } else if (cell->commands[v]) {
                            found.others.push_back(cell->commands[v]);
                        }
                    }
                }
        } else {
            ClickButton(d, IDCANCEL);
            return;
        }
        d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    });
    Command(palette);
    AfxSetDialogHook(nullptr);
    Pump();
    return found;
}

Picture CPaletteArt::DrawTextFor(const Picture& p, const RECT& box) {
    if (p.Empty()) return p;
    const Picture sized = DrawText(kZoom * FitInto(p, box, kMaxScale).y * kSupersample);
    return sized.Empty() ? p : sized;
}

Picture CPaletteArt::DrawText(double zoom) {
    CParagraph* text = Text();
    Picture none;
    if (!text) return none;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < text->GetCount(); ++i) {
        CInlineElement* e = text->GetAt(i);
        if (e->GetCode() == kCodeEndMark) continue;
        left = std::min<int>(left, e->x);
        top = std::min<int>(top, std::min<int>(e->y, e->lineTop));
        right = std::max<int>(right, e->x + e->width);
        bottom = std::max<int>(bottom, std::max<int>(e->y + e->height, e->lineTop + e->lineHeight));
    }
    if (left == INT_MAX) return none;
    // Room around the laid-out boxes for what a structure draws outside them.
    constexpr int kMargin = 40;
    const int kWidth = std::clamp(TwipsToPixelsAt(96, zoom, right - left) + 2 * kMargin, 64, 4000);
    const int kHeight = std::clamp(TwipsToPixelsAt(96, zoom, bottom - top) + 2 * kMargin, 64, 2000);
    CMemDC dc(kWidth, kHeight, RGB(255, 255, 255));
    {
        CTextContext tc(m_frame->GetDocument(), &dc);
        const int dx = kMargin - TwipsToPixels(&dc, zoom, left), dy = kMargin - TwipsToPixels(&dc, zoom, top);
        for (int i = 0; i < text->GetCount(); ++i) {
            CInlineElement* e = text->GetAt(i);
            if (e->GetCode() != kCodeEndMark) e->Draw(&dc, zoom, dx, dy, kDrawScreen, &tc);
        }
    }
    CBitmap* bitmap = dc.GetBitmap();
    dc.DeselectBitmap();
    Picture p = Crop(ReadBitmap(dc.m_hDC, (HBITMAP)bitmap->m_hObject, kWidth, kHeight));
    p.squeeze = HasEmptySlot(text) ? kSlotSqueeze : kMaxSqueeze;
    return p;
}

Picture CPaletteArt::DrawCharacter(wchar_t ch) {
    constexpr int kSize = 64;
    CMemDC dc(kSize, kSize, RGB(255, 255, 255));
    HFONT font =
        ::CreateFontW(-48, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"SimSun");
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
    ::SetTextColor(dc.m_hDC, RGB(0, 0, 0));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::TextOutW(dc.m_hDC, 8, 8, &ch, 1);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(font);
    CBitmap* bitmap = dc.GetBitmap();
    dc.DeselectBitmap();
    return Crop(ReadBitmap(dc.m_hDC, (HBITMAP)bitmap->m_hObject, kSize, kSize));
}

Picture CPaletteArt::Draw(const CaretPlace& place, int command) {
    Picture picture;
    if (!Place(place)) return picture;
    m_frame->GetDocument()->SetModifiedFlag(FALSE);
    m_moved = true;
    if (RunAnswered((UINT)command)) {
        if (std::find(m_palettes.begin(), m_palettes.end(), (UINT)command) == m_palettes.end())
            m_palettes.push_back((UINT)command);
        return picture;
    }
    picture = DrawText();
    // A command that takes the whole structure away (or changes nothing there) shows the
    // structure it works on.
    if (picture.Empty() || !m_frame->GetDocument()->IsModified()) {
        if (place.commands.empty() || !Place(place)) return Picture();
        return DrawText();
    }
    // A new kind of structure (or one with other slots) is a new place for the caret, in
    // it and before it: its palettes offer the cells that edit it there. The editing cells
    // are the same on a Chinese system, whose run visits only the first places.
    if (place.commands.empty() && !place.textFirst && !m_chinese) {
        CParagraph* text = Text();
        for (int i = 0; text && i < text->GetCount(); ++i) {
            std::vector<CElementRow*> boxes;
            text->GetAt(i)->GetBoxes(boxes);
            const int kind = text->GetAt(i)->GetCode() * 64 + (int)boxes.size();
            if (boxes.empty() || !m_structures.insert(kind).second) continue;
            m_places.push_back({L"", false, {(UINT)command}, L"x", false});
            m_places.push_back({L"", false, {(UINT)command}, L"x", true});
        }
    }
    return picture;
}

void CPaletteArt::Paint(const CaretPlace& place, const FoundCell::Shown& shown) {
    const StripCell key = shown.picture;
    if (m_strips.drawn.count(key)) return;
    auto shape = m_strips.shapes.find(key.strip);
    if (shape == m_strips.shapes.end()) return;
    Picture& strip = m_strips.pictures[key.strip];
    const int cw = shape->second.cellWidth, ch = shape->second.height;
    const RECT cell{key.image * cw, 0, key.image * cw + cw, ch};
    bool any = false;
    if (!shown.split) {
        RECT inner = cell;
        ::InflateRect(&inner, -1, -1);
        const Picture p = DrawTextFor(Draw(place, shown.commands[0]), inner);
        if (!p.Empty()) {
            PlaceInto(p, strip, inner, kFinalScale);
            any = true;
        }
    } else {
        // Each region shows its own command, where the cell's hit test puts it.
        for (int answer = 1; answer <= 5; ++answer) {
            RECT region{cw, ch, -1, -1};
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    if (CGridCell::SplitRegion(CPoint(x, y), m_chinese) == answer) {
                        region.left = std::min<LONG>(region.left, x);
                        region.top = std::min<LONG>(region.top, y);
                        region.right = std::max<LONG>(region.right, x + 1);
                        region.bottom = std::max<LONG>(region.bottom, y + 1);
                    }
            if (region.right < 0) continue;
            ::OffsetRect(&region, cell.left, 0);
            Picture p;
            double largest = kMaxScale;
            if (answer == 5 && shown.character) {
                p = DrawCharacter(shown.character);
            } else if (answer <= 4 && shown.commands[answer - 1]) {
                p = DrawTextFor(Draw(place, shown.commands[answer - 1]), region);
                largest = kFinalScale;
            }
            if (p.Empty()) continue;
            PlaceInto(p, strip, region, largest);
            any = true;
        }
    }
    if (any) {
        m_strips.drawn.insert(key);
        m_strips.missing.erase(key);
    } else {
        m_strips.missing.emplace(key, shown.commands[0]);
    }
}

void CPaletteArt::PaintLayoutChoices() {
    struct Choice {
        UINT dialog;
        std::vector<int> clicks;  // the buttons pressed before OK
        int strip, image;
    };
    std::vector<Choice> choices;
    // The brace group: L1-L5 alone are images 1-5, R1-R5 alone their mirror images 7-11
    // (the right button first: the left side may go without a connector only then).
    for (int kind = 1; kind <= 5; ++kind) {
        choices.push_back({kCmdBraceGroupDialog, {IDC_ROWMAP_LEFT + kind}, IDB_BRACKETS, kind});
        choices.push_back({kCmdBraceGroupDialog, {IDC_ROWMAP_RIGHT + kind, IDC_ROWMAP_LEFT}, IDB_BRACKETS, kind + 6});
    }
    // The one-to-many map: connection k is image k.
    for (int k = 0; k < 8; ++k) choices.push_back({kCmdMapDialog, {IDC_COLMAP_FIRST + k}, IDB_CONNECTORS, k});
    for (const Choice& choice : choices) {
        Picture& strip = m_strips.layoutChoices[choice.strip];
        if (strip.Empty()) {
            strip.width = kLayoutChoice * (choice.strip == IDB_BRACKETS ? 12 : 8);
            strip.height = kLayoutChoice;
            strip.pixels.assign((size_t)strip.width * strip.height, kKey);
        }
        Picture p;
        if (Place(CaretPlace{})) {
            m_moved = true;
            RunAnswered(choice.dialog, [&](CDialog& d) {
                for (int id : choice.clicks) ClickButton(d, id);
                // Three rows or branches: the connectors that differ only between the ends
                // (a bar with teeth or only two, a fan or two lines) show it.
                ::SendDlgItemMessageW(d.GetSafeHwnd(),
                                      choice.dialog == kCmdMapDialog ? IDC_COLMAP_COLUMNS : IDC_ROWMAP_ROWS,
                                      CB_SETCURSEL, 1, 0);
            });
            p = DrawText();
        }
        const RECT cell{choice.image * kLayoutChoice + 1, 1, choice.image * kLayoutChoice + kLayoutChoice - 1,
                        kLayoutChoice - 1};
        p = DrawTextFor(p, cell);
        if (p.Empty()) {
            std::fprintf(stderr, "palette art: nothing drawn for button %d of dialog command %u\n", choice.clicks[0],
                         choice.dialog);
            m_strips.layoutMissing = true;
            continue;
        }
        PlaceInto(p, strip, cell, kFinalScale);
    }
}

void CPaletteArt::Visit(const CaretPlace& place) {
    m_moved = true;
    for (size_t i = 0; i < m_palettes.size(); ++i) {
        const UINT palette = m_palettes[i];
        // Opening a palette changes nothing; a command run for a picture does.
        if (m_moved && !Place(place)) return;
        m_moved = false;
        bool opened = false;
        const FoundCell found = Open(palette, opened);
        if (!opened) continue;
        for (const FoundCell::Shown& shown : found.shown) Paint(place, shown);
        // Commands of other cells may open palettes of their own (the "More" cells).
        for (int command : found.others)
            if (m_knownCommands.insert(command).second) Draw(place, command);
    }
}

bool CPaletteArt::Run(bool chinese) {
    m_chinese = chinese;
    if (!Start()) {
        std::fprintf(stderr, "palette art: the control did not open a word document\n");
        Stop();
        return false;
    }
    m_palettes.clear();
    for (int i = 0; i < CFormulaToolWnd::kCategories; ++i) m_palettes.push_back(CFormulaToolWnd::CategoryCommand(i));
    m_places = {{L"x", true, {}}, {L"", false, {}}};
    // Places found while visiting are added behind: copy each before its visit.
    for (size_t i = 0; i < m_places.size(); ++i) Visit(CaretPlace(m_places[i]));
    // Places no insertion leads to, visited last so that the cells shown elsewhere too keep
    // the pictures drawn there.
    const CaretPlace others[] = {
        // On a letter: the accents; and on the accent one of them made.
        {L"x", false, {}, L"", false, true},
        {L"x", false, {kCmdAccentFirst}, L"", true, true},
        // In a column calculation whose row has a rule under it.
        {L"", false, {kCmdColumnCalcFirst, kCmdColumnCalcAddRule}, L"x"},
        // In a branch of a one-to-many mapping (the insertion leaves the caret at its root).
        {L"", false, {kCmdNestedMapFirst + 2}, L"x", false, false, 0},
    };
    if (!m_chinese) {
        for (const CaretPlace& place : others) Visit(place);
        PaintLayoutChoices();
    }
    Stop();
    return true;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc < 3) {
        std::fprintf(stderr, "usage: PaletteArt.exe OUTDIR STAMP\n");
        return 2;
    }
    const std::wstring outdir = argv[1], stamp = argv[2];
    if (!BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir())) {
        std::fprintf(stderr, "palette art: no probe language module beside the program\n");
        return 1;
    }
    UseModuleResources();
    CQuietPort port;
    SetUpControl(&port);
    // The side pane's folder browsers are made only with the shell manager, which the
    // program's workspace makes at start.
    CKvoPShellManager shellManager;

    Strips strips;
    for (int id = kFirstStrip; id <= kLastStrip; ++id) {
        StripShape shape;
        if (!ReadProbeStrip(id, shape)) continue;
        strips.shapes[id] = shape;
        Picture& strip = strips.pictures[id];
        strip.width = shape.width;
        strip.height = shape.height;
        strip.pixels.assign((size_t)shape.width * shape.height, kKey);
    }
    for (bool chinese : {false, true}) {
        CPaletteArt art(strips);
        if (!art.Run(chinese)) return 1;
    }
    for (const auto& [cell, command] : strips.missing)
        std::fprintf(stderr, "palette art: nothing drawn for image %d of strip %d (command %d)\n", cell.image,
                     cell.strip, command);
    // Every image is either shown by a palette, and drawn, or known to be shown by none.
    bool complete = true;
    for (const auto& [id, shape] : strips.shapes)
        for (int image = 0; image < shape.width / shape.cellWidth; ++image) {
            const StripCell cell{id, image};
            const char* unused = UnusedPaletteImageReason(id, image);
            if (strips.drawn.count(cell) && unused) {
                std::fprintf(stderr,
                             "palette art: image %d of strip %d is listed as unused (%s) but a palette shows it\n",
                             image, id, unused);
                complete = false;
            } else if (!strips.drawn.count(cell) && !unused && !strips.missing.count(cell)) {
                std::fprintf(stderr, "palette art: no palette the program opened showed image %d of strip %d\n", image,
                             id);
                complete = false;
            }
        }
    // The bracket strip carries the word for none of each language in its images 0 and 6:
    // the language's own strip from the art folder above OUTDIR gives them.
    std::map<std::wstring, Picture> written;
    for (const auto& [id, strip] : strips.pictures) written[L"langctl_" + std::to_wstring(id)] = strip;
    written[L"langctl_" + std::to_wstring(IDB_CONNECTORS)] = strips.layoutChoices[IDB_CONNECTORS];
    for (const wchar_t* language : {L"eng", L"chtw", L"chn"}) {
        const std::wstring name = std::wstring(L"langctl_") + language + L"_" + std::to_wstring(IDB_BRACKETS);
        Picture strip = LoadPicture(nullptr, (outdir + L"\\..\\" + name + L".bmp").c_str());
        const Picture& drawn = strips.layoutChoices[IDB_BRACKETS];
        if (strip.width != drawn.width || strip.height != drawn.height) {
            std::fprintf(stderr, "palette art: no bracket strip %ls of %d x %d in the art folder\n", name.c_str(),
                         drawn.width, drawn.height);
            return 1;
        }
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x)
                if (x / kLayoutChoice % 6 != 0) strip.pixels[(size_t)y * strip.width + x] = drawn.At(x, y);
        written[name] = strip;
    }
    bool changed = ::GetFileAttributesW(stamp.c_str()) == INVALID_FILE_ATTRIBUTES;
    for (const auto& [name, strip] : written) {
        const std::wstring path = outdir + L"\\" + name + L".bmp";
        const int result = WriteBmp(strip, path);
        if (result < 0) {
            std::fprintf(stderr, "palette art: could not write %ls\n", path.c_str());
            return 1;
        }
        changed = changed || result > 0;
    }
    if (!strips.missing.empty() || !complete || strips.layoutMissing) return 1;
    if (changed) {
        HANDLE file = ::CreateFileW(stamp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 1;
        ::CloseHandle(file);
    }
    std::printf("palette art: %d strips, %d images drawn\n", (int)strips.pictures.size(), (int)strips.drawn.size());
    FreeResourceModule();
    return 0;
}
