#pragma once
// The printer catalogue: categories with their printer models, read from the catalogue
// document (the built-in one or a web-service reply), and the category tree built from
// the parent links. Messages go through the dialogs' feedback hook.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace korvex {

// An owning array of elements; clearing deletes them.
template <typename T>
class AutoArray {
public:
    void Add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](size_t i) const { return *items_[i]; }

private:
    std::vector<std::unique_ptr<T>> items_;
};

struct PrinterInfo {
    std::wstring FID;
    std::wstring FModel;
    std::wstring FClass;
    std::wstring FDPI;
    std::wstring FLanguage;
    std::wstring FInterface;
    std::wstring FPrice;
    std::wstring FDetail;
};

struct PrinterClass {
    std::wstring FID;
    std::wstring FName;
    std::wstring FParentID;
    AutoArray<PrinterInfo> printers;
};

using Catalogue = AutoArray<PrinterClass>;

// The built-in catalogue document: resource 14000 of type "JSON".
constexpr uint32_t kCatalogueResourceId = 14000;

// Messages of the catalogue dialogs.
extern const wchar_t kCatalogueNotJson[];        // "JSON格式不正确！"
extern const wchar_t kCatalogueLoadFailed[];     // "获取打印机列表失败！"
extern const wchar_t kCatalogueParseError[];     // "JSON解析异常！"
extern const wchar_t kCategoriesNotJson[];       // "JSON解析出错！"
extern const wchar_t kPrinterListNetworkError[]; // "加载打印机列表失败：网络异常！"
extern const wchar_t kReportNetworkError[];      // "上报打印机失败：网络异常！"
extern const wchar_t kReportSucceeded[];         // "上报成功，请等待管理员审核，感谢您对我们的支持！"
extern const wchar_t kReportFailed[];            // "上报失败！"

// Reads a catalogue document into catalogue (emptied first). False with a message for a
// text that is not a catalogue ("JSON格式不正确！", nothing loaded) or breaks off while
// being read ("JSON解析异常！", what was read before stays). A "ret" other than 0 shows
// "msg" (or "获取打印机列表失败！") and the categories are still read.
bool ParseCatalogue(const char* bytes, size_t length, Catalogue& catalogue, dialogs::Feedback& feedback);

// The same for a category reply: categories only, and "JSON解析出错！" for a text that is
// not a catalogue.
bool ParseCategories(const char* bytes, size_t length, Catalogue& catalogue, dialogs::Feedback& feedback);

// The reply to a model report: its message box.
void ShowReportReply(const std::vector<char>& bytes, dialogs::Feedback& feedback);

// One item of the category tree: the category and the index of its parent item in the
// same list (-1 for a top-level item). The list is in insertion order: every parent
// comes before its children, and siblings in catalogue order.
struct CategoryPlacement {
    PrinterClass* category = nullptr;
    int parent = -1;
};

// Places every category reachable from the parent FID "0" (exact comparison); each
// category is placed at most once, so a loop in the parent links ends.
std::vector<CategoryPlacement> PlaceCategories(const Catalogue& catalogue);

// The built-in catalogue's bytes (empty when the resource is missing).
std::vector<char> BuiltInCatalogue();

} // namespace korvex
