// A one-to-many map (0xFF55): a root box joined by lines to a row of 1 to 10 branch boxes,
// the root above the row (downward style non-zero) or below it (upward style). Any box
// may hold a further map; a branch holding one connects at that map's root.
#pragma once
#include "control/text/FramedBox.h"

class CEqOneToManyMap : public CInlineElement {
public:
    static constexpr int kMaxBranches = 10;
    static constexpr int kGap = 210;  // between branches, and between the root and the row

    CEqOneToManyMap(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {
        m_kind = kCodeOneToManyMap;
    }
    ~CEqOneToManyMap() override;

    // Makes the branches and then the root, every one an empty framed box with the flag,
    // at the body level of the holding row. Up to 10 branches (more are not made).
    void Init(int branchCount, int downwardStyle, int upwardStyle, int frameFlag);
    // A new empty branch right after the box; a root passes the request to the box that
    // holds its map in the enclosing map. Nothing when the box is no branch or the map
    // is full.
    void InsertBranch(CFramedBox* box);
    // The root of a nested map while the enclosing map has room; a branch while this map
    // has room.
    bool CanAddBranch(const CElementRow* box) const;
    // The root of a nested map; a branch while the map has more than one.
    bool CanRemoveBranch(const CElementRow* box) const;
    // A branch: deletes it and answers the root. The root of a nested map: deletes the
    // whole map from the box that holds it and answers that box. Anything else: null.
    CFramedBox* RemoveBranch(CFramedBox* box);
    // The enclosing map when this map stands in a box of another map, else null.
    CEqOneToManyMap* OuterMap() const;
    // The map command's layout: 36802 + 3k + (branches - 2), k mod 8 choosing the
    // downward or upward style 2-5 and k >= 8 framed boxes; 36851-36854 single branches.
    // False for other ids.
    struct Layout {
        int branches = 0;
        int downward = 0;
        int upward = 0;
        int frame = 0;
    };
    static bool LayoutOfCommand(unsigned id, Layout& layout);
    // The map that holds the box as root or branch, null when none.
    static CEqOneToManyMap* MapOf(CElementRow* box);
    bool IsRoot(const CElementRow* box) const { return box == root; }
    CFramedBox* GetMapRootNode() override { return root; }
    CFramedBox* GetLastBranch() const { return branchCount ? branches[branchCount - 1] : nullptr; }
    // Puts the box in the slot of the branch; the former branch is neither deleted nor
    // re-parented. False when the old box is no branch.
    bool ReplaceBranch(CFramedBox* oldBox, CFramedBox* newBox);

    // Base record, branch count (u16, at most 10), downward and upward style (bytes), the
    // branches' and then the root's framed-box records.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void SetAttribute(CFormatChange change) override;
    // The branches, then the root.
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    CElementRow* FindRow(CTextPos pos) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;

    uint16_t branchCount = 0;
    uint8_t downwardStyle = 0;
    uint8_t upwardStyle = 0;
    CFramedBox* root = nullptr;
    CFramedBox* branches[kMaxBranches] = {};

private:
    bool RootAbove() const { return downwardStyle != 0; }
    CFramedBox* MakeBox(int frameFlag);
    // Distance from the box's left edge to its connection point (its centre, or the centre
    // of its nested map's root), after placing it at 0, 0.
    static int ConnectionOffset(CFramedBox* box);
    // Absolute x of the connection point of a placed box.
    static int ConnectionX(CFramedBox* box);
    int m_rowAscent = 0;
    int m_rowHeight = 0;
};
