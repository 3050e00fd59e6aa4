// Writes data-link files into a folder as the data-link fuzzer's starting corpus: as the
// data-source dialog writes them, and lines split or commented by another tool.

#include <string>

#include "fuzz/common/FuzzSupport.h"
#include "platform/db/DataLinkFile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    fuzztest::WriteSeed(folder, "sqlite.udl",
                        db::DataLinkBytes(L"Driver={SQLite3};Database=/home/a/库存.db;Timeout=1000"));
    fuzztest::WriteSeed(folder, "postgres.udl",
                        db::DataLinkBytes(L"Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;"
                                          L"Database=goods;Uid=reader;Pwd={se;cr}}et}"));
    // UTF-16LE without the mark, a line split in two and a second comment.
    const std::u16string split = u"[oledb]\n; first\nDriver=x;\r\nServer=y\n; Everything after this line\nDSN=z\r\n";
    std::string bytes;
    for (char16_t unit : split) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    fuzztest::WriteSeed(folder, "split.udl", bytes);
    return 0;
}
