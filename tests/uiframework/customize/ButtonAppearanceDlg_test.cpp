/*
 * Drives the button appearance dialog modally. A dialog hook runs each test body once the controls
 * exist, and a message-box hook records the dialog's warnings and answers OK. The tests check OK
 * validation per display mode, keeping a shortcut after the tab through a text edit, and choosing
 * a user image by keys and click. They also cover an empty list and a locked button, scrolling a
 * long list without leaking GDI objects, and new and edited images passing through the image
 * editor dialog.
 */
#include "uiframework/frames/ButtonAppearanceDlg.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "platform/Dialog.h"
#include "platform/MsgBox.h"
#include "tests/support/GdiCount.h"
#include "uiframework/frames/ButtonImageEditor.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/ToolbarButton.h"

namespace {

// A command with no standard image, so the dialog opens on the user image and leaves the
// default-image choice disabled.
const UINT kCmdWithoutImage = 33001;

// A user image strip of n 16 x 15 cells.
std::unique_ptr<CKvoPToolBarImages> UserImages(int n) {
    auto images = std::make_unique<CKvoPToolBarImages>();
    images->SetImageSize(CSize(16, 15));
    if (n > 0) {
        // Cell i is filled with RGB(10 * i, 100, 200), so cell 0 is RGB(0, 100, 200), the colour
        // the editor test expects on the first image's untouched pixels.
        CClientDC screen(nullptr);
        HBITMAP hbmp = ::CreateCompatibleBitmap(screen.m_hDC, 16 * n, 15);
        HDC dc = ::CreateCompatibleDC(screen.m_hDC);
        HGDIOBJ old = ::SelectObject(dc, hbmp);
        for (int i = 0; i < n; ++i) CDC::FromHandle(dc)->FillSolidRect(16 * i, 0, 16, 15, RGB(10 * i, 100, 200));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        // Adding n cells to an empty strip should return n - 1, the index of the last cell.
        EXPECT_EQ(images->AddImage(hbmp), n - 1);
        ::DeleteObject(hbmp);
    }
    return images;
}

// Runs the dialog; body gets it once its controls exist. When the body does not end it, it
// is cancelled.
INT_PTR RunAppearance(CKvoPButtonAppearanceDlg& dlg, const std::function<void(CKvoPButtonAppearanceDlg&)>& body) {
    // Every dialog started while the hook is set goes through this lambda.
    AfxSetDialogHook([&](CDialog& d) {
        body(static_cast<CKvoPButtonAppearanceDlg&>(d));
        // Waits behind an end the body asked for.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    // Clears the hook so later dialogs are not driven by this body.
    AfxSetDialogHook({});
    return result;
}

void Click(CWnd& dlg, UINT id) {
    // BM_CLICK acts like a user click and sends BN_CLICKED to the dialog, so radio groups update
    // as they would by mouse.
    HWND ctl = ::GetDlgItem(dlg.m_hWnd, id);
    ::SendMessageW(ctl, BM_CLICK, 0, 0);
}

BOOL Enabled(CWnd& dlg, UINT id) {
    return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id));
}

BOOL Checked(CWnd& dlg, UINT id) {
    return ::IsDlgButtonChecked(dlg.m_hWnd, id) == BST_CHECKED;
}

// Records the framework's messages and answers OK.
struct Messages {
    std::vector<CString> got;
    Messages() {
        // Each message box is answered IDOK at once without being shown, and its text is kept for
        // the test.
        AfxSetMessageBoxHook([this](const CString& text, UINT) {
            got.push_back(text);
            return IDOK;
        });
    }
    ~Messages() { AfxSetMessageBoxHook({}); }
    static CString Text(UINT id) {
        CString s;
        s.LoadString(id);
        return s;
    }
};

}  // namespace

TEST(ButtonAppearanceDlg, OkNeedsAnImageOrAText) {
    struct Case {
        const char* what;
        UINT radio;
        const wchar_t* text;
        UINT message;  // 0: the dialog ends with OK
    };
    const Case cases[] = {
        {"image only without an image", IDC_KVOP_APPEAR_IMAGE_ONLY, L"Go", IDS_KVOP_NEED_IMAGE},
        {"image and text without an image", IDC_KVOP_APPEAR_IMAGE_TEXT, L"Go", IDS_KVOP_NEED_IMAGE},
        {"text only, empty", IDC_KVOP_APPEAR_TEXT_ONLY, L"", IDS_KVOP_NEED_TEXT},
        {"text only", IDC_KVOP_APPEAR_TEXT_ONLY, L"Go", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh strip, button and dialog for each case, so no case sees another's choices.
        auto images = UserImages(3);
        CKvoPToolbarButton button(kCmdWithoutImage, -1, L"Old");
        CKvoPButtonAppearanceDlg dlg(&button, images.get());
        Messages messages;
        int focus = 0;
        const INT_PTR result = RunAppearance(dlg, [&](CKvoPButtonAppearanceDlg& d) {
            Click(d, c.radio);
            ::SetDlgItemTextW(d.m_hWnd, IDC_KVOP_APPEAR_TEXT, c.text);
            d.SendMessage(WM_COMMAND, IDOK);
            // Read after a refused OK, to check that the dialog moved the focus to the field that
            // needs input.
            focus = ::GetDlgCtrlID(::GetFocus());
        });
        if (c.message) {
            ASSERT_EQ(messages.got.size(), 1u);
            EXPECT_EQ(messages.got[0], Messages::Text(c.message));
            EXPECT_EQ(result, IDCANCEL) << "the dialog stayed open until cancelled";
            // A missing image sends the focus to the image list, a missing text to the text edit.
            EXPECT_EQ(focus, c.message == IDS_KVOP_NEED_IMAGE ? IDC_KVOP_APPEAR_IMAGES : IDC_KVOP_APPEAR_TEXT);
            // A refused OK leaves the button untouched.
            EXPECT_EQ(button.m_strText, L"Old");
        } else {
            EXPECT_TRUE(messages.got.empty());
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(button.m_strText, L"Go");
            EXPECT_TRUE(button.m_bText);
            EXPECT_FALSE(button.m_bImage);
        }
    }
}

TEST(ButtonAppearanceDlg, ShortcutAfterTheTabSurvivesATextEdit) {
    auto images = UserImages(2);
    // The part from the tab on is hidden from the text field and appended again on OK.
    CKvoPToolbarButton button(kCmdWithoutImage, -1, L"&Save\tCtrl+S");
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
    CKvoPButtonAppearanceDlg dlg(&button, images.get());
    CString shown;
    const INT_PTR result = RunAppearance(dlg, [&](CKvoPButtonAppearanceDlg& d) {
        wchar_t buffer[64] = {};
        ::GetDlgItemTextW(d.m_hWnd, IDC_KVOP_APPEAR_TEXT, buffer, 64);
        shown = buffer;
        EXPECT_TRUE(Checked(d, IDC_KVOP_APPEAR_TEXT_ONLY));
        ::SetDlgItemTextW(d.m_hWnd, IDC_KVOP_APPEAR_TEXT, L"&Store");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // Only the text before the tab was shown.
    EXPECT_EQ(shown, L"&Save");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(button.m_strText, L"&Store\tCtrl+S");
}

TEST(ButtonAppearanceDlg, UserImageIsChosenFromTheList) {
    auto images = UserImages(5);
    // A command without a standard image opens on the user image.
    CKvoPToolbarButton button(kCmdWithoutImage, -1, L"Run");
    CKvoPButtonAppearanceDlg dlg(&button, images.get());
    const INT_PTR result = RunAppearance(dlg, [&](CKvoPButtonAppearanceDlg& d) {
        EXPECT_TRUE(Checked(d, IDC_KVOP_APPEAR_USER_IMAGE));
        EXPECT_FALSE(Checked(d, IDC_KVOP_APPEAR_DEFAULT_IMAGE));
        // The standard-image choice is disabled because this command has none.
        EXPECT_FALSE(Enabled(d, IDC_KVOP_APPEAR_DEFAULT_IMAGE)) << "there is no standard image";
        Click(d, IDC_KVOP_APPEAR_IMAGE_ONLY);
        EXPECT_TRUE(Enabled(d, IDC_KVOP_APPEAR_IMAGES));
        EXPECT_TRUE(Enabled(d, IDC_KVOP_APPEAR_NEW_IMAGE));
        // The edit choice stays disabled until an image is chosen.
        EXPECT_FALSE(Enabled(d, IDC_KVOP_APPEAR_EDIT_IMAGE)) << "no image chosen yet";

        CKvoPButtonImageList& list = d.GetImageList();
        ASSERT_EQ(list.GetCells().size(), 5u);
        // Keys move the selection; each selection reaches the dialog.
        const struct {
            WPARAM key;
            int image;
        } keys[] = {{VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_END, 4},
                    {VK_RIGHT, 4}, {VK_LEFT, 3},  {VK_HOME, 0}, {VK_UP, 0}};
        for (const auto& k : keys) {
            list.SendMessage(WM_KEYDOWN, k.key);
            EXPECT_EQ(d.GetImage(), k.image) << k.key;
        }
        EXPECT_TRUE(Enabled(d, IDC_KVOP_APPEAR_EDIT_IMAGE));
        // A click on a cell chooses it.
        const CRect cell = list.GetCells()[3]->Rect();
        // A press at the centre of cell 3 selects it.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        EXPECT_EQ(d.GetImage(), 3);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK stores the chosen cell as the button's user image and shows the image only.
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(button.m_iUserImage, 3);
    EXPECT_TRUE(button.m_bImage);
    EXPECT_FALSE(button.m_bText);
}

TEST(ButtonAppearanceDlg, EmptyImageListSelectsNothingAndLockedButtonsKeepTheirImage) {
    auto images = UserImages(0);
    CKvoPToolbarButton button(kCmdWithoutImage, -1, L"Lock", FALSE, TRUE);
    CKvoPButtonAppearanceDlg dlg(&button, images.get());
    const INT_PTR result = RunAppearance(dlg, [&](CKvoPButtonAppearanceDlg& d) {
        CKvoPButtonImageList& list = d.GetImageList();
        // Navigation keys on an empty list must leave nothing selected.
        for (WPARAM key : {VK_END, VK_HOME, VK_DOWN}) list.SendMessage(WM_KEYDOWN, key);
        EXPECT_EQ(list.GetSelected(), nullptr);
        // A locked button: the image choices are off, the text can change.
        EXPECT_FALSE(Checked(d, IDC_KVOP_APPEAR_USER_IMAGE));
        for (UINT id : {IDC_KVOP_APPEAR_USER_IMAGE, IDC_KVOP_APPEAR_IMAGES, IDC_KVOP_APPEAR_NEW_IMAGE,
                        IDC_KVOP_APPEAR_EDIT_IMAGE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Click(d, IDC_KVOP_APPEAR_TEXT_ONLY);
        EXPECT_TRUE(Enabled(d, IDC_KVOP_APPEAR_TEXT));
        ::SetDlgItemTextW(d.m_hWnd, IDC_KVOP_APPEAR_TEXT, L"Locked");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(button.m_strText, L"Locked");
}

TEST(ButtonAppearanceDlg, ManyImagesScroll) {
    // 120 cells are more than the list can show, so it must scroll.
    auto images = UserImages(120);
    CKvoPToolbarButton button(kCmdWithoutImage, -1, L"Many");
    {
        // The first dialog makes the framework's shared drawing objects.
        CKvoPButtonAppearanceDlg warmup(&button, images.get());
        RunAppearance(warmup, [](CKvoPButtonAppearanceDlg& d) { d.GetImageList().RedrawWindow(); });
    }
    CKvoPButtonAppearanceDlg dlg(&button, images.get());
    // Counted after the warm-up dialog, so the shared objects it created are not blamed on this
    // one.
    const int before = GdiObjects();
    RunAppearance(dlg, [&](CKvoPButtonAppearanceDlg& d) {
        Click(d, IDC_KVOP_APPEAR_IMAGE_ONLY);
        CKvoPButtonImageList& list = d.GetImageList();
        // Row pitch is the cell height plus a 5-pixel gap, and the scroll range is a whole number
        // of rows.
        const int row = list.GetCellSize().cy + 5;
        ASSERT_GT(list.GetScrollRange(), 0);
        EXPECT_EQ(list.GetScrollRange() % row, 0);
        // Selecting the last cell scrolls it into view.
        list.SendMessage(WM_KEYDOWN, VK_END);
        CRect client;
        list.GetClientRect(&client);
        const CRect last = list.GetCells().back()->Rect();
        // After End the last cell lies fully inside the client area.
        EXPECT_LE(last.bottom, client.bottom);
        EXPECT_GE(last.top, client.top);
        // Lines and pages, clamped at the ends.
        list.SendMessage(WM_VSCROLL, SB_TOP);
        EXPECT_EQ(list.GetScrollOffset(), 0);
        list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(list.GetScrollOffset(), row);
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        // Page down from one row moves on by the visible row count but never past the range.
        EXPECT_EQ(list.GetScrollOffset(), std::min(row * (1 + list.GetVisibleRows()), list.GetScrollRange()));
        list.SendMessage(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(list.GetScrollOffset(), list.GetScrollRange());
        list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        // A further line down at the bottom stays at the range.
        EXPECT_EQ(list.GetScrollOffset(), list.GetScrollRange());
        // A thumb position snaps to a whole row. With a row of 20, the position 20 + 10 + 1 = 31
        // lands on 40.
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row + row / 2 + 1));
        EXPECT_EQ(list.GetScrollOffset(), 2 * row);
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });
    // Closing the dialog must release what it made, allowing at most two objects of slack.
    EXPECT_LE(GdiObjects(), before + 2);
}

TEST(ButtonAppearanceDlg, NewAndEditedImagesGoThroughTheEditor) {
    auto images = UserImages(2);
    CKvoPToolbarButton button(kCmdWithoutImage, -1, L"Draw");
    CKvoPButtonAppearanceDlg dlg(&button, images.get());
    int editors = 0;
    AfxSetDialogHook([&](CDialog& d) {
        // The same hook drives both dialogs, and the editor is recognised by its template id.
        if (d.GetTemplateId() == IDD_KVOP_IMAGE_EDITOR) {
            // The editor: a black pixel at (2, 3), then OK.
            ++editors;
            auto& editor = static_cast<CKvoPButtonImageEditor&>(d);
            const CSize cell = editor.GetGrid().GetCellSize();
            // The centre of grid cell (2, 3), offset by one pixel, so the click paints image pixel
            // (2, 3) black.
            const LPARAM at = MAKELPARAM(1 + 2 * cell.cx + cell.cx / 2, 1 + 3 * cell.cy + cell.cy / 2);
            editor.GetGrid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            editor.GetGrid().SendMessage(WM_LBUTTONUP, 0, at);
            d.EndDialog(IDOK);
            return;
        }
        auto& a = static_cast<CKvoPButtonAppearanceDlg&>(d);
        Click(a, IDC_KVOP_APPEAR_IMAGE_ONLY);
        // A new image opens the editor first, is then appended as index 2 and chosen.
        Click(a, IDC_KVOP_APPEAR_NEW_IMAGE);
        EXPECT_EQ(images->GetCount(), 3);
        EXPECT_EQ(a.GetImage(), 2) << "the new image is chosen";
        EXPECT_EQ(a.GetImageList().GetCells().size(), 3u);
        // Editing the first image replaces it after OK.
        a.GetImageList().SelectImage(0);
        // Opens the editor on image 0, whose edited pixels replace the old ones once the editor
        // returns OK.
        Click(a, IDC_KVOP_APPEAR_EDIT_IMAGE);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    AfxSetDialogHook({});
    EXPECT_EQ(editors, 2);
    // Image 0 was selected last, so it becomes the button's user image.
    EXPECT_EQ(button.m_iUserImage, 0);
    // Both images carry the black pixel, on their own ground.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    // The strip's bitmap holds the cells side by side, each 16 pixels wide.
    HGDIOBJ old = ::SelectObject(mem.m_hDC, images->GetImageWell());
    EXPECT_EQ(::GetPixel(mem.m_hDC, 2, 3), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(mem.m_hDC, 5, 5), RGB(0, 100, 200));
    // x = 32 is the start of cell 2, the new image. Its pixels outside the black one are the
    // button face colour, while cell 0 keeps its fill from UserImages.
    EXPECT_EQ(::GetPixel(mem.m_hDC, 32 + 2, 3), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(mem.m_hDC, 32 + 5, 5), kvoGlobalData.m_clrBtnFace);
    ::SelectObject(mem.m_hDC, old);
}
