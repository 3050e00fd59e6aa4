#pragma once
// CFloatEdit: the length field, a view over a FixedPointField, and the step spin beside
// it, an up-down control whose arrows step the field.

#include <wx/spinbutt.h>

#include "designer/dialogs/FixedPointField.h"
#include "designer/dialogs/views/FilteringEdit.h"

class CFloatEdit : public dialogs::FilteringEdit {
public:
    // field is the form's; it outlives the control.
    CFloatEdit(wxWindow* parent, wxWindowID id, dialogs::FixedPointField& field);

    int GetScale() const { return field_.GetScale(); }
    void SetScale(int scale) { field_.SetScale(scale); }
    int GetStep() const { return field_.GetStep(); }
    void SetStep(int step) { field_.SetStep(step); }
    void GetRange(int& minimum, int& maximum) const { field_.GetRange(minimum, maximum); }
    void SetRange(int minimum, int maximum) { field_.SetRange(minimum, maximum); }
    bool StepBy(int count);
    // The field's SetValue and GetValue; wx's text control already owns those names.
    bool SetIntValue(int value);
    int GetIntValue() const { return field_.GetValue(); }

protected:
    bool AcceptsTypedChar(wchar_t c) const override { return field_.AcceptsChar(c); }
    dialogs::FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const override {
        return field_.FilterChange(before, after);
    }
    void TextChanged(const std::wstring& text) override { field_.SetText(text); }

private:
    dialogs::FixedPointField& field_;
};

// The up-down control beside a length field: no buddy, each arrow click steps the field
// by one step; its own position means nothing and stays 0.
class CStepSpin : public wxSpinButton {
public:
    CStepSpin(wxWindow* parent, wxWindowID id, CFloatEdit& edit);

private:
    void OnSpin(wxSpinEvent& event, int delta);
    CFloatEdit& edit_;
};
