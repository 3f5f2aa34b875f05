// One imported Office Drawing shape (its property table, type, flips, anchor and text) and
// the group stack that places the shapes of nested groups in group elements at the right
// place and scale.
//
// Coordinates: master units (576 per inch, read as 24 per millimetre) and a group's child
// units become page twips by multiplying with kPptTwipsPerUnit and truncating toward zero.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "control/exchange/PptText.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CBoardElementList;
class CComponentElement;
class CPptRecordReader;
class CQivDoc;
class CShowPage;

constexpr double kPptTwipsPerUnit = 2.3622047244094486;
// value * kPptTwipsPerUnit truncated toward zero (and kept inside the int range).
int PptUnitsToTwips(int64_t value);

struct CPptProperty {
    uint16_t id = 0;
    uint8_t blip = 0;
    uint8_t complex = 0;
    uint32_t value = 0;
};

enum : int { kPptSlideShape = 0, kPptMasterShape = 1 };

class CPptShape {
public:
    // The master shape, whose values a background shape inherits when its slide follows
    // the master background, and that flag; both may be null/false.
    CPptShape(int kind) : m_kind(kind) {}
    virtual ~CPptShape() = default;

    void AddProperty(uint16_t id, uint8_t blip, uint8_t complex, uint32_t value);
    const CPptProperty* GetProperty(uint16_t id) const;
    bool HasProperty(uint16_t id) const { return GetProperty(id) != nullptr; }
    uint32_t GetPropertyValue(uint16_t id, uint32_t fallback) const;
    // Reads a property table record (instance = number of properties) into this shape.
    void ReadProperties(CPptRecordReader& reader, uint16_t count);

    void SetRect(int x, int y, int width, int height) { rect = CRect(x, y, x + width, y + height); }

    bool HasTextId() const;
    bool HasBlip() const;
    uint32_t GetBlipId() const;
    uint32_t GetTextAnchor() const;
    // Whether the text runs on in its lines past the shape's sides rather than wrap.
    bool HasUnwrappedText() const;
    // The text's insets from the shape's left, top, right and bottom sides in page twips,
    // scaled as anchors are (a tenth and a twentieth of an inch when the shape does not say).
    CRect GetTextInsets() const;
    bool HasTransparentColor() const;
    // Inherited from the master shape when this is a background shape and the slide
    // follows the master background.
    uint32_t GetFillType() const;
    uint32_t GetFillColor() const;
    uint32_t GetFillBackColor() const;
    uint32_t GetFillBlip() const;
    bool HasNoFill() const;
    uint32_t GetLineColor() const;
    uint32_t GetLineWidth() const;
    uint32_t GetLineDashing() const;
    bool HasLineStartArrow() const;
    bool HasLineEndArrow() const;
    bool HasNoLine() const;
    bool IsBackground() const;
    uint32_t GetShapeType() const { return shapeType; }

    // Text: new texts take the shape's default size and centred flag.
    void SetText8(const uint8_t* bytes, uint32_t count);
    void SetText16(const uint8_t* bytes, uint32_t byteCount);
    CPptText* GetText() const { return m_text.get(); }
    void FreeText() { m_text.reset(); }

    CRect rect;  // anchor, page twips
    int32_t outlineIndex = -1;
    uint32_t shapeType = 0;
    // What the shape holds the place of on its slide or master (0: it is no placeholder).
    uint8_t placeholder = 0;
    // The automatic numberings its text's paragraphs name.
    std::vector<PptAutoNumber> autoNumbers;
    uint32_t flipV = 0;
    uint32_t flipH = 0;
    uint16_t defaultSize = 18;
    uint16_t centred = 0;
    uint32_t textType = 4;  // the text header's type (4: other text)
    CString pictureName;
    CString wordArtFont;
    CString wordArtText;
    // Set by the import: the master shape to inherit from, and whether the slide follows
    // the master background.
    const CPptShape* master = nullptr;
    bool followsMaster = false;

private:
    uint32_t Inherited(uint16_t id, uint32_t fallback) const;

    std::unique_ptr<CPptText> m_text;
    std::vector<CPptProperty> m_properties;
    int m_kind;
};

struct CPptGroup {
    CBoardElementList* list = nullptr;   // the outermost entry: the page's object list
    CComponentElement* group = nullptr;  // nested entries: the group element (owned here)
    CRect child;                         // the group's own coordinate space, page twips
    CRect anchor;                        // the group's box in its parent's space
};

class CPptGroupStack {
public:
    explicit CPptGroupStack(CShowPage* page) : m_page(page) {}
    ~CPptGroupStack();
    CPptGroupStack(const CPptGroupStack&) = delete;
    CPptGroupStack& operator=(const CPptGroupStack&) = delete;

    void Push();
    // Ends the innermost group: its element gets its box in the parent's space and joins
    // the parent's list. With one entry or none, every entry goes.
    void Pop();
    void GetScale(double& xScale, double& yScale) const;
    // The list shapes go to: the innermost group's, or the page's when no group is open.
    CBoardElementList* GetCurrentList() const;
    CPptGroup* GetTop() { return m_entries.empty() ? nullptr : &m_entries.back(); }
    int GetDepth() const { return (int)m_entries.size(); }
    // The shape's anchor in the current list's space: shifted by the innermost group's
    // child origin and scaled (x, y, width and height each truncated).
    CRect PlaceRect(const CRect& anchor, bool scaled = true) const;

private:
    CShowPage* m_page;
    std::vector<CPptGroup> m_entries;
};
