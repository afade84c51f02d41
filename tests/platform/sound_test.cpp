/*
 * Checks the WAV parser on files built in memory, and sound playback on devices described by an
 * ALSA configuration. The helpers build a file from the inside out: samples and a format record
 * become chunks, and Riff wraps these in the outer header, so a test can spoil one field and leave
 * the rest consistent. The parser tests cover accepted layouts, refused ones and random damage.
 * The playback fixture writes a configuration and sound files to a temporary folder, and on the
 * way out stops the sound before it restores the environment.
 */
#include "platform/system/sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/system/wav_reader.h"
#include "tests/common/test_env.h"

using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// Appends the low 16 bits of v, low byte first: 0x1234 becomes 34 12.
void Put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// Builds one chunk from an id of at least four characters. The size field counts the body without
// the pad byte: "abc" gives size 3 but takes 4 + 4 + 3 + 1 = 12 bytes. Without pad an odd body
// ends the chunk directly.
std::string Chunk(const char* id, const std::string& body, bool pad = true) {
  std::string s(id, 4);
  Put32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (pad && body.size() % 2) s.push_back('\0');
  return s;
}

// The defaults describe a valid 8-bit mono sound at 8000 Hz, so a test names just the fields it
// wants to differ.
struct Fmt {
  unsigned format = 1, channels = 1;
  uint32_t rate = 8000;
  unsigned bits = 8;
  int blockAlign = -1;  // -1: the consistent value
  unsigned extra = 0;   // bytes after the 16 of the PCM record
};
std::string FmtBody(const Fmt& f) {
  std::string s;
  // Bytes per frame: 2 channels of 16 bits give 2 * 2 = 4. An explicit blockAlign also goes into
  // the byte rate below, so the two fields still agree with each other.
  const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * (f.bits / 8);
  Put16(s, f.format);
  Put16(s, f.channels);
  Put32(s, f.rate);
  Put32(s, f.rate * align);
  Put16(s, align);
  Put16(s, f.bits);
  s.append(f.extra, '\0');
  return s;
}
std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The size counts the "WAVE" tag and the chunks but not the first 8 bytes, hence the 4.
  Put32(s, static_cast<uint32_t>(chunks.size() + 4));
  return s + "WAVE" + chunks;
}
std::string Wav(const Fmt& f, const std::string& samples) {
  return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", samples));
}

bool Parse(const std::string& bytes, WavSound& out) {
  return ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

// A tone of the given length, as 16-bit stereo samples.
std::string Tone(size_t frames) {
  std::string s;
  for (size_t i = 0; i < frames; ++i) {
    // A square wave that changes sign every 20 frames, between 8192 and -8192 as signed samples. A
    // frame takes 4 bytes.
    const unsigned v = (i / 20) % 2 ? 0x2000 : 0xE000;
    Put16(s, v);
    Put16(s, v);
  }
  return s;
}

}  // namespace

TEST(WavReader, ReadsPcmFormats) {
  WavSound w;
  ASSERT_TRUE(Parse(Wav(Fmt{}, std::string("\x80\x90\x70", 3)), w));
  EXPECT_EQ(w.channels, 1u);
  EXPECT_EQ(w.sampleRate, 8000u);
  EXPECT_EQ(w.bitsPerSample, 8u);
  EXPECT_EQ(w.samples, (std::vector<uint8_t>{0x80, 0x90, 0x70}));
  EXPECT_EQ(w.FrameCount(), 3u);

  // 16-bit stereo, a list chunk of odd size before the format, an extended format record, and a
  // partial frame at the end of the data, which is dropped.
  Fmt stereo{.channels = 2, .rate = 44100, .bits = 16, .extra = 2};
  // The data body is 5 * 4 + 3 = 23 bytes, of which 5 whole frames or 20 bytes remain. "INFOabc"
  // has 7 bytes, so the reader must step over a pad byte to find the format chunk.
  const std::string bytes =
      Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", FmtBody(stereo)) + Chunk("data", Tone(5) + "xyz"));
  ASSERT_TRUE(Parse(bytes, w));
  EXPECT_EQ(w.channels, 2u);
  EXPECT_EQ(w.sampleRate, 44100u);
  EXPECT_EQ(w.bitsPerSample, 16u);
  EXPECT_EQ(w.FrameCount(), 5u);
  EXPECT_EQ(w.samples.size(), 20u);

  // The data chunk before the format chunk, bytes after the RIFF chunk, a missing final pad byte.
  EXPECT_TRUE(Parse(Riff(Chunk("data", "abc") + Chunk("fmt ", FmtBody(Fmt{}))) + "trailing", w));
  // Here the RIFF size leaves out the pad byte too: 4 + 24 + 11 = 39, so the data ends exactly
  // where the RIFF chunk does.
  EXPECT_TRUE(Parse(Riff(Chunk("fmt ", FmtBody(Fmt{})) + Chunk("data", "abc", false)), w));
  EXPECT_EQ(w.FrameCount(), 3u);
  // An empty data chunk is a valid, silent sound.
  EXPECT_TRUE(Parse(Wav(Fmt{.rate = 22050}, ""), w));
  EXPECT_EQ(w.FrameCount(), 0u);
}

TEST(WavReader, RefusesMalformedFiles) {
  // This file has 12 bytes of header, 24 of format chunk, 8 of data chunk header and 4 * 4 = 16 of
  // samples, 60 in all. The offsets patched below rest on this layout: the format size is at 16,
  // the data size at 60 - 16 - 4 = 40.
  const std::string good = Wav(Fmt{.channels = 2, .bits = 16}, Tone(4));
  std::string riffTooLong = good;
  riffTooLong[4] = static_cast<char>(riffTooLong[4] + 1);
  std::string dataTooLong = good;
  dataTooLong[good.size() - 16 - 4] = 17;  // the data chunk's size byte: 17 > the 16 bytes there
  std::string wideChunk = good;
  for (int i = 0; i < 4; ++i) wideChunk[16 + i] = '\xFF';  // the format chunk's size

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"RIFF size beyond the file", riffTooLong},
      {"chunk beyond the RIFF chunk", dataTooLong},
      {"chunk size near 4 GiB", wideChunk},
      {"truncated in the header", good.substr(0, 10)},
      {"truncated in the samples", good.substr(0, good.size() - 3)},
      {"format record too short", Riff(Chunk("fmt ", FmtBody(Fmt{}).substr(0, 14)) + Chunk("data", "ab"))},
      {"not PCM", Wav(Fmt{.format = 3, .bits = 16}, "abcd")},
      {"extensible format", Wav(Fmt{.format = 0xFFFE, .bits = 16}, "abcd")},
      {"no channels", Wav(Fmt{.channels = 0}, "ab")},
      {"three channels", Wav(Fmt{.channels = 3}, "abc")},
      {"24 bits", Wav(Fmt{.bits = 24}, "abc")},
      {"zero rate", Wav(Fmt{.rate = 0}, "ab")},
      {"absurd rate", Wav(Fmt{.rate = 4000000000u}, "ab")},
      {"inconsistent block align", Wav(Fmt{.channels = 2, .bits = 16, .blockAlign = 2}, "abcd")},
      {"zero block align", Wav(Fmt{.blockAlign = 0}, "ab")},
      {"no data chunk", Riff(Chunk("fmt ", FmtBody(Fmt{})))},
      {"no format chunk", Riff(Chunk("data", "ab"))},
      {"two format chunks",
       Riff(Chunk("fmt ", FmtBody(Fmt{})) + Chunk("fmt ", FmtBody(Fmt{})) + Chunk("data", "a"))},
      {"two data chunks", Riff(Chunk("fmt ", FmtBody(Fmt{})) + Chunk("data", "ab") + Chunk("data", "cd"))},
  };
  for (const auto& k : cases) {
    WavSound w;
    // A value no accepted file can give, so a refused parse that wrote to the result would show.
    w.channels = 7;
    EXPECT_FALSE(Parse(k.bytes, w)) << k.what;
    EXPECT_EQ(w.channels, 7u) << k.what << ": the result is untouched";
  }
  EXPECT_FALSE(ParseWav(nullptr, 0, *std::make_unique<WavSound>()));
}

TEST(WavReader, SurvivesTruncationsAndMutations) {
  const std::string good =
      Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", FmtBody(Fmt{.channels = 2, .bits = 16})) +
           Chunk("data", Tone(64)));
  WavSound w;
  // Either answer is allowed for a cut file; what counts is that reading stays in bounds and never
  // yields more sample bytes than there was input.
  for (size_t n = 0; n < good.size(); ++n) {
    const std::string part = good.substr(0, n);
    if (Parse(part, w)) {
      EXPECT_LE(w.samples.size(), part.size());
    }
  }
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = good;
    for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    if (Parse(bytes, w)) {
      EXPECT_LE(w.samples.size(), bytes.size());
      EXPECT_EQ(w.samples.size() % w.BytesPerFrame(), 0u);
    }
  }
}

TEST(WavReader, ReadsFilesByResolvedPath) {
  TempDir dir;
  WriteFileBytes(dir / "Click.WAV", Wav(Fmt{}, "abcd"));
  WavSound w;
  EXPECT_TRUE(ReadWavFile((dir / "click.wav").string(), w));
  EXPECT_EQ(w.FrameCount(), 4u);
  EXPECT_FALSE(ReadWavFile((dir / "none.wav").string(), w));
  EXPECT_FALSE(ReadWavFile(dir.str(), w));
}

// The sound device is chosen by a private ALSA configuration, so these tests do not depend on the
// machine's sound hardware.
class SoundPlaybackTest : public ::testing::Test {
 protected:
  void UseAlsaConfig(const std::string& text) {
    WriteFileBytes(dir_ / "asound.conf", text);
    setenv("ALSA_CONFIG_PATH", (dir_ / "asound.conf").c_str(), 1);
  }
  void TearDown() override {
    // Stops a sound that may still be playing before its file and the device configuration go away
    // with the fixture.
    sndPlaySound(nullptr, 0);
    if (old_)
      setenv("ALSA_CONFIG_PATH", old_->c_str(), 1);
    else
      unsetenv("ALSA_CONFIG_PATH");
  }
  // Writes a sound of frames / 8000 seconds: 800 frames last 0.1 s.
  std::string WriteSound(const std::string& name, size_t frames) {
    WriteFileBytes(dir_ / name, Wav(Fmt{.channels = 2, .rate = 8000, .bits = 16}, Tone(frames)));
    return (dir_ / name).string();
  }

  TempDir dir_;
  // Read when the fixture is built, before UseAlsaConfig changes the variable.
  std::optional<std::string> old_ = std::getenv("ALSA_CONFIG_PATH")
                                        ? std::optional<std::string>(std::getenv("ALSA_CONFIG_PATH"))
                                        : std::nullopt;
};

TEST_F(SoundPlaybackTest, NoDeviceIsSilentAndFalse) {
  UseAlsaConfig("pcm.default { type hw card 31 }\n");
  const std::string path = WriteSound("start.wav", 800);
  // The file itself is valid, so false can come from the device alone, and the asynchronous call
  // must report it as well.
  EXPECT_FALSE(sndPlaySound(path.c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound(path.c_str(), SND_SYNC | SND_NODEFAULT));
}

TEST_F(SoundPlaybackTest, MissingOrMalformedFilesPlayNothing) {
  UseAlsaConfig("pcm.default { type null }\n");
  // The header announces 16 bytes after the first 8, but just 8 follow. The explicit length keeps
  // the zero bytes in the string.
  WriteFileBytes(dir_ / "bad.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
  EXPECT_FALSE(sndPlaySound((dir_ / "missing.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound((dir_ / "missing.wav").c_str(), SND_ASYNC));
  EXPECT_FALSE(sndPlaySound((dir_ / "bad.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound("", SND_ASYNC));
  EXPECT_TRUE(sndPlaySound(nullptr, 0));  // only stops
}

TEST_F(SoundPlaybackTest, PlaysOnADeviceAndANewSoundReplacesTheOld) {
  UseAlsaConfig("pcm.default { type null }\n");
  // Five seconds of sound, started without waiting, so the calls that follow do not depend on it
  // having ended.
  const std::string longSound = WriteSound("long.wav", 8000 * 5);
  const std::string click = WriteSound("click.wav", 400);
  EXPECT_TRUE(sndPlaySound(longSound.c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(sndPlaySound(click.c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(sndPlaySound(longSound.c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  EXPECT_TRUE(sndPlaySound(click.c_str(), SND_SYNC));
}
