/*
 * Tests a single toolbar button: its archive record, its layout sizes, image lookup through the
 * shared command manager, transfer through a global memory block, and painting. Store serializes a
 * button into a memory file and returns the bytes, so a test can compare the exact record. Tests
 * that depend on command-manager images clear them first, and some clear them again at the end,
 * because the manager is shared by all tests.
 */
#include "uiframework/frames/ToolbarButton.h"
#include <gtest/gtest.h>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/ToolBarImages.h"

namespace {

std::vector<BYTE> Store(CKvoPToolbarButton& button) {
    CMemFile file;
    {
        // The archive lives in its own scope and is closed before the length is read, so its
        // buffered bytes reach the file first.
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    const UINT size = (UINT)file.GetLength();
    std::vector<BYTE> bytes(size);
    file.SeekToBegin();
    file.Read(bytes.data(), size);
    return bytes;
}

TEST(ToolbarButton, RecordHasEightFieldsWithoutAWorkspace) {
    KvoGetCommandManager()->ClearAllCmdImages();
    CKvoPToolbarButton button(0x1234, 3, L"A&b");
    button.m_nStyle = TBBS_CHECKBOX;
    const std::vector<BYTE> want = {
        0x34, 0x12, 0,    0, 2,   0, 0,   0, 3,   0, 0, 0,              // id, style, image
        0xFF, 0xFE, 0xFF, 3, 'A', 0, '&', 0, 'b', 0,                    // text
        0,    0,    0,    0, 0,   0, 0,   0, 0,   0, 0, 0, 1, 0, 0, 0,  // user, storage, text, image flags
    };
    EXPECT_EQ(Store(button), want);

    CKvoPToolbarButton loaded;
    // The style is set so the record must overwrite it. Visibility is set TRUE and must stay so,
    // since the record has no visible flag.
    loaded.m_nStyle = 0;
    loaded.m_bVisible = TRUE;
    CMemFile file(const_cast<BYTE*>(want.data()), (UINT)want.size());
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.m_nID, 0x1234u);
    EXPECT_EQ(loaded.m_nStyle, (UINT)TBBS_CHECKBOX);
    EXPECT_EQ(loaded.GetImage(), 3);
    EXPECT_STREQ(loaded.m_strText.GetString(), L"A&b");
    EXPECT_TRUE(loaded.IsVisible()) << "no visible flag in the record";
    // Loading registers the button's image for its command with the command manager.
    EXPECT_EQ(KvoGetCmdImage(0x1234), 3) << "registered with the command manager";

    // A short record is an archive error, not a half-read button.
    CMemFile shortFile(const_cast<BYTE*>(want.data()), 10);
    CArchive shortAr(&shortFile, CArchive::load);
    EXPECT_THROW(
        {
            try {
                loaded.Serialize(shortAr);
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST(ToolbarButton, SizesOfSeparatorsHiddenButtonsAndLabels) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&kvoGlobalData.m_fontRegular);
    // Every measurement below uses a 23x22 image cell.
    const CSize cell(23, 22);

    CKvoPToolbarButton separator;
    // The separator's width comes from m_iImage: 0 and -1 give the default 8, and 12 gives 12. In
    // a vertical layout the 8 becomes the height.
    for (int width : {0, -1}) {
        separator.m_iImage = width;
        EXPECT_EQ(CSize(separator.OnCalculateSize(&dc, cell, TRUE)).cx, 8) << width;
    }
    separator.m_iImage = 12;
    EXPECT_EQ(CSize(separator.OnCalculateSize(&dc, cell, TRUE)).cx, 12);
    EXPECT_EQ(CSize(separator.OnCalculateSize(&dc, cell, FALSE)).cy, 8);

    CKvoPToolbarButton hidden(500, 1, nullptr, FALSE, TRUE);
    hidden.SetVisible(FALSE);
    EXPECT_EQ(CSize(hidden.OnCalculateSize(&dc, cell, TRUE)), CSize(0, 0));

    // "&&a&b" is measured as "&ab", beside an image: + 6.
    CKvoPToolbarButton labelled(501, 1, L"&&a&b", FALSE, TRUE);
    labelled.m_bText = TRUE;
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, L"&ab", 3, &extent);
    EXPECT_EQ(CSize(labelled.OnCalculateSize(&dc, cell, TRUE)), CSize(23 + extent.cx + 6, 22));
    EXPECT_STREQ(CKvoPToolbarButton::StripMnemonics(L"&&a&b").GetString(), L"&ab");
    // Without an image the label alone makes the width (+ 9).
    CKvoPToolbarButton textOnly(502, -1, L"ab", FALSE, TRUE);
    ::GetTextExtentPoint32W(dc, L"ab", 2, &extent);
    EXPECT_TRUE(textOnly.m_bText) << "no image: the text is shown";
    // With image -1 the text flag is set automatically, and the width is the text width plus 9.
    EXPECT_EQ(CSize(textOnly.OnCalculateSize(&dc, cell, TRUE)).cx, extent.cx + 9);
    dc.SelectObject(old);
}

TEST(ToolbarButton, MissingImagesComeFromTheCommandManagerOfEitherKind) {
    CKvoPCommandManager* m = KvoGetCommandManager();
    m->ClearAllCmdImages();
    m->SetCmdImage(700, 5, TRUE);   // only a user image
    m->SetCmdImage(701, 6, FALSE);  // only a standard image
    CKvoPToolbarButton standard(700, -1);
    // A button made with image -1 takes the command manager's image: only a user image exists
    // here, so the button becomes a user button with image 5.
    EXPECT_TRUE(standard.m_bUserButton) << "switched to the command's user image";
    EXPECT_EQ(standard.GetImage(), 5);
    CKvoPToolbarButton user(701, -1, nullptr, TRUE);
    // For a user button only the standard image exists, so it turns into a standard button with
    // image 6.
    EXPECT_FALSE(user.m_bUserButton);
    EXPECT_EQ(user.GetImage(), 6);
    CKvoPToolbarButton none(702, -1);
    // With no image anywhere the button falls back to text only.
    EXPECT_FALSE(none.m_bImage);
    EXPECT_TRUE(none.m_bText);

    CKvoPToolbarButton copy;
    // CopyFrom carries over the id and image, and CompareWith then reports the two buttons equal.
    copy.CopyFrom(standard);
    EXPECT_EQ(copy.m_nID, 700u);
    EXPECT_EQ(copy.GetImage(), 5);
    EXPECT_TRUE(copy.CompareWith(standard));
    m->ClearAllCmdImages();

    struct Case {
        UINT id;
        BOOL editable;
    } cases[] = {{0xE110, FALSE}, {0xE11F, FALSE}, {0xF000, FALSE}, {0xF1EF, FALSE}, {0xE210, FALSE},
                 {0xFF00, FALSE}, {0xE10F, TRUE},  {0xF1F0, TRUE},  {100, TRUE}};
    for (const auto& t : cases) {
        CKvoPToolbarButton b(t.id, 0, nullptr, FALSE, TRUE);
        EXPECT_EQ(b.IsEditable(), t.editable) << std::hex << t.id;
    }
}

TEST(ToolbarButton, DraggedButtonsTravelAsTheirClassAndRecord) {
    wchar_t name[128] = {};
    ASSERT_GT(::GetClipboardFormatNameW(KvoGetButtonClipboardFormat(), name, 128), 0);
    wchar_t want[64];
    // The format name is a fixed prefix plus the module handle in hex, printed at full pointer
    // width so that a 64-bit handle is not cut short.
    swprintf(want, 64, L"KvoToolbarButton%llx", (unsigned long long)(UINT_PTR)::GetModuleHandleW(nullptr));
    EXPECT_STREQ(name, want) << "the module instance at full width";

    CKvoPToolbarButton button(800, 2, L"Save", FALSE, TRUE);
    // Round trip: the rebuilt button keeps its runtime class, id and text; the test then owns both
    // the block and the button.
    HGLOBAL block = KvoSaveButtonToGlobal(button);
    ASSERT_NE(block, nullptr);
    CKvoPToolbarButton* back = KvoCreateButtonFromGlobal(block);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRuntimeClass(), RUNTIME_CLASS(CKvoPToolbarButton));
    EXPECT_EQ(back->m_nID, 800u);
    EXPECT_STREQ(back->m_strText.GetString(), L"Save");
    delete back;
    ::GlobalFree(block);

    // A 3-byte block cannot hold a button record, so no button is created.
    HGLOBAL junk = ::GlobalAlloc(GMEM_MOVEABLE, 3);
    EXPECT_EQ(KvoCreateButtonFromGlobal(junk), nullptr) << "a damaged block";
    ::GlobalFree(junk);
    KvoGetCommandManager()->ClearAllCmdImages();
}

TEST(ToolbarButton, PaintsItsImageBorderAndDisabledLook) {
    const COLORREF red = RGB(255, 0, 0);
    CKvoPToolBarImages images;
    // A 16x15 32-bit bitmap filled solid red becomes the list's only image, index 0.
    HBITMAP hbmp = ::CreateBitmap(16, 15, 1, 32, nullptr);
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, hbmp);
        HBRUSH br = ::CreateSolidBrush(red);
        RECT r = {0, 0, 16, 15};
        ::FillRect(dc, &r, br);
        ::DeleteObject(br);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    images.AddImage(hbmp, FALSE);
    ::DeleteObject(hbmp);

    CKvoPToolbarButton button(900, 0, nullptr, FALSE, TRUE);
    const CRect rect(0, 0, 23, 22);
    const COLORREF face = kvoGlobalData.m_clrBarFace;
    struct Case {
        const char* name;
        UINT style;
        BOOL highlight;
        bool imageRed;
        bool border;
    } cases[] = {
        {"normal", 0, FALSE, true, false},
        {"hot", 0, TRUE, true, true},
        {"checked", TBBS_CHECKED, FALSE, true, true},
        {"disabled", TBBS_DISABLED, FALSE, false, false},
    };
    for (const auto& t : cases) {
        DibCanvas canvas(23, 22, face);
        button.m_nStyle = t.style;
        CKvoPDrawState ds;
        // Each OnDraw call is bracketed by BeginDraw and EndDraw on the same draw state.
        ASSERT_TRUE(images.BeginDraw(ds));
        button.OnDraw(&canvas.dc, rect, &images, TRUE, FALSE, t.highlight);
        images.EndDraw(ds);
        // The checked style draws the pressed look, with the image shifted one pixel right and
        // down, so the sample point moves with it.
        const int dx = (t.style & TBBS_CHECKED) ? 1 : 0;  // pressed look offsets the image
        EXPECT_EQ(canvas.At(11 + dx, 11 + dx) == red, t.imageRed) << t.name;
        // A border exists if column 0 differs from column 2 or from the bar face colour.
        EXPECT_EQ(canvas.At(0, 10) != canvas.At(2, 10) || canvas.At(0, 10) != face, t.border) << t.name;
    }
}

}  // namespace
