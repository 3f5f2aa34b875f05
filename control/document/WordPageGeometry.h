// Where the pages of a word document lie: one below the other in document twips, page i
// from x = 200 to paper width + 200 and from y = i x (paper height + 200) + 200 down for
// one paper height, with 200-twip gaps between pages. At most 501 pages are laid out.
#pragma once
#include "platform/Geometry.h"

constexpr int kWordPageGap = 200;
constexpr int kWordPageLimit = 501;

// The paper rectangle of page index (from 0).
CRect WordPagePaperRect(int index, int paperWidth, int paperHeight);

// The first page of the 501 whose paper rectangle holds the point (left and top edges
// inside, right and bottom edges outside), with its rectangle; -1 when none does: beside
// the pages, in the gap between two, below the last page laid out, or on paper of no size.
int WordPageAtPoint(int x, int y, int paperWidth, int paperHeight, CRect* rect = nullptr);
