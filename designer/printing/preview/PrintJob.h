#pragma once
// A batch print handed to the preview: the label as a label-file image and its print data.
// The caller builds it and keeps it for the preview's whole run.

#include <string>
#include <vector>

namespace korvex {

struct PrintJob {
    // 0: started from the command line (print mode); 1: from the designer or a reprint.
    int source = 0;
    // The label's path or identity, for the caller's own use.
    std::wstring label;
    // Print data, UTF-8 JSON: an array of records, one per label. May be empty.
    std::string data;
    // The label-file image. May be empty.
    std::vector<char> labelBytes;
};

} // namespace korvex
