// CWordPage's undo ring. A snapshot holds the stretch of text around the selection (from
// two paragraphs before it to two after), all objects and strokes, the formats, the
// positions and the page set-up; restoring it replaces that stretch of the text.
#include <algorithm>
#include <new>
#include <vector>
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivFile.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/text/ParaMark.h"
#include "platform/Archive.h"

namespace {

const CString& MarkId(CInlineElement* element) {
    static const CString none;
    return IsMarkCode(element->m_kind) ? static_cast<CParaMark*>(element)->id : none;
}

}  // namespace

int CWordPage::GetRangeStart(CTextPos pos) {
    return StretchStartBefore(pos);
}

CString CWordPage::GetRangeEndId(CTextPos pos) {
    const int end = StretchEndAfter(pos);
    return end >= 0 ? MarkId(GetAt(end)) : CString();
}

void CWordPage::ResetUndo() {
    m_undo.Clear();
    m_stateId = NewGuidString();
}

void CWordPage::ClearUndo() {
    ResetUndo();
}

void CWordPage::WriteRangeSnapshot(CArchive& ar, int start, const CString& endId) {
    CWordDoc* doc = GetWordDoc();
    int end = FindMarkFrom(start, endId);
    ar << (INT32)start << endId;
    int w = 0, h = 0;
    doc->GetPageSize(w, h);
    const CRect margins = doc->GetMargins();
    ar << (INT32)w << (INT32)h;
    ar << (INT32)margins.left << (INT32)margins.top << (INT32)margins.right << (INT32)margins.bottom;
    ar << (INT32)doc->GetColumnCount() << (INT32)doc->GetColumnSpacing();
    m_objects.Store(ar, kRecordUndo);
    m_strokes.Store(ar, kRecordUndo);
    m_charFormat.Store(ar, kRecordUndo);
    m_paraFormat.Store(ar, kRecordUndo);
    m_caret.Store(ar, kRecordUndo);
    m_anchor.Store(ar, kRecordUndo);
    ar << (INT32)(m_editState.GetActiveObject() == this ? 1 : 0);
    StoreChildren(ar, start, end + 1, kRecordUndo);
}

std::unique_ptr<CMemFile> CWordPage::TakeSnapshot(int start, const CString& endId) {
    // The stretch must end at a mark the text has; otherwise it reaches to the end.
    CString id = endId;
    if (start < 0 || start >= GetCount()) start = 0;
    if (FindMarkFrom(start, id) < 0) id = MarkId(GetAt(GetCount() - 1));
    auto file = std::make_unique<CMemFile>(1024);
    CArchive ar(file.get(), CArchive::store, 4096);
    WriteRangeSnapshot(ar, start, id);
    if (CDocumentHost* host = GetHost()) host->GetScrollOrigin(m_editState.savedScroll);
    m_editState.Store(ar, kRecordUndo);
    ar << m_stateId;
    ar.Close();
    return file;
}

void CWordPage::PushUndo() {
    if (GetCount() == 0) return;
    CTextPos caret = m_caret, anchor = m_anchor;
    ToTopLevelPos(caret);
    ToTopLevelPos(anchor);
    const CTextPos& first = caret.index <= anchor.index ? caret : anchor;
    const CTextPos& last = caret.index <= anchor.index ? anchor : caret;
    m_undo.Push(TakeSnapshot(GetRangeStart(first), GetRangeEndId(last)), m_stateId);
    m_stateId = NewGuidString();
}

void CWordPage::GetEntryRange(int& start, CString& endId) {
    start = 0;
    endId.Empty();
    CMemFile* file = m_undo.GetSnapshot(m_undo.GetIndex());
    if (!file) return;
    file->SeekToBegin();
    try {
        CArchive ar(file, CArchive::load, 4096);
        INT32 s = 0;
        ar >> s >> endId;
        start = s;
    } catch (CException* e) {
        e->Delete();
    }
}

void CWordPage::SaveForRedo() {
    int start = 0;
    CString endId;
    GetEntryRange(start, endId);
    m_undo.SaveForRedo(TakeSnapshot(start, endId), m_stateId);
}

void CWordPage::ReadRangeSnapshot(CArchive& ar) {
    CWordDoc* doc = GetWordDoc();
    INT32 start = 0;
    CString endId;
    ar >> start >> endId;
    INT32 w, h, left, top, right, bottom, columns, spacing;
    ar >> w >> h >> left >> top >> right >> bottom >> columns >> spacing;
    doc->SetPageSize(w, h);
    doc->SetMargins(CRect(left, top, right, bottom));
    doc->SetColumnCount(columns);
    doc->SetColumnSpacing(spacing);
    m_objects.DeleteAll();
    m_objects.Load(ar, kRecordUndo);
    m_strokes.Load(ar, kRecordUndo, kQivCurrentVersion);
    m_charFormat.Load(ar, kRecordUndo, (int)kQivCurrentVersion);
    m_paraFormat.Load(ar, kRecordUndo);
    m_caret.Load(ar, kRecordUndo);
    m_anchor.Load(ar, kRecordUndo);
    INT32 active = 0;
    ar >> active;
    if (active) m_editState.SetActiveObject(this);

    // The stretch as it was, read in full before the text changes.
    std::vector<CInlineElement*> elements;
    bool closed = false;
    try {
        while (!closed) {
            WORD code = 0;
            ar >> code;
            CInlineElement* element = CreateTextElement(code, this);
            if (!element) break;
            try {
                element->Load(ar, kRecordUndo);
            } catch (...) {
                delete element;
                throw;
            }
            elements.push_back(element);
            closed = IsMarkCode(code) && MarkId(element) == endId;
        }
    } catch (...) {
        for (CInlineElement* element : elements) delete element;
        throw;
    }
    // The text changes only when the stretch's closing mark is still there, at or after the
    // start, and the snapshot held the whole stretch.
    const int end = start >= 0 && start < GetCount() ? FindMarkFrom(start, endId) : -1;
    if (end < 0 || !closed) {
        for (CInlineElement* element : elements) delete element;
    } else {
        for (int i = end; i >= start; --i) delete RemoveAt(i);
        int index = start;
        for (CInlineElement* element : elements) InsertAt(index++, element);
    }
    auto repair = [this](CTextPos& pos) {
        CElementRow* row = FindRow(pos);
        if (!row || pos.index < 0 || pos.index > row->GetCount() - 1) pos = CTextPos(0, m_path);
    };
    repair(m_caret);
    repair(m_anchor);
    BuildRegions();
    Relayout(1);
}

void CWordPage::RestoreSnapshot() {
    CMemFile* file = m_undo.GetSnapshot(m_undo.GetIndex());
    if (!file) return;
    // Elements and objects are about to be replaced: nothing may keep pointing at them.
    m_editState.SetActiveObject(nullptr);
    m_editState.targetElement = nullptr;
    const double zoom = m_editState.zoom;
    file->SeekToBegin();
    try {
        CArchive ar(file, CArchive::load, 4096);
        ReadRangeSnapshot(ar);
        m_editState.Load(ar, kRecordUndo);
        ar >> m_stateId;
    } catch (CException* e) {
        // A snapshot this page wrote itself; should one not read back, the page keeps
        // what was read and the walk goes on.
        e->Delete();
    } catch (const std::bad_alloc&) {}
    // The view comes back at the snapshot's zoom, exactly as it was taken (a zoom between
    // the steps included); a snapshot without one keeps the zoom the user has now.
    if (!(m_editState.zoom > 0)) m_editState.zoom = zoom;
    CDocumentHost* host = GetHost();
    if (host && m_editState.zoom != zoom) host->LayoutCanvas();
    if (host) {
        host->HideCaret();
        host->Redraw();
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (host) host->UpdateCaret();
}

void CWordPage::Undo() {
    if (!CanUndo()) return;
    SaveForRedo();
    const CString v = m_stateId;
    do {
        if (!CanUndo()) break;
        RestoreSnapshot();
        m_undo.StepBack();
    } while (m_stateId == v);
}

void CWordPage::Redo() {
    const CString v = m_stateId;
    while (CanRedo()) {
        m_undo.StepForward();
        RestoreSnapshot();
        if (m_stateId != v) break;
    }
}
