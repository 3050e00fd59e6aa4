#pragma once
// Forms of the line, rectangle, ellipse and diamond editors. Each copies the element's
// drawing attributes in when it is built, puts them into its inputs, reads the inputs
// back on OK and writes them into the element only when the caller applies them after
// an accepted OK. Position and size are not edited here; nothing is validated.

#include <cstdint>

#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/EditorInputs.h"
#include "designer/dialogs/RotationSpin.h"

namespace korvex {
class DLine;
class DBox;
class DEllipse;
class DDiamond;
} // namespace korvex

namespace dialogs {

extern const DialogLook kLineEditorLook;
extern const DialogLook kBoxEditorLook;
extern const DialogLook kEllipseEditorLook;
extern const DialogLook kDiamondEditorLook;

class LineEditorForm {
public:
    explicit LineEditorForm(const korvex::DLine& line);

    // Reads the inputs into the values.
    void Accept();
    // Writes thickness, colour and line style into the line.
    void ApplyTo(korvex::DLine& line) const;

    // Values: the element's on entry, the inputs' after Accept.
    int32_t thickness = 0;
    int32_t colour = 0;
    int32_t lineStyle = 0;

    LengthInput thicknessInput;                             // kIdThickness with kIdThicknessSpin
    ColourChoice colourButton = ColourChoice::LineColour(); // kIdColour
    PenStyleInput penStyle;                                 // kIdPenStyle
};

// The rectangle, ellipse and diamond editors share these inputs and values.
struct OutlineValues {
    int32_t angle = 0;
    int32_t thickness = 0;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
};

struct OutlineInputs {
    RotationSpin rotation;                             // kIdRotationEdit with kIdRotationSpin
    LengthInput thickness;                             // kIdThickness with kIdThicknessSpin
    ColourChoice border = ColourChoice::PlainColour(); // kIdColour
    ColourChoice fill = ColourChoice::FillColour();    // kIdFillColour
    PenStyleInput penStyle;                            // kIdPenStyle

    void Load(const OutlineValues& values);
    void Read(OutlineValues& values);
};

class BoxEditorForm {
public:
    explicit BoxEditorForm(const korvex::DBox& box);

    void Accept();
    // Writes angle, thickness, colours and line style; the corner radius is limited to
    // half the shorter side first and written only when that changes it.
    void ApplyTo(korvex::DBox& box) const;

    OutlineValues values;
    int32_t cornerRadius = 0;

    OutlineInputs inputs;
    LengthInput radiusInput; // kIdRadius with kIdRadiusSpin
};

// The ellipse and the diamond editor: the same form over either element.
class OutlineEditorForm {
public:
    explicit OutlineEditorForm(const korvex::DEllipse& ellipse);
    explicit OutlineEditorForm(const korvex::DDiamond& diamond);

    void Accept();
    void ApplyTo(korvex::DEllipse& ellipse) const;
    void ApplyTo(korvex::DDiamond& diamond) const;

    OutlineValues values;
    OutlineInputs inputs;
};

} // namespace dialogs
