// The calculator's Copy: the expression and its result as one text box in the private block
// format of the document frames, so that a paste in any page creates the text box.
#include <cstring>
#include <memory>

#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/PointList.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/CommandIds.h"
#include "control/text/ParaMark.h"
#include "control/text/TextFrame.h"
#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcMain.h"
#include "control/tools/CalcResultRow.h"
#include "control/tools/CalcRowOps.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// The width is multiplied by the page's zoom; the height is later replaced by the text's height
// plus kTextBottomMargin.
constexpr int kFrameWidthPixels = 200;  // at the page's zoom
constexpr int kFrameHeightPixels = 100;
constexpr int kTextBottomMargin = 210;
constexpr UINT kBlockAllocation = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;  // 0x2042
constexpr wchar_t kEquals = L'=';

}  // namespace

bool CCalcMain::CanCopy() {
    CCalcResultRow* result = GetResultRow();
    // No copy for an empty result line or one whose first element is of kind 131.
    if (result->IsEmpty() || result->GetAt(0)->m_kind == 131) return false;
    CQivDoc* doc = GetOwnerDocument();
    CQivPage* page = doc ? doc->GetCurrentPage() : nullptr;
    // These are exactly the objects WriteCopyBlock needs to build the text box.
    return page && page->GetEditState() && page->GetObjectList();
}

void CCalcMain::OnUpdateCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanCopy());
}

void CCalcMain::OnCopyToDocument() {
    // The copy goes through command routing and its update handler; the shared copy update range
    // enables this command only when CanCopy holds.
    SendMessage(WM_COMMAND, ID_CALC_COPY);
    if (m_pOwnerFrame) m_pOwnerFrame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
}

bool CCalcMain::WriteCopyBlock(CFile& file) {
    CQivDoc* doc = GetOwnerDocument();
    CQivPage* page = doc ? doc->GetCurrentPage() : nullptr;
    CEditState* state = page ? page->GetEditState() : nullptr;
    CBoardElementList* list = page ? page->GetObjectList() : nullptr;
    if (!state || !list) return false;
    const uint16_t mode = GetInputRow()->mode;

    // The box is owned here and destroyed on return; only its stored bytes leave this method.
    auto box = std::make_unique<CTextBoxObject>(doc, list);
    CPointList corners;
    corners.Add(0, 0);
    corners.Add((int)(kFrameWidthPixels * state->zoom), kFrameHeightPixels);
    box->SetFrameFromPoints(&corners);
    CRect textRect;
    box->GetTextRect(textRect);
    // Decimal and Fractional put expression, "=" and result on one line. Formula and Diagram put a
    // paragraph break between them. In mode None nothing is inserted between the two.
    const bool oneLine = mode == kCalcModeDecimal || mode == kCalcModeFractional;
    auto* body = new CTextFrame(doc, box.get(), kKindTextBox, textRect.Width(), textRect.Height(), oneLine ? 3 : 1);
    box->SetText(body);
    CTextPos pos(0, body->GetPath());
    // The insertions after this continue from pos.
    CopyCalcToText(*GetInputRow(), body, pos);
    if (oneLine) {
        auto* equals = new CCharElement(doc, body);
        equals->m_kind = kRoleLatin;
        equals->ch = kEquals;
        body->InsertAt(pos.index++, equals);
    } else if (mode != kCalcModeNone) {
        body->InsertAt(pos.index++, new CParaMark(doc, body, kCodeParaBreak));
    }
    CopyCalcToText(*GetResultRow(), body, pos);
    // The formula steps end with a paragraph mark of their own before the end mark.
    if (mode == kCalcModeFormula && body->GetCount() >= 2) body->DeleteAt(body->GetCount() - 2);
    body->Relayout(1);
    // The frame's second corner is moved down to the laid-out text height plus the margin, so the
    // box fits its text.
    if (box->points.GetCount() >= 2) box->points.GetPointRef(1)->y = body->textHeight + kTextBottomMargin;
    box->PlaceText();
    box->RecalcFrame();

    CArchive ar(&file, CArchive::store, 4096);
    int32_t width = 0, height = 0;
    // Word documents give their page size in millimetres, which is converted to twips; other pages
    // use their page rectangle.
    if (doc->IsWordDoc()) {
        doc->GetPageSize(width, height);
        width = MmToTwips(width);
        height = MmToTwips(height);
    } else {
        CRect rect;
        page->GetPageRect(rect);
        width = rect.Width();
        height = rect.Height();
    }
    CRect bounds;
    box->GetBoundRect(bounds);
    // The block holds the page id and a new GUID string, then the width, height and a count of 1,
    // then the box's bounds, and finally the box itself.
    ar << page->GetId() << NewGuidString();
    ar << width << height << (int32_t)1;
    ar << (int32_t)bounds.left << (int32_t)bounds.top << (int32_t)bounds.right << (int32_t)bounds.bottom;
    CBoardElementList::StoreElement(ar, box.get(), kRecordClipboard);
    // Closing flushes the archive into the file before OnCopy reads its length.
    ar.Close();
    return true;
}

void CCalcMain::OnCopy() {
    if (!CanCopy()) return;
    CUserPort& port = GetUserPort();
    // CanCopy found an owner document, so m_pOwnerFrame is non-null here.
    if (!port.OpenClipboard(m_pOwnerFrame->GetSafeHwnd())) return;
    if (!port.EmptyClipboard()) {
        port.CloseClipboard();
        return;
    }
    CMemFile file(1024);
    if (WriteCopyBlock(file)) {
        const UINT size = (UINT)file.GetLength();
        // After Detach the buffer belongs to this method; it is copied into the global block and
        // then freed.
        BYTE* bytes = file.Detach();
        if (HGLOBAL block = ::GlobalAlloc(kBlockAllocation, size)) {
            if (void* target = ::GlobalLock(block)) {
                memcpy(target, bytes, size);
                ::GlobalUnlock(block);
            }
            // On success the clipboard owns the block; only a failed SetClipboardData frees it
            // here.
            if (!port.SetClipboardData(::RegisterClipboardFormatW(kCalcBlockFormat), block)) ::GlobalFree(block);
        }
        free(bytes);
        // WriteCopyBlock succeeded, so the document, its current page and its edit state are all
        // non-null.
        CQivPage* page = GetOwnerDocument()->GetCurrentPage();
        CEditState* state = page->GetEditState();
        // The next paste lands kPasteStep from the origin, shifted by the scroll position
        // (converted from pixels to twips) in board mode.
        state->pasteOffset = CSize(kPasteStep, kPasteStep);
        if (GetOwnerDocument()->IsBoardMode()) {
            state->pasteOffset.cx += GetOwnerDocument()->PixelsToTwips(state->scroll.x);
            state->pasteOffset.cy += GetOwnerDocument()->PixelsToTwips(state->scroll.y);
        }
    }
    port.CloseClipboard();
}
