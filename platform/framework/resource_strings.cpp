/*
 * Keeps one loader for the whole process in a function-local static, which is constructed on first
 * use.
 */
#include "platform/framework/resource_strings.h"

namespace {
vel::ResourceStringLoader& Loader() {
  static vel::ResourceStringLoader loader;
  return loader;
}
}  // namespace

void vel::SetResourceStringLoader(ResourceStringLoader loader) { Loader() = std::move(loader); }

std::string vel::LoadFrameworkString(UINT nID) { return Loader() ? Loader()(nID) : std::string(); }
