#pragma once
// The user's locale for what the program shows: dates and times (the date pickers, the
// print log), messages of the toolkit and character classes follow the environment, while
// numbers keep the C locale's full stop, which files, printer commands and the length
// fields read and write.

namespace wxhost {

// Call once after the toolkit started. False when the environment names no usable
// locale; the program then stays in the C locale.
bool UseUserLocale();

} // namespace wxhost
