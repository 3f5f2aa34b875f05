/*
 * Checks the PDF writer's C API, its JPEG header reader, and CPdfExport, which adds one JPEG per
 * page sized in millimetres. Objects reads a finished file back through startxref and the
 * cross-reference table and checks that each entry points at its "n 0 obj" header. Tests can then
 * compare objects by number. In these tests, 1 to 4 are the catalog, outlines, pages and procedure
 * set, followed by each page and its contents in page order, then each distinct picture, then the
 * information dictionary. Writer owns a temporary folder and the writer handle, and Finish must
 * run before the file is read.
 */
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include "control/exchange/PdfExport.h"
#include "control/exchange/PdfWriter.h"
#include "tests/support/FakeDialogs.h"
#include "tests/control/exchange/ExchangeFiles.h"

namespace {

using exchange_test::Folder;
using exchange_test::JpegHeader;
using exchange_test::ReadAll;
using exchange_test::WriteAll;

// The objects of a written PDF by number, each from "n 0 obj\n" to "endobj\n", found
// through the cross-reference table; checks the table and the trailer on the way.
std::map<int, std::string> Objects(const std::string& pdf) {
    std::map<int, std::string> objects;
    // rfind takes the last startxref, the one just before %%EOF.
    const size_t startxref = pdf.rfind("startxref\n");
    EXPECT_NE(startxref, std::string::npos);
    if (startxref == std::string::npos) return objects;
    // The number after "startxref\n" is the byte offset of the xref keyword.
    const long xref = std::stol(pdf.substr(startxref + 10));
    EXPECT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << "startxref points at the table";
    int count = 0;
    // Reads the entry count from a single subsection starting at object 0.
    std::sscanf(pdf.c_str() + xref, "xref\n0 %d\n", &count);
    // Entry 0 is the free-list head. Every entry is exactly 20 bytes: a ten-digit offset, a space,
    // generation 00000, n, a space and a newline.
    size_t line = pdf.find("0000000000 65535 f \n", xref);
    EXPECT_NE(line, std::string::npos);
    line += 20;
    // The count includes entry 0, so a file with eight objects declares 9 and fills objects[1]
    // through objects[8].
    for (int n = 1; n < count; ++n, line += 20) {
        EXPECT_EQ(pdf.compare(line + 10, 10, " 00000 n \n"), 0) << "entry " << n;
        const long offset = std::stol(pdf.substr(line, 10));
        const std::string head = std::to_string(n) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "entry " << n << " points at its object";
        // An object ends at the first "endobj\n" after its header, and adding 7 keeps that keyword
        // in the slice.
        const size_t end = pdf.find("endobj\n", offset);
        objects[n] = pdf.substr(offset, end + 7 - offset);
    }
    // The trailer must repeat the same count as /Size and name object 1 as /Root.
    EXPECT_NE(pdf.find("trailer\n<<\n/Size " + std::to_string(count) + "\n/Root 1 0 R\n"), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    return objects;
}

// The member initialisers build pdf from out, which relies on folder and out being declared first.
struct Writer {
    Folder folder;
    std::wstring out = folder / L"out.pdf";
    PdfwWriter* pdf = pdfw_create(out.c_str());
    Writer() { EXPECT_EQ(pdfw_init(pdf), 0); }
    // Destroys the handle even if a test stops before Finish.
    ~Writer() { pdfw_destroy(pdf); }
    // Writes the bytes as a file in the folder and returns its path for pdfw_place_image to read.
    std::wstring Jpeg(const wchar_t* name, const std::string& bytes) {
        std::wstring path = folder / name;
        WriteAll(path, bytes);
        return path;
    }
    std::string Finish() {
        EXPECT_EQ(pdfw_finish(pdf), 0);
        return ReadAll(out);
    }
};

}  // namespace

// One 800 x 600 RGB JPEG on a 457.2 x 342.9 page. The content stream first moves to the placement
// point (0, 0) with an identity matrix, then scales the unit square to the given width and height
// before Do. The JPEG bytes are embedded unchanged with DCTDecode, and three components make the
// procedure set name /ImageC.
TEST(PdfWriter, OnePageWithOneColourPicture) {
    Writer w;
    const std::string jpeg = JpegHeader(800, 600, 3);
    const std::wstring path = w.Jpeg(L"p.jpg", jpeg);
    // The two box strings are copied unchanged as /MediaBox and /CropBox.
    ASSERT_EQ(pdfw_page_start(w.pdf, 1, 0, "0 0 457.200000 342.900000", "0 0 457.200000 342.900000"), 0);
    // The third and fourth numbers are x and y, and the fifth and sixth are width and height, as
    // the later placement at 10, 10 shows.
    ASSERT_EQ(pdfw_place_image(w.pdf, path.c_str(), 0, 0, 0, 457.2f, 342.9f, 0, 0), 0);
    pdfw_page_finish(w.pdf, 1);
    const std::string pdf = w.Finish();

    EXPECT_EQ(pdf.substr(0, 9), "%PDF-1.1\n");
    auto objects = Objects(pdf);
    ASSERT_EQ(objects.size(), 8u) << "catalog, outlines, pages, procedures, page, contents, image, information";
    // Object 6's /Length counts exactly these bytes, not the newline before endstream.
    const std::string content =
        "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 cm\n"
        "457.2000 0.0000 0.0000 342.9000 0.0000 0.0000 cm\n"
        "/PdfImage0 Do\n";
    const std::map<int, std::string> expected = {
        {1, "1 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n/Outlines 2 0 R\n>>\nendobj\n"},
        {2, "2 0 obj\n<<\n/Type /Outlines\n/Count 0\n>>\nendobj\n"},
        {3, "3 0 obj\n<<\n/Type /Pages\n/Count 1\n/Kids [ 5 0 R ]\n>>\nendobj\n"},
        {4, "4 0 obj\n[/PDF /Text /ImageC ]\nendobj\n"},
        {5,
         "5 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Resources <<\n/XObject <<\n/PdfImage0 7 0 R\n>>\n"
         "/ProcSet 4 0 R >>\n/MediaBox [0 0 457.200000 342.900000]\n/CropBox [0 0 457.200000 342.900000]\n"
         "/Rotate 0\n/Contents 6 0 R\n>>\nendobj\n"},
        {6,
         "6 0 obj\n<</Length " + std::to_string(content.size()) + ">>\nstream\n" + content + "\nendstream\nendobj\n"},
        {7,
         "7 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Name /PdfImage0\n/Width 800\n/Height 600\n"
         "/Filter /DCTDecode\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length " +
             std::to_string(jpeg.size()) + "\n>>\nstream\n" + jpeg + "\nendstream\nendobj\n"},
        {8, "8 0 obj\n<<\n/Creator (Windows NT/95/98 User)\n>>\nendobj\n"},
    };
    for (const auto& [n, text] : expected) EXPECT_EQ(objects[n], text) << "object " << n;
    EXPECT_NE(pdf.find("/Info 8 0 R\n"), std::string::npos);
}

// One component is written as gray with /ImageB, three as RGB and four as CMYK with /ImageC. Two
// components get the gray space but add no image procedure.
TEST(PdfWriter, ColourLayoutsNameTheirSpaceAndProcedures) {
    const struct {
        int components;
        const char* space;
        const char* procSet;
    } cases[] = {
        {1, "/DeviceGray", "[/PDF /Text /ImageB ]"},
        {2, "/DeviceGray", "[/PDF /Text ]"},
        {3, "/DeviceRGB", "[/PDF /Text /ImageC ]"},
        {4, "/DeviceCMYK", "[/PDF /Text /ImageC ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        Writer w;
        const std::wstring path = w.Jpeg(L"p.jpg", JpegHeader(40, 30, c.components));
        pdfw_page_start(w.pdf, 1, 0, "0 0 40 30", "0 0 40 30");
        // Width and height are zero here, because only the image dictionary and the procedure set
        // are checked.
        ASSERT_EQ(pdfw_place_image(w.pdf, path.c_str(), 0, 0, 0, 0, 0, 0, 0), 0);
        auto objects = Objects(w.Finish());
        EXPECT_NE(objects[7].find(std::string("/ColorSpace ") + c.space + "\n"), std::string::npos) << objects[7];
        EXPECT_EQ(objects[4], std::string("4 0 obj\n") + c.procSet + "\nendobj\n");
    }
}

TEST(PdfWriter, ACmykPictureCountsAsColour) {
    // More than two components count as colour: a CMYK picture names /ImageC too.
    Writer w;
    const std::wstring path = w.Jpeg(L"p.jpg", JpegHeader(40, 30, 4));
    pdfw_page_start(w.pdf, 1, 0, "0 0 40 30", "0 0 40 30");
    ASSERT_EQ(pdfw_place_image(w.pdf, path.c_str(), 0, 0, 0, 0, 0, 0, 0), 0);
    // imageKinds records which image procedures the pictures require, and a four-component picture
    // sets it to kPdfwColour.
    EXPECT_EQ(w.pdf->imageKinds, kPdfwColour);
}

// Page 2 is started first, yet /Kids lists pages by number, with page 1 as object 5 and page 2 as
// object 7. a.jpg is placed three times but written once, as object 9, and named PdfImage0 on both
// pages. b.jpg is placed at 10, 10 with width 50 and height 0, so its 100 x 50 proportions give
// height 25.
TEST(PdfWriter, PagesAreListedInNumberOrderAndAPictureIsWrittenOnce) {
    Writer w;
    const std::wstring shared = w.Jpeg(L"a.jpg", JpegHeader(100, 50, 3));
    const std::wstring own = w.Jpeg(L"b.jpg", JpegHeader(100, 50, 1));
    ASSERT_EQ(pdfw_page_start(w.pdf, 2, 0, "0 0 100 50", "0 0 100 50"), 0);
    ASSERT_EQ(pdfw_place_image(w.pdf, shared.c_str(), 0, 0, 0, 100, 50, 0, 0), 0);
    ASSERT_EQ(pdfw_place_image(w.pdf, own.c_str(), 0, 10, 10, 50, 0, 0, 0), 0);
    pdfw_page_finish(w.pdf, 2);
    ASSERT_EQ(pdfw_page_start(w.pdf, 1, 0, "0 0 100 50", "0 0 100 50"), 0);
    ASSERT_EQ(pdfw_place_image(w.pdf, shared.c_str(), 0, 0, 0, 100, 50, 0, 0), 0);
    pdfw_page_finish(w.pdf, 1);
    // Selecting a finished page returns -2 and an unused slot returns -1. Page number 0 cannot be
    // started.
    EXPECT_EQ(pdfw_page_select(w.pdf, 1), -2) << "a finished page";
    EXPECT_EQ(pdfw_page_select(w.pdf, 3), -1) << "a free slot";
    EXPECT_EQ(pdfw_page_start(w.pdf, 0, 0, "", ""), -1);

    const std::string pdf = w.Finish();
    auto objects = Objects(pdf);
    ASSERT_EQ(objects.size(), 11u) << "4 fixed, 2 pages with contents, 2 pictures, information";
    EXPECT_NE(objects[3].find("/Count 2\n/Kids [ 5 0 R 7 0 R ]"), std::string::npos) << objects[3];
    // Page 1 (object 5) shows the shared picture; page 2 (object 7) both.
    EXPECT_NE(objects[5].find("/XObject <<\n/PdfImage0 9 0 R\n>>"), std::string::npos) << objects[5];
    EXPECT_NE(objects[7].find("/XObject <<\n/PdfImage0 9 0 R\n/PdfImage1 10 0 R\n>>"), std::string::npos);
    EXPECT_NE(objects[4].find("/ImageB /ImageC"), std::string::npos);
    size_t images = 0;
    for (size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1))
        ++images;
    // Two image dictionaries for three placements show that the shared picture was not written
    // twice.
    EXPECT_EQ(images, 2u);
    // A width alone keeps the picture's proportions.
    EXPECT_NE(objects[8].find("1.0000 0.0000 0.0000 1.0000 10.0000 10.0000 cm\n"
                              "50.0000 0.0000 0.0000 25.0000 0.0000 0.0000 cm\n/PdfImage1 Do\n"),
              std::string::npos)
        << objects[8];
}

// Starts 120 pages and checks that /Pages counts every one of them.
TEST(PdfWriter, PageNumbersBeyondNinetyNineAreKept) {
    Writer w;
    const std::wstring path = w.Jpeg(L"p.jpg", JpegHeader(10, 10, 3));
    for (int page = 1; page <= 120; ++page) {
        ASSERT_EQ(pdfw_page_start(w.pdf, page, 0, "0 0 10 10", "0 0 10 10"), 0);
        ASSERT_EQ(pdfw_place_image(w.pdf, path.c_str(), 0, 0, 0, 10, 10, 0, 0), 0);
        pdfw_page_finish(w.pdf, page);
    }
    auto objects = Objects(w.Finish());
    EXPECT_NE(objects[3].find("/Count 120\n"), std::string::npos);
}

// pdfw_read_jpeg_header returns 0xDA when it reaches the start of scan after a frame, and 0xD9
// when the end of image comes first. It returns -1 for a missing file, -2 when the start marker's
// D8 byte is missing, and -3 when a segment is cut short or declares a length below two. The last
// frame seen before the scan supplies the size, the component count and the marker.
TEST(PdfWriter, JpegHeaders) {
    Folder folder;
    const std::string good = JpegHeader(320, 200, 3);
    std::string junk = good;
    junk.insert(2, "\x00\x11\x22", 3);  // bytes before the first marker
    std::string twoFrames = good;
    twoFrames.insert(2, JpegHeader(16, 8, 1, 0xC2).substr(20, 11));  // an earlier frame; the last one wins
    const struct {
        const char* name;
        std::string bytes;
        int result;
        int width, height, components, marker;
    } cases[] = {
        {"baseline", good, 0xDA, 320, 200, 3, 0xC0},
        {"progressive", JpegHeader(7, 9, 1, 0xC2, 12), 0xDA, 7, 9, 1, 0xC2},
        {"junk before a marker", junk, 0xDA, 320, 200, 3, 0xC0},
        {"two frames", twoFrames, 0xDA, 320, 200, 3, 0xC0},
        {"only the second byte counts", std::string("\x00\xD8", 2) + good.substr(2), 0xDA, 320, 200, 3, 0xC0},
        {"end of image first", std::string("\xFF\xD8\xFF\xD9", 4), 0xD9, 0, 0, 0, 0},
        {"not a JPEG", "GIF89a....", -2, 0, 0, 0, 0},
        {"empty", "", -2, 0, 0, 0, 0},
        {"truncated", good.substr(0, 30), -3, 0, 0, 0, 0},
        {"segment length below two", std::string("\xFF\xD8\xFF\xE1\x00\x01\xFF\xE1\x00\x01", 10), -3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder / L"h.jpg";
        WriteAll(path, c.bytes);
        PdfwImage image;
        EXPECT_EQ(pdfw_read_jpeg_header(path.c_str(), &image), c.result);
        if (c.result == 0xDA) {
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.height, c.height);
            EXPECT_EQ(image.components, c.components);
            EXPECT_EQ(image.frameMarker, c.marker);
        }
    }
    PdfwImage image;
    EXPECT_EQ(pdfw_read_jpeg_header((folder / L"missing.jpg").c_str(), &image), -1);
}

// A file that is not a JPEG and a missing file both make pdfw_place_image return 2 and are left
// out. The procedure set then has no image name, and the page's contents stream is empty, yet the
// file still parses.
TEST(PdfWriter, APictureThatIsNoJpegIsRefusedAndTheFileStaysValid) {
    Writer w;
    const std::wstring bad = w.Jpeg(L"bad.jpg", "not a picture");
    pdfw_page_start(w.pdf, 1, 0, "0 0 10 10", "0 0 10 10");
    EXPECT_EQ(pdfw_place_image(w.pdf, bad.c_str(), 0, 0, 0, 10, 10, 0, 0), 2);
    EXPECT_EQ(pdfw_place_image(w.pdf, (w.folder / L"missing.jpg").c_str(), 0, 0, 0, 10, 10, 0, 0), 2);
    auto objects = Objects(w.Finish());
    // Without an image name, the set has no space before the closing bracket.
    EXPECT_EQ(objects[4], "4 0 obj\n[/PDF /Text]\nendobj\n");
    EXPECT_NE(objects[6].find("<</Length 0>>\nstream\n\nendstream"), std::string::npos);
}

// The picture is measured when it is placed. If the file is deleted before Finish, the stream
// still holds the declared number of bytes, so /Length and the cross-reference offsets stay
// consistent.
TEST(PdfWriter, APictureGoneBeforeWritingStillGivesItsDeclaredLength) {
    Writer w;
    const std::string jpeg = JpegHeader(10, 10, 3);
    const std::wstring path = w.Jpeg(L"p.jpg", jpeg);
    pdfw_page_start(w.pdf, 1, 0, "0 0 10 10", "0 0 10 10");
    ASSERT_EQ(pdfw_place_image(w.pdf, path.c_str(), 0, 0, 0, 10, 10, 0, 0), 0);
    ::DeleteFileW(path.c_str());
    auto objects = Objects(w.Finish());
    const std::string& image = objects[7];
    const size_t start = image.find(">>\nstream\n") + 10;
    const size_t end = image.find("\nendstream");
    EXPECT_EQ(end - start, jpeg.size());
}

// Page boxes are in points: 72 to the inch of 25.4 mm, so an A4 page is 595 x 842 points.
TEST(PdfExport, PageBoxesAreMillimetresInPoints) {
    // For example, 210 mm is 210 / 25.4 x 72 = 595.275591 points, and 254 mm is exactly ten
    // inches, or 720 points.
    const struct {
        int widthMm, heightMm;
        const char* box;
    } cases[] = {
        {210, 297, "0 0 595.275591 841.889764"},  // A4
        {180, 135, "0 0 510.236220 382.677165"},  // a presentation page
        {254, 254, "0 0 720.000000 720.000000"},  // ten inches
    };
    for (const auto& c : cases) EXPECT_EQ(CPdfExport::PageBox(c.widthMm, c.heightMm), c.box) << c.widthMm;

    Folder folder;
    const std::wstring jpeg = folder / L"page.jpg";
    WriteAll(jpeg, JpegHeader(720, 540, 3));
    const std::wstring out = folder / L"show.pdf";
    {
        CPdfExport pdf(out.c_str());
        ASSERT_TRUE(pdf.IsOpen());
        // Takes the page width and height in millimetres, the JPEG path and the page number. The
        // content stream below shows the picture scaled to fill the whole page box.
        EXPECT_TRUE(pdf.AddJpegPage(180, 135, jpeg.c_str(), 1));
        EXPECT_TRUE(pdf.Close());
        EXPECT_FALSE(pdf.IsOpen());
        // Once Close has run, adding a page fails.
        EXPECT_FALSE(pdf.AddJpegPage(180, 135, jpeg.c_str(), 2)) << "closed";
    }
    auto objects = Objects(ReadAll(out));
    EXPECT_NE(objects[5].find("/MediaBox [0 0 510.236220 382.677165]\n/CropBox [0 0 510.236220 382.677165]\n"),
              std::string::npos);
    const std::string content =
        "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 cm\n"
        "510.2362 0.0000 0.0000 382.6772 0.0000 0.0000 cm\n/PdfImage0 Do\n";
    EXPECT_EQ(objects[6], "6 0 obj\n<</Length 108>>\nstream\n" + content + "\nendstream\nendobj\n");
    EXPECT_EQ(content.size(), 108u) << "the length counts the Do line's newline";
}

TEST(PdfExport, AnOutputThatCannotBeCreatedIsReportedOnceAndWritesNothing) {
    // boxes.shown gathers the text of each message box shown while boxes lives.
    CBoxAnswers boxes;
    const std::vector<CString>& shown = boxes.shown;
    Folder folder;
    const std::wstring out = folder / L"no such folder\\x.pdf";
    const std::wstring jpeg = folder / L"page.jpg";
    WriteAll(jpeg, JpegHeader(72, 54, 3));
    {
        CPdfExport pdf(out.c_str());
        EXPECT_FALSE(pdf.IsOpen());
        // An export that never opened fails quietly here and shows no second box.
        EXPECT_FALSE(pdf.AddJpegPage(180, 135, jpeg.c_str(), 1));
        pdf.Close();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].str().find(out), std::wstring::npos) << "the message names the path";
    EXPECT_EQ(::GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Three pages of real pictures from the system's encoder. The file is kept under
// bin/renders/exchange for the structure check by qpdf that runs after this program.
TEST(PdfExport, ThreePagesOfRealPictures) {
    Folder folder;
    const uint32_t colours[] = {0xFFCC2020, 0xFF20A040, 0xFF2040CC};
    std::wstring jpegs[3];
    for (int i = 0; i < 3; ++i) {
        jpegs[i] = folder / (L"page" + std::to_wstring(i) + L".jpg").c_str();
        ASSERT_TRUE(exchange_test::WriteRealJpeg(jpegs[i], 360, 270, colours[i])) << "the system's JPEG encoder";
    }
    ::CreateDirectoryW(L"renders", nullptr);
    ::CreateDirectoryW(L"renders\\exchange", nullptr);
    // CPdfExport receives an absolute path into renders\exchange under the working directory, the
    // folder the two calls above create.
    wchar_t full[MAX_PATH];
    ::GetFullPathNameW(L"renders\\exchange\\three_pages.pdf", MAX_PATH, full, nullptr);
    {
        CPdfExport pdf(full);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(pdf.AddJpegPage(180, 135, jpegs[i].c_str(), i + 1));
        EXPECT_TRUE(pdf.Close());
    }
    const std::string bytes = ReadAll(full);
    auto objects = Objects(bytes);
    // The pages are objects 5, 7 and 9, each followed by its contents, so the three pictures come
    // next as 11, 12 and 13.
    EXPECT_NE(objects[3].find("/Count 3\n/Kids [ 5 0 R 7 0 R 9 0 R ]"), std::string::npos);
    for (int n : {11, 12, 13}) {
        EXPECT_NE(objects[n].find("/Filter /DCTDecode\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n"),
                  std::string::npos);
        EXPECT_NE(objects[n].find("/Width 360\n/Height 270\n"), std::string::npos);
    }
}
