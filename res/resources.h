// Everything res/ gives the framework, registered once when the program starts (the
// application's InitInstance; tests that start the application get it the same way): the string
// table as the framework's string loader, the menus, accelerators, tool bars, bitmaps, icons and
// cursors. The dialog templates register themselves.
#pragma once

void RegisterProgramResources();
