// The framework's classes. They are listed, not self-registered, so that the linker can drop none of them.

#include "graphics/model/object_ex.h"
#include "graphics/model/registry.h"
#include "graphics/storage/ini.h"
#include "graphics/storage/packed.h"

namespace vidomir {
namespace {

template <typename... T>
void Append(std::vector<const TLvxClass*>& classes) {
    (classes.push_back(&T::StaticClass()), ...);
}

std::vector<const TLvxClass*> FrameworkClasses() {
    std::vector<const TLvxClass*> classes;
    Append<TLvxObject, TLvxObjectList, TLvxObject2, TLvxObject3, TLvxObjectList2>(classes);
    Append<TLvxPacked, TLvxPackedBlock, TLvxPackedBlockFile>(classes);
    Append<TLvxIniKey, TLvxIniSection, TLvxIni, TLvxLang>(classes);
    return classes;
}

}  // namespace

std::vector<const TLvxClass*>& ObjectClasses() {
    static std::vector<const TLvxClass*> classes = FrameworkClasses();
    return classes;
}

}  // namespace vidomir
