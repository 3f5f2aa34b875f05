/*
 * Replaces the message box with a hook that records each text and style and returns a chosen
 * answer. The tests then check that both text overloads, string-resource ids and a hook swapped
 * mid-call all go through it.
 */
#include "platform/MsgBox.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT IDS_SAVE_PROMPT = 62002;  // "保存修改吗？" in App_test.rc

struct Shown {
    CString text;
    UINT type;
};

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so it reads answer at call time and each case can change it.
        AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            shown.push_back({text, type});
            return answer;
        });
    }
    // Removing the hook keeps later tests from calling a lambda bound to this destroyed fixture.
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }
    std::vector<Shown> shown;
    int answer = IDOK;
};

TEST_F(MsgBoxTest, HookAnswersInsteadOfABox) {
    struct Case {
        const wchar_t* text;
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {L"Invalidate Tavlix51Eng.dll", MB_OK | MB_ICONSTOP, IDOK},
        {L"Save the changes?", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO},
        {L"", MB_OKCANCEL, IDCANCEL},
    };
    for (const auto& c : cases) {
        shown.clear();
        answer = c.answer;
        EXPECT_EQ(AfxMessageBox(c.text, c.type), c.answer);
        // The unowned form with a caption of its own is answered the same way.
        EXPECT_EQ(AfxMessageBox(nullptr, c.text, L"", c.type), c.answer);
        ASSERT_EQ(shown.size(), 2u);
        for (const Shown& s : shown) {
            EXPECT_EQ(s.text, CString(c.text));
            EXPECT_EQ(s.type, c.type);
        }
    }
}

TEST_F(MsgBoxTest, TextByStringIdComesFromTheResourceModule) {
    answer = IDYES;
    EXPECT_EQ(AfxMessageBox(IDS_SAVE_PROMPT, MB_YESNO), IDYES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CString(L"保存修改吗？"));
    EXPECT_EQ(shown[0].type, (UINT)MB_YESNO);

    // A missing string shows nothing and answers no button.
    shown.clear();
    // An id with no string in the resource module returns 0 without calling the hook.
    EXPECT_EQ(AfxMessageBox(62999u, MB_YESNO), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MsgBoxTest, HookMayReplaceItselfWhileAnswering) {
    int second = 0;
    // A new hook set inside the running one takes effect only from the next box: the first call
    // still returns IDABORT, and the second reaches the replacement once.
    AfxSetMessageBoxHook([&](const CString&, UINT) {
        AfxSetMessageBoxHook([&](const CString&, UINT) { return ++second, IDRETRY; });
        return IDABORT;
    });
    EXPECT_EQ(AfxMessageBox(L"first"), IDABORT);
    EXPECT_EQ(AfxMessageBox(L"second"), IDRETRY);
    EXPECT_EQ(second, 1);
}

}  // namespace
