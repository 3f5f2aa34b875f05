// The dialogs of the control's and the full-screen host's language modules as they are
// painted: each one is created from its module and shown on the test display, copied from
// it with its frame and controls, checked for paint and for characters that its fonts
// cannot show, and written into the output folder (lang_dialog_<module>_<id>.bmp) for a
// look.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/lang/common/DialogTemplate.h"

namespace {

// The modules, each with the character set that the dialog faces' default set stands for
// on a system of the module's language: the control binds a Chinese module only on a
// Chinese system, where a face without Chinese characters is given a Chinese one beside it.
struct ModuleOfLanguage {
    const wchar_t* file;
    const char* name;
    BYTE charset;
};
const ModuleOfLanguage kModules[] = {
    {L"Tavlix51Eng.dll", "eng", DEFAULT_CHARSET},       {L"Tavlix51Chn.dll", "chn", GB2312_CHARSET},
    {L"Tavlix51Chtw.dll", "chtw", CHINESEBIG5_CHARSET}, {L"DoskEng51B.dll", "host_eng", DEFAULT_CHARSET},
    {L"DoskChn51B.dll", "host_chn", GB2312_CHARSET},    {L"DoskChns51B.dll", "host_chns", CHINESEBIG5_CHARSET}};
constexpr int kModuleCount = int(sizeof kModules / sizeof kModules[0]);
constexpr int kFirstHostModule = 3;

// The templates that have controls and a window of their own: the control's, then the
// full-screen host's.
const std::vector<int> kControlDialogs = {700, 702, 707, 708, 709, 715, 716, 717, 718, 719, 720, 731,  733,  734,
                                          735, 736, 737, 739, 743, 744, 766, 768, 780, 781, 782, 2110, 30721};
const std::vector<int> kHostDialogs = {2100, 2103, 30721};

// A colour no dialog paints: whatever still has it after the copy was not painted.
constexpr DWORD kUnpainted = 0x00FF00FF;

HMODULE Module(int which) {
    static HMODULE modules[kModuleCount] = {};
    if (!modules[which]) modules[which] = LoadLibraryW(kModules[which].file);
    return modules[which];
}

std::string OutputFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

// A 32-bit top-down bitmap selected into a memory DC, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, DWORD fill) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        if (bitmap_) {
            old_ = SelectObject(dc_, bitmap_);
            for (int i = 0; i < width * height; ++i) bits_[i] = fill;
        }
    }
    ~Canvas() {
        if (bitmap_) {
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
        }
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return bitmap_ && bits_; }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    DWORD at(int x, int y) const { return bits_[size_t(y) * size_t(width_) + size_t(x)] & 0xFFFFFF; }
    std::vector<DWORD> pixels() const {
        GdiFlush();
        return std::vector<DWORD>(bits_, bits_ + size_t(width_) * size_t(height_));
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Copies what the display shows of the window, frame included, into dc: the window lies
// inside host, whose surface holds its pixels.
bool CopyFromDisplay(HWND hwnd, HWND host, HDC dc, int width, int height) {
    RECT inner, outer;
    GetWindowRect(hwnd, &inner);
    GetWindowRect(host, &outer);
    HDC source = GetWindowDC(host);
    bool ok =
        source && BitBlt(dc, 0, 0, width, height, source, inner.left - outer.left, inner.top - outer.top, SRCCOPY);
    if (source) ReleaseDC(host, source);
    GdiFlush();
    return ok;
}

// Writes the pixels as a top-down 24-bit bitmap file.
bool WriteBitmap(const std::string& path, const std::vector<DWORD>& pixels, int width, int height) {
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<BYTE> rows(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            memcpy(&rows[size_t(y) * stride + size_t(x) * 3], &pixels[size_t(y) * size_t(width) + size_t(x)], 3);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = DWORD(file.bfOffBits + rows.size());
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1 &&
              fwrite(rows.data(), 1, rows.size(), out) == rows.size();
    return fclose(out) == 0 && ok;
}

// The ink of one character drawn alone in the font, as black-and-white pixels.
std::vector<bool> Ink(HFONT font, wchar_t ch) {
    const int size = 48;
    Canvas canvas(size, size, 0xFFFFFF);
    std::vector<bool> ink;
    if (!canvas.ok()) return ink;
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), 0);
    ExtTextOutW(canvas.dc(), 4, 4, 0, nullptr, &ch, 1, nullptr);
    SelectObject(canvas.dc(), old);
    GdiFlush();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ink.push_back(canvas.at(x, y) != 0xFFFFFF);
    return ink;
}

// The characters of text that the font draws as it draws a character that no font has:
// the box that stands in for a missing glyph. (Blank is no sign: a stroke as thin as "一"
// may vanish at a small size in a substitute face.)
std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    static const wchar_t kNoCharacter = 0xFFFF;
    std::vector<bool> missing = Ink(font, kNoCharacter);
    std::wstring out;
    for (wchar_t ch : text) {
        if (ch < 0x2E80) continue;  // Latin texts are shown by every face in use
        if (Ink(font, ch) == missing) out += ch;
    }
    return out;
}

// Creates the dialog from its module as a shown child of host, which keeps it on the
// display without a frame window of its own; everything else of the template stays.
HWND CreateShown(HMODULE module, int id, HWND host) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (!found) return nullptr;
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    DWORD size = SizeofResource(module, found);
    if (!data || size < 16) return nullptr;
    std::vector<DWORD> copy((size + 3) / 4);
    memcpy(copy.data(), data, size);
    bool extended = reinterpret_cast<const WORD*>(data)[1] == 0xFFFF;
    DWORD* style = extended ? &copy[3] : &copy[0];
    *style = (*style & ~DWORD(WS_POPUP)) | WS_CHILD | WS_VISIBLE;
    return CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), host,
                                      langtest::QuietDialogProc, 0);
}

// Gives the dialog's controls its face in the character set of the module's system, as
// that system shows them; the font to delete afterwards, or null when nothing changed.
HFONT UseSystemCharset(HWND dialog, BYTE charset) {
    if (charset == DEFAULT_CHARSET) return nullptr;
    LOGFONTW face = {};
    HFONT current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (!current || !GetObjectW(current, sizeof face, &face)) return nullptr;
    face.lfCharSet = charset;
    HFONT font = CreateFontIndirectW(&face);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
    return font;
}

TEST(LanguageDialogPictures, EveryDialogPaintsItsControlsAndIsWrittenForALook) {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    const std::string folder = OutputFolder();
    // A plain window shown without activation: the display shows it as it is, and each
    // dialog in turn inside it.
    HWND host = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1200, 1000, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    ShowWindow(host, SW_SHOWNOACTIVATE);
    for (int m = 0; m < kModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << kModules[m].name;
        for (int id : m < kFirstHostModule ? kControlDialogs : kHostDialogs) {
            HWND hwnd = CreateShown(Module(m), id, host);
            ASSERT_NE(hwnd, nullptr) << kModules[m].name << " dialog " << id;
            HFONT systemFont = UseSystemCharset(hwnd, kModules[m].charset);
            // Whole, frame included, inside the host.
            SetWindowPos(hwnd, nullptr, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            RECT r;
            GetWindowRect(hwnd, &r);
            Canvas canvas(r.right - r.left, r.bottom - r.top, kUnpainted);
            ASSERT_TRUE(canvas.ok()) << kModules[m].name << " dialog " << id;
            RedrawWindow(hwnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            ASSERT_TRUE(CopyFromDisplay(hwnd, host, canvas.dc(), canvas.width(), canvas.height()))
                << kModules[m].name << " dialog " << id;
            std::vector<DWORD> pixels = canvas.pixels();

            // Every pixel of the window was painted, and more than the face colour: frames,
            // texts or cells.
            size_t unpainted = 0, other = 0;
            DWORD face = GetSysColor(COLOR_BTNFACE);
            face = RGB(GetBValue(face), GetGValue(face), GetRValue(face));  // as a DIB pixel
            for (DWORD p : pixels) {
                unpainted += (p & 0xFFFFFF) == kUnpainted;
                other += (p & 0xFFFFFF) != face;
            }
            EXPECT_EQ(unpainted, 0u) << kModules[m].name << " dialog " << id;
            EXPECT_GT(other, pixels.size() / 100) << kModules[m].name << " dialog " << id;

            // Every character of the caption and the controls' texts has a glyph.
            NONCLIENTMETRICSW metrics = {sizeof metrics};
            SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
            HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
            EXPECT_EQ(MissingGlyphs(captionFont, langtest::WindowText(hwnd)), L"")
                << kModules[m].name << " dialog " << id << " caption";
            DeleteObject(captionFont);
            for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                LONG kind = GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
                bool picture = langtest::WindowClass(child) == L"Static" &&
                               (kind == SS_ICON || kind == SS_BITMAP || kind == SS_ENHMETAFILE);
                if (picture) continue;  // its text names a resource, it is not shown
                HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
                if (!font) font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
                std::wstring missing = MissingGlyphs(font, langtest::WindowText(child));
                EXPECT_TRUE(missing.empty())
                    << kModules[m].name << " dialog " << id << " control " << GetDlgCtrlID(child) << " cannot show "
                    << missing.size() << " of its characters";
            }

            char name[64];
            snprintf(name, sizeof name, "\\lang_dialog_%s_%d.bmp", kModules[m].name, id);
            EXPECT_TRUE(WriteBitmap(folder + name, pixels, canvas.width(), canvas.height())) << folder << name;
            DestroyWindow(hwnd);
            if (systemFont) DeleteObject(systemFont);
        }
    }
    DestroyWindow(host);
}

}  // namespace
