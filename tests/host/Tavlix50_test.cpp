// The control's proxy: each method is one method call by dispatch id with its arguments in
// order and typed; failures and a missing control answer FALSE, 0 or an empty text.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <vector>

#include "host/Tavlix50.h"
#include "tests/host/FakeControl.h"

namespace {

// With no control attached, each call must return FALSE, 0 or an empty text, and the void calls
// must return without effect.
TEST(Tavlix50Proxy, WithoutAControlEveryCallIsANoOp) {
    CTavlix50 proxy;
    EXPECT_FALSE(proxy.HasControl());
    EXPECT_FALSE(proxy.IsWordDoc());
    EXPECT_FALSE(proxy.SetBoardPenStyle(1, 2, 3));
    EXPECT_EQ(0, proxy.GetViewRatio());
    EXPECT_TRUE(proxy.GetBoardWindowTitle().IsEmpty());
    EXPECT_FALSE(proxy.RecordAvi(L"C:\\x.avi", 5, 1));
    proxy.SetBoardMode();
    proxy.Accel(DISPID_AccelEditCut);
    // Creating it fails quietly while there is no containment for it.
    EXPECT_FALSE(proxy.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 2105));
}

// The fake keeps a list of the calls it receives, with flags, dispatch id, argument types, values
// and text, so the test can check that each proxy method makes one call with its arguments in
// declared order.
TEST(Tavlix50Proxy, MethodsCallTheirDispatchIdsWithTypedArgumentsInOrder) {
    FakeControl fake;
    CTavlix50 proxy;
    proxy.AttachDispatch(&fake);
    proxy.SetBoardPenStyle(7, 12, 0x00FF00);
    proxy.SetViewRatio(1500);
    proxy.GetWordWindowTitle(19);
    proxy.RecordAvi(L"C:\\lesson.avi", 5, 1);
    proxy.HidePanel();
    proxy.Accel(DISPID_AccelPagePrev);
    proxy.Accel(59);  // not a shortcut method: nothing is called
    // Seven proxy calls are made but only six are recorded, because Accel(59) reaches nothing.
    ASSERT_EQ(6u, fake.calls.size());
    for (const auto& call : fake.calls) EXPECT_EQ(DISPATCH_METHOD, call.flags);
    EXPECT_EQ(23, fake.calls[0].dispid);
    EXPECT_EQ((std::vector<VARTYPE>{VT_I4, VT_I4, VT_I4}), fake.calls[0].types);
    EXPECT_EQ((std::vector<long>{7, 12, 0x00FF00}), fake.calls[0].values);
    EXPECT_EQ(40, fake.calls[1].dispid);
    // SetViewRatio sends its value as a 16-bit short, unlike the three 32-bit pen style arguments;
    // 1500 fits in either.
    EXPECT_EQ((std::vector<VARTYPE>{VT_I2}), fake.calls[1].types);
    EXPECT_EQ(50, fake.calls[2].dispid);
    EXPECT_EQ((std::vector<long>{19}), fake.calls[2].values);
    EXPECT_EQ(77, fake.calls[3].dispid);
    EXPECT_EQ((std::vector<VARTYPE>{VT_BSTR, VT_I4, VT_I4}), fake.calls[3].types);
    EXPECT_EQ(L"C:\\lesson.avi", fake.calls[3].text);
    EXPECT_EQ(22, fake.calls[4].dispid);
    EXPECT_EQ(76, fake.calls[5].dispid);
    // After detaching, the fake's count is expected back at 1, so attaching and detaching must
    // balance their references.
    proxy.AttachDispatch(nullptr);
    EXPECT_EQ(1, fake.refs);
}

// A set result is turned into TRUE or FALSE, a short or a CString copy. An id with no result set,
// here CanBoardEditRedo, gives FALSE.
TEST(Tavlix50Proxy, ResultsAreConvertedBoolsShortsAndOwnedTexts) {
    FakeControl fake;
    CTavlix50 proxy;
    proxy.AttachDispatch(&fake);
    fake.SetBool(DISPID_CanBoardEditUndo, true);
    EXPECT_EQ(TRUE, proxy.CanBoardEditUndo());
    fake.SetBool(DISPID_CanBoardEditUndo, false);
    EXPECT_EQ(FALSE, proxy.CanBoardEditUndo());
    EXPECT_EQ(FALSE, proxy.CanBoardEditRedo());  // no result at all
    fake.SetShort(DISPID_GetViewRatio, -5);
    EXPECT_EQ(-5, proxy.GetViewRatio());
    fake.SetText(DISPID_GetBoardWindowTitle, L"Whiteboard 1");
    EXPECT_EQ(CString(L"Whiteboard 1"), proxy.GetBoardWindowTitle());
    proxy.AttachDispatch(nullptr);
}

// The fake fails every call with DISP_E_EXCEPTION, so even the result set for FileOpen is ignored.
// Each of the four methods still makes its one call, as the count of 4 shows.
TEST(Tavlix50Proxy, AFailedCallAnswersFalseZeroOrEmpty) {
    FakeControl fake;
    CTavlix50 proxy;
    proxy.AttachDispatch(&fake);
    fake.answer = DISP_E_EXCEPTION;
    fake.SetBool(DISPID_FileOpen, true);
    EXPECT_FALSE(proxy.FileOpen());
    EXPECT_EQ(0, proxy.GetViewRatio());
    EXPECT_TRUE(proxy.GetShowWindowTitle(0).IsEmpty());
    EXPECT_FALSE(proxy.InBoardDialog());
    EXPECT_EQ(4u, fake.calls.size());
    proxy.AttachDispatch(nullptr);
}

}  // namespace
