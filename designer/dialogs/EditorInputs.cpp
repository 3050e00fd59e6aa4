/*
 * Loads a stored length into the field and reads back either the typed value or the stored one it
 * could not show.
 */
#include "designer/dialogs/EditorInputs.h"

namespace dialogs {

void LengthInput::Load(int32_t stored) {
    stored_ = stored;
    shown_ = field.SetValue(stored);
}

int32_t LengthInput::Read() const {
    if (!shown_ && field.Text().empty()) return stored_;
    return field.GetValue();
}

} // namespace dialogs
