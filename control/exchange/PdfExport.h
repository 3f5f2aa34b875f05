// CPdfExport: a PDF whose pages are pictures. The document export renders each page to a
// JPEG file, adds one page per file here, and closes; the JPEG files must exist until
// Close, which copies them into the PDF. A page's box is the document page's size in
// points (72 to the inch), so an A4 page is 595 x 842 points, and its picture fills it.
//
// When the output file cannot be created the user is told once ("File <path> is
// opened...") and the object stays usable: its pages are ignored and no PDF is written.
#pragma once
#include <string>

struct PdfwWriter;

class CPdfExport {
public:
    explicit CPdfExport(const wchar_t* path);
    virtual ~CPdfExport();
    CPdfExport(const CPdfExport&) = delete;
    CPdfExport& operator=(const CPdfExport&) = delete;

    // Adds page `page` (from 1) of widthMm x heightMm showing the JPEG file. False when the
    // output is not open, the page number is refused or the picture cannot be read.
    bool AddJpegPage(int widthMm, int heightMm, const wchar_t* jpegPath, int page);
    // Writes the PDF (when the output is open) and frees the writer; later calls do
    // nothing. False when writing failed.
    bool Close();

    bool IsOpen() const;
    // The box text of a page of widthMm x heightMm: "0 0 <w> <h>" with six decimals.
    static std::string PageBox(int widthMm, int heightMm);

private:
    PdfwWriter* m_pWriter = nullptr;
};
