// The framework reads string resources (the document strings of the templates) through a loader
// that res/ or the shell installs at start-up; platform/ holds no strings of its own.
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"

namespace vel {
using ResourceStringLoader = std::function<std::string(UINT nID)>;
void SetResourceStringLoader(ResourceStringLoader loader);
// The string of the id through the installed loader; empty when none is installed or the id is
// missing.
std::string LoadFrameworkString(UINT nID);
}  // namespace vel
