#include "tests/corpus/ReadingOrder.h"

#include <algorithm>
#include <cwctype>

namespace corpus {

bool ShowsText(const TextLine& line) {
    return std::any_of(line.text.begin(), line.text.end(), [](wchar_t c) { return !std::iswspace(c); });
}

void PlaceBlock(TextBlock& block) {
    const bool any = std::any_of(block.lines.begin(), block.lines.end(), ShowsText);
    bool placed = false;
    for (const TextLine& line : block.lines) {
        if (any && !ShowsText(line)) continue;
        if (placed)
            block.place |= line.place;
        else
            block.place = line.place;
        placed = true;
    }
}

namespace {

constexpr int kObjectOverlap = 60;  // twips a table or other object may reach into the band below it
constexpr int kColumnGap = 600;     // twips of clear space between columns
constexpr int kMaxCuts = 60;        // nesting of cuts

// The block's first and last lines that show a character.
const CRect& FirstLine(const TextBlock* block) {
    auto line = std::find_if(block->lines.begin(), block->lines.end(), ShowsText);
    return line == block->lines.end() ? block->place : line->place;
}

const CRect& LastLine(const TextBlock* block) {
    auto line = std::find_if(block->lines.rbegin(), block->lines.rend(), ShowsText);
    return line == block->lines.rend() ? block->place : line->place;
}

// Where a block ends for a cut across the page: a line reaching into the band below by
// less than half its height still stands above it.
int BandEnd(const TextBlock* block) {
    return block->place.bottom - (block->laidOut ? LastLine(block).Height() / 2 : kObjectOverlap);
}

// The blocks split along one axis where none reaches past the next one's start.
std::vector<Blocks> Cut(const Blocks& blocks, bool across) {
    auto start = [&](const TextBlock* b) -> int { return across ? b->place.top : b->place.left; };
    auto end = [&](const TextBlock* b) -> int { return across ? BandEnd(b) : b->place.right + kColumnGap; };
    Blocks sorted = blocks;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const TextBlock* a, const TextBlock* b) { return start(a) < start(b); });
    std::vector<Blocks> parts{{sorted.front()}};
    int reach = end(sorted.front());
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (start(sorted[i]) >= reach) parts.emplace_back();
        parts.back().push_back(sorted[i]);
        reach = std::max(reach, end(sorted[i]));
    }
    return parts;
}

// Whether the middle of one rectangle lies within another, down the page or across it.
bool MiddleWithin(const CRect& inner, const CRect& outer, bool down) {
    const int twice = down ? inner.top + inner.bottom : inner.left + inner.right;
    return 2 * (down ? outer.top : outer.left) <= twice && twice <= 2 * (down ? outer.bottom : outer.right);
}

// Two blocks stand level when their first lines overlap by half the lower one's height
// (boxes aligned at the top) or each one's middle lies within the other's height (boxes
// centred on a line); beside each other when neither one's middle lies within the other's
// width (text running a little over a neighbour's edge still stands beside it).
bool Level(const TextBlock* a, const TextBlock* b) {
    const CRect &fa = FirstLine(a), &fb = FirstLine(b);
    const int overlap = std::min(fa.bottom, fb.bottom) - std::max(fa.top, fb.top);
    if (2 * overlap >= std::min(fa.Height(), fb.Height())) return true;
    return MiddleWithin(a->place, b->place, true) && MiddleWithin(b->place, a->place, true);
}

bool Beside(const TextBlock* a, const TextBlock* b) {
    return !MiddleWithin(a->place, b->place, false) && !MiddleWithin(b->place, a->place, false);
}

// Blocks that no cut separates, in rows: from the top, a block joins the first row whose
// every block stands level with it and beside it.
void ReadRows(const Blocks& blocks, Blocks& out) {
    Blocks sorted = blocks;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TextBlock* a, const TextBlock* b) {
        return a->place.top != b->place.top ? a->place.top < b->place.top : a->place.left < b->place.left;
    });
    std::vector<Blocks> rows;
    for (const TextBlock* block : sorted) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Blocks& r) {
            return std::all_of(r.begin(), r.end(),
                               [&](const TextBlock* other) { return Level(block, other) && Beside(block, other); });
        });
        if (row == rows.end())
            rows.push_back({block});
        else
            row->push_back(block);
    }
    for (Blocks& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const TextBlock* a, const TextBlock* b) { return a->place.left < b->place.left; });
        out.insert(out.end(), row.begin(), row.end());
    }
}

void Order(const Blocks& blocks, int depth, Blocks& out) {
    if (blocks.size() < 2 || depth >= kMaxCuts) {
        out.insert(out.end(), blocks.begin(), blocks.end());
        return;
    }
    for (bool across : {true, false}) {
        const std::vector<Blocks> parts = Cut(blocks, across);
        if (parts.size() < 2) continue;
        for (const Blocks& part : parts) Order(part, depth + 1, out);
        return;
    }
    ReadRows(blocks, out);
}

}  // namespace

Blocks ReadingOrder(const Blocks& blocks) {
    Blocks out;
    Order(blocks, 0, out);
    return out;
}

}  // namespace corpus
