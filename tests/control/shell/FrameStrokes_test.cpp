// The stroke dialogs through the frame and the control's port: "Insert Chinese Stroke"
// picks a character, previews its stroke order and sets colours, speed and blinks, and
// makes the animation object; the object's Play opens the full-screen stroke order; the
// "Chinese Character Strokes" dialog picks a character by list or by typing. The strokes
// come from the dictionary the build generates beside the control.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>

#include "control/base/Cp936.h"
#include "control/base/StrokeDict.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/StrokeAnimObject.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/widgets/CharStrokesDlg.h"
#include "control/widgets/InsertStrokeDlg.h"
#include "control/widgets/StrokeOrderDlg.h"
#include "platform/MsgBox.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/shell/ControlWindowTest.h"
#include "tests/control/shell/DialogDriver.h"

using namespace controltest;
using dialogdriver::Click;

namespace {

const wchar_t kYong = L'永';  // five strokes

LRESULT Selected(HWND dialog, int list) {
    return ::SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0);
}

LRESULT SliderEnd(HWND dialog, int slider) {
    return ::SendDlgItemMessageW(dialog, slider, TBM_GETRANGEMAX, 0, 0);
}

// Typing into an edit of the dialog: its text replaced, the edit notifying the change.
void TypeInto(HWND dialog, int id, const wchar_t* text) {
    ::SetWindowTextW(::GetDlgItem(dialog, id), text);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)::GetDlgItem(dialog, id));
}

void Tick(HWND dialog, int times = 1) {
    for (int i = 0; i < times; ++i) ::SendMessageW(dialog, WM_TIMER, CStrokeAnimDlg::kAnimationTimer, 0);
}

// The colours found in a drawing of the dialog's character at its current step, besides
// the background.
std::set<COLORREF> ColoursDrawn(const CStrokeAnimDlg& dialog) {
    DrawCanvas canvas(96, 96, RGB(254, 254, 254));
    dialog.DrawCharacter(canvas.dc(), CRect(0, 0, 96, 96));
    std::set<COLORREF> colours;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) colours.insert(canvas.Pixel(x, y));
    colours.erase(RGB(254, 254, 254));
    return colours;
}

class FrameStrokesTest : public ControlWindowTest {
protected:
    CStrokeAnimObject* Animation() {
        CBoardElementList* objects = Page()->GetObjectList();
        for (int i = objects->GetCount() - 1; i >= 0; --i)
            if (auto* a = dynamic_cast<CStrokeAnimObject*>(objects->GetAt(i))) return a;
        return nullptr;
    }
};

}  // namespace

TEST_F(FrameStrokesTest, InsertDialogPreviewsTheStrokeOrderAndMakesTheAnimation) {
    ASSERT_TRUE(CStrokeDict().IsOpen()) << "the generated dictionary beside the control";
    Open(ID_FILE_NEW_PRESENTATION);
    ASSERT_TRUE(Enabled(ID_INSERT_STROKE_ANIMATION));
    const int yong = StrokeListIndex(kYong);
    ASSERT_GE(yong, 0);

    // Cancel makes nothing.
    AfxSetDialogHook([&](CDialog& d) { Click(d.GetSafeHwnd(), IDCANCEL); });
    Command(ID_INSERT_STROKE_ANIMATION);
    AfxSetDialogHook(nullptr);
    EXPECT_EQ(Animation(), nullptr);

    bool ran = false;
    AfxSetDialogHook([&](CDialog& d) {
        auto* dialog = dynamic_cast<CInsertStrokeDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        ran = true;
        HWND w = d.GetSafeHwnd();
        // Index 0 (0xB0A1), all in the unfinished grey.
        EXPECT_EQ(::SendDlgItemMessageW(w, IDC_STROKE_LIST, LB_GETCOUNT, 0, 0), kStrokeCharacterCount);
        EXPECT_EQ(Selected(w, IDC_STROKE_LIST), 0);
        EXPECT_EQ(StrokeListCharacter(0), DbcsToWideChar(0xB0A1));
        EXPECT_EQ(ColoursDrawn(*dialog), (std::set<COLORREF>{RGB(170, 170, 170)}));

        // Typing picks the character; a Latin letter changes nothing; the last one is there.
        TypeInto(w, IDC_STROKE_CHAR, CString(kYong));
        EXPECT_EQ(Selected(w, IDC_STROKE_LIST), yong);
        EXPECT_EQ(dialog->m_strokes.strokeCount, 5);
        TypeInto(w, IDC_STROKE_CHAR, L"a");
        EXPECT_EQ(Selected(w, IDC_STROKE_LIST), yong);
        TypeInto(w, IDC_STROKE_CHAR, CString(StrokeListCharacter(kStrokeCharacterCount - 1)));
        EXPECT_EQ(Selected(w, IDC_STROKE_LIST), kStrokeCharacterCount - 1);
        TypeInto(w, IDC_STROKE_CHAR, CString(kYong));
        EXPECT_EQ(SliderEnd(w, IDC_STROKE_SLIDER), 7 * 5 + 1);

        // E finishes the character, H takes it back; P plays a step a tick, S pauses.
        Click(w, IDC_STROKE_END);
        EXPECT_EQ(dialog->m_position, 35);
        EXPECT_EQ(ColoursDrawn(*dialog), (std::set<COLORREF>{RGB(85, 0, 0)}));
        Click(w, IDC_STROKE_HOME);
        EXPECT_EQ(dialog->m_position, 0);
        Click(w, IDC_STROKE_PLAY);
        EXPECT_EQ(dialog->m_playing, 1);
        Tick(w);
        EXPECT_EQ(dialog->m_position, 1);
        EXPECT_TRUE(ColoursDrawn(*dialog).count(RGB(255, 85, 0)));
        Tick(w);
        EXPECT_FALSE(ColoursDrawn(*dialog).count(RGB(255, 85, 0)));
        Click(w, IDC_STROKE_PAUSE);
        EXPECT_EQ(dialog->m_playing, 0);
        Tick(w);
        EXPECT_EQ(dialog->m_position, 2);

        // Times 0: a step a stroke; Frequency 9: 111 ms; a value out of range is refused
        // with a message and the last valid one stays.
        TypeInto(w, IDC_STROKE_TIMES, L"0");
        EXPECT_EQ(dialog->m_blinks, 0);
        EXPECT_EQ(dialog->m_position, 0);
        EXPECT_EQ(SliderEnd(w, IDC_STROKE_SLIDER), 6);
        TypeInto(w, IDC_STROKE_FREQUENCY, L"9");
        EXPECT_EQ(dialog->GetPeriod(), 111u);
        int refusals = 0;
        AfxSetMessageBoxHook([&](const CString&, UINT) {
            ++refusals;
            return IDOK;
        });
        TypeInto(w, IDC_STROKE_FREQUENCY, L"0");
        AfxSetMessageBoxHook(nullptr);
        EXPECT_GT(refusals, 0);
        EXPECT_EQ(dialog->m_ticksPerSecond, 9);
        TypeInto(w, IDC_STROKE_FREQUENCY, L"9");
        Click(w, IDOK);
    });
    Command(ID_INSERT_STROKE_ANIMATION);
    AfxSetDialogHook(nullptr);
    ASSERT_TRUE(ran);
    CStrokeAnimObject* animation = Animation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->character, (uint32_t)yong);
    EXPECT_EQ(animation->strokes.strokeCount, 5);
    EXPECT_EQ(animation->flashes, 0u);
    EXPECT_EQ(animation->speed, 9u);
    EXPECT_EQ(animation->doneColour, RGB(85, 0, 0));

    // Play opens the stroke order over the whole screen; it plays from the start, one
    // stroke finished a tick, and the tick after the last step returns to 0 and stops.
    Page()->GetObjectList()->ClearSelection();
    animation->selected = 1;
    ASSERT_TRUE(Enabled(ID_OBJECT_PLAY));
    ran = false;
    AfxSetDialogHook([&](CDialog& d) {
        auto* dialog = dynamic_cast<CStrokeOrderDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        ran = true;
        HWND w = d.GetSafeHwnd();
        CRect r;
        ::GetWindowRect(w, &r);
        const CSize screen = GetScreenSize();
        EXPECT_EQ(r, CRect(0, 0, screen.cx, screen.cy));
        EXPECT_EQ(dialog->m_playing, 1);
        EXPECT_EQ(dialog->GetPeriod(), 111u);
        EXPECT_EQ(SliderEnd(w, IDC_ORDER_SLIDER), 5);
        Tick(w, 5);
        EXPECT_EQ(dialog->m_position, 5);
        EXPECT_EQ(ColoursDrawn(*dialog), (std::set<COLORREF>{RGB(85, 0, 0)}));
        Tick(w);
        EXPECT_EQ(dialog->m_position, 0);
        EXPECT_EQ(dialog->m_playing, 0);
        Click(w, IDOK);
    });
    Command(ID_OBJECT_PLAY);
    AfxSetDialogHook(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(animation->strokes.strokeCount, 5) << "the player changes nothing of the object";
}

TEST_F(FrameStrokesTest, CharacterStrokesDialogPicksByListOrTyping) {
    ASSERT_TRUE(CStrokeDict().IsOpen());
    const struct {
        const wchar_t* typed;  // nullptr: the list's item 100 clicked
        int index;
        bool ok;
    } cases[] = {{L"永", StrokeListIndex(kYong), true}, {nullptr, 100, true}, {L"b", 0, true}, {L"永", 0, false}};
    for (const auto& c : cases) {
        int strokes = -1;
        AfxSetDialogHook([&](CDialog& d) {
            auto* dialog = dynamic_cast<CCharStrokesDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            HWND w = d.GetSafeHwnd();
            EXPECT_EQ(::SendDlgItemMessageW(w, IDC_STROKES_LIST, LB_GETCOUNT, 0, 0), kStrokeCharacterCount);
            if (c.typed) {
                TypeInto(w, IDC_STROKES_CHAR, c.typed);
            } else {
                ::SendDlgItemMessageW(w, IDC_STROKES_LIST, LB_SETCURSEL, c.index, 0);
                ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_STROKES_LIST, LBN_SELCHANGE),
                               (LPARAM)::GetDlgItem(w, IDC_STROKES_LIST));
            }
            strokes = dialog->m_strokes.strokeCount;
            Click(w, c.ok ? IDOK : IDCANCEL);
        });
        int index = -1;
        const bool chosen = GetUserPort().ChooseStrokeCharacter(index);
        AfxSetDialogHook(nullptr);
        EXPECT_EQ(chosen, c.ok) << c.index;
        if (c.ok) EXPECT_EQ(index, c.index);
        if (c.typed && c.typed[0] == kYong) EXPECT_EQ(strokes, 5);
    }
}
