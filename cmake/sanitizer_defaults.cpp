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
}
