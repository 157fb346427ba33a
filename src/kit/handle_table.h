// A table of kit objects behind int handles. Numbers start at 1, skip 0 and -1,
// and are never issued twice by any table (one counter serves pictures, fonts,
// sounds and files alike), so a stale or mistyped handle never reaches an object.
#pragma once

#include <map>
#include <memory>
#include <utility>

namespace kit {

// The one counter of handle numbers; ResetHandleNumbers is for a fresh kit in tests.
inline int& NextHandleNumber() {
  static int next = 1;
  return next;
}
inline void ResetHandleNumbers() { NextHandleNumber() = 1; }

template <typename T>
class HandleTable {
 public:
  int Add(std::unique_ptr<T> object) {
    if (!object) return -1;
    int handle = NextHandleNumber()++;
    objects_.emplace(handle, std::move(object));
    return handle;
  }
  T* Get(int handle) const {
    auto found = objects_.find(handle);
    return found == objects_.end() ? nullptr : found->second.get();
  }
  bool Remove(int handle) { return objects_.erase(handle) > 0; }
  // Empties the table; numbers already issued stay retired.
  void Clear() { objects_.clear(); }
  template <typename F>
  void ForEach(F&& visit) {
    for (auto& [handle, object] : objects_) visit(handle, *object);
  }
  template <typename Pred>
  void RemoveIf(Pred&& pred) {
    for (auto it = objects_.begin(); it != objects_.end();) {
      if (pred(*it->second)) it = objects_.erase(it);
      else ++it;
    }
  }
  size_t Size() const { return objects_.size(); }

 private:
  std::map<int, std::unique_ptr<T>> objects_;
};

}  // namespace kit
