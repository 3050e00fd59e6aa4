#pragma once
// The form of the data-item picker CDataItemDlg: the open label's data-item names in a
// fixed order, the entry a preselection text selects, and the chosen name on OK.

#include <string>
#include <string_view>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace dialogs {

extern const wchar_t kPickAnItem[]; // "请选择一个设备！"

// The list's order: ASCII letters folded to lower case, then by code point, so the order
// does not hang on a locale. Names that occur twice are listed twice.
bool DataItemBefore(std::wstring_view a, std::wstring_view b);

class DataItemForm {
public:
    // names is borrowed and only read while the picker runs; null counts as empty.
    DataItemForm(const std::vector<std::wstring>* names, std::wstring preselection);

    // The entries in list order.
    const std::vector<std::wstring>& Entries() const { return entries_; }
    // The entry selected on opening: the first one that begins with the preselection,
    // letter case aside; -1 for none or an empty preselection.
    int InitialSelection() const { return initialSelection_; }

    // OK with the list's selection (-1 for none): without one a message box and false.
    bool Accept(int selection, Feedback& feedback);
    // The chosen name after an accepted OK; the preselection before.
    const std::wstring& Result() const { return result_; }

private:
    std::vector<std::wstring> entries_;
    int initialSelection_ = -1;
    std::wstring result_;
};

// The handler behind "选择(S)..." in every dialog that offers a data source: returns the
// picked name, or the current text unchanged when the picker was cancelled. The runner
// shows the picker modally and answers whether it ended with OK.
template <typename RunPicker>
std::wstring PickDataItem(const std::vector<std::wstring>* names, const std::wstring& currentText, RunPicker&& run) {
    DataItemForm form(names, currentText);
    return run(form) ? form.Result() : currentText;
}

} // namespace dialogs
