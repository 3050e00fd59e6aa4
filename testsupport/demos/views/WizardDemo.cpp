/*
 * Gives each wizard in the demonstration menu a name and a launcher that runs it modally on one
 * shared set of sample elements. Menu ids follow the order of kWizardDemos, and the handler bound
 * by AddWizardDemoEntries passes the matching entry to OpenWizardDemo. Accepted results are
 * written back into the samples, so a later dialog opens on what an earlier one changed, such as
 * the table editor on a table made by the new-table wizard.
 */
#include "testsupport/demos/views/WizardDemo.h"

#include "designer/dialogs/TableForms.h"
#include "designer/dialogs/views/PaperWizard.h"
#include "designer/dialogs/views/PrinterCatalogueDlgs.h"
#include "designer/dialogs/views/TableDialogs.h"
#include "designer/dialogs/views/TextWizards.h"

namespace dialogs {

// This order fixes both the menu order and the ids: entry i gets id firstId + i.
const WizardDemo kWizardDemos[6] = {WizardDemo::SingleLineText, WizardDemo::MultiLineText, WizardDemo::NewTable,
                                    WizardDemo::EditTable,      WizardDemo::Paper,         WizardDemo::PrinterList};

// A value outside the enumeration falls through to an empty name.
const wchar_t* WizardDemoName(WizardDemo which) {
    switch (which) {
    case WizardDemo::SingleLineText:
        return L"单行文本...";
    case WizardDemo::MultiLineText:
        return L"多行文本...";
    case WizardDemo::NewTable:
        return L"新表格...";
    case WizardDemo::EditTable:
        return L"表格...";
    case WizardDemo::Paper:
        return L"标签设置...";
    case WizardDemo::PrinterList:
        return L"打印机列表...";
    }
    return L"";
}

namespace {

// The position handed to every sample table: the first one and any made by the new-table wizard.
const korvex::POINT kAt{100, 100};

// Turns each boolean of an accepted text dialog into the 0 or 1 the element's flag fields hold;
// the format-string choice lands in templateFlag.
void WriteText(const korvex::TextDialogResult& r, korvex::DLabel& text) {
    text.printable = r.printable ? 1 : 0;
    text.templateFlag = r.formatString ? 1 : 0;
    text.invert = r.invert ? 1 : 0;
    text.autoSize = r.autoSize ? 1 : 0;
    text.areaInvert = r.areaInvert ? 1 : 0;
    text.dataField = r.dataSource;
    text.font = r.font;
    text.fontColour = r.fontColour;
    text.backColour = r.backColour;
    text.hAlign = r.hAlign;
    text.vAlign = r.vAlign;
    text.angle = r.angle;
    text.content = r.content;
}

} // namespace

// Going by the argument order of the new-table call below, the table starts with 2 rows, 3
// columns, column width 2000, row height 1000, thickness 20, line colour 0, fill colour -1 and
// line style 0.
WizardSamples::WizardSamples()
    : text(&paper), multiline(&paper),
      table(std::make_unique<korvex::DTable>(&paper, &kAt, 2, 3, 2000, 1000, 20, 0, -1, 0)), names{L"编号", L"名称", L"Number"} {
    paper.width = 6500;
    paper.height = 4500;
    paper.language = L"ZPLII";
    paper.backgroundColour = 0xFFFFFF;
    text.content = L"样品";
    text.font.lfHeight = 400;
    multiline.content = L"第一行\n第二行";
    multiline.dataField = L"名称";
    multiline.templateFlag = 1;
}

// Each case runs its dialog modally and writes into the samples only on wxID_OK, so a cancelled
// dialog leaves them unchanged.
int OpenWizardDemo(WizardDemo which, WizardSamples& s, wxWindow* parent) {
    switch (which) {
    case WizardDemo::SingleLineText: {
        CLabelWizard dialog(&s.names, &s.text, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) WriteText(TextResult(dialog.Form()), s.text);
        return result;
    }
    case WizardDemo::MultiLineText: {
        CLabelMultiline dialog(&s.names, &s.multiline, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) WriteText(TextResult(dialog.Form()), s.multiline);
        return result;
    }
    case WizardDemo::NewTable: {
        CTableWizard dialog(s.paper.width, s.paper.height, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) {
            korvex::TableDialogResult r = TableResult(dialog.Form());
            // Replacing the pointer destroys the previous table; the editor case then works on
            // this one.
            s.table = std::make_unique<korvex::DTable>(&s.paper, &kAt, r.rows, r.columns, r.columnWidth,
                                                       r.rowHeight, r.thickness, r.lineColour, r.fillColour,
                                                       r.lineStyle);
            s.table->angle = r.angle;
        }
        return result;
    }
    case WizardDemo::EditTable: {
        // The table is never null: the constructor builds one and the new-table case only replaces
        // it.
        CTableEditor dialog(s.table.get(), parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) {
            korvex::TableEditResult r = TableEditResult(dialog.Form());
            s.table->angle = r.angle;
            s.table->thickness = r.thickness;
            s.table->colour = r.colour;
            s.table->fillColour = r.fillColour;
            s.table->lineStyle = r.lineStyle;
            // A size of zero or less leaves that dimension alone; cellWidth 0 with cellHeight 500
            // keeps every column width and sets every row height to 500.
            if (r.sameCellSize) {
                for (int32_t& w : s.table->columnWidths)
                    if (r.cellWidth > 0) w = r.cellWidth;
                for (int32_t& h : s.table->rowHeights)
                    if (r.cellHeight > 0) h = r.cellHeight;
            }
        }
        return result;
    }
    case WizardDemo::Paper: {
        CPaperWizard dialog(true, s.paper, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) s.paper = dialog.Page();
        return result;
    }
    case WizardDemo::PrinterList: {
        CPrinterList dialog(true, 0, L"203", parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) {
            s.printerDpi = dialog.DpiText();
            s.printerLanguages = dialog.LanguageText();
        }
        return result;
    }
    }
    // Reached only for a value outside the enumeration; nothing opens.
    return wxID_CANCEL;
}

void AddWizardDemoEntries(wxMenu* menu, wxFrame* frame, int firstId) {
    // Held by the bound handler, so the samples outlive this call and persist between menu
    // choices.
    auto samples = std::make_shared<WizardSamples>();
    menu->AppendSeparator();
    for (size_t i = 0; i < std::size(kWizardDemos); ++i) menu->Append(firstId + int(i), WizardDemoName(kWizardDemos[i]));
    // The id range is inclusive and covers exactly the entries appended above; the event id minus
    // firstId indexes kWizardDemos.
    frame->Bind(
        wxEVT_MENU,
        [frame, samples, firstId](wxCommandEvent& event) {
            OpenWizardDemo(kWizardDemos[event.GetId() - firstId], *samples, frame);
        },
        firstId, firstId + int(std::size(kWizardDemos)) - 1);
}

} // namespace dialogs
