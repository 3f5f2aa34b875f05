/*
 * Implements one presentation or whiteboard page: painting its background from the kind, gradient
 * and colour fields, painting its objects and strokes, thumbnails, archive storage and an undo
 * ring of snapshots. Every edit first calls PushUndo or PushTypingUndo, which store the page, its
 * edit state and a state id into memory with the same Store used for files. Undo and Redo go first
 * to the document's page moves, then walk the ring, restoring snapshots until the state id
 * changes.
 */
#include "control/document/ShowPage.h"

#include <algorithm>
#include <new>
#include "control/base/BackgroundList.h"
#include "control/base/Colours.h"
#include "control/base/PaintPass.h"
#include "control/objects/BoardObjects.h"
#include "control/base/ColorPaint.h"
#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/MediaList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Selectors.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivFile.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/CreateTracker.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// The width of the kept thumbnail; its height follows the page's proportions.
constexpr int kThumbnailWidth = 112;

// Pixels per inch (vertical, as every twip conversion of the control) of the desktop.
int DesktopPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // A desktop that reports no resolution is taken as 96 pixels per inch.
    return ppi > 0 ? ppi : 96;
}

}  // namespace

CShowPage::CShowPage(CQivDoc* document, const CString& name) : CQivPage(document), m_objects(document), m_name(name) {
    // Each new page starts with an empty ring and a fresh state id.
    ResetUndo();
}

CShowPage::~CShowPage() {
    ClearUndo();
    m_thumbnail.reset();
}

void CShowPage::GetPageRect(CRect& rect) {
    int w = 0, h = 0;
    // Without a document the size stays 0 by 0, so the pixel width is 0 and the thumbnail falls
    // back to a square.
    if (m_pDocument) GetDoc()->GetPageSize(w, h);
    CPoint size = MmPairToTwips(w, h);
    rect.SetRect(0, 0, size.x, size.y);
}

bool CShowPage::IsBlank() {
    // A whiteboard page with a picture background (kind -1) never counts as blank, even with no
    // objects.
    if (m_pDocument && m_pDocument->IsScreenDoc() && backgroundKind == -1) return false;
    return m_objects.GetCount() == 0 && m_strokes.GetCount() == 0;
}

void CShowPage::CopyBackground(const CShowPage& other) {
    backgroundKind = other.backgroundKind;
    backgroundKey = other.backgroundKey;
    gradientFlag = other.gradientFlag;
    gradientKind = other.gradientKind;
    colour1 = other.colour1;
    colour2 = other.colour2;
}

// --- drawing --------------------------------------------------------------------------------

CPicture* CShowPage::GetBackgroundPicture() {
    if (!m_pDocument || backgroundKey.IsEmpty()) return nullptr;
    CEmbeddedFile* file = m_pDocument->GetMediaList()->Find(backgroundKey);
    CPicture* picture = file ? file->GetPicture() : nullptr;
    return picture && !picture->IsEmpty() ? picture : nullptr;
}

void CShowPage::DrawBackground(CDC* pDC, const CRect& rect, int originX, int originY, int offscreen) {
    CRect place = rect;
    // Only on the canvas in board mode is the painted place the page's own pixel size at the
    // origin; offscreen, and for solid fills, the given rect is used.
    bool boardScreen = !offscreen && IsBoardMode();
    if (boardScreen && m_pDocument) {
        CRect page;
        GetPageRect(page);
        CPoint size;
        GetDoc()->TwipsToPixelsPair(size, page.right, page.bottom);
        place.SetRect(originX, originY, originX + size.x, originY + size.y);
    }
    auto stretchPicture = [&] {
        CPicture* picture = GetBackgroundPicture();
        if (!picture) return;
        if (boardScreen)
            picture->Draw(pDC, place.left, place.top, place.Width(), place.Height());
        else
            picture->Draw(pDC, 0, 0, rect.Width(), rect.Height());
    };
    // The colours are stored as signed ints; masking leaves only the red, green and blue bytes for
    // the drawing calls.
    COLORREF c1 = (COLORREF)colour1 & 0xFFFFFF;
    COLORREF c2 = (COLORREF)colour2 & 0xFFFFFF;

    if (!gradientFlag) {
        if (backgroundKind > 0) {
            // A number beyond the texture table comes only from a damaged file: nothing.
            CBackgroundList& textures = GetBackgroundList();
            // The kind is used as the table index directly, so it must be below the table's count.
            if (backgroundKind < textures.GetCount())
                textures.GetAt(backgroundKind)->Draw(pDC, place.left, place.top, place.right, place.bottom);
        } else if (backgroundKind == 0 || backgroundKind == -2) {
            pDC->FillSolidRect(&rect, c1);
        } else if (backgroundKind == -1) {
            stretchPicture();
        }
        return;
    }
    switch (gradientKind) {
    case 0: pDC->FillSolidRect(&rect, c1); break;
    case 1:
        // Pattern: colour 2 underneath, then for picture kinds the picture drawn once at its own
        // size into a memory picture and tiled from there.
        pDC->FillSolidRect(&rect, c2);
        if (backgroundKind < 0)
            if (CPicture* picture = GetBackgroundPicture()) {
                CSize size = picture->GetSize();
                if (size.cx > 0 && size.cy > 0) {
                    CMemDC tile(pDC, size.cx, size.cy, kColourNearWhite);
                    picture->Draw(&tile, 0, 0, size.cx, size.cy);
                    CDib dib;
                    if (dib.FromBitmap(tile.GetBitmap()))
                        dib.DrawTiled(pDC, place.left, place.top, place.right, place.bottom);
                }
            }
        break;
    case 2:
        pDC->FillSolidRect(&rect, c1);
        if (backgroundKind < 0)
            if (CPicture* picture = GetBackgroundPicture())
                picture->DrawTiled(pDC, place.left, place.top, place.right, place.bottom);
        break;
    case 3:
        if (backgroundKind < 0) stretchPicture();
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        // Kinds 4 to 7 all paint the same top-to-bottom blend from colour 1 to colour 2.
        GradientFill(nullptr, pDC, place.left, place.top, place.right, place.bottom, kGradientTopToBottom, c1, c2);
        break;
    default: break;
    }
}

void CShowPage::DrawContent(CDC* pDC, double zoom, int x, int y, int drawingFlag, int withStrokes) {
    const CPaintPass pass;  // what this paint draws stays cached for the next one
    // The text context changes the context for drawing text; Restore gives the context back as it
    // came.
    CTextContext tc(m_pDocument, pDC);
    m_objects.Draw(pDC, zoom, x, y, drawingFlag, &tc, 0);
    if (withStrokes) m_strokes.DrawAll(pDC, zoom, x, y, drawingFlag);
    tc.Restore(pDC);
}

void CShowPage::Draw(CDC* pDC, double zoom, int x, int y) {
    // The caret is hidden before marks are painted over the canvas.
    if (CDocumentHost* host = GetHost()) host->HideCaret();
    // An object being created shows itself instead of the selection marks.
    if (CCreateTracker* tracker = m_editState.GetPendingObject()) {
        if (tracker->IsActive()) tracker->Draw(pDC, x, y);
        return;
    }
    int n = m_objects.GetSelectedCount();
    for (int i = 0; i < n; ++i)
        if (CBoardElement* object = m_objects.GetSelectedAt(i)) object->DrawSelection(pDC, zoom, x, y);
}

int CShowPage::PagePixelWidth() {
    CRect page;
    GetPageRect(page);
    // Twips are 1/1440 inch: at 96 pixels per inch a page 14400 twips wide is 960 pixels.
    return TwipsToPixelsAt(DesktopPixelsPerInch(), 1.0, page.right);
}

void CShowPage::PaintThumbnail(CMemDC* dc, int width, int height) {
    int pageWidth = PagePixelWidth();
    // The zoom shrinks content from its zoom 1.0 width to the thumbnail width: a 960-pixel page in
    // 112 pixels draws at about 0.117. The background is painted straight into the rect and needs
    // none.
    double zoom = pageWidth > 0 ? (double)width / pageWidth : 1.0;
    DrawBackground(dc, CRect(0, 0, width, height), 0, 0, 1);
    DrawContent(dc, zoom, 0, 0, 0, 1);
}

CMemDC* CShowPage::MakeThumbnail(int refresh) {
    if (!m_thumbnail) {
        CRect page;
        GetPageRect(page);
        // The height keeps the page's proportions, multiplied in 64 bits so large twip sizes
        // cannot overflow: 14400 by 10800 twips gives 112 * 10800 / 14400 = 84.
        int height = page.right > 0 ? (int)((long long)kThumbnailWidth * page.bottom / page.right) : kThumbnailWidth;
        m_thumbnailSize = CSize(kThumbnailWidth, std::max(height, 1));
        m_thumbnail = std::make_unique<CMemDC>(m_thumbnailSize.cx, m_thumbnailSize.cy, kColourNearWhite);
        PaintThumbnail(m_thumbnail.get(), m_thumbnailSize.cx, m_thumbnailSize.cy);
    } else if (refresh) {
        // Cleared first, since some backgrounds paint nothing (kind -1 without a picture, an
        // unknown texture) and the old picture would show through.
        m_thumbnail->FillSolidRect(0, 0, m_thumbnailSize.cx, m_thumbnailSize.cy, kColourWhite);
        PaintThumbnail(m_thumbnail.get(), m_thumbnailSize.cx, m_thumbnailSize.cy);
    }
    return m_thumbnail.get();
}

void CShowPage::DrawThumbnail(CDC* pDC, const CRect& rect, int withBackground) {
    int w = rect.Width(), h = rect.Height();
    // An empty or inverted rect paints nothing.
    if (w <= 0 || h <= 0) return;
    int pageWidth = PagePixelWidth();
    double zoom = pageWidth > 0 ? (double)w / pageWidth : 1.0;
    {
        // Painted into memory and copied in one step; the memory picture goes at the block's end,
        // before the frame is drawn onto the target.
        CMemDC mem(pDC, w, h, kColourWhite);
        if (withBackground) DrawBackground(&mem, CRect(0, 0, w, h), 0, 0, 1);
        DrawContent(&mem, zoom, 0, 0, 0, 1);
        pDC->BitBlt(rect.left, rect.top, w, h, &mem, 0, 0, SRCCOPY);
    }
    if (!withBackground) {
        // Without a background the thumbnail gets a frame, drawn with a hollow brush so the copied
        // content stays visible; the selections are put back in reverse order.
        CPenSelector pen(pDC, zoom, 2, 0);
        CBrushSelector brush(pDC, (FillStyleCode)kFillNone, 0);
        pDC->Rectangle(&rect);
        brush.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
    }
}

// --- storage --------------------------------------------------------------------------------

void CShowPage::Store(CArchive& ar, int mode) {
    // Load reads these fields in exactly this order, so any change must be made to both.
    ar << m_id << m_name;
    ar << (INT32)backgroundKind << backgroundKey << (INT32)valueA << (INT32)valueB << pageMediaKey << (INT32)valueC;
    m_objects.Store(ar, mode);
    m_strokes.Store(ar, mode);
    ar << (INT32)gradientFlag << (INT32)gradientKind << (INT32)colour1 << (INT32)colour2;
    // Only files carry the reserved block; snapshots leave it out.
    if (mode == kRecordModeDocument) {
        StoreReservedInts(ar, kPageReservedInts);
        StoreReservedStrings(ar, kReservedStrings);
    }
}

void CShowPage::Load(CArchive& ar, int mode) {
    // A page without a document reads as the current version; pages of the old version carry one
    // more int after id and name.
    int version = m_pDocument ? m_pDocument->GetRecordVersion() : kQivCurrentVersion;
    ar >> m_id >> m_name;
    if (mode == kRecordModeDocument && version == kQivOldVersion) SkipReservedInts(ar, 1);
    INT32 kind, a, b, c;
    ar >> kind >> backgroundKey >> a >> b >> pageMediaKey >> c;
    backgroundKind = kind;
    valueA = a;
    valueB = b;
    valueC = c;
    // Emptied first so a restored snapshot replaces the objects instead of adding to them.
    m_objects.DeleteAll();
    m_objects.Load(ar, mode);
    m_strokes.Load(ar, mode, version);
    INT32 flag, gkind, c1, c2;
    ar >> flag >> gkind >> c1 >> c2;
    gradientFlag = flag;
    gradientKind = gkind;
    colour1 = c1;
    colour2 = c2;
    if (mode == kRecordModeDocument) {
        SkipReservedInts(ar, kPageReservedInts);
        SkipReservedStrings(ar, kReservedStrings);
    }
}

void CShowPage::CollectFormats(int mode) {
    m_objects.RegisterFormats(mode);
}

void CShowPage::CollectMedia(int mode) {
    if (!m_pDocument) return;
    CMediaList* media = m_pDocument->GetMediaList();
    // Empty keys are passed over, and the page's texture is marked too.
    if (!backgroundKey.IsEmpty()) media->MarkUsed(backgroundKey);
    if (!pageMediaKey.IsEmpty()) media->MarkUsed(pageMediaKey);
    m_objects.MarkMediaUsed(mode);
    GetBackgroundList().MarkUsed(mode, backgroundKind);
}

// --- undo ring ------------------------------------------------------------------------------

void CShowPage::ResetUndo() {
    m_undo.Clear();
    // A fresh id makes the next snapshot differ from every earlier state.
    m_stateId = NewGuidString();
}

void CShowPage::ClearUndo() {
    ResetUndo();
}

std::unique_ptr<CMemFile> CShowPage::TakeSnapshot() {
    auto file = std::make_unique<CMemFile>(1024);
    CArchive ar(file.get(), CArchive::store, 4096);
    // Layout: page in snapshot mode, then edit state, then state id; RestoreSnapshot reads them in
    // this order.
    Store(ar, kRecordModeSnapshot);
    m_editState.Store(ar, kRecordModeSnapshot);
    ar << m_stateId;
    ar.Close();
    return file;
}

void CShowPage::PushUndo() {
    PushSnapshot(TakeSnapshot());
}

void CShowPage::PushTypingUndo() {
    std::unique_ptr<CMemFile> snapshot = TakeTypingSnapshot();
    // Falls back to the whole page when the typing snapshot would not be smaller.
    PushSnapshot(snapshot ? std::move(snapshot) : TakeSnapshot());
}

void CShowPage::PushSnapshot(std::unique_ptr<CMemFile> snapshot) {
    // Page moves are undone before page steps, so after a new edit they would be undone out of
    // order; they are dropped.
    if (auto* show = dynamic_cast<CShowDoc*>(GetDocument())) show->ForgetPageMoves();
    // The snapshot keeps the current id, and the page moves on to a new one.
    m_undo.Push(std::move(snapshot), m_stateId);
    m_stateId = NewGuidString();
    if (CDocumentHost* host = GetHost()) host->RefreshSidePane();
}

void CShowPage::SaveForRedo() {
    // The state before undoing is kept so Redo can come back to it.
    m_undo.SaveForRedo(TakeSnapshot(), m_stateId);
}

void CShowPage::RestoreSnapshot() {
    CMemFile* file = m_undo.GetSnapshot(m_undo.GetIndex());
    if (!file) return;
    // A typed key's snapshot is made whole from the text as it stands, before the objects
    // go; one that cannot be made whole is passed over rather than cut the text short.
    std::unique_ptr<CMemFile> whole;
    if (!MakeWhole(file, whole)) return;
    if (whole) file = whole.get();
    // The objects are about to be replaced: nothing may keep pointing at the old ones.
    m_editState.SetActiveObject(nullptr);
    m_editState.targetElement = nullptr;
    // Outside board mode the zoom in use survives the restore instead of the snapshot's zoom.
    double zoom = m_editState.zoom;
    file->SeekToBegin();
    try {
        CArchive ar(file, CArchive::load, 4096);
        Load(ar, kRecordModeSnapshot);
        m_editState.Load(ar, kRecordModeSnapshot);
        ar >> m_stateId;
    } catch (CException* e) {
        // A snapshot this page wrote itself; should one not read back, the page keeps
        // what was read and the walk goes on.
        e->Delete();
    } catch (const std::bad_alloc&) {}
    if (!IsBoardMode()) m_editState.zoom = zoom;
    CDocumentHost* host = GetHost();
    if (host) {
        host->HideCaret();
        host->Redraw();
        host->RefreshSidePane();
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (host) {
        // In board mode the restored zoom can differ, so the canvas is laid out again.
        if (IsBoardMode()) host->LayoutCanvas();
        host->UpdateCaret();
    }
}

bool CShowPage::CanUndo() {
    auto* show = dynamic_cast<CShowDoc*>(GetDocument());
    // Either the page's ring or a document page move can be undone.
    return m_undo.CanUndo() || (show && show->CanUndoPageMove());
}

bool CShowPage::CanRedo() {
    auto* show = dynamic_cast<CShowDoc*>(GetDocument());
    return m_undo.CanRedo() || (show && show->CanRedoPageMove());
}

void CShowPage::Undo() {
    auto* show = dynamic_cast<CShowDoc*>(GetDocument());
    if (show && show->CanUndoPageMove()) {
        show->UndoPageMove();
        return;
    }
    if (!m_undo.CanUndo()) return;
    // Undoing a page step makes redoing a page move out of order, so that redo is dropped.
    if (show) show->ForgetPageMoveRedo();
    SaveForRedo();
    CString v = m_stateId;
    // Restores and steps back until the restored state id is not the one current at the start, so
    // snapshots sharing that id count as one step.
    do {
        if (!m_undo.CanUndo()) break;
        RestoreSnapshot();
        m_undo.StepBack();
    } while (m_stateId == v);
}

void CShowPage::Redo() {
    auto* show = dynamic_cast<CShowDoc*>(GetDocument());
    if (show && show->CanRedoPageMove()) {
        show->RedoPageMove();
        return;
    }
    CString v = m_stateId;
    // Steps forward until the restored id differs from the starting one.
    while (m_stateId == v) {
        if (!m_undo.CanRedo()) break;
        m_undo.StepForward();
        RestoreSnapshot();
    }
    // Then goes on while the next snapshot carries the same id, ending on the last snapshot of
    // that state.
    while (m_undo.CanRedo() && m_undo.GetStateId(m_undo.GetIndex() + 1) == m_stateId) {
        m_undo.StepForward();
        RestoreSnapshot();
    }
}

// --- delete, backspace, select all --------------------------------------------------------------

bool CShowPage::CanBackspace() {
    // Not during a mouse drag; only when exactly one object is selected and it allows backspace.
    if (m_editState.tracking) return false;
    return m_objects.GetSelectedCount() == 1 && m_objects.GetSelectedAt(0)->CanBackspace() != 0;
}

void CShowPage::Backspace() {
    if (!CanBackspace()) return;
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    // Only a paragraph as active text is edited; otherwise no undo step is pushed.
    if (!text) return;
    // Pushed before deleting so Undo brings the character back.
    PushUndo();
    text->DeleteBackward();
    RelayoutActiveOwner(text, 1);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

bool CShowPage::CanSelectAll() {
    return m_objects.GetCount() > 0;
}

void CShowPage::SelectAll() {
    if (!CanSelectAll()) return;
    for (int i = 0; i < m_objects.GetCount(); ++i) static_cast<CBoardElement*>(m_objects.GetAt(i))->selected = 1;
    // With no active object, no text stays in edit mode beneath the selection.
    m_editState.SetActiveObject(nullptr);
    if (CBoardElement* table = GetSingleSelectedTable()) {
        int rows = 0, columns = 0;
        // When the only selection is a table with a known grid, the cell selection spans it whole:
        // a 3 by 4 table runs from cell 0,0 to cell 2,3.
        if (TableObjectGrid(table, rows, columns)) {
            m_editState.currentCell = CCellCoord{0, 0};
            m_editState.anchorCell = CCellCoord{rows - 1, columns - 1};
        }
    }
    if (CDocumentHost* host = GetHost()) {
        host->RefreshSidePane();
        host->HideCaret();
        host->Redraw();
    }
}
