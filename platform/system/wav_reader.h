// Reader of RIFF/WAVE files holding PCM samples, for the program's sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct WavSound {
  unsigned channels = 0;         // 1 (mono) or 2 (stereo)
  unsigned sampleRate = 0;       // frames per second
  unsigned bitsPerSample = 0;    // 8 (unsigned) or 16 (signed, little-endian)
  std::vector<uint8_t> samples;  // interleaved frames, a whole number of them

  unsigned BytesPerFrame() const { return channels * (bitsPerSample / 8); }
  size_t FrameCount() const { return BytesPerFrame() ? samples.size() / BytesPerFrame() : 0; }
};

// Larger files are refused: the program's sounds are short, and the samples are held in memory.
constexpr size_t kMaxWavFileBytes = 64u << 20;

// Parses a whole WAVE file held in memory. Every chunk must lie inside the RIFF chunk and the RIFF
// chunk inside the bytes given; the format must be PCM with 8 or 16 bits, one or two channels and a
// block alignment that matches them; a format chunk and a data chunk must both be present, once each.
// A partial frame at the end of the data is dropped. False (and out unchanged) for anything else.
bool ParseWav(const uint8_t* data, size_t size, WavSound& out);

// Reads and parses the WAVE file at path (resolved as ResolvePath says). False when the file is
// missing, not a plain file, larger than kMaxWavFileBytes, or malformed.
bool ReadWavFile(std::string_view path, WavSound& out);
