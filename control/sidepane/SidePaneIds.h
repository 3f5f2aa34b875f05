// Child ids, commands and colours of the side pane and its lists.
#pragma once
#include <windows.h>

#include "control/widgets/PaneColours.h"

// Child windows of the pane.
constexpr UINT kPaneTabWndId = 10000;
constexpr UINT kContentSplitterId = 10001;
constexpr UINT kLocalSplitterId = 10003;
constexpr UINT kFavoritesSplitterId = 10006;
// The formula tool window of the Math tab, apart from the Favorites splitter.
constexpr UINT kFormulaToolWndId = 10007;
constexpr UINT kDrawingSplitterId = 10010;

// The rename edit's child id under the frame.
constexpr UINT kRenameEditId = 100;

// The board-mode Content view: its splitter, its three buttons and their pictures.
constexpr UINT kPageViewSplitterId = 9000;
constexpr UINT kCmdPageViewInsert = 60000;
constexpr UINT kCmdPageViewDelete = 60001;
constexpr UINT kCmdPageViewSave = 60002;
constexpr UINT kPageViewInsertBitmap = 218;
constexpr UINT kPageViewDeleteBitmap = 219;
constexpr UINT kPageViewDeleteDisabledBitmap = 220;
constexpr UINT kPageViewSaveBitmap = 221;

// The board-mode resource views: the splitters of their tree and grid.
constexpr UINT kGraphViewSplitterId = 1000;
constexpr UINT kFileViewSplitterId = 10006;
