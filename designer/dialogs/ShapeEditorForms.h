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

    LengthInput thicknessInput;                             // 13213 with spin 13223
    ColourChoice colourButton = ColourChoice::LineColour(); // 13218
    PenStyleInput penStyle;                                 // 14054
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
    RotationSpin rotation;                             // 15006 with spin 15007
    LengthInput thickness;                             // 13213 with spin 13223
    ColourChoice border = ColourChoice::PlainColour(); // 13218
    ColourChoice fill = ColourChoice::FillColour();    // 13219
    PenStyleInput penStyle;                            // 14054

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
    LengthInput radiusInput; // 14052 with spin 14053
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
