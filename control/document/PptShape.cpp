/*
 * Stores a shape's Office Drawing property table, answers questions about it, and maps nested
 * groups onto page elements. ReadProperties reads all the property headers before any complex
 * data. Each getter searches the table in read order. The fill getters go through Inherited and so
 * can take the master shape's values. CPptGroupStack holds the page's list as its outermost entry
 * and one group element for each open nested group. Push when a group begins and Pop when it ends:
 * Pop sizes the element with the enclosing groups' scale and adds it to the parent's list.
 */
#include "control/document/PptShape.h"

#include <cmath>
#include <limits>
#include "control/base/Colours.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/exchange/PptRecordReader.h"
#include "control/exchange/PptRecords.h"

namespace {

int TruncateToInt(double value) {
    // Only NaN fails value == value, so NaN becomes 0, and values beyond the int range are clamped
    // to its ends.
    if (!(value == value)) return 0;
    if (value >= (double)std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= (double)std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return (int)value;
}

// Complex properties whose data are UTF-16 text, and the longest text kept.
bool IsTextProperty(uint16_t id) {
    switch (id) {
    case 192:
    case 197:
    case 261:
    case 272:
    case 391:
    case 454:
    case 896:
    case 897: return true;
    default: return false;
    }
}
constexpr uint32_t kMaxPropertyText = 1023;

}  // namespace

// Example: 100 units gives 236.22, which becomes 236; -100 gives -236, because the cast truncates
// toward zero.
int PptUnitsToTwips(int64_t value) {
    return TruncateToInt((double)value * kPptTwipsPerUnit);
}

// --- properties ------------------------------------------------------------------------------------

void CPptShape::AddProperty(uint16_t id, uint8_t blip, uint8_t complex, uint32_t value) {
    // Properties are appended in read order and duplicates are kept. GetProperty returns the first
    // match.
    m_properties.push_back({id, blip, complex, value});
}

const CPptProperty* CPptShape::GetProperty(uint16_t id) const {
    for (const CPptProperty& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

uint32_t CPptShape::GetPropertyValue(uint16_t id, uint32_t fallback) const {
    const CPptProperty* p = GetProperty(id);
    return p ? p->value : fallback;
}

// Each header is a 16-bit word and a 32-bit value. Bits 0-13 of the word are the id, bit 14 the
// blip flag and bit 15 the complex flag. Example: 0xC104 gives id 260 with both flags set.
void CPptShape::ReadProperties(CPptRecordReader& r, uint16_t count) {
    std::vector<CPptProperty> headers;
    headers.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t word = r.ReadU16();
        const uint32_t value = r.ReadU32();
        headers.push_back({(uint16_t)(word & 0x3FFF), (uint8_t)((word >> 14) & 1), (uint8_t)((word >> 15) & 1), value});
    }
    // The complex data follow the headers in header order; each owns value bytes.
    for (const CPptProperty& p : headers) {
        // A complex property whose length is zero has no data to skip.
        if (p.complex && p.value != 0) {
            // The text reader sees at most the bytes left in the record, so a damaged length
            // cannot make the text read run past them.
            const uint32_t available = p.value < r.Remaining() ? p.value : r.Remaining();
            if (IsTextProperty(p.id)) {
                CPptRecordReader data(r.GetCurrent(), available);
                const std::wstring text = data.ReadUtf16(kMaxPropertyText);
                if (p.id == kPropWordArtText) wordArtText = text.c_str();
                if (p.id == kPropWordArtFont) wordArtFont = text.c_str();
                if (p.id == kPropBlipName) pictureName = text.c_str();
            }
            // The reader moves by the declared length, so the next complex datum starts where the
            // header order places it.
            r.Skip(p.value);
        }
        // Every property is stored, even one read as text. For a complex property, value holds its
        // data length.
        AddProperty(p.id, p.blip, p.complex, p.value);
    }
}

uint32_t CPptShape::Inherited(uint16_t id, uint32_t fallback) const {
    // Only a background shape that has a master and follows it takes the master's value. Its own
    // value is then ignored, and the fallback applies if the master also lacks the id.
    if (master && followsMaster && IsBackground()) return master->GetPropertyValue(id, fallback);
    return GetPropertyValue(id, fallback);
}

bool CPptShape::HasTextId() const {
    return HasProperty(kPropTextId);
}
bool CPptShape::HasBlip() const {
    return HasProperty(kPropBlip);
}
uint32_t CPptShape::GetBlipId() const {
    return GetPropertyValue(kPropBlip, 0);
}

CRect CPptShape::GetTextInsets() const {
    // 1587.5 EMUs a master unit, on the page as the anchors are; insets beyond the int
    // range are damage and count as none.
    auto twips = [&](uint16_t id, uint32_t fallback) {
        const uint32_t emus = GetPropertyValue(id, fallback);
        // Example: the default left inset of 91440 EMUs gives 57.6 units, then 136 twips. The
        // default top inset of 45720 EMUs gives 68 twips.
        return emus > 0x7FFFFFFFu ? 0 : (int)(emus * kPptTwipsPerUnit / 1587.5);
    };
    return CRect(twips(kPropTextLeft, 91440), twips(kPropTextTop, 45720), twips(kPropTextRight, 91440),
                 twips(kPropTextBottom, 45720));
}

bool CPptShape::HasUnwrappedText() const {
    return GetPropertyValue(kPropWrapText, 0) == 2;
}

uint32_t CPptShape::GetTextAnchor() const {
    return GetPropertyValue(kPropTextAnchor, 0);
}
bool CPptShape::HasTransparentColor() const {
    return HasProperty(kPropTransparentColour);
}
uint32_t CPptShape::GetFillType() const {
    return Inherited(kPropFillType, 0);
}
uint32_t CPptShape::GetFillColor() const {
    return Inherited(kPropFillColour, kColourWhite);
}
uint32_t CPptShape::GetFillBackColor() const {
    return Inherited(kPropFillBackColour, kColourWhite);
}
uint32_t CPptShape::GetFillBlip() const {
    return Inherited(kPropFillBlip, 0);
}
uint32_t CPptShape::GetLineColor() const {
    return GetPropertyValue(kPropLineColour, 0);
}
uint32_t CPptShape::GetLineWidth() const {
    return GetPropertyValue(kPropLineWidth, 2535);
}
uint32_t CPptShape::GetLineDashing() const {
    return GetPropertyValue(kPropLineDashing, 0);
}
bool CPptShape::HasLineStartArrow() const {
    return HasProperty(kPropLineStartArrow);
}
bool CPptShape::HasLineEndArrow() const {
    return HasProperty(kPropLineEndArrow);
}

bool CPptShape::HasNoFill() const {
    // If the fill flags are absent, the shape counts as filled. Only present flags with bit 0x10
    // clear mean no fill.
    const CPptProperty* p = GetProperty(kPropFillFlags);
    return p && !(p->value & 0x10);
}

bool CPptShape::HasNoLine() const {
    const CPptProperty* p = GetProperty(kPropLineFlags);
    // If the line flags are absent, the shape counts as lined. An exact value of 0x20000, or bit
    // 0x10 or 0x08 set, also keeps the line.
    return p && p->value != 0x20000 && !(p->value & 0x10) && !(p->value & 0x08);
}

bool CPptShape::IsBackground() const {
    const CPptProperty* p = GetProperty(kPropShapeFlags);
    return p && (p->value & 0x1);
}

void CPptShape::SetText8(const uint8_t* bytes, uint32_t count) {
    // Each call replaces any earlier text. The text is built from the shape's defaultSize and
    // centred at the time of the call.
    m_text = std::make_unique<CPptText>(defaultSize, centred, 100);
    m_text->SetChars8(bytes, count);
}

void CPptShape::SetText16(const uint8_t* bytes, uint32_t byteCount) {
    m_text = std::make_unique<CPptText>(defaultSize, centred, 100);
    m_text->SetChars16(bytes, byteCount);
}

// --- groups ------------------------------------------------------------------------------------------

CPptGroupStack::~CPptGroupStack() {
    // Groups still open (the slide ended early) were never handed to a list.
    for (CPptGroup& entry : m_entries) delete entry.group;
}

void CPptGroupStack::Push() {
    CPptGroup entry;
    // The first entry holds no group element, only the page's list (null without a page). Later
    // entries create an element that the stack owns until Pop. The caller fills child and anchor
    // through GetTop.
    if (m_entries.empty()) {
        entry.list = m_page ? m_page->GetObjectList() : nullptr;
    } else {
        CBoardElementList* parent = GetCurrentList();
        entry.group = new CComponentElement(parent ? parent->GetDocument() : nullptr, parent);
    }
    m_entries.push_back(entry);
}

void CPptGroupStack::Pop() {
    // Popping the outermost entry ends the whole stack and deletes any elements still held.
    if (m_entries.size() <= 1) {
        for (CPptGroup& entry : m_entries) delete entry.group;
        m_entries.clear();
        return;
    }
    // The entry is copied before pop_back so that it stays valid.
    CPptGroup e = m_entries.back();
    m_entries.pop_back();
    const CPptGroup& p = m_entries.back();
    double xs = 1.0, ys = 1.0;
    // GetScale runs after the pop, so it covers only the enclosing groups. Example: parent child
    // left 1000, group anchor left 1500, scale 1 gives x = 500.
    GetScale(xs, ys);
    CComponentElement* g = e.group;
    const int x = TruncateToInt((e.anchor.left - p.child.left) * xs);
    const int y = TruncateToInt((e.anchor.top - p.child.top) * ys);
    const int w = TruncateToInt((double(e.anchor.right) - e.anchor.left) * xs);
    const int h = TruncateToInt((double(e.anchor.bottom) - e.anchor.top) * ys);
    g->SetRect(x, y, x + w, y + h);
    if (CBoardElementList* list = GetCurrentList()) {
        g->SetParent(list);
        list->Add(g);
    } else {
        // With no list to receive it, for example when there is no page, the element is freed
        // here.
        delete g;
    }
}

void CPptGroupStack::GetScale(double& xScale, double& yScale) const {
    xScale = yScale = 1.0;
    // Goes from the innermost entry down to index 1; the outermost entry has no group space. An
    // axis with zero child extent keeps its factor. Example: anchor 0..2000 over child 0..1000
    // doubles x.
    for (size_t i = m_entries.size(); i-- > 1;) {
        const CPptGroup& e = m_entries[i];
        const double cw = double(e.child.right) - e.child.left, ch = double(e.child.bottom) - e.child.top;
        if (cw != 0) xScale = (double(e.anchor.right) - e.anchor.left) * xScale / cw;
        if (ch != 0) yScale = (double(e.anchor.bottom) - e.anchor.top) * yScale / ch;
    }
}

CBoardElementList* CPptGroupStack::GetCurrentList() const {
    if (m_entries.empty()) return m_page ? m_page->GetObjectList() : nullptr;
    const CPptGroup& top = m_entries.back();
    if (top.list) return top.list;
    return top.group ? &top.group->children : nullptr;
}

// Example: with innermost child left 1000 and scale 2, an anchor of 1200..1700 becomes x 400 with
// width 1000. Pass scaled = false to shift without scaling.
CRect CPptGroupStack::PlaceRect(const CRect& anchor, bool scaled) const {
    double xs = 1.0, ys = 1.0;
    if (scaled) GetScale(xs, ys);
    CRect r = anchor;
    if (!m_entries.empty()) r.OffsetRect(-m_entries.back().child.left, -m_entries.back().child.top);
    const int x = TruncateToInt(r.left * xs), y = TruncateToInt(r.top * ys);
    const int w = TruncateToInt((double(r.right) - r.left) * xs), h = TruncateToInt((double(r.bottom) - r.top) * ys);
    return CRect(x, y, x + w, y + h);
}
