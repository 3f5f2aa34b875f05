#include "control/document/PageCommands.h"

#include <type_traits>
#include "control/base/EditState.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/res/CommandIds.h"

namespace {

// A question about one command id, put to the families in turn. Each family lists its runs of
// ids with their can-run and run; the run that holds the id answers, and only its can-run is
// asked.
// No rule: the command runs whenever it is given (the vertex commands act on the vertex the
// context menu was opened on).
struct NoRule {};
constexpr NoRule kNoRule;

struct Request {
    enum What { kHas, kHasRule, kCanRun, kRun };
    CQivPage* page;
    const PageCommandSupport* support;
    UINT id;
    What what;
    bool answer = false;

    template <class CanRun, class Run>
    bool On(UINT first, UINT last, CanRun canRun, Run run) {
        if (id < first || id > last) return false;
        constexpr bool hasRule = !std::is_same_v<CanRun, NoRule>;
        bool can = true;
        if constexpr (hasRule)
            if (what == kCanRun || what == kRun) can = canRun(*page);
        switch (what) {
        case kHas: answer = true; break;
        case kHasRule: answer = hasRule; break;
        case kCanRun: answer = can; break;
        case kRun:
            answer = can;
            if (can) run(*page);
            break;
        }
        return true;
    }
    template <class CanRun, class Run>
    bool On(UINT id, CanRun canRun, Run run) {
        return On(id, id, canRun, run);
    }
};

// The one selected object when it has a player of its own (audio, video, animation files,
// Flash and stroke animations), else null.
CBoardElement* PlayableSelection(CQivPage& page) {
    CBoardElementList* objects = page.GetObjectList();
    if (!objects || objects->GetSelectedCount() != 1) return nullptr;
    CBoardElement* object = objects->GetSelectedAt(0);
    return object && (object->IsAudio() || object->IsVideo() || object->IsStrokeAnimation()) ? object : nullptr;
}

// --- arranging, aligning and sizing the selected objects; their vertices; playing ----------

bool Objects(Request& r) {
    auto multiple = [](CQivPage& p) { return p.HasMultipleSelection(); };
    auto textBoxes = [](CQivPage& p) { return p.SelectionHasTextBoxes(); };
    return r.On(
               ID_OBJECT_PROPERTIES, [](CQivPage& p) { return p.HasSingleSelection(); },
               [](CQivPage& p) { p.EditObjectProperties(); }) ||
           r.On(ID_OBJECT_GROUP, multiple, [](CQivPage& p) { p.GroupSelection(true); }) ||
           r.On(
               ID_OBJECT_UNGROUP, [](CQivPage& p) { return p.SelectionHasComponent(); },
               [](CQivPage& p) { p.UngroupSelection(); }) ||
           r.On(
               ID_OBJECT_BRING_FORWARD, [](CQivPage& p) { return p.CanBringForward(); },
               [](CQivPage& p) { p.BringForward(); }) ||
           r.On(
               ID_OBJECT_SEND_BACKWARD, [](CQivPage& p) { return p.CanSendBackward(); },
               [](CQivPage& p) { p.SendBackward(); }) ||
           r.On(
               ID_OBJECT_BRING_TO_TOP, [](CQivPage& p) { return p.CanBringToFront(); },
               [](CQivPage& p) { p.BringToTop(); }) ||
           r.On(
               ID_OBJECT_SEND_TO_BOTTOM, [](CQivPage& p) { return p.CanSendBackward(); },
               [](CQivPage& p) { p.SendToBottom(); }) ||
           r.On(ID_ALIGN_LEFT, multiple, [](CQivPage& p) { p.AlignLeft(); }) ||
           r.On(ID_ALIGN_RIGHT, multiple, [](CQivPage& p) { p.AlignRight(); }) ||
           r.On(ID_ALIGN_TOP, multiple, [](CQivPage& p) { p.AlignTop(); }) ||
           r.On(ID_ALIGN_BOTTOM, multiple, [](CQivPage& p) { p.AlignBottom(); }) ||
           r.On(ID_ALIGN_HCENTER, multiple, [](CQivPage& p) { p.AlignHCenter(); }) ||
           r.On(ID_ALIGN_VCENTER, multiple, [](CQivPage& p) { p.AlignVCenter(); }) ||
           r.On(ID_SAME_WIDTH, textBoxes, [](CQivPage& p) { p.MakeSameWidth(); }) ||
           r.On(ID_SAME_HEIGHT, textBoxes, [](CQivPage& p) { p.MakeSameHeight(); }) ||
           r.On(ID_SAME_SIZE, textBoxes, [](CQivPage& p) { p.MakeSameSize(); }) ||
           r.On(
               ID_OBJECT_GRAPH_MARK, [](CQivPage& p) { return p.SelectedShapeHasLabels(); },
               [](CQivPage& p) { p.ChooseShapeLabels(); }) ||
           r.On(ID_VERTEX_INSERT, kNoRule, [](CQivPage& p) { p.InsertTargetVertex(); }) ||
           r.On(ID_VERTEX_DELETE, kNoRule, [](CQivPage& p) { p.RemoveTargetVertex(); }) ||
           r.On(ID_VERTEX_SMOOTH, kNoRule, [](CQivPage& p) { p.ToggleTargetVertexSmooth(); }) ||
           r.On(
               ID_OBJECT_PLAY, [](CQivPage& p) { return PlayableSelection(p) != nullptr; },
               [](CQivPage& p) {
                   CBoardElement* object = PlayableSelection(p);
                   p.GetEditState()->targetElement = nullptr;
                   UINT32 hit = 0;
                   object->OnDblClick(0, 0, hit);
               });
}

// --- tables --------------------------------------------------------------------------------------

bool Tables(Request& r) {
    return r.On(
               ID_TABLE_INSERT_ROW, [](CQivPage& p) { return p.CanInsertTableRow(); },
               [](CQivPage& p) { p.InsertTableRow(); }) ||
           r.On(
               ID_TABLE_INSERT_COLUMN, [](CQivPage& p) { return p.CanInsertTableColumn(); },
               [](CQivPage& p) { p.InsertTableColumn(); }) ||
           r.On(
               ID_TABLE_DELETE_ROW, [](CQivPage& p) { return p.CanDeleteTableRow(); },
               [](CQivPage& p) { p.DeleteTableRow(); }) ||
           r.On(
               ID_TABLE_DELETE_COLUMN, [](CQivPage& p) { return p.CanDeleteTableColumn(); },
               [](CQivPage& p) { p.DeleteTableColumn(); }) ||
           r.On(
               ID_TABLE_MERGE_CELLS, [](CQivPage& p) { return p.CanMergeCells(); },
               [](CQivPage& p) { p.MergeCells(); }) ||
           r.On(
               ID_TABLE_SPLIT_CELL, [](CQivPage& p) { return p.CanSplitCell(); }, [](CQivPage& p) { p.SplitCell(); }) ||
           r.On(
               ID_TABLE_BORDER, [](CQivPage& p) { return p.IsTableSelected(); },
               [](CQivPage& p) { p.EditTableBorders(); });
}

// --- the picture the context menu was opened on ----------------------------------------------

bool Pictures(Request& r) {
    return r.On(
        ID_PICTURE_TRANSPARENT, [](CQivPage& p) { return p.GetPictureTarget() != nullptr; },
        [](CQivPage& p) { p.TogglePictureTransparency(); });
}

// --- pinyin over the selected text --------------------------------------------------------------

bool Pinyin(Request& r) {
    const CPinyinDict* readings = r.support ? r.support->readings : nullptr;
    // Without readings there is nothing to add, and no undo step to record.
    return r.On(
               ID_PINYIN_ADD, [readings](CQivPage& p) { return readings && p.CanAddPinyin(); },
               [readings](CQivPage& p) { p.AddPinyin(readings); }) ||
           r.On(
               ID_PINYIN_REMOVE, [](CQivPage& p) { return p.CanRemovePinyin(); },
               [](CQivPage& p) { p.RemovePinyin(); }) ||
           r.On(
               ID_PINYIN_SHOW, [](CQivPage& p) { return p.CanShowPinyin(); }, [](CQivPage& p) { p.ShowPinyin(); }) ||
           r.On(
               ID_PINYIN_HIDE, [](CQivPage& p) { return p.CanHidePinyin(); }, [](CQivPage& p) { p.HidePinyin(); });
}

bool Ask(Request& r) {
    return Objects(r) || Tables(r) || Pictures(r) || Pinyin(r);
}

bool Answer(CQivPage* page, UINT id, const PageCommandSupport* support, Request::What what) {
    Request r{page, support, id, what};
    Ask(r);
    return r.answer;
}

}  // namespace

bool IsPageCommand(UINT id) {
    return Answer(nullptr, id, nullptr, Request::kHas);
}

bool PageCommandHasRule(UINT id) {
    return Answer(nullptr, id, nullptr, Request::kHasRule);
}

bool CanRunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support) {
    return Answer(&page, id, &support, Request::kCanRun);
}

bool RunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support) {
    return Answer(&page, id, &support, Request::kRun);
}

int PageCommandCheck(CQivPage& page, UINT id) {
    if (id != ID_PICTURE_TRANSPARENT) return -1;
    CBoardElement* picture = page.GetPictureTarget();
    return picture && picture->IsPictureTransparent() ? 1 : 0;
}

PageCommandWindow PageCommandWindowOf(UINT id) {
    switch (id) {
    case ID_OBJECT_PROPERTIES:
    case ID_OBJECT_GRAPH_MARK:
    case ID_TABLE_SPLIT_CELL:
    case ID_TABLE_BORDER: return PageCommandWindow::kDialog;
    case ID_PINYIN_ADD: return PageCommandWindow::kBusy;
    case ID_OBJECT_PLAY: return PageCommandWindow::kPlayer;
    default: return PageCommandWindow::kNone;
    }
}
