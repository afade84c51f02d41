// The shipped designs the generator writes below the data folder.
#pragma once

#include <string>

namespace content {

// Sample/<kind>/<folder>/*.vrd: finished designs of every start-page kind.
int MakeSamples(const std::string& data);
// Sample/CALENDAR/PREVIEW/*.vrd with their layout files (*.vrc).
int MakeCalendars(const std::string& data);
// Sample/CLIPART/<kind>/*.vrd: path drawings.
int MakeClipArt(const std::string& data);
// Template/*.vrd: print templates, one rectangle per label cell.
int MakeTemplates(const std::string& data);

}  // namespace content
