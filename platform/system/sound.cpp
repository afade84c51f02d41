#include "platform/system/sound.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/system/wav_reader.h"

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
constexpr int kWaitMilliseconds = 50;

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(SilentAlsaError); });
}

// Opens the default device for the sound's format, or null when there is none. The device is opened
// without blocking, so a device held by another program fails at once, and stays non-blocking, so the
// player wakes at least every kWaitMilliseconds to see whether it has been stopped.
snd_pcm_t* OpenDevice(const WavSound& sound) {
  SilenceAlsa();
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  const snd_pcm_format_t format = sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels, sound.sampleRate, 1,
                         kLatencyMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

// Writes the frames to the device, lets them play out and closes it; a stop request ends it early.
void Play(snd_pcm_t* pcm, std::shared_ptr<const WavSound> sound, std::shared_ptr<std::atomic<bool>> stop) {
  const size_t frameBytes = sound->BytesPerFrame();
  const size_t frames = sound->FrameCount();
  const size_t chunk = std::max<size_t>(1, sound->sampleRate / 50);
  size_t done = 0;
  while (done < frames && !*stop) {
    const size_t n = std::min(chunk, frames - done);
    const snd_pcm_sframes_t r = snd_pcm_writei(pcm, sound->samples.data() + done * frameBytes, n);
    if (r == -EAGAIN) {
      snd_pcm_wait(pcm, kWaitMilliseconds);
      continue;
    }
    if (r < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(r), 1) < 0) break;
      continue;
    }
    done += static_cast<size_t>(r);
  }
  // A sound shorter than the device buffer has not started by itself yet.
  if (!*stop && done > 0 && snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kLatencyMicroseconds) +
                        std::chrono::seconds(2);
  while (!*stop && std::chrono::steady_clock::now() < deadline) {
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm, &delay) < 0 || delay <= 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  snd_pcm_drop(pcm);
  snd_pcm_close(pcm);
}

// The one sound that plays in the background; its thread is stopped and joined before the next
// sound starts and when the program ends.
class Player {
 public:
  ~Player() {
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked();
  }

  BOOL PlayFile(const char* path, UINT flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked();
    if (!path) return TRUE;
    auto sound = std::make_shared<WavSound>();
    if (!*path || !ReadWavFile(path, *sound)) return FALSE;
    if (sound->FrameCount() == 0) return TRUE;
    snd_pcm_t* pcm = OpenDevice(*sound);
    if (!pcm) return FALSE;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    if (!(flags & SND_ASYNC)) {
      Play(pcm, sound, stop);
      return TRUE;
    }
    try {
      thread_ = std::thread(Play, pcm, std::shared_ptr<const WavSound>(sound), stop);
    } catch (const std::system_error&) {
      snd_pcm_close(pcm);
      return FALSE;
    }
    stop_ = std::move(stop);
    return TRUE;
  }

 private:
  void StopLocked() {
    if (stop_) *stop_ = true;
    if (thread_.joinable()) thread_.join();
    stop_.reset();
  }

  std::mutex mutex_;
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> stop_;
};

Player& ThePlayer() {
  static Player player;
  return player;
}

}  // namespace

BOOL sndPlaySound(const char* path, UINT flags) { return ThePlayer().PlayFile(path, flags); }
