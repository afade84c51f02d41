#include "platform/fonts/glyph_data.h"

#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>

namespace {

// The block holds the glyph itself, then its arrays, and is freed without running a destructor.
static_assert(std::is_trivially_destructible_v<GlyphData>);
static_assert(alignof(GlyphData) <= alignof(uint64_t) && alignof(OutlinePoint) <= alignof(uint64_t));

// Freed glyph blocks, kept by size for the next glyphs. Once the glyph cache is full, every glyph
// loaded makes one of about the same size go; handing its block on costs far less than the
// general allocator's work for blocks of a kilobyte or so, which it keeps in sorted lists. A
// bounded amount is kept; lives as long as the process, as glyphs may be dropped while other
// static objects go away.
class BlockPool {
 public:
  static BlockPool& Instance() {
    static BlockPool* const pool = new BlockPool();
    return *pool;
  }
  void* Allocate(size_t bytes) {
    if (const size_t c = Class(bytes); c < kClasses) {
      std::lock_guard lock(mutex_);
      if (Free* f = free_[c]) {
        free_[c] = f->next;
        kept_ -= (c + 1) * kGrain;
        return f;
      }
      return ::operator new((c + 1) * kGrain);
    }
    return ::operator new(bytes);
  }
  void Release(void* p, size_t bytes) {
    if (const size_t c = Class(bytes); c < kClasses) {
      std::unique_lock lock(mutex_);
      if (kept_ + (c + 1) * kGrain <= kMaxKept) {
        free_[c] = new (p) Free{free_[c]};
        kept_ += (c + 1) * kGrain;
        // The block was the least recently used of the glyph cache, long out of the processor's
        // caches; it is fetched back now, while other work goes on, for the glyph that takes it.
        for (size_t at = 0; at < (c + 1) * kGrain; at += 64)
          __builtin_prefetch(static_cast<char*>(p) + at, 1);
        return;
      }
      lock.unlock();
      ::operator delete(p);
      return;
    }
    ::operator delete(p);
  }

 private:
  static constexpr size_t kGrain = 64, kClasses = 256;  // blocks up to 16 KiB by 64 bytes
  static constexpr size_t kMaxKept = 1u << 20;
  struct Free {
    Free* next;
  };
  static size_t Class(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

  std::mutex mutex_;
  Free* free_[kClasses] = {};
  size_t kept_ = 0;
};

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(BlockPool::Instance().Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { BlockPool::Instance().Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

template <class T>
std::span<const T> CopyInto(std::byte*& at, std::span<const T> from) {
  T* to = reinterpret_cast<T*>(at);
  if (!from.empty()) std::memcpy(to, from.data(), from.size_bytes());
  at += from.size_bytes();
  return {to, from.size()};
}

}  // namespace

std::shared_ptr<const GlyphData> CopyGlyph(const GlyphData& glyph) {
  // Arrays of four-byte elements first, so that each stays aligned.
  const size_t total = sizeof(GlyphData) + glyph.points.size_bytes() + glyph.contourEnds.size_bytes() +
                       glyph.native.size_bytes() + glyph.tags.size_bytes();
  std::shared_ptr<uint64_t[]> block =
      std::allocate_shared_for_overwrite<uint64_t[]>(PoolAllocator<uint64_t>(), (total + 7) / 8);
  std::byte* at = reinterpret_cast<std::byte*>(block.get());
  GlyphData* copy = new (at) GlyphData(glyph);
  at += sizeof(GlyphData);
  copy->points = CopyInto(at, glyph.points);
  copy->contourEnds = CopyInto(at, glyph.contourEnds);
  copy->native = CopyInto(at, glyph.native);
  copy->tags = CopyInto(at, glyph.tags);
  return std::shared_ptr<const GlyphData>(std::move(block), copy);
}
