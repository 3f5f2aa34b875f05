// The drawing gallery's contents: its items (tools, characters, stamps and stroke radicals),
// the item lists of its categories and the fixed catalogue that builds them. Nothing is
// read from a file; the categories depend only on the system language and on whether the
// stroke dictionary can be opened.
//
// An item draws itself into a 36 x 36 cell and, when picked, starts inserting itself on
// the current page of a document: a tool sends its shape command to the document's frame,
// the others ask the page to begin a glyph, a stamp or a stroke-drawn character, which the
// user then places on the canvas.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"

class CDC;
class CQivDoc;

// What an item is and what picking it does.
enum GalleryItemKind : UINT16 {
    kGalleryTool = 1,        // an icon; sends its command id to the frame
    kGalleryTextGlyph = 2,   // a character of a symbol font, drawn as a glyph shape
    kGalleryStampGlyph = 3,  // one character stamped by one click
    kGalleryStampText = 8,   // a short text stamped by one click
    kGalleryStrokeChar = 9,  // a stroke-drawn character of the stroke dictionary
};

class CWsGalleryItem {
public:
    CWsGalleryItem(UINT command, HIMAGELIST images, int image);
    CWsGalleryItem(const wchar_t* face, wchar_t character, UINT16 kind);
    CWsGalleryItem(const wchar_t* face, const wchar_t* text);
    CWsGalleryItem(HIMAGELIST images, int image, wchar_t radical, UINT16 kind);
    virtual ~CWsGalleryItem() = default;

    // The cell: the current one framed in olive, the others in light blue, white inside;
    // then the icon at the inner corner or the character (text) centred in its face.
    void Draw(CDC* pDC, const CRect& cell, bool selected) const;
    // Starts inserting the item into the document's current page (tools through its frame).
    void Pick(CQivDoc* document) const;
    // What the item's tooltip says: a tool's name from the language module's prompt of its
    // command; empty for the characters, which show themselves.
    CString GetTooltip() const;

    UINT16 kind = 0;
    UINT command = 0;
    HIMAGELIST imageList = nullptr;  // not owned
    int imageIndex = -1;
    CString face;
    wchar_t character = 0;
    CString text;
    wchar_t radical = 0;  // 0: the user chooses the character
};

// The items of one category in cell order.
class CWsGalleryItemList {
public:
    CWsGalleryItemList() = default;
    ~CWsGalleryItemList();
    CWsGalleryItemList(const CWsGalleryItemList&) = delete;
    CWsGalleryItemList& operator=(const CWsGalleryItemList&) = delete;

    int GetCount() const { return (int)m_items.size(); }
    CWsGalleryItem* GetAt(int index) const { return m_items[index]; }
    void Add(CWsGalleryItem* item) { m_items.push_back(item); }

    int cellWidth = 36;
    int cellHeight = 36;

private:
    std::vector<CWsGalleryItem*> m_items;
};

// The image lists of the gallery's icon strips, one per strip, made when first asked for
// and destroyed with the set.
class CWsGalleryImages {
public:
    CWsGalleryImages() = default;
    ~CWsGalleryImages();
    CWsGalleryImages(const CWsGalleryImages&) = delete;
    CWsGalleryImages& operator=(const CWsGalleryImages&) = delete;

    // The list of 32-pixel icons of the bitmap of the bound language module (transparent
    // colour RGB(254, 254, 254)); null when the bitmap is missing.
    HIMAGELIST Get(UINT bitmapId);
    int GetCount() const { return (int)m_lists.size(); }

private:
    std::vector<std::pair<UINT, HIMAGELIST>> m_lists;
};

// One category of the catalogue: its text id and its items.
struct GalleryCategory {
    UINT textId = 0;
    std::unique_ptr<CWsGalleryItemList> items;
};

// One root of the catalogue with its categories in tree order.
struct GalleryRoot {
    UINT textId = 0;
    std::vector<GalleryCategory> categories;
};

// The whole catalogue as the tree shows it: "Basic Graph", "Scientific Graph" and
// "Misc. Pictures". "Chinese" and "Chinese Strokes" exist on a simplified-Chinese system
// only, "Chinese Strokes" also only with the stroke dictionary; "Action Button" has 16
// tools instead of 24 elsewhere. The tool categories are the rows of the gallery's page
// table (control/shapes/GalleryPages.h) that name a category, in the table's order.
std::vector<GalleryRoot> BuildGalleryCatalogue(CWsGalleryImages& images, bool chineseSystem, bool strokeDictionary);
