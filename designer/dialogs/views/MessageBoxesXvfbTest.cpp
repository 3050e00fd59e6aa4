// The program's message boxes under a private X server, shown through the feedback hook as
// the program shows them: each kind of message draws its own sign (a plain message the
// information sign, not the error sign), and a question of Yes and No closed without a
// button (its title bar's close button, the window manager's close key, Escape) answers
// neither. At the toolkit's default font and at a large one; screenshots are kept.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/wxhost/testing/PixelChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/ToolkitFont.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"

namespace dialogs {
namespace {

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

constexpr const char* kCaption = "ZVKLocal";

struct Font {
    const char* name;
    const char* font; // nullptr: the toolkit's default
};
constexpr Font kFonts[] = {{"default", nullptr}, {"sans16", "Sans 16"}};

class MessageBoxesXvfb : public wxhost::testing::WxXvfbTest {
protected:
    MessageBoxesXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The caption the program gives its boxes, by which the window manager's window is found.
        name_ = wxTheApp->GetAppDisplayName();
        wxTheApp->SetAppDisplayName(kCaption);
    }
    void TearDown() override {
        if (wxTheApp != nullptr && !name_.empty()) wxTheApp->SetAppDisplayName(name_);
        WxXvfbTest::TearDown();
    }

    // The toolkit's font for the rest of the case, once the toolkit reports it.
    void UseFont(const Font& font, std::optional<wxhost::testing::ToolkitFont>& holder) {
        if (font.font == nullptr) return;
        holder.emplace(font.font);
        ASSERT_TRUE(holder->ok());
        ASSERT_TRUE(
            app_->RunUntil([] { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() == 16; }));
    }

    // Shows the message through the program's hook and runs script on its box once the box
    // is on the screen with the focus; the answer the hook gave.
    int ShowMessage(const std::wstring& text, MessageButtons buttons, MessageIcon icon,
                    const std::function<void(wxDialog&)>& script) {
        WxFeedback windows;
        return RunModalOf<wxDialog>([&] { return windows.MessageBox(text, buttons, icon); }, script);
    }

    // The box's window as the window manager knows it.
    std::string BoxWindow() const { return testsupport::WaitForWindow(getpid(), kCaption); }

    wxString name_;
};

wxStaticBitmap* SignOf(wxDialog& box) {
    for (wxWindow* child : box.GetChildren())
        if (auto* sign = dynamic_cast<wxStaticBitmap*>(child)) return sign;
    return nullptr;
}

// The pixels of two pictures agree (both empty counts as agreeing).
bool SamePixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return false;
    if (!a.IsOk()) return true;
    const size_t bytes = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    if (std::memcmp(a.GetData(), b.GetData(), bytes) != 0) return false;
    if (a.HasAlpha() != b.HasAlpha()) return false;
    return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), bytes / 3) == 0;
}

// Pixels of the sign's area that are plainly red: the error sign's colour, not the orange
// of the warning sign.
int RedPixels(const testsupport::ScreenImage& screen, const wxRect& area) {
    int red = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x) {
            const uint32_t p = screen.Pixel(x, y);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            red += r > 150 && r > 3 * g && r > 3 * b;
        }
    return red;
}

// Each kind of message shows its sign: the plain message and the information one the
// information sign, a warning, an error and a question theirs. The box took the art of its
// kind and only the error sign is red on the screen; Enter gives the box's first answer.
TEST_F(MessageBoxesXvfb, EachKindOfMessageShowsItsSign) {
    const struct {
        const char* stem;
        const wchar_t* text;
        MessageButtons buttons;
        MessageIcon icon;
        long sign; // the art the box shows
        int answer;
    } kinds[] = {
        {"plain", L"打印成功！", MessageButtons::Ok, MessageIcon::None, wxICON_INFORMATION, kAnswerOk},
        {"information", L"连接成功！", MessageButtons::Ok, MessageIcon::Information, wxICON_INFORMATION, kAnswerOk},
        {"warning", L"请先保存标签！", MessageButtons::Ok, MessageIcon::Warning, wxICON_WARNING, kAnswerOk},
        {"error", L"保存失败：写入文件出错！", MessageButtons::Ok, MessageIcon::Error, wxICON_ERROR, kAnswerOk},
        {"question", L"日志清空后不可恢复，是否继续？", MessageButtons::YesNo, MessageIcon::Question, wxICON_QUESTION,
         kAnswerYes},
    };
    for (const Font& font : kFonts) {
        SCOPED_TRACE(font.name);
        std::optional<wxhost::testing::ToolkitFont> holder;
        UseFont(font, holder);
        if (HasFatalFailure()) return;
        for (const auto& kind : kinds) {
            SCOPED_TRACE(kind.stem);
            const int answer = ShowMessage(kind.text, kind.buttons, kind.icon, [&](wxDialog& box) {
                wxStaticBitmap* sign = SignOf(box);
                ASSERT_NE(sign, nullptr) << "no sign";
                const wxImage expected = wxBitmap(wxArtProvider::GetMessageBoxIcon(kind.sign)).ConvertToImage();
                EXPECT_TRUE(SamePixels(sign->GetBitmap().ConvertToImage(), expected)) << "not the art of its kind";
                const auto screen =
                    CaptureDrawn(std::string("message-") + kind.stem + "-" + font.name + ".png", {&box, sign});
                ASSERT_TRUE(screen);
                const int red = RedPixels(*screen, sign->GetScreenRect());
                if (kind.sign == wxICON_ERROR) {
                    EXPECT_GT(red, sign->GetSize().x * sign->GetSize().y / 10) << "the error sign is not red";
                } else {
                    EXPECT_EQ(red, 0) << "a red sign";
                }
                Do({"key", "Return"});
                EXPECT_TRUE(WaitForEnd(box));
            });
            EXPECT_EQ(answer, kind.answer);
        }
    }
}

// A question of Yes and No answers Yes and No by its buttons' keys; closed by its title
// bar's close button, by the window manager's close key or by Escape it answers neither.
TEST_F(MessageBoxesXvfb, QuestionClosedWithoutAButtonAnswersCancel) {
    const struct {
        const char* how;
        const char* keys; // nullptr: a click on the title bar's close button
        int answer;
    } ways[] = {
        {"yes", "alt+y", kAnswerYes},
        {"no", "alt+n", kAnswerNo},
        {"close-button", nullptr, kAnswerCancel},
        {"alt-f4", "alt+F4", kAnswerCancel},
        {"escape", "Escape", kAnswerCancel},
    };
    for (const Font& font : kFonts) {
        SCOPED_TRACE(font.name);
        std::optional<wxhost::testing::ToolkitFont> holder;
        UseFont(font, holder);
        if (HasFatalFailure()) return;
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            const int answer = ShowMessage(L"设计器中的标签已改变，是否保存更改？", MessageButtons::YesNo,
                                           MessageIcon::Question, [&](wxDialog& box) {
                                               if (way.keys != nullptr) {
                                                   Do({"key", way.keys});
                                               } else {
                                                   ClickCloseButton(BoxWindow());
                                               }
                                               EXPECT_TRUE(WaitForEnd(box));
                                           });
            EXPECT_EQ(answer, way.answer);
        }
    }
}

} // namespace
} // namespace dialogs
