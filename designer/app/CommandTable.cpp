#include "designer/app/CommandTable.h"

#include <algorithm>

#include "designer/app/CommandIds.h"

namespace app {
namespace {

using K = CommandKind;
using H = CommandHandler;

const std::vector<CommandInfo> kCommands = {
    // File and print.
    {cmd::kNew, L"新建(&N)\tCtrl+N", L"新建标签", K::kNormal, H::kFrame},
    {cmd::kOpen, L"打开(&O)...\tCtrl+O", L"打开现有标签", K::kNormal, H::kFrame},
    {cmd::kClose, L"关闭(&C)", L"关闭当前标签", K::kNormal, H::kFrame},
    {cmd::kSaveFile, L"保存(&S)\tCtrl+S", L"保存当前标签", K::kNormal, H::kDocument},
    {cmd::kSaveAs, L"另存为(&A)...", L"将当前标签另存为文件", K::kNormal, H::kFrame},
    {cmd::kExit, L"退出(&X)\tCtrl+Q", L"退出程序，提示保存标签", K::kNormal, H::kFrame},
    {cmd::kSave, L"保存", L"保存当前标签", K::kNormal, H::kDocument},
    {cmd::kImage, L"图片", L"图片", K::kNormal, H::kDropped},
    {cmd::kPrint, L"打印", L"打印当前标签", K::kNormal, H::kDocument},
    {cmd::kPrintSample, L"打样", L"打印一张样张", K::kNormal, H::kFrame},
    // Edit.
    {cmd::kUndo, L"撤消(&U)\tCtrl+Z", L"撤消上一步操作", K::kNormal, H::kDocument},
    {cmd::kRedo, L"重做(&Y)\tCtrl+Y", L"重做上一步撤消的操作", K::kNormal, H::kDocument},
    {cmd::kCut, L"剪切(&T)\tCtrl+X", L"剪切所选对象并放到剪贴板", K::kNormal, H::kDocument},
    {cmd::kCopy, L"复制(&C)\tCtrl+C", L"复制所选对象并放到剪贴板", K::kNormal, H::kDocument},
    {cmd::kPaste, L"粘贴(&P)\tCtrl+V", L"粘贴剪贴板中的对象", K::kNormal, H::kDocument},
    {cmd::kDelete, L"删除(&D)", L"删除所选对象", K::kNormal, H::kDocument},
    {cmd::kSelectAll, L"全选(&A)\tCtrl+A", L"选择全部对象", K::kNormal, H::kDocument},
    {cmd::kFormatPainter, L"格式刷", L"复制所选对象的格式", K::kCheck, H::kDocument},
    // View.
    {cmd::kRulers, L"标尺", L"显示或隐藏标尺", K::kCheck, H::kDocument},
    {cmd::kGrid, L"网格", L"显示或隐藏网格", K::kCheck, H::kDocument},
    {cmd::kZoomIn, L"放大", L"放大视图", K::kNormal, H::kDocument},
    {cmd::kZoomOut, L"缩小", L"缩小视图", K::kNormal, H::kDocument},
    {cmd::kActualSize, L"实际大小", L"按实际大小显示", K::kNormal, H::kDocument},
    {cmd::kSettings, L"设置", L"程序设置", K::kNormal, H::kFrame},
    {cmd::kStatusBar, L"状态栏(&S)", L"显示或隐藏状态栏", K::kCheck, H::kFrame},
    {cmd::kToolbarMain, L"主工具栏", L"显示或隐藏主工具栏", K::kCheck, H::kFrame},
    {cmd::kToolbarFont, L"字体工具栏", L"显示或隐藏字体工具栏", K::kCheck, H::kFrame},
    {cmd::kToolbarObject, L"对象工具栏", L"显示或隐藏对象工具栏", K::kCheck, H::kFrame},
    {cmd::kToolbarAlign, L"对齐工具栏", L"显示或隐藏对齐工具栏", K::kCheck, H::kFrame},
    {cmd::kPaneLabels, L"标签库", L"显示或隐藏我的标签和预置标签", K::kCheck, H::kFrame},
    {cmd::kPaneIcons, L"图标库", L"显示或隐藏我的图标和预置图标", K::kCheck, H::kFrame},
    {cmd::kPaneDataItems, L"数据件", L"显示或隐藏数据件", K::kCheck, H::kFrame},
    {cmd::kPaneProperties, L"属性", L"显示或隐藏属性", K::kCheck, H::kFrame},
    // Alignment, size and spacing.
    {cmd::kAlignTop, L"顶部对齐", L"顶部对齐", K::kNormal, H::kDocument},
    {cmd::kAlignMiddle, L"垂直居中对齐", L"垂直居中对齐", K::kNormal, H::kDocument},
    {cmd::kAlignBottom, L"底部对齐", L"底部对齐", K::kNormal, H::kDocument},
    {cmd::kAlignLeft, L"左对齐", L"左对齐", K::kNormal, H::kDocument},
    {cmd::kAlignCenter, L"对平居中对齐", L"水平居中对齐", K::kNormal, H::kDocument},
    {cmd::kAlignRight, L"右对齐", L"右对齐", K::kNormal, H::kDocument},
    {cmd::kSameWidth, L"宽度相等", L"使所选对象宽度相等", K::kNormal, H::kDocument},
    {cmd::kSameHeight, L"高度相等", L"使所选对象高度相等", K::kNormal, H::kDocument},
    {cmd::kSpaceHorizontal, L"水平间距相等", L"使所选对象水平间距相等", K::kNormal, H::kDocument},
    {cmd::kSpaceVertical, L"垂直间距相等", L"使所选对象垂直间距相等", K::kNormal, H::kDocument},
    {cmd::kCenterHorizontal, L"水平居中", L"在标签中水平居中", K::kNormal, H::kDocument},
    {cmd::kCenterVertical, L"垂直居中", L"在标签中垂直居中", K::kNormal, H::kDocument},
    // Rotation and order.
    {cmd::kRotateLeft1, L"逆时针旋转1°", L"逆时针旋转1°", K::kNormal, H::kDocument},
    {cmd::kRotateRight1, L"顺时针旋转1°", L"顺时针旋转1°", K::kNormal, H::kDocument},
    {cmd::kRotateLeft90, L"逆时针旋转90°", L"逆时针旋转90°", K::kNormal, H::kDocument},
    {cmd::kRotateRight90, L"顺时针旋转90°", L"顺时针旋转90°", K::kNormal, H::kDocument},
    {cmd::kSendToBack, L"置于底层(&B)", L"将所选对象置于底层", K::kNormal, H::kDocument},
    {cmd::kBringToFront, L"置于顶层(&F)", L"将所选对象置于顶层", K::kNormal, H::kDocument},
    // Drawing tools.
    {cmd::kToolSelect, L"选择工具", L"选择对象", K::kRadio, H::kDocument},
    {cmd::kToolLine, L"直线工具", L"画直线", K::kRadio, H::kDocument},
    {cmd::kToolImage, L"图片工具", L"插入图片", K::kRadio, H::kDocument},
    {cmd::kToolText, L"文本对象", L"插入单行或多行文本", K::kDropDown, H::kDocument},
    {cmd::kToolSingleLine, L"单行文本", L"插入单行文本", K::kNormal, H::kDocument},
    {cmd::kToolMultiLine, L"多行文本", L"插入多行文本", K::kNormal, H::kDocument},
    {cmd::kToolEllipse, L"椭圆工具", L"画椭圆", K::kRadio, H::kDocument},
    {cmd::kToolBox, L"矩形工具", L"画矩形", K::kRadio, H::kDocument},
    {cmd::kToolTable, L"表格工具", L"插入表格", K::kRadio, H::kDocument},
    {cmd::kToolBarcode2D, L"二维码工具", L"插入二维码", K::kRadio, H::kDocument},
    {cmd::kToolBarcode, L"一维码工具", L"插入一维条码", K::kRadio, H::kDocument},
    {cmd::kToolDiamond, L"菱形工具", L"画菱形", K::kRadio, H::kDocument},
    // Text formatting.
    {cmd::kFontName, L"字体", L"字体", K::kBox, H::kDocument},
    {cmd::kFontSize, L"字体大小", L"字体大小", K::kBox, H::kDocument},
    {cmd::kBold, L"粗体", L"粗体", K::kCheck, H::kDocument},
    {cmd::kItalic, L"斜体", L"斜体", K::kCheck, H::kDocument},
    {cmd::kUnderline, L"下划线", L"下划线", K::kCheck, H::kDocument},
    {cmd::kInverse, L"反色", L"反色", K::kCheck, H::kDocument},
    {cmd::kFontColour, L"字体颜色", L"字体颜色", K::kDropDown, H::kDocument},
    {cmd::kBackColour, L"背景颜色", L"背景颜色", K::kDropDown, H::kDocument},
    {cmd::kHAlignLeft, L"左对齐", L"文本左对齐", K::kRadio, H::kDocument},
    {cmd::kHAlignCenter, L"水平居中对齐", L"文本水平居中对齐", K::kRadio, H::kDocument},
    {cmd::kHAlignRight, L"右对齐", L"文本右对齐", K::kRadio, H::kDocument},
    {cmd::kVAlignTop, L"上对齐", L"文本上对齐", K::kRadio, H::kDocument},
    {cmd::kVAlignMiddle, L"垂直居中对齐", L"文本垂直居中对齐", K::kRadio, H::kDocument},
    {cmd::kVAlignBottom, L"下对齐", L"文本下对齐", K::kRadio, H::kDocument},
    // Line formatting.
    {cmd::kLineColour, L"线条颜色", L"线条颜色", K::kDropDown, H::kDocument},
    {cmd::kFillColour, L"填充颜色", L"填充颜色", K::kDropDown, H::kDocument},
    {cmd::kPenWidth, L"线条粗细", L"线条粗细", K::kBox, H::kDocument},
    {cmd::kPenStyle, L"线条样式", L"线条样式", K::kBox, H::kDocument},
    // Tabs and windows.
    {cmd::kCloseAll, L"关闭所有标签(&A)", L"关闭所有标签", K::kNormal, H::kFrame},
    {cmd::kCloseOthers, L"关闭其他标签(&O)", L"关闭其他标签", K::kNormal, H::kFrame},
    {cmd::kCloseLeft, L"关闭左侧标签(&L)", L"关闭左侧标签", K::kNormal, H::kFrame},
    {cmd::kCloseRight, L"关闭右侧标签(&R)", L"关闭右侧标签", K::kNormal, H::kFrame},
    // Data and help.
    {cmd::kPrintLog, L"打印日志(&L)", L"查看打印日志并重新打印", K::kNormal, H::kFrame},
    {cmd::kDataSources, L"数据源配置(&S)", L"配置数据源", K::kNormal, H::kFrame},
    {cmd::kDataSets, L"数据集配置(&C)", L"配置数据集", K::kNormal, H::kFrame},
    {cmd::kPrintSettings, L"打印设置(&P)...", L"选择目标端口或打印机", K::kNormal, H::kFrame},
    // Insert.
    {cmd::kInsertText, L"单行文本(&T)", L"在标签上插入单行文本", K::kNormal, H::kFrame},
    {cmd::kInsertMultiline, L"多行文本(&M)", L"在标签上插入多行文本", K::kNormal, H::kFrame},
    {cmd::kInsertBarcode, L"一维条码(&B)", L"在标签上插入一维条码", K::kNormal, H::kFrame},
    {cmd::kInsertBarcode2D, L"二维码(&Q)", L"在标签上插入二维码", K::kNormal, H::kFrame},
    {cmd::kInsertTable, L"表格(&G)", L"在标签上插入表格", K::kNormal, H::kFrame},
    {cmd::kInsertImage, L"图片(&I)...", L"在标签上插入图片", K::kNormal, H::kFrame},
    {cmd::kInsertLine, L"直线(&L)", L"在标签上插入直线", K::kNormal, H::kFrame},
    {cmd::kInsertBox, L"矩形(&R)\tCtrl+Shift+R", L"在标签上插入矩形", K::kNormal, H::kFrame},
    {cmd::kInsertEllipse, L"椭圆(&E)", L"在标签上插入椭圆", K::kNormal, H::kFrame},
    {cmd::kInsertDiamond, L"菱形(&D)", L"在标签上插入菱形", K::kNormal, H::kFrame},
    {cmd::kAbout, L"关于 栎印通(&A)...", L"显示程序信息", K::kNormal, H::kFrame},
    {cmd::kOnlineHelp, L"在线帮助", L"打开在线帮助页面", K::kNormal, H::kFrame},
};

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

const std::vector<int> kTabMenu = {cmd::kSaveFile,    cmd::kClose,     cmd::kCloseAll,
                                   cmd::kCloseOthers, cmd::kCloseLeft, cmd::kCloseRight};

const std::vector<int> kTextToolMenu = {cmd::kToolSingleLine, cmd::kToolMultiLine};

const std::vector<int> kViewMenu = {cmd::kCut,  cmd::kCopy,       cmd::kPaste,       cmd::kDelete,
                                    kSeparator, cmd::kSendToBack, cmd::kBringToFront};

} // namespace

const CommandInfo* FindCommand(int id) {
    auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it != kCommands.end() ? &*it : nullptr;
}

const std::vector<CommandInfo>& AllCommands() { return kCommands; }
const std::vector<ToolbarInfo>& Toolbars() { return kToolbars; }
const std::vector<int>& TabMenu() { return kTabMenu; }
const std::vector<int>& TextToolMenu() { return kTextToolMenu; }
const std::vector<int>& ViewMenu() { return kViewMenu; }

std::vector<MenuInfo> MenuBar(bool documentOpen) {
    const std::vector<int> view = {cmd::kToolbarMain,    cmd::kToolbarFont, cmd::kToolbarObject, cmd::kToolbarAlign,
                                   kSeparator,           cmd::kPaneLabels,  cmd::kPaneIcons,     cmd::kPaneDataItems,
                                   cmd::kPaneProperties, kSeparator,        cmd::kStatusBar};
    const std::vector<int> data = {cmd::kDataSources, cmd::kDataSets, kSeparator, cmd::kPrintSettings, cmd::kPrintLog};
    const std::vector<int> help = {cmd::kAbout, cmd::kOnlineHelp};
    if (!documentOpen)
        return {{L"文件(&F)", {cmd::kNew, cmd::kOpen, kSeparator, cmd::kExit}},
                {L"视图(&V)", view},
                {L"数据(&D)", data},
                {L"帮助(&H)", help}};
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
        {L"窗口(&W)", {kWindowListItems}},
        {L"帮助(&H)", help}};
}

} // namespace app
