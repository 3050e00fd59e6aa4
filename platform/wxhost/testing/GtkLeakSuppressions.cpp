// LeakSanitizer suppressions for GUI test binaries: GTK, GLib and fontconfig keep caches
// and type registrations for the life of the process and never free them. Only those
// libraries are listed; a leak whose stack passes through none of them is still reported.
// The C library, too, keeps the name of a mixed locale (the user's with numbers in "C",
// set by setlocale) for the life of the process.
// (Given to LeakSanitizer from inside the binary, as each discovered test runs with the
// environment the test helper sets and no other.)

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:__argz_add_sep\n";
}
