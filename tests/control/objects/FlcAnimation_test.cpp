// FLI/FLC animations: decoding against the test's own frames, the files refused, the
// player's range, stepping and placement rules, and seeded damage.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "control/objects/FlcPlayerWnd.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/FlcFiles.h"
#include "tests/support/Mutation.h"

namespace {

using flcfiles::Bytes;
using flcfiles::Frame;

constexpr int kWidth = 13;  // odd: rows of 16 bytes, a last-pixel word on changed lines
constexpr int kHeight = 9;
constexpr int kFrames = 5;

// Checks an image against the generator's frame: size and a 16-byte stride first, then counts of
// wrong pixels and wrong palette entries, so a bad decode reports one number instead of a failure
// per pixel. The ASSERTs return from this helper only.
void ExpectFrame(const CFlcFrameImage* image, const Frame& expected, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), kWidth);
    ASSERT_EQ(image->GetHeight(), kHeight);
    EXPECT_EQ(image->GetStride(), 16);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) wrong += image->GetPixel(x, y) != expected.pixels[(size_t)y * kWidth + x];
    EXPECT_EQ(wrong, 0) << "pixels differ from the generator's frame";
    int wrongColours = 0;
    for (int i = 0; i < 256; ++i) {
        const flcfiles::Rgb& c = expected.palette[i];
        wrongColours += image->GetColour(i) != RGB(c.r, c.g, c.b);
    }
    EXPECT_EQ(wrongColours, 0) << "palette differs from the generator's";
}

// A plain top-level window as the player's parent.
class ParentWindow {
public:
    // A visible popup at the screen's top-left with the given size and no parent, so the player's
    // placement can be read against it.
    ParentWindow(int width, int height) {
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
    }
    CWnd wnd;
};

// Moves the child's screen rectangle into the parent's client coordinates; both corners map
// because the RECT is passed as two POINTs.
CRect ChildPlace(CWnd& child, CWnd& parent) {
    CRect r;
    ::GetWindowRect(child.m_hWnd, &r);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class FlcTest : public ::testing::Test {
protected:
    // Two animations with their own seeds. FLC uses 8-bit colours and speed 40; FLI uses 6-bit
    // colours, speed 7 and a first-frame offset written as 0. Only the FLC file goes to disk; the
    // FLI bytes are decoded from memory.
    void SetUp() override {
        m_flcFrames = flcfiles::MakeFrames(kFrames, kWidth, kHeight, false, 7);
        m_fliFrames = flcfiles::MakeFrames(kFrames, kWidth, kHeight, true, 11);
        m_flc = flcfiles::Encode(m_flcFrames, kWidth, kHeight, false, 40);
        m_fli = flcfiles::Encode(m_fliFrames, kWidth, kHeight, true, 7, true);
        m_flcPath = m_folder / L"anim.flc";
        ASSERT_TRUE(picfiles::WriteFile(m_flcPath, m_flc));
    }

    picfiles::Folder m_folder;
    std::vector<Frame> m_flcFrames, m_fliFrames;
    Bytes m_flc, m_fli;
    std::wstring m_flcPath;
};

}  // namespace

TEST_F(FlcTest, FramesAndPalettesMatchTheGeneratorsOwn) {
    // A fresh player per frame and format, so no decoded state from an earlier call carries over.
    for (int n = 0; n < kFrames; ++n) {
        CFlcPlayerWnd player;
        const std::string what = "FLC frame " + std::to_string(n);
        ExpectFrame(player.RenderFrameFromBytes(m_flc, n).get(), m_flcFrames[n], what.c_str());
        CFlcPlayerWnd fli;
        const std::string fliWhat = "FLI frame " + std::to_string(n) + " (its first frame offset 0 means 128)";
        ExpectFrame(fli.RenderFrameFromBytes(m_fli, n).get(), m_fliFrames[n], fliWhat.c_str());
    }
    CFlcPlayerWnd player;
    auto fli = player.RenderFrameFromBytes(m_fli, 0);
    ASSERT_NE(fli, nullptr);
    // MakeFrames fixes entry 255 at 252 for six-bit frames, so ColorChunk writes 252 >> 2 = 63 and
    // the decoder must scale it back.
    EXPECT_EQ(fli->GetColour(255), RGB(252, 252, 252)) << "64 levels: 63 becomes 252";
    // A frame number past the file shows the last frame.
    ExpectFrame(player.RenderFrameFromBytes(m_flc, 1000).get(), m_flcFrames[kFrames - 1], "past the end");
}

TEST_F(FlcTest, FilesWithAWrongSizeMagicOrNoFramesAreRefused) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
        bool header;  // refused from the header alone
    };
    // Each case writes value over the bytes at offset at: the size at 0, the magic at 4 (Encode
    // writes 0xAF11 or 0xAF12), the frame count at 6, the width at 8 and the first frame offset at
    // 80. The last two pass the header and fail only when frames are read, so for them only Open
    // is checked.
    const Case cases[] = {
        {"size one byte over the length", 0, (uint32_t)m_flc.size() + 1, 4, true},
        {"size one byte under the length", 0, (uint32_t)m_flc.size() - 1, 4, true},
        {"magic neither FLI nor FLC", 4, 0xAF13, 2, true},
        {"no frames", 6, 0, 2, true},
        {"no width", 8, 0, 2, true},
        {"more frames than the file holds", 6, kFrames + 3, 2, false},
        {"first frame past the end", 80, 1u << 20, 4, false},
    };
    ParentWindow parent(200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = m_flc;
        // Low byte first, as Encode writes the header.
        for (int i = 0; i < c.bytes; ++i) bytes[c.at + i] = (uint8_t)(c.value >> (8 * i));
        const std::wstring path = m_folder / L"bad.flc";
        ASSERT_TRUE(picfiles::WriteFile(path, bytes));
        CFlcPlayerWnd player;
        EXPECT_FALSE(player.Open(path.c_str(), &parent.wnd, 0, 0, 200, 200, 0, 0));
        // A refused open must leave the player as if never opened: no window, state 0, and both
        // Play and GoTo refused.
        EXPECT_EQ(player.m_hWnd, nullptr) << "no window for a refused file";
        EXPECT_EQ(player.GetState(), 0);
        EXPECT_FALSE(player.Play());
        EXPECT_FALSE(player.GoTo(1));
        if (c.header) {
            EXPECT_EQ(player.RenderFrameFromBytes(bytes, 0), nullptr);
            EXPECT_EQ(player.MakeThumbnail(path.c_str(), 0), nullptr);
        }
    }
    CFlcPlayerWnd player;
    // A missing file is refused the same way.
    EXPECT_FALSE(player.Open((m_folder / L"missing.flc").c_str(), &parent.wnd, 0, 0, 10, 10, 0, 0));
}

TEST_F(FlcTest, TheRangeAndStepsFollowStartAndEnd) {
    ParentWindow parent(400, 300);
    struct OpenCase {
        int start, end;
        int wantStart, wantEnd;
    };
    // Start 5 equals the frame count and falls back to 0. Start -1 becomes 0, and end 0 means the
    // whole file. End 3 at start 3 becomes the frame count, 5. The other two pass as given.
    const OpenCase opens[] = {
        {1, 4, 1, 4}, {kFrames, 3, 0, 3}, {-1, 0, 0, kFrames}, {3, 3, 3, kFrames}, {2, kFrames, 2, kFrames},
    };
    for (const OpenCase& c : opens) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        CFlcPlayerWnd player;
        ASSERT_TRUE(player.Open(m_flcPath.c_str(), &parent.wnd, 0, 0, 400, 300, c.start, c.end));
        EXPECT_EQ(player.GetStart(), c.wantStart);
        EXPECT_EQ(player.GetEnd(), c.wantEnd);
        EXPECT_EQ(player.GetCurrent(), c.wantStart);
        EXPECT_FALSE(::IsWindowVisible(player.m_hWnd)) << "hidden until shown";
        // Opening decodes and shows the start frame, not frame 0.
        ExpectFrame(player.GetImage(), m_flcFrames[c.wantStart], "the start frame");
    }

    CFlcPlayerWnd player;
    ASSERT_TRUE(player.Open(m_flcPath.c_str(), &parent.wnd, 0, 0, 400, 300, 1, 4));
    // The speed Encode wrote at offset 16.
    EXPECT_EQ(player.GetFrameDelay(), 40);
    EXPECT_TRUE(player.Show(true));
    EXPECT_TRUE(::IsWindowVisible(player.m_hWnd));
    // GoTo: below the start shows the start, the end itself end - 1; backwards and forwards.
    const std::pair<int, int> steps[] = {{3, 3}, {0, 1}, {4, 3}, {99, 3}, {2, 2}, {1, 1}, {3, 3}, {2, 2}};
    for (auto [asked, shown] : steps) {
        SCOPED_TRACE("GoTo " + std::to_string(asked));
        EXPECT_TRUE(player.GoTo(asked));
        EXPECT_EQ(player.GetCurrent(), shown);
        ExpectFrame(player.GetImage(), m_flcFrames[shown], "after GoTo");
    }
    // SetStart keeps its image for the same start and builds it again for a new one.
    const int builds = player.GetBaseBuilds();
    player.SetStart(1);
    EXPECT_EQ(player.GetBaseBuilds(), builds);
    player.SetStart(4);
    EXPECT_EQ(player.GetStart(), 1) << "a start at the end is refused";
    player.SetStart(2);
    EXPECT_EQ(player.GetStart(), 2);
    // A new start also moves the current frame to it.
    EXPECT_EQ(player.GetCurrent(), 2);
    EXPECT_EQ(player.GetBaseBuilds(), builds + 1);
    ExpectFrame(player.GetImage(), m_flcFrames[2], "the new start");
    // SetEnd: 0 the whole file, the frame count itself, not at or below the start.
    const std::pair<int, int> ends[] = {{0, kFrames}, {3, 3}, {2, 3}, {kFrames + 1, 3}, {kFrames, kFrames}};
    for (auto [asked, got] : ends) {
        player.SetEnd(asked);
        EXPECT_EQ(player.GetEnd(), got) << "SetEnd " << asked;
    }
}

TEST_F(FlcTest, PlayingRunsOnceThroughTheRangeOneFramePerTick) {
    ParentWindow parent(400, 300);
    CFlcPlayerWnd player;
    ASSERT_TRUE(player.Open(m_flcPath.c_str(), &parent.wnd, 0, 0, 400, 300, 1, 4));
    // Pause and a second Play are refused; the first Play succeeds.
    EXPECT_FALSE(player.Pause()) << "only while playing";
    EXPECT_TRUE(player.Play());
    EXPECT_FALSE(player.Play());
    EXPECT_TRUE(player.IsPlaying());
    for (int expected : {2, 3}) {
        // Sending WM_TIMER with id 1 steps one frame without waiting for a real timer.
        player.SendMessage(WM_TIMER, 1);
        EXPECT_EQ(player.GetCurrent(), expected);
        ExpectFrame(player.GetImage(), m_flcFrames[expected], "while playing");
    }
    // The next step would be 4, the end, so playing stops and the player goes back to its start,
    // 1, instead of looping.
    player.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(player.IsPlaying()) << "no loop";
    EXPECT_EQ(player.GetCurrent(), 1);
    ExpectFrame(player.GetImage(), m_flcFrames[1], "back at the start");

    // A range of one frame stops at the first tick and shows its start frame.
    ASSERT_TRUE(player.Open(m_flcPath.c_str(), &parent.wnd, 0, 0, 400, 300, 2, 3));
    EXPECT_TRUE(player.Play());
    // 3 is the end, so the first tick stops at 2.
    player.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetCurrent(), 2);
    ExpectFrame(player.GetImage(), m_flcFrames[2], "one-frame range");

    // The window paints the frame stretched over itself.
    ASSERT_TRUE(player.Show(true));
    // 13x9 stretched into 390x270 scales by exactly 30 both ways, so client pixel (2,2) lies in
    // source pixel (0,0).
    player.FitStretch(0, 0, 390, 270);
    ::UpdateWindow(player.m_hWnd);
    CRect client;
    player.GetClientRect(&client);
    CClientDC dc(&player);
    const flcfiles::Rgb& c = m_flcFrames[2].palette[m_flcFrames[2].pixels[0]];
    // The colour of pixel 0 of frame 2, looked up through that frame's palette.
    EXPECT_EQ(::GetPixel(dc.GetSafeHdc(), 2, 2), RGB(c.r, c.g, c.b));
    player.Close();
    // Close destroys the window and drops the decoded frames.
    EXPECT_EQ(player.m_hWnd, nullptr);
    EXPECT_EQ(player.GetFrameCount(), 0);
}

TEST_F(FlcTest, TheWindowSitsAtItsNativeSizeOrFitsItsArea) {
    struct Case {
        int width, height, x, y, cx, cy;
        CRect native, stretched;
    };
    // 13x9 in 400x300 sits centred at its own size, (400 - 13) / 2 = 193 and (300 - 9) / 2 = 145.
    // It stretches to 400 wide by 9 * 400 / 13 = 276 rows, 12 from the top. A 100x50 frame too big
    // for its area shrinks like the stretch, keeping 2:1: 50x25, 40x20 centred at y 40, and 80x40
    // centred at x 20. In 300x60 it fits natively at 100x50 but stretches by 1.2 to 120x60 at x
    // 90.
    const Case cases[] = {
        {13, 9, 0, 0, 400, 300, CRect(193, 145, 206, 154), CRect(0, 12, 400, 288)},
        {100, 50, 10, 20, 50, 25, CRect(10, 20, 60, 45), CRect(10, 20, 60, 45)},
        {100, 50, 0, 0, 40, 100, CRect(0, 40, 40, 60), CRect(0, 40, 40, 60)},
        {100, 50, 0, 0, 120, 40, CRect(20, 0, 100, 40), CRect(20, 0, 100, 40)},
        {100, 50, 0, 0, 300, 60, CRect(100, 5, 200, 55), CRect(90, 0, 210, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.cx) + "x" +
                     std::to_string(c.cy));
        EXPECT_EQ(CFlcPlayerWnd::NativePlace(c.width, c.height, c.x, c.y, c.cx, c.cy), c.native);
        EXPECT_EQ(CFlcPlayerWnd::StretchPlace(c.width, c.height, c.x, c.y, c.cx, c.cy), c.stretched);
    }
    ParentWindow parent(400, 300);
    CRect client;
    parent.wnd.GetClientRect(&client);
    CFlcPlayerWnd player;
    // Opening places the window at the native place for the parent's client area.
    ASSERT_TRUE(player.Open(m_flcPath.c_str(), &parent.wnd, 0, 0, client.Width(), client.Height(), 0, 0));
    EXPECT_EQ(ChildPlace(player, parent.wnd),
              CFlcPlayerWnd::NativePlace(kWidth, kHeight, 0, 0, client.Width(), client.Height()));
    // FitStretch moves it to the stretched place for the same area.
    player.FitStretch(0, 0, client.Width(), client.Height());
    EXPECT_EQ(ChildPlace(player, parent.wnd),
              CFlcPlayerWnd::StretchPlace(kWidth, kHeight, 0, 0, client.Width(), client.Height()));
}

TEST_F(FlcTest, ThumbnailIsTheFrameOnABitmapOfItsSize) {
    CFlcPlayerWnd player;
    // Frame 3 on a bitmap the caller owns and deletes below.
    CBitmap* bitmap = player.MakeThumbnail(m_flcPath.c_str(), 3);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ::GetObjectW((HBITMAP)*bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, kWidth);
    EXPECT_EQ(info.bmHeight, kHeight);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The bitmap is selected into a memory DC so GetPixel can read it. The DC's old bitmap is put
    // back before the DC is deleted.
    HGDIOBJ old = ::SelectObject(dc, (HBITMAP)*bitmap);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const flcfiles::Rgb& c = m_flcFrames[3].palette[m_flcFrames[3].pixels[(size_t)y * kWidth + x]];
            wrong += ::GetPixel(dc, x, y) != RGB(c.r, c.g, c.b);
        }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    delete bitmap;
    EXPECT_EQ(wrong, 0);
}

TEST_F(FlcTest, SeededDamageNeverCrashesOrHangs) {
    // Damaged copies with the size field left as damaged (mostly refused) and set to the
    // damaged length (decoded), opened, stepped through and played.
    ParentWindow parent(100, 100);
    // A fixed seed, so a failing round repeats on every run.
    std::mt19937 random(20261213);
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        for (const Bytes* original : {&m_flc, &m_fli}) {
            Bytes bytes = Mutate(*original, random, 256);
            // Odd rounds overwrite the size field with the damaged length so the header size check
            // passes. The size guard covers copies shrunk below four bytes.
            if (round % 2 && bytes.size() >= 4) flcfiles::Set32(bytes, 0, (uint32_t)bytes.size());
            CFlcPlayerWnd still;
            // Asking for frame 1000 decodes every frame there is, without opening a window.
            still.RenderFrameFromBytes(bytes, 1000);
            const std::wstring path = m_folder / L"damaged.flc";
            ASSERT_TRUE(picfiles::WriteFile(path, bytes));
            CFlcPlayerWnd player;
            if (!player.Open(path.c_str(), &parent.wnd, 0, 0, 100, 100, 0, 0)) continue;
            ++opened;
            // Steps backwards from the last frame, every second one. It then plays eight ticks,
            // more than the five frames the undamaged files hold.
            for (int f = player.GetFrameCount() - 1; f >= 0; f -= 2) player.GoTo(f);
            player.Play();
            for (int tick = 0; tick < 8; ++tick) player.SendMessage(WM_TIMER, 1);
        }
    }
    EXPECT_GT(opened, 20) << "damage past the header reaches the decoders";
}
