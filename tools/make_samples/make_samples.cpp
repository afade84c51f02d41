// Writes the shipped sample documents, calendar designs with their layout files, clip art and print
// templates into a data folder, through the model's own objects and writer:
// make_samples <data folder>. scripts/make-content.py runs it; the same bytes come out on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/framework/resource_strings.h"
#include "shell/res_string.h"
#include "tools/make_samples/samples.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_samples <data folder>\n");
    return 2;
  }
  vel::SetResourceStringLoader([](UINT id) { return LoadResString(id); });
  const std::string data = argv[1];
  // The generated folders are written afresh, so that a renamed design leaves nothing behind.
  for (const char* sub : {"Sample", "Template"})
    std::filesystem::remove_all(std::filesystem::path(data) / sub);
  const int samples = content::MakeSamples(data);
  const int calendars = content::MakeCalendars(data);
  const int clips = content::MakeClipArt(data);
  const int templates = content::MakeTemplates(data);
  std::printf("%d samples, %d calendar designs, %d clip-art drawings, %d templates\n", samples, calendars,
              clips, templates);
  return 0;
}
