#pragma once
// The print job record handed to the print preview: the label as a label-file byte image and
// the print data as UTF-8 JSON text, built by its creator and borrowed by the preview.

#include <string>
#include <vector>

namespace printing {

struct PrintJob {
    // 0: started from the command line (print mode); 1: from the designer or a reprint.
    int source = 0;
    // The label file path or the label identity, for the creator's own use.
    std::wstring label;
    // Print data: a JSON array of records (UTF-8); may be empty.
    std::string data;
    std::vector<char> labelBytes;
};

// The number of records in the print data: the top-level array's length; 0 for empty
// data, -1 for text that is not a JSON array.
int CountPrintRecords(const std::string& data);

} // namespace printing
