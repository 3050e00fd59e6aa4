/*
 * Builds the designer's command table once, at static initialisation, as a vector of CommandInfo
 * rows made by small factory helpers, and exposes it together with the toolbar layouts, the
 * context menus and the two menu bars. Each row binds an id to a handler kind (document, frame or
 * dropped), a CommandRun and the rule-namespace conditions that UpdateCommand later evaluates
 * against a CommandContext. Frame runs forward to the FrameActions carried by the call, while
 * label runs come from the label-namespace helpers. The look rows are appended after the written
 * rows, so they come last in AllCommands(). The tables are never modified after they are built, so
 * the references and pointers the lookups return stay valid for the program's run.
 */
#include "designer/app/CommandTable.h"

#include <algorithm>

#include "designer/app/CommandIds.h"
#include "designer/app/DocumentCommands.h"
#include "designer/app/ZVKLocalDoc.h"

namespace app {
namespace {

using K = CommandKind;
using H = CommandHandler;
using B = korvex::UIBaseCanvas;
namespace r = rule;
namespace l = label;

// Turns a FrameActions member into a run. A call without a frame does nothing, so a frame command
// that arrives where no frame is attached is dropped instead of dereferencing null.
CommandRun Frame(void (FrameActions::*op)()) {
    return [op](CommandCall& c) {
        if (c.frame != nullptr) (c.frame->*op)();
    };
}

// The overload for operations that need an argument, such as CloseGroup and ToggleWindow. The
// callable is moved into the closure, and the same null-frame guard applies.
CommandRun Frame(std::function<void(FrameActions&)> op) {
    return [op = std::move(op)](CommandCall& c) {
        if (c.frame != nullptr) op(*c.frame);
    };
}

// Binds the tab group when the table is built. The kOthers, kLeft and kRight rows gate their run
// with TabGroupApplies on the same group; kAll uses LabelOpen instead.
CommandRun CloseGroup(TabGroup group) {
    return Frame([group](FrameActions& f) { f.CloseGroup(group); });
}

// The view id is the command's own id, because WindowToggle passes id to both this run and
// WindowShown. Toggling and marking therefore always refer to the same toolbar or pane.
CommandRun ToggleWindow(int viewId) {
    return Frame([viewId](FrameActions& f) { f.ToggleWindow(viewId); });
}

// Both overloads hand the operation to label::OnCanvas to make a label command's run. The first
// takes plain functions such as l::Cut; the second takes built commands such as l::Zoom(1) or
// l::Tool(type).
CommandRun Canvas(bool (*op)(korvex::UICanvas&, const ToolbarInputs&)) { return l::OnCanvas(op); }
CommandRun Canvas(CanvasCommand op) { return l::OnCanvas(std::move(op)); }

// A command on the active label: enabled while one is open unless enable says otherwise.
CommandInfo OnLabel(int id, const wchar_t* text, const wchar_t* help, CommandKind kind, CommandRun run,
                    EnableRule enable = {}, CheckRule check = {}) {
    // Tags the row kDocument. With enable left empty, UpdateCommand enables the row exactly while
    // a label is open, which is why every plain label row reads d in the no-label column and E
    // elsewhere.
    return {id, text, help, kind, H::kDocument, std::move(enable), std::move(check), std::move(run)};
}

// A command of the frame: its state is left alone unless enable or check say otherwise.
CommandInfo OfFrame(int id, const wchar_t* text, const wchar_t* help, CommandKind kind, CommandRun run,
                    EnableRule enable = {}, CheckRule check = {}) {
    // Tags the row kFrame. Empty conditions leave the element untouched, which gives the "--" rows
    // of New, Open, Exit and the help commands in the recorded table.
    return {id, text, help, kind, H::kFrame, std::move(enable), std::move(check), std::move(run)};
}

// Shown for its place, never enabled.
CommandInfo Dropped(int id, const wchar_t* text, const wchar_t* help) {
    // No conditions and no run. CommandsWithoutHandler skips kDropped rows, so the empty run is
    // never reported, and UpdateCommand disables the row in every situation, as kImage's row
    // shows.
    return {id, text, help, K::kNormal, H::kDropped, {}, {}, {}};
}

// A text style button: enabled where the selection has text, marked by the style.
CommandInfo StyleButton(int id, const wchar_t* text, bool CommandState::*style, bool (B::*toggle)()) {
    // The text doubles as the help line. The member pointer chooses which CommandState flag
    // TextStyle marks, and toggle is the canvas method l::Changes runs: kBold reads
    // CommandState::bold and runs ToggleBold. TextFormatting disables the button where the
    // selection has no text.
    return OnLabel(id, text, text, K::kCheck, Canvas(l::Changes(toggle)), r::TextFormatting, r::TextStyle(style));
}

CommandInfo DrawingTool(int id, const wchar_t* text, const wchar_t* help, int type) {
    // A radio with no enable rule, so it is enabled whenever a label is open. The same type is set
    // by l::Tool and compared by ToolChosen, so choosing the tool marks its own button and unmarks
    // the others.
    return OnLabel(id, text, help, K::kRadio, Canvas(l::Tool(type)), {}, r::ToolChosen(type));
}

CommandInfo WindowToggle(int id, const wchar_t* text, const wchar_t* help) {
    // A check item whose state comes from the frame's windowShown callback. It is left enabled
    // because its enable rule is empty.
    return OfFrame(id, text, help, K::kCheck, ToggleWindow(id), {}, r::WindowShown(id));
}

// At a quarter of the page, without the pointer.
CommandInfo Insert(int id, const wchar_t* text, const wchar_t* help, int type) {
    // Gated only by the label-open default, so inserting works with nothing selected.
    return OnLabel(id, text, help, K::kNormal, Canvas(l::InsertAtQuarter(type)));
}

CommandInfo Aligning(int id, const wchar_t* text, const wchar_t* help, int mode) {
    // Every alignment needs SeveralSelected. The mode numbers the rows use, 0 to 5, go to l::Align
    // in the order top, vertical middle, bottom, left, horizontal centre, right.
    return OnLabel(id, text, help, K::kNormal, Canvas(l::Align(mode)), r::SeveralSelected);
}

CommandInfo Rotating(int id, const wchar_t* text, int degrees) {
    // The degrees are signed: the Left rows pass -1 and -90, the Right rows pass 1 and 90, and
    // l::Rotate receives them unchanged. Any selection enables rotation.
    return OnLabel(id, text, text, K::kNormal, Canvas(l::Rotate(degrees)), r::AnySelected);
}

CommandInfo TextAlign(int id, const wchar_t* text, const wchar_t* help, int align) {
    // The index 0-2 both sets the alignment through l::HAlign and marks the button through
    // HAlignChosen. The rule is TextFormatting, so with nothing selected the buttons edit the
    // defaults for new text.
    return OnLabel(id, text, help, K::kRadio, Canvas(l::HAlign(align)), r::TextFormatting, r::HAlignChosen(align));
}

CommandInfo TextVAlign(int id, const wchar_t* text, const wchar_t* help, int align) {
    // Gated by MultilineFormatting rather than TextFormatting. In the recorded "all three
    // selected" column, whose only text is single-line, the horizontal buttons are enabled but the
    // vertical ones read du.
    return OnLabel(id, text, help, K::kRadio, Canvas(l::VAlign(align)), r::MultilineFormatting, r::VAlignChosen(align));
}

// A look of the frame; the ids the menu does not offer draw as the default look.
CommandInfo Look(int id) {
    // The row's name comes from LookFor(id), and its run passes the same id to OnApplicationLook.
    // LookChosen(id) compares it with the context's look, so exactly the chosen id is marked.
    return OfFrame(id, LookFor(id).name, L"以此外观显示主窗口", K::kRadio,
                   Frame([id](FrameActions& f) { f.OnApplicationLook(id); }), {}, r::LookChosen(id));
}

// Appends one Look row per id from kLookFirst through kLookLast inclusive, after the written rows.
// The table therefore answers every look id, including ones LookMenu does not list.
std::vector<CommandInfo> WithLooks(std::vector<CommandInfo> rows) {
    for (int id = kLookFirst; id <= kLookLast; ++id) rows.push_back(Look(id));
    return rows;
}

// Shared by kSaveFile and kSave, so the menu item and the toolbar button run the same document
// save.
CommandRun Save() {
    return l::OnDocument([](CZVKLocalDoc& d) { d.Save(); });
}

// Each row: id, text, help, kind, handler, then the enable and check conditions.
const std::vector<CommandInfo> kCommands = WithLooks({
    // File and print.
    OfFrame(cmd::kNew, L"新建(&N)\tCtrl+N", L"新建标签", K::kNormal, Frame([](FrameActions& f) { f.NewLabel(); })),
    OfFrame(cmd::kOpen, L"打开(&O)...\tCtrl+O", L"打开现有标签", K::kNormal, Frame(&FrameActions::OpenLabelFile)),
    OfFrame(cmd::kClose, L"关闭(&C)", L"关闭当前标签", K::kNormal, Frame(&FrameActions::CloseActive), r::LabelOpen),
    OnLabel(cmd::kSaveFile, L"保存(&S)\tCtrl+S", L"保存当前标签", K::kNormal, Save()),
    OfFrame(cmd::kSaveAs, L"另存为(&A)...", L"将当前标签另存为文件", K::kNormal, Frame(&FrameActions::SaveActiveAs),
            r::LabelOpen),
    OfFrame(cmd::kExit, L"退出(&X)\tCtrl+Q", L"退出程序，提示保存标签", K::kNormal, Frame(&FrameActions::ExitProgram)),
    OnLabel(cmd::kSave, L"保存", L"保存当前标签", K::kNormal, Save()),
    Dropped(cmd::kImage, L"图片", L"图片"),
    OnLabel(cmd::kPrint, L"打印", L"打印当前标签", K::kNormal, l::OnDocument([](CZVKLocalDoc& d) { d.Print(); })),
    OfFrame(cmd::kPrintSample, L"打样", L"打印一张样张", K::kNormal, Frame(&FrameActions::PrintSample), r::LabelOpen),
    // Edit.
    OnLabel(cmd::kUndo, L"撤消(&U)\tCtrl+Z", L"撤消上一步操作", K::kNormal, Canvas(l::Always(&B::Undo))),
    OnLabel(cmd::kRedo, L"重做(&Y)\tCtrl+Y", L"重做上一步撤消的操作", K::kNormal, Canvas(l::Always(&B::Redo))),
    OnLabel(cmd::kCut, L"剪切(&T)\tCtrl+X", L"剪切所选对象并放到剪贴板", K::kNormal, Canvas(l::Cut), r::AnySelected),
    OnLabel(cmd::kCopy, L"复制(&C)\tCtrl+C", L"复制所选对象并放到剪贴板", K::kNormal, Canvas(l::Copy), r::AnySelected),
    OnLabel(cmd::kPaste, L"粘贴(&P)\tCtrl+V", L"粘贴剪贴板中的对象", K::kNormal, Canvas(l::Paste), r::CanPaste),
    OnLabel(cmd::kDelete, L"删除(&D)", L"删除所选对象", K::kNormal, Canvas(l::Delete), r::AnySelected),
    OnLabel(cmd::kSelectAll, L"全选(&A)\tCtrl+A", L"选择全部对象", K::kNormal, Canvas(l::SelectAll)),
    OnLabel(cmd::kFormatPainter, L"格式刷", L"复制所选对象的格式", K::kCheck, Canvas(l::FormatPainter), {},
            r::FormatPainterOn),
    // View.
    OnLabel(cmd::kRulers, L"标尺", L"显示或隐藏标尺", K::kCheck, Canvas(l::Rulers), {}, r::RulersShown),
    OnLabel(cmd::kGrid, L"网格", L"显示或隐藏网格", K::kCheck, Canvas(l::Grid), {}, r::GridShown),
    OnLabel(cmd::kZoomIn, L"放大", L"放大视图", K::kNormal, Canvas(l::Zoom(1))),
    OnLabel(cmd::kZoomOut, L"缩小", L"缩小视图", K::kNormal, Canvas(l::Zoom(-1))),
    OnLabel(cmd::kActualSize, L"实际大小", L"按实际大小显示", K::kNormal, Canvas(l::ZoomTo(10))),
    OfFrame(cmd::kSettings, L"设置", L"程序设置", K::kNormal, Frame(&FrameActions::ShowSettings), r::SettingsWindow),
    OfFrame(cmd::kStatusBar, L"状态栏(&S)", L"显示或隐藏状态栏", K::kCheck, Frame(&FrameActions::ToggleStatusBar), {},
            r::StatusBarShown),
    WindowToggle(cmd::kToolbarMain, L"主工具栏", L"显示或隐藏主工具栏"),
    WindowToggle(cmd::kToolbarFont, L"字体工具栏", L"显示或隐藏字体工具栏"),
    WindowToggle(cmd::kToolbarObject, L"对象工具栏", L"显示或隐藏对象工具栏"),
    WindowToggle(cmd::kToolbarAlign, L"对齐工具栏", L"显示或隐藏对齐工具栏"),
    OfFrame(cmd::kCustomise, L"自定义...", L"自定义工具栏：添加、移动或删除按钮，新建工具栏", K::kNormal,
            Frame(&FrameActions::CustomiseToolbars)),
    WindowToggle(cmd::kPaneLabels, L"标签库", L"显示或隐藏我的标签和预置标签"),
    WindowToggle(cmd::kPaneIcons, L"图标库", L"显示或隐藏我的图标和预置图标"),
    WindowToggle(cmd::kPaneDataItems, L"数据件", L"显示或隐藏数据件"),
    WindowToggle(cmd::kPaneProperties, L"属性", L"显示或隐藏属性"),
    // Alignment, size and spacing.
    Aligning(cmd::kAlignTop, L"顶部对齐", L"顶部对齐", 0),
    Aligning(cmd::kAlignMiddle, L"垂直居中对齐", L"垂直居中对齐", 1),
    Aligning(cmd::kAlignBottom, L"底部对齐", L"底部对齐", 2),
    Aligning(cmd::kAlignLeft, L"左对齐", L"左对齐", 3),
    Aligning(cmd::kAlignCenter, L"对平居中对齐", L"水平居中对齐", 4),
    Aligning(cmd::kAlignRight, L"右对齐", L"右对齐", 5),
    OnLabel(cmd::kSameWidth, L"宽度相等", L"使所选对象宽度相等", K::kNormal, Canvas(l::Always(&B::MakeSameWidth)),
            r::SeveralSelected),
    OnLabel(cmd::kSameHeight, L"高度相等", L"使所选对象高度相等", K::kNormal, Canvas(l::Always(&B::MakeSameHeight)),
            r::SeveralSelected),
    OnLabel(cmd::kSpaceHorizontal, L"水平间距相等", L"使所选对象水平间距相等", K::kNormal,
            Canvas(l::Always(&B::SpaceEvenlyHorizontal)), r::ThreeSelected),
    OnLabel(cmd::kSpaceVertical, L"垂直间距相等", L"使所选对象垂直间距相等", K::kNormal,
            Canvas(l::Always(&B::SpaceEvenlyVertical)), r::ThreeSelected),
    OnLabel(cmd::kCenterHorizontal, L"水平居中", L"在标签中水平居中", K::kNormal,
            Canvas(l::Always(&B::CenterHorizontally)), r::AnySelected),
    OnLabel(cmd::kCenterVertical, L"垂直居中", L"在标签中垂直居中", K::kNormal, Canvas(l::Always(&B::CenterVertically)),
            r::AnySelected),
    // Rotation and order.
    Rotating(cmd::kRotateLeft1, L"逆时针旋转1°", -1),
    Rotating(cmd::kRotateRight1, L"顺时针旋转1°", 1),
    Rotating(cmd::kRotateLeft90, L"逆时针旋转90°", -90),
    Rotating(cmd::kRotateRight90, L"顺时针旋转90°", 90),
    OnLabel(cmd::kSendToBack, L"置于底层(&B)", L"将所选对象置于底层", K::kNormal, Canvas(l::Always(&B::SendToBack)),
            r::SomeButNotAllSelected),
    OnLabel(cmd::kBringToFront, L"置于顶层(&F)", L"将所选对象置于顶层", K::kNormal, Canvas(l::Always(&B::BringToFront)),
            r::SomeButNotAllSelected),
    // Drawing tools.
    DrawingTool(cmd::kToolSelect, L"选择工具", L"选择对象", korvex::kTypeSelect),
    DrawingTool(cmd::kToolLine, L"直线工具", L"画直线", korvex::kTypeLine),
    DrawingTool(cmd::kToolImage, L"图片工具", L"插入图片", korvex::kTypeImage),
    OnLabel(cmd::kToolText, L"文本对象", L"插入单行或多行文本", K::kDropDown, Frame(&FrameActions::ShowTextToolMenu),
            {}, r::TextToolChosen),
    OnLabel(cmd::kToolSingleLine, L"单行文本", L"插入单行文本", K::kNormal,
            Canvas(l::Tool(korvex::kTypeSingleLineText))),
    OnLabel(cmd::kToolMultiLine, L"多行文本", L"插入多行文本", K::kNormal, Canvas(l::Tool(korvex::kTypeMultiLineText))),
    DrawingTool(cmd::kToolEllipse, L"椭圆工具", L"画椭圆", korvex::kTypeEllipse),
    DrawingTool(cmd::kToolBox, L"矩形工具", L"画矩形", korvex::kTypeBox),
    DrawingTool(cmd::kToolTable, L"表格工具", L"插入表格", korvex::kTypeTable),
    DrawingTool(cmd::kToolBarcode2D, L"二维码工具", L"插入二维码", korvex::kTypeBarcode2D),
    DrawingTool(cmd::kToolBarcode, L"一维码工具", L"插入一维条码", korvex::kTypeBarcode),
    DrawingTool(cmd::kToolDiamond, L"菱形工具", L"画菱形", korvex::kTypeDiamond),
    // Text formatting.
    OnLabel(cmd::kFontName, L"字体", L"字体", K::kBox, Canvas(l::FontName), r::TextFormatting),
    OnLabel(cmd::kFontSize, L"字体大小", L"字体大小", K::kBox, Canvas(l::FontSize), r::TextFormatting),
    StyleButton(cmd::kBold, L"粗体", &CommandState::bold, &B::ToggleBold),
    StyleButton(cmd::kItalic, L"斜体", &CommandState::italic, &B::ToggleItalic),
    StyleButton(cmd::kUnderline, L"下划线", &CommandState::underline, &B::ToggleUnderline),
    StyleButton(cmd::kInverse, L"反色", &CommandState::inverse, &B::ToggleInverse),
    OnLabel(cmd::kFontColour, L"字体颜色", L"字体颜色", K::kDropDown,
            Canvas(l::Colour(&B::SetFontColor, &ToolbarInputs::fontColour, 0)), r::TextFormatting),
    OnLabel(cmd::kBackColour, L"背景颜色", L"背景颜色", K::kDropDown,
            Canvas(l::Colour(&B::SetTextBackColor, &ToolbarInputs::backColour, 0xFFFFFF)), r::TextFormatting),
    TextAlign(cmd::kHAlignLeft, L"左对齐", L"文本左对齐", 0),
    TextAlign(cmd::kHAlignCenter, L"水平居中对齐", L"文本水平居中对齐", 1),
    TextAlign(cmd::kHAlignRight, L"右对齐", L"文本右对齐", 2),
    TextVAlign(cmd::kVAlignTop, L"上对齐", L"文本上对齐", 0),
    TextVAlign(cmd::kVAlignMiddle, L"垂直居中对齐", L"文本垂直居中对齐", 1),
    TextVAlign(cmd::kVAlignBottom, L"下对齐", L"文本下对齐", 2),
    // Line formatting.
    OnLabel(cmd::kLineColour, L"线条颜色", L"线条颜色", K::kDropDown,
            Canvas(l::Colour(&B::SetLineColor, &ToolbarInputs::lineColour, 0)), r::LineFormatting),
    OnLabel(cmd::kFillColour, L"填充颜色", L"填充颜色", K::kDropDown,
            Canvas(l::Colour(&B::SetFillColor, &ToolbarInputs::fillColour, 0xFFFFFF)), r::FillFormatting),
    OnLabel(cmd::kPenWidth, L"线条粗细", L"线条粗细", K::kBox, Canvas(l::PenWidth), r::LineFormatting),
    OnLabel(cmd::kPenStyle, L"线条样式", L"线条样式", K::kBox, Canvas(l::PenStyle), r::LineFormatting),
    // Tabs and windows.
    OfFrame(cmd::kCloseAll, L"关闭所有标签(&A)", L"关闭所有标签", K::kNormal, CloseGroup(TabGroup::kAll), r::LabelOpen),
    OfFrame(cmd::kCloseOthers, L"关闭其他标签(&O)", L"关闭其他标签", K::kNormal, CloseGroup(TabGroup::kOthers),
            r::TabGroupApplies(TabGroup::kOthers)),
    OfFrame(cmd::kCloseLeft, L"关闭左侧标签(&L)", L"关闭左侧标签", K::kNormal, CloseGroup(TabGroup::kLeft),
            r::TabGroupApplies(TabGroup::kLeft)),
    OfFrame(cmd::kCloseRight, L"关闭右侧标签(&R)", L"关闭右侧标签", K::kNormal, CloseGroup(TabGroup::kRight),
            r::TabGroupApplies(TabGroup::kRight)),
    OfFrame(cmd::kNewWindow, L"新建窗口(&N)", L"为当前标签再打开一个窗口", K::kNormal, Frame(&FrameActions::NewWindow),
            r::LabelOpen),
    OfFrame(cmd::kWindowList, L"窗口(&W)...", L"激活、保存或关闭打开的标签窗口", K::kNormal,
            Frame(&FrameActions::ShowWindowList), r::LabelOpen),
    // Data and help.
    OfFrame(cmd::kPrintLog, L"打印日志(&L)", L"查看打印日志并重新打印", K::kNormal, Frame(&FrameActions::ShowPrintLog)),
    OfFrame(cmd::kDataSources, L"数据源配置(&S)", L"配置数据源", K::kNormal, Frame(&FrameActions::ShowDataSources)),
    OfFrame(cmd::kDataSets, L"数据集配置(&C)", L"配置数据集", K::kNormal, Frame(&FrameActions::ShowDataSets),
            r::DataSetWindow),
    OfFrame(cmd::kPrintSettings, L"打印设置(&P)...", L"选择目标端口或打印机", K::kNormal,
            Frame(&FrameActions::ShowPrintSettings)),
    // Insert.
    Insert(cmd::kInsertText, L"单行文本(&T)", L"在标签上插入单行文本", korvex::kTypeSingleLineText),
    Insert(cmd::kInsertMultiline, L"多行文本(&M)", L"在标签上插入多行文本", korvex::kTypeMultiLineText),
    Insert(cmd::kInsertBarcode, L"一维条码(&B)", L"在标签上插入一维条码", korvex::kTypeBarcode),
    Insert(cmd::kInsertBarcode2D, L"二维码(&Q)", L"在标签上插入二维码", korvex::kTypeBarcode2D),
    Insert(cmd::kInsertTable, L"表格(&G)", L"在标签上插入表格", korvex::kTypeTable),
    Insert(cmd::kInsertImage, L"图片(&I)...", L"在标签上插入图片", korvex::kTypeImage),
    Insert(cmd::kInsertLine, L"直线(&L)", L"在标签上插入直线", korvex::kTypeLine),
    Insert(cmd::kInsertBox, L"矩形(&R)\tCtrl+Shift+R", L"在标签上插入矩形", korvex::kTypeBox),
    Insert(cmd::kInsertEllipse, L"椭圆(&E)", L"在标签上插入椭圆", korvex::kTypeEllipse),
    Insert(cmd::kInsertDiamond, L"菱形(&D)", L"在标签上插入菱形", korvex::kTypeDiamond),
    OfFrame(cmd::kAbout, L"关于 栎印通(&A)...", L"显示程序信息", K::kNormal, Frame(&FrameActions::ShowAbout)),
    OfFrame(cmd::kOnlineHelp, L"在线帮助", L"打开用户指南或在线帮助页面", K::kNormal,
            Frame(&FrameActions::ShowOnlineHelp)),
});

// Each item pairs a command id with a picture number. {0, 0} is a separator, and picture 0 on a
// real id (font name, font size, pen width and style, all kBox rows) means no picture. The order
// must stay main, font, object, align, which is what Toolbars() promises, and each viewId matches
// a WindowToggle row.
const std::vector<ToolbarInfo> kToolbars = {
    {cmd::kToolbarMain,
     L"主工具栏",
     ToolbarSide::kTop,
     {{cmd::kNew, 313},
      {cmd::kOpen, 314},
      {cmd::kSave, 320},
      {0, 0},
      {cmd::kPrint, 316},
      {cmd::kPrintSample, 315},
      {0, 0},
      {cmd::kRulers, 319},
      {cmd::kGrid, 326},
      {0, 0},
      {cmd::kCut, 480},
      {cmd::kCopy, 481},
      {cmd::kPaste, 482},
      {cmd::kUndo, 322},
      {cmd::kRedo, 317},
      {0, 0},
      {cmd::kZoomIn, 324},
      {cmd::kZoomOut, 325},
      {cmd::kActualSize, 323},
      {cmd::kFormatPainter, 311},
      {0, 0},
      {cmd::kSettings, 321},
      {cmd::kAbout, 312}}},
    {cmd::kToolbarFont,
     L"字体工具栏",
     ToolbarSide::kTop,
     {{cmd::kFontName, 0},
      {cmd::kFontSize, 0},
      {cmd::kBold, 453},
      {cmd::kItalic, 454},
      {cmd::kUnderline, 455},
      {cmd::kInverse, 456},
      {cmd::kFontColour, 457},
      {cmd::kBackColour, 458},
      {0, 0},
      {cmd::kHAlignLeft, 460},
      {cmd::kHAlignCenter, 461},
      {cmd::kHAlignRight, 462},
      {cmd::kVAlignTop, 463},
      {cmd::kVAlignMiddle, 464},
      {cmd::kVAlignBottom, 465},
      {0, 0},
      {cmd::kLineColour, 468},
      {cmd::kFillColour, 469},
      {cmd::kPenWidth, 0},
      {cmd::kPenStyle, 0}}},
    {cmd::kToolbarObject,
     L"对象工具栏",
     ToolbarSide::kLeft,
     {{cmd::kToolSelect, 442},
      {cmd::kToolLine, 446},
      {cmd::kToolBox, 448},
      {cmd::kToolEllipse, 444},
      {cmd::kToolDiamond, 443},
      {cmd::kToolTable, 449},
      {cmd::kToolText, 450},
      {cmd::kToolImage, 445},
      {cmd::kToolBarcode, 441},
      {cmd::kToolBarcode2D, 447}}},
    {cmd::kToolbarAlign,
     L"对齐工具栏",
     ToolbarSide::kRight,
     {{cmd::kAlignTop, 437},
      {cmd::kAlignMiddle, 435},
      {cmd::kAlignBottom, 432},
      {cmd::kAlignLeft, 434},
      {cmd::kAlignCenter, 433},
      {cmd::kAlignRight, 436},
      {0, 0},
      {cmd::kSameWidth, 487},
      {cmd::kSameHeight, 488},
      {cmd::kSpaceHorizontal, 489},
      {cmd::kSpaceVertical, 490},
      {cmd::kCenterHorizontal, 491},
      {cmd::kCenterVertical, 492},
      {0, 0},
      {cmd::kRotateRight1, 476},
      {cmd::kRotateRight90, 477},
      {cmd::kRotateLeft1, 478},
      {cmd::kRotateLeft90, 479}}},
};

// Holds ids only: a tab's menu entries get their state from UpdateCommand like any menu item, so
// kCloseLeft is disabled on the first tab through TabGroupApplies.
const std::vector<int> kTabMenu = {cmd::kSaveFile,    cmd::kClose,     cmd::kCloseAll,
                                   cmd::kCloseOthers, cmd::kCloseLeft, cmd::kCloseRight};

// Built once from AppLooks() in that function's order. The submenu lists only the offered looks,
// while kCommands has a row for every id in the look range.
const std::vector<int> kLookMenu = [] {
    std::vector<int> ids;
    for (const AppLook& look : AppLooks()) ids.push_back(look.id);
    return ids;
}();

// The drop-down reached through kToolText's ShowTextToolMenu. Both entries are kNormal rows that
// set the tool, which then marks kToolText through TextToolChosen.
const std::vector<int> kTextToolMenu = {cmd::kToolSingleLine, cmd::kToolMultiLine};

// kSeparator, which is 0, splits the clipboard commands from the stacking-order commands.
const std::vector<int> kViewMenu = {cmd::kCut,  cmd::kCopy,       cmd::kPaste,       cmd::kDelete,
                                    kSeparator, cmd::kSendToBack, cmd::kBringToFront};

} // namespace

const CommandInfo* FindCommand(int id) {
    // Linear search that stops at the first row with the id, so a duplicate id would hide any
    // later row. The result points into the static table.
    auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it != kCommands.end() ? &*it : nullptr;
}

// The rows in table order: the written rows first, then the looks.
const std::vector<CommandInfo>& AllCommands() { return kCommands; }

// Collects every row that is not kDropped and whose CommandRun is empty. Dropped rows are excluded
// because they are meant to have no run.
std::vector<int> CommandsWithoutHandler() {
    std::vector<int> missing;
    for (const CommandInfo& c : kCommands)
        if (c.handler != CommandHandler::kDropped && !c.run) missing.push_back(c.id);
    return missing;
}
// The remaining accessors return references to the static tables, so callers may keep them.
const std::vector<ToolbarInfo>& Toolbars() { return kToolbars; }
const std::vector<int>& TabMenu() { return kTabMenu; }
const std::vector<int>& TextToolMenu() { return kTextToolMenu; }
const std::vector<int>& LookMenu() { return kLookMenu; }
const std::vector<int>& ViewMenu() { return kViewMenu; }

// The view, data and help lists are shared by both bars. The negative marks kUserToolbarItems,
// kLookSubmenu and kWindowListItems stand for generated entries, not commands, so they must never
// be passed to FindCommand.
std::vector<MenuInfo> MenuBar(bool documentOpen) {
    const std::vector<int> view = {cmd::kToolbarMain,    cmd::kToolbarFont,   cmd::kToolbarObject,  cmd::kToolbarAlign,
                                   kUserToolbarItems,    cmd::kCustomise,     kSeparator,           cmd::kPaneLabels,
                                   cmd::kPaneIcons,      cmd::kPaneDataItems, cmd::kPaneProperties, kSeparator,
                                   cmd::kStatusBar,      kSeparator,          kLookSubmenu};
    const std::vector<int> data = {cmd::kDataSources, cmd::kDataSets, kSeparator, cmd::kPrintSettings, cmd::kPrintLog};
    const std::vector<int> help = {cmd::kAbout, cmd::kOnlineHelp};
    // Without a label the bar has only four menus, and its file menu drops the commands that act
    // on an open label.
    if (!documentOpen)
        return {{L"文件(&F)", {cmd::kNew, cmd::kOpen, kSeparator, cmd::kExit}},
                {L"视图(&V)", view},
                {L"数据(&D)", data},
                {L"帮助(&H)", help}};
    // With a label the edit, insert and window menus are added. The window menu ends with
    // kWindowListItems, whose entries are answered by UpdateCommand under kWindowFirst + i.
    return {
        {L"文件(&F)",
         {cmd::kNew, cmd::kOpen, cmd::kClose, cmd::kSaveFile, cmd::kSaveAs, kSeparator, cmd::kPrint, cmd::kPrintSample,
          kSeparator, cmd::kExit}},
        {L"编辑(&E)",
         {cmd::kUndo, cmd::kRedo, kSeparator, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete, kSeparator,
          cmd::kSelectAll, kSeparator, cmd::kSendToBack, cmd::kBringToFront}},
        {L"插入(&I)",
         {cmd::kInsertText, cmd::kInsertMultiline, cmd::kInsertBarcode, cmd::kInsertBarcode2D, cmd::kInsertTable,
          cmd::kInsertImage, kSeparator, cmd::kInsertLine, cmd::kInsertBox, cmd::kInsertEllipse, cmd::kInsertDiamond}},
        {L"视图(&V)", view},
        {L"数据(&D)", data},
        {L"窗口(&W)", {cmd::kNewWindow, cmd::kWindowList, kSeparator, kWindowListItems}},
        {L"帮助(&H)", help}};
}

} // namespace app
