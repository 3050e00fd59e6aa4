/*
 * Declares the print target dialog and the two panels it holds in its notebook. Each panel is
 * built with the same selector and current target, fills its wxListCtrl from a printsetup row
 * list, and hands its choice back through Save(chosen). The dialog owns the notebook and keeps a
 * pointer to each page. Its AcceptForm override is the OK path that produces target_.
 */
#pragma once
// CPrintSetting: "打印设置-请选择一个目标端口或打印机", a notebook with the printer page
// (the print system's destinations) and the port page (preset and added ports). OK saves
// the page on top; the caller reads Target() after wxID_OK.

#include <wx/panel.h>

#include <string>
#include <vector>

#include "designer/dialogs/views/DialogBase.h"
#include "designer/printing/setup/PortSettings.h"

class wxCheckBox;
class wxFrame;
class wxListCtrl;
class wxNotebook;

class CPrintSettingDevice;
class CPrintSettingPort;

class CPrintSetting : public dialogs::DialogBase {
public:
    explicit CPrintSetting(const std::wstring& currentTarget, wxWindow* parent = nullptr);
    const std::wstring& Target() const { return target_; }
    CPrintSettingPort* PortPage() const { return portPage_; }

private:
    // The OK path of DialogBase; it sets target_, which Target() then returns.
    bool AcceptForm() override;
    std::wstring target_;
    wxNotebook* tabs_ = nullptr;
    CPrintSettingDevice* printerPage_ = nullptr;
    CPrintSettingPort* portPage_ = nullptr;
};


class CPrintSettingDevice : public wxPanel {
public:
    CPrintSettingDevice(wxWindow* parent, int selector, const std::wstring& currentTarget);
    void FillPrinterList();
    // Writes the name of the chosen printer into chosen.
    bool Save(std::wstring& chosen);

private:
    int selector_;
    std::wstring current_;
    printsetup::PrinterList rows_;
    wxListCtrl* list_ = nullptr;
    wxCheckBox* autoAdaptive_ = nullptr;
    wxCheckBox* singleColor_ = nullptr;
};

class CPrintSettingPort : public wxPanel {
public:
    CPrintSettingPort(wxWindow* parent, int selector, const std::wstring& currentTarget);
    void FillPortList();
    bool Save(std::wstring& chosen);
    // Public so a caller or test can read and select rows while the dialog runs.
    wxListCtrl* List() const { return list_; }

private:
    void OnAdd();
    void OnDelete();
    void OnConfigure();
    const printsetup::PortRow* SelectedRow() const;
    // Selects the row with this name, as happens for a newly added port before OK.
    void Select(const std::wstring& name);

    int selector_;
    std::wstring current_;
    printsetup::PortList rows_;
    wxListCtrl* list_ = nullptr;
};
