/*
 * Gives the framework its string loader, then runs the registration of each resource family.
 */
#include "res/resources.h"

#include "platform/framework/resource_strings.h"
#include "res/accelerators.h"
#include "res/cursors.h"
#include "res/menus.h"
#include "res/pictures.h"
#include "res/strings.h"
#include "res/toolbars.h"

void RegisterProgramResources() {
  vel::SetResourceStringLoader([](UINT id) {
    const char* text = FindResString(id);
    // A std::string must not be built from nullptr, so an unknown id becomes empty text.
    return text ? std::string(text) : std::string();
  });
  RegisterMenus();
  RegisterAccelerators();
  RegisterToolBars();
  RegisterBitmaps();
  RegisterIcons();
  RegisterCursors();
}
