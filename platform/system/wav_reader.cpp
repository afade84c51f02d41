/*
 * Turns a WAVE file into samples ready to play. The file is read whole into memory, and only the
 * bytes that actually arrived go to the parser. The parser walks the chunks once, noting where the
 * format and the data lie, and judges the format after the walk, so the two may come in either
 * order. The result is written after the last check, which is what leaves it unchanged on failure.
 */
#include "platform/system/wav_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/path.h"

namespace {

constexpr unsigned kFormatPcm = 1;
constexpr unsigned kMaxSampleRate = 768000;

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// an int.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

bool ParseWav(const uint8_t* data, size_t size, WavSound& out) {
  if (!data || size < 12 || !IsId(data, "RIFF") || !IsId(data + 8, "WAVE")) return false;
  const uint32_t riffSize = Le32(data + 4);
  // The RIFF size leaves out its own 8-byte header but counts the "WAVE" id, hence at least 4. A
  // 144-byte file may state up to 136; bytes past the stated end are ignored.
  if (riffSize < 4 || riffSize > size - 8) return false;
  const size_t end = 8 + static_cast<size_t>(riffSize);

  const uint8_t* fmt = nullptr;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t pos = 12;
  while (end - pos >= 8) {
    const uint8_t* chunk = data + pos;
    const size_t chunkSize = Le32(chunk + 4);
    // Compared by subtraction, as the loop condition guarantees 8 bytes here and a huge chunkSize
    // could overflow a sum.
    if (chunkSize > end - pos - 8) return false;
    if (IsId(chunk, "fmt ")) {
      if (fmt || chunkSize < 16) return false;
      fmt = chunk + 8;
    } else if (IsId(chunk, "data")) {
      if (samples) return false;
      samples = chunk + 8;
      sampleBytes = chunkSize;
    }
    // Chunks are padded to an even size; a missing pad byte after the last chunk is tolerated.
    const size_t advance = 8 + chunkSize + (chunkSize & 1);
    // Leaving here keeps pos below end, so the unsigned end - pos in the loop condition cannot
    // wrap.
    if (advance >= end - pos) break;
    pos += advance;
  }
  if (!fmt || !samples) return false;

  const unsigned format = Le16(fmt);
  const unsigned channels = Le16(fmt + 2);
  const uint32_t rate = Le32(fmt + 4);
  const unsigned blockAlign = Le16(fmt + 12);
  const unsigned bits = Le16(fmt + 14);
  if (format != kFormatPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
  if (rate == 0 || rate > kMaxSampleRate || blockAlign != channels * (bits / 8)) return false;

  out.channels = channels;
  out.sampleRate = rate;
  out.bitsPerSample = bits;
  // blockAlign is 1, 2 or 4 by now, so the remainder is defined: 1003 bytes of 16-bit stereo keep
  // 1000.
  out.samples.assign(samples, samples + (sampleBytes - sampleBytes % blockAlign));
  return true;
}

bool ReadWavFile(std::string_view path, WavSound& out) {
  const std::string resolved = ResolvePath(path);
  // O_NONBLOCK keeps the open from waiting on a named pipe without a writer; the check for a
  // regular file then refuses it.
  const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<uint64_t>(st.st_size) > kMaxWavFileBytes) {
    close(fd);
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  // A file that shrank while being read is parsed as what was read, and checked as such.
  return ParseWav(bytes.data(), done, out);
}
