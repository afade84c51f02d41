// Working memory that the geometry operations keep between their calls on one thread. An operation
// repeated on outlines of similar size then reuses arrays that are already in memory instead of
// having fresh pages faulted in for each call; an array that one call has left larger than
// kKeptArrayBytes is let go when the call ends, so that one huge operation does not hold its
// memory for the rest of the program.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

inline constexpr size_t kKeptArrayBytes = size_t{16} << 20;

template <typename T>
void ReleaseIfLarge(std::vector<T>& v, size_t limit = kKeptArrayBytes) {
  if (v.capacity() * sizeof(T) > limit) std::vector<T>().swap(v);
}

// The calling thread's W for the length of one call, or a fresh W when the thread's is lent
// already (an operation that runs inside another). W::ReleaseLarge() is called when the thread's
// W comes back.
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
    w_->ReleaseLarge();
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
