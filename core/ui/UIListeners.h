#pragma once
// The listener interfaces controls tell their events through. Each has one method whose
// default does nothing; an implementer derives and overrides it. A control keeps listeners
// as borrowed pointers: whoever installs one keeps it alive as long as the control.

#include "base/WinTypes.h"

namespace korvex {

class UIControl;

// Shared between the canvas, the document, the preview dialog and the widgets.

class OnClickListener {
public:
    virtual ~OnClickListener() = default;
    virtual void OnClick(UIControl* sender) {}
};

class OnCheckChangedListener {
public:
    virtual ~OnCheckChangedListener() = default;
    virtual void OnCheckChanged(UIControl* sender, bool checked) {}
};

class OnValueChangedListener {
public:
    virtual ~OnValueChangedListener() = default;
    // value: already clamped to the sender's range
    virtual void OnValueChanged(UIControl* sender, int value) {}
};

class OnMouseMoveListener {
public:
    virtual ~OnMouseMoveListener() = default;
    // pt: window coordinates
    virtual void OnMouseMove(UIControl* sender, const POINT* pt) {}
};

class OnSelectItemsChangedListener {
public:
    virtual ~OnSelectItemsChangedListener() = default;
    virtual void OnSelectItemsChanged(UIControl* sender, int selectedCount) {}
};

class OnPropetiesChangedListener {
public:
    virtual ~OnPropetiesChangedListener() = default;
    virtual void OnPropetiesChanged(UIControl* sender) {}
    // A step of a move or resize with the pointer; OnPropetiesChanged follows when the drag
    // ends. By default each step is told as a change.
    virtual void OnPropertiesDragged(UIControl* sender) { OnPropetiesChanged(sender); }
};

class OnCheckIndexChangedListener {
public:
    virtual ~OnCheckIndexChangedListener() = default;
    virtual void OnCheckIndexChanged(UIControl* sender, int index) {}
};

class OnDataSourceChangedListener {
public:
    virtual ~OnDataSourceChangedListener() = default;
    virtual void OnDataSourceChanged(UIControl* sender) {}
};

// Per-control events; points are in window coordinates.

class OnChildAddedListener {
public:
    virtual ~OnChildAddedListener() = default;
    virtual void OnChildAdded(UIControl* parent, UIControl* child) {}
};

class OnKeyDownListener {
public:
    virtual ~OnKeyDownListener() = default;
    virtual void OnKeyDown(UIControl* sender, int vk, int shiftState) {}
};

class OnKeyUpListener {
public:
    virtual ~OnKeyUpListener() = default;
    virtual void OnKeyUp(UIControl* sender, int vk, int shiftState) {}
};

class OnCharListener {
public:
    virtual ~OnCharListener() = default;
    virtual void OnChar(UIControl* sender, int ch) {}
};

class OnMouseDownListener {
public:
    virtual ~OnMouseDownListener() = default;
    virtual void OnMouseDown(UIControl* sender, const POINT* pt) {}
};

class OnMouseUpListener {
public:
    virtual ~OnMouseUpListener() = default;
    virtual void OnMouseUp(UIControl* sender, const POINT* pt) {}
};

class OnDragListener {
public:
    virtual ~OnDragListener() = default;
    virtual void OnDragBegin(UIControl* sender, const POINT* pt) {}
    virtual void OnDragMove(UIControl* sender, const POINT* pt) {}
    virtual void OnDragEnd(UIControl* sender, const POINT* pt) {}
};

class OnMouseEnterListener {
public:
    virtual ~OnMouseEnterListener() = default;
    virtual void OnMouseEnter(UIControl* sender) {}
};

class OnMouseLeaveListener {
public:
    virtual ~OnMouseLeaveListener() = default;
    virtual void OnMouseLeave(UIControl* sender) {}
};

class OnMouseWheelListener {
public:
    virtual ~OnMouseWheelListener() = default;
    // delta: the wheel's 16-bit word as an unsigned number; bit 15 is the sign
    virtual void OnMouseWheel(UIControl* sender, int keys, int delta, const POINT* pt) {}
};

class OnDoubleClickListener {
public:
    virtual ~OnDoubleClickListener() = default;
    virtual void OnDoubleClick(UIControl* sender) {}
};

class OnUpdateListener {
public:
    virtual ~OnUpdateListener() = default;
    virtual void OnUpdate(UIControl* sender) {}
};

} // namespace korvex
