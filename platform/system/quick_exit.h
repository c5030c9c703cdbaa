// Ends the process at once, without the libraries' own teardown.
#pragma once

namespace vidomir {

// Flushes the standard streams and ends the process with that code. A build under the address sanitizer first
// checks for leaks, as a normal exit would, and ends with the sanitizer's code when it finds any.
[[noreturn]] void QuickExit(int code);

}  // namespace vidomir
