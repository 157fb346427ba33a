// Memory for pixels. It is not cleared when allocated, since every pixel is written
// at once by whoever asks for it, and it comes in huge pages where the system offers
// them (large blocks on their own, middle-sized ones sharing 2 MiB chunks), so that
// the first touch of a fresh picture costs one page fault per 2 MiB rather than one
// per 4 KiB.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

namespace kit {

// Bytes at least `bytes` long, uncleared; null when the system refuses.
void* AllocatePixelMemory(size_t bytes);
// Gives back what AllocatePixelMemory(bytes) returned (null does nothing).
void FreePixelMemory(void* memory, size_t bytes);
// Hands the pages of freed memory back to the system when much was freed since the
// last call (the pictures of an area that went); cheap otherwise.
void ReleaseFreedPixelMemory();

// A fixed number of uncleared elements of a plain type, owned and movable.
template <typename T>
class PixelBuffer {
 public:
  PixelBuffer() = default;
  explicit PixelBuffer(size_t count) { Allocate(count); }
  PixelBuffer(PixelBuffer&& other) noexcept { Swap(other); }
  PixelBuffer& operator=(PixelBuffer&& other) noexcept {
    PixelBuffer gone(std::move(*this));
    Swap(other);
    return *this;
  }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  ~PixelBuffer() { FreePixelMemory(data_, capacity_ * sizeof(T)); }

  // Replaces the contents with `count` uncleared elements; false when out of memory.
  bool Allocate(size_t count) {
    Clear();
    if (count == 0) return true;
    data_ = static_cast<T*>(AllocatePixelMemory(count * sizeof(T)));
    size_ = capacity_ = data_ ? count : 0;
    return data_ != nullptr;
  }
  // `count` uncleared elements in the memory held if it is large enough (what it held
  // is then kept, up to `count`), in new memory otherwise.
  bool Resize(size_t count) {
    if (count <= capacity_) {
      size_ = count;
      return true;
    }
    return Allocate(count);
  }
  // A copy of another buffer's elements.
  bool CopyFrom(const PixelBuffer& other) {
    if (!Allocate(other.size_)) return false;
    if (size_) memcpy(data_, other.data_, size_ * sizeof(T));
    return true;
  }
  void Clear() { PixelBuffer().Swap(*this); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

 private:
  void Swap(PixelBuffer& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;  // elements the memory holds
};

}  // namespace kit
