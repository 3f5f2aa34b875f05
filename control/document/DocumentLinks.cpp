#include "control/document/DocumentLinks.h"

#include "control/base/DocColor.h"
#include "control/base/DocElement.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/text/TableLinks.h"
#include "control/text/TextLinks.h"

void InstallDocumentLinks() {
    DocElementLinks elements;
    elements.currentPage = [](CQivDoc* doc) { return doc ? doc->GetCurrentPage() : nullptr; };
    elements.canvas = [](CQivDoc* doc) { return doc ? doc->GetCanvas() : nullptr; };
    elements.mediaList = [](CQivDoc* doc) { return doc ? doc->GetMediaList() : nullptr; };
    elements.editState = [](CQivPage* page) { return page ? page->GetEditState() : nullptr; };
    elements.objectList = [](CQivPage* page) { return page ? page->GetObjectList() : nullptr; };
    SetDocElementLinks(elements);

    TextDocLinks text = GetTextDocLinks();
    text.charFormatList = [](CQivDoc* doc) { return doc ? doc->GetCharFormatList() : nullptr; };
    // The readers are told 3 or 4 and nothing else.
    text.fileVersion = [](CQivDoc* doc) { return doc ? doc->GetRecordVersion() : (int)kQivCurrentVersion; };
    text.isShowDoc = [](CQivDoc* doc) { return doc && doc->IsShowDoc(); };
    text.isWordDoc = [](CQivDoc* doc) { return doc && doc->IsWordDoc(); };
    text.isCalcDoc = [](CQivDoc* doc) { return doc && doc->IsCalcDoc(); };
    SetTextDocLinks(text);

    SetDocColorResolver([](const CQivDoc* doc, DWORD colour) -> COLORREF {
        return doc ? doc->ResolveColor(colour) : (COLORREF)(colour & 0xFFFFFF);
    });

    BoardLinks board = GetBoardLinks();
    board.pageRect = [](CQivPage* page, CRect& rect) {
        if (!page) return false;
        page->GetPageRect(rect);
        return true;
    };
    board.isShowDocument = [](CQivDoc* doc) { return doc && doc->IsShowDoc(); };
    board.editObjectProperties = [](CQivDoc* doc, const CString& title, BYTE* wrap, CString* caption) -> int {
        if (!doc || !wrap || !caption) return 0;
        uint8_t layout = *wrap;
        if (!doc->EditTableProperties(title, layout, *caption)) return 0;
        *wrap = layout;
        return 1;
    };
    SetBoardLinks(board);

    // A confirmed cell border edit is one undo step of its page.
    TableLinks tables = GetTableLinks();
    tables.pushUndo = [](CQivPage* page) {
        if (page) page->PushUndo();
    };
    SetTableLinks(tables);
}
