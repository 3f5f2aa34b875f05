// The animation's full-screen play dialog of the English language module, driven through
// its buttons, slider and edits while the player plays a test-made animation.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/res/DialogIds.h"
#include "control/widgets/FlcPlayDlg.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/FlcFiles.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/control/widgets/EnglishDialogTest.h"
#include "tests/control/widgets/PlayerDialogLayout.h"

using namespace dialogdriver;

namespace {

class FlcPlayDlgTest : public EnglishDialogTest {
protected:
    void SetUp() override {
        // A five-frame, 13 x 9 animation is written fresh for each test into the fixture's folder.
        m_path = m_folder / L"anim.flc";
        ASSERT_TRUE(
            picfiles::WriteFile(m_path, flcfiles::Encode(flcfiles::MakeFrames(5, 13, 9, false, 3), 13, 9, false, 40)));
    }

    picfiles::Folder m_folder;
    std::wstring m_path;
};

// Typing a number and leaving the edit.
void Enter(HWND dialog, int id, const wchar_t* text) {
    // After typing, EN_KILLFOCUS is sent by hand, because the dialog only applies an edit's value
    // when the edit loses focus.
    Type(dialog, id, text);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)::GetDlgItem(dialog, id));
}

LRESULT Slider(HWND dialog, UINT message) {
    // Both parameters are 0, which suits the TBM_GET messages that read the slider.
    return ::SendDlgItemMessageW(dialog, IDC_FLC_SLIDER, message, 0, 0);
}

}  // namespace

TEST_F(FlcPlayDlgTest, TheDialogPlaysTheRangeAndFollowsItsControls) {
    CFlcPlayDlg dialog;
    dialog.m_path = m_path.c_str();
    // m_start and m_end count from 0, so a start of 1 is shown as "2"; the end is shown as given,
    // "4", and the current frame 1 as "2".
    dialog.m_start = 1;
    dialog.m_end = 4;
    CFlcPlayerWnd& player = dialog.GetPlayer();
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        HWND preview = ExpectFullScreenPlayer(d, IDC_FLC_PREVIEW);
        CRect client;
        ::GetClientRect(d, &client);
        const CRect ret = PlaceIn(::GetDlgItem(d, IDOK), d);
        EXPECT_LT(client.right - ret.right, 20) << "Return at the bottom right";
        EXPECT_LT(client.bottom - ret.bottom, 30);

        EXPECT_TRUE(player.IsPlaying()) << "playing starts at once";
        EXPECT_EQ(ItemText(d, IDC_FLC_DURATION), L"5");
        EXPECT_EQ(ItemText(d, IDC_FLC_START), L"2");
        EXPECT_EQ(ItemText(d, IDC_FLC_END_FRAME), L"4");
        EXPECT_EQ(ItemText(d, IDC_FLC_CURRENT), L"2");
        EXPECT_EQ(Slider(d, TBM_GETRANGEMIN), 1);
        // Right after opening, the slider's maximum is m_end itself (4); after an End edit it
        // becomes end - 1, as checked below.
        EXPECT_EQ(Slider(d, TBM_GETRANGEMAX), 4) << "the end frame itself right after opening";
        EXPECT_EQ(::IsDlgButtonChecked(d, IDC_FLC_ORIGINAL), (UINT)BST_CHECKED);

        Enter(d, IDC_FLC_START, L"2");
        Enter(d, IDC_FLC_END_FRAME, L"4");
        // Entering the values the edits already show must not stop playback.
        EXPECT_TRUE(player.IsPlaying()) << "the values shown change nothing";

        Click(d, IDC_FLC_END);
        EXPECT_FALSE(player.IsPlaying());
        // End stops the player at frame end - 1 = 3, shown as "4" and placed at slider position 3.
        EXPECT_EQ(player.GetCurrent(), 3) << "the last frame is end - 1";
        EXPECT_EQ(ItemText(d, IDC_FLC_CURRENT), L"4");
        EXPECT_EQ(Slider(d, TBM_GETPOS), 3);

        Enter(d, IDC_FLC_END_FRAME, L"0");
        // An end of 0 restores all five frames, so the end becomes 5 and the slider's maximum 5 -
        // 1 = 4.
        EXPECT_EQ(player.GetEnd(), 5);
        EXPECT_EQ(ItemText(d, IDC_FLC_END_FRAME), L"5") << "0 restores the whole file";
        EXPECT_EQ(Slider(d, TBM_GETRANGEMAX), 4) << "after an End edit the maximum is end - 1";
        Enter(d, IDC_FLC_START, L"6");
        // A start of "6" is index 5, which equals the end, so it is rejected and the old start
        // stays.
        EXPECT_EQ(ItemText(d, IDC_FLC_START), L"2") << "a start at the end keeps the old one";
        Enter(d, IDC_FLC_START, L"3");
        EXPECT_EQ(player.GetStart(), 2);
        EXPECT_EQ(Slider(d, TBM_GETRANGEMIN), 2);

        // Play runs to the end of the range and rewinds; Play again starts at the start.
        Click(d, IDC_FLC_PLAY);
        // At most five ticks drive the player through frames 2 to 4 until it stops; the loop ends
        // early once it does.
        for (int tick = 0; tick < 5 && player.IsPlaying(); ++tick) player.SendMessage(WM_TIMER, 1);
        EXPECT_FALSE(player.IsPlaying());
        ::SendMessageW(d, WM_TIMER, 1, 0);
        // The dialog's own timer reads the player and shows the rewound start, index 2, as "3".
        EXPECT_EQ(ItemText(d, IDC_FLC_CURRENT), L"3") << "the dialog's timer follows the rewind";
        Click(d, IDC_FLC_PLAY);
        EXPECT_TRUE(player.IsPlaying());
        player.SendMessage(WM_TIMER, 1);
        // Play again starts at the start, 2, and one tick moves it to 3.
        EXPECT_EQ(player.GetCurrent(), 3);

        // The slider moves the player; the two sizes place it in the preview.
        ::SendDlgItemMessageW(d, IDC_FLC_SLIDER, TBM_SETPOS, TRUE, 4);
        ::SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 4), (LPARAM)::GetDlgItem(d, IDC_FLC_SLIDER));
        // A thumb position from the slider stops playback and jumps to frame 4.
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.GetCurrent(), 4);
        CRect area;
        ::GetClientRect(preview, &area);
        Click(d, IDC_FLC_ENLARGE);
        // The expected places come from the player's own placement helpers, for the 13 x 9 frame
        // and the preview's client area.
        EXPECT_EQ(PlaceIn(player.m_hWnd, preview), CFlcPlayerWnd::StretchPlace(13, 9, 0, 0, area.right, area.bottom));
        Click(d, IDC_FLC_ORIGINAL);
        EXPECT_EQ(PlaceIn(player.m_hWnd, preview), CFlcPlayerWnd::NativePlace(13, 9, 0, 0, area.right, area.bottom));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The player window is a child of the dialog and is gone once DoModal returns.
    EXPECT_EQ(player.m_hWnd, nullptr) << "the player goes with the dialog";
}

TEST_F(FlcPlayDlgTest, AFileThatCannotBeOpenedLeavesAnEmptyPreview) {
    CFlcPlayDlg dialog;
    dialog.m_path = (m_folder / L"missing.flc").c_str();
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        // A file that cannot be opened leaves the player in state 0 and the duration empty; the
        // clicks and timer tick that follow must still let the dialog close with IDOK.
        EXPECT_EQ(dialog.GetPlayer().GetState(), 0);
        EXPECT_EQ(ItemText(d, IDC_FLC_DURATION), L"");
        Click(d, IDC_FLC_PLAY);
        ::SendMessageW(d, WM_TIMER, 1, 0);
        Click(d, IDC_FLC_END);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}
