// The reading order of a slide's text for the corpus reader (CorpusRead.cpp): the page's
// text blocks (a box's laid-out lines, a table, a picture's drawn words) ordered as a
// reader takes them. Only places count; the stacking order says nothing of where a box
// stands.
#pragma once
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace corpus {

// A line of a text box, or a table or other object with text, where it stands on the page.
struct TextLine {
    CRect place;  // page twips
    std::wstring text;
};

// The text of one object: its lines (a table or other object is one line over its bounds)
// and where they show.
struct TextBlock {
    CRect place;  // set by PlaceBlock
    std::vector<TextLine> lines;
    bool laidOut = true;  // its lines are lines of text, not one line over an object's bounds
};

using Blocks = std::vector<const TextBlock*>;

// Whether the line shows a character (not only spaces and paragraph ends).
bool ShowsText(const TextLine& line);

// The block's place: the union of its lines that show a character (a box's empty
// paragraphs take no place), of all its lines when none does.
void PlaceBlock(TextBlock& block);

// The blocks in reading order: split into bands across the page where no block reaches
// past the middle of its last line into the next, each band into columns where clear space
// runs down between them, and so on (cuts along both axes); blocks that no cut separates
// are read in rows: blocks that stand level (first lines level, or each one's middle within
// the other's height) and beside each other (neither one's middle within the other's width)
// make a row, rows from the top, each from the left.
Blocks ReadingOrder(const Blocks& blocks);

}  // namespace corpus
