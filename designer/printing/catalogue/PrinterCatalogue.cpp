/*
 * Reads the catalogue service's JSON replies into an owning list of categories and their printer
 * models, shows the reply's message through the feedback hook, and lays the categories out as a
 * tree. ParseCatalogue and ParseCategories share one path. ParseDocument checks that the text is
 * an object with "ret", RetIsZero decides whether the service's message is shown, and
 * ReadCategories fills the catalogue member by member. A wrongly typed member throws, and Parse
 * turns that into kCatalogueParseError. PlaceCategories returns pointers into a filled catalogue,
 * so they hold only while that catalogue is neither cleared nor destroyed.
 */
#include "designer/printing/catalogue/PrinterCatalogue.h"

#include <json/value.h>

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/resources/ResourceTable.h"

namespace korvex {

const wchar_t kCatalogueNotJson[] = L"JSON格式不正确！";
const wchar_t kCatalogueLoadFailed[] = L"获取打印机列表失败！";
const wchar_t kCatalogueParseError[] = L"JSON解析异常！";
const wchar_t kCategoriesNotJson[] = L"JSON解析出错！";
const wchar_t kPrinterListNetworkError[] = L"加载打印机列表失败：网络异常！";
const wchar_t kReportNetworkError[] = L"上报打印机失败：网络异常！";
const wchar_t kReportSucceeded[] = L"上报成功，请等待管理员审核，感谢您对我们的支持！";
const wchar_t kReportFailed[] = L"上报失败！";

namespace {

using dialogs::Feedback;
using dialogs::ShowMessage;

// Parses text into root; false when it is not JSON or the root is neither null nor an
// object or has no "ret".
bool ParseDocument(const char* bytes, size_t length, Json::Value& root) {
    // A null pointer or a text the JSON reader refuses, such as one nested past its limit, fails
    // here before the root is looked at.
    if (bytes == nullptr || !labelfile::ReadJson(std::string_view(bytes, length), root)) return false;
    // The text "null" passes this check but then fails the "ret" test, so it is refused like an
    // array root.
    if (!root.isNull() && !root.isObject()) return false;
    return root.isMember("ret");
}

bool RetIsZero(const Json::Value& root) {
    const Json::Value& ret = root["ret"];
    // An integer 0; 0.0 is a real, and isDouble() holds for every number here.
    return (ret.type() == Json::intValue || ret.type() == Json::uintValue) && ret.asInt64() == 0;
}

// The service's "msg" when it is a string, else the fallback.
std::wstring MessageOf(const Json::Value& root, const wchar_t* fallback) {
    const Json::Value& msg = root["msg"];
    // A msg of 5 is not a string, so the fallback is shown instead.
    return msg.isString() ? Utf8ToWide(msg.asString()) : std::wstring(fallback);
}

// A text member: a JSON string, or empty when missing or null; any other type breaks the
// parse off.
std::wstring TextMember(const Json::Value& object, const char* name) {
    const Json::Value& v = object[name];
    if (v.isNull()) return {};
    if (!v.isString()) throw std::runtime_error("text member of another type");
    return Utf8ToWide(v.asString());
}

std::wstring DpiMember(const Json::Value& object) {
    const Json::Value& v = object["FDPI"];
    // A missing FDPI reads as null and a quoted "203" is a string, so both throw. A real such as
    // 300.0 is cut to an int and gives L"300".
    if (!v.isNumeric() || v.isBool()) throw std::runtime_error("FDPI is not a number");
    return std::to_wstring(v.asInt());
}

void ReadCategories(const Json::Value& root, Catalogue& catalogue, bool withPrinters) {
    // A reply without "data" is a successful, empty read.
    if (!root.isMember("data")) return;
    for (const Json::Value& element : root["data"]) {
        auto category = std::make_unique<PrinterClass>();
        category->FID = TextMember(element, "FID");
        category->FName = TextMember(element, "FName");
        category->FParentID = TextMember(element, "FParentID");
        // The reference is taken before ownership moves into the catalogue. The object itself does
        // not move, so printers can still be added to it.
        PrinterClass& added = *category;
        catalogue.Add(std::move(category));
        // A category reply never looks at Printers, so a bad FDPI there causes no error.
        if (!withPrinters) continue;
        for (const Json::Value& item : element["Printers"]) {
            auto printer = std::make_unique<PrinterInfo>();
            printer->FID = TextMember(item, "FID");
            printer->FModel = TextMember(item, "FModel");
            printer->FDPI = DpiMember(item);
            printer->FLanguage = TextMember(item, "FLanguage");
            printer->FInterface = TextMember(item, "FInterface");
            added.printers.Add(std::move(printer));
        }
    }
}

bool Parse(const char* bytes, size_t length, Catalogue& catalogue, Feedback& feedback, bool withPrinters,
           const wchar_t* notJson) {
    try {
        // Cleared first, so a refused text leaves an empty catalogue, while an exception leaves
        // the categories added before it.
        catalogue.Clear();
        Json::Value root;
        if (!ParseDocument(bytes, length, root)) {
            ShowMessage(feedback, notJson);
            return false;
        }
        // A nonzero ret only shows a message; the categories are still read and the result stays
        // true. A quoted "0" is not an integer, so it counts as nonzero.
        if (!RetIsZero(root)) ShowMessage(feedback, MessageOf(root, kCatalogueLoadFailed));
        ReadCategories(root, catalogue, withPrinters);
        return true;
    } catch (const std::exception&) {
        ShowMessage(feedback, kCatalogueParseError);
        return false;
    }
}

} // namespace

bool ParseCatalogue(const char* bytes, size_t length, Catalogue& catalogue, Feedback& feedback) {
    return Parse(bytes, length, catalogue, feedback, true, kCatalogueNotJson);
}

bool ParseCategories(const char* bytes, size_t length, Catalogue& catalogue, Feedback& feedback) {
    return Parse(bytes, length, catalogue, feedback, false, kCategoriesNotJson);
}

void ShowReportReply(const std::vector<char>& bytes, Feedback& feedback) {
    try {
        Json::Value root;
        if (!ParseDocument(bytes.data(), bytes.size(), root)) {
            ShowMessage(feedback, kCategoriesNotJson);
            return;
        }
        ShowMessage(feedback, RetIsZero(root) ? std::wstring(kReportSucceeded) : MessageOf(root, kReportFailed));
    } catch (const std::exception&) {
        ShowMessage(feedback, kCatalogueNotJson);
    }
}

std::vector<CategoryPlacement> PlaceCategories(const Catalogue& catalogue) {
    // Maps each parent FID to its children's catalogue indices, kept in catalogue order.
    std::unordered_map<std::wstring, std::vector<size_t>> children;
    for (size_t i = 0; i < catalogue.size(); ++i) children[catalogue[i].FParentID].push_back(i);

    std::vector<CategoryPlacement> placed;
    std::vector<bool> visited(catalogue.size(), false);
    // Depth first without recursion, so a deep chain cannot exhaust the stack.
    struct Pending {
        size_t index;
        int parent;
    };
    std::vector<Pending> stack;
    auto pushChildren = [&](const std::wstring& fid, int parent) {
        auto found = children.find(fid);
        if (found == children.end()) return;
        // Pushed in reverse so the first child is popped first, which keeps siblings in catalogue
        // order.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) stack.push_back({*it, parent});
    };
    // Only categories whose parent is "0" start the walk; a category not reachable from them, such
    // as one that is its own parent, is left out.
    pushChildren(L"0", -1);
    while (!stack.empty()) {
        Pending next = stack.back();
        stack.pop_back();
        // A category reached again, through a loop or a second parent, is skipped. Example: z has
        // FID "0" and parent "0", and c has parent "0". z is placed first and pushes c under item
        // 0, so c is placed there and its top-level entry is skipped later.
        if (visited[next.index]) continue;
        visited[next.index] = true;
        placed.push_back({&catalogue[next.index], next.parent});
        // The parent is this item's position in placed, not its catalogue index.
        pushChildren(catalogue[next.index].FID, int(placed.size()) - 1);
    }
    return placed;
}

std::vector<char> BuiltInCatalogue() {
    const ResourceEntry* entry = FindResource("JSON", kCatalogueResourceId);
    // A missing resource gives an empty vector.
    if (entry == nullptr) return {};
    return std::vector<char>(entry->data, entry->data + entry->size);
}

} // namespace korvex
