// Feeds arbitrary bytes to the WAVE reader: it must refuse or accept them without reading outside
// the buffer, and whatever it accepts must be a whole number of frames within the input.
#include "platform/system/wav_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavSound sound;
  if (ParseWav(data, size, sound)) {
    if (sound.samples.size() > size || sound.BytesPerFrame() == 0 ||
        sound.samples.size() % sound.BytesPerFrame())
      std::abort();
  }
  return 0;
}
