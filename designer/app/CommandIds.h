/*
 * Gives each command of the designer's menus, toolbars and accelerators a fixed integer id,
 * grouped by menu. Other code compares against these names directly: IsColourButton and
 * OffersNoColour test the colour ids. UpdateCommand turns the window range into window indexes
 * before it looks any other id up in the command table. The second block reopens app::cmd for the
 * panes, the window range, the print settings and the insert commands.
 */
#pragma once
// Command ids of the designer's menus, toolbars and accelerators.

namespace app::cmd {

// File and print.
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kClose = 57602;
inline constexpr int kSaveFile = 57603;
inline constexpr int kExit = 57665;
inline constexpr int kAbout = 57664;
inline constexpr int kSave = 32800;
inline constexpr int kImage = 32801;
inline constexpr int kPrint = 32802;
inline constexpr int kPrintSample = 32803;
inline constexpr int kSaveAs = 32935;

// Edit.
inline constexpr int kUndo = 32807;
inline constexpr int kRedo = 32808;
inline constexpr int kFormatPainter = 32812;
inline constexpr int kDelete = 32814;
inline constexpr int kCut = 32815;
inline constexpr int kCopy = 32816;
inline constexpr int kPaste = 33817;
inline constexpr int kSelectAll = 32818;

// View.
inline constexpr int kRulers = 32805;
inline constexpr int kGrid = 32806;
inline constexpr int kZoomIn = 32809;
inline constexpr int kZoomOut = 32810;
inline constexpr int kActualSize = 32811;
inline constexpr int kSettings = 32813;
inline constexpr int kStatusBar = 59393;
inline constexpr int kToolbarMain = 20001;
inline constexpr int kToolbarFont = 20002;
inline constexpr int kToolbarObject = 20003;
inline constexpr int kToolbarAlign = 20004;
inline constexpr int kWindowList = 132;
inline constexpr int kNewWindow = 57648;
inline constexpr int kCustomise = 129;

// Alignment, size and spacing.
inline constexpr int kAlignTop = 32820;
inline constexpr int kAlignMiddle = 32821;
inline constexpr int kAlignBottom = 32822;
inline constexpr int kAlignLeft = 32823;
inline constexpr int kAlignCenter = 32824;
inline constexpr int kAlignRight = 32825;
inline constexpr int kSameWidth = 32826;
inline constexpr int kSameHeight = 32827;
inline constexpr int kSpaceHorizontal = 32828;
inline constexpr int kSpaceVertical = 32829;
inline constexpr int kCenterHorizontal = 32880;
inline constexpr int kCenterVertical = 32881;

// Rotation and order.
inline constexpr int kRotateLeft1 = 32891;
inline constexpr int kRotateRight1 = 32892;
inline constexpr int kRotateLeft90 = 32893;
inline constexpr int kRotateRight90 = 32894;
inline constexpr int kSendToBack = 32906;
inline constexpr int kBringToFront = 32907;

// Drawing tools.
inline constexpr int kToolSelect = 32830;
inline constexpr int kToolLine = 32831;
inline constexpr int kToolBox = 32832;
inline constexpr int kToolEllipse = 32833;
inline constexpr int kToolDiamond = 32834;
inline constexpr int kToolTable = 32835;
inline constexpr int kToolTextButton = 32836;
inline constexpr int kToolText = 32837;
inline constexpr int kToolImage = 32838;
inline constexpr int kToolBarcode = 32839;
inline constexpr int kToolBarcode2D = 32840;
inline constexpr int kToolSingleLine = 32913;
inline constexpr int kToolMultiLine = 32914;

// Text formatting.
inline constexpr int kFontName = 32850;
inline constexpr int kFontSize = 32851;
inline constexpr int kBold = 32852;
inline constexpr int kItalic = 32853;
inline constexpr int kUnderline = 32854;
inline constexpr int kInverse = 32855;
// kFontColour and kBackColour, with kLineColour and kFillColour below, are the four ids
// IsColourButton accepts; of them, only kBackColour and kFillColour get the "无" cell through
// OffersNoColour.
inline constexpr int kFontColour = 32856;
inline constexpr int kBackColour = 32857;
// CommandRules checks horizontal and vertical alignment by an index from 0 to 2, and it counts any
// alignment value outside that range as 0.
inline constexpr int kHAlignLeft = 32859;
inline constexpr int kHAlignCenter = 32860;
inline constexpr int kHAlignRight = 32861;
inline constexpr int kVAlignTop = 32862;
inline constexpr int kVAlignMiddle = 32863;
inline constexpr int kVAlignBottom = 32864;

// Line formatting.
inline constexpr int kLineColour = 32867;
inline constexpr int kFillColour = 32868;
inline constexpr int kPenWidth = 32869;
inline constexpr int kPenStyle = 32870;

// Tabs.
inline constexpr int kCloseAll = 32909;
inline constexpr int kCloseOthers = 32910;
inline constexpr int kCloseLeft = 32911;
inline constexpr int kCloseRight = 32912;

// Data and help.
inline constexpr int kPrintLog = 32929;
inline constexpr int kDataSources = 32930;
inline constexpr int kDataSets = 32931;
inline constexpr int kOnlineHelp = 32941;

} // namespace app::cmd

namespace app::cmd {

// View menu: the docking panes.
inline constexpr int kPaneLabels = 20011;
inline constexpr int kPaneIcons = 20012;
inline constexpr int kPaneDataItems = 20013;
inline constexpr int kPaneProperties = 20014;
// The open documents listed in the window menu.
inline constexpr int kWindowFirst = 20200;
// kInsertText follows at 20300, so raising kWindowLast would pull it into the window span.
inline constexpr int kWindowLast = 20299;
// The print target dialog.
inline constexpr int kPrintSettings = 20021;
// Elements placed at a quarter of the page, without the pointer.
inline constexpr int kInsertText = 20300;
inline constexpr int kInsertMultiline = 20301;
inline constexpr int kInsertBarcode = 20302;
inline constexpr int kInsertBarcode2D = 20303;
inline constexpr int kInsertTable = 20304;
inline constexpr int kInsertImage = 20305;
inline constexpr int kInsertLine = 20306;
inline constexpr int kInsertBox = 20307;
inline constexpr int kInsertEllipse = 20308;
inline constexpr int kInsertDiamond = 20309;

} // namespace app::cmd
