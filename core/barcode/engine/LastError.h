#pragma once
// The engine's last-error text, one per thread, written by failed drawings.

namespace korvex {

void SetBarcodeLastError(const wchar_t* message);

} // namespace korvex
