/*
 * Scans a picture through SANE and remembers which source the user chose. The public calls hold
 * one mutex while they work, and those that talk to SANE keep a SaneSession open meanwhile, so two
 * sessions cannot overlap. ImgScanAcquire opens the device, offers it colour at 8 bits, reads one
 * to three frames into memory and merges them into a 24-bit bitmap. What the device accepted is
 * not assumed: the parameters it reports for each frame are checked and decide how the bytes are
 * read. The caller's bitmap is replaced at the very end.
 */
#include "platform/imaging/img_scan.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/imaging/img_internal.h"

using namespace vel::img;

namespace {

// Guards g_selected and also keeps SANE calls apart, since sane_init and sane_exit act on the
// whole process.
std::mutex g_mutex;
// Empty means no choice, in which case ImgScanAcquire takes the first device listed.
std::string g_selected;

// SANE from sane_init to sane_exit; every call below runs inside one.
class SaneSession {
 public:
  SaneSession() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
  ~SaneSession() {
    if (ok_) sane_exit();
  }
  // A copy would call sane_exit a second time.
  SaneSession(const SaneSession&) = delete;
  SaneSession& operator=(const SaneSession&) = delete;
  bool ok() const { return ok_; }

  // An empty result means either a failure or no devices. The strings are copied because SANE owns
  // the list, which does not outlast the session.
  std::vector<ImgScanSource> Devices() const {
    std::vector<ImgScanSource> out;
    const SANE_Device** list = nullptr;
    if (!ok_ || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return out;
    for (const SANE_Device** d = list; *d; ++d) {
      auto s = [](const char* p) { return std::string(p ? p : ""); };
      out.push_back({s((*d)->name), s((*d)->vendor), s((*d)->model), s((*d)->type)});
    }
    return out;
  }

 private:
  bool ok_ = false;
};

// An open device, to be destroyed before its session: ImgScanAcquire declares it after the
// session, so it is closed before sane_exit runs.
class SaneDevice {
 public:
  explicit SaneDevice(const std::string& name) {
    if (sane_open(name.c_str(), &handle_) != SANE_STATUS_GOOD) handle_ = nullptr;
  }
  ~SaneDevice() {
    if (handle_) {
      // Ends a scan that is still running, as after an early return on a read error, before the
      // handle is closed.
      sane_cancel(handle_);
      sane_close(handle_);
    }
  }
  SaneDevice(const SaneDevice&) = delete;
  SaneDevice& operator=(const SaneDevice&) = delete;
  SANE_Handle handle() const { return handle_; }

  // The number of the option with that name, or -1.
  int Find(const char* name) const {
    // Option 0 holds the number of options, so the search starts at 1. A null descriptor marks the
    // end, and the limit below stops the search if none comes.
    for (int i = 1;; ++i) {
      const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, i);
      if (!d) return -1;
      if (d->name && std::strcmp(d->name, name) == 0) return i;
      if (i > 10000) return -1;
    }
  }

  // Sets a string option to value when the device lists it.
  void OfferString(const char* name, const char* value) {
    // An option that is missing, read-only or without a string list is passed over silently, and
    // so is a refused setting; the scan then runs with the device's own value.
    const int i = Find(name);
    const SANE_Option_Descriptor* d = i > 0 ? sane_get_option_descriptor(handle_, i) : nullptr;
    if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) return;
    if (d->constraint_type != SANE_CONSTRAINT_STRING_LIST || !d->constraint.string_list) return;
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
      if (std::strcmp(*s, value) == 0) {
        // SANE may write the accepted value back, up to the option's size, so the buffer is at
        // least that large: a five-letter value for an option of size 32 gets 32 bytes. The zero
        // fill supplies the terminator.
        std::vector<char> buf(
            std::max<size_t>(static_cast<size_t>(std::max(d->size, 0)), std::strlen(value) + 1), 0);
        std::memcpy(buf.data(), value, std::strlen(value));
        sane_control_option(handle_, i, SANE_ACTION_SET_VALUE, buf.data(), nullptr);
        return;
      }
  }

  // Sets an integer option to value when the device lists it in a word list.
  void OfferWord(const char* name, SANE_Word value) {
    const int i = Find(name);
    const SANE_Option_Descriptor* d = i > 0 ? sane_get_option_descriptor(handle_, i) : nullptr;
    // The size test admits single values and leaves out options that hold an array of words.
    if (!d || d->type != SANE_TYPE_INT || !SANE_OPTION_IS_SETTABLE(d->cap) || d->size != sizeof(SANE_Word))
      return;
    if (d->constraint_type != SANE_CONSTRAINT_WORD_LIST || !d->constraint.word_list) return;
    const SANE_Word* list = d->constraint.word_list;
    // The first word is the count: in {3, 1, 8, 16} the values sit at 1 to 3, and 8 is found at k
    // = 2.
    for (SANE_Word k = 1; k <= list[0] && k < 1024; ++k)
      if (list[k] == value) {
        // A copy, as SANE takes a writable pointer and may store a rounded value in it.
        SANE_Word v = value;
        sane_control_option(handle_, i, SANE_ACTION_SET_VALUE, &v, nullptr);
        return;
      }
  }

  // The resolution in dots per inch, or 0.
  int Resolution() const {
    const int i = Find(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* d = i > 0 ? sane_get_option_descriptor(handle_, i) : nullptr;
    if (!d || d->size != sizeof(SANE_Word) || !SANE_OPTION_IS_ACTIVE(d->cap)) return 0;
    SANE_Word v = 0;
    if (sane_control_option(handle_, i, SANE_ACTION_GET_VALUE, &v, nullptr) != SANE_STATUS_GOOD) return 0;
    // SANE_Fixed has 16 fraction bits, so 300 dpi arrives as 19660800. The range is tested before
    // rounding, so the conversion to int cannot overflow.
    const double dpi = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(v) : d->type == SANE_TYPE_INT ? v : 0;
    return dpi >= 1 && dpi <= 100000 ? static_cast<int>(std::lround(dpi)) : 0;
  }

 private:
  SANE_Handle handle_ = nullptr;
};

// One frame: its parameters and bytes.
struct Frame {
  SANE_Parameters p{};
  std::vector<uint8_t> data;
  // Complete lines received, which can be fewer than p.lines announced.
  int lines = 0;
};

int ReadFrame(SANE_Handle h, Frame* f) {
  const SANE_Status started = sane_start(h);
  if (started != SANE_STATUS_GOOD) return IMG_ERR_SCAN;
  // Asked after sane_start, because before it SANE gives only estimates.
  if (sane_get_parameters(h, &f->p) != SANE_STATUS_GOOD) return IMG_ERR_SCAN;
  const SANE_Parameters& p = f->p;
  const bool rgb = p.format == SANE_FRAME_RGB;
  const bool single = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RED ||
                      p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
  if (!rgb && !single) return IMG_ERR_SCAN;
  if (p.depth != 8 && p.depth != 16 && !(p.depth == 1 && p.format == SANE_FRAME_GRAY)) return IMG_ERR_SCAN;
  if (p.pixels_per_line < 1 || p.pixels_per_line > IMG_MAX_SIDE) return IMG_ERR_SCAN;
  const int64_t samples = int64_t{p.pixels_per_line} * (rgb ? 3 : 1);
  // Rounded up to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2.
  const int64_t needed = (samples * p.depth + 7) / 8;
  // Lines may be padded within reason. As needed is at least 1, bytes_per_line cannot be zero in
  // the division below.
  if (p.bytes_per_line < needed || p.bytes_per_line > needed + 65536) return IMG_ERR_SCAN;
  // A negative count means the length is unknown, so there is no height to check yet.
  if (p.lines > IMG_MAX_SIDE || (p.lines >= 0 && !ImgSizeAllowed(p.pixels_per_line, std::max(1, p.lines))))
    return IMG_ERR_SCAN;
  // Devices that do not know the length (hand scanners) send lines until the end of the frame.
  const int64_t limit = int64_t{p.bytes_per_line} * (p.lines >= 0 ? p.lines : IMG_MAX_SIDE);
  std::vector<uint8_t> buf(65536);
  int idle = 0;
  for (;;) {
    SANE_Int got = 0;
    const SANE_Status s = sane_read(h, buf.data(), static_cast<SANE_Int>(buf.size()), &got);
    if (s == SANE_STATUS_EOF) break;
    if (s != SANE_STATUS_GOOD) return IMG_ERR_SCAN;
    if (got < 0 || got > static_cast<SANE_Int>(buf.size())) return IMG_ERR_SCAN;
    // Counts empty reads over the whole frame, so a device that keeps sending nothing cannot hold
    // the loop forever.
    if (got == 0 && ++idle > 100000) return IMG_ERR_SCAN;
    // More data than the announced lines is an error; with an unknown length the limit is
    // IMG_MAX_SIDE lines, which bounds the memory used.
    if (static_cast<int64_t>(f->data.size()) + got > limit) return IMG_ERR_SCAN;
    f->data.insert(f->data.end(), buf.begin(), buf.begin() + got);
  }
  // An incomplete last line is dropped: 1000 bytes at 300 a line make 3 lines.
  f->lines = static_cast<int>(f->data.size() / static_cast<size_t>(p.bytes_per_line));
  if (p.lines >= 0) f->lines = std::min(f->lines, p.lines);
  return f->lines > 0 ? IMG_SUCCESS : IMG_ERR_SCAN;
}

// Sample i of a line, scaled to 8 bits.
inline uint8_t Sample(const uint8_t* line, int64_t i, int depth) {
  if (depth == 8) return line[i];
  // Here i counts samples, not pixels. A 16-bit sample keeps its high byte, 0xABCD giving 0xAB;
  // depth 1 is unpacked by the caller.
  uint16_t v;
  std::memcpy(&v, line + i * 2, 2);  // machine byte order, as SANE sends it
  return static_cast<uint8_t>(v >> 8);
}

}  // namespace

int ImgScanListSources(std::vector<ImgScanSource>* sources) {
  if (!sources) return IMG_ERR_INVALID_PARAM;
  std::lock_guard<std::mutex> lock(g_mutex);
  // If SANE cannot start, the caller still gets success, with an empty list.
  SaneSession session;
  *sources = session.Devices();
  return IMG_SUCCESS;
}

int ImgScanSelectSource(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // An empty name clears the choice without starting SANE. An unknown name is refused and the
  // earlier choice stays.
  if (!name.empty()) {
    SaneSession session;
    const auto devices = session.Devices();
    if (std::none_of(devices.begin(), devices.end(), [&](const ImgScanSource& d) { return d.Name == name; }))
      return IMG_ERR_NO_DEVICE;
  }
  g_selected = name;
  return IMG_SUCCESS;
}

std::string ImgScanSelectedSource() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_selected;
}

int ImgScanAcquire(ImgBitmap* bitmap, void* /*window*/) {
  if (!bitmap) return IMG_ERR_INVALID_PARAM;
  // Held for the whole scan, so the other calls wait until it ends.
  std::lock_guard<std::mutex> lock(g_mutex);
  SaneSession session;
  if (!session.ok()) return IMG_ERR_NO_DEVICE;
  const auto devices = session.Devices();
  std::string name = g_selected;
  if (name.empty()) {
    if (devices.empty()) return IMG_ERR_NO_DEVICE;
    name = devices.front().Name;
  } else if (std::none_of(devices.begin(), devices.end(),
                          [&](const ImgScanSource& d) { return d.Name == name; })) {
    return IMG_ERR_NO_DEVICE;
  }
  SaneDevice device(name);
  if (!device.handle()) return IMG_ERR_NO_DEVICE;
  device.OfferString(SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_COLOR);
  device.OfferWord(SANE_NAME_BIT_DEPTH, 8);
  // Read after mode and depth are set, since changing one SANE option can change others.
  const int dpi = device.Resolution();

  // A colour scan comes as one RGB frame or as red, green and blue frames one after the other.
  std::vector<Frame> frames;
  for (int n = 0; n < 3; ++n) {
    Frame f;
    const int rc = ReadFrame(device.handle(), &f);
    if (rc != IMG_SUCCESS) return rc;
    // Taken before f is moved into the list.
    const bool last = f.p.last_frame != SANE_FALSE;
    frames.push_back(std::move(f));
    if (last) break;
  }
  const Frame& first = frames.front();
  const int width = first.p.pixels_per_line;
  int height = first.lines;
  // Frames are laid over each other, so width and depth must agree. The shortest sets the height:
  // 1200, 1200 and 1198 lines give 1198, and no frame is read past its end.
  for (const Frame& f : frames) {
    if (f.p.pixels_per_line != width || f.p.depth != first.p.depth) return IMG_ERR_SCAN;
    height = std::min(height, f.lines);
  }
  ImgBitmap out;
  int rc = AllocatePixels(&out, width, height, 24);
  if (rc != IMG_SUCCESS) return IMG_ERR_SCAN;
  if (dpi > 0) out.XResolution = out.YResolution = dpi;
  for (const Frame& f : frames) {
    // The byte a single-colour frame fills within a blue, green, red pixel; -1 stands for RGB and
    // grey frames, which set all three bytes.
    const int channel = f.p.format == SANE_FRAME_RED     ? 2
                        : f.p.format == SANE_FRAME_GREEN ? 1
                        : f.p.format == SANE_FRAME_BLUE  ? 0
                                                         : -1;
    for (int y = 0; y < height; ++y) {
      // Steps by this frame's own line length, padding included.
      const uint8_t* line = f.data.data() + static_cast<size_t>(y) * f.p.bytes_per_line;
      uint8_t* row = out.Row(y);
      for (int x = 0; x < width; ++x) {
        uint8_t* px = row + x * 3;
        if (f.p.format == SANE_FRAME_RGB) {
          px[2] = Sample(line, int64_t{x} * 3, f.p.depth);
          px[1] = Sample(line, int64_t{x} * 3 + 1, f.p.depth);
          px[0] = Sample(line, int64_t{x} * 3 + 2, f.p.depth);
        } else if (channel >= 0) {
          px[channel] = Sample(line, x, f.p.depth);
        } else if (f.p.depth == 1) {
          // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
          const bool black = (line[x >> 3] >> (7 - (x & 7))) & 1;  // a set bit is black
          px[0] = px[1] = px[2] = black ? 0 : 255;
        } else {
          px[0] = px[1] = px[2] = Sample(line, x, f.p.depth);
        }
      }
    }
  }
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}
