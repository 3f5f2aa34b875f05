// Where the pages of a word document lie: one below the other in document twips, page i
// from x = 200 to paper width + 200 and from y = i x (paper height + 200) + 200 down for
// one paper height, with 200-twip gaps between pages. At most 501 pages are laid out.
#pragma once
#include <vector>
#include "platform/Geometry.h"

constexpr int kWordPageGap = 200;
constexpr int kWordPageLimit = 501;
// Text flows in one to four columns; the space between two columns is this many twips
// for each unit of the document's column spacing.
constexpr int kWordColumnSpaceUnit = 420;
constexpr int kWordMaxColumns = 4;

// The paper rectangle of page index (from 0).
CRect WordPagePaperRect(int index, int paperWidth, int paperHeight);
// The text rectangle of page index: the paper rectangle less the margins (twips).
CRect WordPageTextRect(int index, int paperWidth, int paperHeight, const CRect& marginTwips);

// The first page of the 501 whose paper rectangle holds the point (left and top edges
// inside, right and bottom edges outside), with its rectangle; -1 when none does: beside
// the pages, in the gap between two, below the last page laid out, or on paper of no size.
int WordPageAtPoint(int x, int y, int paperWidth, int paperHeight, CRect* rect = nullptr);
// The first page index whose paper rectangle's bottom lies below y; the last of the 501
// pages for a y further down.
int WordPageIndexAtY(int y, int paperHeight);

// The left and right edges of one column.
struct WordColumn {
    int left = 0;
    int right = 0;
    bool operator==(const WordColumn&) const = default;
};

// The columns of a text rectangle running from left to right, left to right: one to four
// of them with 420 x spacing twips between two; a count outside 1-4 gives none.
std::vector<WordColumn> WordColumns(int left, int right, int count, int spacing);
