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

// The function-name commands: 45000 plus the index of an entry of the math-function table.
constexpr UINT kCmdFunctionNameFirst = 45000;
constexpr UINT kCmdFunctionNameLast = 45099;
