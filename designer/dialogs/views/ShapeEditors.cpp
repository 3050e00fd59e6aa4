/*
 * Lays out the line, rectangle, ellipse and diamond editor dialogs from shared groups: a size
 * group of length rows, colour groups, a pen-style group and the rotation group. Each constructor
 * builds its form from the element, adds groups bound to the form's inputs into Content(), then
 * calls Finish(). Accepting only tells the form to Accept(). The rectangle editor is the only one
 * given a radius row.
 */
#include "designer/dialogs/views/ShapeEditors.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Line.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/FloatEdit.h"
#include "designer/dialogs/views/RotationGroup.h"
#include "designer/dialogs/views/WizardControls.h"

namespace {

using namespace dialogs;

// A row "<label> [field][spin] 毫米" inside a group.
void AddLengthRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, int editId, int spinId,
                  LengthInput& input) {
    auto* edit = new CFloatEdit(box, editId, input.field);
    auto* spin = new CStepSpin(box, spinId, *edit);
    // Each row fills the grid's three columns in order: label, edit with spin, unit.
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    field->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, L"毫米"), 0, wxALIGN_CENTER_VERTICAL);
}

wxStaticBoxSizer* SizeGroup(wxWindow* parent, LengthInput& thickness, LengthInput* radius) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, L"尺寸(S)");
    // Three columns with 6-pixel gaps; column 1, the field, takes any extra width.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    AddLengthRow(group->GetStaticBox(), grid, L"厚度(T)：", kIdThickness, kIdThicknessSpin, thickness);
    // Thickness always gets a row; radius gets one only when radius is non-null.
    if (radius != nullptr) AddLengthRow(group->GetStaticBox(), grid, L"半径(R)：", kIdRadius, kIdRadiusSpin, *radius);
    group->Add(grid, 0, wxEXPAND | wxALL, 4);
    return group;
}

// Two groups side by side.
wxBoxSizer* Pair(wxSizer* left, wxSizer* right) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions split the row's width evenly between the two groups, with 8 pixels between
    // them.
    row->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    row->Add(right, 1, wxEXPAND);
    return row;
}

// The inputs of the rectangle, ellipse and diamond editors.
void AddOutlineInputs(wxWindow* dialog, wxBoxSizer* content, OutlineInputs& inputs, LengthInput* radius) {
    content->Add(SizeGroup(dialog, inputs.thickness, radius), 0, wxEXPAND | wxBOTTOM, 8);
    content->Add(Pair(ColourGroup(dialog, L"边框颜色(B)", kIdColour, inputs.border),
                      ColourGroup(dialog, L"填充颜色(F)", kIdFillColour, inputs.fill)),
                 0, wxEXPAND | wxBOTTOM, 8);
    content->Add(Pair(PenStyleGroup(dialog, inputs.penStyle), CreateRotationGroup(dialog, inputs.rotation)), 0,
                 wxEXPAND);
}

} // namespace

// The element is read only to build the form, and it must be non-null because it is dereferenced.
CLineEditor::CLineEditor(const korvex::DLine* line, wxWindow* parent)
    : DialogBase(parent, kLineEditorLook), form_(*line) {
    Content()->Add(SizeGroup(this, form_.thicknessInput, nullptr), 0, wxEXPAND | wxBOTTOM, 8);
    Content()->Add(
        Pair(ColourGroup(this, L"颜色(C)", kIdColour, form_.colourButton), PenStyleGroup(this, form_.penStyle)), 0,
        wxEXPAND);
    Finish();
}

// AcceptForm never refuses: it has the form take its values and returns true.
bool CLineEditor::AcceptForm() {
    form_.Accept();
    return true;
}

// The rectangle's form adds a radius input next to the shared outline inputs.
CBoxEditor::CBoxEditor(const korvex::DBox* box, wxWindow* parent) : DialogBase(parent, kBoxEditorLook), form_(*box) {
    AddOutlineInputs(this, Content(), form_.inputs, &form_.radiusInput);
    Finish();
}

bool CBoxEditor::AcceptForm() {
    form_.Accept();
    return true;
}

CEllipseEditor::CEllipseEditor(const korvex::DEllipse* ellipse, wxWindow* parent)
    : DialogBase(parent, kEllipseEditorLook), form_(*ellipse) {
    AddOutlineInputs(this, Content(), form_.inputs, nullptr);
    Finish();
}

bool CEllipseEditor::AcceptForm() {
    form_.Accept();
    return true;
}

CDiamondEditor::CDiamondEditor(const korvex::DDiamond* diamond, wxWindow* parent)
    : DialogBase(parent, kDiamondEditorLook), form_(*diamond) {
    AddOutlineInputs(this, Content(), form_.inputs, nullptr);
    Finish();
}

bool CDiamondEditor::AcceptForm() {
    form_.Accept();
    return true;
}
