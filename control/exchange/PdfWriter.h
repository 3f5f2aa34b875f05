// A small PDF writer whose pages show JPEG pictures: plain functions over one context.
// Pages are collected in memory (a content stream of drawing operators and the images
// they use); JPEG files are only registered when placed (their header gives size and
// colour layout) and are copied byte for byte into the file, with the DCT filter, when
// pdfw_finish writes the document: catalog 1, outlines 2, pages 3, procedure set 4, then
// each page and its contents in page-number order, the images, and the document
// information, followed by the cross-reference table and the trailer.
//
// Page numbers start at 1 and images are unlimited. An image is refused when placed if
// its file cannot be read as a JPEG, so every image written has a real picture. Numbers
// are written with a full stop whatever the locale.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct PdfwStream {
    std::string bytes;
};

struct PdfwPage {
    int number = -1;  // -1: the slot is free
    int objectNumber = 0;
    int parentNumber = 0;
    int contentsNumber = 0;
    bool finished = false;
    PdfwStream content;
    std::vector<int> images;  // indexes into the image table
    int rotation = 0;
    std::string mediaBox;
    std::string cropBox;
};

struct PdfwImage {
    int objectNumber = 0;
    std::string name;  // "PdfImage<index>"
    std::wstring path;
    int fromMemory = 0;
    long fileSize = 0;
    int width = 0;
    int height = 0;
    int bitsPerComponent = 0;
    int components = 0;
    int frameMarker = 0;
};

struct PdfwWriter {
    float pointsPerInch = 72.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    std::vector<PdfwPage> pages;  // indexed by page number; slot 0 unused
    int currentPage = 1;
    int highestPage = 1;
    int pagesWritten = 0;
    std::vector<int> kids;
    std::vector<PdfwImage> images;
    int imageKinds = 0;  // bit 1 grey, bit 2 colour
    std::string mediaBox;
    std::string cropBox;
    std::string creator;
    std::wstring path;
    FILE* file = nullptr;
    long byteCount = 0;
    std::vector<long> offsets;  // entry n: where object n starts
    int catalogNumber = 0;
    int outlinesNumber = 0;
    int pagesNumber = 0;
    int procSetNumber = 0;
    int infoNumber = 0;
    long xrefOffset = 0;
};

// Image kinds of PdfwWriter::imageKinds.
constexpr int kPdfwGrey = 2;
constexpr int kPdfwColour = 4;

// A context for the output path; nothing is created yet.
PdfwWriter* pdfw_create(const wchar_t* path);
// Creates the (empty) output file. 0, or non-zero when it cannot be created.
int pdfw_init(PdfwWriter* pdf);
// Starts page `page` (1 and up) or makes it current when it exists. 0, or -1 for a page
// number below 1 or a finished page.
int pdfw_page_start(PdfwWriter* pdf, int page, int rotation, const char* mediaBox, const char* cropBox);
// 0 when the page is (now) current, -1 for a free slot, -2 for a finished page.
int pdfw_page_select(PdfwWriter* pdf, int page);
void pdfw_page_finish(PdfwWriter* pdf, int page);
// Draws the JPEG file at (x, y) on the current page, registering it on first use. Width
// and height 0 take the size from the scales or the picture. 0 when placed; 2 when the
// file is not a readable JPEG or no page is current.
int pdfw_place_image(PdfwWriter* pdf, const wchar_t* path, int fromMemory, float x, float y, float width, float height,
                     float xScale, float yScale);
// Writes the whole document and closes the file. 0, or non-zero when the file could not
// be written completely.
int pdfw_finish(PdfwWriter* pdf);
// Closes the file if still open and frees the context.
void pdfw_destroy(PdfwWriter* pdf);

// Reads the frame header of a JPEG file into the image record. Answers the marker that
// ended the reading (0xDA start of scan, 0xD9 end of image), -1 when the file cannot be
// opened, -2 when it is not a JPEG, -3 when it is damaged or ends early.
int pdfw_read_jpeg_header(const wchar_t* path, PdfwImage* image);
