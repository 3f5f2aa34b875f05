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
constexpr UINT kCmdPaletteElementsMore = 43221;  // the last cell of the periodic table

// The chemistry templates the chemistry palettes issue, by family (first and last id).
// Families of elements are the first id plus the atomic number.
constexpr UINT kCmdChemSubshellFirst = 42000;  // s1, s2, p1-p6, d1-d10 (42000 gives d1)
constexpr UINT kCmdChemSubshellLast = 42018;
constexpr UINT kCmdChemSubshellS = 42001;  // the first of each letter, one electron
constexpr UINT kCmdChemSubshellP = 42003;
constexpr UINT kCmdChemSubshellD = 42009;
constexpr UINT kCmdChemConfigurationFirst = 42100;  // + Z: electron configuration
constexpr UINT kCmdChemConfigurationLast = 42188;
constexpr UINT kCmdChemBoxGlyphFirst = 42200;  // the orbital box glyphs 40, 41, 42 and 46
constexpr UINT kCmdChemBoxGlyphLast = 42203;
constexpr UINT kCmdChemOrbitalFirst = 42210;   // one subshell's orbital boxes: s of shells 1-7,
constexpr UINT kCmdChemOrbitalSLast = 42223;   // p of shells 2-6, d of shells 3-5, by shell
constexpr UINT kCmdChemOrbitalPFirst = 42230;  // and electron count
constexpr UINT kCmdChemOrbitalPLast = 42259;
constexpr UINT kCmdChemOrbitalDFirst = 42300;
constexpr UINT kCmdChemOrbitalLast = 42329;
constexpr UINT kCmdChemOrbitalElementFirst = 42400;  // + Z: the element's orbital boxes
constexpr UINT kCmdChemOrbitalElementLast = 42488;
constexpr UINT kCmdChemFormulaFirst = 42500;  // formula fragments
constexpr UINT kCmdChemFormulaLast = 42703;
constexpr UINT kCmdChemNuclideFirst = 42800;
constexpr UINT kCmdChemNuclideLast = 42828;
constexpr UINT kCmdChemValenceFirst = 42850;  // -7 to +7
constexpr UINT kCmdChemValenceZero = 42857;
constexpr UINT kCmdChemValenceLast = 42864;
constexpr UINT kCmdChemAtomFirst = 43000;  // + Z: the element's atomic structure diagram
constexpr UINT kCmdChemAtomLast = 43088;
constexpr UINT kCmdChemSymbolFirst = 43100;  // + Z: symbol with atomic number, mass number to type
constexpr UINT kCmdChemSymbolLast = 43188;
constexpr UINT kCmdChemEmptyAtomFirst = 43222;  // empty atom diagrams of 1 to 7 shells
constexpr UINT kCmdChemEmptyAtomLast = 43228;
constexpr UINT kCmdChemAddShell = 43229;
constexpr UINT kCmdChemRemoveShell = 43230;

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

// Decorations: empty over-decorations of kinds 0-15 (36101-36116), the selection or the
// element after the caret under a new over-decoration (36121-36136); the over-decoration
// after the caret giving way to its content (36137); the same for under-decorations of
// kinds 0-12 (36141-36153, 36161-36173, 36180); a brace over or under an empty slot with
// the count "n" above or below (36181, 36182; Chinese systems only).
constexpr UINT kCmdOverDecorationFirst = 36101;
constexpr UINT kCmdOverDecorationLast = 36116;
constexpr UINT kCmdOverDecorationWrapFirst = 36121;
constexpr UINT kCmdOverDecorationWrapLast = 36136;
constexpr UINT kCmdOverDecorationRemove = 36137;
constexpr UINT kCmdUnderDecorationFirst = 36141;
constexpr UINT kCmdUnderDecorationLast = 36153;
constexpr UINT kCmdUnderDecorationWrapFirst = 36161;
constexpr UINT kCmdUnderDecorationWrapLast = 36173;
constexpr UINT kCmdUnderDecorationRemove = 36180;
constexpr UINT kCmdBracedCountAbove = 36181;
constexpr UINT kCmdBracedCountBelow = 36182;

// Large operators alone, with limits or with scripts (36401-36454); the evaluation bar,
// empty and round parentheses (36460, 36461).
constexpr UINT kCmdLargeOperatorFirst = 36401;
constexpr UINT kCmdLargeOperatorLast = 36454;
constexpr UINT kCmdEvalBar = 36460;
constexpr UINT kCmdEvalBarParentheses = 36461;

// Labelled arrows of kinds 0-21 in four blocks of 22: no box, a box above, a box below,
// both; arrows with the heat sign (36590-36593); arrows with reaction conditions
// (36600-36617).
constexpr UINT kCmdArrowFirst = 36501;
constexpr UINT kCmdArrowKinds = 22;
constexpr UINT kCmdArrowLast = 36588;
constexpr UINT kCmdHeatArrowFirst = 36590;
constexpr UINT kCmdHeatArrowLast = 36593;
constexpr UINT kCmdConditionArrowFirst = 36600;
constexpr UINT kCmdConditionArrowLast = 36617;

// Small notation: function and variable marks (40300-40312), number sets and the
// complement (40320-40343), powers of an empty base (40350-40353), square and cubic units
// (40361-40366).
constexpr UINT kCmdFunctionMarkFirst = 40300;
constexpr UINT kCmdFunctionMarkLast = 40312;
constexpr UINT kCmdNumberSetFirst = 40320;
constexpr UINT kCmdNumberSetLast = 40343;
constexpr UINT kCmdEmptyBasePowerFirst = 40350;
constexpr UINT kCmdEmptyBasePowerLast = 40353;
constexpr UINT kCmdUnitFirst = 40361;
constexpr UINT kCmdUnitLast = 40366;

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

// Diagrams: new one-to-many maps (36802-36849 by layout, 36851-36854 with one branch),
// set diagrams (36902-36911) and set mappings (36921-36932); and their editing commands at
// the caret: add and remove a map branch; add and remove a set element; add and remove a
// mapping row, add and remove a set, show and clear the labels.
constexpr UINT kCmdNewMapFirst = 36802;
constexpr UINT kCmdNewMapLast = 36854;
// The map dialog (kCmdMapDialog) stands inside that range: the new-map handlers take the
// ids before and after it.
constexpr UINT kCmdNewMapLayoutLast = 36849;
constexpr UINT kCmdNewMapSingleFirst = 36851;
constexpr UINT kCmdMapAddBranch = 36863;
constexpr UINT kCmdMapRemoveBranch = 36864;
constexpr UINT kCmdNewSetFirst = 36902;
constexpr UINT kCmdNewSetLast = 36911;
constexpr UINT kCmdSetAddElement = 36913;
constexpr UINT kCmdSetRemoveElement = 36914;
constexpr UINT kCmdNewMappingFirst = 36921;
constexpr UINT kCmdNewMappingLast = 36932;
constexpr UINT kCmdMappingAddRow = 36933;
constexpr UINT kCmdMappingClearLabels = 36938;
// Maps of three branches, two of them holding a second map (36860-36862); the map and the
// two-set diagram of a layout dialog.
constexpr UINT kCmdNestedMapFirst = 36860;
constexpr UINT kCmdNestedMapLast = 36862;
constexpr UINT kCmdMapDialog = 36850;
static_assert(kCmdNewMapLayoutLast + 1 == kCmdMapDialog && kCmdMapDialog + 1 == kCmdNewMapSingleFirst);
constexpr UINT kCmdSetDialog = 36912;

// Fences: 32 delimiter pairs around a new box (37100-37131) and around the selection or
// the element after the caret (37140-37171); fences raised to a power (37330-37339); the
// fence after the caret giving way to its content; the bra-ket.
constexpr UINT kCmdFenceFirst = 37100;
constexpr UINT kCmdFenceLast = 37131;
constexpr UINT kCmdFenceWrapFirst = 37140;
constexpr UINT kCmdFenceWrapLast = 37171;
constexpr UINT kCmdFencePowerFirst = 37330;
constexpr UINT kCmdFencePowerLast = 37339;
constexpr UINT kCmdFenceDissolve = 37301;
constexpr UINT kCmdBraKet = 36394;
// Matrices: the nineteen preset sizes (36371-36389), the size dialog (36390), the filled
// determinants (36391-36393).
constexpr UINT kCmdMatrixPresetFirst = 36371;
constexpr UINT kCmdMatrixPresetLast = 36389;
constexpr UINT kCmdMatrixDialog = 36390;
constexpr UINT kCmdDeterminantFirst = 36391;
constexpr UINT kCmdDeterminantLast = 36393;
// Column calculation: the lines dialog (36631), the ready-made layouts (36632-36638), the
// rule under the caret's row added and removed; long divisions (36651-36656) and short
// divisions of 2-7 steps (36661-36666).
constexpr UINT kCmdColumnCalcDialog = 36631;
constexpr UINT kCmdColumnCalcFirst = 36632;
constexpr UINT kCmdColumnCalcLast = 36638;
constexpr UINT kCmdColumnCalcAddRule = 36641;
constexpr UINT kCmdColumnCalcRemoveRule = 36642;
constexpr UINT kCmdLongDivisionFirst = 36651;
constexpr UINT kCmdLongDivisionLast = 36656;
constexpr UINT kCmdShortDivisionFirst = 36661;
constexpr UINT kCmdShortDivisionLast = 36666;
// Brace groups: kind K (1-5), side s (left, right, both) and 2-4 rows encoded as
// 36701 + 9(K - 1) + 3s + (rows - 2) (36701-36745); the dialog (36746); the systems of
// two, three and n equations (36750-36752).
constexpr UINT kCmdBraceGroupFirst = 36701;
constexpr UINT kCmdBraceGroupLast = 36745;
constexpr UINT kCmdBraceGroupDialog = 36746;
constexpr UINT kCmdEquationsFirst = 36750;
constexpr UINT kCmdEquationsLast = 36752;
// Squared trigonometric functions, logarithms with a base and limits with their condition.
constexpr UINT kCmdFunctionTemplateFirst = 36471;
constexpr UINT kCmdFunctionTemplateLast = 36482;

// The function-name commands: 45000 plus the index of an entry of the math-function table.
constexpr UINT kCmdFunctionNameFirst = 45000;
constexpr UINT kCmdFunctionNameLast = 45099;

// The formula block as the frame routes it: the palettes and every command up to the
// diagram edits, then the fences up to the chemistry commands. The date and reading
// commands of the insert menu (36983-36994) lie between the two.
constexpr UINT kFormulaBlockFirst = kCmdPaletteScripts;
constexpr UINT kFormulaBlockLast = kCmdMappingClearLabels;
constexpr UINT kFormulaUpperBlockFirst = kCmdFenceFirst;
constexpr UINT kFormulaUpperBlockLast = kCmdChemRemoveShell;
static_assert(kFormulaBlockLast < kFormulaUpperBlockFirst);
