// The program's accelerator tables: registered with the framework at start-up
// (RegisterAccelerators), loaded by the frames of their id.
#pragma once

#include "res/menus.h"

void RegisterAccelerators();
