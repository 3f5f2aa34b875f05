/*
 * Checks the OLE drag-and-drop layer within one process. A data source's cached global blocks are
 * read back through a data object attached to the source's own interface, and the drop source's
 * answers to key and button states are checked. A recording drop target is then fed the
 * IDropTarget calls the system would make. That test creates its window at screen (100, 50), so
 * each screen point passed in maps to a client point by subtracting that origin.
 */
#include "platform/OleDragDrop.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <vector>
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// Returns a movable global block holding a copy of the bytes; the lock is released before
// returning, so the handle can go to a data source that locks it again when it is read.
HGLOBAL Block(const std::vector<BYTE>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST(OleDragDrop, ADataSourceOffersItsBlocksThroughTheDataObject) {
    const CLIPFORMAT format = (CLIPFORMAT)RegisterClipboardFormatW(L"TavlixDragDropTest");
    COleDataSource source;
    source.CacheGlobalData(format, Block({1, 2, 3}));
    source.CacheGlobalData(format, Block({4, 5, 6, 7}));  // replaces the first
    COleDataObject data;
    // Attach is handed a reference taken here for it, so the data object and the source each hold
    // their own.
    source.GetInterface()->AddRef();
    data.Attach(source.GetInterface());
    EXPECT_TRUE(data.IsDataAvailable(format));
    EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT));
    // A format the source never cached yields no file at all rather than an empty one.
    EXPECT_EQ(data.GetFileData(CF_UNICODETEXT), nullptr);
    std::unique_ptr<CFile> file(data.GetFileData(format));
    ASSERT_NE(file, nullptr);
    // Only a lower bound is checked, since a global block may be larger than the size asked for;
    // the first four bytes must be those of the second block.
    ASSERT_GE(file->GetLength(), 4u);
    BYTE read[4] = {};
    EXPECT_EQ(file->Read(read, 4), 4u);
    EXPECT_EQ(read[0], 4);
    EXPECT_EQ(read[3], 7);
    IEnumFORMATETC* formats = nullptr;
    // The cached format comes first in the enumeration, and the reference EnumFormatEtc returns
    // belongs to the test, which releases it.
    ASSERT_EQ(source.GetInterface()->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC fe{};
    ULONG got = 0;
    EXPECT_EQ(formats->Next(1, &fe, &got), S_OK);
    EXPECT_EQ(fe.cfFormat, format);
    formats->Release();
}

TEST(OleDragDrop, TheDropSourceCancelsOnEscapeAndDropsOnRelease) {
    COleDropSource source;
    struct Case {
        BOOL escape;
        DWORD keys;
        SCODE result;
    } cases[] = {{TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL}, {FALSE, 0, DRAGDROP_S_DROP}, {FALSE, MK_LBUTTON, S_OK}};
    for (const Case& t : cases) EXPECT_EQ(source.GetInterface()->QueryContinueDrag(t.escape, t.keys), t.result);
    // Feedback leaves the choice of cursor to the system's defaults.
    EXPECT_EQ(source.GetInterface()->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// Records what the system's calls turn into.
class CRecordingTarget : public COleDropTarget {
public:
    // Each enter, over and drop call appends its client point, so the four calls of the test leave
    // four entries in order.
    std::vector<CPoint> points;
    BOOL dropped = FALSE;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point) override {
        points.push_back(point);
        // Offers both effects; the test's source allows only copying, so the target is expected to
        // narrow this to DROPEFFECT_COPY.
        return DROPEFFECT_COPY | DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint point) override {
        points.push_back(point);
        // Control held asks for a copy, otherwise a move; with only a copy allowed, a move comes
        // back as DROPEFFECT_NONE.
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint point) override {
        points.push_back(point);
        return dropped = TRUE;
    }
};

TEST(OleDragDrop, ADropTargetWorksInClientCoordinatesAndKeepsToTheAllowedEffects) {
    CWnd window;
    // DragEnter at screen (110, 60) becomes client (10, 10), and Drop at (160, 80) becomes (60,
    // 30).
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"target", WS_POPUP, 100, 50, 200, 100, nullptr, nullptr));
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&window));
    COleDataSource source;
    IDropTarget* drop = target.GetInterface();
    DWORD effect = DROPEFFECT_COPY;  // the source allows copying only
    ASSERT_EQ(drop->DragEnter(source.GetInterface(), MK_LBUTTON, POINTL{110, 60}, &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    effect = DROPEFFECT_COPY;
    drop->DragOver(MK_LBUTTON, POINTL{150, 70}, &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE) << "a move is not allowed";
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    drop->DragOver(MK_LBUTTON | MK_CONTROL, POINTL{150, 70}, &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Drop passes no keys; the effect expected afterwards is the copy that the preceding DragOver
    // settled on.
    drop->Drop(source.GetInterface(), 0, POINTL{160, 80}, &effect);
    EXPECT_TRUE(target.dropped);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    ASSERT_EQ(target.points.size(), 4u);
    EXPECT_EQ(target.points[0], CPoint(10, 10));
    EXPECT_EQ(target.points[3], CPoint(60, 30));
    // The target is revoked before its window is destroyed, so the registration never outlives the
    // window.
    target.Revoke();
    window.DestroyWindow();
}

}  // namespace
