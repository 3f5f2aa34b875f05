/*
 * Draws and stores the marks that end rows, boxes, paragraphs and pages. A mark's record is the
 * inline record followed by the mark's own fields, and they are read back under the same version
 * rules that wrote them. Drawing uses one end-of-paragraph bitmap, cached per resource module,
 * placed so that its bottom sits on the mark's baseline. Measuring treats the mark as the
 * character 0 in its own format.
 */
#include "control/text/ParaMark.h"

#include <map>

#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/FontMetrics.h"
#include "control/base/Units.h"
#include "control/text/ElementRow.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Module.h"

namespace {

const wchar_t kEndParBitmap[] = L"IDB_ENDPAR";

// One bitmap per module that supplied it; the modules live as long as the process uses them.
CDib* EndParBitmap() {
    // A failed load is cached as null, so a module without the bitmap is not asked again.
    static std::map<HINSTANCE, CDib*> bitmaps;
    // The cache key is the module MFC currently takes resources from, so switching resource
    // modules loads that module's bitmap.
    HINSTANCE module = AfxGetResourceHandle();
    auto it = bitmaps.find(module);
    if (it != bitmaps.end()) return it->second;
    auto dib = new CDib;
    if (!dib->LoadResource(kEndParBitmap)) {
        delete dib;
        dib = nullptr;
    }
    bitmaps[module] = dib;
    return dib;
}

}  // namespace

CSize GetEndParBitmapSize() {
    CDib* dib = EndParBitmap();
    if (!dib) return CSize(0, 0);
    int h = dib->GetHeight();
    // A DIB's height is negative for a top-down bitmap, so its magnitude is taken.
    return CSize(dib->GetWidth(), h < 0 ? -h : h);
}

CParaMark::CParaMark(CDocContext* document, CDocElement* parent, WORD code)
    : CInlineElement(document, parent), id(NewGuidString()) {
    m_kind = code;
}

void CParaMark::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    const bool newFile = TextFileVersion(m_pDocument) >= kFileVersionCurrent;
    if (version >= kRecordFile && version <= kRecordSelfContained) {
        CString storedId;
        ar >> storedId;
        // The stored id is always read, even when it is dropped, so the stream stays aligned.
        if (version == kRecordFile || version == kRecordUndo) id = storedId;
    }
    if ((version >= kRecordUndo && version <= kRecordSelfContained) || (version == kRecordFile && newFile)) {
        INT32 a = 0, b = 0;
        ar >> a >> b;
        value1 = a;
        value2 = b;
    }
    if (version == kRecordFile && newFile) {
        // The four reserved values are read only to move past them.
        for (int i = 0; i < 4; ++i) {
            INT32 reserved = 0;
            ar >> reserved;
        }
    }
    // The paragraph format ends the record in every version, after whichever optional fields came
    // before it.
    paraFormat.Load(ar, version);
}

void CParaMark::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    if (version >= kRecordFile && version <= kRecordSelfContained) {
        ar << id;
        ar << (INT32)value1 << (INT32)value2;
    }
    if (version == kRecordFile) {
        for (int i = 0; i < 4; ++i) ar << (INT32)0;
    }
    paraFormat.Store(ar, version);
}

// The mark belongs to the text view of word documents: slides and board pages, the
// calculator, formula boxes and every rendering that is no screen show none.
void CParaMark::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (mode != kDrawScreen || TextIsCalcDoc(m_pDocument) || TextIsShowDoc(m_pDocument) || GetRowLevel() != 0) return;
    CDib* dib = EndParBitmap();
    if (!dib) return;
    CSize size = GetEndParBitmapSize();
    // The bitmap's pixel size is scaled by zoom and truncated: a mark 10 pixels wide at zoom 1.5
    // is drawn 15 wide.
    const int w = TruncToInt(size.cx * zoom);
    const int h = TruncToInt(size.cy * zoom);
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset;
    // The bottom edge is the baseline (top plus ascent), and the bitmap is drawn upward from it.
    const int bottom = TwipsToPixels(pDC, zoom, y + ascent) + yOffset;
    dib->Draw(pDC, left, bottom - h, w, h);
}

void CParaMark::Measure() {
    // The mark's own code serves as the role, so its size comes from the width tables for that
    // mark.
    MeasureAsChar(0);
}
