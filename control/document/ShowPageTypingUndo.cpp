// The undo step of a key typed into a text box on a show page. A whole-page snapshot of a
// long text costs as much as the text is long, and a key changes only the paragraphs around
// the selection. So the step holds the page's snapshot with only that stretch of the text
// (from two paragraphs before the selection to two after it, closed by a break or the
// closing mark), and notes where the stretch lies. Restoring it first makes the whole-page
// snapshot again: the text's elements before and after the stretch are those the text
// holds now, which are the ones it held when the step was taken, since every later change
// to the page took an undo step of its own and was undone before this one is restored.
// The whole snapshot then restores the page exactly as any other does.
#include <algorithm>
#include <cstring>
#include <vector>
#include "control/base/ControlCodes.h"
#include "control/document/ShowPage.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/ElementCodes.h"
#include "control/text/ParaMark.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"

namespace {

// A snapshot holding a stretch of one text box's text in place of the whole text.
class CTypingSnapshot : public CMemFile {
public:
    CTypingSnapshot() : CMemFile(1024) {}

    int objectIndex = -1;   // the text box in the page's object list
    int start = 0;          // the stretch's first element in the whole text
    CString endId;          // the id of the mark that closes the stretch
    ULONGLONG countAt = 0;  // where the stored element count lies
    ULONGLONG endAt = 0;    // where the stretch's element records end
};

// The text box at the index whose text is the given one; null when there is none.
CTextBoxObject* TextBoxAt(CBoardElementList& objects, int index) {
    if (index < 0 || index >= objects.GetCount()) return nullptr;
    return dynamic_cast<CTextBoxObject*>(objects.GetElement(index));
}

const CString& MarkId(CInlineElement* element) {
    static const CString none;
    return IsMarkCode(element->m_kind) ? static_cast<CParaMark*>(element)->id : none;
}

}  // namespace

std::unique_ptr<CMemFile> CShowPage::TakeTypingSnapshot() {
    CDocElement* active = GetActiveText();
    if (!active) return nullptr;
    int index = -1;
    CTextFrame* text = nullptr;
    for (int i = 0; i < m_objects.GetCount() && !text; ++i)
        if (CTextBoxObject* box = TextBoxAt(m_objects, i); box && box->GetText() == active) {
            index = i;
            text = box->GetText();
        }
    if (!text || text->GetCount() == 0) return nullptr;

    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    text->ToTopLevelPos(caret);
    text->ToTopLevelPos(anchor);
    const CTextPos& first = caret.index <= anchor.index ? caret : anchor;
    const CTextPos& last = caret.index <= anchor.index ? anchor : caret;
    CParagraph::StoredStretch stretch;
    stretch.first = text->StretchStartBefore(first);
    stretch.last = text->StretchEndAfter(last);
    // A stretch that is the whole text saves nothing.
    if (stretch.last < stretch.first || (stretch.first == 0 && stretch.last == text->GetCount() - 1)) return nullptr;

    auto file = std::make_unique<CTypingSnapshot>();
    text->SetStoredStretch(&stretch);
    try {
        CArchive ar(file.get(), CArchive::store, 4096);
        Store(ar, kRecordModeSnapshot);
        m_editState.Store(ar, kRecordModeSnapshot);
        ar << m_stateId;
        ar.Close();
    } catch (...) {
        text->SetStoredStretch(nullptr);
        throw;
    }
    text->SetStoredStretch(nullptr);
    if (!stretch.written) return nullptr;
    file->objectIndex = index;
    file->start = stretch.first;
    file->endId = MarkId(text->GetAt(stretch.last));
    file->countAt = stretch.countAt;
    file->endAt = stretch.endAt;
    return file;
}

bool CShowPage::MakeWhole(CMemFile* file, std::unique_ptr<CMemFile>& whole) {
    whole.reset();
    auto* typing = dynamic_cast<CTypingSnapshot*>(file);
    if (!typing) return true;
    std::vector<BYTE> bytes((size_t)typing->GetLength());
    typing->SeekToBegin();
    if (!bytes.empty() && typing->Read(bytes.data(), (UINT)bytes.size()) != bytes.size()) return false;
    if (typing->countAt + 4 > typing->endAt || typing->endAt > bytes.size()) return false;
    INT32 stretchCount = 0;
    memcpy(&stretchCount, bytes.data() + typing->countAt, sizeof stretchCount);

    // The elements around the stretch as the text holds them now. Should the text no
    // longer hold the stretch's closing mark at or after its start, the text stays as it
    // is: all of it stands in for the stretch.
    CTextBoxObject* box = TextBoxAt(m_objects, typing->objectIndex);
    CTextFrame* text = box ? box->GetText() : nullptr;
    if (!text) return false;
    const int count = text->GetCount();
    const int end = typing->start <= count ? text->FindMarkFrom(typing->start, typing->endId) : -1;
    const bool spliced = end >= 0;
    const int before = spliced ? typing->start : count;
    const int after = spliced ? count - end - 1 : 0;

    whole = std::make_unique<CMemFile>(1024);
    CArchive ar(whole.get(), CArchive::store, 4096);
    const UINT countAt = (UINT)typing->countAt, elementsAt = countAt + 4, endAt = (UINT)typing->endAt;
    ar.Write(bytes.data(), countAt);
    ar << (INT32)(before + (spliced ? stretchCount : 0) + after);
    text->StoreChildren(ar, 0, before, kRecordModeSnapshot);
    if (spliced) {
        ar.Write(bytes.data() + elementsAt, endAt - elementsAt);
        text->StoreChildren(ar, end + 1, count, kRecordModeSnapshot);
    }
    ar.Write(bytes.data() + endAt, (UINT)(bytes.size() - endAt));
    ar.Close();
    return true;
}
