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

// Scripts around the selection or the element after the caret: pre-scripts, scripts and
// limits, each upper, lower, both (36011-36019).
constexpr UINT kCmdWrapPreScriptsFirst = 36011;
constexpr UINT kCmdWrapScriptsFirst = 36014;
constexpr UINT kCmdWrapLimitsFirst = 36017;
constexpr UINT kCmdWrapScriptsLast = 36019;
// The same nine taking the slots off the structure after the caret (36021-36029).
constexpr UINT kCmdRemovePreScriptsFirst = 36021;
constexpr UINT kCmdRemoveScriptsLast = 36029;

// Fractions and roots: the empty fraction, the ready-made fractions, the empty square root
// and root with an index, the removal of a root's index, the ready-made roots.
constexpr UINT kCmdFractionEmpty = 36201;
// The selection or the element after the caret as denominator, as numerator; the fraction
// after the caret giving way to its denominator, to its numerator.
constexpr UINT kCmdFractionWrapDenominator = 36202;
constexpr UINT kCmdFractionWrapNumerator = 36203;
constexpr UINT kCmdFractionKeepDenominator = 36204;
constexpr UINT kCmdFractionKeepNumerator = 36205;
constexpr UINT kCmdFractionValueFirst = 36210;
constexpr UINT kCmdFractionValueLast = 36225;
constexpr UINT kCmdRadicalEmpty = 36241;
constexpr UINT kCmdRadicalWithIndex = 36242;
// The selection or the element after the caret under a root, under a root with an index;
// the root after the caret giving way to its radicand.
constexpr UINT kCmdRadicalWrap = 36243;
constexpr UINT kCmdRadicalWrapWithIndex = 36244;
constexpr UINT kCmdRadicalKeepRadicand = 36245;
constexpr UINT kCmdRadicalRemoveIndex = 36246;
constexpr UINT kCmdRootValueFirst = 36250;
constexpr UINT kCmdRootValueLast = 36257;

// Accents of kinds 1-34 over the letter or glyph after the caret (38001-38034), and the
// accent after the caret taken off (38035).
constexpr UINT kCmdAccentFirst = 38001;
constexpr UINT kCmdAccentLast = 38034;
constexpr UINT kCmdAccentRemove = 38035;

// The ready-made script templates: powers and indices (40001-40090), double indices
// (40100-40135), angles in degrees, minutes and seconds (40200-40221, 40230-40249), a mark as
// superscript (40261-40264) and as upper prescript (40271-40273).
constexpr UINT kCmdPowerTemplateFirst = 40000;
constexpr UINT kCmdPowerTemplateLast = 40090;
constexpr UINT kCmdDoubleIndexFirst = 40100;
constexpr UINT kCmdDoubleIndexLast = 40135;
constexpr UINT kCmdAngleFirst = 40200;
constexpr UINT kCmdAngleDegreesLast = 40221;
constexpr UINT kCmdAngleMinutesFirst = 40230;
constexpr UINT kCmdAngleLast = 40249;
constexpr UINT kCmdScriptMarkFirst = 40261;
constexpr UINT kCmdScriptMarkLast = 40264;
constexpr UINT kCmdPreScriptMarkFirst = 40271;
constexpr UINT kCmdPreScriptMarkLast = 40273;
// Marks above the selection or the element after the caret: degree and primes as
// superscript (40281-40284), reversed primes as upper prescript (40285-40287).
constexpr UINT kCmdMarkAboveFirst = 40281;
constexpr UINT kCmdMarkBeforeFirst = 40285;
constexpr UINT kCmdMarkBeforeLast = 40287;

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

// Squared trigonometric functions, logarithms with a base and limits with their condition.
constexpr UINT kCmdFunctionTemplateFirst = 36471;
constexpr UINT kCmdFunctionTemplateLast = 36482;

// The function-name commands: 45000 plus the index of an entry of the math-function table.
constexpr UINT kCmdFunctionNameFirst = 45000;
constexpr UINT kCmdFunctionNameLast = 45099;
