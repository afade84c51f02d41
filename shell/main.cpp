// The program's entry point.
#include <cstdio>

int main(int /*argc*/, char** /*argv*/) {
  std::printf("veldraw %s\n", VEL_VERSION);
  return 0;
}
