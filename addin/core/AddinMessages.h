/*
 * Holds every user-visible text as a wide-string constant: the commands' messages first, then
 * those of the print settings dialog. The two cell-unreadable parts go around a CellName result,
 * so for B2 the message is kCellUnreadable, "B2", kCellUnreadableEnd.
 */
#pragma once
// The texts the add-in shows the user.

namespace addin::message {

inline constexpr const wchar_t* kSetLabelFirst = L"请先设置标签！";
inline constexpr const wchar_t* kSelectWorksheet = L"请选择一个Worksheet！";
inline constexpr const wchar_t* kSelectRow = L"请选择一行记录！";
inline constexpr const wchar_t* kHeaderRow = L"不能打印表头！";
inline constexpr const wchar_t* kNoColumnNames = L"列名不能为空！";
inline constexpr const wchar_t* kRowEmpty = L"所选行数据为空！";
inline constexpr const wchar_t* kPageEmpty = L"本页无打印数据！";
inline constexpr const wchar_t* kProgramMissing = L"设计器程序不存在！";
inline constexpr const wchar_t* kNoTempFolder = L"获取临时文件夹路径失败！";
inline constexpr const wchar_t* kNoTempFile = L"获取临时文件名失败！";
inline constexpr const wchar_t* kWriteFailed = L"创建打印数据文件失败！";
inline constexpr const wchar_t* kStartFailed = L"启动设计器程序失败！";
// Followed by the cell's name, then kCellUnreadableEnd.
inline constexpr const wchar_t* kCellUnreadable = L"单元格 ";
inline constexpr const wchar_t* kCellUnreadableEnd = L" 的值无法读取！";
inline constexpr const wchar_t* kSettingsStartFailed = L"启动打印设置程序失败！";

// The print settings dialog.
inline constexpr const wchar_t* kSelectLeaf = L"请选择叶子节点！";
inline constexpr const wchar_t* kSelectLabel = L"请选择一个标签！";
inline constexpr const wchar_t* kLabelDamaged = L"标签文件已损坏！";
inline constexpr const wchar_t* kLabelIncompatible = L"标签版本不兼容！";
inline constexpr const wchar_t* kNamesBadFormat = L"数据源格式不正确！";
inline constexpr const wchar_t* kReadFailed = L"读取失败";
// LabelPathDisplay's result when no label is saved.
inline constexpr const wchar_t* kNotSet = L"未设置";
// The display name of the label tree's root, and what LabelPathDisplay puts in place of the label
// root's path.
inline constexpr const wchar_t* kMyLabels = L"我的标签";

} // namespace addin::message
