// The formatting and insert commands of real document frames in a real control window.
// Formatting is enabled while text is edited, toggles bold, italic and the underline kinds of
// the typed text, sets alignment and line spacing with their marks following the caret, one
// undo step each, and is disabled on a presentation page with nothing selected; Font applies
// what the Font Select dialog returns after OK and nothing after Cancel. Insert places
// a picture from the open dialog at once (a file that is no picture silently not) and makes a
// table or a text box the object the next drag places, the later replacing the earlier.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/control/shell/ControlWindowTest.h"
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/base/ControlCodes.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "tests/control/shell/DialogDriver.h"

using namespace controltest;

namespace {

class FrameFormatTest : public ControlWindowTest {
protected:
    CEditState* State() { return Page()->GetEditState(); }
    void Type(const wchar_t* text) {
        CWnd* canvas = m_frame->GetDocument()->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        for (const wchar_t* c = text; *c; ++c) canvas->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
};

}  // namespace

TEST_F(FrameFormatTest, CharacterCommandsToggleTheFormatAtTheCaret) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"abc");
    ASSERT_TRUE(Page()->IsEditingText());
    ASSERT_TRUE(Update(ID_FORMAT_BOLD).enabled);
    EXPECT_EQ(Update(ID_FORMAT_BOLD).checked, 0);

    Command(ID_FORMAT_BOLD);
    EXPECT_NE(State()->charFormat.bold, 0);
    EXPECT_EQ(Update(ID_FORMAT_BOLD).checked, 1);
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(State()->charFormat.bold, 0) << "a second Bold takes it away";

    Command(ID_FORMAT_ITALIC);
    EXPECT_NE(State()->charFormat.italic, 0);
    EXPECT_EQ(Update(ID_FORMAT_ITALIC).checked, 1);

    // The underline kinds: a kind toggles itself and replaces another; the toolbar button
    // sets a single line where there is none and removes any.
    struct Step {
        UINT command;
        uint8_t after;
    } steps[] = {{ID_FORMAT_UNDERLINE_SINGLE, 1}, {ID_FORMAT_UNDERLINE_DOUBLE, 2}, {ID_FORMAT_UNDERLINE_DOUBLE, 0},
                 {ID_FORMAT_UNDERLINE, 1},        {ID_FORMAT_UNDERLINE_DOT, 3},    {ID_FORMAT_UNDERLINE, 0}};
    for (const Step& s : steps) {
        Command(s.command);
        EXPECT_EQ(State()->charFormat.underline, s.after) << s.command;
        EXPECT_EQ(Update(ID_FORMAT_UNDERLINE).checked, s.after ? 1 : 0) << s.command;
    }
    EXPECT_EQ(Update(ID_FORMAT_UNDERLINE_DOT).checked, 0);
}

TEST_F(FrameFormatTest, ParagraphCommandsSetAlignmentAndSpacingAsOneUndoStepEach) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"A paragraph");
    struct Case {
        UINT command;
        uint8_t alignment;
    } cases[] = {{ID_FORMAT_ALIGN_CENTER, 3},
                 {ID_FORMAT_ALIGN_RIGHT, 2},
                 {ID_FORMAT_ALIGN_JUSTIFY, 4},
                 {ID_FORMAT_ALIGN_LEFT, 1}};
    for (const Case& c : cases) {
        Command(c.command);
        EXPECT_EQ(State()->paraFormat.alignment, c.alignment) << c.command;
        for (const Case& other : cases)
            EXPECT_EQ(Update(other.command).checked, other.command == c.command ? 1 : 0) << c.command;
    }

    Command(ID_FORMAT_SPACE_1_5);
    EXPECT_EQ(State()->paraFormat.lineSpacing, 5);
    EXPECT_EQ(Update(ID_FORMAT_SPACE_1_5).checked, 1);
    EXPECT_EQ(Update(ID_FORMAT_SPACE_SINGLE).checked, 0);

    Command(ID_EDIT_UNDO);
    EXPECT_NE(State()->paraFormat.lineSpacing, 5) << "undo takes the spacing back";
    EXPECT_EQ(State()->paraFormat.alignment, 1) << "and only the spacing";
}

TEST_F(FrameFormatTest, WithoutEditedTextTheCommandsAreDisabled) {
    Open(ID_FILE_NEW_PRESENTATION);
    ASSERT_FALSE(Page()->IsEditingText());
    for (UINT id :
         {ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_UNDERLINE_DOUBLE, ID_FORMAT_ALIGN_CENTER,
          ID_FORMAT_SPACE_SINGLE, ID_FORMAT_TEXT_COLOR_PICK, ID_FORMAT_VALIGN_TOP, ID_FORMAT_LEFT_INDENT_INC})
        EXPECT_FALSE(Update(id).enabled) << id;
    const uint8_t before = State()->charFormat.bold;
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(State()->charFormat.bold, before) << "a command that is off changes nothing";
}

TEST_F(FrameFormatTest, InsertPictureTakesTheChosenFileAndPassesOverOthersSilently) {
    Open(ID_FILE_NEW_PRESENTATION);
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const CString good = CString(folder) + L"tavlix_insert_good.bmp";
    const CString bad = CString(folder) + L"tavlix_insert_bad.png";
    {
        CMemDC dc(40, 30, RGB(200, 30, 40));
        ASSERT_TRUE(CPictureWriter::SaveBitmap(dc.GetBitmap(), good));
        FILE* out = _wfopen(bad, L"wb");
        ASSERT_NE(out, nullptr);
        std::fputs("\x89PNG not a picture", out);
        std::fclose(out);
    }
    CBoardElementList* objects = Page()->GetObjectList();
    struct Case {
        const wchar_t* path;  // null: the dialog is cancelled
        int added;
    } cases[] = {{nullptr, 0}, {bad, 0}, {good, 1}};
    for (const Case& c : cases) {
        const int before = objects->GetCount();
        m_paths->openPath = [&](CString& chosen) {
            if (!c.path) return false;
            chosen = c.path;
            return true;
        };
        Command(ID_INSERT_PICTURE);
        EXPECT_EQ(objects->GetCount() - before, c.added) << (c.path ? c.path : L"cancelled");
    }
    EXPECT_EQ(m_boxes, 0) << "no message for a file that is no picture";
    ASSERT_EQ(objects->GetCount(), 1);
    EXPECT_TRUE(objects->GetElement(0)->selected) << "the new picture is selected";
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(objects->GetCount(), 0) << "one undo step takes the picture away";
    ::DeleteFileW(good);
    ::DeleteFileW(bad);
}

// A teacher places a table with Insert Table and a drag, then inserts a picture with the
// caret in one of its cells or in the text below it: the picture goes below the table
// (and the caret's line), never over it.
TEST_F(FrameFormatTest, APictureInsertedNearATableLandsBelowItAtTheCaret) {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const CString picture = CString(folder) + L"tavlix_insert_near_table.bmp";
    {
        CMemDC dc(60, 40, RGB(30, 160, 40));
        ASSERT_TRUE(CPictureWriter::SaveBitmap(dc.GetBitmap(), picture));
    }
    m_paths->openPath = [&](CString& chosen) {
        chosen = picture;
        return true;
    };
    enum Caret { kTyped, kClickedCell, kClickedBelow };
    for (Caret caret : {kTyped, kClickedCell, kClickedBelow}) {
        const bool inCell = caret != kClickedBelow;
        SCOPED_TRACE(caret == kTyped ? "typed into the new table"
                     : inCell        ? "a cell clicked"
                                     : "the text below clicked");
        Open(ID_FILE_NEW_DOCUMENT);
        Type(L"one\rtwo\rthree\rfour\rfive\rsix\rseven\reight\rnine\rten\releven\rtwelve");
        Command(ID_INSERT_TABLE);
        CWnd* canvas = m_frame->GetDocument()->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        // The drag that places the table: its moves and release wait in the queue for the
        // pointer loop the press starts.
        canvas->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(260, 80));
        canvas->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(320, 120));
        canvas->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(320, 120));
        canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 40));
        Pump();
        CBoardElementList* objects = Page()->GetObjectList();
        CBoardElement* table = nullptr;
        for (int i = 0; i < objects->GetCount(); ++i)
            if (objects->GetElement(i)->m_kind == kKindTable) table = objects->GetElement(i);
        ASSERT_NE(table, nullptr) << "the drag placed a table";
        CRect tableBounds;
        table->GetBoundRect(tableBounds);
        if (caret == kClickedCell) {
            // Away from the table first, then into its first cell.
            canvas->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 330));
            canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 330));
            Pump();
            canvas->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 48));
            canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 48));
            Pump();
        }
        if (inCell) {
            Type(L"x");
        } else {
            // A click on the text well below the table puts the caret there.
            canvas->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 330));
            canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 330));
            Pump();
            ASSERT_TRUE(Page()->IsEditingText());
        }
        const int caretLineBottom = Page()->GetCaretLineBottom();
        const int before = objects->GetCount();
        Command(ID_INSERT_PICTURE);
        ASSERT_EQ(objects->GetCount(), before + 1);
        CBoardElement* inserted = objects->GetElement(objects->GetCount() - 1);
        ASSERT_EQ(inserted->m_kind, kKindPicture);
        CRect bounds;
        inserted->GetBoundRect(bounds);
        EXPECT_GE(bounds.top, tableBounds.bottom) << "below the table, not over it";
        if (!inCell) EXPECT_GE(bounds.top, caretLineBottom) << "below the caret's line";
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
    }
    ::DeleteFileW(picture);
}

TEST_F(FrameFormatTest, OpenDialogsOfferEveryFileTypeTheyRead) {
    Open(ID_FILE_NEW_PRESENTATION);
    m_paths->openPath = [](CString&) { return false; };
    const std::vector<std::wstring> pictures = {L"*.bmp;*.gif;*.emf;*.wmf;*.jpg;*.tif;*.tga;*.pcx;*.png",
                                                L"*.bmp",
                                                L"*.gif",
                                                L"*.jpg",
                                                L"*.tif",
                                                L"*.tga",
                                                L"*.pcx",
                                                L"*.png",
                                                L"*.emf",
                                                L"*.wmf"};
    const struct {
        UINT command;
        bool toControl;
        std::vector<std::wstring> patterns;
    } cases[] = {
        {ID_FILE_OPEN, false, {L"*.qiv;*.doc;*.rtf;*.txt;*.ppt", L"*.qiv", L"*.doc;*.rtf", L"*.txt", L"*.ppt"}},
        {ID_WHITEBOARD_IMAGE_PAGE, true, pictures},
        {ID_INSERT_PICTURE, false, pictures},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        m_paths->lastOpenFilter.clear();
        if (c.toControl)
            m_ctrl->SendMessage(WM_COMMAND, c.command, 0);
        else
            Command(c.command);
        Pump();
        std::vector<std::wstring> patterns;
        for (size_t i = 1; i < m_paths->lastOpenFilter.size(); i += 2) patterns.push_back(m_paths->lastOpenFilter[i]);
        EXPECT_EQ(patterns, c.patterns);
        EXPECT_EQ(m_paths->lastOpenFilter.size() % 2, 0u) << "labels and patterns in pairs";
    }
}

TEST_F(FrameFormatTest, TableAndTextBoxWaitForTheDragAndTheLaterReplacesTheEarlier) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"text");
    Command(ID_INSERT_TABLE);
    EXPECT_TRUE(State()->IsPendingKind(kKindTable));
    EXPECT_EQ(Update(ID_INSERT_TABLE).checked, 1);
    EXPECT_EQ(Update(ID_INSERT_TEXT_BOX).checked, 0);

    Command(ID_INSERT_TEXT_BOX);
    EXPECT_TRUE(State()->IsPendingKind(kKindTextBox));
    EXPECT_FALSE(State()->IsPendingKind(kKindTable)) << "the table waits no more";
    EXPECT_EQ(Update(ID_INSERT_TABLE).checked, 0);
    EXPECT_EQ(Update(ID_INSERT_TEXT_BOX).checked, 1);
    EXPECT_TRUE(Update(ID_INSERT_TEXT_BOX).enabled);
    EXPECT_TRUE(Page()->IsEditingText()) << "the caret stays in the word page's text";
}

TEST_F(FrameFormatTest, FontAppliesTheChosenFormatAtTheCaretAsOneUndoStep) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"abc");
    ASSERT_TRUE(Update(ID_FORMAT_FONT).enabled);
    const CCharFormat before = State()->charFormat;

    CString chosenFace;
    BOOL freeDuring = TRUE;
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        freeDuring = m_ctrl->IsDialogFree();
        wchar_t face[LF_FACESIZE] = {};
        // A face other than the current one, 24 points and bold.
        HWND faces = ::GetDlgItem(dialog, IDC_FONT_FACE);
        const LRESULT count = ::SendMessageW(faces, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count && chosenFace.IsEmpty(); ++i) {
            ::SendMessageW(faces, CB_GETLBTEXT, (WPARAM)i, (LPARAM)face);
            if (before.face.CompareNoCase(face) == 0) continue;
            chosenFace = face;
            ::SendMessageW(faces, CB_SETCURSEL, (WPARAM)i, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACE, CBN_SELCHANGE), (LPARAM)faces);
        }
        HWND sizes = ::GetDlgItem(dialog, IDC_FONT_SIZE);
        ::SendMessageW(sizes, CB_SETCURSEL, ::SendMessageW(sizes, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)L"24"), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_SELCHANGE), (LPARAM)sizes);
        dialogdriver::Click(dialog, IDC_FONT_BOLD);
        dialogdriver::Click(dialog, IDOK);
    });
    Command(ID_FORMAT_FONT);
    AfxSetDialogHook(nullptr);
    EXPECT_FALSE(freeDuring) << "the control is told a dialog runs";
    EXPECT_TRUE(m_ctrl->IsDialogFree());
    EXPECT_TRUE(m_frame->IsRefreshTimerRunning());
    ASSERT_FALSE(chosenFace.IsEmpty());
    EXPECT_EQ(State()->charFormat.face, chosenFace);
    EXPECT_EQ(State()->charFormat.size, 480);
    EXPECT_EQ(State()->charFormat.bold, 1);
    EXPECT_EQ(State()->charFormat.underline, before.underline);

    // Cancel changes nothing.
    AfxSetDialogHook([&](CDialog& d) {
        dialogdriver::Click(d.GetSafeHwnd(), IDC_FONT_ITALIC);
        dialogdriver::Click(d.GetSafeHwnd(), IDCANCEL);
    });
    Command(ID_FORMAT_FONT);
    AfxSetDialogHook(nullptr);
    EXPECT_EQ(State()->charFormat.italic, 0);
    EXPECT_EQ(State()->charFormat.face, chosenFace);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(State()->charFormat.face, before.face) << "one undo step takes all of it back";
    EXPECT_EQ(State()->charFormat.size, before.size);
    EXPECT_EQ(State()->charFormat.bold, before.bold);
}

TEST_F(FrameFormatTest, FontIsDisabledAndOpensNothingWithoutEditedText) {
    Open(ID_FILE_NEW_PRESENTATION);
    ASSERT_FALSE(Page()->IsEditingText());
    EXPECT_FALSE(Update(ID_FORMAT_FONT).enabled);
    bool opened = false;
    AfxSetDialogHook([&](CDialog& d) {
        opened = true;
        dialogdriver::Click(d.GetSafeHwnd(), IDCANCEL);
    });
    Command(ID_FORMAT_FONT);
    AfxSetDialogHook(nullptr);
    EXPECT_FALSE(opened);
}

TEST_F(FrameFormatTest, FontShowsSimSunUnderItsChineseNameOnAChineseSystem) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"abc");
    struct Case {
        LANGID language;
        const wchar_t* face;
        const wchar_t* offered;
    } cases[] = {{MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"simsun", L"\u5B8B\u4F53"},
                 {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"Arial", L"Arial"},
                 {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"SimSun", L"SimSun"}};
    for (const Case& c : cases) {
        OverrideSystemLanguage(c.language);
        State()->charFormat.face = c.face;
        // OK without a choice hands the offered face to the text.
        AfxSetDialogHook([&](CDialog& d) { dialogdriver::Click(d.GetSafeHwnd(), IDOK); });
        Command(ID_FORMAT_FONT);
        AfxSetDialogHook(nullptr);
        EXPECT_EQ(State()->charFormat.face, CString(c.offered)) << c.face;
    }
    OverrideSystemLanguage(0);
}

TEST_F(FrameFormatTest, FontStartsFromTheSelectionAndAFaceAloneKeepsBoldAndItalic) {
    Open(ID_FILE_NEW_DOCUMENT);
    for (wchar_t c : std::wstring(L"abc")) m_ctrl->SendMessage(WM_CHAR, c, 0);  // typed as the control gets keys
    Page()->OnKeyHome(false);
    Page()->OnKeyEnd(true);
    Command(ID_FORMAT_BOLD);
    Command(ID_FORMAT_ITALIC);
    // Away and back: the selection is made again from its keys.
    Page()->OnKeyEnd(false);
    Page()->OnKeyHome(false);
    Page()->OnKeyEnd(true);
    ASSERT_TRUE(Page()->HasSelection());
    ASSERT_EQ(Page()->GetAt(0)->format.bold, 1) << (LPCWSTR)Page()->GetText(0, Page()->GetCount() - 1);
    const CString faceBefore = Page()->GetAt(0)->format.face;

    bool boldShown = false, italicShown = false, faceListed = false;
    CString shownFace, chosenFace;
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        boldShown = ::IsDlgButtonChecked(dialog, IDC_FONT_BOLD) == BST_CHECKED;
        italicShown = ::IsDlgButtonChecked(dialog, IDC_FONT_ITALIC) == BST_CHECKED;
        HWND faces = ::GetDlgItem(dialog, IDC_FONT_FACE);
        wchar_t face[LF_FACESIZE] = {};
        // A face the machine lacks has no entry to show.
        faceListed = ::SendMessageW(faces, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCWSTR)faceBefore) != CB_ERR;
        ::SendMessageW(faces, CB_GETLBTEXT, ::SendMessageW(faces, CB_GETCURSEL, 0, 0), (LPARAM)face);
        shownFace = face;
        const LRESULT count = ::SendMessageW(faces, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count && chosenFace.IsEmpty(); ++i) {
            ::SendMessageW(faces, CB_GETLBTEXT, (WPARAM)i, (LPARAM)face);
            if (faceBefore.CompareNoCase(face) == 0) continue;
            chosenFace = face;
            ::SendMessageW(faces, CB_SETCURSEL, (WPARAM)i, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACE, CBN_SELCHANGE), (LPARAM)faces);
        }
        dialogdriver::Click(dialog, IDOK);
    });
    Command(ID_FORMAT_FONT);
    AfxSetDialogHook(nullptr);
    EXPECT_TRUE(boldShown);
    EXPECT_TRUE(italicShown);
    if (faceListed) {
        EXPECT_EQ(shownFace.CompareNoCase(faceBefore), 0) << "the selection's face";
    }
    ASSERT_FALSE(chosenFace.IsEmpty());
    for (int i = 0; i < 3; ++i) {
        const CCharFormat& format = Page()->GetAt(i)->format;
        EXPECT_EQ(format.face, chosenFace) << i;
        EXPECT_EQ(format.bold, 1) << i;
        EXPECT_EQ(format.italic, 1) << i;
    }
}

// The frame's map holds one range a family. An id inside a range that no command of the
// family has is greyed in menus and toolbars, as an id without a handler was; a command
// without an update rule leaves its state to the routing after the frame and is enabled
// because the frame runs it.
TEST_F(FrameFormatTest, IdsBetweenAFamilysCommandsAreGreyedAndCommandsWithoutARuleAreEnabled) {
    Open(ID_FILE_NEW_DOCUMENT);
    // A menu item updated as the menu bar and the toolbars update theirs.
    class CMenuItemUI : public CCmdUI {
    public:
        void Enable(BOOL bOn) override {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
        BOOL enabled = -1;
    };
    const struct {
        UINT id;
        bool command;
    } cases[] = {
        {ID_FILE_NEW_PRESENTATION + 4, false},  // between the new and the export commands
        {ID_WHITEBOARD_NEW_PAGE, false},        // the control's own command
        {ID_EDIT_REPLACE + 1, false},           // between replace and undo
        {ID_FORMAT_INDENT_INCREASE, false},
        {ID_LINE_STYLE_BASE, false},
        {ID_OBJECT_LINE_CAP + 1, false},
        {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},
        {ID_INSERT_PICTURE, true},
        {ID_LINE_STYLE_FIRST, true},
        {ID_TEXT_BORDER_LAST, true},
        {ID_VERTEX_SMOOTH, true},
        {ID_PAGE_RENAME, true},
        {ID_HELP_HOW_TO_USE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        CMenuItemUI item;
        item.m_nID = c.id;
        const BOOL handled = item.DoUpdate(m_frame, TRUE);
        EXPECT_EQ(item.enabled, c.command ? TRUE : FALSE);
        if (c.command) {
            EXPECT_FALSE(handled) << "no update rule of the frame's own";
        }
    }
    // An id between the commands runs nothing.
    const int boxes = m_boxes;
    Command(ID_EDIT_REPLACE + 1);
    EXPECT_EQ(m_boxes, boxes);
    EXPECT_FALSE(m_frame->GetDocument()->IsModified());
}
