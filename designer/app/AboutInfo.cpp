#include "designer/app/AboutInfo.h"

#include <algorithm>
#include <ctime>

#include "base/TextConvert.h"

namespace app {
namespace {

// Works byte by byte on UTF-8 text, which holds up because the four replaced characters never
// occur inside a multibyte sequence. "a<b" becomes "a&lt;b", and every other byte is copied.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

constexpr const char* kWebAddress = "https://zvklocal.example/";

} // namespace

ProductVersion BuildVersion() { return {ZVK_VERSION_MAJOR, ZVK_VERSION_MINOR, ZVK_VERSION_BUILD}; }

std::vector<WelcomeLine> WelcomeLines(const ProductVersion& v, int currentYear) {
    return {
        {L"栎印通（版本V" + std::to_wstring(v.major) + L"." + std::to_wstring(v.minor) + L" Build " +
             std::to_wstring(v.build) + L"）",
         30, 373, false},
        {L"设计标签，随时打印", 30, 393, false},
        {RightsLine(currentYear), 30, 423, false},
        {korvex::Utf8ToWide(kWebAddress), 0, 455, true},
    };
}

// Version {3, 1, 42} gives "V3.1.42" inside the fixed surrounding text.
std::wstring AboutVersionText(const ProductVersion& v) {
    return L"栎印通 V" + std::to_wstring(v.major) + L"." + std::to_wstring(v.minor) + L"." + std::to_wstring(v.build) +
           L" 版";
}

int CurrentLocalYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts years from 1900, hence the addition. localtime_r fills the caller's tm rather
    // than shared storage.
    return local.tm_year + 1900;
}

std::wstring RightsLine(int currentYear) {
    // std::max keeps the range's end no earlier than its start, so a clock set back yields a
    // single-year range instead of one running backward.
    return L"版权所有 © 2013-" + std::to_wstring(std::max(currentYear, 2013)) + L" 栎印通开发组";
}

std::string AboutPage(const std::wstring& versionText, int currentYear) {
    const std::string version = EscapeHtml(korvex::WideToUtf8(versionText));
    return "<html><head><meta charset=\"utf-8\"><title>关于栎印通</title></head>"
           "<body bgcolor=\"#FFFFFF\" text=\"#2E3436\" link=\"#1A5FB4\">"
           "<table width=\"100%\" bgcolor=\"#1A5FB4\" cellpadding=\"6\" cellspacing=\"0\"><tr>"
           "<td><font color=\"#FFFFFF\"><b>关于栎印通</b></font></td>"
           "<td align=\"right\"><a href=\"zvk:close\"><img src=\"memory:" +
           std::string(kAboutCloseName) +
           "\" width=\"16\" height=\"16\" alt=\"关闭\"></a></td>"
           "</tr></table>"
           "<center><p><img id=\"imgLogo\" src=\"memory:" +
           std::string(kAboutLogoName) +
           "\" alt=\"栎印通\"></p>"
           "<p id=\"txtVersion\"><b>" +
           version +
           "</b></p>"
           "<p>标签设计与打印程序</p>"
           "<p>" +
           korvex::WideToUtf8(RightsLine(currentYear)) + "<br>" + std::string(kWebAddress) +
           "</p>"
           "<p><a href=\"zvk:ok\"><b>确定</b></a></p></center>"
           "</body></html>";
}

SetupForm::SetupForm(std::wstring settingsPath) : settingsPath_(std::move(settingsPath)) {}

void SetupForm::Load() {
    LoadOptions(settingsPath_, options_);
    // A stored flag counts as on whenever it is nonzero.
    autoSave = options_.autoSave != 0;
    minutes = options_.autoSaveMinutes;
    checkUpgrade = options_.checkUpgrade != 0;
}

void SetupForm::SetMinutes(long value) {
    // Values outside the limits are pulled to the nearer one, so anything below
    // kAutoSaveMinutesMin becomes kAutoSaveMinutesMin.
    minutes = static_cast<int>(std::clamp<long>(value, kAutoSaveMinutesMin, kAutoSaveMinutesMax));
}

bool SetupForm::Accept() {
    ProgramOptions chosen{checkUpgrade ? 1 : 0, autoSave ? 1 : 0, minutes};
    // options_ changes only after the save succeeds, so a failed save returns false and keeps the
    // last stored options.
    if (!SaveOptions(settingsPath_, chosen)) return false;
    options_ = chosen;
    return true;
}

} // namespace app
