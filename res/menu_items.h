// Shorthands for writing menu resources.
#pragma once

#include <utility>
#include <vector>

#include "platform/framework/menu.h"

namespace res {
inline MenuResourceItem Item(UINT id, const char* text) { return {MF_STRING, id, text, {}}; }
inline MenuResourceItem Separator() { return {MF_SEPARATOR, 0, "", {}}; }
// A popup has id 0 because its entries carry the commands; the list is taken by value and moved
// into the item.
inline MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
  return {MF_POPUP, 0, text, std::move(items)};
}
}  // namespace res
