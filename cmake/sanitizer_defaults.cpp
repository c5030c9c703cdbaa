// Linked into every program of a sanitized build, so that each behaves the same however it is started.

#if defined(__SANITIZE_THREAD__)
#include <cstdarg>

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>
#endif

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

// What ThreadSanitizer cannot see, because it was not built for it. A report raised by one of these means
// nothing; what our own code does with a copy of their data is still checked. "race:" lines match a frame
// anywhere in either stack, so they name a library only where our code is never called from it.
const char* __tsan_default_suppressions() {
    // Qt and GLib (under Qt's event loops) allocate, free and lock on their own, with atomics and futexes that
    // it does not see. Only their calls into the C library are left alone; our slots called from their event
    // loops are checked as any other code.
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libQt6Network.so.6\n"
           "called_from_lib:libQt6DBus.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           // The X client library's queues, which only Qt's threads use.
           "race:libxcb.so.1\n"
           // FFmpeg counts the owners of a picture's buffer with atomics of its own, so when the converter, which
           // keeps the picture for repeated frames, lets go last, its free looks unordered with the encoder's read.
           "race:av_buffer_unref\n"
           // The sound server's client library, read by its own thread and by SDL under our lock: both accesses
           // are its own, ordered by atomics of its own.
           "race:pa_iochannel_read_with_ancil_data\n"
           // And its packets and memory blocks, which it hands from thread to thread through free lists of atomics.
           "race:libpulsecommon\n"
           // The disc library's scanning thread reports through a plain flag that burn_drive_scan() polls.
           "race:libburn.so.4\n"
           // The C library's time zone, which it guards with a lock of its own.
           "race:tzset_internal\n";
}

#if defined(__SANITIZE_THREAD__)
// QProcess starts its children with a vfork-like clone, whose child runs on the parent's memory and thread
// state until it execs. ThreadSanitizer's own clone takes that for a fork and readies the "child" for life
// after a fork in threads: it switches off the tracking of locks and the reports of the calling thread, for
// good, since the two share one state. From then on every lock taken by that thread (mostly the main thread)
// goes unseen, and what it guards looks like races. Such a clone is passed straight to the C library, and any
// other still goes through ThreadSanitizer. The little that the child does before it execs (descriptors, the
// SIGPIPE action) then counts as done by the calling thread, which waits meanwhile.
int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
    va_list rest;
    va_start(rest, argument);
    auto* parentThread = va_arg(rest, pid_t*);
    auto* threadStorage = va_arg(rest, void*);
    auto* childThread = va_arg(rest, pid_t*);
    va_end(rest);
    using TClone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto seen = reinterpret_cast<TClone>(dlsym(RTLD_NEXT, "clone"));
    static const auto plain = reinterpret_cast<TClone>(dlsym(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD), "clone"));
    const bool vforkLike = (flags & (CLONE_VM | CLONE_VFORK)) == (CLONE_VM | CLONE_VFORK);
    return (vforkLike ? plain : seen)(function, stack, flags, argument, parentThread, threadStorage, childThread);
}
#endif
}
