// The corpus reader's reading order of a slide's text blocks, on small made-up pages:
// boxes of lines 300 twips high, each line holding its box's name (or nothing: an empty
// paragraph), and the order in which the blocks come out.
#include "tests/corpus/ReadingOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corpus::Blocks;
using corpus::TextBlock;
using corpus::TextLine;

// A box's lines: from the top, each 300 twips high; a blank one shows nothing.
struct Box {
    const wchar_t* name;
    int left, right, top;
    int lines = 1;
    int blankLines = 0;  // empty paragraphs after its lines
};

TextBlock MakeBlock(const Box& box) {
    TextBlock block;
    for (int i = 0; i < box.lines + box.blankLines; ++i) {
        const int top = box.top + 300 * i;
        block.lines.push_back(TextLine{CRect(box.left, top, box.right, top + 300),
                                       i < box.lines ? std::wstring(box.name) + L"\n" : L"\n"});
    }
    corpus::PlaceBlock(block);
    return block;
}

// The names of the boxes in reading order, each once, space-separated.
std::wstring ReadOut(const std::vector<Box>& boxes) {
    std::vector<TextBlock> blocks;
    for (const Box& box : boxes) blocks.push_back(MakeBlock(box));
    Blocks all;
    for (const TextBlock& block : blocks) all.push_back(&block);
    std::wstring out;
    for (const TextBlock* block : corpus::ReadingOrder(all)) {
        if (!out.empty()) out += L' ';
        out += block->lines.front().text.substr(0, block->lines.front().text.size() - 1);
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<Box> boxes;
    const wchar_t* order;
};

TEST(CorpusReadingOrder, ReadsBandsColumnsAndRowsAsAReaderDoes) {
    const std::vector<Case> cases = {
        // A title across the page, then two columns of boxes with clear space between
        // them: each column from the top before the next.
        {"title over two columns",
         {{L"T", 0, 8000, 0, 2},
          {L"L1", 0, 3500, 1000, 3},
          {L"R1", 4500, 8000, 1000},
          {L"R2", 4500, 8000, 1400, 3},
          {L"L2", 0, 3500, 2000}},
         L"T L1 L2 R1 R2"},
        // A box's empty paragraphs take no place: the title's do not hold it in one band
        // with the columns below.
        {"empty paragraphs",
         {{L"A", 0, 4000, 0, 1, 3},
          {L"L1", 0, 1500, 1000, 3},
          {L"R1", 2500, 4000, 1000},
          {L"R2", 2500, 4000, 1400, 3},
          {L"L2", 0, 1500, 2000}},
         L"A L1 L2 R1 R2"},
        // A last line reaching into the band below by less than half its height still
        // stands above it.
        {"last line a little into the band below",
         {{L"A", 0, 4000, 0, 2},
          {L"L1", 0, 1500, 500, 3},
          {L"R1", 2500, 4000, 500},
          {L"R2", 2500, 4000, 900, 3},
          {L"L2", 0, 1500, 1500}},
         L"A L1 L2 R1 R2"},
        // Boxes that no cut separates, in rows: an org chart's heads centred on one line
        // (the middle one's text taller, reaching down beside the items), then its items
        // at one height (the first one's text running a little over its neighbour's edge),
        // each row from the left.
        {"rows of centred heads and items",
         {{L"H2", 1700, 3200, 0, 6},
          {L"H3", 3400, 4900, 450, 2},
          {L"H1", 0, 1500, 600, 2},
          {L"I1", 0, 1800, 1400, 2},
          {L"I2", 1700, 3300, 1400},
          {L"I3", 3500, 4900, 1400}},
         L"H1 H2 H3 I1 I2 I3"},
        // A box reaching over another's middle across is no neighbour in its row: the
        // higher one comes first, though the other starts further left.
        {"overlapping across", {{L"A", 2000, 5000, 0, 2}, {L"B", 0, 4000, 100}}, L"A B"},
        // A short box within a tall one's height, far from its middle, is not level with
        // it: the footer comes after the body it stands beside.
        {"footer beside a tall body", {{L"Body", 1000, 9000, 0, 10}, {L"F", 0, 800, 2700}}, L"Body F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadOut(c.boxes), c.order);
    }
}

}  // namespace
