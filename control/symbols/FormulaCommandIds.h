// Commands of the formula palettes and templates that the frame and the formula tool
// window exchange.
#pragma once
#include <windows.h>

// The sixteen categories of the formula tool window, each a palette the frame opens.
constexpr UINT kCmdPaletteScripts = 36000;
constexpr UINT kCmdPaletteScriptsMore = 36001;
constexpr UINT kCmdPaletteDecorations = 36100;
constexpr UINT kCmdPaletteFractions = 36200;
constexpr UINT kCmdPaletteRadicals = 36240;
constexpr UINT kCmdPaletteMatrices = 36360;
constexpr UINT kCmdPaletteLargeOperators = 36400;
constexpr UINT kCmdPaletteFunctions = 36470;
constexpr UINT kCmdPaletteArrows = 36500;
constexpr UINT kCmdPaletteDivision = 36630;
constexpr UINT kCmdPaletteBraces = 36700;
constexpr UINT kCmdPaletteMappings = 36801;
constexpr UINT kCmdPaletteSets = 36900;
constexpr UINT kCmdPaletteFences = 37300;
constexpr UINT kCmdPaletteChemistry = 43200;
constexpr UINT kCmdPaletteChemistryLimits = 43201;
constexpr UINT kCmdPaletteElements = 43220;

// New pre-scripts, scripts and limits around an empty base: upper, lower, both (36002-36010).
constexpr UINT kCmdNewPreScriptsFirst = 36002;
constexpr UINT kCmdNewScriptsFirst = 36005;
constexpr UINT kCmdNewLimitsFirst = 36008;
constexpr UINT kCmdNewScriptStructuresLast = 36010;

// Row and column commands of the grid structures at the caret (greyed where they cannot
// act): matrix add row, delete row, add column, delete column; column arithmetic add and
// delete row; long division add and delete a row pair; short division add and delete a
// step; brace group add and delete row.
constexpr UINT kCmdMatrixAddRow = 36361;
constexpr UINT kCmdMatrixDeleteColumn = 36364;
constexpr UINT kCmdColumnCalcAddRow = 36639;
constexpr UINT kCmdColumnCalcDeleteRow = 36640;
constexpr UINT kCmdLongDivisionAddRows = 36657;
constexpr UINT kCmdLongDivisionDeleteRows = 36658;
constexpr UINT kCmdShortDivisionAddRow = 36670;
constexpr UINT kCmdShortDivisionDeleteRow = 36671;
constexpr UINT kCmdBraceGroupAddRow = 36753;
constexpr UINT kCmdBraceGroupDeleteRow = 36754;

// The function-name commands: 45000 plus the index of an entry of the math-function table.
constexpr UINT kCmdFunctionNameFirst = 45000;
constexpr UINT kCmdFunctionNameLast = 45099;
