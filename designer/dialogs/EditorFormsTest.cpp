/*
 * Tests the element editor forms. Each form is built from an element and driven through its inputs
 * or Accept. It then either writes back into a copy with ApplyTo or is turned into the canvas's
 * result record. Most cases go through ExpectRoundTrip, which compares the edited copy with the
 * stored element after the allow-list's changes, so any other field a form touches shows up as a
 * difference. Picture tests write real PNG files into a temporary folder, and refusals are read
 * from a FeedbackRecorder as message events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "designer/dialogs/ElementDialogResults.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/ShapeEditorForms.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

namespace {

// Opening an editor and pressing OK without touching anything changes only the fields of
// the allow-list, to the values it names; every other field of the element stays.
template <typename Element, typename Form>
void ExpectRoundTrip(
    const char* name, const Element& stored, const std::function<void(Element&)>& allowed,
    const std::function<void(Form&)>& accept = [](Form& form) { form.Accept(); }) {
    // The form reads the stored element once here; accept then stands in for the user, by default
    // pressing OK with every input as loaded.
    Form form(stored);
    accept(form);
    // ApplyTo writes into a copy so that stored stays untouched as the base of the expected
    // element.
    Element edited(stored);
    form.ApplyTo(edited);
    Element expected(stored);
    allowed(expected);
    // An empty description is read as no difference; the case name is streamed after it so a
    // failing row can be told apart.
    EXPECT_EQ(modeltest::DescribeDifference(edited, expected), "") << name;
}

// The stored change or allow-list of a row that alters nothing.
template <typename Element>
void NothingChanges(Element&) {}

} // namespace

TEST(EditorForms, LineRoundTrip) {
    DPaper paper;
    const POINT from{100, 200}, to{900, 200};
    DLine line(&paper, &from, &to);
    line.thickness = 37;
    line.colour = 0x123456;
    line.lineStyle = 3;
    line.printable = 0;

    // Each row changes a copy of line before the editor opens (stored) and lists what pressing OK
    // may change (allowed); a pen style outside the list comes back clamped to its nearest end, 0
    // or 4 here.
    struct Case {
        const char* name;
        std::function<void(DLine&)> stored;
        std::function<void(DLine&)> allowed;
    } cases[] = {
        {"plain", NothingChanges<DLine>, NothingChanges<DLine>},
        {"black", [](DLine& l) { l.colour = 0; }, NothingChanges<DLine>},
        // A stored -1 opens as "默认", which shows black and stores it.
        {"no colour", [](DLine& l) { l.colour = -1; }, [](DLine& l) { l.colour = 0; }},
        {"style past the list", [](DLine& l) { l.lineStyle = 9; }, [](DLine& l) { l.lineStyle = 4; }},
        {"style below zero", [](DLine& l) { l.lineStyle = -3; }, [](DLine& l) { l.lineStyle = 0; }},
        // A thickness the field cannot show is handed back as stored.
        {"thickness beyond the field", [](DLine& l) { l.thickness = 250000; }, NothingChanges<DLine>},
        {"negative thickness", [](DLine& l) { l.thickness = -5; }, NothingChanges<DLine>},
    };
    for (const Case& c : cases) {
        // Every row starts from the same base line, so changes from one row never reach the next.
        DLine stored(line);
        c.stored(stored);
        ExpectRoundTrip<DLine, dialogs::LineEditorForm>(c.name, stored, c.allowed);
    }
}

TEST(EditorForms, LineInputs) {
    DPaper paper;
    DLine line(&paper);
    line.thickness = 20;
    dialogs::LineEditorForm form(line);
    // A stored 20 shows as 0.20 and one step raises it by 0.10, so 20 becomes 30; typing into the
    // pen-style text drops the selection, which reads back as -1.
    EXPECT_EQ(form.thicknessInput.field.Text(), L"0.20");
    form.thicknessInput.field.StepBy(1);
    form.colourButton.ChooseColour(0xFF);
    form.penStyle.TextTyped();
    form.Accept();
    EXPECT_EQ(form.thickness, 30);
    EXPECT_EQ(form.colour, 0xFF);
    EXPECT_EQ(form.lineStyle, -1);

    // Choosing "默认" on a black line stores the black it shows.
    line.colour = 0;
    dialogs::LineEditorForm black(line);
    // Black opens as an ordinary colour, not on the automatic entry, although both store 0.
    EXPECT_FALSE(black.colourButton.IsAutomatic());
    black.colourButton.ChooseAutomatic();
    black.Accept();
    EXPECT_EQ(black.colour, 0);
}

TEST(EditorForms, BoxRoundTripAndRadiusClamp) {
    DPaper paper;
    const POINT a{300, 400}, b{2300, 1400}; // 20.00 × 10.00 mm
    DBox box(&paper, &a, &b);
    box.angle = 90;
    box.thickness = 55;
    box.cornerRadius = 300;
    box.borderColour = 0x00AA00;
    box.fillColour = -1;
    box.lineStyle = 2;

    // Builds an accept step that types text into the radius field before pressing OK.
    auto typeRadius = [](const wchar_t* text) {
        return [text](dialogs::BoxEditorForm& form) {
            form.radiusInput.field.SetText(text);
            form.Accept();
        };
    };
    // The box is 2000 by 1000 units, so half the shorter side is 500: a stored 900 and a typed
    // 8.00 (800) both come back as 500, while a typed 0 clears the radius.
    struct Case {
        const char* name;
        std::function<void(DBox&)> stored;
        std::function<void(DBox&)> allowed;
        std::function<void(dialogs::BoxEditorForm&)> accept;
    } cases[] = {
        {"plain", NothingChanges<DBox>, NothingChanges<DBox>, [](dialogs::BoxEditorForm& f) { f.Accept(); }},
        {"filled, rotated back",
         [](DBox& x) {
             // A chosen fill and an angle of -360 both survive an untouched OK.
             x.fillColour = 0x0000FF;
             x.angle = -360;
         },
         NothingChanges<DBox>, [](dialogs::BoxEditorForm& f) { f.Accept(); }},
        {"radius beyond half the shorter side", [](DBox& x) { x.cornerRadius = 900; },
         [](DBox& x) { x.cornerRadius = 500; }, [](dialogs::BoxEditorForm& f) { f.Accept(); }},
        {"radius 8 mm typed", NothingChanges<DBox>, [](DBox& x) { x.cornerRadius = 500; }, typeRadius(L"8.00")},
        {"radius 0 typed", NothingChanges<DBox>, [](DBox& x) { x.cornerRadius = 0; }, typeRadius(L"0")},
    };
    for (const Case& c : cases) {
        DBox stored(box);
        c.stored(stored);
        ExpectRoundTrip<DBox, dialogs::BoxEditorForm>(c.name, stored, c.allowed, c.accept);
    }

    // A radius of 300 shows as 3.00 and one step adds 10, giving 310; a stored fill of -1 opens on
    // the automatic entry.
    dialogs::BoxEditorForm form(box);
    EXPECT_EQ(form.radiusInput.field.Text(), L"3.00");
    form.radiusInput.field.StepBy(1);
    form.Accept();
    EXPECT_EQ(form.cornerRadius, 310);
    EXPECT_TRUE(form.inputs.fill.IsAutomatic());
}

TEST(EditorForms, EllipseAndDiamondRoundTrip) {
    DPaper paper;
    const POINT a{0, 0}, b{1500, 800};
    DEllipse ellipse(&paper, &a, &b);
    DDiamond diamond(&paper, &a, &b);
    // Both shapes get the same angle; the loop goes through the base type so one statement covers
    // them.
    for (DElement* e : {static_cast<DElement*>(&ellipse), static_cast<DElement*>(&diamond)}) e->angle = 270;
    ellipse.borderColour = -1; // no automatic entry: -1 comes back as it was
    ellipse.fillColour = 0x808080;
    ellipse.lineStyle = 4;
    // A zero thickness and a missing fill on the diamond must also round-trip unchanged.
    diamond.thickness = 0;
    diamond.fillColour = -1;
    ExpectRoundTrip<DEllipse, dialogs::OutlineEditorForm>("ellipse", ellipse, NothingChanges<DEllipse>);
    ExpectRoundTrip<DDiamond, dialogs::OutlineEditorForm>("diamond", diamond, NothingChanges<DDiamond>);

    // Rotation buttons and a typed angle outside the range.
    dialogs::OutlineEditorForm form(diamond);
    // A typed 400 lies outside the accepted range and leaves the loaded 270 in place, while moving
    // the rotation control to 90 is taken.
    form.inputs.rotation.SetText(L"400");
    form.Accept();
    EXPECT_EQ(form.values.angle, 270);
    form.inputs.rotation.SetPosition(90);
    form.Accept();
    EXPECT_EQ(form.values.angle, 90);
}

namespace {

// Encodes a blank bitmap of the given size as PNG bytes, failing the running test if saving does
// not return gfx::Ok.
std::vector<uint8_t> PngOfSize(int width, int height) {
    gfx::Bitmap bitmap(width, height);
    std::vector<uint8_t> png;
    EXPECT_EQ(bitmap.SavePng(png), gfx::Ok);
    return png;
}

// Pixel-to-unit converter for ApplyTo: a 30 by 12 picture becomes 600 by 240.
int32_t TwentyPerPixel(int pixels) { return pixels * 20; }

} // namespace

TEST(EditorForms, ImageRoundTripAndDataSourceRule) {
    DPaper paper;
    DImage image(&paper);
    image.width = 700;
    image.height = 500;
    image.angle = 45;
    image.bitmap = std::make_shared<const gfx::Bitmap>(4, 4);
    const std::vector<std::wstring> names = {L"编号", L"照片"};

    // An empty data field disables the source inputs; any other text, even a single space, enables
    // them. In each case OK changes nothing.
    for (const wchar_t* field : {L"", L"照片", L" "}) {
        DImage stored(image);
        stored.dataField = field;
        dialogs::ImageEditorForm form(&names, stored);
        // *field is the first character, so only the empty string counts as no source.
        EXPECT_EQ(form.SourceInputsEnabled(), *field != 0);
        FeedbackRecorder recorder;
        ASSERT_TRUE(form.Accept(recorder));
        DImage edited(stored);
        form.ApplyTo(edited, TwentyPerPixel);
        EXPECT_EQ(modeltest::DescribeDifference(edited, stored), "");
        EXPECT_EQ(edited.bitmap, stored.bitmap); // the same shared picture, not a copy
    }

    // With the source box checked and no name typed, Accept returns false after exactly one plain
    // message.
    FeedbackRecorder recorder;
    dialogs::ImageEditorForm form(&names, image);
    form.sourceChecked = true;
    EXPECT_FALSE(form.Accept(recorder));
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{MessageEvent(L"数据源名称不能为空！")}));
    // The picker is given a callback that finds the wanted entry by its text and accepts that
    // index; the chosen name then fills the source text.
    form.PickDataItem([](dialogs::DataItemForm& picker) {
        auto entry = std::find(picker.Entries().begin(), picker.Entries().end(), L"照片");
        return picker.Accept(static_cast<int>(entry - picker.Entries().begin()), dialogs::CurrentFeedback());
    });
    EXPECT_EQ(form.sourceText, L"照片");
    form.sourceChecked = false; // a cleared box hands back an empty name whatever the edit shows
    EXPECT_TRUE(form.Accept(recorder));
    EXPECT_EQ(form.dataSourceName, L"");
}

// A text file and a missing file each fail with the same message, three in all; only a successful
// load sets NewPicture.
TEST(EditorForms, ImageHoldsANewPictureUntilTheCallerTakesIt) {
    testsupport::TempDir folder;
    std::vector<uint8_t> png = PngOfSize(30, 12);
    testsupport::WriteFile(folder / "new.png", std::string(png.begin(), png.end()));
    testsupport::WriteFile(folder / "text.png", "not a picture\n");

    DPaper paper;
    DImage image(&paper);
    image.width = 700;
    image.bitmap = std::make_shared<const gfx::Bitmap>(4, 4);
    const korvex::SharedPicture previous = image.bitmap;

    FeedbackRecorder recorder;
    dialogs::ImageEditorForm form(nullptr, image);
    EXPECT_FALSE(form.LoadPicture(folder / "text.png", recorder));
    EXPECT_FALSE(form.LoadPicture(folder / "missing.png", recorder));
    EXPECT_EQ(form.NewPicture(), nullptr);
    ASSERT_TRUE(form.LoadPicture(folder / "new.png", recorder));
    const gfx::Bitmap* held = form.NewPicture();
    EXPECT_FALSE(form.LoadPicture(folder / "text.png", recorder));
    EXPECT_EQ(form.NewPicture(), held); // a failed load keeps the held picture
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>(3, MessageEvent(L"图片加载失败！"))));

    // ApplyTo hands the held picture to the element and sizes it through the converter; the form
    // holds nothing afterwards.
    ASSERT_TRUE(form.Accept(recorder));
    form.ApplyTo(image, TwentyPerPixel);
    EXPECT_EQ(form.NewPicture(), nullptr);
    EXPECT_EQ(image.bitmap.get(), held);
    EXPECT_EQ(image.width, 600);
    EXPECT_EQ(image.height, 240);
    EXPECT_EQ(previous.use_count(), 1); // the element let go of it; the canvas's list keeps it

    // A form that goes away with a held picture frees it (the sanitizer sees a leak).
    dialogs::ImageEditorForm cancelled(nullptr, image);
    ASSERT_TRUE(cancelled.LoadPicture(folder / "new.png", recorder));
}

// A missing background (-1) opens on the automatic entry with the label the test expects and is
// stored back as -1; a white background round-trips as well.
TEST(EditorForms, PathRoundTrip) {
    DPaper paper;
    DPath path(&paper);
    path.angle = 180;
    path.fillColour = 0x00FF00;
    path.backColour = -1;
    dialogs::PathEditorForm form(path);
    EXPECT_TRUE(form.backgroundButton.IsAutomatic());
    EXPECT_EQ(form.backgroundButton.Automatic()->label, L"无");
    ExpectRoundTrip<DPath, dialogs::PathEditorForm>("no background", path, NothingChanges<DPath>);
    path.backColour = 0xFFFFFF;
    ExpectRoundTrip<DPath, dialogs::PathEditorForm>("white background", path, NothingChanges<DPath>);
}

// The record an accepted editor hands the canvas carries exactly what the form itself
// would write into the element.
TEST(EditorForms, ResultsCarryWhatTheFormWrites) {
    // Each form's values are set directly, the result record is built first and ApplyTo runs
    // after, so every compared field comes from the same form state.
    DPaper paper;
    const POINT a{300, 400}, b{2300, 1400}; // 20.00 × 10.00 mm
    // Shared outline values given to the box, ellipse and diamond forms.
    const dialogs::OutlineValues outline{
        .angle = 270, .thickness = 41, .borderColour = 0x0000CC, .fillColour = 0x00EE00, .lineStyle = 3};
    // Compares the five outline fields of a result with a shape; SCOPED_TRACE tags failures with
    // the shape's name.
    auto expectOutline = [](const char* name, const ShapeDialogResult& r, const auto& shape) {
        SCOPED_TRACE(name);
        EXPECT_EQ(r.angle, shape.angle);
        EXPECT_EQ(r.thickness, shape.thickness);
        EXPECT_EQ(r.borderColour, shape.borderColour);
        EXPECT_EQ(r.fillColour, shape.fillColour);
        EXPECT_EQ(r.lineStyle, shape.lineStyle);
    };

    DBox box(&paper, &a, &b);
    dialogs::BoxEditorForm boxForm(box);
    boxForm.values = outline;
    boxForm.cornerRadius = 450;
    const ShapeDialogResult boxResult = dialogs::BoxResult(boxForm);
    boxForm.ApplyTo(box);
    expectOutline("box", boxResult, box);
    EXPECT_EQ(boxResult.cornerRadius, box.cornerRadius);

    DEllipse ellipse(&paper, &a, &b);
    dialogs::OutlineEditorForm ellipseForm(ellipse);
    ellipseForm.values = outline;
    const ShapeDialogResult ellipseResult = dialogs::OutlineResult(ellipseForm);
    ellipseForm.ApplyTo(ellipse);
    expectOutline("ellipse", ellipseResult, ellipse);

    DDiamond diamond(&paper, &a, &b);
    dialogs::OutlineEditorForm diamondForm(diamond);
    diamondForm.values = outline;
    const ShapeDialogResult diamondResult = dialogs::OutlineResult(diamondForm);
    diamondForm.ApplyTo(diamond);
    expectOutline("diamond", diamondResult, diamond);

    DLine line(&paper, &a, &b);
    dialogs::LineEditorForm lineForm(line);
    lineForm.thickness = 33;
    lineForm.colour = 0x445566;
    lineForm.lineStyle = 2;
    const LineDialogResult lineResult = dialogs::LineResult(lineForm);
    lineForm.ApplyTo(line);
    EXPECT_EQ(lineResult.thickness, line.thickness);
    EXPECT_EQ(lineResult.colour, line.colour);
    EXPECT_EQ(lineResult.lineStyle, line.lineStyle);

    DPath path(&paper);
    dialogs::PathEditorForm pathForm(path);
    pathForm.angle = 90;
    pathForm.drawingColour = 0x112233;
    pathForm.backgroundColour = 0xFFFFFF;
    const PathDialogResult pathResult = dialogs::PathResult(pathForm);
    pathForm.ApplyTo(path);
    EXPECT_EQ(pathResult.angle, path.angle);
    EXPECT_EQ(pathResult.fillColour, path.fillColour);
    EXPECT_EQ(pathResult.backColour, path.backColour);
}

// Without a newly loaded picture the result carries none; after a load the result takes the held
// picture, the form keeps none, and a cleared source box gives an empty data source.
TEST(EditorForms, ImageResultTakesTheNewPicture) {
    testsupport::TempDir folder;
    std::vector<uint8_t> png = PngOfSize(30, 12);
    testsupport::WriteFile(folder / "new.png", std::string(png.begin(), png.end()));
    DPaper paper;
    DImage image(&paper);
    image.dataField = L"照片";
    image.angle = 180;
    const std::vector<std::wstring> names = {L"照片"};

    FeedbackRecorder recorder;
    dialogs::ImageEditorForm kept(&names, image);
    ASSERT_TRUE(kept.Accept(recorder));
    const ImageDialogResult keptResult = dialogs::ImageResult(kept);
    EXPECT_EQ(keptResult.dataSource, L"照片");
    EXPECT_EQ(keptResult.angle, 180);
    EXPECT_EQ(keptResult.picture, nullptr);

    dialogs::ImageEditorForm replaced(&names, image);
    ASSERT_TRUE(replaced.LoadPicture(folder / "new.png", recorder));
    const gfx::Bitmap* held = replaced.NewPicture();
    replaced.sourceChecked = false;
    ASSERT_TRUE(replaced.Accept(recorder));
    const ImageDialogResult replacedResult = dialogs::ImageResult(replaced);
    EXPECT_EQ(replacedResult.dataSource, L"");
    EXPECT_EQ(replacedResult.picture.get(), held);
    EXPECT_EQ(replaced.NewPicture(), nullptr);
    EXPECT_TRUE(recorder.events.empty());
}

// GTK's file chooser matches patterns with letter case: every pattern is listed in both.
TEST(EditorForms, PictureFilterListsUpperCasePatterns) {
    // The patterns follow the first '|' and are split on ';'; the last piece runs to the end
    // because a missing ';' (npos) is clamped to the size.
    const std::wstring filter = dialogs::kPictureFileFilter;
    const std::wstring patterns = filter.substr(filter.find(L'|') + 1);
    std::vector<std::wstring> listed;
    for (size_t start = 0; start <= patterns.size();) {
        size_t end = std::min(patterns.find(L';', start), patterns.size());
        listed.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    // Each lower-case pattern and its upper-case form must both be listed; the upper-case text
    // names the pattern in a failure.
    for (const wchar_t* lower : {L"*.bmp", L"*.jpg", L"*.jpeg", L"*.png", L"*.gif"}) {
        std::wstring upper = lower;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
        EXPECT_NE(std::find(listed.begin(), listed.end(), lower), listed.end()) << upper;
        EXPECT_NE(std::find(listed.begin(), listed.end(), upper), listed.end()) << upper;
    }
}
