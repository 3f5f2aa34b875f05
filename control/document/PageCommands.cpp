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
// asked. A run is given the page, and the id where it takes one.
// No rule: the command runs whenever it is given (the vertex commands act on the vertex the
// context menu was opened on; a gallery's cell sets the control's style as well).
struct NoRule {};
constexpr NoRule kNoRule;
// An opener whose picker or gallery opens whenever it is given, though its items are greyed
// by its rule: what is chosen there goes to the shapes made later.
constexpr bool kOpensAlways = true;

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
            if (!can) break;
            if constexpr (std::is_invocable_v<Run, CQivPage&, UINT>)
                run(*page, id);
            else
                run(*page);
            break;
        }
        return true;
    }
    template <class CanRun, class Run>
    bool On(UINT id, CanRun canRun, Run run) {
        return On(id, id, canRun, run);
    }
    // A command that opens the frame's picker or gallery (by the host's method) where its rule
    // holds, or always.
    template <class CanRun>
    bool Opener(UINT opener, CanRun canRun, void (CPageCommandHost::*open)(), bool opensAlways = false) {
        if (id != opener) return false;
        CPageCommandHost* host = support ? support->host : nullptr;
        switch (what) {
        case kHas:
        case kHasRule: answer = true; break;
        case kCanRun: answer = canRun(*page); break;
        case kRun:
            answer = host && (opensAlways || canRun(*page));
            if (answer) (host->*open)();
            break;
        }
        return true;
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

// --- the selection's colours, shadow, line style, line ends and text border ------------------
// The toolbar faces of the colour commands apply the control's current colour; the openers
// open the frame's picker or gallery, whose choice becomes the control's and goes to the
// selection (or to the object the context menu was opened on).

bool Styles(Request& r) {
    using Host = CPageCommandHost;
    CPageCommandHost* host = r.support ? r.support->host : nullptr;
    auto hasLineColour = [](CQivPage& p) {
        DWORD colour = 0;
        return p.GetSelectionLineColor(colour);
    };
    auto hasFill = [](CQivPage& p) {
        ObjectLineFill style;
        return p.GetSelectionFill(style);
    };
    auto hasLineEnds = [](CQivPage& p) {
        bool start = false, end = false;
        p.GetSelectionLineEnds(start, end);
        return start || end;
    };
    return r.On(ID_OBJECT_LINE_COLOR_PICK, hasLineColour, [](CQivPage& p) { p.ApplyLineColor(); }) ||
           r.Opener(ID_OBJECT_LINE_COLOR, hasLineColour, &Host::ChooseLineColor) ||
           r.On(ID_OBJECT_FILL_COLOR_PICK, hasFill, [](CQivPage& p) { p.ApplyFill(); }) ||
           r.Opener(ID_OBJECT_FILL_COLOR, hasFill, &Host::ChooseFill, kOpensAlways) ||
           r.Opener(
               ID_OBJECT_SHADOW, [host](CQivPage& p) { return host && !host->IsBoardMode() && p.CanFillSelection(); },
               &Host::ChooseShadowColor) ||
           r.Opener(
               ID_OBJECT_LINE_STYLE, [](CQivPage& p) { return p.CanSetLineStyle(); }, &Host::ShowLineStyleGallery,
               kOpensAlways) ||
           r.On(ID_LINE_STYLE_FIRST, ID_LINE_STYLE_LAST, kNoRule,
                [host](CQivPage& p, UINT id) {
                    DrawStyle* style = host ? host->GetControlDrawStyle() : nullptr;
                    if (!style) return;
                    const int code = (int)(id - ID_LINE_STYLE_BASE);
                    style->lineStyle = (UINT16)code;
                    if (p.TargetTakesLineStyle())
                        p.ApplyLineStyleToTarget(code);
                    else
                        p.ApplyLineStyle(code);
                }) ||
           r.Opener(ID_OBJECT_LINE_CAP, hasLineEnds, &Host::ShowLineEndsGallery) ||
           r.On(ID_LINE_ENDS_FIRST, ID_LINE_ENDS_LAST, kNoRule,
                [](CQivPage& p, UINT id) {
                    bool start = false, end = false;
                    p.GetTargetLineEnds(start, end);
                    if (start || end)
                        p.ApplyLineEndsToTarget(id);
                    else
                        p.ApplyLineEnds(id);
                }) ||
           r.Opener(
               ID_TEXT_BORDER, [](CQivPage& p) { return p.SelectionHasTextBox(); }, &Host::ShowTextBorderGallery) ||
           r.On(ID_TEXT_BORDER_FIRST, ID_TEXT_BORDER_LAST, kNoRule,
                [](CQivPage& p, UINT id) { p.SetTextFrame((UINT16)(id - ID_TEXT_BORDER)); });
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
    CPageCommandHost* host = r.support ? r.support->host : nullptr;
    auto hasTarget = [](CQivPage& p) { return p.GetPictureTarget() != nullptr; };
    return r.On(ID_PICTURE_TRANSPARENT, hasTarget, [](CQivPage& p) { p.TogglePictureTransparency(); }) ||
           // The control's option, for every document: no undo step, no redraw; the menu's
           // picture target is cleared.
           r.On(ID_PICTURE_KEEP_RATIO, hasTarget, [host](CQivPage& p) {
               if (p.TakePictureTarget() && host) host->SetKeepPictureRatio(!host->IsKeepPictureRatio());
           });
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
    return Objects(r) || Styles(r) || Tables(r) || Pictures(r) || Pinyin(r);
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

int PageCommandCheck(CQivPage& page, UINT id, const PageCommandSupport& support) {
    switch (id) {
    case ID_PICTURE_TRANSPARENT: {
        CBoardElement* picture = page.GetPictureTarget();
        return picture && picture->IsPictureTransparent() ? 1 : 0;
    }
    case ID_PICTURE_KEEP_RATIO: return support.host && support.host->IsKeepPictureRatio() ? 1 : 0;
    default: return -1;
    }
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
