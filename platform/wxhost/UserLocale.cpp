#include "platform/wxhost/UserLocale.h"

#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace wxhost {

bool UseUserLocale() {
    const bool used = wxUILocale::UseDefault();
    std::setlocale(LC_NUMERIC, "C");
    return used;
}

bool UseChineseToolkitTexts() {
    // gettext answers with the untranslated text in the plain C locale, whatever LANGUAGE
    // says; C.UTF-8 differs from it only in the character set.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", "zh_CN", 1);

    auto* translations = new wxTranslations;
    translations->SetLanguage("zh_CN");
    const bool loaded = translations->AddStdCatalog();
    wxTranslations::Set(translations);
    return loaded;
}

} // namespace wxhost
