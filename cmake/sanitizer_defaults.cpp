// Linked into every program of a sanitized build, so that each behaves the same however it is started.

extern "C" {

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Libraries that keep process-wide caches until exit, and libpulse, which loses a block when its server dies.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libpulse\n"
           "leak:libdbus-1\n";
}

// Qt and the X client library are not built for ThreadSanitizer. It cannot see their atomic reference counts
// and the locks of their event queues, so what they copy, allocate and hand from one thread to another would
// look like races.
const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libQt6Network.so.6\n"
           "race:libQt6Core.so.6\n"
           "race:libxcb.so.1\n";
}
}
