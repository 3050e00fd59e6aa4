#pragma once
// Where the tests find the ODBC drivers: named by the path of their library in the
// connection string, which a connection takes as the library of a driver registered with
// the driver manager (the distribution's packages register theirs). No registration file
// of the system is written.

#include <filesystem>
#include <string>

namespace db::testing {

inline std::filesystem::path DriverLibrary(const char* name) {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"}) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

inline std::filesystem::path SqliteDriver() { return DriverLibrary("libsqlite3odbc.so"); }
inline std::filesystem::path PostgresDriver() { return DriverLibrary("psqlodbcw.so"); }
inline std::filesystem::path MariaDbDriver() { return DriverLibrary("libmaodbc.so"); }

} // namespace db::testing

