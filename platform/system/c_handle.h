// Ownership of the objects that C libraries hand out.
#pragma once

#include <memory>
#include <type_traits>

namespace vidomir {

// Release may take the pointer or, as FFmpeg likes it, the pointer's address.
template <typename T, auto Release>
struct TReleaser {
    void operator()(T* object) const {
        if constexpr (std::is_invocable_v<decltype(Release), T*>)
            Release(object);
        else
            Release(&object);
    }
};

template <typename T, auto Release>
using THandle = std::unique_ptr<T, TReleaser<T, Release>>;

}  // namespace vidomir
