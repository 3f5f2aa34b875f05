// The drawing gallery's table of pages holds together: every command of a page has a shape
// id, pages never share a command, the pane's cells name commands of the table, and over the
// whole range a gallery item is enabled exactly when its command makes a shape, of the id
// its page gives it and of the class the load factory makes for that id; the art scripts
// draw each strip's icons in the order of its cells.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "GalleryStrips.h"

#include "control/drawing/BoardFactory.h"
#include "control/drawing/ShapeElement.h"
#include "control/shapes/GalleryPages.h"
#include "tests/control/drawing/ShapeTestWorld.h"

namespace {

UINT RunLength(const ShapeIdRun& run) {
    return (UINT)(run.last - run.first + 1) * run.times;
}

}  // namespace

TEST(GalleryPages, EveryCommandHasOnePageAndEveryCellACommand) {
    std::set<UINT> commands;
    for (const GalleryPage& page : GalleryPages()) {
        if (page.first == 0) continue;
        SCOPED_TRACE(::testing::Message() << "page " << page.first);
        EXPECT_GE(page.first, gallerycommand::kFirst);
        EXPECT_LE(page.last, gallerycommand::kLast);
        UINT ids = 0;
        for (const ShapeIdRun& run : page.shapes) ids += RunLength(run);
        EXPECT_EQ(ids, page.last - page.first + 1) << "one shape id a command";
        for (UINT command = page.first; command <= page.last; ++command) {
            EXPECT_TRUE(commands.insert(command).second) << command << " on two pages";
            EXPECT_EQ(FindGalleryPage(command), &page) << command;
        }
        EXPECT_TRUE(page.textId == 0 || page.strip != 0) << "a category has its icons";
    }
    for (const GalleryPage& page : GalleryPages())
        for (auto cells : {page.cells, page.westernCells})
            for (const CommandRun& run : cells)
                for (UINT command = run.first; command <= run.last; ++command)
                    EXPECT_TRUE(commands.count(command)) << "cell " << command;
}

TEST(GalleryPages, TheArtScriptsDrawEachStripInTheOrderOfItsCells) {
    // The rows' cells strip by strip, in the pane's order.
    std::map<UINT, std::vector<UINT>> rowCells;
    for (const GalleryPage& page : GalleryPages()) {
        if (page.strip == 0) continue;
        std::vector<UINT>& cells = rowCells[page.strip];
        if (page.cells.empty())
            for (UINT command = page.first; command <= page.last; ++command) cells.push_back(command);
        for (const CommandRun& run : page.cells)
            for (UINT command = run.first; command <= run.last; ++command) cells.push_back(command);
    }
    std::set<UINT> drawn;
    for (const DrawnGalleryStrip& strip : kDrawnGalleryStrips) {
        if (strip.commands.size() == 0) continue;  // drawn from other data (the stroke radicals)
        SCOPED_TRACE(::testing::Message() << "strip " << strip.strip);
        drawn.insert(strip.strip);
        EXPECT_EQ(strip.icons, strip.commands.size()) << "one icon a command";
        EXPECT_EQ(std::vector<UINT>(strip.commands.begin(), strip.commands.end()), rowCells[strip.strip])
            << "the icons stand in another order than the cells, or the strip is not a row's";
    }
    for (const auto& [strip, cells] : rowCells) EXPECT_TRUE(drawn.count(strip)) << "strip " << strip << " is not drawn";
}

TEST(GalleryPages, AnItemIsEnabledExactlyWhenItsCommandMakesTheShapeOfItsId) {
    ShapeWorld world;
    int made = 0;
    for (UINT command = gallerycommand::kFirst; command <= gallerycommand::kLast; ++command) {
        SCOPED_TRACE(::testing::Message() << "command " << command);
        std::unique_ptr<CShapeElement> shape(CreateGalleryShape(command, world.document(), &world.list));
        ASSERT_EQ(GalleryCommandAvailable(command), shape != nullptr);
        if (!shape) continue;
        ++made;
        const GalleryPage* page = FindGalleryPage(command);
        ASSERT_NE(page, nullptr);
        if (page->teaching) EXPECT_EQ(shape->shapeId, TeachingCommandShapeId(command));
        // A stored shape loads as the class its command made.
        std::unique_ptr<CBoardElement> loaded(CreatePresetShape(shape->shapeId, &world.list));
        if (loaded) EXPECT_EQ(typeid(*loaded), typeid(*shape)) << std::hex << shape->shapeId;
    }
    EXPECT_EQ(made, 9 + 25 + 32 + 17 + 22 + 24 + 18 + 16 + 8 + 21 + 14 + 39 + 9 + 22 + 58 + 2);
}
