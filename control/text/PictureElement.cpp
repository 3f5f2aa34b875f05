/*
 * Each picture element holds a key into the document's media store and its own size in twips. The
 * size comes from a constructor, FitHeight or SetPicture, never from measuring. Draw converts the
 * rectangle to pixels, optionally paints a bevel and shrinks the rectangle inside it, then looks
 * the key up and draws the stored picture. Load and Store keep the same field order and end with a
 * tail that depends on the record version: four reserved values for files, and the picture's file
 * path for the clipboard, so a paste can bring the file into the receiving store.
 */
#include "control/text/PictureElement.h"

#include "control/text/ElementFactory.h"

#include <algorithm>

#include "control/base/ColorPaint.h"
#include "control/base/DocColor.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// One picture pixel at 96 per inch is 15 twips.
constexpr int kTwipsPerPicturePixel = 1440 / 96;
constexpr int kPictureMargin = 105;  // added to the width of a picture inserted from a file
constexpr int kMaxBorder = 105;      // twips
constexpr int kReservedValues = 4;

}  // namespace

CPictureElement::CPictureElement(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {
    m_kind = kCodePicture;
    width = 1;
    height = 1;
}

CPictureElement::CPictureElement(CDocContext* document, CDocElement* parent, const CString& fileName)
    : CPictureElement(document, parent) {
    if (fileName.IsEmpty()) return;
    CMediaList* list = GetMediaList();
    if (!list) return;
    mediaKey = list->Add(fileName, true);
    // An empty key means the store refused the file, and the element then stays 1 x 1 with no
    // picture.
    CEmbeddedFile* file = mediaKey.IsEmpty() ? nullptr : list->Find(mediaKey);
    if (!file) return;
    // The picture is fetched before its size is read.
    file->GetPicture();
    const CSize size = file->GetPictureSize();
    // Example: a 100 x 50 pixel picture gives width 100 x 15 + 105 = 1605, and height and ascent
    // 750.
    width = size.cx * kTwipsPerPicturePixel + kPictureMargin;
    height = size.cy * kTwipsPerPicturePixel;
    ascent = height;
}

CPictureElement::CPictureElement(CDocContext* document, CDocElement* parent, const CString& key, int32_t w, int32_t h)
    : CPictureElement(document, parent) {
    mediaKey = key;
    width = w;
    height = h;
    ascent = h;
}

void CPictureElement::FitHeight(int32_t h) {
    // A non-positive target or current height, or a width that is nothing but margin, leaves the
    // element unchanged.
    if (h <= 0 || height <= 0 || width <= kPictureMargin) return;
    // Only the width without the margin is scaled, in 64-bit arithmetic, and the margin is not
    // added back. Example: width 1605, height 750 and h 1500 give width 1500 x 1500 / 750 = 3000.
    width = (int32_t)((int64_t)(width - kPictureMargin) * h / height);
    height = h;
    ascent = h;
}

void CPictureElement::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    INT32 w = 0, h = 0, a = 0, flag = 0, colour = 0, clear = 0;
    WORD n1 = 0, n2 = 0;
    // Fields are read into fixed-width temporaries in exactly the order Store writes them, so any
    // change to one side needs the same change to the other.
    ar >> mediaKey >> w >> h >> a >> n1 >> text1 >> n2 >> text2 >> flag >> colour >> clear;
    width = w;
    height = h;
    ascent = a;
    number1 = n1;
    number2 = n2;
    frameFlag = flag;
    frameColour = (uint32_t)colour;
    transparent = clear;
    if (version == kRecordFile) {
        INT32 reserved = 0;
        for (int i = 0; i < kReservedValues; ++i) ar >> reserved;
    } else if (version == kRecordClipboard) {
        CString path;
        ar >> path;
        CMediaList* list = GetMediaList();
        // A key the receiving store already holds is kept. Otherwise the pasted file is added
        // under a new key, and an empty path gives an empty key.
        if (list && !list->Find(mediaKey)) mediaKey = path.IsEmpty() ? CString() : list->AddPasted(path);
    }
}

void CPictureElement::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << mediaKey << (INT32)width << (INT32)height << (INT32)ascent << (WORD)number1 << text1 << (WORD)number2 << text2
       << (INT32)frameFlag << (INT32)frameColour << (INT32)transparent;
    if (version == kRecordFile) {
        for (int i = 0; i < kReservedValues; ++i) ar << (INT32)0;
    } else if (version == kRecordClipboard) {
        CMediaList* list = GetMediaList();
        // The path is empty when the document has no media store, which Load turns into an empty
        // key.
        ar << (list ? list->GetFilePath(mediaKey) : CString());
    }
}

void CPictureElement::CollectMedia(int version) {
    if (CMediaList* list = GetMediaList()) list->MarkUsed(mediaKey);
}

void CPictureElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    int left = TwipsToPixels(pDC, zoom, x) + xOffset;
    int top = TwipsToPixels(pDC, zoom, y) + yOffset;
    int w = TwipsToPixels(pDC, zoom, width);
    int h = TwipsToPixels(pDC, zoom, height);
    if (frameFlag) {
        // Example at zoom 1 and 96 dpi: 120 x 60 pixels gives min(10, 7) = 7, leaving 106 x 46
        // pixels for the picture.
        const int border = std::min(std::min(w, h) / 6, TwipsToPixels(pDC, zoom, kMaxBorder));
        DrawBevel(pDC, left, top, left + w, top + h, ResolveDocColor(m_pDocument, frameColour), border);
        left += border;
        top += border;
        w -= 2 * border;
        h -= 2 * border;
    }
    CMediaList* list = GetMediaList();
    CEmbeddedFile* file = list && !mediaKey.IsEmpty() ? list->Find(mediaKey) : nullptr;
    // The bevel is still drawn when the picture is missing or no room is left inside it.
    if (!file || w <= 0 || h <= 0) return;
    CPicture* picture = file->GetPicture();
    if (picture && !picture->IsEmpty()) picture->DrawTransparent(pDC, left, top, w, h, transparent != 0);
}

void CPictureElement::SetPicture(const PictureDescription& d) {
    mediaKey = d.mediaKey;
    width = d.width;
    height = d.height;
    // The baseline goes to the bottom; the second number and text keep their previous values.
    ascent = d.height;
    number1 = d.number;
    text1 = d.text;
    frameFlag = d.frameFlag;
    frameColour = d.frameColour;
    transparent = d.transparent;
}
