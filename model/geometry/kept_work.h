// Working memory that the geometry operations keep between their calls on one thread. An operation
// repeated on outlines of similar size then reuses arrays that are already in memory instead of
// having fresh pages faulted in for each call. Working memory that one call has left larger than
// kKeptWorkBytes is let go when the call ends, so that one huge operation does not hold its memory
// for the rest of the program.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

inline constexpr size_t kKeptWorkBytes = size_t{32} << 20;

// Bytes that the arrays of v hold.
template <typename T>
size_t CapacityBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// The calling thread's W for the length of one call, or a fresh W when the thread's is lent
// already (an operation that runs inside another). When the thread's W comes back holding more
// than kKeptWorkBytes (W::KeptBytes()), it is replaced by a fresh one.
template <typename W>
class KeptWork {
 public:
  KeptWork() {
    if (Busy()) {
      own_ = std::make_unique<W>();
      w_ = own_.get();
    } else {
      Busy() = true;
      w_ = &Kept();
    }
  }
  ~KeptWork() {
    if (own_) return;
    if (w_->KeptBytes() > kKeptWorkBytes) *w_ = W{};
    Busy() = false;
  }
  KeptWork(const KeptWork&) = delete;
  KeptWork& operator=(const KeptWork&) = delete;

  W& operator*() const { return *w_; }
  W* operator->() const { return w_; }

 private:
  static W& Kept() {
    thread_local W w;
    return w;
  }
  static bool& Busy() {
    thread_local bool busy = false;
    return busy;
  }

  W* w_ = nullptr;
  std::unique_ptr<W> own_;
};
