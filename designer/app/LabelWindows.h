#pragma once
// The open label windows, one per view of a label: their order, closing one of them, and
// the windows dialog without its window (the list, the selection, which buttons apply and
// what they do).

#include <cstddef>
#include <string>
#include <vector>

#include "designer/app/DocumentList.h"

namespace app {

// One label window: a view of an open label.
struct LabelWindow {
    CZVKLocalDoc* document = nullptr;
    LabelView* view = nullptr;
    friend bool operator==(const LabelWindow&, const LabelWindow&) = default;
};

// Every open label window: the labels in opening order, each with its views in the order
// they were opened.
std::vector<LabelWindow> OpenWindows(const DocumentList& docs);
// The active window (the active label's current view); none without a label.
LabelWindow ActiveWindow(const DocumentList& docs);

// What the frame does with its windows.
class LabelWindowHost {
public:
    virtual ~LabelWindowHost() = default;
    virtual void ActivateWindow(const LabelWindow& window) = 0;
    // The view goes; its label stays with its other views.
    virtual void RemoveView(const LabelWindow& window) = 0;
    // The label goes with all its views.
    virtual void RemoveDocument(CZVKLocalDoc* doc) = 0;
};

// Closes one window. A view among others goes at once; the last view of a label closes the
// label after its close rules: a changed label asks first, and a cancelled or failed save
// or a dismissed question keeps it open.
CloseCheck CloseLabelWindow(const LabelWindow& window, LabelWindowHost& host);

// Closes the labels in this order, each made the active window before its question. A
// label that stays open is passed over; a dismissed question stops there, and the labels
// after it stay open unasked.
void CloseLabels(const std::vector<CZVKLocalDoc*>& labels, LabelWindowHost& host);

class WindowsListModel {
public:
    // The active window starts selected.
    WindowsListModel(const DocumentList& docs, LabelWindowHost& host);

    const std::vector<LabelWindow>& Windows() const { return windows_; }
    // One row per window: its tab title, with " *" after the title of a changed label.
    std::vector<std::wstring> Rows() const;

    // The rows the user selected; rows beyond the list are dropped.
    void Select(const std::vector<size_t>& rows);
    const std::vector<size_t>& Selected() const { return selected_; }
    bool CanActivate() const { return selected_.size() == 1; }
    bool CanSave() const { return !selected_.empty(); }
    bool CanClose() const { return !selected_.empty(); }

    // Brings the one selected window forward; true when it did (the dialog's work is done).
    bool Activate();
    // Saves the label of each selected window, each label once, in list order.
    void Save();
    // Closes the selected windows in list order (CloseLabelWindow) until a question is
    // dismissed; those that stay open stay selected.
    void Close();

private:
    // Reads the open windows again; the selected ones that are still open stay selected.
    void Refresh();
    std::vector<LabelWindow> SelectedWindows() const;

    const DocumentList& docs_;
    LabelWindowHost& host_;
    std::vector<LabelWindow> windows_;
    std::vector<size_t> selected_;
};

} // namespace app
