/*
 * A set HelpUrl either passes IsWebAddress or becomes a message, and it never falls back to the
 * guide. With no address, the guide must exist as a regular file. The browser helpers only build
 * values and start nothing.
 */
#include "designer/app/OnlineHelp.h"

#include <system_error>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/app/ProgramOptions.h"

namespace app {

HelpChoice ChooseHelp(const std::wstring& helpAddress, const std::filesystem::path& guide) {
    HelpChoice choice;
    if (!helpAddress.empty()) {
        // A rejected address is reported rather than passed over for the guide, so the user sees
        // that the setting is wrong.
        if (!IsWebAddress(helpAddress)) {
            choice.message = L"设置文件 DEFAULT 节中的在线帮助地址 HelpUrl 不是 http 或 https 地址：" + helpAddress;
            return choice;
        }
        choice.kind = HelpChoice::Kind::kAddress;
        choice.target = korvex::WideToUtf8(helpAddress);
        return choice;
    }
    std::error_code error;
    // The error_code overload does not throw. A missing path, or a folder at the guide's path,
    // both lead to the message.
    if (guide.empty() || !std::filesystem::is_regular_file(guide, error)) {
        choice.message = L"找不到用户指南：" + korvex::PathToWide(guide) +
                         L"\n请重新安装本程序，或在设置文件的 DEFAULT 节中以 HelpUrl 写入在线帮助的 http 或 https 地址。";
        return choice;
    }
    choice.kind = HelpChoice::Kind::kGuide;
    choice.target = guide.string();
    return choice;
}

std::vector<std::string> BrowserCommand(const std::string& target) { return {"xdg-open", target}; }

std::wstring BrowserFailedMessage(const std::string& target, int status) {
    // A negative status means xdg-open could not start; otherwise its exit code is quoted. The
    // target is always appended so the user can open it by hand.
    std::wstring text = status < 0 ? L"无法启动 xdg-open 打开帮助页面。"
                                   : L"浏览器未能打开帮助页面（xdg-open 退出码 " + std::to_wstring(status) + L"）。";
    return text + L"\n请用浏览器打开：" + korvex::Utf8ToWide(target);
}

} // namespace app
