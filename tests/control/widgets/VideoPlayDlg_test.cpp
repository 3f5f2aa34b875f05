// The video's full-screen play dialog of the English language module: with a stand-in
// player control its range, boxes, buttons, slider and the two sizes; without the control
// (as on this machine) an empty area whose controls do nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/res/DialogIds.h"
#include "control/widgets/VideoPlayDlg.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/VideoFiles.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/control/widgets/EnglishDialogTest.h"
#include "tests/control/widgets/PlayerDialogLayout.h"

using namespace dialogdriver;
using videofiles::CFakeVideoHost;

namespace {

// Each test starts with a 16 by 16 AVI clip written as clip.avi into the fixture's folder, and
// m_path holds its full path for the dialog and for checking what the player opened.
class VideoPlayDlgTest : public EnglishDialogTest {
protected:
    void SetUp() override {
        m_path = m_folder / L"clip.avi";
        // ASSERT_TRUE ends the test here if the clip cannot be written, so no dialog runs against
        // a missing file.
        ASSERT_TRUE(picfiles::WriteFile(m_path, videofiles::Avi(16, 16, {RGB(255, 0, 0)})));
    }

    picfiles::Folder m_folder;
    std::wstring m_path;
};

// Sends the message to the dialog's slider with zero parameters and returns its answer. The tests
// use it to read the range bounds and the thumb position.
LRESULT DialogSlider(HWND dialog, UINT message) {
    return ::SendDlgItemMessageW(dialog, IDC_VIDEO_SLIDER, message, 0, 0);
}

}  // namespace

TEST_F(VideoPlayDlgTest, TheDialogPlaysTheRangeAndSeeksByItsControls) {
    // The dialog takes ownership of the fake host, so the raw pointer and the player state are
    // taken first. The test watches the fake through them while the dialog lives, up to the final
    // IsActive check.
    auto owned = std::make_unique<CFakeVideoHost>();
    CFakeVideoHost* host = owned.get();
    videofiles::PlayerState& player = host->state;
    CVideoPlayDlg dialog(std::move(owned));
    dialog.m_path = m_path.c_str();
    // The slider works in whole seconds, so a range of 12.7 to 20.0 gives a slider minimum of 12,
    // a maximum of 20 and a starting position of 12. The time boxes show two decimals instead:
    // 12.70 and 20.00.
    dialog.m_start = 12.7f;
    dialog.m_end = 20.0f;
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        HWND area = ExpectFullScreenPlayer(d, IDC_VIDEO_PREVIEW);
        EXPECT_EQ(ItemText(d, IDC_VIDEO_PREVIEW), L"");

        EXPECT_EQ(DialogSlider(d, TBM_GETRANGEMIN), 12) << "whole seconds";
        EXPECT_EQ(DialogSlider(d, TBM_GETRANGEMAX), 20);
        EXPECT_EQ(DialogSlider(d, TBM_GETPOS), 12);
        // The duration box shows the whole clip's length, 30.00 here, which is longer than the
        // 12.7 to 20 range being played.
        EXPECT_EQ(ItemText(d, IDC_VIDEO_DURATION), L"30.00");
        EXPECT_EQ(ItemText(d, IDC_VIDEO_START), L"12.70");
        EXPECT_EQ(ItemText(d, IDC_VIDEO_CURRENT), L"12.70");
        EXPECT_EQ(ItemText(d, IDC_VIDEO_END_TIME), L"20.00");
        EXPECT_EQ(player.file, m_path);
        EXPECT_TRUE(host->IsPlaying());
        ASSERT_FALSE(player.positionsSet.empty());
        EXPECT_FLOAT_EQ((float)player.positionsSet.back(), 12.7f) << "seeks to the start before playing";
        EXPECT_EQ(::IsDlgButtonChecked(d, IDC_VIDEO_ORIGINAL), (UINT)BST_CHECKED);

        // Original centres the video at its own size, Enlarge fills the area.
        CRect inside;
        ::GetClientRect(area, &inside);
        HWND video = host->GetPlayer()->m_hWnd;
        // The original size is 160 by 120, centred in the area. For an area 1000 by 700, the
        // video's top-left corner lands at 420, 290.
        EXPECT_EQ(PlaceIn(video, area),
                  CRect(CPoint((inside.Width() - 160) / 2, (inside.Height() - 120) / 2), CSize(160, 120)));
        Click(d, IDC_VIDEO_ENLARGE);
        EXPECT_EQ(PlaceIn(video, area), inside);
        EXPECT_EQ(::IsDlgButtonChecked(d, IDC_VIDEO_ORIGINAL), (UINT)BST_UNCHECKED);
        // Making the fake's video 200 and 100 larger than the area, then closing and reopening,
        // lays the video out at the new size. Centring it then gives a top-left corner of -100,
        // -50.
        player.width = inside.Width() + 200;
        player.height = inside.Height() + 100;
        dialog.GetHost().Close();
        ASSERT_TRUE(dialog.GetHost().Open(m_path.c_str(), CWnd::FromHandle(area), 0, 0, inside.Width(), inside.Height(),
                                          12.7f, 20.0f));
        // Reopening makes a new player window, so the handle is read again.
        video = host->GetPlayer()->m_hWnd;
        Click(d, IDC_VIDEO_ORIGINAL);
        EXPECT_EQ(PlaceIn(video, area).TopLeft(), CPoint(-100, -50)) << "a larger video is cut at its edges";

        // Stop pauses; End goes to the end; Play from there starts again at the start.
        Click(d, IDC_VIDEO_STOP);
        EXPECT_FALSE(host->IsPlaying());
        Click(d, IDC_VIDEO_END);
        EXPECT_EQ(player.position, 20.0);
        EXPECT_EQ(ItemText(d, IDC_VIDEO_CURRENT), L"20.00");
        EXPECT_EQ(DialogSlider(d, TBM_GETPOS), 20);
        // After End has left the position at 20, Play rewinds to 12.7 before starting.
        Click(d, IDC_VIDEO_PLAY);
        EXPECT_TRUE(host->IsPlaying());
        EXPECT_FLOAT_EQ((float)player.position, 12.7f);
        // The play count is kept so the second Play can be shown to add nothing while the video is
        // already playing.
        const int plays = player.plays;
        Click(d, IDC_VIDEO_PLAY);
        EXPECT_EQ(player.plays, plays) << "nothing while playing";

        // The slider pauses and seeks to its whole second; Home goes back to the start.
        ::SendDlgItemMessageW(d, IDC_VIDEO_SLIDER, TBM_SETPOS, TRUE, 15);
        ::SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 15), (LPARAM)::GetDlgItem(d, IDC_VIDEO_SLIDER));
        // WM_HSCROLL is sent by hand because TBM_SETPOS does not notify the dialog. With
        // TB_THUMBPOSITION at 15, the dialog pauses and seeks to 15.0.
        EXPECT_FALSE(host->IsPlaying());
        EXPECT_EQ(player.position, 15.0);
        EXPECT_EQ(ItemText(d, IDC_VIDEO_CURRENT), L"15.00");
        Click(d, IDC_VIDEO_HOME);
        EXPECT_FLOAT_EQ((float)player.position, 12.7f);
        EXPECT_EQ(DialogSlider(d, TBM_GETPOS), 12);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Closing with IDOK also closes the host the dialog owns, so the fake no longer reports itself
    // active.
    EXPECT_FALSE(host->IsActive()) << "the player goes with the dialog";
}

TEST_F(VideoPlayDlgTest, WithoutThePlayerTheAreaStaysEmptyAndTheControlsDoNothing) {
    // This test runs only where the media player control is missing, and it uses the dialog's own
    // host. An installed control would open the clip and fill the area.
    if (CVideoHostWnd::IsPlayerInstalled()) GTEST_SKIP() << "the media player control is installed";
    CVideoPlayDlg dialog;
    dialog.m_path = m_path.c_str();
    dialog.m_end = 5.0f;
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        const CSize screen = GetScreenSize();
        CRect window;
        ::GetWindowRect(d, &window);
        EXPECT_EQ(window, CRect(0, 0, screen.cx, screen.cy));
        EXPECT_FALSE(dialog.GetHost().IsActive());
        EXPECT_EQ(::GetWindow(::GetDlgItem(d, IDC_VIDEO_PREVIEW), GW_CHILD), nullptr) << "an empty area";
        for (int box : {IDC_VIDEO_START, IDC_VIDEO_END_TIME, IDC_VIDEO_CURRENT, IDC_VIDEO_DURATION})
            EXPECT_EQ(ItemText(d, box), L"") << box;
        for (int button :
             {IDC_VIDEO_PLAY, IDC_VIDEO_STOP, IDC_VIDEO_HOME, IDC_VIDEO_END, IDC_VIDEO_ENLARGE, IDC_VIDEO_ORIGINAL})
            Click(d, button);
        ::SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 0), (LPARAM)::GetDlgItem(d, IDC_VIDEO_SLIDER));
        // Every button and a slider notification have been tried, and the host is still not
        // active.
        EXPECT_FALSE(dialog.GetHost().IsActive());
        EXPECT_EQ(ItemText(d, IDC_VIDEO_CURRENT), L"") << "nothing visible changes";
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}
