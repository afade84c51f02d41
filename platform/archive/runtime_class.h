// Run-time class records: the class name stored in archives, the schema, the declared base class
// and the creation function, and the registry that finds a record by its stored name.
#pragma once

#include <string_view>

#include "platform/base/types.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                     // 0xFFFF for classes that cannot be stored
  CObject* (*m_pfnCreateObject)();    // null for classes that cannot be created by name
  const CRuntimeClass* m_pBaseClass;  // the base the record declares, not necessarily the C++ base

  // A new object of the class, or null when the class cannot be created by name.
  CObject* CreateObject() const;

  // Follows the declared base chain of the records: a class may declare a base other than its
  // C++ base, and kind tests answer by the declaration.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  BOOL IsSerializable() const { return m_wSchema != 0xFFFF && m_pfnCreateObject != nullptr; }

  // The registered class whose name matches these bytes exactly, or null.
  static const CRuntimeClass* FromName(std::string_view name);
};

namespace vel {
// Enters a class record into the registry; the implementation macros define one per class, so
// classes register during static initialisation. A class is found by name only when its
// translation unit is part of the program.
struct RuntimeClassRegistration {
  explicit RuntimeClassRegistration(const CRuntimeClass* pClass);
};
}  // namespace vel
