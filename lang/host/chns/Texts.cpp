// Texts of DoskChns51B, the full-screen host's traditional Chinese language module.
// Text 41001 is a filter list: description and pattern, each ended by a NUL, and
// an empty text to close the list (the literal's own terminator).
#include "host/res/HostTextIds.h"
#include "lang/host/HostTexts.h"

namespace hostlang {
namespace {

// Holds the same 62 ids as the simplified Chinese module, each keyed by its HostTextIds macro and
// placed in ascending order. Ids without an entry, such as 20008 and 20009, come back from
// FindText as an empty text. The help-file entry differs between the two modules, so each language
// names its own file.
constexpr Text kTexts[] = {
    {IDS_HOST_MENU, L"功能表"},
    {IDS_HOST_MINIMIZE, L"最小化"},
    {IDS_HOST_PRODUCT, L"Tavlix"},
    {IDS_HOST_HELP_FILE, L"Tavlix51Chns.chm"},
    {IDS_HOST_SETUP, L"設置"},
    {IDS_HOST_HELP, L"説明"},
    {IDS_HOST_EXIT, L"退出"},

    {IDS_PANEL_TOGGLE_BOARD, L"切換桌面與白板"},
    {IDS_PANEL_INSERT_PAGE, L"插入新頁"},
    {IDS_PANEL_COMMON_PEN, L"普通筆"},
    {IDS_PANEL_ARTISTIC_PEN, L"藝術筆"},
    {IDS_PANEL_ERASER, L"橡皮擦"},
    {IDS_PANEL_SELECT, L"選擇"},
    {IDS_PANEL_RESOURCES, L"切換資源面板"},
    {IDS_PANEL_TOOLS, L"工具"},

    {IDS_PEN_PENCIL, L"鉛筆"},
    {IDS_PEN_TRANSPARENT, L"透明筆"},
    {IDS_PEN_ARROW_DOT_LINE, L"箭頭點線筆"},
    {IDS_PEN_DOT_LINE, L"點線筆"},
    {IDS_PEN_STRAIGHT_LINE, L"直線筆"},
    {IDS_PEN_STRAIGHT_DOT_LINE, L"直點線筆"},
    {IDS_PEN_BRUSH, L"毛筆"},
    {IDS_PEN_PEN, L"鋼筆"},
    {IDS_PEN_SCRUBBING_BRUSH, L"板刷筆"},
    {IDS_PEN_THREE_COLOR, L"三色筆"},
    {IDS_PEN_GRAPH1, L"圖形筆1"},
    {IDS_PEN_GRAPH2, L"圖形筆2"},

    {IDS_ERASER_SMALL, L"小橡皮擦"},
    {IDS_ERASER_BIG, L"大橡皮擦"},
    {IDS_ERASER_OBJECT, L"物件橡皮擦"},
    {IDS_ERASER_RECTANGLE, L"矩形橡皮擦"},
    {IDS_ERASER_CLEAR_ALL, L"全部清除"},

    {IDS_TOOL_SPOTLIGHT, L"聚光燈"},
    {IDS_TOOL_CURTAIN, L"拉幕顯示"},
    {IDS_TOOL_BLACK_SCREEN, L"黑屏"},
    {IDS_TOOL_SCREEN_KEYBOARD, L"螢幕鍵盤"},
    {IDS_TOOL_RECORD, L"開始錄影/繼續錄影"},
    {IDS_TOOL_RECORD_PAUSE, L"暫停錄影"},
    {IDS_TOOL_RECORD_STOP, L"停止錄影"},
    {IDS_TOOL_CALCULATOR, L"計算器"},

    {IDS_BAR_PREVIOUS_PAGE, L"上一頁"},
    {IDS_BAR_NEXT_PAGE, L"下一頁"},
    {IDS_BAR_PAGE_LEFT, L"向左翻頁"},
    {IDS_BAR_PAGE_RIGHT, L"向右翻頁"},
    {IDS_BAR_PAGE_DOWN, L"向下翻頁"},
    {IDS_BAR_PAGE_UP, L"向上翻頁"},
    {IDS_BAR_REDO, L"恢復"},
    {IDS_BAR_UNDO, L"撤消"},
    {IDS_BAR_SHAPE_RECOGNIZE, L"圖形識別"},
    {IDS_BAR_PAGE_MOVE, L"移動頁面"},
    {IDS_BAR_ZOOM_SELECTION, L"選區放大"},
    {IDS_BAR_ACTUAL_SIZE, L"原始大小顯示"},
    {IDS_BAR_PAGE_BACKGROUND, L"當前頁背景顏色"},

    {IDS_MSG_CHECK_FILE, L"請檢查%s"},

    {IDS_RECORD_SAVE_TITLE, L"保存"},
    {IDS_RECORD_FILTER, L"影片文件(*.avi)\0*.avi\0"},
    {IDS_RECORD_FILE_IN_USE, L"影片文件%s被打開，創建失敗。請先將文件刪除，或更換檔案名。"},
    {IDS_RECORD_CREATE_FAILED, L"影片文件%s創建失敗。"},
    {IDS_RECORD_AUDIO_BUSY, L"音頻設備被佔用，影片文件%s創建失敗。"},

    {IDS_PRODUCT_TITLE, L"Tavlix 電子白板 5.1"},
    {IDS_PRODUCT_WEB, L"www.orvantica.example"},
    {IDS_PRODUCT_MAIL, L"support@orvantica.example"},
};
// FindText's std::lower_bound relies on this order, so a duplicated or misplaced id fails here
// instead of hiding a text at run time. IsSortedById compares each neighbouring pair: moving
// IDS_MSG_CHECK_FILE (40006) below IDS_RECORD_SAVE_TITLE (41000) fails at 41000 >= 40006.
static_assert(IsSortedById(kTexts), "texts must be sorted by id, each id once");

}  // namespace

// The span's constructor is constexpr and kTexts has static storage, so kHostTexts is set at
// constant initialization, before GetResString in HostModule.cpp can search it.
const std::span<const Text> kHostTexts{kTexts};

}  // namespace hostlang
