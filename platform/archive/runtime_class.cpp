/*
 * Keeps the map from class names to run-time records, filled by registration objects and read by
 * FromName, and follows the records for creation and kind tests.
 */
#include "platform/archive/runtime_class.h"

#include <string>
#include <unordered_map>

namespace {
std::unordered_map<std::string_view, const CRuntimeClass*>& Registry() {
  // Built on first use, so registrations in different translation units can run in whatever order
  // static initialisation takes.
  static std::unordered_map<std::string_view, const CRuntimeClass*> registry;
  return registry;
}
}  // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at the class itself, so a class counts as derived from itself; a null
  // pBaseClass gives FALSE.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  const auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

// The key refers to the name without copying it, so the name must live as long as the registry, as
// the macros' string literals do.
vel::RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* pClass) {
  // The first record of a name wins; names are unique in the program.
  Registry().emplace(std::string_view(pClass->m_lpszClassName), pClass);
}
