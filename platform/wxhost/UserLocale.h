#pragma once
// The user's locale for what the program shows: dates and times (the date pickers, the
// print log) and character classes follow the environment, while numbers keep the C
// locale's full stop, which files, printer commands and the length fields read and write.
// The interface is Chinese whatever the environment says, and so are the toolkit's own
// texts (stock buttons, message boxes, its standard dialogs).

namespace wxhost {

// Call once after the toolkit started. False when the environment names no usable
// locale; the program then stays in the C locale.
bool UseUserLocale();

// The toolkit's own texts from their Chinese catalogues, whatever the locale: wx's through
// its translations object, GTK's through gettext's language list (LANGUAGE, which gettext
// heeds unless the messages' locale is plain "C"; child processes inherit it). Numbers are
// left as they are. Call after UseUserLocale. False when wx's Chinese catalogue is not
// installed.
bool UseChineseToolkitTexts();

} // namespace wxhost
