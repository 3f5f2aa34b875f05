// Pictures of board elements and their export fragments: the side pane's thumbnail, a
// picture file of the element, the HTML <img> fragment and the two RTF fragments (a shape
// holding the picture, and a bare picture).
//
// Every picture renders the element through its own Draw at zoom 1.0 into a memory bitmap
// filled with 0xFEFEFE, placed so that the element's bounding rectangle (caption
// included) converted to pixels starts at the bitmap's origin.
#include "control/drawing/BoardElementExport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/RtfPictureData.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

// How the bitmap's size follows the element's pixel rectangle.
struct BitmapShape {
    int widthMultiple = 1;  // the width rounded up to a multiple of this
    int extraHeight = 0;    // rows added to the rectangle's height
};

// The element rendered by the shared rules on a memory DC compatible with the reference.
// The bitmap is deselected when this returns; `size` receives its width and height.
std::unique_ptr<CMemDC> RenderElement(CBoardElement* element, CDC* pRefDC, BitmapShape shape, CSize& size) {
    CRect bounds;
    element->GetBoundRect(bounds);
    const CRect px = RectTwipsToPixels(pRefDC, 1.0, bounds.left, bounds.top, bounds.right, bounds.bottom);
    int width = std::max(1, (int)(px.right - px.left));
    width = (width + shape.widthMultiple - 1) / shape.widthMultiple * shape.widthMultiple;
    const int height = std::max(1, (int)(px.bottom - px.top) + shape.extraHeight);
    size = CSize(width, height);
    auto mem = std::make_unique<CMemDC>(pRefDC, width, height, kColourNearWhite);
    {
        CTextContext tc(element->GetDocument(), mem.get());
        element->Draw(mem.get(), 1.0, -px.left, -px.top, 0, &tc);
        tc.Restore(mem.get());
    }
    mem->DeselectBitmap();
    return mem;
}

bool SaveRendering(CMemDC* mem, const CString& path) {
    CBitmap* bitmap = mem->GetBitmap();
    return bitmap && bitmap->m_hObject && CPictureWriter::SaveBitmap(bitmap, path);
}

// The element as a JPEG in a temporary file of its own; false (and an empty path) when
// the picture could not be made. `size` receives the bitmap's size either way.
bool RenderTemporaryJpeg(CBoardElement* element, CString& path, CSize& size) {
    CWindowDC desktop(CWnd::GetDesktopWindow());
    std::unique_ptr<CMemDC> mem = RenderElement(element, &desktop, BitmapShape{1, 1}, size);
    return SaveTempJpeg(mem.get(), path);
}

int ScreenLogPixels() {
    CWindowDC desktop(CWnd::GetDesktopWindow());
    const int dpi = desktop.GetDeviceCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

CString CHtmlExportContext::ResolvePath(const CString& relative) const {
    CString path = relative;
    path.Replace(L'/', L'\\');
    if (m_folder.IsEmpty()) return path;
    if (path.GetLength() >= 2 && path[0] == L'.' && path[1] == L'\\') path = path.Mid(2);
    CString folder = m_folder;
    if (folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/') folder += L'\\';
    return folder + path;
}

void CHtmlExportContext::WriteText(const CString& text) {
    if (!m_pArchive || text.IsEmpty()) return;
    m_pArchive->Write(text.GetString(), (UINT)(text.GetLength() * sizeof(wchar_t)));
}

void CBoardElement::DrawThumbnail(CDC* pDC, int left, int top, int right, int bottom) {
    CRect bounds;
    GetBoundRect(bounds);
    const CRect px = RectTwipsToPixels(pDC, 1.0, bounds.left, bounds.top, bounds.right, bounds.bottom);
    const int w = px.right - px.left;
    const int h = px.bottom - px.top;
    const int cw = right - left;
    const int ch = bottom - top;
    if (cw <= 0 || ch <= 0) return;
    CPoint origin(0, 0);
    CSize fitted(w, h);
    FitRect(w, h, cw, ch, origin, fitted);
    const double zoom = w > 0 ? (double)fitted.cx / w : 1.0;
    CMemDC mem(pDC, cw, ch, kColourWhite);
    {
        CTextContext tc(m_pDocument, &mem);
        const CPoint corner = PointTwipsToPixels(&mem, zoom, bounds.left, bounds.top);
        Draw(&mem, zoom, (cw - fitted.cx) / 2 - corner.x, (ch - fitted.cy) / 2 - corner.y, 1, &tc);
        tc.Restore(&mem);
    }
    pDC->BitBlt(left, top, cw, ch, &mem, 0, 0, SRCCOPY);
}

void CBoardElement::RenderToPicture(const CString& path) {
    CWindowDC desktop(CWnd::GetDesktopWindow());
    CSize size;
    std::unique_ptr<CMemDC> mem = RenderElement(this, &desktop, BitmapShape{8, 0}, size);
    SaveRendering(mem.get(), path);
}

void CBoardElement::RenderRectToPicture(const CString& path) {
    const CRect r = WndRectTwipsToPixels(CWnd::GetDesktopWindow(), 1.0, x, y, x + cx, y + cy);
    const int w = (std::max((int)r.Width(), 1) + 31) / 32 * 32;
    const int h = std::max((int)r.Height(), 1);
    CMemDC mem(w, h, kColourNearWhite);
    {
        CTextContext context(m_pDocument, &mem);
        Draw(&mem, 1.0, -r.left, -r.top, 0, &context);
        context.Restore(&mem);
    }
    mem.DeselectBitmap();
    SaveRendering(&mem, path);
}

void CBoardElement::ExportHtml(CHtmlExportContext* context, int& counter) {
    if (!context || !context->GetDC()) return;
    CSize size;
    std::unique_ptr<CMemDC> mem = RenderElement(this, context->GetDC(), BitmapShape{1, 1}, size);
    const int n = counter++;
    const CString& base = context->GetBaseName();
    CString path;
    path.Format(L"./%s.files/%s%08d.jpg", base.GetString(), base.GetString(), n);
    SaveRendering(mem.get(), context->ResolvePath(path));
    CString tag;
    tag.Format(L"<img width=%d height=%d align=middle border=0 src=\"%s\">", size.cx, size.cy, path.GetString());
    context->WriteText(tag);
}

int CBoardElement::ExportRtfShape(FILE* file, int xOrigin, int yOrigin, int, int) {
    if (!file) return 1;
    CRect r;
    GetBoundRect(r);
    fputs("\n{\\shp", file);
    fputs("{\\*\\shpinst", file);
    fprintf(file, "\\shpleft%d", r.left - xOrigin);
    fprintf(file, "\\shptop%d", r.top - yOrigin);
    fprintf(file, "\\shpright%d", r.right - xOrigin);
    fprintf(file, "\\shpbottom%d", r.bottom - yOrigin);
    fputs("\\shpfhdr0", file);
    fputs("\\shpbxpage\\shpbxignore", file);
    fputs("\\shpbypage\\shpbyignore", file);
    switch (wrap) {
    case 0: fputs("\\shpwr1", file); break;
    case 1:
        fputs("\\shpwr2", file);
        fputs("\\shpwrk1", file);
        break;
    case 2:
        fputs("\\shpwr2", file);
        fputs("\\shpwrk2", file);
        break;
    case 3:
        fputs("\\shpwr2", file);
        fputs("\\shpwrk0", file);
        break;
    default: break;
    }
    fprintf(file, "\\shpz%d\n", (int)layer);
    CString picture;
    CSize size;
    RenderTemporaryJpeg(this, picture, size);
    fputs("{\\sp{\\sn shapeType}{\\sv 75}}\n", file);
    fputs("{\\sp{\\sn pib}", file);
    fputs("{\\sv {\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0", file);
    fprintf(file, "\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\jpegblip\n", (int)size.cx, (int)size.cy, (int)size.cx,
            (int)size.cy);
    WriteRtfHexBytes(file, picture);
    if (!picture.IsEmpty()) DeleteFileForced(picture);
    fputs("}}}}}\n", file);
    return 1;
}

int CBoardElement::ExportRtfPicture(FILE* file, int, int) {
    if (!file) return 1;
    CString picture;
    CSize size;
    RenderTemporaryJpeg(this, picture, size);
    const int dpi = ScreenLogPixels();
    fputs("{\\pict", file);
    fprintf(file, "\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\jpegblip\n", (int)size.cx, (int)size.cy,
            (int)((long long)size.cx * 1440 / dpi), (int)((long long)size.cy * 1440 / dpi));
    WriteRtfHexBytes(file, picture);
    if (!picture.IsEmpty()) DeleteFileForced(picture);
    fputs("}\n", file);
    return 1;
}
