#pragma once
// Opens a connection string as the data windows do: written into a data-link file in the
// folder and opened through "File Name=", in a read-only session.

#include <filesystem>
#include <string>

#include "base/FileUtil.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/OdbcConnection.h"

namespace db::testing {

// What the connection said, or empty when it opened.
inline std::wstring OpenLink(const std::wstring& text, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "link.udl";
    if (!WriteDataLinkFile(file, text)) return L"the data-link file was not written";
    Connection connection;
    ConnectOptions options;
    options.readOnly = true;
    if (connection.Open(L"File Name=" + korvex::PathToWide(file), options)) return {};
    return connection.LastError();
}

} // namespace db::testing
