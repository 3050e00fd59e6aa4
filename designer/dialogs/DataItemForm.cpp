/*
 * Builds the picker's list in an order that needs no locale and finds the first entry the
 * preselection begins with. On OK it takes the selected entry or shows a message. The constructor
 * sorts a copy of the names, and Accept indexes that same copy.
 */
#include "designer/dialogs/DataItemForm.h"

#include <algorithm>

#include "base/TextCase.h"

namespace dialogs {

const wchar_t kPickAnItem[] = L"请选择一个设备！";

namespace {

// Only A to Z are folded. Other letters, such as 'Ä', keep their own code point and sort after all
// ASCII.
wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

bool BeginsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && korvex::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

bool DataItemBefore(std::wstring_view a, std::wstring_view b) {
    auto folded = [](wchar_t x, wchar_t y) { return FoldAscii(x) < FoldAscii(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
    // Names equal once folded, such as "Name" and "name", fall back to plain code points, so 'N'
    // (0x4E) puts "Name" before "name" (0x6E).
    return a < b;
}

DataItemForm::DataItemForm(const std::vector<std::wstring>* names, std::wstring preselection)
    : result_(std::move(preselection)) {
    if (names == nullptr || names->empty()) return;
    entries_ = *names;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const std::wstring& a, const std::wstring& b) { return DataItemBefore(a, b); });
    // An empty preselection would begin every entry, so it selects none.
    if (result_.empty()) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (BeginsWithNoCase(entries_[i], result_)) {
            initialSelection_ = static_cast<int>(i);
            break;
        }
    }
}

bool DataItemForm::Accept(int selection, Feedback& feedback) {
    // This catches -1 for no selection and any index past the end, which is every index when the
    // list is empty. result_ then keeps the preselection.
    if (selection < 0 || selection >= static_cast<int>(entries_.size())) {
        ShowMessage(feedback, kPickAnItem);
        return false;
    }
    result_ = entries_[selection];
    return true;
}

} // namespace dialogs
