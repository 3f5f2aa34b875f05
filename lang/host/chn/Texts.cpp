// Texts of DoskChn51B, the full-screen host's simplified Chinese language module.
// Text 41001 is a filter list: description and pattern, each ended by a NUL, and
// an empty text to close the list (the literal's own terminator).
#include "host/res/HostTextIds.h"
#include "lang/host/HostTexts.h"

namespace hostlang {
namespace {

// Entries are keyed by the HostTextIds macros and placed in ascending order of their values. The
// table has no entry for 20008 or 20009, so it goes straight from IDS_BAR_UNDO (20007) to
// IDS_BAR_SHAPE_RECOGNIZE (20010), and FindText answers those two ids with an empty text. FindText
// returns the stored pointer itself, so the NULs inside the filter literal reach the caller.
constexpr Text kTexts[] = {
    {IDS_HOST_MENU, L"菜单"},
    {IDS_HOST_MINIMIZE, L"最小化"},
    {IDS_HOST_PRODUCT, L"Tavlix"},
    {IDS_HOST_HELP_FILE, L"Tavlix51Chn.chm"},
    {IDS_HOST_SETUP, L"设置"},
    {IDS_HOST_HELP, L"帮助"},
    {IDS_HOST_EXIT, L"退出"},

    {IDS_PANEL_TOGGLE_BOARD, L"切换桌面与白板"},
    {IDS_PANEL_INSERT_PAGE, L"插入新页"},
    {IDS_PANEL_COMMON_PEN, L"普通笔"},
    {IDS_PANEL_ARTISTIC_PEN, L"艺术笔"},
    {IDS_PANEL_ERASER, L"橡皮擦"},
    {IDS_PANEL_SELECT, L"选择"},
    {IDS_PANEL_RESOURCES, L"切换资源面板"},
    {IDS_PANEL_TOOLS, L"工具"},

    {IDS_PEN_PENCIL, L"铅笔"},
    {IDS_PEN_TRANSPARENT, L"透明笔"},
    {IDS_PEN_ARROW_DOT_LINE, L"箭头点线笔"},
    {IDS_PEN_DOT_LINE, L"点线笔"},
    {IDS_PEN_STRAIGHT_LINE, L"直线笔"},
    {IDS_PEN_STRAIGHT_DOT_LINE, L"直点线笔"},
    {IDS_PEN_BRUSH, L"毛笔"},
    {IDS_PEN_PEN, L"钢笔"},
    {IDS_PEN_SCRUBBING_BRUSH, L"板刷笔"},
    {IDS_PEN_THREE_COLOR, L"三色笔"},
    {IDS_PEN_GRAPH1, L"图形笔1"},
    {IDS_PEN_GRAPH2, L"图形笔2"},

    {IDS_ERASER_SMALL, L"小橡皮擦"},
    {IDS_ERASER_BIG, L"大橡皮擦"},
    {IDS_ERASER_OBJECT, L"对象橡皮擦"},
    {IDS_ERASER_RECTANGLE, L"矩形橡皮擦"},
    {IDS_ERASER_CLEAR_ALL, L"全部清除"},

    {IDS_TOOL_SPOTLIGHT, L"聚光灯"},
    {IDS_TOOL_CURTAIN, L"拉幕显示"},
    {IDS_TOOL_BLACK_SCREEN, L"黑屏"},
    {IDS_TOOL_SCREEN_KEYBOARD, L"屏幕键盘"},
    {IDS_TOOL_RECORD, L"开始录像/继续录像"},
    {IDS_TOOL_RECORD_PAUSE, L"暂停录像"},
    {IDS_TOOL_RECORD_STOP, L"停止录像"},
    {IDS_TOOL_CALCULATOR, L"计算器"},

    {IDS_BAR_PREVIOUS_PAGE, L"上一页"},
    {IDS_BAR_NEXT_PAGE, L"下一页"},
    {IDS_BAR_PAGE_LEFT, L"向左翻页"},
    {IDS_BAR_PAGE_RIGHT, L"向右翻页"},
    {IDS_BAR_PAGE_DOWN, L"向下翻页"},
    {IDS_BAR_PAGE_UP, L"向上翻页"},
    {IDS_BAR_REDO, L"恢复"},
    {IDS_BAR_UNDO, L"撤消"},
    {IDS_BAR_SHAPE_RECOGNIZE, L"图形识别"},
    {IDS_BAR_PAGE_MOVE, L"移动页面"},
    {IDS_BAR_ZOOM_SELECTION, L"选区放大"},
    {IDS_BAR_ACTUAL_SIZE, L"原始大小显示"},
    {IDS_BAR_PAGE_BACKGROUND, L"当前页背景颜色"},

    {IDS_MSG_CHECK_FILE, L"请检查%s"},

    {IDS_RECORD_SAVE_TITLE, L"保存"},
    {IDS_RECORD_FILTER, L"影片文件(*.avi)\0*.avi\0"},
    {IDS_RECORD_FILE_IN_USE, L"影片文件%s被打开，创建失败。请先将文件删除，或更换文件名。"},
    {IDS_RECORD_CREATE_FAILED, L"影片文件%s创建失败。"},
    {IDS_RECORD_AUDIO_BUSY, L"音频设备被占用，影片文件%s创建失败。"},

    {IDS_PRODUCT_TITLE, L"Tavlix 电子白板 5.1"},
    {IDS_PRODUCT_WEB, L"www.orvantica.example"},
    {IDS_PRODUCT_MAIL, L"support@orvantica.example"},
};
// IsSortedById demands strict ascent, so a repeated id or a line out of place stops the build;
// this matters because FindText searches with std::lower_bound, which can miss an id the table
// holds when the table is unsorted. Swapping the 20006 and 20007 lines, for example, fails at
// 20007 >= 20006.
static_assert(IsSortedById(kTexts), "texts must be sorted by id, each id once");

}  // namespace

// The only name that leaves the anonymous namespace; the span covers all 62 entries, so a lookup
// takes about six comparisons.
const std::span<const Text> kHostTexts{kTexts};

}  // namespace hostlang
