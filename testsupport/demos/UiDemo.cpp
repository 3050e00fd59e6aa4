#include "testsupport/demos/UiDemo.h"

#include "core/ui/SkinDrawing.h"

namespace uidemo {
namespace {

using namespace korvex;

// The check box's unchecked and checked looks; their corners are the colour of the option
// panel they are drawn for, which the demo's body takes too.
constexpr uint32_t kBoxUnchecked = skin::kCheckBoxNormal, kBoxChecked = skin::kCheckBoxChecked;

constexpr COLORREF kWindowColour = RGB(246, 245, 244);
constexpr COLORREF kBodyColour = RGB(251, 251, 251);
constexpr COLORREF kPanelColour = RGB(235, 235, 233);
constexpr COLORREF kTextColour = RGB(46, 52, 54);

// An image button with a caption over its skin. The caption is a label the button keeps
// outside the tree, so the pointer always lands on the button itself.
class CaptionButton : public UIImageButton {
public:
    CaptionButton(UIBaseManager* manager, const wchar_t* text) : UIImageButton(manager), caption_(manager) {
        caption_.text = text;
        caption_.alignFlags = kLabelAlignCentre | kLabelAlignMiddle;
        caption_.textColor = kTextColour;
    }
    void DrawContent(gfx::Graphics* g, const RECT* rect) override {
        UIImageButton::DrawContent(g, rect);
        caption_.DrawContent(g, rect);
    }

private:
    UILabel caption_;
};

RECT Margins(int all) { return RECT{all, all, all, all}; }

template <class T>
T* Add(UIControl* parent, std::unique_ptr<T> child, int dock, int width, int height) {
    child->dock = dock;
    child->width = width;
    child->height = height;
    child->margin = Margins(1);
    return parent->AddChild(std::move(child));
}

UILabel* AddLabel(UIBaseManager* manager, UIControl* parent, const wchar_t* text, int align, int dock, int width,
                  int height) {
    auto label = std::make_unique<UILabel>(manager);
    label->text = text;
    label->alignFlags = align;
    label->textColor = kTextColour;
    // Labels show the text; the mouse goes to what lies under them.
    label->enabled = false;
    label->focusable = false;
    return Add(parent, std::move(label), dock, width, height);
}

} // namespace

UiDemo::UiDemo(host::HostWindow* window) : manager_(window) {
    UIBaseManager* manager = &manager_;
    root_ = std::make_unique<UIControl>(manager);
    root_->backgroundColor = kWindowColour;
    root_->focusable = false;
    manager_.root = root_.get();

    // Top: one label per alignment.
    auto* header = Add(root_.get(), std::make_unique<UIControl>(manager), kDockTop, 0, 36);
    header->backgroundColor = kPanelColour;
    header->focusable = false;
    header->padding = RECT{6, 0, 6, 0};
    AddLabel(manager, header, L"左 left", kLabelAlignMiddle, kDockLeft, 140, 0);
    AddLabel(manager, header, L"右 right", kLabelAlignRight | kLabelAlignMiddle, kDockRight, 140, 0);
    AddLabel(manager, header, L"居中 centre", kLabelAlignCentre | kLabelAlignMiddle, kDockFill, 0, 0);

    // Bottom: the status line.
    status = AddLabel(manager, root_.get(), L"", kLabelAlignMiddle, kDockBottom, 0, 28);
    status->backgroundColor = kPanelColour;

    // Left: image buttons with captions.
    auto* column = Add(root_.get(), std::make_unique<UIControl>(manager), kDockLeft, 120, 0);
    column->focusable = false;
    const wchar_t* captions[] = {L"打开 Open", L"保存 Save", L"打印 Print"};
    for (int i = 0; i < 3; ++i) {
        auto* button = Add(column, std::make_unique<CaptionButton>(manager, captions[i]), kDockTop, 0, 34);
        button->id = i + 1;
        button->stateBitmaps = {
            {0, skin::kButtonNormal}, {kImageHover, skin::kButtonHover}, {kImagePressed, skin::kButtonPressed}};
        button->nineGrid = skin::kButtonGrid;
        button->clickListener = this;
        button->focusable = false;
        button->tooltip = captions[i];
        buttons.push_back(button);
    }

    // The rest: a check box and a numeric up-down, each behind its caption.
    auto* body = Add(root_.get(), std::make_unique<UIControl>(manager), kDockFill, 0, 0);
    body->focusable = false;
    body->backgroundColor = kBodyColour;
    auto* checkRow = Add(body, std::make_unique<UIControl>(manager), kDockTop, 0, 40);
    checkRow->focusable = false;
    checkRow->padding = RECT{12, 8, 0, 9};
    checkBox = Add(checkRow, std::make_unique<UICheckBox>(manager), kDockLeft, 21, 0);
    checkBox->stateBitmaps = {{0, kBoxUnchecked}, {kImageChecked, kBoxChecked}};
    checkBox->checkListener = this;
    checkBox->id = 10;
    AddLabel(manager, checkRow, L"预览 Preview", kLabelAlignMiddle, kDockFill, 0, 0)->margin.left = 8;

    auto* numberRow = Add(body, std::make_unique<UIControl>(manager), kDockTop, 0, 44);
    numberRow->focusable = false;
    numberRow->padding = RECT{12, 6, 0, 6};
    auto* caption = AddLabel(manager, numberRow, L"份数 Copies", kLabelAlignMiddle, kDockLeft, 110, 0);
    caption->margin.left = 0;
    auto spin = std::make_unique<UINumericUpDown>(manager);
    spin->maximum = 1000;
    spin->valueListener = this;
    spin->id = 20;
    // Its own size (78 x 30) is its skin's: docked left it keeps its width; the row's
    // padding leaves it its height.
    upDown = Add(numberRow, std::move(spin), kDockLeft, 78, 30);

    ShowStatus();
}

UiDemo::~UiDemo() {
    // The tree goes before the manager; nothing may call back into a half-destroyed demo.
    root_.reset();
}

void UiDemo::OnClick(UIControl* sender) {
    events_.push_back("click " + std::to_string(sender->id));
    ShowStatus();
}

void UiDemo::OnCheckChanged(UIControl*, bool checked) {
    events_.push_back(std::string("check ") + (checked ? "1" : "0"));
    ShowStatus();
}

void UiDemo::OnValueChanged(UIControl*, int value) {
    events_.push_back("value " + std::to_string(value));
    ShowStatus();
}

void UiDemo::ShowStatus() {
    std::wstring text = L"份数 copies " + std::to_wstring(upDown->GetValue()) + L"  ·  预览 preview " +
                        (checkBox->IsChecked() ? L"✓" : L"–");
    if (!events_.empty()) {
        const std::string& last = events_.back();
        text += L"  ·  " + std::wstring(last.begin(), last.end());
    }
    status->SetText(text.c_str());
}

} // namespace uidemo
