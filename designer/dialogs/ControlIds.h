#pragma once
// Dialog and control ids of the element dialogs. OK and Cancel are 1 and 2.

namespace dialogs {

enum ControlId : int {
    kIdOk = 1,
    kIdCancel = 2,

    // Shared inputs
    kIdThickness = 13213,
    kIdThicknessSpin = 13223,
    kIdRadius = 14052,
    kIdRadiusSpin = 14053,
    kIdColour = 13218,
    kIdFillColour = 13219,
    kIdPenStyle = 14054,
    kIdRotationEdit = 15006,
    kIdRotationSpin = 15007,
    kIdRotate0 = 15008,
    kIdRotate90 = 15009,
    kIdRotate180 = 15010,
    kIdRotate270 = 15011,

    // Image editor
    kIdImageDataSourceCheck = 13220,
    kIdImageDataSourceName = 13222,
    kIdPickDataItem = 14046,
    kIdChooseNewPicture = 13257,

    // Data-item picker
    kIdDataItemList = 13007,

    // Name prompt
    kIdNameEdit = 15063,
};

// Dialog templates, kept as the dialogs' own ids.
enum DialogId : int {
    kDialogDataItem = 14041,
    kDialogBox = 13255,
    kDialogEllipse = 13256,
    kDialogLine = 13257,
    kDialogImage = 13261,
    kDialogPath = 13016,
    kDialogDiamond = 14040,
    kDialogFileName = 15029,
};

} // namespace dialogs
