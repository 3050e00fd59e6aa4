#pragma once
// The preview's status-line texts.

namespace korvex::preview_message {

inline constexpr const wchar_t* kLabelLoaded = L"载入标签文件成功！";
inline constexpr const wchar_t* kLabelLoadFailed = L"载入标签文件失败！";
inline constexpr const wchar_t* kDataBadFormat = L"打印数据格式不正确！";
inline constexpr const wchar_t* kDataEmpty = L"打印数据不能为空！";
inline constexpr const wchar_t* kDataLoadError = L"打印数据加载异常！";
inline constexpr const wchar_t* kDataLoaded = L"打印数据加载成功！";
inline constexpr const wchar_t* kNoTarget = L"请设置打印端口！";
inline constexpr const wchar_t* kNoLabelBytes = L"没有打印数据！";
inline constexpr const wchar_t* kUnknownTarget = L"打印端口不正确！";
inline constexpr const wchar_t* kPrintStarted = L"打印线程已启动";
inline constexpr const wchar_t* kPrintStopped = L"打印已停止！";
inline constexpr const wchar_t* kPagePrinted = L"打印成功！";
// printf-style: total labels (long long).
inline constexpr const wchar_t* kTotalFormat = L"总计：%lld 张标签";
inline constexpr const wchar_t* kTotalUnknown = L"总计：未知";
// printf-style: total, succeeded, failed (long long).
inline constexpr const wchar_t* kFinishedFormat = L"打印完成！总计：%lld 成功：%lld 失败：%lld";
// printf-style: printed labels whose log entries could not be written (long long). The
// second line of the status while a run goes on and after it.
inline constexpr const wchar_t* kLogMissingFormat = L"打印日志写入失败！未记录：%lld 张标签";

} // namespace korvex::preview_message
