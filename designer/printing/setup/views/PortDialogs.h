/*
 * Declares the port dialogs, each a DialogBase subclass that overrides AcceptForm, and
 * CIPAddressCtrl, the four-part address field used inside CSearchPrinter. Each editor keeps a
 * selector, a section name and a printsetup form that mirrors its controls. CSearchPrinter keeps a
 * NetworkSearch and a timer that drive its search, and exposes the section it created once it ends
 * with wxID_OK.
 */
#pragma once
// The dialogs the port page opens: the port-type chooser, the USB device list, the
// network search and the property dialogs of the four port kinds. Each takes the
// settings-file selector (the property dialogs also the section) and has written the file
// when it ends with wxID_OK.

#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/views/DialogBase.h"
#include "designer/printing/setup/NetworkSearch.h"
#include "designer/printing/setup/PortForms.h"

class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;
class wxThreadEvent;
class wxButton;

class CNewPortWizard : public dialogs::DialogBase {
public:
    explicit CNewPortWizard(int selector, wxWindow* parent = nullptr);
    // Meaningful only after the dialog has ended with wxID_OK; before that it holds the USB
    // default.
    printsetup::NewPortKind Choice() const { return choice_; }

private:
    bool AcceptForm() override;
    wxRadioButton* usb_ = nullptr;
    wxRadioButton* tcp_ = nullptr;
    printsetup::NewPortKind choice_ = printsetup::NewPortKind::Usb;
};

class CUSBWizard : public dialogs::DialogBase {
public:
    explicit CUSBWizard(int selector, wxWindow* parent = nullptr);

private:
    bool AcceptForm() override;
    void Fill();
    int selector_;
    wxListCtrl* list_ = nullptr;
    // One entry per list item in list order, replaced on each refresh.
    std::vector<printsetup::UsbDeviceRow> rows_;
};

// Four fields of 0-255, as an IPv4 address is typed.
class CIPAddressCtrl : public wxPanel {
public:
    CIPAddressCtrl(wxWindow* parent, wxWindowID id);
    std::array<std::wstring, 4> Fields() const;
    void SetFields(const std::array<std::wstring, 4>& fields);

private:
    // Null until the constructor creates the four text fields.
    std::array<wxTextCtrl*, 4> fields_{};
};

class CSearchPrinter : public dialogs::DialogBase {
public:
    explicit CSearchPrinter(int selector, wxWindow* parent = nullptr);
    ~CSearchPrinter() override;
    // The section the dialog created, after wxID_OK.
    const std::wstring& Section() const { return section_; }
    printsetup::NetworkSearch& Search() { return search_; }

private:
    bool AcceptForm() override;
    void OnAdvanced(wxCommandEvent&);
    void OnStart(wxCommandEvent&);
    void OnStop(wxCommandEvent&);
    void OnTimer(wxTimerEvent&);
    void OnDiscoveryReply(wxThreadEvent& event);
    void OnRowSelected(wxListEvent& event);
    void OnClose(wxCloseEvent& event);
    void StopSearch();

    int selector_;
    // Built from the settings file at construction. It receives each accepted reply through Add
    // and the chosen row through SelectRow.
    printsetup::NetworkSearch search_;
    CIPAddressCtrl* address_ = nullptr;
    wxTextCtrl* port_ = nullptr;
    wxButton* advanced_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxButton* start_ = nullptr;
    wxButton* stop_ = nullptr;
    // Owned by the dialog; it runs only between a successful OnStart and the next StopSearch.
    wxTimer timer_;
    // Filled by Accept in AcceptForm and empty until then.
    std::wstring section_;
};

class CEditLPTDlg : public dialogs::DialogBase {
public:
    CEditLPTDlg(int selector, const std::wstring& section, wxWindow* parent = nullptr);

private:
    bool AcceptForm() override;
    int selector_;
    // Name of the settings section this editor loads and saves.
    std::wstring section_;
    printsetup::LptPortForm form_;
    wxTextCtrl* retry_ = nullptr;
    wxTextCtrl* note_ = nullptr;
};

class CEditCOMDlg : public dialogs::DialogBase {
public:
    CEditCOMDlg(int selector, const std::wstring& section, wxWindow* parent = nullptr);

private:
    bool AcceptForm() override;
    void ShowForm();
    int selector_;
    std::wstring section_;
    printsetup::ComPortForm form_;
    // The rate, byte size, parity and stop bits lists, in the same order as their consecutive
    // control ids.
    std::array<wxComboBox*, 4> lists_{};
    wxTextCtrl* note_ = nullptr;
};

class CEditTCPDlg : public dialogs::DialogBase {
public:
    CEditTCPDlg(int selector, const std::wstring& section, wxWindow* parent = nullptr);

private:
    bool AcceptForm() override;
    int selector_;
    std::wstring section_;
    printsetup::TcpPortForm form_;
    wxTextCtrl* address_ = nullptr;
    wxSpinCtrl* port_ = nullptr;
    wxTextCtrl* note_ = nullptr;
};

class CEditUSBDlg : public dialogs::DialogBase {
public:
    CEditUSBDlg(int selector, const std::wstring& section, wxWindow* parent = nullptr);

private:
    bool AcceptForm() override;
    int selector_;
    std::wstring section_;
    printsetup::UsbPortForm form_;
    wxTextCtrl* note_ = nullptr;
};
