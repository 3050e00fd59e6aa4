#include "designer/app/views/WelcomeDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace app {

CWelcomeDlg::CWelcomeDlg()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("ZVKLocal"), wxDefaultPosition, wxSize(400, 240),
               wxBORDER_SIMPLE | wxSTAY_ON_TOP),
      timer_(this) {
    SetBackgroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("ZVKLocal 标签设计与打印"));
    name->SetFont(name->GetFont().Scaled(1.6f).Bold());
    name->SetForegroundColour(wxColour(38, 38, 38));
    auto* line = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("正在启动……"));
    line->SetForegroundColour(wxColour(38, 38, 38));
    column->AddStretchSpacer();
    column->Add(name, 0, wxALIGN_CENTRE | wxALL, 12);
    column->Add(line, 0, wxALIGN_CENTRE | wxALL, 6);
    column->AddStretchSpacer();
    SetSizer(column);
    CentreOnScreen();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(wxID_OK); });
    timer_.StartOnce(3000);
}

} // namespace app
