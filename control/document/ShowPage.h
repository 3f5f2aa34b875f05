// CShowPage: one page of a presentation or of the whiteboard: a background, a layered list
// of drawing objects, the pen strokes and a display name. Its text is empty; text lives in
// text boxes and table cells.
//
// The canvas paints a page in three passes: DrawBackground, DrawContent (objects, then
// strokes) and Draw (selection marks or the object being created).
//
// Background kinds (with the gradient flag 0):
//   n > 0   built-in texture n (1-24) tiled; a larger number, which only a damaged file
//           can bring, paints nothing
//   0, -2   solid colour 1 (-2 is the whiteboard colour set from outside)
//   -1      the picture of the background picture key, stretched
//   other   nothing
// With the gradient flag 1 the gradient kind decides (0 solid, 1 pattern, 2 texture,
// 3 picture, 4-7 a two-colour gradient).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include "control/document/QivPage.h"
#include "control/document/UndoRing.h"
#include "control/base/MemDC.h"
#include "control/drawing/BoardElementList.h"
#include "platform/String.h"

class CShowPage : public CQivPage {
public:
    CShowPage(CQivDoc* document, const CString& name);
    ~CShowPage() override;

    CBoardElementList* GetObjectList() override { return &m_objects; }
    void GetPageRect(CRect& rect) override;
    // No object and no stroke, unless this is a whiteboard page whose background is a
    // picture.
    bool IsBlank();

    // --- fields ---------------------------------------------------------------------------
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int32_t backgroundKind = 0;
    CString backgroundKey;     // media key of the background picture (kind -1)
    int32_t gradientFlag = 0;  // 1: the gradient kind paints the background
    int32_t gradientKind = 0;  // 0-7
    int32_t colour1 = 0xFFFFFF;
    int32_t colour2 = 0xFFFFFF;
    int32_t valueA = 0;  // carried through files and snapshots, no other use
    int32_t valueB = 1000;
    CString pageMediaKey;  // kept in use while the page exists
    int32_t valueC = 0;
    // Kind, picture key, gradient flag and kind and both colours of the other page.
    void CopyBackground(const CShowPage& other);

    // --- drawing --------------------------------------------------------------------------
    // offscreen: painting into a picture of the page (thumbnails, exports) rather than the
    // canvas; on the canvas in board mode the page rectangle at the current zoom, placed
    // at the origin, is painted.
    void DrawBackground(CDC* pDC, const CRect& rect, int originX, int originY, int offscreen);
    void DrawContent(CDC* pDC, double zoom, int x, int y, int drawingFlag, int withStrokes);
    void Draw(CDC* pDC, double zoom, int x, int y) override;
    void DrawThumbnail(CDC* pDC, const CRect& rect, int withBackground);
    // The page-list thumbnail, 112 pixels wide: made on the first call and kept; painted
    // again only when refresh is set.
    CMemDC* MakeThumbnail(int refresh);
    // The page at zoom 1.0 on the desktop, background, objects and strokes, written as a
    // picture file of the path's format; false when it could not be written.
    bool SavePicture(const wchar_t* path);

    // --- storage (record modes 1 file and 2 undo snapshot) ---------------------------------
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void CollectFormats(int mode) override;
    void CollectMedia(int mode) override;

    // --- undo ring ------------------------------------------------------------------------
    // A page move of the document (the side pane's drag) is undone and redone before the
    // page's own steps.
    void PushUndo() override;
    // Typing into a text box keeps only the paragraphs around the selection of its text
    // (ShowPageTypingUndo.cpp); every other command keeps the whole page.
    void PushTypingUndo() override;
    bool CanUndo() override;
    void Undo() override;
    bool CanRedo() override;
    void Redo() override;
    void ClearUndo() override;
    const CString& GetStateId() const { return m_stateId; }
    const CUndoRing& GetUndoRing() const { return m_undo; }

    // --- delete, backspace, select all ----------------------------------------------------------
    bool CanBackspace() override;
    void Backspace() override;
    bool CanSelectAll() override;
    void SelectAll() override;

private:
    void ResetUndo();
    std::unique_ptr<CMemFile> TakeSnapshot();
    // The snapshot of a typed key; null where it would hold the whole page anyway.
    std::unique_ptr<CMemFile> TakeTypingSnapshot();
    // For a typing snapshot, the whole-page snapshot it stands for, with the rest of its
    // text as the page holds it now; false when it cannot be made. A whole snapshot leaves
    // `whole` empty.
    bool MakeWhole(CMemFile* file, std::unique_ptr<CMemFile>& whole);
    void PushSnapshot(std::unique_ptr<CMemFile> snapshot);
    void SaveForRedo();
    void RestoreSnapshot();
    // The background picture of kind -1, or null.
    class CPicture* GetBackgroundPicture();
    // Width of the page in pixels at zoom 1.0 on the desktop.
    int PagePixelWidth();
    void PaintThumbnail(CMemDC* dc, int width, int height);

    CBoardElementList m_objects;
    CString m_name;
    std::unique_ptr<CMemDC> m_thumbnail;
    CSize m_thumbnailSize{0, 0};
    CUndoRing m_undo;
    CString m_stateId;
};
