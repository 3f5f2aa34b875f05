/*
 * Drives the button image editor dialog modally over a 16×15 bitmap filled with one ground colour,
 * then checks which pixels differ from that colour. RunEditor installs a dialog hook that runs a
 * test body inside the modal loop and ends the dialog with OK, so each check after it sees the
 * finished image. Mouse input is sent straight to the editor's pixel grid at cell centres worked
 * out from the grid's cell size, and tools are chosen by sending their command ids. The clipboard
 * tests hand bitmaps to the clipboard with Detach, after which the Image no longer owns them.
 */
#include "uiframework/frames/ButtonImageEditor.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <set>
#include <utility>
#include <vector>
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "tests/support/GdiCount.h"
#include "tests/support/InputPlayer.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"

namespace {

// Changed and Block only cover this area, so any part of a larger pasted picture beyond it is
// never inspected.
const int W = 16, H = 15;
// Changed counts every pixel not of exactly this colour as painted, so the expected sets depend on
// no tool drawing in it.
const COLORREF kGround = RGB(0, 128, 255);

using Pixel = std::pair<int, int>;

// A bitmap of the toolbar image size, filled with one colour.
struct Image {
    CBitmap bitmap;
    explicit Image(int w = W, int h = H, COLORREF fill = kGround) {
        CClientDC screen(nullptr);
        // A bitmap compatible with the screen DC takes the display's colour depth; one made from a
        // fresh memory DC would be monochrome.
        bitmap.Attach(::CreateCompatibleBitmap(screen.m_hDC, w, h));
        Paint([&](HDC dc) { CDC::FromHandle(dc)->FillSolidRect(0, 0, w, h, fill); });
    }
    void Paint(const std::function<void(HDC)>& draw) {
        // A fresh memory DC per call, with the old object restored before DeleteDC, leaves the
        // bitmap unselected between calls, so the editor and the clipboard can select it into
        // their own DCs.
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap.m_hObject);
        draw(dc);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) {
        COLORREF c = 0;
        // GetPixel yields CLR_INVALID for a point outside the bitmap, which never equals a real
        // colour in the checks.
        Paint([&](HDC dc) { c = ::GetPixel(dc, x, y); });
        return c;
    }
    // The pixels that no longer have the ground colour.
    std::set<Pixel> Changed() {
        std::set<Pixel> changed;
        Paint([&](HDC dc) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (::GetPixel(dc, x, y) != kGround) changed.insert({x, y});
        });
        return changed;
    }
};

// Runs the editor on the image; body runs once the dialog is up, then it is closed with OK.
INT_PTR RunEditor(Image& image, const std::function<void(CKvoPButtonImageEditor&)>& body, int bitsPerPixel = -1) {
    // The editor gets a pointer to the caller's bitmap, so the image holds the editor's result
    // once DoModal returns.
    CKvoPButtonImageEditor editor(&image.bitmap, nullptr, bitsPerPixel);
    AfxSetDialogHook([&](CDialog& d) {
        body(static_cast<CKvoPButtonImageEditor&>(d));
        d.EndDialog(IDOK);
    });
    const INT_PTR result = editor.DoModal();
    // The hook is cleared so later dialogs are not driven by a body whose captured references have
    // gone out of scope.
    AfxSetDialogHook({});
    return result;
}

// The grid's client point at the centre of an image pixel.
CPoint CellCentre(CKvoPPixelGrid& grid, Pixel p) {
    const CSize cell = grid.GetCellSize();
    // The 1 skips a one-pixel edge before the first cell; with 10×10 cells, pixel (2,3) maps to
    // (1+20+5, 1+30+5) = (26,36).
    return CPoint(1 + p.first * cell.cx + cell.cx / 2, 1 + p.second * cell.cy + cell.cy / 2);
}

// A press on one pixel, moves to the next ones and a release on the last, as the mouse gives them.
void Drag(CKvoPPixelGrid& grid, const std::vector<Pixel>& path) {
    CPoint pt = CellCentre(grid, path.front());
    // SendMessage runs each handler to completion before the next message, so the stroke is
    // processed strictly in path order.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    for (size_t i = 1; i < path.size(); ++i) {
        pt = CellCentre(grid, path[i]);
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // The release carries no MK_LBUTTON because the button is already up when a real WM_LBUTTONUP
    // arrives; a one-pixel path gives a press and release on the same cell.
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// Both corners are inclusive: Block(1,1,3,2) holds 3×2 = 6 pixels.
std::set<Pixel> Block(int x0, int y0, int x1, int y1) {
    std::set<Pixel> pixels;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixels.insert({x, y});
    return pixels;
}

// Puts a bitmap on the clipboard.
void ClipboardBitmap(Image& image) {
    // ASSERT_TRUE in a void helper only returns from the helper; the calling test carries on.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_BITMAP, (HBITMAP)image.bitmap.Detach());
    ::CloseClipboard();
}

}  // namespace

TEST(ButtonImageEditor, ToolsDrawIntoTheImage) {
    struct Case {
        const char* what;
        UINT tool;
        std::vector<Pixel> path;
        std::set<Pixel> painted;
    };
    // Rectangle cases show that a drag in either direction normalises to the same corners, and
    // that only the outline is drawn: a 4×4 block minus its 2×2 inside leaves 12 pixels. Fill
    // covers the whole image because every pixel starts with the ground colour.
    const Case cases[] = {
        {"pencil click", ID_KVOP_EDITOR_PENCIL, {{2, 3}}, {{2, 3}}},
        {"pencil stroke", ID_KVOP_EDITOR_PENCIL, {{2, 3}, {3, 3}, {4, 4}}, {{2, 3}, {3, 3}, {4, 4}}},
        {"rectangle (1,1)-(3,2)", ID_KVOP_EDITOR_RECT, {{1, 1}, {2, 2}, {3, 2}}, Block(1, 1, 3, 2)},
        {"rectangle dragged backwards", ID_KVOP_EDITOR_RECT, {{3, 2}, {1, 1}}, Block(1, 1, 3, 2)},
        {"rectangle outline only",
         ID_KVOP_EDITOR_RECT,
         {{1, 1}, {4, 4}},
         [] {
             auto p = Block(1, 1, 4, 4);
             for (const Pixel& inner : Block(2, 2, 3, 3)) p.erase(inner);
             return p;
         }()},
        {"rectangle click", ID_KVOP_EDITOR_RECT, {{5, 5}}, {{5, 5}}},
        {"ellipse click", ID_KVOP_EDITOR_ELLIPSE, {{4, 6}}, {{4, 6}}},
        {"line keeps its last pixel", ID_KVOP_EDITOR_LINE, {{0, 0}, {3, 0}}, Block(0, 0, 3, 0)},
        {"line click", ID_KVOP_EDITOR_LINE, {{7, 7}}, {{7, 7}}},
        {"fill", ID_KVOP_EDITOR_FILL, {{9, 9}}, Block(0, 0, W - 1, H - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh image so strokes from earlier cases do not add to the painted
        // set.
        Image image;
        RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
            editor.SendMessage(WM_COMMAND, c.tool);
            Drag(editor.GetGrid(), c.path);
        });
        // Checked after the dialog has closed with OK, so this is what the editor left in the
        // caller's bitmap.
        EXPECT_EQ(image.Changed(), c.painted);
    }
}

TEST(ButtonImageEditor, ToolButtonsFollowTheTool) {
    Image image;
    RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
        CKvoPEditorToolBar& bar = editor.GetToolBar();
        ASSERT_EQ(bar.GetCount(), 6);
        const UINT tools[] = {ID_KVOP_EDITOR_PENCIL, ID_KVOP_EDITOR_FILL,    ID_KVOP_EDITOR_LINE,
                              ID_KVOP_EDITOR_RECT,   ID_KVOP_EDITOR_ELLIPSE, ID_KVOP_EDITOR_PICK};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.GetButton(i)->m_nID, tools[i]);
        for (UINT tool : tools) {
            editor.SendMessage(WM_COMMAND, tool);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_CHECKED) != 0, tools[i] == tool) << tool << " " << i;
        }
        // The grid shows the tool's cursor.
        editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_RECT);
        CPoint centre = CellCentre(editor.GetGrid(), {5, 5});
        editor.GetGrid().ClientToScreen(&centre);
        ::SetCursorPos(centre.x, centre.y);
        editor.GetGrid().SendMessage(WM_SETCURSOR, (WPARAM)editor.GetGrid().m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // LoadCursor returns the same shared handle for the same resource, so the handles can be
        // compared directly.
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_KVOP_CURSOR_RECT)));
    });
}

TEST(ButtonImageEditor, PickingAColourReturnsToThePencil) {
    Image image;
    // The red pixel is drawn before the editor opens, so the grid shows it when picking starts.
    image.Paint([](HDC dc) { ::SetPixelV(dc, 6, 2, RGB(200, 0, 0)); });
    RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
        editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_PICK);
        Drag(editor.GetGrid(), {{6, 2}});
        EXPECT_EQ(editor.GetGrid().GetColor(), RGB(200, 0, 0));
        EXPECT_EQ(editor.GetGrid().GetMode(), CKvoPPixelGrid::Pencil);
        EXPECT_EQ(editor.GetPalette().GetColor(), RGB(200, 0, 0));
        EXPECT_TRUE(editor.GetToolBar().GetButtonStyle(0) & TBBS_CHECKED);
        // The pencil now paints in the picked colour.
        Drag(editor.GetGrid(), {{0, 0}});

        // Light grey from the palette paints with the button face colour.
        editor.GetPalette().SetColor(RGB(192, 192, 192));
        // Sending the palette's command id makes the editor read the palette's colour; light grey
        // is turned into the button face colour rather than used as is.
        editor.SendMessage(WM_COMMAND, IDC_KVOP_EDITOR_PALETTE);
        EXPECT_EQ(editor.GetGrid().GetColor(), kvoGlobalData.m_clrBtnFace);
    });
    // The pencil click at (0,0) made after picking shows up in the saved image in the picked red.
    EXPECT_EQ(image.At(0, 0), RGB(200, 0, 0));
}

TEST(ButtonImageEditor, ClipboardCommands) {
    struct Case {
        const char* what;
        int w, h;
        Pixel marked;  // the pasted picture's top-left pixel lands here
    };
    // A larger picture is anchored top-left and cut off; a smaller one is centred.
    const Case cases[] = {{"larger", 20, 20, {0, 0}}, {"wider", 20, 5, {0, 5}}, {"smaller", 4, 3, {6, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The green picture carries a red marker at its top-left and light grey beside it, so the
        // marker's landing spot shows where the paste was anchored.
        Image pasted(c.w, c.h, RGB(0, 160, 0));
        pasted.Paint([](HDC dc) {
            ::SetPixelV(dc, 0, 0, RGB(160, 0, 0));
            ::SetPixelV(dc, 1, 0, RGB(192, 192, 192));  // transparent
        });
        ClipboardBitmap(pasted);
        Image image;
        RunEditor(image, [&](CKvoPButtonImageEditor& editor) { editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_PASTE); });
        // Centring a smaller picture: (16−4)/2 = 6 and (15−3)/2 = 6 gives (6,6). The 20×5 picture
        // is anchored left because it is wider, but centred vertically at (15−5)/2 = 5.
        const auto [mx, my] = c.marked;
        EXPECT_EQ(image.At(mx, my), RGB(160, 0, 0));
        EXPECT_EQ(image.At(mx + 1, my), kvoGlobalData.m_clrBtnFace) << "light grey is transparent";
        EXPECT_EQ(image.At(mx + 2, my), RGB(0, 160, 0));
        // Only the picture narrower than the image leaves the bottom-right corner uncovered;
        // button face there shows the paste cleared the image first.
        if (c.w < W) EXPECT_EQ(image.At(W - 1, H - 1), kvoGlobalData.m_clrBtnFace);
    }

    // Copy puts the image on the clipboard; clear fills it with the button face.
    Image image;
    image.Paint([](HDC dc) { ::SetPixelV(dc, 3, 4, RGB(1, 2, 3)); });
    RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
        editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_COPY);
        editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_CLEAR);
    });
    // After clear, every pixel differs from the ground colour, including the marker at (3,4).
    EXPECT_TRUE(image.Changed() == Block(0, 0, W - 1, H - 1));
    EXPECT_EQ(image.At(3, 4), kvoGlobalData.m_clrBtnFace);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // Copy was sent before clear, so the clipboard holds the image as it was when the dialog
    // opened.
    HBITMAP copied = (HBITMAP)::GetClipboardData(CF_BITMAP);
    ASSERT_NE(copied, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, copied);
    EXPECT_EQ(::GetPixel(dc, 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(::GetPixel(dc, 0, 0), kGround);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::CloseClipboard();
}

TEST(ButtonImageEditor, PasteNeedsAPictureOnTheClipboard) {
    // An empty clipboard is what must disable Paste.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    int messages = 0;
    // The comma expression counts each message box and answers it with IDOK without showing it.
    AfxSetMessageBoxHook([&](const CString&, UINT) { return ++messages, IDOK; });
    Image image;
    RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(editor.m_hWnd, ID_KVOP_EDITOR_PASTE)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(editor.m_hWnd, ID_KVOP_EDITOR_COPY)));
        // A paste command with nothing to paste must neither show a message nor touch the image.
        editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_PASTE);
        // A picture on the clipboard enables it.
        Image picture(4, 4);
        ClipboardBitmap(picture);
        // WM_KICKIDLE runs the dialog's idle update, which re-checks the clipboard and enables
        // Paste.
        editor.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(editor.m_hWnd, ID_KVOP_EDITOR_PASTE)));
    });
    AfxSetMessageBoxHook({});
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(image.Changed().empty());
}

TEST(ButtonImageEditor, PaletteFollowsTheColourDepth) {
    // One depth above 8 bits and one at 8 bits, to cover both palette layouts.
    for (int bits : {24, 8}) {
        Image image;
        RunEditor(
            image,
            [&](CKvoPButtonImageEditor& editor) {
                CKvoPColorBar& palette = editor.GetPalette();
                // Five columns above 8 bits per pixel and four at 8 or fewer, where the palette
                // holds exactly 16 colours.
                EXPECT_EQ(palette.GetColumns(), bits > 8 ? 5 : 4) << bits;
                if (bits <= 8) EXPECT_EQ(palette.GetColors().size(), 16u);
                EXPECT_EQ(palette.GetColor(), RGB(0, 0, 0));
            },
            bits);
    }
}

TEST(ButtonImageEditor, GridWithoutABitmapAndNoLeaks) {
    Image warmup;
    // A first run before counting, so objects created once and kept are not taken for leaks.
    RunEditor(warmup, [](CKvoPButtonImageEditor&) {});
    const int before = GdiObjects();
    for (int round = 0; round < 3; ++round) {
        Image image;
        RunEditor(image, [&](CKvoPButtonImageEditor& editor) {
            editor.SendMessage(WM_COMMAND, ID_KVOP_EDITOR_RECT);
            Drag(editor.GetGrid(), {{1, 1}, {5, 5}});
            // A grid without a bitmap has no cells and ignores the mouse.
            editor.GetGrid().SetBitmap(nullptr);
            EXPECT_EQ(editor.GetGrid().GetCellSize(), CSize(0, 0));
            editor.GetGrid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            editor.GetGrid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            // Forces a paint with no bitmap, so the drawing path without one also runs.
            editor.GetGrid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        });
    }
    // Pumping lets messages from the closed dialogs be handled before the count is taken.
    inputplayer::Pump(nullptr, 50);
    // A margin of two objects allows for small caches; a leak per run over three rounds would
    // exceed it.
    EXPECT_LE(GdiObjects(), before + 2);
}
