// The classes that can be found by name when a document is read.
#pragma once

#include <vector>

#include "graphics/model/object.h"

namespace vidomir {

// Starts with the framework's own classes, which graphics/classes.cpp lists.
std::vector<const TLvxClass*>& ObjectClasses();
void RegisterObjectClass(const TLvxClass& objectClass);
// By exact name; null when there is none.
const TLvxClass* FindObjectClass(const QString& name);

}  // namespace vidomir
