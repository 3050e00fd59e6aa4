#pragma once
// The preset labels that ship with the program (resources/SysLabels): about twenty designs
// in five categories on common label stock, each with fields bound by lower-case English
// names (sku, name, price, receiver_address ...), barcodes and QR codes where such labels
// carry them. The designs are written through the label file writer; the committed files
// are this code's output.

#include <filesystem>
#include <string>
#include <vector>

namespace presets {

struct PresetInfo {
    std::string category; // folder name, UTF-8
    std::string name;     // file name without ".qzf", UTF-8
};

// Every preset, in the order they are written.
std::vector<PresetInfo> PresetLabelList();

// Writes every preset into folder/<category>/<name>.qzf (folders made as needed). False,
// with the label that failed in *error, when one cannot be written.
bool WritePresetLabels(const std::filesystem::path& folder, std::string* error);

} // namespace presets
