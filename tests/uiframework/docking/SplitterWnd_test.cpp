/*
 * Checks that the splitter hands each part it paints to the active look, and that without a DC it
 * only invalidates. Constructing a CRecordingLook right after DestroyInstance makes it the
 * instance GetInstance returns, as the first assertion of each test demands. The first test draws
 * every split type into a 50 x 50 DIB canvas and compares the recorded calls and rectangles. The
 * second test passes no DC to a live static splitter and reads back its update region.
 */
#include "uiframework/controls/SplitterWnd.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// Records what the splitter asks the look to paint; its box frame takes two pixels.
class CRecordingLook : public CKvoPVisualManager {
public:
    std::vector<std::string> calls;
    std::vector<CRect> rects;
    void OnDrawSplitterBorder(CDC*, CRect rect) override { Add("border", rect); }
    // Takes the rectangle by reference and shrinks it, so whatever the splitter paints after the
    // box sees the inner rectangle.
    void OnDrawSplitterBox(CDC*, CRect& rect) override {
        Add("box", rect);
        // Two pixels on each side: a 0,0,20,20 box leaves 2,2,18,18, which is the fill rectangle
        // the splitBox case expects.
        rect.DeflateRect(2, 2);
    }
    void OnFillSplitterBackground(CDC*, CRect rect) override { Add("fill", rect); }
    // Keeps both vectors in step, so calls[i] was made with rects[i].
    void Add(const char* what, const CRect& r) {
        calls.push_back(what);
        rects.push_back(r);
    }
};

}  // namespace

TEST(KvoSplitter, PartsArePaintedByTheLook) {
    CKvoPVisualManager::DestroyInstance();
    CRecordingLook look;
    ASSERT_EQ(CKvoPVisualManager::GetInstance(), &look);
    CKvoPSplitterWnd splitter;
    DibCanvas canvas(50, 50);
    // Each case gives the split type, the calls expected in order and the rectangle of each call.
    // Only splitBox makes two calls, box then fill, and only splitBorder uses the border call.
    struct Case {
        CSplitterWnd::ESplitType type;
        std::vector<std::string> calls;
        std::vector<CRect> rects;
    } cases[] = {
        {CSplitterWnd::splitBox, {"box", "fill"}, {CRect(0, 0, 20, 20), CRect(2, 2, 18, 18)}},
        {CSplitterWnd::splitBorder, {"border"}, {CRect(0, 0, 20, 20)}},
        {CSplitterWnd::splitBar, {"fill"}, {CRect(0, 0, 20, 20)}},
        {CSplitterWnd::splitIntersection, {"fill"}, {CRect(0, 0, 20, 20)}},
    };
    // One splitter and one canvas serve every case, so the records are cleared first and each
    // comparison covers that case alone.
    for (const Case& c : cases) {
        look.calls.clear();
        look.rects.clear();
        splitter.OnDrawSplitter(&canvas.dc, c.type, CRect(0, 0, 20, 20));
        // Streaming the type names the failing case in the message.
        EXPECT_EQ(look.calls, c.calls) << c.type;
        EXPECT_EQ(look.rects, c.rects) << c.type;
    }
}

TEST(KvoSplitter, WithoutADcOnlyTheRectangleIsInvalidated) {
    CKvoPVisualManager::DestroyInstance();
    CRecordingLook look;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CKvoPSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    parent.ShowWindow(SW_SHOWNA);  // hidden windows keep no update region
    // Painting the pending update and then validating the whole client area empties the update
    // region. Whatever GetUpdateRect finds afterwards can then only come from the OnDrawSplitter
    // call.
    splitter.UpdateWindow();
    ::ValidateRect(splitter.m_hWnd, nullptr);
    look.calls.clear();
    // With a null DC the look gets no call at all.
    splitter.OnDrawSplitter(nullptr, CSplitterWnd::splitBar, CRect(40, 0, 47, 60));
    EXPECT_TRUE(look.calls.empty());
    CRect update;
    // FALSE reads the region without erasing it. The region must be exactly the rectangle that was
    // passed in.
    ASSERT_TRUE(::GetUpdateRect(splitter.m_hWnd, &update, FALSE));
    EXPECT_EQ(update, CRect(40, 0, 47, 60));
    parent.DestroyWindow();
}
