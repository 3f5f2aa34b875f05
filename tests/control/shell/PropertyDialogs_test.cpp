// The Graph Mark dialog and the word document's Drawing and Table Properties dialogs, run
// modally from the English language module's templates and worked with the messages a
// person's clicks, double-clicks and typing send; and the control's own port opening them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "control/ControlSetup.h"
#include "control/StandardUserPort.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/DialogIds.h"
#include "control/shell/DrawingPropsDlg.h"
#include "control/shell/GraphMarkDlg.h"
#include "tests/control/shell/DialogDriver.h"

using namespace dialogdriver;

namespace {

// The suite binds the US English resource module from the program's directory once, before any
// test, so every dialog below loads its template from it; TearDownTestSuite frees it after the
// last test.
class PropertyDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ASSERT_TRUE returns from the setup when the bind fails, so UseModuleResources runs only
        // once a module is bound.
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
};

// The zero-filled buffer gives an empty string when the window has no text, and a longer caption
// comes back cut to 127 characters.
std::wstring TextOf(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

// A press and release of the left button inside a control, handled by the dialog's loop.
void PressOn(HWND dialog, int id) {
    // Both messages go straight to the control at (5, 5) of its client area; Pump then gives the
    // dialog a turn before the caller reads any state.
    HWND item = ::GetDlgItem(dialog, id);
    ::SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(dialog);
}

// Only the double-click message is sent, with no release and no pump; the tests that use this
// close no dialog themselves, so the dialog has to end its own loop in reply.
void DoubleClickOn(HWND dialog, int id) {
    HWND item = ::GetDlgItem(dialog, id);
    ::SendMessageW(item, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
}

// Which of the four side buttons are pressed, as a string of 0s and 1s.
std::string Pressed(HWND dialog, int first) {
    std::string s;
    // The ids from first to first + 3 must be consecutive; any nonzero check state counts as
    // pressed, so m_side 2 reads "0010".
    for (int k = 0; k < 4; ++k) s += ::SendDlgItemMessageW(dialog, first + k, BM_GETCHECK, 0, 0) ? '1' : '0';
    return s;
}

// The four letter edits, index k matching m_letters[k] and m_defaults[k].
constexpr int kMarks[4] = {IDC_MARK1, IDC_MARK2, IDC_MARK3, IDC_MARK4};

using Letters = std::array<std::wstring, 4>;

// Copies the CStrings into wide strings so the result compares against Letters with EXPECT_EQ and
// prints readably on failure.
Letters LettersOf(const CString letters[4]) {
    Letters out;
    for (int k = 0; k < 4; ++k) out[k] = (const wchar_t*)letters[k];
    return out;
}

}  // namespace

TEST_F(PropertyDialogsTest, GraphMarkEditsTheLettersTheShapeUses) {
    // count goes into m_count, work runs on the open dialog, result names the button that closes
    // it, and letters are the expected m_letters, compared only after OK.
    const struct {
        const char* what;
        int count;
        std::function<void(HWND)> work;
        INT_PTR result;
        Letters letters;
    } cases[] = {
        {"typed into the second edit", 2, [](HWND d) { Type(d, IDC_MARK2, L"R"); }, IDOK, {L"P", L"R", L"x", L""}},
        {"Setup fills all four, the disabled too",
         2,
         [](HWND d) { Click(d, IDC_MARK_SETUP); },
         IDOK,
         {L"A", L"B", L"C", L"D"}},
        {"Clear empties all four", 2, [](HWND d) { Click(d, IDC_MARK_CLEAR); }, IDOK, {L"", L"", L"", L""}},
        {"no letters: OK gives them back unchanged", 0, [](HWND) {}, IDOK, {L"P", L"Q", L"x", L""}},
        {"cancelled", 2, [](HWND d) { Click(d, IDC_MARK_SETUP); }, IDCANCEL, {L"P", L"Q", L"x", L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphMarkDlg dialog;
        // A lower-case letter and an empty one among the starting letters, set against four
        // distinct defaults, show which edits Setup and Clear overwrite.
        const wchar_t* start[4] = {L"P", L"Q", L"x", L""};
        const wchar_t* defaults[4] = {L"A", L"B", L"C", L"D"};
        for (int k = 0; k < 4; ++k) {
            dialog.m_letters[k] = start[k];
            dialog.m_defaults[k] = defaults[k];
        }
        dialog.m_count = c.count;
        std::string enabled;
        Letters shown;
        // The enabled states and texts are read before work runs, so they record the dialog as it
        // opened.
        const INT_PTR result = RunDialog(dialog, [&](HWND d) {
            for (int k = 0; k < 4; ++k) enabled += IsEnabled(d, kMarks[k]) ? '1' : '0';
            for (int k = 0; k < 4; ++k) shown[k] = ItemText(d, kMarks[k]);
            c.work(d);
            Click(d, c.result == IDOK ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(result, c.result);
        // With m_count 2 only the first two edits are enabled; with 0 none are, yet Setup still
        // writes all four.
        EXPECT_EQ(enabled, c.count == 2 ? "1100" : "0000");
        EXPECT_EQ(shown, (Letters{L"P", L"Q", L"x", L""})) << "the edits open with the shape's letters";
        // A cancelled dialog's letters are not compared.
        if (result == IDOK) {
            EXPECT_EQ(LettersOf(dialog.m_letters), c.letters);
        }
    }
}

TEST_F(PropertyDialogsTest, AWrapSideStaysTheOnePressed) {
    // m_side 2 is the third side button.
    CDrawingPropsDlg dialog(L"Picture Properties");
    dialog.m_side = 2;
    std::wstring caption;
    std::string opened, again, moved;
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        caption = TextOf(d);
        opened = Pressed(d, IDC_DRAWING_WRAP_FIRST);
        // Pressing the button that is already pressed must leave it pressed, unlike a plain
        // toggle.
        PressOn(d, IDC_DRAWING_WRAP_FIRST + 2);
        again = Pressed(d, IDC_DRAWING_WRAP_FIRST);
        PressOn(d, IDC_DRAWING_WRAP_FIRST + 1);
        moved = Pressed(d, IDC_DRAWING_WRAP_FIRST);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, L"Picture Properties") << "the caller's caption, not the template's";
    EXPECT_EQ(opened, "0010") << "Right pressed";
    EXPECT_EQ(again, "0010") << "a second press keeps it pressed";
    EXPECT_EQ(moved, "0100");
    // After OK, m_side is the index of the last button pressed, counted from
    // IDC_DRAWING_WRAP_FIRST.
    EXPECT_EQ(dialog.m_side, 1);
}

TEST_F(PropertyDialogsTest, ADoubleClickChoosesTheSideAndClosesWithTheComment) {
    CTablePropsDlg table(L"Table Properties");
    table.m_side = 0;
    table.m_comment = L"old";
    std::wstring shownComment;
    // The callback clicks neither OK nor Cancel: the double-click alone ends the dialog with IDOK,
    // and the comment typed before it is kept.
    EXPECT_EQ(RunDialog(table,
                        [&](HWND d) {
                            shownComment = ItemText(d, IDC_TABLE_COMMENT);
                            Type(d, IDC_TABLE_COMMENT, L"Results");
                            DoubleClickOn(d, IDC_TABLE_WRAP_FIRST + 3);
                        }),
              IDOK);
    EXPECT_EQ(shownComment, L"old");
    EXPECT_EQ(table.m_side, 3);
    EXPECT_EQ(table.m_comment, CString(L"Results"));

    CDrawingPropsDlg drawing(L"Drawing Properties");
    // m_side is left at its default here; the double-click on the fourth button still sets 3.
    EXPECT_EQ(RunDialog(drawing, [&](HWND d) { DoubleClickOn(d, IDC_DRAWING_WRAP_FIRST + 3); }), IDOK);
    EXPECT_EQ(drawing.m_side, 3);
}

TEST_F(PropertyDialogsTest, TheControlsPortChangesNothingOnCancel) {
    CStandardUserPort port;
    const struct {
        const char* what;
        bool ok;
    } cases[] = {{"OK", true}, {"Cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = [&](int sideButton) {
            // sideButton is copied into the hook because the hook runs later, inside the port
            // call, after answer has returned; it types into the comment only when the dialog has
            // that edit.
            AfxSetDialogHook([&, sideButton](CDialog& d) {
                if (::GetDlgItem(d, IDC_TABLE_COMMENT)) Type(d, IDC_TABLE_COMMENT, L"new");
                if (sideButton) PressOn(d, sideButton);
                Click(d, c.ok ? IDOK : IDCANCEL);
            });
        };
        // Starting at 1, the layout differs from both 2 and 3, so an unchanged value after Cancel
        // is told apart from a chosen side.
        uint8_t layout = 1;
        answer(IDC_DRAWING_WRAP_FIRST + 2);
        EXPECT_EQ(port.EditDrawingLayout(L"Drawing Properties", layout), c.ok);
        EXPECT_EQ(layout, c.ok ? 2 : 1);

        layout = 1;
        CString comment = L"old";
        answer(IDC_TABLE_WRAP_FIRST + 3);
        EXPECT_EQ(port.EditTableLayout(L"Table Properties", layout, comment), c.ok);
        EXPECT_EQ(layout, c.ok ? 3 : 1);
        EXPECT_EQ(comment, CString(c.ok ? L"new" : L"old"));

        CString labels[4] = {L"P", L"Q", L"", L""};
        const CString defaults[4] = {L"A", L"B", L"", L""};
        // Setup copies the defaults into the two enabled labels, so after OK they read A and B.
        AfxSetDialogHook([&](CDialog& d) {
            Click(d, IDC_MARK_SETUP);
            Click(d, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(port.EditShapeLabels(labels, defaults, 2), c.ok);
        EXPECT_EQ(labels[0], CString(c.ok ? L"A" : L"P"));
        EXPECT_EQ(labels[1], CString(c.ok ? L"B" : L"Q"));
        // The hook refers to c and to this iteration's locals, so it is cleared before they go out
        // of scope.
        AfxSetDialogHook(nullptr);
    }
}
