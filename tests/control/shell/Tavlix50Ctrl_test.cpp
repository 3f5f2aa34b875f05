/*
 * These tests check CTavlix50Ctrl without a window: the frame pens and their colour slots, board
 * mode (where the host's pen style replaces the frame pen), dialog-state events sent through a
 * connection point, how typed characters and editing keys are classed and routed to a page, the
 * untitled-document count, the dispatch map and the control's look. SetBoardModeFlag and the
 * untitled count are free functions, so they act on process-wide state. The fixture clears the
 * board flag before and after each test, so board mode set in one test never reaches the next.
 */
#include "control/shell/Tavlix50Ctrl.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/widgets/DrawExtVisualManager.h"
#include "control/shell/Tavlix50Ids.h"
#include "tests/control/shell/EventRecorder.h"

namespace {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBoardModeFlag(0);
        m_ctrl = new CTavlix50Ctrl;
    }
    void TearDown() override {
        m_ctrl->Release();
        SetBoardModeFlag(0);
    }
    CTavlix50Ctrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(ControlTest, FramePensStartWithTheirDefaults) {
    struct Case {
        int kind, slot;
        COLORREF color0, color1;
        int width;
    } cases[] = {{0, -1, 0, 0, -1}, {1, 0, 0x000000, 0x0000FF, 1}, {4, 0, 0x00FFFF, 0x0000FF, 10}, {16, -1, 0, 0, -1}};
    for (const Case& c : cases) {
        m_ctrl->SetPenKind(c.kind);
        EXPECT_EQ(m_ctrl->GetPenKind(), c.kind);
        EXPECT_EQ(m_ctrl->GetPenColorSlot(), c.slot) << "kind " << c.kind;
        EXPECT_EQ(m_ctrl->GetPenSlotColor(0), c.color0) << "kind " << c.kind;
        EXPECT_EQ(m_ctrl->GetPenSlotColor(1), c.color1) << "kind " << c.kind;
        EXPECT_EQ(m_ctrl->GetPenWidth(), c.width) << "kind " << c.kind;
    }
}

TEST_F(ControlTest, FramePenColourFollowsTheSelectedSlot) {
    m_ctrl->SetPenKind(4);
    EXPECT_EQ(m_ctrl->GetPenColor(), 0x00FFFFu);
    m_ctrl->SetPenColorSlot(1);
    EXPECT_EQ(m_ctrl->GetPenColor(), 0x0000FFu) << "the transparent pen's second slot is red";
    m_ctrl->SetPenSlotColor(1, 0x123456);
    EXPECT_EQ(m_ctrl->GetPenColor(), 0x123456u);
    m_ctrl->SetPenWidth(7);
    EXPECT_EQ(m_ctrl->GetPenWidth(), 7);
    // Switching back to kind 1 shows its own slot and width, untouched by the changes made to kind
    // 4.
    m_ctrl->SetPenKind(1);
    EXPECT_EQ(m_ctrl->GetPenColor(), 0x000000u) << "each kind keeps its own slots";
    EXPECT_EQ(m_ctrl->GetPenWidth(), 1);
    EXPECT_TRUE(m_ctrl->IsDrawPenSelected());
    m_ctrl->SetPenKind(16);
    EXPECT_TRUE(m_ctrl->IsEraserSelected());
    EXPECT_FALSE(m_ctrl->IsDrawPenSelected());
    EXPECT_EQ(m_ctrl->GetPenColor(), 0u);
}

TEST_F(ControlTest, BoardModeReadsTheHostsPen) {
    m_ctrl->SetBoardPenStyle(3, 8, 0x00FF00);
    // A freshly made control's frame pen is kind 1, and SetBoardPenStyle outside board mode leaves
    // it unchanged.
    EXPECT_EQ(m_ctrl->GetPenKind(), 1) << "outside board mode the frame pen counts";
    SetBoardModeFlag(1);
    EXPECT_EQ(m_ctrl->GetPenKind(), 3);
    EXPECT_EQ(m_ctrl->GetPenWidth(), 8);
    EXPECT_EQ(m_ctrl->GetPenColor(), 0x00FF00u);
    EXPECT_TRUE(m_ctrl->IsPenBarShown());
    struct Case {
        long kind;
        BOOL draw, eraser, move, zoom;
    } cases[] = {{0, 0, 0, 0, 0},  {1, 1, 0, 0, 0},  {12, 1, 0, 0, 0}, {13, 0, 1, 0, 0},
                 {17, 0, 1, 0, 0}, {18, 0, 0, 0, 0}, {20, 0, 0, 1, 0}, {21, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(m_ctrl->SetBoardPenStyle(c.kind, 8, 0x00FF00));
        EXPECT_EQ(m_ctrl->IsDrawPenSelected(), c.draw) << c.kind;
        EXPECT_EQ(m_ctrl->IsEraserSelected(), c.eraser) << c.kind;
        EXPECT_EQ(m_ctrl->IsBoardPageMove(), c.move) << c.kind;
        EXPECT_EQ(m_ctrl->IsBoardPageZoom(), c.zoom) << c.kind;
    }
    // Draw mode 17 clears the page's strokes and leaves the pen kind; others set it.
    EXPECT_TRUE(m_ctrl->SetBoardDrawMode(14));
    EXPECT_TRUE(m_ctrl->IsEraserSelected());
    // The kind stays 14 because mode 17 returned false and set nothing.
    EXPECT_FALSE(m_ctrl->SetBoardDrawMode(17)) << "no page to clear";
    EXPECT_EQ(m_ctrl->GetPenKind(), 14);
    EXPECT_TRUE(m_ctrl->SetBoardPenRecognize(1));
    EXPECT_TRUE(m_ctrl->GetRecognize());
}

TEST_F(ControlTest, DialogStateFiresOnlyInBoardMode) {
    CEventRecorder recorder;
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(m_ctrl->FindConnectionPoint(DIID__DTavlix50Events, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&recorder, &cookie), S_OK);

    EXPECT_FALSE(m_ctrl->InBoardDialog());
    // NotifyDialogState(0) enters the dialog state and NotifyDialogState(1) leaves it, whatever
    // the board mode.
    m_ctrl->NotifyDialogState(0);
    EXPECT_TRUE(m_ctrl->InBoardDialog());
    EXPECT_FALSE(m_ctrl->IsDialogFree());
    m_ctrl->NotifyDialogState(1);
    EXPECT_FALSE(m_ctrl->InBoardDialog());
    EXPECT_TRUE(recorder.events.empty()) << "no event outside board mode";

    SetBoardModeFlag(1);
    m_ctrl->NotifyDialogState(0);
    m_ctrl->NotifyDialogState(1);
    // Each call in board mode fires exactly one event.
    EXPECT_EQ(recorder.events, (std::vector<DISPID>{DISPID_InBoardDialogMode, DISPID_InBoardDialogMode}));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // The second Unadvise finds the cookie already gone.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    point->Release();
}

TEST_F(ControlTest, TypedCharactersAndEditingKeys) {
    struct CharCase {
        UINT ch;
        bool typed;
    } chars[] = {{13, true}, {9, false},  {8, false},  {27, false},  {31, false},
                 {32, true}, {'a', true}, {126, true}, {127, false}, {0x4E2D, true}};
    // Carriage return, the characters from 32 to 126 and a character beyond ASCII are typed; other
    // control characters and 127 are not.
    for (const CharCase& c : chars) EXPECT_EQ(CTavlix50Ctrl::IsTypedCharacter(c.ch), c.typed) << c.ch;
    for (UINT key = 0; key < 256; ++key) {
        // Tab steps between table cells.
        bool editing = key == VK_BACK || key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_DELETE;
        EXPECT_EQ(CTavlix50Ctrl::IsEditingKey(key), editing) << key;
    }
}

TEST_F(ControlTest, ConstructionRestartsTheUntitledCount) {
    // The count is shared by all controls, so constructing another control resets it for everyone.
    SetUntitledDocumentNumber(5);
    CTavlix50Ctrl* other = new CTavlix50Ctrl;
    EXPECT_EQ(GetUntitledDocumentNumber(), 0);
    other->Release();
}

TEST_F(ControlTest, DispatchMapServesEveryIdButTheReservedOnes) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // IDs 58, 59 and 0 and the one after RecordStop's 80 are not served.
    for (DISPID id : {58, 59, 0, 81}) {
        VARIANT result;
        EXPECT_EQ(m_ctrl->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
                  DISP_E_MEMBERNOTFOUND)
            << id;
    }
    // Without the type library (this program has none) the map's names answer.
    struct Case {
        const wchar_t* name;
        DISPID id;
    } cases[] = {{L"SetBoardMode", 1},
                 {L"insertimagepage", 19},
                 {L"InBoardDialog", 57},
                 {L"AccelEditCut", 60},
                 {L"RecordStop", 80}};
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(m_ctrl->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(m_ctrl->Invoke(DISPID_InBoardDialog, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    // False, because this control never entered the dialog state.
    EXPECT_EQ(result.boolVal, VARIANT_FALSE);
}

namespace {

// A page that records what the editing keys ask of it.
class CRecordingPage : public CQivPage {
public:
    // A page with no owner; canEdit answers both CanBackspace and CanDelete.
    CRecordingPage() : CQivPage(nullptr) {}
    bool CanBackspace() override { return canEdit; }
    void Backspace() override { calls.push_back(L"backspace"); }
    bool CanDelete() override { return canEdit; }
    int Delete() override {
        calls.push_back(L"delete");
        return 1;
    }
    bool canEdit = true;
    std::vector<std::wstring> calls;
};

}  // namespace

TEST(ControlKeys, BackspaceAndDeleteAskThePageFirstAndStopWhileInputIsLocked) {
    CRecordingPage page;
    CTavlix50Ctrl::PressEditingKey(&page, VK_BACK, false, false, 0);
    CTavlix50Ctrl::PressEditingKey(&page, VK_DELETE, false, false, 0);
    // Insert reaches neither override, so only two calls are recorded.
    CTavlix50Ctrl::PressEditingKey(&page, VK_INSERT, false, false, 0);
    EXPECT_EQ(page.calls, (std::vector<std::wstring>{L"backspace", L"delete"}));

    page.calls.clear();
    page.canEdit = false;
    CTavlix50Ctrl::PressEditingKey(&page, VK_BACK, false, false, 0);
    CTavlix50Ctrl::PressEditingKey(&page, VK_DELETE, false, false, 0);
    EXPECT_TRUE(page.calls.empty()) << "nothing to delete";

    page.canEdit = true;
    // While input is locked, no key press or typed character reaches the page, even with the two
    // flags set and a nonzero last argument.
    page.GetEditState()->inputLock = 1;
    for (UINT key : {VK_BACK, VK_DELETE, VK_LEFT, VK_HOME, VK_NEXT})
        CTavlix50Ctrl::PressEditingKey(&page, key, true, true, 3000);
    CTavlix50Ctrl::TypeCharacter(&page, 'a');
    EXPECT_TRUE(page.calls.empty()) << "locked input";
    // A page without active text takes no character; nothing breaks without a page.
    page.GetEditState()->inputLock = 0;
    CTavlix50Ctrl::TypeCharacter(&page, 13);
    CTavlix50Ctrl::TypeCharacter(nullptr, 'a');
    CTavlix50Ctrl::PressEditingKey(nullptr, VK_BACK, false, false, 0);
    EXPECT_FALSE(page.HasActiveText());
}

TEST(ControlLook, TheControlsLookIsMadeFromItsClassAsA2003Look) {
    // GetInstance then builds its instance from the class given here, which derives from the 2003
    // look.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawExtVisualManager));
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->IsKindOf(RUNTIME_CLASS(CDrawExtVisualManager)));
    EXPECT_TRUE(look->IsKindOf(RUNTIME_CLASS(CKvoPVisualManager2003)));
    CKvoPVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(CKvoPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CDrawExtVisualManager)));
    // The instance is destroyed so no look is left behind for the tests that follow.
    CKvoPVisualManager::DestroyInstance();
}
