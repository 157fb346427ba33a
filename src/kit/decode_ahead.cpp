// Pictures decoded ahead on worker threads. Files: while the game plays the frames
// before a load (an exit walk, a door, a pipe), a worker reads and decodes the files
// the load will ask for, so that the load itself only takes the pixels; a load hands
// back the pixels a load on the spot would have decoded from the same bytes under the
// same key colour, and anything else decoded ahead (another file, another key colour,
// a file changed since) is never handed out. Pictures loaded already: a worker decodes
// the pixels that are not in memory (never decoded since the load, or dropped as
// idle) from the bytes their store keeps, and they are taken in at a flip or by the
// draw that needs them first. The game sees nothing of the workers but the time.
#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"
#include "kit/worker_threads.h"

namespace kit {
namespace {

// What the worker made of a file: its pixels, and the length and hash of the bytes
// they came from.
struct Decoded {
  std::shared_ptr<PixelStore> store;
  size_t length = 0, hash = 0;
};

struct AheadJob {
  std::string fileKey;  // as the table of loaded files knows the file and key colour
  std::future<Decoded> result;
};

// A few areas' layers at most: an older request goes when a newer one would pass this.
constexpr size_t kMostJobs = 8;

// Pixels being decoded for a store that holds its file's bytes.
struct PrepareJob {
  std::weak_ptr<PixelStore> store;
  std::future<std::shared_ptr<PixelStore>> result;
};

struct AheadJobs {
  // A job reads the tables of pictures (the count of flips, when it makes screen
  // words): they are made first, so that at exit they go after the jobs were joined.
  AheadJobs() { ImagesFrame(); }
  ~AheadJobs() { Join(); }
  AheadJobs(const AheadJobs&) = delete;
  AheadJobs& operator=(const AheadJobs&) = delete;

  void Join() {
    for (AheadJob& job : waiting) job.result.wait();
    for (auto& result : dropped) result.wait();
    for (PrepareJob& job : preparing) job.result.wait();
  }

  // First, so that its threads are joined after the jobs below were waited for.
  WorkerThreads workers;
  std::vector<AheadJob> waiting;         // to be taken by a load
  std::vector<std::future<Decoded>> dropped;  // no longer wanted, perhaps still being decoded
  std::vector<PrepareJob> preparing;     // to be taken in by their stores
};

AheadJobs& Jobs() {
  static AheadJobs jobs;
  return jobs;
}

// A picture this large is drawn as it is, not shrunk like the characters.
constexpr size_t kBackdropPixels = size_t{1} << 17;

bool Large(const PixelStore& store) { return static_cast<size_t>(store.width) * store.height >= kBackdropPixels; }

template <typename T>
bool Ready(const std::future<T>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Runs on the worker: the file read, hashed and decoded as a load would do it, and
// its screen words made, which the first plain copy of an area's layer would make.
Decoded DecodeFile(std::string resolvedPath, std::array<uint8_t, 3> key) {
  Decoded decoded;
  try {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(resolvedPath, bytes)) return decoded;
    decoded.length = bytes.size();
    decoded.hash = HashOfBytes(bytes);
    decoded.store = DecodeStore(std::move(bytes), key.data());
    if (decoded.store) decoded.store->BuildWords();
  } catch (const std::bad_alloc&) {
    decoded = Decoded{};  // the load decodes it itself
  }
  return decoded;
}

void Drop(AheadJob& job) { Jobs().dropped.push_back(std::move(job.result)); }

// The worker's result taken in by its store, if the store is still there.
void Finish(PrepareJob& job) {
  std::shared_ptr<PixelStore> decoded = job.result.get();
  if (std::shared_ptr<PixelStore> store = job.store.lock()) {
    store->preparing = false;
    if (decoded) store->TakePixels(*decoded);
  }
}

}  // namespace

void PrepareAhead(const std::shared_ptr<PixelStore>& store) {
  if (store->preparing || !store->fileBytes) return;
  auto decode = [bytes = store->fileBytes, key = std::array<uint8_t, 3>{store->fileKey[0], store->fileKey[1],
                                                                        store->fileKey[2]},
                 words = store->wordsWanted]() {
    try {
      std::shared_ptr<PixelStore> decoded = DecodePixels(bytes->data(), bytes->size(), key.data());
      // The words too, where plain copies drew from them before they were dropped, and
      // for an opaque picture or a large one with clear pixels only (a backdrop, a
      // window), which plain copies draw from them.
      if (decoded && (words || !decoded->hasAlpha || (decoded->binaryAlpha && Large(*decoded))))
        decoded->BuildWords();
      return decoded;
    } catch (const std::bad_alloc&) {
      return std::shared_ptr<PixelStore>();  // the draw decodes it itself
    }
  };
  try {
    Jobs().preparing.push_back({store, Jobs().workers.Submit(decode)});
    store->preparing = true;
  } catch (const std::system_error&) {
    // no thread to spare: the draw decodes it itself
  }
}

void TakePrepared(PixelStore& store) {
  auto& preparing = Jobs().preparing;
  for (auto job = preparing.begin(); job != preparing.end(); ++job) {
    if (job->store.lock().get() != &store) continue;
    Finish(*job);
    preparing.erase(job);
    return;
  }
  store.preparing = false;
}

std::shared_ptr<PixelStore> TakeDecodedAhead(const std::string& fileKey, size_t length, size_t hash) {
  auto& waiting = Jobs().waiting;
  for (auto job = waiting.begin(); job != waiting.end(); ++job) {
    if (job->fileKey != fileKey) continue;
    Decoded decoded = job->result.get();
    waiting.erase(job);
    if (decoded.store && decoded.length == length && decoded.hash == hash) return decoded.store;
    return nullptr;
  }
  return nullptr;
}

void DecodedAheadFrameEnd() {
  auto& dropped = Jobs().dropped;
  std::erase_if(dropped, [](const std::future<Decoded>& result) { return Ready(result); });
  std::erase_if(Jobs().preparing, [](PrepareJob& job) {
    if (!Ready(job.result)) return false;
    Finish(job);
    return true;
  });
}

void FinishDecodingAhead() {
  for (AheadJob& job : Jobs().waiting) job.result.wait();
  for (PrepareJob& job : Jobs().preparing) job.result.wait();
}

void DecodedAheadReset() {
  AheadJobs& jobs = Jobs();
  jobs.Join();
  jobs.waiting.clear();
  jobs.dropped.clear();
  jobs.preparing.clear();
}

}  // namespace kit

int KitDecodeAhead(const char* path, int r, int g, int b) {
  if (!path) return -1;
  auto clamp = [](int c) { return static_cast<uint8_t>(std::clamp(c, 0, 255)); };
  const uint8_t key[3] = {clamp(r), clamp(g), clamp(b)};
  const std::string resolved = kit::ResolvePath(path);
  const std::string fileKey = kit::LoadedFileKey(resolved, key);
  if (kit::FileHeld(fileKey)) return 0;  // a load takes the pixels some picture holds
  auto& waiting = kit::Jobs().waiting;
  for (const kit::AheadJob& job : waiting)
    if (job.fileKey == fileKey) return 0;
  if (waiting.size() >= kit::kMostJobs) {
    kit::Drop(waiting.front());
    waiting.erase(waiting.begin());
  }
  try {
    waiting.push_back({fileKey, kit::Jobs().workers.Submit([resolved, colour = std::array<uint8_t, 3>{
                                                                          key[0], key[1], key[2]}] {
                         return kit::DecodeFile(resolved, colour);
                       })});
  } catch (const std::system_error&) {
    // no thread to spare: the load decodes it itself
  }
  return 0;
}

int KitDropDecodedAhead() {
  for (kit::AheadJob& job : kit::Jobs().waiting) kit::Drop(job);
  kit::Jobs().waiting.clear();
  return 0;
}
