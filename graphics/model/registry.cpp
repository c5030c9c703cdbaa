#include "graphics/model/registry.h"

#include <algorithm>

namespace vidomir {

void RegisterObjectClass(const TLvxClass& objectClass) {
    ObjectClasses().push_back(&objectClass);
}

const TLvxClass* FindObjectClass(const QString& name) {
    const auto found = std::ranges::find_if(
        ObjectClasses(), [&](const TLvxClass* candidate) { return name == QLatin1String(candidate->Name); });
    return found == ObjectClasses().end() ? nullptr : *found;
}

}  // namespace vidomir
