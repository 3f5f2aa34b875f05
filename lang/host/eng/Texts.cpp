// Texts of DoskEng51B, the full-screen host's English language module.
#include "host/res/HostTextIds.h"
#include "lang/host/HostTexts.h"

namespace hostlang {
namespace {

// Each entry pairs a string id with its English text, and a translation changes only the
// right-hand literals. The %s in several texts is a printf-style placeholder for one string, so
// each translation must keep exactly one %s. The recording filter literal holds a description and
// a pattern separated by embedded nulls, and the literal's own terminator adds the final null, so
// anything that stops at the first null sees only the description.
constexpr Text kTexts[] = {
    {IDS_HOST_MENU, L"Menu"},
    {IDS_HOST_MINIMIZE, L"Minimize"},
    {IDS_HOST_PRODUCT, L"Tavlix"},
    {IDS_HOST_HELP_FILE, L"Tavlix51Eng.chm"},
    {IDS_HOST_SETUP, L"Setup"},
    {IDS_HOST_HELP, L"Help"},
    {IDS_HOST_EXIT, L"Exit"},

    {IDS_PANEL_TOGGLE_BOARD, L"Toggle desktop and whiteboard"},
    {IDS_PANEL_INSERT_PAGE, L"Insert new page"},
    {IDS_PANEL_COMMON_PEN, L"Common pen"},
    {IDS_PANEL_ARTISTIC_PEN, L"Artistic pen"},
    {IDS_PANEL_ERASER, L"Eraser"},
    {IDS_PANEL_SELECT, L"Select"},
    {IDS_PANEL_RESOURCES, L"Toggle Resource Panel"},
    {IDS_PANEL_TOOLS, L"Tools"},

    {IDS_PEN_PENCIL, L"Pencil"},
    {IDS_PEN_TRANSPARENT, L"Transparent pen"},
    {IDS_PEN_ARROW_DOT_LINE, L"Arrow-dot line pen"},
    {IDS_PEN_DOT_LINE, L"Dot line pen"},
    {IDS_PEN_STRAIGHT_LINE, L"Straight line pen"},
    {IDS_PEN_STRAIGHT_DOT_LINE, L"Straight dot line pen"},
    {IDS_PEN_BRUSH, L"Brush pen"},
    {IDS_PEN_PEN, L"Pen"},
    {IDS_PEN_SCRUBBING_BRUSH, L"Scrubbing brush pen"},
    {IDS_PEN_THREE_COLOR, L"Three color pen"},
    {IDS_PEN_GRAPH1, L"Graph pen 1"},
    {IDS_PEN_GRAPH2, L"Graph pen 2"},

    {IDS_ERASER_SMALL, L"Small Eraser"},
    {IDS_ERASER_BIG, L"Big Eraser"},
    {IDS_ERASER_OBJECT, L"Object eraser"},
    {IDS_ERASER_RECTANGLE, L"Rectangle Eraser"},
    {IDS_ERASER_CLEAR_ALL, L"Clear All"},

    {IDS_TOOL_SPOTLIGHT, L"Light effect"},
    {IDS_TOOL_CURTAIN, L"Curtain display style"},
    {IDS_TOOL_BLACK_SCREEN, L"Black screen"},
    {IDS_TOOL_SCREEN_KEYBOARD, L"Screen keyboard"},
    {IDS_TOOL_RECORD, L"Start record/Continual record"},
    {IDS_TOOL_RECORD_PAUSE, L"Pause record"},
    {IDS_TOOL_RECORD_STOP, L"Stop record"},
    {IDS_TOOL_CALCULATOR, L"Calculator"},

    {IDS_BAR_PREVIOUS_PAGE, L"Previous Page"},
    {IDS_BAR_NEXT_PAGE, L"Next Page"},
    {IDS_BAR_PAGE_LEFT, L"Page Left"},
    {IDS_BAR_PAGE_RIGHT, L"Page Right"},
    {IDS_BAR_PAGE_DOWN, L"Page Down"},
    {IDS_BAR_PAGE_UP, L"Page Up"},
    {IDS_BAR_REDO, L"Redo"},
    {IDS_BAR_UNDO, L"Undo"},
    {IDS_BAR_SHAPE_RECOGNIZE, L"Shape Recognize"},
    {IDS_BAR_PAGE_MOVE, L"Page Move"},
    {IDS_BAR_ZOOM_SELECTION, L"Selected Zoomin"},
    {IDS_BAR_ACTUAL_SIZE, L"Source size display"},
    {IDS_BAR_PAGE_BACKGROUND, L"Background color of current page"},

    {IDS_MSG_CHECK_FILE, L"Please check %s"},

    {IDS_RECORD_SAVE_TITLE, L"Save"},
    {IDS_RECORD_FILTER, L"AVI files (*.avi)\0*.avi\0"},
    {IDS_RECORD_FILE_IN_USE,
     L"The video file %s is open and cannot be created. Delete the file first, or choose another name."},
    {IDS_RECORD_CREATE_FAILED, L"The video file %s could not be created."},
    {IDS_RECORD_AUDIO_BUSY, L"The audio device is busy: the video file %s could not be created."},

    {IDS_PRODUCT_TITLE, L"Tavlix Whiteboard 5.1"},
    {IDS_PRODUCT_WEB, L"www.orvantica.example"},
    {IDS_PRODUCT_MAIL, L"support@orvantica.example"},
};
// This check runs at compile time, so an entry placed out of id order, or an id used twice, stops
// the build. A new text must be inserted where its id sorts.
static_assert(IsSortedById(kTexts), "texts must be sorted by id, each id once");

}  // namespace

// The span takes its length from the array, so adding or removing entries needs no separate count.
// Because kTexts sits in an unnamed namespace, this span is the table's only name outside this
// file.
const std::span<const Text> kHostTexts{kTexts};

}  // namespace hostlang
