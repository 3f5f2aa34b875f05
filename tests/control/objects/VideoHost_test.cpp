// The video host: stills through Video for Windows from a test-made AVI, the machine
// without the media player control (as under Wine), and the player's play range, seeking
// and bounded waits driven through a stand-in control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "control/objects/VideoHostWnd.h"
#include "platform/Dc.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/VideoFiles.h"

using videofiles::CFakeVideoHost;

namespace {

// Each test gets its own folder holding a two-frame, 203 x 40 AVI written at one frame a second.
class VideoHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_avi = m_folder / L"clip.avi";
        // Red for the first second, blue for the second.
        ASSERT_TRUE(picfiles::WriteFile(m_avi, videofiles::Avi(203, 40, {RGB(255, 0, 0), RGB(0, 0, 255)})));
    }
    picfiles::Folder m_folder;
    std::wstring m_avi;
};

// Draws the loaded picture into a memory bitmap of its own size and reads the middle pixel; a
// picture that fails to load gives CLR_INVALID and leaves size unset.
COLORREF CentrePixel(const std::wstring& jpeg, CSize& size) {
    CPicture picture;
    if (!picture.Load(jpeg.c_str())) return CLR_INVALID;
    size = picture.GetSize();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    picture.DrawTransparent(CDC::FromHandle(mem), 0, 0, size.cx, size.cy, false);
    const COLORREF pixel = ::GetPixel(mem, size.cx / 2, size.cy / 2);
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

// Allows each channel to differ by less than 40, since the stills are JPEGs and lose exact
// colours.
bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

}  // namespace

TEST_F(VideoHostTest, AnAviStillIsTakenThroughVideoForWindowsAtTheStillTime) {
    struct Case {
        float time;
        COLORREF colour;
    };
    // Time 0 falls in the red first frame and 1.5 seconds in the blue second one.
    for (const Case& c : {Case{0.0f, RGB(255, 0, 0)}, Case{1.5f, RGB(0, 0, 255)}}) {
        SCOPED_TRACE(c.time);
        // The name carries ten times the time, still0.jpg and still15.jpg, so each case writes its
        // own file.
        const std::wstring still = m_folder / (L"still" + std::to_wstring((int)(c.time * 10)) + L".jpg").c_str();
        CVideoHostWnd host;
        ASSERT_EQ(host.MakeThumbnail(m_avi.c_str(), still.c_str(), 203, 40, c.time), 1);
        CSize size;
        const COLORREF centre = CentrePixel(still, size);
        EXPECT_EQ(size, CSize(200, 40)) << "the width rounded down to a multiple of 8";
        EXPECT_TRUE(Near(centre, c.colour)) << std::hex << centre;
        // Two frames at one a second make a duration of 2.0.
        EXPECT_FLOAT_EQ(host.GetDuration(), 2.0f);
        // The host is left inactive once the still is made.
        EXPECT_FALSE(host.IsActive());
    }
    // Only the copy of a name of its own was made and deleted; the file itself stays.
    EXPECT_TRUE(FileExists(m_avi.c_str()));
}

TEST_F(VideoHostTest, WithoutThePlayerControlNothingOpensAndNothingIsProbed) {
    // Runs only where the media player control is missing; there every open fails and no host
    // window is left.
    if (CVideoHostWnd::IsPlayerInstalled()) GTEST_SKIP() << "the media player control is installed";
    const std::wstring damaged = m_folder / L"damaged.avi", other = m_folder / L"clip.wmv";
    ASSERT_TRUE(picfiles::WriteFile(damaged, picfiles::Bytes{'R', 'I', 'F', 'F', 1, 2, 3}));
    ASSERT_TRUE(picfiles::WriteFile(other, picfiles::Bytes{1, 2, 3, 4}));
    CVideoHostWnd host;
    CWnd* desktop = CWnd::GetDesktopWindow();
    for (const std::wstring& path : {m_avi, m_folder / L"missing.avi", std::wstring(L"http://example.invalid/a.wmv")})
        EXPECT_FALSE(host.Open(path.c_str(), desktop, 0, 0, 100, 100, 0.0f, -1.0f));
    EXPECT_EQ(host.m_hWnd, nullptr);
    // A preset value shows whether ProbeDuration writes to duration on failure.
    float duration = 7.5f;
    EXPECT_EQ(host.ProbeDuration(m_avi.c_str(), duration), 0);
    EXPECT_EQ(duration, 7.5f) << "left untouched";
    // A file Video for Windows cannot read, and a kind it does not take, give no still.
    const std::wstring still = m_folder / L"none.jpg";
    EXPECT_EQ(host.MakeThumbnail(damaged.c_str(), still.c_str(), 64, 48, 0.0f), 0);
    EXPECT_EQ(host.MakeThumbnail(other.c_str(), still.c_str(), 64, 48, 0.0f), 0);
    EXPECT_FALSE(FileExists(still.c_str()));
}

TEST_F(VideoHostTest, OpenWorksOutThePlayRangeFromTheDuration) {
    struct Case {
        float start, end, wantStart, wantEnd;
    };
    CWnd* desktop = CWnd::GetDesktopWindow();
    for (const Case& c : {Case{-1.0f, -1.0f, 0.0f, 30.0f}, Case{2.0f, 100.0f, 2.0f, 30.0f},
                          Case{5.0f, 3.0f, 5.0f, 30.0f}, Case{1.5f, 4.0f, 1.5f, 4.0f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end);
        CFakeVideoHost host;
        ASSERT_TRUE(host.Open(m_avi.c_str(), desktop, 10, 20, 300, 200, c.start, c.end));
        EXPECT_EQ(host.GetStartTime(), c.wantStart);
        EXPECT_EQ(host.GetEndTime(), c.wantEnd);
        // The range found is also handed to the control as its selection.
        EXPECT_EQ(host.state.selectionStart, c.wantStart);
        EXPECT_EQ(host.state.selectionEnd, c.wantEnd);
        EXPECT_EQ(host.state.file, m_avi);
        CSize native;
        host.GetNativeSize(native);
        EXPECT_EQ(native, CSize(160, 120));
        EXPECT_EQ(::GetDlgCtrlID(host.m_hWnd), (int)CVideoHostWnd::kHostId);
        EXPECT_EQ(::GetDlgCtrlID(host.GetPlayer()->m_hWnd), (int)CVideoHostWnd::kPlayerId);
        host.Close();
        EXPECT_EQ(host.m_hWnd, nullptr);
        EXPECT_EQ(host.GetPlayer(), nullptr);
    }
}

TEST_F(VideoHostTest, AddressesAreNotLookedForAndOtherPathsMustExist) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    // http and mms addresses, in any letter case, open without a check that the file exists.
    for (const wchar_t* address : {L"http://example.invalid/a.wmv", L"HTTP://example.invalid/a.wmv",
                                   L"mms://example.invalid/a", L"MmS://example.invalid/a"}) {
        CFakeVideoHost host;
        EXPECT_TRUE(host.Open(address, desktop, 0, 0, 100, 100, 0.0f, -1.0f)) << address;
    }
    // An ftp address is handled as a path; like a missing file it fails before any control is
    // created.
    for (const std::wstring& path : {m_folder / L"missing.avi", std::wstring(L"ftp://example.invalid/a.wmv")}) {
        CFakeVideoHost host;
        EXPECT_FALSE(host.Open(path.c_str(), desktop, 0, 0, 100, 100, 0.0f, -1.0f));
        EXPECT_FALSE(host.state.created) << "nothing made";
    }
}

TEST_F(VideoHostTest, AControlThatNeverPlaysEndsTheWaitWithNothingLeft) {
    CFakeVideoHost host;
    host.state.startsPlaying = false;
    // Open fails after the control was created, and the host window is gone again.
    EXPECT_FALSE(host.Open(m_avi.c_str(), CWnd::GetDesktopWindow(), 0, 0, 100, 100, 0.0f, -1.0f));
    EXPECT_TRUE(host.state.created);
    EXPECT_EQ(host.m_hWnd, nullptr);
    EXPECT_FALSE(host.IsActive());
    const std::wstring still = m_folder / L"never.jpg";
    // A still through the player also needs it playing, so none is written.
    EXPECT_EQ(host.MakeThumbnail((m_folder / L"clip.wmv").c_str(), still.c_str(), 64, 48, 0.0f), 0);
    EXPECT_FALSE(FileExists(still.c_str()));
}

TEST_F(VideoHostTest, SeekingPausingAndPlayingGoToTheControl) {
    CFakeVideoHost host;
    // Seek and Play fail while nothing is open.
    EXPECT_FALSE(host.Seek(3.0f)) << "inactive";
    EXPECT_FALSE(host.Play());
    ASSERT_TRUE(host.Open(m_avi.c_str(), CWnd::GetDesktopWindow(), 0, 0, 100, 100, 0.0f, -1.0f));
    EXPECT_TRUE(host.Seek(3.0f));
    EXPECT_EQ(host.state.positionsSet, (std::vector<double>{0.0, 3.0})) << "to 0, then to the time";
    EXPECT_EQ(host.GetPosition(), 3.0);
    EXPECT_TRUE(host.Pause());
    EXPECT_TRUE(host.Pause());
    EXPECT_EQ(host.state.pauses, 1) << "only a playing control is paused";
    EXPECT_FALSE(host.IsPlaying());
    EXPECT_TRUE(host.Play());
    EXPECT_TRUE(host.IsPlaying());
}

TEST_F(VideoHostTest, AStillThroughThePlayerIsGrabbedAtTheFirstCheck) {
    CFakeVideoHost host;
    const std::wstring still = m_folder / L"player.jpg";
    ASSERT_EQ(host.MakeThumbnail((m_folder / L"clip.wmv").c_str(), still.c_str(), 64, 48, 0.0f), 1);
    CSize size;
    EXPECT_TRUE(Near(CentrePixel(still, size), RGB(0, 0, 0))) << "the control's window copied";
    EXPECT_EQ(size, CSize(64, 48));
    EXPECT_FALSE(host.IsActive());
    EXPECT_EQ(host.m_hWnd, nullptr);
}
