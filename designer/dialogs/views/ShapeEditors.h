/*
 * Declares the four shape editor dialogs, each a DialogBase that owns its form by value and
 * exposes it through Form(). AcceptForm is a private override the base calls. The ellipse and
 * diamond editors share OutlineEditorForm, while the line and rectangle editors have their own
 * form types.
 */
#pragma once
// The line, rectangle, ellipse and diamond editors. Each holds its form (built from the
// element); after wxID_OK the caller writes it back with Form().ApplyTo(element).

#include "designer/dialogs/ShapeEditorForms.h"
#include "designer/dialogs/views/DialogBase.h"

class CLineEditor : public dialogs::DialogBase {
public:
    // Only a form built from the line is stored in the editor; the line must be non-null.
    explicit CLineEditor(const korvex::DLine* line, wxWindow* parent = nullptr);
    dialogs::LineEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::LineEditorForm form_;
};

class CBoxEditor : public dialogs::DialogBase {
public:
    explicit CBoxEditor(const korvex::DBox* box, wxWindow* parent = nullptr);
    dialogs::BoxEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::BoxEditorForm form_;
};

class CEllipseEditor : public dialogs::DialogBase {
public:
    explicit CEllipseEditor(const korvex::DEllipse* ellipse, wxWindow* parent = nullptr);
    dialogs::OutlineEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::OutlineEditorForm form_;
};

class CDiamondEditor : public dialogs::DialogBase {
public:
    explicit CDiamondEditor(const korvex::DDiamond* diamond, wxWindow* parent = nullptr);
    dialogs::OutlineEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::OutlineEditorForm form_;
};
