#include "platform/db/DriverRegistry.h"

#include "base/TextConvert.h"

#include <link.h>
#include <odbcinst.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace db {

namespace {

namespace fs = std::filesystem;

// A value of the file's section, or with a null key the section's keys, or with a null
// section the file's sections, each ended by a NUL.
std::vector<char> ProfileText(const char* section, const char* key, const char* file) {
    std::vector<char> text(65536);
    const int length = SQLGetPrivateProfileString(section, key, "", text.data(), int(text.size()) - 1, file);
    // Kept to its length and the NUL after it.
    text.resize(std::size_t(std::clamp(length, 0, int(text.size()) - 1)) + 1);
    return text;
}

std::string ProfileValue(const std::string& section, const char* key, const char* file) {
    const std::vector<char> text = ProfileText(section.c_str(), key, file);
    return std::string(text.data(), strnlen(text.data(), text.size()));
}

int FindDriverManager(dl_phdr_info* info, std::size_t, void* found) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.find("/libodbc.so") == std::string_view::npos) return 0;
    *static_cast<fs::path*>(found) = fs::path(name).parent_path();
    return 1;
}

// The driver manager looks for a driver registered by its bare file name in its own
// "odbc" folder first, then in the folders of the system's libraries.
fs::path Resolved(const fs::path& library) {
    if (library.empty() || library.is_absolute() || library.has_parent_path()) return library;
    fs::path folder;
    dl_iterate_phdr(FindDriverManager, &folder);
    if (folder.empty()) return library;
    for (const fs::path& candidate : {folder / "odbc" / library, folder / library}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return library;
}

} // namespace

fs::path RegisteredDriverLibrary(const std::wstring& name) {
    if (name.empty()) return {};
    const std::string section = korvex::WideToUtf8(name);
    // As the driver manager of a 64-bit program reads a driver's entry.
    std::string library = ProfileValue(section, "Driver64", "ODBCINST.INI");
    if (library.empty()) library = ProfileValue(section, "Driver", "ODBCINST.INI");
    return Resolved(library);
}

bool IsRegisteredDriverLibrary(const fs::path& path) {
    if (!path.is_absolute()) return false;
    const std::vector<char> sections = ProfileText(nullptr, nullptr, "ODBCINST.INI");
    for (const char* section = sections.data(); section < sections.data() + sections.size() && *section != '\0';
         section += std::strlen(section) + 1) {
        const fs::path library = RegisteredDriverLibrary(korvex::Utf8ToWide(section));
        std::error_code error;
        if (library.is_absolute() && fs::equivalent(path, library, error)) return true;
    }
    return false;
}

fs::path DataSourceDriverLibrary(const std::wstring& dataSource) {
    const std::string driver = ProfileValue(korvex::WideToUtf8(dataSource), "Driver", "ODBC.INI");
    if (driver.empty()) return {};
    const fs::path registered = RegisteredDriverLibrary(korvex::Utf8ToWide(driver));
    return registered.empty() ? fs::path(driver) : registered;
}

} // namespace db
