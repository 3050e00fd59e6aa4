/*
 * Builds the properties pane: an element chooser, a toolbar, and a property grid whose rows mirror
 * the PropertyRow list held in state_. Show, Clear and drag calls each hand a PaneRefresh from
 * state_ to Apply. Apply refills the chooser, then either rebuilds the grid through BuildGrid and
 * AddRow or pushes new values into only the changed rows. names_ maps every property to its row
 * name, and that mapping is how edits and refreshes find a property's row again. Typed values are
 * checked in OnChanging and written to the canvas in OnChanged. RefreshValues then reloads every
 * row from the canvas. Without SetCanvas, edits, drag updates and element choices do nothing.
 */
#include "designer/app/views/PropertiesWnd.h"

#include <wx/artprov.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/fontdlg.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <limits>

#include "core/model/elements/Element.h"
#include "core/model/elements/Paper.h"
#include "core/ui/UICanvas.h"
#include "designer/app/PropertyDispatch.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/views/FramePainting.h"
#include "designer/app/views/RowSpinEditor.h"
#include "designer/dialogs/views/MessageBoxes.h"
#include "platform/host/HostWindow.h"
#include "platform/wxhost/GridLayout.h"
#include "platform/wxhost/Scrollbars.h"

namespace app {
namespace {

wxString Wx(const std::wstring& text) { return wxString(text); }

// A length row: millimetres shown and typed with two decimals and "." whatever the locale.
class MillimetreProperty : public wxFloatProperty {
public:
    MillimetreProperty(const wxString& label, float value) : wxFloatProperty(label, wxPG_LABEL, value) {}
    // Formatting goes through FormatMillimetres rather than wxFloatProperty's own format, so the
    // text does not follow the locale.
    wxString ValueToString(wxVariant& value, int) const override {
        return Wx(FormatMillimetres(static_cast<float>(value.GetDouble())));
    }
    bool StringToValue(wxVariant& variant, const wxString& text, int) const override {
        const auto parsed = ParseMillimetres(text.ToStdWstring());
        // Text that does not parse is not a value, and the row keeps what it had.
        if (!parsed) return false;
        const double value = *parsed;
        // Retyping the current number, for example "12.5" over a stored 12.5, reports no change,
        // so no edit reaches the canvas.
        if (!variant.IsNull() && variant.GetType() == wxS("double") && variant.GetDouble() == value) return false;
        variant = value;
        return true;
    }
};

// A colour row: its automatic button ("默认" or "无") and "其他..." (the colour dialog) on
// the row's button; a swatch before the text.
class ColourRowProperty : public wxStringProperty {
public:
    ColourRowProperty(const wxString& label, const PropertyRow& row)
        : wxStringProperty(label, wxPG_LABEL, Wx(ColourText(row, std::get<int32_t>(row.value)))), row_(row) {}

    // A text box with a button: colours can be typed, and the button opens the menu in OnEvent.
    const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
    // Reserving the default image size gives OnCustomPaint an area for the swatch.
    wxSize OnMeasureImage(int) const override { return wxPG_DEFAULT_IMAGE_SIZE; }
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&) override {
        const auto colour = ParseColourText(row_, GetValueAsString().ToStdWstring());
        dc.SetPen(*wxBLACK_PEN);
        // Text that does not parse, and the value -1, are both drawn as a white box crossed by a
        // diagonal.
        if (!colour || *colour == -1) {
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(rect);
            dc.DrawLine(rect.GetBottomLeft(), rect.GetTopRight());
            return;
        }
        const auto c = static_cast<uint32_t>(*colour);
        // The stored colour keeps red in the low byte, then green, then blue, so 0x0000FF paints
        // pure red.
        dc.SetBrush(wxBrush(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)));
        dc.DrawRectangle(rect);
    }
    // Only the row's button opens the menu. Any other event is left to the editor.
    bool OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event) override {
        if (event.GetEventType() != wxEVT_BUTTON) return false;
        wxMenu menu;
        const int automatic = wxWindow::NewControlId();
        const int other = wxWindow::NewControlId();
        menu.Append(automatic, Wx(row_.autoLabel));
        menu.Append(other, wxString::FromUTF8("其他..."));
        int chosen = wxID_NONE;
        // PopupMenu returns once the menu closes. If the menu is dismissed without a choice,
        // chosen stays wxID_NONE and nothing changes.
        menu.Bind(wxEVT_MENU, [&chosen](wxCommandEvent& e) { chosen = e.GetId(); });
        grid->PopupMenu(&menu);
        if (chosen == automatic) {
            SetValueInEvent(Wx(ColourText(row_, row_.autoColour)));
            return true;
        }
        if (chosen != other) return false;
        wxColourData data;
        // The dialog starts from the current colour only when the text parses to a colour other
        // than -1.
        if (const auto colour = ParseColourText(row_, GetValueAsString().ToStdWstring()); colour && *colour != -1) {
            const auto c = static_cast<uint32_t>(*colour);
            data.SetColour(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
        wxColourDialog dialog(grid, &data);
        if (dialog.ShowModal() != wxID_OK) return false;
        const wxColour picked = dialog.GetColourData().GetColour();
        // Packs the picked colour in the same byte order the swatch decodes, red lowest.
        const int32_t stored = picked.Red() | picked.Green() << 8 | picked.Blue() << 16;
        SetValueInEvent(Wx(ColourText(row_, stored)));
        return true;
    }

private:
    // A copy taken when the row is built: the automatic label, the automatic colour and the
    // parsing rules stay as they were then.
    PropertyRow row_;
};

wxPGChoices ChoicesOf(const std::vector<FontPartChoice>& list) {
    wxPGChoices choices;
    // Each entry keeps the choice's own value rather than its position, so a sub-row's value is
    // that value.
    for (const FontPartChoice& choice : list) choices.Add(Wx(choice.text), choice.value);
    return choices;
}

// The faces the toolkit knows, read once: the list is long and slow to make.
wxPGChoices InstalledFaces() {
    // Built on the first call only, through static initialisation, and sorted by name. Each call
    // returns a fresh wxPGChoices made from this list.
    static const wxArrayString faces = [] {
        wxArrayString names = wxFontEnumerator::GetFacenames();
        names.Sort();
        return names;
    }();
    return wxPGChoices(faces);
}

// Chooses the face in the list of faces, adding it when the toolkit does not list it (a
// face the label names that is not installed).
void ShowFace(wxPGProperty& faces, const wxString& face) {
    // An empty face leaves the list's current selection as it is.
    if (face.empty()) return;
    if (faces.GetChoices().Index(face) == wxNOT_FOUND)
        faces.AddChoice(face, static_cast<int>(faces.GetChoices().GetCount()));
    // Selects the face by its label, not by its value.
    faces.SetValueFromString(face, wxPG_FULL_VALUE);
}

// A font row: the font dialog on its button, and sub-rows for the face, the size, the
// weight, the slant and the underline, in Chinese. Its value is a wxFont.
class FontRowProperty : public wxEditorDialogProperty {
public:
    FontRowProperty(const wxString& label, const wxFont& font) : wxEditorDialogProperty(label, wxPG_LABEL) {
        wxVariant value;
        value << font;
        // The value is set before any sub-row exists, which is why RefreshChildren checks the
        // child count.
        SetValue(value);
        const FontParts& parts = FontRowParts();
        wxPGChoices faceList = InstalledFaces();
        auto* faces = new wxEnumProperty(Wx(parts.face), wxS("face"), faceList);
        // Sub-rows must be added in the order of the enum below, because Item(kFace) through
        // Item(kUnderline) find them by position.
        AddPrivateChild(faces);
        ShowFace(*faces, font.GetFaceName());
        auto* points = new wxIntProperty(Wx(parts.points), wxS("points"), font.GetPointSize());
        points->SetAttribute(wxPG_ATTR_MIN, 1L);
        points->SetAttribute(wxPG_ATTR_MAX, static_cast<long>(kLargestFontSize));
        AddPrivateChild(points);
        wxPGChoices weights = ChoicesOf(parts.weights), styles = ChoicesOf(parts.styles),
                    underlines = ChoicesOf(parts.underlines);
        AddPrivateChild(
            new wxEnumProperty(Wx(parts.weight), wxS("weight"), weights, NearestListedWeight(font.GetNumericWeight())));
        AddPrivateChild(
            new wxEnumProperty(Wx(parts.style), wxS("style"), styles, font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0));
        AddPrivateChild(
            new wxEnumProperty(Wx(parts.underline), wxS("underline"), underlines, font.GetUnderlined() ? 1 : 0));
    }

    const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }

    // A value that holds no usable font is replaced by the normal font, so the sub-rows and
    // ChildChanged always read a valid one.
    void OnSetValue() override {
        wxFont font;
        font << m_value;
        if (!font.IsOk()) m_value << *wxNORMAL_FONT;
    }

    void RefreshChildren() override {
        // Returns early until all five sub-rows have been added, for example during the SetValue
        // call in the constructor.
        if (GetChildCount() < kParts) return;
        wxFont font;
        font << m_value;
        ShowFace(*Item(kFace), font.GetFaceName());
        Item(kPoints)->SetValue(static_cast<long>(font.GetPointSize()));
        Item(kWeight)->SetValue(static_cast<long>(NearestListedWeight(font.GetNumericWeight())));
        Item(kStyle)->SetValue(font.GetStyle() == wxFONTSTYLE_ITALIC ? 1L : 0L);
        Item(kUnderline)->SetValue(font.GetUnderlined() ? 1L : 0L);
    }

    // Rebuilds the font from the row's value with only the edited part changed. For example, a
    // size of 0 typed in the size sub-row becomes 1.
    wxVariant ChildChanged(wxVariant& thisValue, int index, wxVariant& childValue) const override {
        wxFont font;
        font << thisValue;
        switch (index) {
        case kFace:
            // The face sub-row's value is a choice value, so its label is read back through
            // ValueToString.
            font.SetFaceName(Item(kFace)->ValueToString(childValue));
            break;
        case kPoints:
            font.SetPointSize(std::clamp(static_cast<int>(childValue.GetLong()), 1, kLargestFontSize));
            break;
        case kWeight:
            font.SetNumericWeight(NearestListedWeight(static_cast<int>(childValue.GetLong())));
            break;
        case kStyle:
            font.SetStyle(childValue.GetLong() != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
            break;
        case kUnderline:
            font.SetUnderlined(childValue.GetLong() != 0);
            break;
        default:
            break;
        }
        wxVariant changed;
        changed << font;
        return changed;
    }

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override {
        wxFontData data;
        wxFont font;
        // A value that is not a font starts the dialog from a default wxFont.
        if (value.GetType() == wxS("wxFont")) font << value;
        data.SetInitialFont(font);
        data.SetColour(*wxBLACK);
        wxFontDialog dialog(grid, data);
        // Cancelling the dialog leaves the value unchanged.
        if (dialog.ShowModal() != wxID_OK) return false;
        value << dialog.GetFontData().GetChosenFont();
        return true;
    }

private:
    // Positions of the private sub-rows. kParts is their count.
    enum : unsigned { kFace, kPoints, kWeight, kStyle, kUnderline, kParts };
};

wxFont WxFontOf(const LOGFONTW& rowFont) {
    const FontChoice choice = FontChoiceOf(rowFont);
    // The size is at least one point, and the weight is kept within 1 to 1000, so a choice weight
    // of 0 becomes 1.
    wxFontInfo info(std::max(choice.points, 1));
    info.FaceName(Wx(choice.face)).Italic(choice.italic).Underlined(choice.underline);
    wxFont font(info);
    font.SetNumericWeight(std::clamp(choice.weight, 1, 1000));
    return font;
}

// A row's value as its property holds it; null for a row whose property has no value of
// its own (a group) or an option the row does not offer.
wxVariant VariantOf(const PropertyRow& row) {
    switch (row.kind) {
    case RowKind::kFloat: return wxVariant(static_cast<double>(std::get<float>(row.value)));
    case RowKind::kInt: return wxVariant(static_cast<long>(std::get<int32_t>(row.value)));
    case RowKind::kOption: {
        const auto& text = std::get<std::wstring>(row.value);
        const auto it = std::find(row.options.begin(), row.options.end(), text);
        if (it == row.options.end()) return wxVariant();
        return wxVariant(static_cast<long>(it - row.options.begin()));
    }
    case RowKind::kColour: return wxVariant(Wx(ColourText(row, std::get<int32_t>(row.value))));
    case RowKind::kFont: {
        wxVariant value;
        value << WxFontOf(std::get<LOGFONTW>(row.value));
        return value;
    }
    case RowKind::kFile: return wxVariant(wxString());
    case RowKind::kText: return wxVariant(Wx(std::get<std::wstring>(row.value)));
    case RowKind::kGroup: break;
    }
    return wxVariant();
}

} // namespace

namespace {

// The grid with its description box below: smaller, the box would be laid out with
// negative sizes, which GTK refuses with criticals.
const wxSize kGridMinSize(120, 160);

} // namespace

CPropertiesWnd::CPropertiesWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    // Registers the grid's additional editors before any row asks for one.
    wxPropertyGridInterface::RegisterAdditionalEditors();
    // A list drawn by wx: it takes the entries of hundreds of elements at once, where the
    // toolkit's own would make a menu item for each.
    elementList_ = new wxOwnerDrawnComboBox(this, kElementListId, wxString(), wxDefaultPosition, wxDefaultSize,
                                            wxArrayString(), wxCB_READONLY);
    // Its size never depends on its entries, so a refill measures none of them.
    elementList_->SetMinSize(wxSize(kGridMinSize.x, elementList_->GetBestSize().y));
    toolBar_ = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolBar_->AddTool(kExpandAllId, wxString::FromUTF8("全部展开"), wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR),
                      wxString::FromUTF8("全部展开"));
    toolBar_->AddCheckTool(kAlphabeticId, wxString::FromUTF8("按字母排序"),
                           wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_TOOLBAR), wxNullBitmap,
                           wxString::FromUTF8("按字母排序"));
    // The tools appear only after Realize.
    toolBar_->Realize();
    // The description box is added once the grid has been given its first size: laid out
    // before, it would take the grid's placeholder width, far below zero.
    grid_ = new wxPropertyGridManager(this, kGridId, wxDefaultPosition, kGridMinSize, wxPG_BOLD_MODIFIED);
    // Its first size event, which the description box needs to be laid out in.
    grid_->SendSizeEvent();
    grid_->SetWindowStyleFlag(grid_->GetWindowStyleFlag() | wxPG_DESCRIPTION);
    grid_->SetMinSize(kGridMinSize);
    // Rows appended through GetGrid go into this page.
    grid_->AddPage();
    // The buttons at the rows' right end stay clear of the scroll bar.
    wxhost::KeepScrollBarsBeside(*grid_->GetGrid());
    // Its paints come with the design's drag steps.
    KeepDefaultLook(grid_->GetGrid());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(elementList_, 0, wxEXPAND);
    column->Add(toolBar_, 0, wxEXPAND);
    // The grid takes all the height left under the chooser and the toolbar.
    column->Add(grid_, 1, wxEXPAND);
    SetSizer(column);

    // The wheel over the closed list would change the chosen element.
    elementList_->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
    elementList_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnElementChosen(); });
    toolBar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        grid_->ExpandAll();
        e.Skip();
    }, kExpandAllId);
    toolBar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        // ToggleAlphabetic also sets the tool's check, so the check always matches alphabetic_.
        ToggleAlphabetic();
        e.Skip();
    }, kAlphabeticId);
    // The grid narrows the name column when it is squeezed, and widens only the values again.
    grid_->GetGrid()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        // Deferred so that the splitter is restored after the grid's own size handling has moved
        // it.
        CallAfter([this] { KeepNameColumn(); });
    });
    // The grid's own tips keep the last cut text over rows that show theirs whole.
    grid_->GetGrid()->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        e.Skip();
        ShowCutText(e.GetPosition());
    });
    grid_->Bind(wxEVT_PG_CHANGING, &CPropertiesWnd::OnChanging, this);
    grid_->Bind(wxEVT_PG_CHANGED, &CPropertiesWnd::OnChanged, this);
    // Focus given to the pane goes on to the grid.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { grid_->GetGrid()->SetFocus(); });
    // A pane squeezed to nothing (as the dock does while it lays itself out) keeps the
    // layout it had.
    Bind(wxEVT_SIZE, [](wxSizeEvent& e) {
        // When the event is not skipped, the pane's layout is not recomputed for that size.
        if (e.GetSize().x >= kGridMinSize.x && e.GetSize().y > 0) e.Skip();
    });
}

CPropertiesWnd::~CPropertiesWnd() = default;

wxPropertyGrid* CPropertiesWnd::Grid() const { return grid_->GetGrid(); }

// The canvas is not owned here. While it is null, edits, drag updates and element choices are
// ignored.
void CPropertiesWnd::SetCanvas(korvex::UIBaseCanvas* canvas) { canvas_ = canvas; }

void CPropertiesWnd::FillElementCombo(const korvex::ElementMap& elements, const korvex::DElement* shown) {
    // An id of 0 is passed when no element is shown.
    FillList(state_.FillList(elements, shown != nullptr ? shown->id : 0));
}

void CPropertiesWnd::FillList(const PaneRefresh& refresh) {
    // A refill replaces all the entries in one Append, inside Freeze and Thaw.
    if (refresh.refillList) {
        wxArrayString texts;
        texts.reserve(state_.Entries().size());
        for (const auto& entry : state_.Entries()) texts.Add(Wx(entry.text));
        elementList_->Freeze();
        elementList_->Clear();
        if (!texts.empty()) elementList_->Append(texts);
        elementList_->Thaw();
    }
    if (refresh.listIndex >= 0 && elementList_->GetSelection() != refresh.listIndex)
        elementList_->SetSelection(refresh.listIndex);
    // No entry chosen: the box shows nothing. Emptying the list leaves a read-only box its
    // last text, as only a listed entry may be set as its value.
    if (refresh.listIndex < 0 && !elementList_->GetValue().empty()) elementList_->SetText(wxString());
}

void CPropertiesWnd::Apply(const PaneRefresh& refresh) {
    FillList(refresh);
    // A rebuild replaces every property, so the per-row updates below would have nothing left to
    // update.
    if (refresh.rebuildRows) {
        BuildGrid();
        return;
    }
    if (refresh.changedRows.empty()) return;
    // Only properties whose row name is listed in changedRows get a new value, and only when that
    // row still exists.
    for (const auto& [property, name] : names_) {
        if (std::find(refresh.changedRows.begin(), refresh.changedRows.end(), name) == refresh.changedRows.end())
            continue;
        if (const PropertyRow* row = FindRow(state_.Rows(), name)) SetPropertyValueForNextFrame(property, *row);
    }
}

void CPropertiesWnd::ShowPaperProperties(const korvex::ElementMap& elements, const korvex::DPaper* paper) {
    if (paper == nullptr) {
        Clear();
        return;
    }
    // A pending drag update is cancelled before the rows are replaced. Clear and
    // ShowElementProperties do the same.
    pacer_.Cancel();
    Apply(state_.ShowPaper(elements, *paper));
}

void CPropertiesWnd::Clear() {
    pacer_.Cancel();
    Apply(state_.Clear());
}

void CPropertiesWnd::ShowElementProperties(const korvex::ElementMap& elements, const korvex::DElement* element) {
    pacer_.Cancel();
    Apply(state_.ShowElement(elements, element));
}

void CPropertiesWnd::ShowDraggedProperties(int32_t id) {
    if (canvas_ == nullptr) return;
    // A drag on an element other than the shown one triggers a full refresh, and an id the design
    // no longer holds shows nothing.
    if (id != state_.ShownId()) {
        // Another element than the one shown: a whole refresh.
        const korvex::ElementMap& elements = canvas_->GetDesign().Elements();
        const auto it = elements.find(id);
        ShowElementProperties(elements, it != elements.end() ? it->second.get() : nullptr);
        return;
    }
    // The pacer answers with no update, an update now (0), or a wait in milliseconds.
    const std::optional<uint32_t> wait = pacer_.Request(host::SteadyTickCount());
    if (!wait) return;
    if (*wait == 0) {
        UpdateDragged();
        return;
    }
    // The timer is created, and its handler bound, on the first wait only.
    if (!pacerTimer_) {
        pacerTimer_ = std::make_unique<wxTimer>(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // The handler asks pacer_.Due() again when it fires, so the pacer's state at that
            // moment decides whether the update happens.
            if (pacer_.Due()) UpdateDragged();
        }, pacerTimer_->GetId());
    }
    // StartOnce restarts the single-shot timer with the latest wait.
    pacerTimer_->StartOnce(static_cast<int>(*wait));
}

void CPropertiesWnd::UpdateDragged() {
    // The update time is recorded before the canvas check, so the pacer counts an update even when
    // no canvas is set.
    pacer_.Updated(host::SteadyTickCount());
    if (canvas_ == nullptr) return;
    Apply(state_.Update(CurrentRows(*canvas_, state_.ShownId())));
}

void CPropertiesWnd::BuildGrid() {
    wxPropertyGrid* grid = grid_->GetGrid();
    grid->Freeze();
    grid->Clear();
    // Clear has deleted every property, so the old pointers in names_ must go before new rows are
    // added.
    names_.clear();
    // In alphabetical mode the rows are shown in the order AlphabeticRows gives. state_ keeps its
    // own order.
    const std::vector<PropertyRow> rows = alphabetic_ ? AlphabeticRows(state_.Rows()) : state_.Rows();
    for (const PropertyRow& row : rows) AddRow(nullptr, row);
    // The name column is sized for the rows actually shown, then applied at once.
    nameColumn_ = NameColumnFor(rows);
    KeepNameColumn();
    grid->Thaw();
    grid->Refresh();
}

NameColumnLayout CPropertiesWnd::Layout() const {
    const wxPropertyGrid& grid = *grid_->GetGrid();
    // These three widths are the left margin, the indent for each sub-row level, and the padding
    // on both sides of a name.
    return {grid.GetMarginWidth(), wxhost::GridLayout::SubRowIndent(grid), 2 * wxPG_XBEFORETEXT};
}

int CPropertiesWnd::NameColumnFor(const std::vector<PropertyRow>& rows) const {
    const wxPropertyGrid* grid = grid_->GetGrid();
    // Names of changed values are drawn bold.
    const wxFont bold = grid->GetFont().Bold();
    const auto measure = [&](const std::wstring& text) {
        int width = 0;
        // Measuring in bold keeps a name that becomes bold after a change from overflowing.
        grid->GetTextExtent(Wx(text), &width, nullptr, nullptr, nullptr, &bold);
        return width;
    };
    return NameColumnWidth(rows, measure, Layout());
}

void CPropertiesWnd::KeepNameColumn() {
    // A width of 0 means none has been computed yet. The splitter is moved only when it differs.
    if (nameColumn_ > 0 && grid_->GetGrid()->GetSplitterPosition() != nameColumn_)
        grid_->SetSplitterPosition(nameColumn_);
}

void CPropertiesWnd::ShowCutText(const wxPoint& at) {
    wxPropertyGrid* grid = grid_->GetGrid();
    const wxPropertyGridHitTestResult hit = grid->HitTest(at);
    wxPGProperty* row = hit.GetProperty();
    wxString tip;
    if (row != nullptr && !row->IsCategory() && hit.GetColumn() >= 0) {
        const int splitter = grid->GetSplitterPosition();
        const bool name = hit.GetColumn() == 0;
        const wxString text = name ? row->GetLabel() : row->GetDisplayedString();
        // A value's image is counted only in the value column, and only when the row draws one.
        const int image = name ? 0 : grid->GetImageSize(row).x;
        const int start = name ? wxhost::GridLayout::NameStart(*grid, row->GetDepth())
                               : splitter + wxPG_XBEFORETEXT + (image > 0 ? row->GetImageOffset(image) : 0);
        const int end = name ? splitter : grid->GetClientSize().x;
        // Names of changed values are drawn bold.
        const wxFont bold = grid->GetFont().Bold();
        const bool drawnBold = name && row->HasFlag(wxPG_PROP_MODIFIED);
        int width = 0;
        grid->GetTextExtent(text, &width, nullptr, nullptr, nullptr, drawnBold ? &bold : nullptr);
        // A tip is set only when the text reaches its column's end. A name starting at 20 that
        // measures 90 against a splitter at 100 ends at 110, so it gets a tip.
        if (start + width >= end) tip = text;
    }
    // Setting the same tip again on every mouse move is skipped.
    if (grid->GetToolTipText() == tip) return;
    if (tip.empty())
        grid->UnsetToolTip();
    else
        grid->SetToolTip(tip);
}

// The width fits every page's names and a colour value as wide as "#FFFFFF", plus the vertical
// scroll bar and the borders of both the manager and the grid.
int CPropertiesWnd::FittingWidth() const {
    const wxPropertyGrid* grid = grid_->GetGrid();
    // A colour: its swatch and "#RRGGBB", with the row's button beside them while it is edited.
    const int values = wxCC_CUSTOM_IMAGE_MARGIN1 + wxPG_CUSTOM_IMAGE_WIDTH + wxCC_CUSTOM_IMAGE_MARGIN2 +
                       2 * wxPG_XBEFORETEXT + grid->GetTextExtent(wxS("#FFFFFF")).x + grid->GetRowHeight();
    // The frame is the outer width minus the client width, summed for the manager and for the
    // grid.
    const int frame = grid_->GetSize().x - grid_->GetClientSize().x + grid->GetSize().x - grid->GetClientSize().x;
    return NameColumnFor(EveryPagesRows()) + values + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid) + frame;
}

wxPGProperty* CPropertiesWnd::MakeProperty(const PropertyRow& row) {
    const wxString name = Wx(row.name);
    switch (row.kind) {
    case RowKind::kFloat: return new MillimetreProperty(name, std::get<float>(row.value));
    case RowKind::kInt: {
        auto* property = new wxIntProperty(name, wxPG_LABEL, std::get<int32_t>(row.value));
        // Any range rule gives the spin editor. Only refusing rows also get limits for the grid to
        // enforce.
        if (row.rangeRule != RangeRule::kNone) property->SetEditor(CRowSpinEditor::Get());
        // Refusing rows leave the grid its own limits; clamping rows are clamped on the way.
        if (row.rangeRule == RangeRule::kRefuse) {
            property->SetAttribute(wxPG_ATTR_MIN, static_cast<long>(row.low));
            property->SetAttribute(wxPG_ATTR_MAX, static_cast<long>(row.high));
        }
        return property;
    }
    case RowKind::kOption: {
        wxArrayString labels;
        for (const auto& option : row.options) labels.Add(Wx(option));
        auto* property = new wxEnumProperty(name, wxPG_LABEL, labels);
        const auto* text = std::get_if<std::wstring>(&row.value);
        const auto it = text ? std::find(row.options.begin(), row.options.end(), *text) : row.options.end();
        // A current text that is not among the options leaves the property with no selection set
        // here.
        if (it != row.options.end()) property->SetChoiceSelection(static_cast<int>(it - row.options.begin()));
        return property;
    }
    case RowKind::kColour: return new ColourRowProperty(name, row);
    case RowKind::kFont: return new FontRowProperty(name, WxFontOf(std::get<LOGFONTW>(row.value)));
    case RowKind::kFile: {
        auto* property = new wxFileProperty(name, wxPG_LABEL, wxString());
        property->SetAttribute(wxPG_FILE_WILDCARD, Wx(row.fileFilter));
        // The file row starts empty and shows a chosen file with its full path.
        property->SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
        return property;
    }
    // A group row's own value is only this placeholder text. Its sub-rows carry the values.
    case RowKind::kGroup: return new wxStringProperty(name, wxPG_LABEL, wxS("<composed>"));
    case RowKind::kText:
    default: return new wxStringProperty(name, wxPG_LABEL, Wx(std::get<std::wstring>(row.value)));
    }
}

void CPropertiesWnd::AddRow(wxPGProperty* parent, const PropertyRow& row) {
    wxPGProperty* property = MakeProperty(row);
    // The help text appears in the description box below the grid.
    property->SetHelpString(Wx(row.description));
    if (parent == nullptr) grid_->GetGrid()->Append(property);
    else grid_->GetGrid()->AppendIn(parent, property);
    names_[property] = row.name;
    // Sub-rows are added before the parent is made read-only. wxPG_DONT_RECURSE leaves each
    // sub-row's own read-only setting in force.
    for (const PropertyRow& inner : row.children) AddRow(property, inner);
    if (row.readOnly) grid_->GetGrid()->SetPropertyReadOnly(property, true, wxPG_DONT_RECURSE);
}

const PropertyRow* CPropertiesWnd::RowOf(wxPGProperty* property) const {
    const auto it = names_.find(property);
    if (it == names_.end()) return nullptr;
    // The row is looked up by name in state_'s current rows. The pointer is valid only until those
    // rows are replaced.
    return FindRow(state_.Rows(), it->second);
}

RowValue CPropertiesWnd::ValueOf(wxPGProperty* property, const PropertyRow& row, const wxVariant& value) const {
    // A null variant, or any value that cannot be read for the row, gives std::monostate.
    if (value.IsNull()) return {};
    switch (row.kind) {
    case RowKind::kFloat: return static_cast<float>(value.GetDouble());
    case RowKind::kInt: {
        const long number = value.GetLong();
        // Values beyond 32 bits are clamped, so 3000000000 becomes 2147483647.
        return static_cast<int32_t>(std::clamp<long>(number, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    }
    case RowKind::kOption: {
        const long index = value.GetLong();
        if (index < 0 || index >= static_cast<long>(row.options.size())) return {};
        return row.options[static_cast<size_t>(index)];
    }
    case RowKind::kColour: {
        const auto colour = ParseColourText(row, value.GetString().ToStdWstring());
        if (!colour) return {};
        return *colour;
    }
    case RowKind::kFont: {
        wxFont font;
        font << value;
        if (!font.IsOk()) return {};
        FontChoice choice{font.GetFaceName().ToStdWstring(), font.GetPointSize(), font.GetNumericWeight(),
                          font.GetStyle() == wxFONTSTYLE_ITALIC, font.GetUnderlined()};
        // The chosen face, size, weight, slant and underline are merged into the row's stored
        // LOGFONTW by ApplyFontChoice.
        return ApplyFontChoice(std::get<LOGFONTW>(row.value), choice);
    }
    case RowKind::kGroup: return {};
    case RowKind::kText:
    case RowKind::kFile:
    default: return value.GetString().ToStdWstring();
    }
}

void CPropertiesWnd::OnChanging(wxPropertyGridEvent& event) {
    wxPGProperty* property = event.GetProperty();
    const PropertyRow* row = RowOf(property);
    // Properties with no row in the current state are not checked.
    if (row == nullptr) return;
    RowValue value = ValueOf(property, *row, event.GetValue());
    std::wstring message;
    // Only colour text that does not parse is refused here. Other values that cannot be read pass
    // unchecked, and OnChanged skips them.
    if (std::holds_alternative<std::monostate>(value) && row->kind == RowKind::kColour)
        message = L"颜色应为“" + row->autoLabel + L"”或 #RRGGBB。";
    else if (std::holds_alternative<std::monostate>(value) || CheckRowValue(*row, value, message))
        return;
    // A refusal beeps, marks the cell and shows the message. The row then keeps its previous
    // value.
    event.Veto();
    event.SetValidationFailureBehavior(wxPG_VFB_BEEP | wxPG_VFB_MARK_CELL | wxPG_VFB_SHOW_MESSAGEBOX);
    event.SetValidationFailureMessage(Wx(message));
}

void CPropertiesWnd::OnChanged(wxPropertyGridEvent& event) {
    // A change inside a composed row arrives for the row or for its parent.
    wxPGProperty* property = event.GetProperty();
    while (property != nullptr && names_.find(property) == names_.end()) property = property->GetParent();
    if (property == nullptr || canvas_ == nullptr) return;
    std::vector<wxPGProperty*> edited;
    if (const PropertyRow* row = RowOf(property); row != nullptr) {
        edited.push_back(property);
    } else {
        // When that property's name is no longer a current row, each of its direct sub-rows is
        // applied instead.
        for (unsigned i = 0; i < property->GetChildCount(); ++i) edited.push_back(property->Item(i));
    }
    CanvasPropertyTarget target(*canvas_);
    bool changed = false;
    std::wstring message;
    for (wxPGProperty* item : edited) {
        const PropertyRow* row = RowOf(item);
        if (row == nullptr) continue;
        RowValue value = ValueOf(item, *row, item->GetValue());
        // When several sub-rows are applied together, only those whose value differs from the
        // stored row are written.
        if (std::holds_alternative<std::monostate>(value) || (edited.size() > 1 && value == row->value)) continue;
        const EditResult result = ApplyEdit(target, state_.ShownType(), *row, value);
        changed = changed || result.status == EditResult::kChanged;
        // If several edits are refused, only the last message is kept.
        if (result.status == EditResult::kRefused) message = result.message;
    }
    // Reloading from the canvas makes the grid show what was actually stored, so a refused edit
    // shows the stored value again.
    RefreshValues();
    if (changed && changedHandler_) changedHandler_();
    if (!message.empty()) dialogs::ShowMessageBox(Wx(message), wxString::FromUTF8("属性"), wxOK | wxICON_WARNING, this);
}

void CPropertiesWnd::RefreshValues() {
    if (canvas_ == nullptr) return;
    auto rows = CurrentRows(*canvas_, state_.ShownId());
    // An empty result leaves both the rows and the grid as they were.
    if (rows.empty()) return;
    state_.SetRows(std::move(rows));
    for (const auto& [property, name] : names_) {
        const PropertyRow* row = FindRow(state_.Rows(), name);
        if (row != nullptr) SetPropertyValue(property, *row);
    }
}

void CPropertiesWnd::SetPropertyValue(wxPGProperty* property, const PropertyRow& row) {
    const wxVariant value = VariantOf(row);
    // A null value, from a group or an unlisted option, leaves the property showing what it had.
    if (!value.IsNull()) grid_->GetGrid()->SetPropertyValue(property, value);
}

void CPropertiesWnd::SetPropertyValueForNextFrame(wxPGProperty* property, const PropertyRow& row) {
    const wxVariant value = VariantOf(row);
    if (value.IsNull()) return;
    wxPropertyGrid* grid = grid_->GetGrid();
    // The value is set on the property directly, and only the area computed below is repainted.
    property->SetValue(value, nullptr, 0);
    // An open editor shows the value too.
    if (wxPGProperty* selected = grid->GetSelectedProperty();
        selected != nullptr &&
        (selected == property || selected->IsSomeParent(property) || property->IsSomeParent(selected)))
        property->RefreshEditor();
    // The row, its sub-rows and the composed rows above it, whose texts hold its value.
    const wxPGProperty* last = property->IsExpanded() ? property->GetLastVisibleSubItem() : property;
    wxRect area = grid->GetPropertyRect(property, last != nullptr ? last : property);
    // Each composed parent, up to the first category or the root, is repainted too.
    for (wxPGProperty* parent = property->GetParent(); parent != nullptr && !parent->IsCategory() && !parent->IsRoot();
         parent = parent->GetParent())
        area.Union(grid->GetPropertyRect(parent, parent));
    if (area.IsEmpty()) return;
    // The line between a row and the one above is drawn with both: take it in too.
    area.Inflate(0, 1);
    // The property rectangles are in the grid's logical coordinates, and RefreshRect needs window
    // coordinates.
    area.SetPosition(grid->CalcScrolledPosition(area.GetPosition()));
    // The rectangle is repainted without erasing its background first.
    grid->RefreshRect(area, false);
}

void CPropertiesWnd::OnElementChosen() {
    const int index = elementList_->GetSelection();
    const auto& entries = state_.Entries();
    // An index outside the entries, a missing canvas or no handler ignores the choice. Otherwise
    // the entry's element id is passed to the handler.
    if (index < 0 || index >= static_cast<int>(entries.size()) || canvas_ == nullptr || !selectHandler_) return;
    selectHandler_(entries[static_cast<size_t>(index)].id);
}

void CPropertiesWnd::ToggleAlphabetic() {
    alphabetic_ = !alphabetic_;
    toolBar_->ToggleTool(kAlphabeticId, alphabetic_);
    // The rebuild recreates every property in the new order and maps each one again in names_.
    BuildGrid();
}

} // namespace app
