// libFuzzer entry: any bytes as a data-link file, read by both joining rules and the
// connection string taken apart as the database layer takes it. A connection string that
// reads back is written as the data-source dialog writes it and must read back the same.
// A text the check lets through holds no key outside the list, and the string written for
// any driver reads back as exactly the checked keys and values, with no brace in doubt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/common/FuzzSupport.h"
#include "platform/db/ConnectionKeys.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes;
    if (!db::ReadDataLinkFile(fuzztest::WriteScratch("source.udl", data, size), bytes)) std::abort();
    if (bytes.size() != size) std::abort();
    db::JoinByListRule(bytes);
    db::JoinByEditingRule(bytes);
    const std::wstring connection = db::ConnectionStringOfDataLink(bytes);
    const db::ConnectionPairs pairs = db::ParseConnectionString(connection);
    db::BuildConnectionString(pairs);
    db::MaskedConnectionString(connection);
    const db::CheckedConnection checked = db::CheckConnectionText(connection);
    if (checked.refusal.empty()) {
        for (const auto& [key, value] : checked.pairs) {
            if (!db::IsAllowedConnectionPair(key, value)) std::abort();
        }
        for (const auto family : {db::DriverFamily::Unknown, db::DriverFamily::Postgres, db::DriverFamily::MariaDb,
                                  db::DriverFamily::Sqlite}) {
            std::wstring refusal;
            const std::wstring written = db::WriteForDriver(checked.pairs, family, refusal);
            if (!refusal.empty()) continue;
            for (const db::ConnectionPiece& piece : db::SplitConnectionString(written)) {
                if (piece.fault != db::BraceFault::None) std::abort();
            }
            if (db::ParseConnectionString(written) != checked.pairs) std::abort();
        }
    } else if (!checked.pairs.empty()) {
        std::abort();
    }

    // A string read back starts with neither a comment mark nor the byte-order mark, which
    // a line of its own would turn into a comment or drop.
    if (connection.empty() || connection.front() == L';' || connection.front() == L'\xFEFF') return 0;
    if (db::ConnectionStringOfDataLink(db::DataLinkBytes(connection)) != connection) std::abort();
    return 0;
}
