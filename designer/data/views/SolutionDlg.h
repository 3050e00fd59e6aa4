#pragma once
// The condition-filter windows: CButtonListCtrl (a report list edited in place, with "..."
// button cells that open the set editor), CArrayEditDlg ("集合 - 一行代表一个元素") and
// CSolutionDlg ("条件过滤"). The logic is SolutionForm's and ButtonListLogic's.

#include <wx/dialog.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/data/ButtonListLogic.h"
#include "designer/data/SolutionForm.h"
#include "designer/dialogs/views/CellEditList.h"

class wxButton;
class wxChoice;
class wxFrame;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

namespace filter {

enum SolutionControlId {
    kDialogSolution = 15031,
    kDialogArrayEdit = 15034,
    kIdArrayEdit = 15094,
    kIdLeftParenthesis = 15077,
    kIdRightParenthesis = 15078,
    kIdConnector = 15079,
    kIdValue = 15080,
    kIdCompare = 15081,
    kIdField = 15082,
    kIdAddCondition = 15083,
    kIdDeleteCondition = 15084,
    kIdClearConditions = 15085,
    kIdCurrentScheme = 15086,
    kIdSchemeList = 15087,
    kIdConditionList = 15088,
    kIdSaveScheme = 15089,
    kIdDeleteScheme = 15090,
    kIdSchemeView = 15092,
    kIdSetValue = 15095,
    kIdEditSet = 14136,
    kIdSchemeIcons = 20000,
    kIdSchemeReport = 20001,
};

class CButtonListCtrl : public dialogs::CellEditListBase {
public:
    CButtonListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);

    void AddReadOnlyColumn(int column) { columns_.AddReadOnlyColumn(column); }
    bool IsReadOnlyColumn(int column) const { return columns_.IsReadOnlyColumn(column); }
    void AddButtonCell(int row, int column) { cells_.Add(row, column); }
    bool IsButtonCell(int row, int column) const { return cells_.Has(row, column); }
    void ClearButtonCells() { cells_.Clear(); }
    // Deletes the row; the button cells below move up with their rows.
    void DeleteRow(long row);

    // The editor that is open, if any (for tests).
    wxWindow* OpenEditor() const;

protected:
    void OnCellClick(long row, int column, const wxMouseEvent& event) override;

private:
    wxRect CellRect(long row, int column);

    dialogs::CellColumns columns_;
    ButtonCells cells_;
};

class CArrayEditDlg : public wxDialog {
public:
    // The parent is not used: the dialog has no owner window.
    explicit CArrayEditDlg(wxWindow* parent = nullptr);
    // Set before ShowModal; after wxID_OK the one-line JSON array of the edit's lines.
    std::wstring m_strText;
    int ShowModal() override;

private:
    wxTextCtrl* edit_ = nullptr;
};

// The name prompt and the set editor as windows.
class WxSolutionPrompts final : public SolutionPrompts {
public:
    explicit WxSolutionPrompts(wxWindow* parent) : parent_(parent) {}
    bool AskSchemeName(const std::vector<std::wstring>& namesInUse, std::wstring& name) override;
    bool EditSet(std::wstring& text) override;

private:
    wxWindow* parent_;
};

class CSolutionDlg : public wxDialog {
public:
    // The parent is not used. Folders default to the data root's "DataSet" and "DataSource".
    CSolutionDlg(const std::wstring& solutionPath, wxWindow* parent = nullptr, std::filesystem::path dataSetFolder = {},
                 std::filesystem::path dataSourceFolder = {});

    // The print data, set when the dialog ends with wxID_OK.
    std::string m_strResult;

    int ShowModal() override;
    SolutionForm& Form() { return *form_; }
    CButtonListCtrl* Conditions() const { return conditions_; }
    wxListCtrl* Schemes() const { return schemes_; }
    // "图标" (true) or "列表".
    void ShowSchemeIcons(bool icons);

private:
    void ReadInputs();
    void ShowInputs();
    void ShowValueMode();
    void ShowConditions();
    void ShowSchemes();

    WxSolutionPrompts prompts_;
    std::unique_ptr<SolutionForm> form_;
    wxChoice* left_ = nullptr;
    wxChoice* field_ = nullptr;
    wxChoice* compare_ = nullptr;
    wxChoice* right_ = nullptr;
    wxChoice* connector_ = nullptr;
    wxTextCtrl* value_ = nullptr;
    wxTextCtrl* setValue_ = nullptr;
    wxButton* editSet_ = nullptr;
    wxStaticText* current_ = nullptr;
    wxListCtrl* schemes_ = nullptr;
    wxButton* view_ = nullptr;
    CButtonListCtrl* conditions_ = nullptr;
};


} // namespace filter
