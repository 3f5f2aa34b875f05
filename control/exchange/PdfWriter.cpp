/*
 * Builds a PDF 1.1 file in two phases. Page and image calls only record state in the PdfwWriter:
 * page slots indexed by page number, a list of images each held once, and each page's content
 * operators. pdfw_finish then numbers the objects and writes the catalog, outlines, page tree,
 * procedure set, each page with its contents, the images copied from their JPEG files and the info
 * object. It ends with the cross-reference table built from the byte offsets that Put counts.
 * Calls go create, init, then page_start, place_image and page_finish per page, then finish and
 * destroy.
 */
#include "control/exchange/PdfWriter.h"

#include <windows.h>
#include <cmath>
#include "control/exchange/FixedNumber.h"

namespace {

const char kCreator[] = "Windows NT/95/98 User";

// JPEG start-of-frame markers, whose segment carries precision, height, width and component count;
// 0xC4, 0xC8 and 0xCC, which the standard uses otherwise, fall between the ranges.
bool IsFrameMarker(int marker) {
    return (marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
           (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF);
}

// Big-endian 16 bits; -1 at the end of the file.
int ReadU16(FILE* f) {
    int hi = std::fgetc(f);
    int lo = std::fgetc(f);
    if (hi == EOF || lo == EOF) return -1;
    return (hi << 8) | lo;
}

// Returns 0 for a missing file, a directory or more than 0x7FFFFFFF bytes; pdfw_place_image
// refuses a size of 0.
long FileSizeOf(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return 0;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    if (data.nFileSizeHigh != 0 || data.nFileSizeLow > 0x7FFFFFFF) return 0;
    return static_cast<long>(data.nFileSizeLow);
}

// byteCount grows by what fwrite actually wrote, so recorded offsets match the bytes in the file;
// with no file, nothing is written or counted.
void Put(PdfwWriter* pdf, const std::string& text) {
    if (!pdf->file) return;
    pdf->byteCount += static_cast<long>(std::fwrite(text.data(), 1, text.size(), pdf->file));
}

std::string Int(long value) {
    return std::to_string(value);
}

// The operator line "a b c d e f cm" with four decimals.
std::string Matrix(double a, double b, double c, double d, double e, double f) {
    return FormatFixed(a, 4) + " " + FormatFixed(b, 4) + " " + FormatFixed(c, 4) + " " + FormatFixed(d, 4) + " " +
           FormatFixed(e, 4) + " " + FormatFixed(f, 4) + " cm\n";
}

// Valid slots run from 1 to pages.size()-1; null means out of range, not unused.
PdfwPage* PageSlot(PdfwWriter* pdf, int page) {
    if (page < 1 || page >= static_cast<int>(pdf->pages.size())) return nullptr;
    return &pdf->pages[page];
}

// Copies the file's bytes into the output; pads with zeros to the declared size when the
// file has become shorter or unreadable since it was placed, so /Length stays true.
void CopyImageBytes(PdfwWriter* pdf, const PdfwImage& image) {
    long written = 0;
    if (FILE* in = _wfopen(image.path.c_str(), L"rb")) {
        char buffer[16384];
        while (written < image.fileSize) {
            // Each read is capped by the buffer and by the bytes still owed, so a file that grew
            // since placing is cut at its recorded size.
            size_t want = static_cast<size_t>(std::min<long>(sizeof buffer, image.fileSize - written));
            size_t got = std::fread(buffer, 1, want, in);
            if (got == 0) break;
            Put(pdf, std::string(buffer, got));
            written += static_cast<long>(got);
        }
        std::fclose(in);
    }
    if (written < image.fileSize) Put(pdf, std::string(static_cast<size_t>(image.fileSize - written), '\0'));
}

// Records the offset before the object header is written, growing offsets as needed; skipped
// numbers stay 0.
void BeginObject(PdfwWriter* pdf, int number) {
    if (static_cast<int>(pdf->offsets.size()) <= number) pdf->offsets.resize(number + 1, 0);
    pdf->offsets[number] = pdf->byteCount;
    Put(pdf, Int(number) + " 0 obj\n");
}

}  // namespace

PdfwWriter* pdfw_create(const wchar_t* path) {
    auto* pdf = new PdfwWriter;
    // Slot 0 exists so that page numbers index the slots directly; it is never a page.
    pdf->pages.resize(1);
    pdf->path = path ? path : L"";
    return pdf;
}

int pdfw_init(PdfwWriter* pdf) {
    pdf->creator = kCreator;
    // Marks every existing slot unused (-1); after pdfw_create that is only slot 0.
    for (PdfwPage& page : pdf->pages) page.number = -1;
    pdf->file = _wfopen(pdf->path.c_str(), L"wb");
    return pdf->file ? 0 : 1;
}

// -1 for a slot that does not exist or was never started, -2 for a finished one; otherwise the
// page becomes current and its boxes are loaded into the writer.
int pdfw_page_select(PdfwWriter* pdf, int page) {
    PdfwPage* slot = PageSlot(pdf, page);
    if (!slot || slot->number < 0) return -1;
    if (slot->finished) return -2;
    pdf->currentPage = page;
    pdf->mediaBox = slot->mediaBox;
    pdf->cropBox = slot->cropBox;
    return 0;
}

int pdfw_page_start(PdfwWriter* pdf, int page, int, const char* mediaBox, const char* cropBox) {
    if (page < 1) return -1;
    if (page >= static_cast<int>(pdf->pages.size())) pdf->pages.resize(page + 1);
    PdfwPage& slot = pdf->pages[page];
    // A started page is reselected, not reset, so its content and images survive and the boxes
    // passed are ignored; a finished page yields -1.
    if (slot.number >= 0) return pdfw_page_select(pdf, page) == 0 ? 0 : -1;
    slot = PdfwPage{};
    slot.number = page;
    slot.mediaBox = mediaBox ? mediaBox : "";
    slot.cropBox = cropBox ? cropBox : "";
    pdf->mediaBox = slot.mediaBox;
    pdf->cropBox = slot.cropBox;
    pdf->currentPage = page;
    if (page > pdf->highestPage) pdf->highestPage = page;
    return 0;
}

void pdfw_page_finish(PdfwWriter* pdf, int page) {
    PdfwPage* slot = PageSlot(pdf, page);
    if (slot && slot->number >= 0) slot->finished = true;
}

// Returns the marker that ended the scan: 0xDA (start of scan) after the headers, 0xD9 at end of
// image, -1 when the file cannot be opened, -2 when the second byte is not 0xD8, -3 on end of file
// or a damaged segment.
int pdfw_read_jpeg_header(const wchar_t* path, PdfwImage* image) {
    FILE* f = _wfopen(path, L"rb");
    if (!f) return -1;
    int result = -3;
    std::fgetc(f);
    if (std::fgetc(f) != 0xD8) {
        std::fclose(f);
        return -2;
    }
    for (;;) {
        int c = std::fgetc(f);
        while (c != EOF && c != 0xFF) c = std::fgetc(f);
        while (c == 0xFF) c = std::fgetc(f);
        if (c == EOF) break;
        const int marker = c;
        if (marker == 0xD9 || marker == 0xDA) {
            result = marker;
            break;
        }
        int length = ReadU16(f);
        if (length < 2) break;  // a length that does not even cover itself: damaged
        if (IsFrameMarker(marker)) {
            int precision = std::fgetc(f);
            int height = ReadU16(f);
            int width = ReadU16(f);
            int components = std::fgetc(f);
            if (precision == EOF || height < 0 || width < 0 || components == EOF) break;
            image->bitsPerComponent = precision;
            image->height = height;
            image->width = width;
            image->components = components;
            image->frameMarker = marker;
            // Six header bytes are read; each component adds 3 more, so with 3 components 9 bytes
            // are skipped to reach the next marker.
            if (std::fseek(f, 3L * components, SEEK_CUR) != 0) break;
        } else if (std::fseek(f, length - 2, SEEK_CUR) != 0) {
            break;
        }
    }
    std::fclose(f);
    return result;
}

int pdfw_place_image(PdfwWriter* pdf, const wchar_t* path, int fromMemory, float x, float y, float width, float height,
                     float xScale, float yScale) {
    PdfwPage* page = PageSlot(pdf, pdf->currentPage);
    if (!page || page->number < 0 || page->finished) return 2;

    int index = -1;
    // An image is reused when path and fromMemory both match, so each file is embedded once
    // however many pages show it.
    for (size_t i = 0; i < pdf->images.size(); ++i)
        if (pdf->images[i].path == path && pdf->images[i].fromMemory == fromMemory) index = static_cast<int>(i);
    if (index < 0) {
        PdfwImage image;
        image.path = path;
        image.fromMemory = fromMemory;
        image.fileSize = FileSizeOf(path);
        int marker = pdfw_read_jpeg_header(path, &image);
        // Only a JPEG whose headers reach the start of scan with positive sizes is kept; on
        // refusal neither the image list nor the page changes.
        if (marker != 0xDA || image.width <= 0 || image.height <= 0 || image.fileSize <= 0) return 2;
        index = static_cast<int>(pdf->images.size());
        // These kinds choose the /ImageB and /ImageC entries of the procedure set; 2 components
        // set neither.
        if (image.components == 1) pdf->imageKinds |= kPdfwGrey;
        if (image.components > 2) pdf->imageKinds |= kPdfwColour;
        image.name = "PdfImage" + std::to_string(index);
        pdf->images.push_back(image);
    }
    bool listed = false;
    for (int i : page->images) listed = listed || i == index;
    if (!listed) page->images.push_back(index);

    const PdfwImage& image = pdf->images[index];
    double w = width, h = height;
    auto given = [](double v) { return std::fabs(v) > 0.00001; };
    // Width comes from, in order: the given width, the x scale, the given height kept in
    // proportion, the y scale, or the image's pixels. A 100x50 image with width 0 and height 200
    // gets scale 4 and width 400.
    if (w != 0) {
        pdf->xScale = static_cast<float>(w / image.width);
    } else if (given(xScale)) {
        pdf->xScale = xScale;
        w = xScale * image.width;
    } else if (height != 0) {
        pdf->xScale = static_cast<float>(height / image.height);
        w = pdf->xScale * image.width;
    } else if (given(yScale)) {
        pdf->xScale = yScale;
        w = yScale * image.width;
    } else {
        pdf->xScale = 1.0f;
        w = image.width;
    }
    // Height is found in the same order with the axes swapped.
    if (h != 0) {
        pdf->yScale = static_cast<float>(h / image.height);
    } else if (given(yScale)) {
        pdf->yScale = yScale;
        h = yScale * image.height;
    } else if (width != 0) {
        pdf->yScale = static_cast<float>(width / image.width);
        h = pdf->yScale * image.height;
    } else if (given(xScale)) {
        pdf->yScale = xScale;
        h = xScale * image.height;
    } else {
        pdf->yScale = 1.0f;
        h = image.height;
    }
    // Translates to (x, y), then scales the unit square that an image fills to w by h points.
    page->content.bytes += Matrix(1, 0, 0, 1, x, y);
    page->content.bytes += Matrix(w, 0, 0, h, 0, 0);
    page->content.bytes += "/" + image.name + " Do\n";
    return 0;
}

int pdfw_finish(PdfwWriter* pdf) {
    if (!pdf->file) return 1;
    // Offsets restart for this output; entry 0 is the head of the free list in the xref.
    pdf->byteCount = 0;
    pdf->offsets.assign(1, 0);
    Put(pdf, "%PDF-1.1\n");

    // Numbering.
    pdf->catalogNumber = 1;
    pdf->outlinesNumber = 2;
    pdf->pagesNumber = 3;
    pdf->procSetNumber = 4;
    int next = 5;
    pdf->kids.clear();
    pdf->pagesWritten = 0;
    // Pages get consecutive pairs (page, contents) from 5 in page order, then images, then info.
    // Pages 1 and 2 with one image give 5/6, 7/8, image 9, info 10 and count 11.
    for (int n = 1; n <= pdf->highestPage && n < static_cast<int>(pdf->pages.size()); ++n) {
        PdfwPage& page = pdf->pages[n];
        if (page.number < 0) continue;
        page.objectNumber = next++;
        page.contentsNumber = next++;
        page.parentNumber = pdf->pagesNumber;
        page.finished = true;
        pdf->kids.push_back(page.objectNumber);
        ++pdf->pagesWritten;
    }
    for (PdfwImage& image : pdf->images) image.objectNumber = next++;
    pdf->infoNumber = next++;
    const int count = next;

    BeginObject(pdf, pdf->catalogNumber);
    Put(pdf, "<<\n/Type /Catalog\n/Pages " + Int(pdf->pagesNumber) + " 0 R\n/Outlines " + Int(pdf->outlinesNumber) +
                 " 0 R\n>>\nendobj\n");
    BeginObject(pdf, pdf->outlinesNumber);
    Put(pdf, "<<\n/Type /Outlines\n/Count 0\n>>\nendobj\n");
    BeginObject(pdf, pdf->pagesNumber);
    std::string kids;
    for (int kid : pdf->kids) kids += Int(kid) + " 0 R ";
    Put(pdf, "<<\n/Type /Pages\n/Count " + Int(pdf->pagesWritten) + "\n/Kids [ " + kids + "]\n>>\nendobj\n");
    BeginObject(pdf, pdf->procSetNumber);
    if (pdf->images.empty()) {
        Put(pdf, "[/PDF /Text]\nendobj\n");
    } else {
        std::string set = "[/PDF /Text ";
        if (pdf->imageKinds & kPdfwGrey) set += "/ImageB ";
        if (pdf->imageKinds & kPdfwColour) set += "/ImageC ";
        Put(pdf, set + "]\nendobj\n");
    }

    for (int n = 1; n < static_cast<int>(pdf->pages.size()); ++n) {
        PdfwPage& page = pdf->pages[n];
        if (page.number < 0) continue;
        BeginObject(pdf, page.objectNumber);
        std::string text = "<<\n/Type /Page\n/Parent " + Int(page.parentNumber) + " 0 R\n/Resources <<\n";
        if (!page.images.empty()) {
            text += "/XObject <<\n";
            for (int i : page.images)
                text += "/" + pdf->images[i].name + " " + Int(pdf->images[i].objectNumber) + " 0 R\n";
            text += ">>\n";
        }
        text += "/ProcSet " + Int(pdf->procSetNumber) + " 0 R >>\n";
        text += "/MediaBox [" + page.mediaBox + "]\n/CropBox [" + page.cropBox + "]\n";
        text += "/Rotate " + Int(page.rotation) + "\n/Contents " + Int(page.contentsNumber) + " 0 R\n>>\nendobj\n";
        Put(pdf, text);
        BeginObject(pdf, page.contentsNumber);
        // /Length counts the content bytes only, not the newline written before endstream.
        Put(pdf, "<</Length " + Int(static_cast<long>(page.content.bytes.size())) + ">>\nstream\n");
        Put(pdf, page.content.bytes);
        Put(pdf, "\nendstream\nendobj\n");
        page.content.bytes.clear();
        page.content.bytes.shrink_to_fit();
    }

    for (const PdfwImage& image : pdf->images) {
        BeginObject(pdf, image.objectNumber);
        // The colour space follows the component count: 1 or 2 give grey, 3 RGB, more CMYK.
        const char* space = image.components <= 2 ? "DeviceGray" : image.components == 3 ? "DeviceRGB" : "DeviceCMYK";
        std::string text = "<<\n/Type /XObject\n/Subtype /Image\n/Name /" + image.name + "\n/Width " +
                           Int(image.width) + "\n/Height " + Int(image.height) + "\n";
        // JPEG bytes are embedded unchanged for DCTDecode; fromMemory images get no filter.
        if (!image.fromMemory) text += "/Filter /DCTDecode\n";
        text += "/BitsPerComponent " + Int(image.bitsPerComponent) + "\n/ColorSpace /" + space + "\n/Length " +
                Int(image.fileSize) + "\n>>\nstream\n";
        Put(pdf, text);
        CopyImageBytes(pdf, image);
        Put(pdf, "\nendstream\nendobj\n");
    }

    // The document information that the trailer names.
    BeginObject(pdf, pdf->infoNumber);
    Put(pdf, "<<\n/Creator (" + pdf->creator + ")\n>>\nendobj\n");

    // startxref points at the xref keyword. Each entry is 20 bytes: a ten-digit offset, generation
    // 00000 and n.
    pdf->xrefOffset = pdf->byteCount;
    std::string xref = "xref\n0 " + Int(count) + "\n0000000000 65535 f \n";
    for (int n = 1; n < count; ++n) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010ld 00000 n \n", pdf->offsets[n]);
        xref += entry;
    }
    Put(pdf, xref);
    Put(pdf, "trailer\n<<\n/Size " + Int(count) + "\n/Root " + Int(pdf->catalogNumber) + " 0 R\n/Info " +
                 Int(pdf->infoNumber) + " 0 R\n>>\nstartxref\n" + Int(pdf->xrefOffset) + "\n%%EOF\n");
    // ferror reports any earlier failed write and a failed fclose also counts; clearing file keeps
    // pdfw_destroy from closing it again.
    bool failed = std::ferror(pdf->file) != 0;
    if (std::fclose(pdf->file) != 0) failed = true;
    pdf->file = nullptr;
    return failed ? 1 : 0;
}

void pdfw_destroy(PdfwWriter* pdf) {
    if (!pdf) return;
    // Closes a file still open when pdfw_finish was never called.
    if (pdf->file) std::fclose(pdf->file);
    delete pdf;
}
