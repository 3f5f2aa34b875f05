// The pictures of the palettes' cells, as the built language modules carry them: every cell
// that shows a picture of a strip shows something drawn (not a blank cell, not a numbered
// placeholder box), in every palette the formula tool window leads to, with the caret where
// the palettes offer their insertion cells and inside the structures whose editing cells
// they offer, as on an English and on a simplified-Chinese system. The three control
// language modules carry the same strips, and every image of them that no palette shows is
// left undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/FontSize.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/res/CommandIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/FormulaToolWnd.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/Paragraph.h"
#include "tests/control/shell/ControlWindowTest.h"
#include "tools/palettes/UnusedPaletteImages.h"

using namespace controltest;

namespace {

constexpr COLORREF kKey = RGB(254, 254, 254);

// What an image of a list shows: the count of pixels that are drawn (not the transparent
// colour), of dark ink among them, and whether it is the grey-framed numbered box the
// placeholder strips had.
struct Look {
    int drawn = 0;
    int ink = 0;
    bool numberedBox = false;
};

Look LookAt(HIMAGELIST list, int index) {
    Look look;
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(list, &cx, &cy)) return look;
    // One DIB of each cell size for the whole run: the cells are many.
    struct Canvas {
        HDC dc = nullptr;
        DWORD* pixels = nullptr;
    };
    static std::map<std::pair<int, int>, Canvas> canvases;
    Canvas& canvas = canvases[{cx, cy}];
    if (!canvas.dc) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB};
        void* bits = nullptr;
        canvas.dc = ::CreateCompatibleDC(nullptr);
        ::SelectObject(canvas.dc, ::CreateDIBSection(canvas.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        canvas.pixels = static_cast<DWORD*>(bits);
    }
    HDC dc = canvas.dc;
    DWORD* pixels = canvas.pixels;
    std::fill(pixels, pixels + (size_t)cx * cy, DWORD(0xFEFEFE));
    ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
    ::GdiFlush();
    auto at = [&](int x, int y) {
        const DWORD v = pixels[(size_t)y * cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = at(x, y);
            if (c == kKey) continue;
            ++look.drawn;
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 140) ++look.ink;
        }
    const COLORREF frame = RGB(192, 192, 192);
    look.numberedBox =
        at(1, cy / 2) == frame && at(cx - 2, cy / 2) == frame && at(cx / 2, 1) == frame && at(cx / 2, cy - 2) == frame;
    return look;
}

struct ShownPicture {
    HIMAGELIST list;
    int index;
    int command;
};

class PalettePicturesTest : public ControlWindowTest {
protected:
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
    void SelectAll() {
        CParagraph* text = Text();
        text->SetSelection(CTextPos(text->GetCount() - 1, text->GetPath()), CTextPos(0, text->GetPath()));
    }
    void CaretAtStart() { Text()->SetCaretPos(CTextPos(0, Text()->GetPath())); }
    // The caret into the box of the text's first structure.
    void CaretIntoBox(int box) {
        CParagraph* text = Text();
        for (int i = 0; i < text->GetCount(); ++i) {
            std::vector<CElementRow*> boxes;
            text->GetAt(i)->GetBoxes(boxes);
            if (boxes.empty()) continue;
            ASSERT_LT(box, (int)boxes.size());
            text->SetCaretPos(CTextPos(1, boxes[box]->GetPath()));
            return;
        }
        FAIL() << "no structure in the text";
    }
    // Opens the palette and checks the pictures of its cells while it is open.
    void CheckPalette(UINT palette) {
        AfxSetDialogHook([&](CDialog& d) {
            std::vector<ShownPicture> shown;
            if (auto* grid = dynamic_cast<CPopupGridDlg*>(&d)) {
                for (int row = 0; row < 40; ++row)
                    for (int column = 0; column < 40; ++column)
                        if (CGridCell* cell = grid->GetCell(column, row); cell && cell->IsValid() && cell->imageList)
                            shown.push_back({cell->imageList, cell->imageIndex, cell->commands[0]});
            } else if (auto* grid2 = dynamic_cast<CPopupGridDlg2*>(&d)) {
                for (int row = 0; row < 40; ++row)
                    for (int column = 0; column < 40; ++column)
                        if (CGridCell2* cell = grid2->GetCell(column, row); cell && cell->IsValid())
                            for (int v = 0; v < 4; ++v)
                                if (cell->commands[v] && cell->imageList)
                                    shown.push_back({cell->imageList, cell->imageIndexes[v], cell->commands[v]});
            }
            if (m_shotName) SaveShot(d, palette);
            for (const ShownPicture& p : shown) {
                const Look look = LookAt(p.list, p.index);
                ++m_checked;
                EXPECT_GE(look.ink, 4) << "palette " << palette << ", the cell of command " << p.command
                                       << " shows image " << p.index << " blank";
                EXPECT_FALSE(look.numberedBox) << "palette " << palette << ", the cell of command " << p.command
                                               << " shows a numbered box (image " << p.index << ")";
            }
            d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        Pump();
    }
    // Every palette of the tool window's categories and the two their "More" cells open,
    // from a caret place the setup makes.
    void CheckAllPalettes(const std::function<void()>& place) {
        std::vector<UINT> palettes = {kCmdPaletteScriptsMore, kCmdPaletteElementsMore};
        for (int i = 0; i < CFormulaToolWnd::kCategories; ++i) palettes.push_back(CFormulaToolWnd::CategoryCommand(i));
        for (UINT palette : palettes) {
            place();
            CheckPalette(palette);
        }
    }

    // The popup as the screen shows it, as PNG in the program's folder (palette-shots), to
    // look at.
    void SaveShot(CDialog& popup, UINT palette) {
        popup.ShowWindow(SW_SHOWNA);
        popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
        RECT r{};
        popup.GetWindowRect(&r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        HDC window = ::GetWindowDC(popup.GetSafeHwnd());
        CMemDC shot(w, h, RGB(255, 255, 255));
        ::BitBlt(shot.m_hDC, 0, 0, w, h, window, 0, 0, SRCCOPY);
        ::ReleaseDC(popup.GetSafeHwnd(), window);
        const CString folder = GetProgramDir() + L"\\palette-shots";
        ::CreateDirectoryW(folder, nullptr);
        CString name;
        name.Format(L"%s\\palette_%u_%s.png", (const wchar_t*)folder, palette, m_shotName);
        CBitmap* bitmap = shot.GetBitmap();
        shot.DeselectBitmap();
        CPictureWriter::SaveBitmap(bitmap, name);
    }

    const wchar_t* m_shotName = nullptr;  // the place's name in the shots' names, null for none
    int m_checked = 0;
};

}  // namespace

TEST_F(PalettePicturesTest, EveryCellShowsADrawnPictureOfWhatItInserts) {
    // The structures whose editing cells the palettes offer with the caret inside them.
    const UINT structures[] = {
        kCmdNewPreScriptsFirst + 2, kCmdNewPreScriptsFirst + 5, kCmdNewPreScriptsFirst + 8, kCmdFractionEmpty,
        kCmdRadicalWithIndex,       kCmdOverDecorationFirst,    kCmdUnderDecorationFirst,   kCmdFenceFirst,
        kCmdMatrixPresetFirst,      kCmdColumnCalcFirst,        kCmdLongDivisionFirst,      kCmdBraceGroupFirst,
        kCmdLargeOperatorFirst,     kCmdChemEmptyAtomFirst + 2};
    for (LANGID system :
         {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)}) {
        SCOPED_TRACE(testing::Message() << "system language " << system);
        OverrideSystemLanguage(system);
        Open(ID_FILE_NEW_DOCUMENT);
        // An empty text again: what the commands did taken back.
        auto fresh = [&] {
            for (int undo = 0; undo < 20 && Text()->GetCount() > 1; ++undo) Command(ID_EDIT_UNDO);
            ASSERT_EQ(1, Text()->GetCount());
        };
        const bool chinese = system != MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
        m_shotName = chinese ? L"chn_selection" : L"eng_selection";
        CheckAllPalettes([&] {
            fresh();
            Type(L"x");
            SelectAll();
        });
        m_shotName = chinese ? L"chn_empty" : L"eng_empty";
        CheckAllPalettes([&] { fresh(); });
        m_shotName = nullptr;
        // The editing cells are alike in both languages: checked once.
        if (chinese) continue;
        for (UINT structure : structures)
            CheckAllPalettes([&] {
                fresh();
                Type(L"x");
                SelectAll();
                Command(structure);
            });
        // Before a letter (the accents), and before an accent.
        m_shotName = L"eng_letter";
        CheckAllPalettes([&] {
            fresh();
            Type(L"x");
            CaretAtStart();
        });
        m_shotName = L"eng_accent";
        CheckAllPalettes([&] {
            fresh();
            Type(L"x");
            CaretAtStart();
            Command(kCmdAccentFirst);
            CaretAtStart();
        });
        // In a column calculation whose row has a rule under it.
        m_shotName = L"eng_rule";
        CheckAllPalettes([&] {
            fresh();
            Command(kCmdColumnCalcFirst);
            Command(kCmdColumnCalcAddRule);
        });
        // In a branch of a one-to-many mapping.
        m_shotName = L"eng_branch";
        CheckAllPalettes([&] {
            fresh();
            Command(kCmdNestedMapLast);
            CaretIntoBox(0);
        });
        m_shotName = nullptr;
    }
    OverrideSystemLanguage(0);
    EXPECT_GT(m_checked, 1728) << "the palettes showed their pictures";
}

const UINT kStrips[] = {8185, 8186, 8187, 8188, 8189, 8190, 8191, 8192, 8193, 8206, 8207, 8212, 8213,
                        8221, 8222, 8225, 8226, 8227, 8228, 8229, 8230, 8231, 8243, 8244, 8245, 8246,
                        8247, 8248, 8249, 8250, 8251, 8252, 8253, 8254, 8255, 8256, 8257, 8258, 8259};

// Every image of the strips that some palette shows carries a picture, and the images that
// no palette shows are left the transparent colour.
TEST(PaletteStrips, EveryImageAPaletteShowsIsDrawnAndNoOther) {
    const CString path = GetProgramDir() + L"\\Tavlix51Eng.dll";
    HMODULE module = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << (const wchar_t*)path;
    int drawn = 0, unused = 0;
    for (UINT id : kStrips) {
        // The function strips have 48 x 17 cells, the others square ones.
        HIMAGELIST list = nullptr;
        {
            HBITMAP bitmap = (HBITMAP)::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0);
            ASSERT_NE(bitmap, nullptr) << id;
            BITMAP info{};
            ::GetObjectW(bitmap, sizeof(info), &info);
            const int cellWidth = info.bmHeight == 17 ? 48 : info.bmHeight;
            list = ImageList_Create(cellWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
            ImageList_AddMasked(list, bitmap, kKey);
            ::DeleteObject(bitmap);
        }
        for (int image = 0; image < ImageList_GetImageCount(list); ++image) {
            const Look look = LookAt(list, image);
            if (const char* reason = UnusedPaletteImageReason((int)id, image)) {
                ++unused;
                EXPECT_EQ(0, look.drawn) << "strip " << id << " image " << image << " is shown by no palette ("
                                         << reason << ") but is drawn";
            } else {
                ++drawn;
                EXPECT_GE(look.ink, 4) << "strip " << id << " image " << image << " is shown by a palette but blank";
            }
        }
        ImageList_Destroy(list);
    }
    ::FreeLibrary(module);
    EXPECT_EQ(1728, drawn + unused);
}

TEST(PaletteStrips, TheThreeControlModulesCarryTheSameStrips) {
    const auto& strips = kStrips;
    std::vector<HMODULE> modules;
    for (const wchar_t* name : {L"Tavlix51Eng.dll", L"Tavlix51Chn.dll", L"Tavlix51Chtw.dll"}) {
        const CString path = GetProgramDir() + L"\\" + name;
        HMODULE module = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << (const wchar_t*)path;
        modules.push_back(module);
    }
    auto bytes = [](HMODULE module, UINT id) {
        HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), (LPCWSTR)RT_BITMAP);
        HGLOBAL data = found ? ::LoadResource(module, found) : nullptr;
        const char* p = data ? static_cast<const char*>(::LockResource(data)) : nullptr;
        return p ? std::string(p, ::SizeofResource(module, found)) : std::string();
    };
    for (UINT id : strips) {
        const std::string english = bytes(modules[0], id);
        EXPECT_FALSE(english.empty()) << id;
        for (size_t m = 1; m < modules.size(); ++m) EXPECT_EQ(english, bytes(modules[m], id)) << "strip " << id;
    }
    for (HMODULE module : modules) ::FreeLibrary(module);
}
