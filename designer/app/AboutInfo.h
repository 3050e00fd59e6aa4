#pragma once
// What the welcome window, the About box and the options dialog show and do, without a
// window: the version texts, the welcome lines and their places, the About page, and the
// options form.

#include <string>
#include <vector>

#include "designer/app/ProgramOptions.h"

namespace app {

struct ProductVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};

// The version this program was built as.
ProductVersion BuildVersion();

// One line drawn on the welcome picture; centred lines are centred on the picture's width
// at y.
struct WelcomeLine {
    std::wstring text;
    int x = 0;
    int y = 0;
    bool centred = false;
};
std::vector<WelcomeLine> WelcomeLines(const ProductVersion& version, int currentYear);

// "栎印通 V1.2.3 版".
std::wstring AboutVersionText(const ProductVersion& version);

// The local calendar year now.
int CurrentLocalYear();

// The rights notice both windows show: "版权所有 © 2013-<current year> 栎印通开发组".
std::wstring RightsLine(int currentYear);

// The About box's pictures (bitmap resources) and the names the page gives them.
inline constexpr unsigned kAboutLogoPicture = 15110;  // the welcome window's artwork, smaller
inline constexpr unsigned kAboutClosePicture = 15112; // the close mark on the header's blue
inline constexpr const char* kAboutLogoName = "zvk-about-logo.png";
inline constexpr const char* kAboutCloseName = "zvk-about-close.png";

// The About box's UTF-8 page with the version text in place (escaped for HTML), the logo
// and the close mark named "memory:" + the names above. Links: "zvk:ok" for 确定 and
// "zvk:close" for the close mark.
std::string AboutPage(const std::wstring& versionText, int currentYear);

// The options dialog's form: copy in, then OK or the upgrade button.
class SetupForm {
public:
    // The result of the upgrade button.
    static constexpr int kUpgradeResult = 6;

    explicit SetupForm(std::wstring settingsPath);

    // Reads the options as the dialog opens.
    void Load();
    // Stores the shown values; false when the settings file could not be written, in which
    // case the dialog stays open.
    bool Accept();

    bool autoSave = true;
    int minutes = 3; // kept within 1-10000 by SetMinutes
    bool checkUpgrade = false;
    void SetMinutes(long value);
    const ProgramOptions& Options() const { return options_; }

private:
    std::wstring settingsPath_;
    ProgramOptions options_;
};

inline constexpr const wchar_t* kSettingsWriteFailed = L"无法保存设置，请检查设置文件是否可写。";

} // namespace app
