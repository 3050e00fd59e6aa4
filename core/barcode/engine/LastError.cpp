#include "core/barcode/engine/LastError.h"

#include "core/barcode/engine/Barcode.h"

namespace korvex {
namespace {

// Each thread keeps its own text, so a failure on one thread never shows on another.
thread_local std::wstring lastErrorText;

} // namespace

void SetBarcodeLastError(const wchar_t* message) { lastErrorText = message; }

std::wstring BarcodeLastError() { return lastErrorText; }

} // namespace korvex
