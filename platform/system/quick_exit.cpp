#include "platform/system/quick_exit.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VIDOMIR_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIDOMIR_CHECKS_LEAKS 1
#endif
#endif

#if defined(VIDOMIR_CHECKS_LEAKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace vidomir {

void QuickExit(int code) {
    std::fflush(nullptr);
#if defined(VIDOMIR_CHECKS_LEAKS)
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

}  // namespace vidomir
