/*
 * Keeps registered window classes in one map shared by the whole program. The name is built from
 * the class's properties, so registering the same ones again finds the existing entry.
 */
#include "platform/framework/wnd_class.h"

#include <map>
#include <memory>
#include <string>

namespace {
std::map<std::string, vel::WindowClass>& Classes() {
  static std::map<std::string, vel::WindowClass> classes;
  return classes;
}
}  // namespace

const vel::WindowClass* vel::FindWindowClass(const char* lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  auto it = Classes().find(lpszClassName);
  return it == Classes().end() ? nullptr : &it->second;
}

const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, COLORREF background) {
  const std::string name = "VelWnd:" + std::to_string(nClassStyle) + ":" +
                           std::to_string(reinterpret_cast<uintptr_t>(hCursor)) + ":" +
                           std::to_string(background);
  auto [it, inserted] = Classes().try_emplace(name);
  if (inserted) {
    it->second.style = nClassStyle;
    it->second.cursor = hCursor;
    if (background != CLR_NONE_BACKGROUND) it->second.background = background;
  }
  // The pointer stays valid because map entries do not move and nothing here erases them.
  return it->first.c_str();
}
