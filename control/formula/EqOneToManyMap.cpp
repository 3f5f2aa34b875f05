/*
 * Lays out a root box and a row of branch boxes joined by connector lines, where any box can hold
 * a further map. Measure computes the row's shared baseline and a width split around the midpoint
 * of the first and last branch connection points. Place uses that split to position the row, then
 * centres the root over the placed connection points. Draw then paints the boxes and the lines for
 * the active style. Branch insertion and removal walk from a nested map's root to the enclosing
 * map, and Load and Store keep the branches-then-root order.
 */
#include "control/formula/EqOneToManyMap.h"

#include <algorithm>

#include "control/base/DocColor.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaRecords.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Dc.h"

namespace {

// A half-open rectangle test, in the same units as the boxes' positions.
bool Contains(CFramedBox* box, int px, int py) {
    return px >= box->x && px < box->x + box->width && py >= box->y && py < box->y + box->height;
}

}  // namespace

CEqOneToManyMap::~CEqOneToManyMap() {
    for (CFramedBox*& branch : branches) {
        delete branch;
        branch = nullptr;
    }
    delete root;
}

CFramedBox* CEqOneToManyMap::MakeBox(int frameFlag) {
    CElementRow* holder = GetRow();
    // New boxes take the body level of the row that holds this map, or 1 when the map is in no row
    // yet.
    auto box = new CFramedBox(m_pDocument, this, (uint8_t)frameFlag, holder ? holder->GetBodyLevel() : 1);
    box->InitEmpty(format);
    return box;
}

void CEqOneToManyMap::Init(int count, int downward, int upward, int frameFlag) {
    m_kind = kCodeOneToManyMap;
    downwardStyle = (uint8_t)downward;
    upwardStyle = (uint8_t)upward;
    // Counts are clamped to 0-10, and the root is always made after the branches.
    branchCount = (uint16_t)std::clamp(count, 0, kMaxBranches);
    for (int i = 0; i < branchCount; ++i) branches[i] = MakeBox(frameFlag);
    root = MakeBox(frameFlag);
}

CEqOneToManyMap* CEqOneToManyMap::MapOf(CElementRow* box) {
    return box ? dynamic_cast<CEqOneToManyMap*>(box->GetParent()) : nullptr;
}

void CEqOneToManyMap::InsertBranch(CFramedBox* box) {
    CEqOneToManyMap* map = this;
    // A root's request climbs to the box that holds its map and to the map that owns that box,
    // repeating through nested roots. The root of a top-level map ends with map null, and nothing
    // is inserted.
    while (map && box == map->root) {
        box = dynamic_cast<CFramedBox*>(map->GetParent());
        map = MapOf(box);
    }
    if (!map || map->branchCount >= kMaxBranches) return;
    const int at = int(std::find(map->branches, map->branches + map->branchCount, box) - map->branches);
    if (at >= map->branchCount) return;
    // The new branch takes the root's frame flag. With branches A, B, C and box B (at = 1), C
    // moves to slot 3 and the new box fills slot 2.
    CFramedBox* fresh = map->MakeBox(map->root ? map->root->frameFlag : 0);
    for (int i = map->branchCount; i > at + 1; --i) map->branches[i] = map->branches[i - 1];
    map->branches[at + 1] = fresh;
    ++map->branchCount;
}

CEqOneToManyMap* CEqOneToManyMap::OuterMap() const {
    CElementRow* holder = GetRow();
    // Only a map standing in a formula row's box counts as nested.
    return holder && holder->IsFormulaRow() ? MapOf(holder) : nullptr;
}

bool CEqOneToManyMap::CanAddBranch(const CElementRow* box) const {
    if (box == root) {
        CEqOneToManyMap* outer = OuterMap();
        return outer && outer->branchCount < kMaxBranches;
    }
    return branchCount < kMaxBranches;
}

bool CEqOneToManyMap::CanRemoveBranch(const CElementRow* box) const {
    if (box == root) return OuterMap() != nullptr;
    return branchCount > 1;
}

CFramedBox* CEqOneToManyMap::RemoveBranch(CFramedBox* box) {
    if (!box) return nullptr;
    if (box == root) {
        auto* holder = dynamic_cast<CFramedBox*>(GetRow());
        // For a root, only a nested map can be removed. After DeleteChildMap this object no longer
        // exists, so nothing may touch its members, and the caller gets the holder box instead.
        if (!holder || !OuterMap()) return nullptr;
        holder->DeleteChildMap();  // deletes this map
        return holder;
    }
    const int at = int(std::find(branches, branches + branchCount, box) - branches);
    // The one-branch limit is checked in CanRemoveBranch, not here.
    if (at >= branchCount) return nullptr;
    delete branches[at];
    for (int i = at; i + 1 < branchCount; ++i) branches[i] = branches[i + 1];
    branches[--branchCount] = nullptr;
    return root;
}

bool CEqOneToManyMap::LayoutOfCommand(unsigned id, Layout& layout) {
    constexpr unsigned kFirst = kCmdNewMapFirst, kLast = kCmdNewMapLayoutLast, kSingleFirst = kCmdNewMapSingleFirst,
                       kSingleLast = kCmdNewMapLast;
    if (id >= kFirst && id <= kLast) {
        // The ids come in groups of three (2-4 branches), and k counts the groups. Even k % 8
        // gives the downward style and odd gives the upward style. For example, id = first + 13
        // gives k = 4 and 3 branches, with downward style 4, upward 0 and frame 0; first + 25
        // gives k = 8, 3 branches, downward style 2 and frame 1.
        const int k = int(id - kFirst) / 3;
        const int style = 2 + (k % 8) / 2;
        const bool down = (k % 8) % 2 == 0;
        layout = {int(id - kFirst) % 3 + 2, down ? style : 0, down ? 0 : style, k >= 8 ? 1 : 0};
        return true;
    }
    if (id >= kSingleFirst && id <= kSingleLast) {
        // The four single-branch ids alternate upward and downward style 2; the last two use
        // framed boxes.
        const bool down = (id - kSingleFirst) % 2 == 1;
        layout = {1, down ? 2 : 0, down ? 0 : 2, id >= kSingleFirst + 2 ? 1 : 0};
        return true;
    }
    return false;
}

bool CEqOneToManyMap::ReplaceBranch(CFramedBox* oldBox, CFramedBox* newBox) {
    for (int i = 0; i < branchCount; ++i)
        if (branches[i] == oldBox) {
            branches[i] = newBox;
            return true;
        }
    return false;
}

int CEqOneToManyMap::ConnectionOffset(CFramedBox* box) {
    // Places the box at the origin to find where a nested map's root sits inside it. This moves
    // the box, so Measure leaves boxes at the origin until Place runs.
    box->Place(0, 0);
    return ConnectionX(box) - box->x;
}

int CEqOneToManyMap::ConnectionX(CFramedBox* box) {
    // The child map is taken to be a one-to-many map; a branch holding one connects below or above
    // that map's root rather than at its own centre.
    if (auto* nested = static_cast<CEqOneToManyMap*>(box->FindChildMap()))
        if (nested->root) return nested->root->x + nested->root->width / 2;
    return box->x + box->width / 2;
}

void CEqOneToManyMap::Measure() {
    for (int i = 0; i < branchCount; ++i) branches[i]->Measure();
    root->Measure();
    int rowWidth = 0;
    m_rowAscent = 0;
    m_rowHeight = 0;
    for (int i = 0; i < branchCount; ++i) {
        rowWidth += branches[i]->width;
        m_rowAscent = std::max<int>(m_rowAscent, branches[i]->ascent);
    }
    if (branchCount > 1) rowWidth += kGap * (branchCount - 1);
    for (int i = 0; i < branchCount; ++i)
        m_rowHeight = std::max<int>(m_rowHeight, m_rowAscent - branches[i]->ascent + branches[i]->height);
    const int r = root->width / 2;
    int leftHalf = r, rightHalf = r;
    if (branchCount > 0) {
        const int L = ConnectionOffset(branches[0]);
        CFramedBox* last = branches[branchCount - 1];
        const int R = last->width - ConnectionOffset(last);
        // L + c is the point midway between the first and last connection points, measured from
        // the row's left edge. For example, widths 300 and 500 with a 210 gap give rowWidth 1010,
        // L 150, R 250 and c 305. With a 400-wide root, the halves are 455 and 555, for a width of
        // 1010.
        const int c = (rowWidth - L - R) / 2;
        leftHalf = std::max(r, c + L);
        rightHalf = std::max(r, c + R);
    }
    width = leftHalf + rightHalf;
    height = root->height + kGap + m_rowHeight;
    // Either way, the map's baseline is the root's baseline.
    ascent = RootAbove() ? root->ascent : m_rowHeight + kGap + root->ascent;
}

void CEqOneToManyMap::Place(int px, int py) {
    x = px;
    y = py;
    const int r = root->width / 2;
    const int rowTop = RootAbove() ? py + root->height + kGap : py;
    const int rootTop = RootAbove() ? py : py + m_rowHeight + kGap;
    if (branchCount == 0) {
        root->Place(px, rootTop);
        return;
    }
    if (branchCount == 1) {
        const int b = ConnectionOffset(branches[0]);
        // A single branch and the root are aligned so that the branch's connection point lies
        // under the root's centre, at px + m.
        const int m = std::max(r, b);
        branches[0]->Place(px + m - b, rowTop + m_rowAscent - branches[0]->ascent);
        root->Place(px + m - r, rootTop);
        return;
    }
    int rowWidth = kGap * (branchCount - 1);
    for (int i = 0; i < branchCount; ++i) rowWidth += branches[i]->width;
    const int L = ConnectionOffset(branches[0]);
    CFramedBox* last = branches[branchCount - 1];
    const int R = last->width - ConnectionOffset(last);
    const int c = (rowWidth - L - R) / 2;
    const int m = std::max(r, c + L);
    // Shifts the row so that the connection midpoint lands at px + m, leaving room on the left
    // when the root is the wider part.
    int left = px + m - (c + L);
    for (int i = 0; i < branchCount; ++i) {
        branches[i]->Place(left, rowTop + m_rowAscent - branches[i]->ascent);
        left += branches[i]->width + kGap;
    }
    // The root is centred over the actual placed connection points, which uses nested maps'
    // positions placed just before.
    root->Place((ConnectionX(branches[0]) + ConnectionX(last)) / 2 - r, rootTop);
}

void CEqOneToManyMap::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    for (int i = 0; i < branchCount; ++i) branches[i]->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    root->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    if (branchCount == 0) return;
    // Only one style applies; downward takes precedence over upward.
    const int style = downwardStyle ? downwardStyle : upwardStyle;
    auto X = [&](int twips) { return TwipsToPixels(pDC, zoom, twips) + xOffset; };
    auto Y = [&](int twips) { return TwipsToPixels(pDC, zoom, twips) + yOffset; };
    const int x0 = X(ConnectionX(branches[0]));
    const int x1 = X(ConnectionX(branches[branchCount - 1]));
    const int xm = (x0 + x1) / 2;
    // yr is the root edge that faces the row, and yb is the far side of the gap (the row's edge).
    // Lines end at yb rather than at each branch's own top or bottom.
    const int yr = RootAbove() ? Y(root->y + root->height) : Y(root->y);
    const int yb = RootAbove() ? Y(root->y + root->height + kGap) : Y(root->y - kGap);
    const int ym = (yr + yb) / 2;
    CPenSelector pen(pDC, zoom, kThinLine, ResolveDocColor(m_pDocument, format.colour));
    auto line = [&](int ax, int ay, int bx, int by) {
        pDC->MoveTo(ax, ay);
        pDC->LineTo(bx, by);
    };
    switch (style) {
    // Style 2 draws a tree: a stem from the root to mid-gap, a bar across, and a drop to every
    // branch. Style 3 draws drops only at the two outer branches.
    case 2:
        line(xm, yr, xm, ym);
        line(x0, ym, x1, ym);
        for (int i = 0; i < branchCount; ++i) line(X(ConnectionX(branches[i])), ym, X(ConnectionX(branches[i])), yb);
        break;
    case 3:
        line(xm, yr, xm, ym);
        line(x0, yb, x0, ym);
        line(x0, ym, x1, ym);
        line(x1, ym, x1, yb);
        break;
    // Style 4 fans straight lines from the root's centre to every branch; style 5 draws only the
    // two outer lines.
    case 4:
        for (int i = 0; i < branchCount; ++i) line(xm, yr, X(ConnectionX(branches[i])), yb);
        break;
    case 5:
        line(xm, yr, x0, yb);
        line(xm, yr, x1, yb);
        break;
    default: break;
    }
    pen.RestoreSelection(pDC);
}

void CEqOneToManyMap::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < branchCount; ++i)
        if (branches[i]) boxes.push_back(branches[i]);
    if (root) boxes.push_back(root);
}

void CEqOneToManyMap::SetAttribute(CFormatChange change) {
    // Applies the change to the map's own format, then to every box inside.
    CInlineElement::SetAttribute(change);
    for (int i = 0; i < branchCount; ++i) branches[i]->SetAttributeAll(change);
    root->SetAttributeAll(change);
}

CElementRow* CEqOneToManyMap::FindRow(CTextPos pos) {
    for (int i = 0; i < branchCount; ++i)
        if (CElementRow* row = branches[i]->FindRow(pos)) return row;
    return root->FindRow(pos);
}

bool CEqOneToManyMap::HitTestPos(int px, int py, CTextPos& pos) {
    CFramedBox* best = nullptr;
    // A containing box wins, with branches checked before the root. Otherwise, the box whose
    // centre is closest by PointDistance2 is used, and the root is kept on ties because the
    // comparison is strict.
    for (int i = 0; i < branchCount && !best; ++i)
        if (Contains(branches[i], px, py)) best = branches[i];
    if (!best && Contains(root, px, py)) best = root;
    if (best) return best->HitTest(px, py, pos) || best->HitTestNearest(px, py, pos) != 0;
    const CPoint point(px, py);
    best = root;
    int distance = PointDistance2(CPoint(root->x + root->width / 2, root->y + root->height / 2), point);
    for (int i = 0; i < branchCount; ++i) {
        const int d = PointDistance2(
            CPoint(branches[i]->x + branches[i]->width / 2, branches[i]->y + branches[i]->height / 2), point);
        if (d < distance) {
            distance = d;
            best = branches[i];
        }
    }
    return best->HitTestNearest(px, py, pos) != 0;
}

void CEqOneToManyMap::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    uint16_t count = 0;
    ar >> count >> downwardStyle >> upwardStyle;
    // The count is checked before any box is read.
    if (count > kMaxBranches) AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        branches[i] = LoadFramedBox(ar, version, this, BodyLevelOf(this));
        // The branch count grows as each branch is read, so the destructor deletes only the boxes
        // that were read when a later record fails.
        branchCount = (uint16_t)(i + 1);
    }
    root = LoadFramedBox(ar, version, this, BodyLevelOf(this));
}

void CEqOneToManyMap::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << branchCount << downwardStyle << upwardStyle;
    for (int i = 0; i < branchCount; ++i) branches[i]->Store(ar, version);
    root->Store(ar, version);
}
