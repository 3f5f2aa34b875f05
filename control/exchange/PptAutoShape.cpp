/*
 * Maps an Office Drawing shape type, the box size and the two flip flags to a library shape id
 * with its defining points, and maps a line's dashing and width to a line-style code.
 * MapPptAutoShape clears the mapping first. A switch then picks the id and one corner order for
 * each flip combination. Types without a case are tried as the text-path range 136–175, then
 * against the flow-chart table, then against the action-button table. PptLineStyle stands apart
 * from the mapping.
 */
#include "control/exchange/PptAutoShape.h"

#include <algorithm>
#include "control/base/PlaneGeometry.h"

namespace {

// Pairs a shape type with the library id of its flow-chart symbol; every such symbol takes the box
// corners unchanged.
struct FlowRow {
    uint32_t type;
    UINT16 id;
};
// Flow-chart symbols drawn from their box corners.
constexpr FlowRow kFlowChart[] = {
    {112, 0x1501}, {113, 0x1502}, {114, 0x1503}, {115, 0x1504}, {116, 0x1505}, {117, 0x1506},
    {118, 0x1507}, {119, 0x1508}, {121, 0x150a}, {122, 0x150b}, {123, 0x150c}, {124, 0x150d},
    {125, 0x150e}, {126, 0x150f}, {127, 0x1510}, {128, 0x1511}, {130, 0x1512}, {131, 0x1514},
    {133, 0x1515}, {134, 0x1516}, {135, 0x1513}, {177, 0x1509},
};

// Pairs an action-button type with the symbol font face and character its glyph is drawn with.
struct GlyphRow {
    uint32_t type;
    const wchar_t* face;
    wchar_t character;
};
// Action buttons: a glyph of a symbol font.
constexpr GlyphRow kActionButtons[] = {
    {189, L"", 0},
    {190, L"Webdings", 0xF048},
    {191, L"Webdings", 0xF073},
    {192, L"Webdings", 0xF069},
    {193, L"Wingdings 3", 0xF075},
    {194, L"Wingdings 3", 0xF074},
    {195, L"Webdings", 0xF03A},
    {196, L"Webdings", 0xF039},
    {197, L"Wingdings 3", 0xF04D},
    {198, L"Wingdings", 0xF032},
    {199, L"Webdings", 0xF058},
    {200, L"Webdings", 0xF0B9},
};

}  // namespace

bool MapPptAutoShape(uint32_t type, int W, int H, bool fH, bool fV, PptAutoShapeMapping& m) {
    // Resetting first means nothing from an earlier call carries over, and a false return leaves a
    // default mapping with no points.
    m = PptAutoShapeMapping();
    // Integer division truncates; for W=10, H=40: q=2, r=10, m4=min(2,10)=2, m8=min(1,5)=1, e=1.
    const int q = W / 4, r = H / 4;
    const int m4 = std::min(W / 4, H / 4), m8 = std::min(W / 8, H / 8), e = W / 8;
    auto pts = [&](std::initializer_list<POINT> list) { m.points.assign(list); };
    auto corners = [&] { pts({{0, 0}, {W, H}}); };
    // One of two corner orders chosen by a flag.
    auto pick = [&](bool flag, std::initializer_list<POINT> off, std::initializer_list<POINT> on) {
        m.points.assign(flag ? on : off);
    };
    // Four corner orders by both flags: neither, fH only, fV only, both.
    auto pick4 = [&](std::initializer_list<POINT> neither, std::initializer_list<POINT> h,
                     std::initializer_list<POINT> v, std::initializer_list<POINT> both) {
        // Both flags are tested first, so the fH-only list is reached only when fV is false.
        m.points.assign(fH && fV ? both : fH ? h : fV ? v : neither);
    };

    switch (type) {
    case 1:
    case 75:
    case 109:
    // Several types share one id and take the box corners as they are.
    case 202: m.shapeId = 0x300c, corners(); break;
    case 2:
    case 176: m.shapeId = 0x1201, corners(); break;
    case 3:
    case 120: m.shapeId = 0x300a, corners(); break;
    case 4:
    case 110: m.shapeId = 0x3008, corners(); break;
    case 5: m.shapeId = 0x3009, pick(fV, {{W / 2, 0}, {W, H}}, {{W / 2, H}, {W, 0}}); break;
    case 6:
        m.shapeId = 0x300f;
        // Each coordinate flips on its own flag, and the third point shares x with the first point
        // and y with the second; for W=100, H=50 with fH only this gives (100,0), (0,50),
        // (100,50).
        pts({{fH ? W : 0, fV ? H : 0}, {fH ? 0 : W, fV ? 0 : H}, {fH ? W : 0, fV ? 0 : H}});
        break;
    case 7:
    // One flip alone, in either direction, takes the second list, and both flips cancel; for
    // W=100, H=40, q=25, so the off list is (25,0), (0,40), (75,40).
    case 111: m.shapeId = 0x300b, pick(fH != fV, {{q, 0}, {0, H}, {W - q, H}}, {{q, H}, {0, 0}, {W - q, 0}}); break;
    case 8: m.shapeId = 0x300d, pick(fV, {{q, H}, {0, 0}, {W, 0}}, {{q, 0}, {0, H}, {W, H}}); break;
    case 9: m.shapeId = 0x1204, pts({{0, 0}, {W, H}, {q, H}}); break;
    case 10: m.shapeId = 0x1205, pts({{0, 0}, {W, H}, {m4, H}}); break;
    case 11: m.shapeId = 0x1206, pts({{0, 0}, {W, H}, {m4, H}}); break;
    case 13: m.shapeId = 0x1305, pick(fH, {{0, 0}, {W, H}, {W - q, r}}, {{W, 0}, {0, H}, {q, r}}); break;
    case 15: m.shapeId = 0x1311, pick(fH, {{0, 0}, {W, H}, {W - q, H}}, {{W, 0}, {0, H}, {q, r}}); break;
    case 16: m.shapeId = 0x1209, pts({{0, 0}, {W, H}, {m4, 0}}); break;
    case 20:
    case 32:
        // Swapping the endpoints per flip reverses the line's direction, which matters because the
        // arrow ends are taken from the shape.
        m.shapeId = kShapeIdLine, m.line = m.arrows = true;
        pick4({{0, 0}, {W, H}}, {{W, 0}, {0, H}}, {{0, H}, {W, 0}}, {{W, H}, {0, 0}});
        break;
    case 21: m.shapeId = 0x120b, pts({{0, 0}, {W, H}, {m4, H}}); break;
    case 22:
    case 132: m.shapeId = 0x1208, pts({{0, 0}, {W, H}, {W / 2, r}}); break;
    case 23: m.shapeId = 0x300e, pts({{0, 0}, {W, H}, {q, H / 2}}); break;
    case 34:
        m.arrows = true;
        // A box taller than wide takes id 0x2004, otherwise 0x2003; equal flags (neither or both)
        // take the second corner order.
        if (W < H) {
            m.shapeId = 0x2004;
            pick(fH == fV, {{0, 0}, {W, H}, {0, H / 2}}, {{W, 0}, {0, H}, {0, H / 2}});
        } else {
            m.shapeId = 0x2003;
            pick(fH == fV, {{W, 0}, {0, H}, {W / 2, 0}}, {{0, 0}, {W, H}, {W / 2, 0}});
        }
        break;
    case 38: {
        m.shapeId = kShapeIdPolyline, m.arrows = true;
        // The inner points come from RotateOffset, with offsets of half and a sixth of the
        // diagonal length d, and with opposite signs on the second offset for the two points.
        const int d = PointDistance(0, 0, W, H);
        const CPoint p1 = RotateOffset(0, 0, W, H, -d / 2, -d / 6);
        const CPoint p2 = RotateOffset(0, 0, W, H, -d / 2, d / 6);
        pts({{0, 0}, {p1.x, p1.y}, {p2.x, p2.y}, {W, H}});
        // Every one of the four points is marked smooth.
        m.smooth.assign(4, 1);
        break;
    }
    case 55: m.shapeId = 0x1313, pick(fH, {{0, 0}, {W, H}, {W - q, H}}, {{W, 0}, {0, H}, {q, r}}); break;
    case 56: m.shapeId = 0x1207, corners(); break;
    case 66: m.shapeId = 0x1305, pick(fH, {{W, 0}, {0, H}, {q, r}}, {{0, 0}, {W, H}, {W - q, r}}); break;
    case 67: m.shapeId = 0x1306, pick(fV, {{0, 0}, {W, H}, {q, H - r}}, {{0, H}, {W, 0}, {q, r}}); break;
    case 68: m.shapeId = 0x1306, pick(fV, {{0, H}, {W, 0}, {q, r}}, {{0, 0}, {W, H}, {q, 3 * H / 4}}); break;
    case 69: m.shapeId = 0x1307, pts({{0, 0}, {W, H}, {q, r}}); break;
    case 70: m.shapeId = 0x1308, pts({{0, 0}, {W, H}, {q, r}}); break;
    // No points are set here; the burst flag carries the shape.
    case 71: m.shapeId = kShapeIdClosedPolyline, m.burst = true; break;
    case 76: m.shapeId = 0x1319, corners(); break;
    case 77: m.shapeId = 0x1315, pick(fH, {{W, 0}, {0, H}}, {{0, 0}, {W, H}}); break;
    case 78: m.shapeId = 0x1315, pick(fH, {{0, 0}, {W, H}}, {{W, 0}, {0, H}}); break;
    case 79: m.shapeId = 0x1316, pick(fV, {{0, H}, {W, 0}}, {{0, 0}, {W, H}}); break;
    case 80: m.shapeId = 0x1316, pick(fV, {{0, 0}, {W, H}}, {{0, H}, {W, 0}}); break;
    case 81: m.shapeId = 0x1317, corners(); break;
    case 82: m.shapeId = 0x1318, corners(); break;
    case 83: m.shapeId = 0x131a, corners(); break;
    case 84: m.shapeId = kShapeIdSymbolGlyph, m.glyph = true, pts({{0, 0}, {W, H}, {m8, H}}); break;
    case 85: m.shapeId = 0x3005, pick(fH, {{0, 0}, {W, H}}, {{W, 0}, {0, H}}); break;
    case 86: m.shapeId = 0x3005, pick(fH, {{W, 0}, {0, H}}, {{0, 0}, {W, H}}); break;
    case 87: m.shapeId = 0x3001, pick(fH, {{0, 0}, {W, H}}, {{W, 0}, {0, H}}); break;
    case 88: m.shapeId = 0x3001, pick(fH, {{W, 0}, {0, H}}, {{0, 0}, {W, H}}); break;
    case 89: m.shapeId = 0x130b, pick4({{W, 0}, {0, H}}, {{0, 0}, {W, H}}, {{W, H}, {0, 0}}, {{0, H}, {W, 0}}); break;
    case 90:
        // Given in the frame turned by a quarter: x from -H to 0, y from 0 to W.
        m.shapeId = 0x130c, m.line = false, m.angle = 1.5707963267948966;
        pick4({{-H, 0}, {0, W}}, {{-H, W}, {0, 0}}, {{0, 0}, {-H, W}}, {{0, W}, {-H, 0}});
        break;
    case 91: m.shapeId = 0x131b, pick4({{0, H}, {W, 0}}, {{W, H}, {0, 0}}, {{0, 0}, {W, H}}, {{W, 0}, {0, H}}); break;
    case 93: m.shapeId = 0x130d, pick(fH, {{0, 0}, {W, H}, {W - q, r}}, {{W, 0}, {0, H}, {q, r}}); break;
    case 94: m.shapeId = 0x130f, pts({{0, 0}, {W, H}, {W - q, r}}); break;
    case 101: m.shapeId = 0x131c, pick4({{0, 0}, {W, H}}, {{W, 0}, {0, H}}, {{0, H}, {W, 0}}, {{W, H}, {0, 0}}); break;
    case 182: m.shapeId = 0x130a, pick(fV, {{0, H}, {W, 0}}, {{0, 0}, {W, H}}); break;
    case 185: m.shapeId = 0x3007, m.bracketKind = 0x3005, pts({{0, 0}, {W, H}, {e, H}}); break;
    case 186: m.shapeId = 0x3007, m.bracketKind = 0x3001, pts({{0, 0}, {W, H}, {e, H}}); break;
    default:
        // The text-path range is tested before either table, and the tables hold no type inside
        // it.
        if (type >= 136 && type <= 175) {
            m.shapeId = kShapeIdTextPath, m.textPath = true, corners();
            break;
        }
        for (const FlowRow& row : kFlowChart)
            if (row.type == type) {
                m.shapeId = row.id, corners();
                // A table match returns directly, because a break here would only leave the loop,
                // not the switch.
                return true;
            }
        for (const GlyphRow& row : kActionButtons)
            if (row.type == type) {
                m.shapeId = kShapeIdSymbolGlyph, m.glyph = true;
                m.glyphFace = row.face;
                m.glyphChar = row.character;
                pts({{0, 0}, {W, H}, {m8, H}});
                return true;
            }
        // Unlisted types end with the default mapping from the reset above.
        return false;
    }
    // Every case that breaks, the text-path range included, counts as mapped.
    return true;
}

UINT16 PptLineStyle(bool noLine, uint32_t dashing, uint32_t widthEmu, UINT16 current) {
    if (noLine) return 1;
    switch (dashing) {
    case 0: {
        // This rounds EMU up to whole points at 12700 EMU a point. The 64-bit sum keeps a width
        // near the 32-bit maximum from wrapping.
        const uint64_t points = (uint64_t(widthEmu) + 12699) / 12700;
        static constexpr UINT16 kByWidth[] = {13, 2, 7, 8, 9, 10, 11, 12};
        // For example, 12700 EMU gives 1 point and code 2, 25401 EMU gives 3 points and code 8,
        // and 0 or at least 8 points give 13.
        return points < 8 ? kByWidth[points] : 13;
    }
    case 2:
    case 5: return 4;
    case 3:
    case 8:
    case 9: return 5;
    case 4:
    case 10: return 6;
    case 1:
    case 6:
    case 7: return 3;
    // Dashing 0 through 10 all have cases, so only values above 10 keep the current code.
    default: return current;
    }
}
