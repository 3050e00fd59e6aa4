#pragma once
// The drivers the driver manager has registered and the drivers of its data sources, read
// through unixODBC's own calls from the files it reads itself (odbcinst.ini, odbc.ini, as
// ODBCSYSINI and ODBCINI place them). Nothing here loads a driver.

#include <filesystem>
#include <string>

namespace db {

// The library the driver manager loads for a registered driver's name, a bare file name
// found where the driver manager looks first; empty when no driver has the name.
std::filesystem::path RegisteredDriverLibrary(const std::wstring& name);
// Whether the path names the same file as the library of a registered driver.
bool IsRegisteredDriverLibrary(const std::filesystem::path& path);
// The library of the driver a data source's entry names, by name or by path; empty when
// there is no such entry.
std::filesystem::path DataSourceDriverLibrary(const std::wstring& dataSource);

} // namespace db
