// Pictures behind handles and the table of the files they were loaded from. Every load
// of a file under one key colour shares one store, checked against the file's length
// and a hash of its bytes, its pixels decoded at the first draw; the store of a file
// whose last picture went is kept for a flip or two, so that the loads after a loading
// screen take it back; the idle drop lets go of the pixels no draw has read for a
// while, but not of those held as about to be drawn (KitPrepareImage).
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

const uint8_t kDefaultKey[3] = {0, 123, 140};

// A file's pixels under one key colour: known by the file's path and the key, and
// checked against the file's length and a hash of its bytes, so that a file written
// anew is decoded anew.
struct LoadedFile {
  std::weak_ptr<PixelStore> store;
  size_t length = 0;
  size_t hash = 0;
};

// A file's premultiplied pixels or screen words that no draw has read for this many
// frames are dropped, and decoded again from the file's bytes when a draw needs them:
// the pictures of places and scenes that are over, of partners not yet met, and of the
// poses not shown lately do not stay in memory. Looked for once every kIdleScanEvery
// frames, when the scaled copies unused longest are trimmed as well. Pictures under kIdleSmallest pixels are left alone: they take little room,
// and decoding them again would cost more than it gives.
constexpr uint32_t kIdleFrames = 600;
constexpr uint32_t kIdleScanEvery = 60;
constexpr size_t kIdleSmallest = 16384;

struct ImageTables {
  HandleTable<Picture> pictures;
  uint8_t key[3] = {kDefaultKey[0], kDefaultKey[1], kDefaultKey[2]};
  // The pixels of each file loaded, by path and key colour, while some picture holds them.
  std::unordered_map<std::string, LoadedFile> files;
  // Stores of files whose pictures went lately, and the frame they went in (see
  // ImagesFrameEnd).
  struct Retired {
    std::shared_ptr<PixelStore> store;
    uint32_t frame;
  };
  std::vector<Retired> retired;
  // Every file that was checked to decode, by path and key colour: the length and hash
  // of its bytes and its size, so that loading the same bytes again (a battle's
  // pictures at every battle, a menu's at every opening) does not check them again.
  struct Checked {
    size_t length = 0, hash = 0;
    CheckedSize size;
  };
  std::unordered_map<std::string, Checked> checked;
  // The stores the idle drop let go of, kept for the next look (it allocates nothing
  // once it has grown).
  std::vector<const PixelStore*> dropped;
  // Flips since the reset; read as well by the worker that decodes pictures ahead.
  std::atomic<uint32_t> frame = 0;
};

// The store of a file whose last picture went is kept for this many flips, so that a
// load of the file after a loading screen's flip takes it back without decoding (a
// change of stage deletes every picture, shows the loading screen and loads them
// again); a picture of an area map's size goes at the first flip, so that an area's
// map is not held while the next one's loads.
constexpr uint32_t kKeepRetiredFlips = 2;
constexpr size_t kMapPixels = size_t{1} << 20;

ImageTables& Tables() {
  static ImageTables tables;
  return tables;
}

}  // namespace

uint32_t ImagesFrame() { return Tables().frame; }

const uint8_t* KeyColour() { return Tables().key; }

int AddPicture(std::unique_ptr<Picture> picture) {
  return picture ? Tables().pictures.Add(std::move(picture)) : -1;
}

std::string LoadedFileKey(const std::string& resolvedPath, const uint8_t key[3]) {
  return resolvedPath + '|' + std::to_string(key[0]) + ',' + std::to_string(key[1]) + ',' + std::to_string(key[2]);
}

bool FileHeld(const std::string& fileKey) {
  auto file = Tables().files.find(fileKey);
  return file != Tables().files.end() && !file->second.store.expired();
}

size_t HashOfBytes(const std::vector<uint8_t>& bytes) {
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

std::shared_ptr<PixelStore> LoadStore(const char* path) {
  if (!path) return nullptr;
  std::string resolved = ResolvePath(path);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(resolved, bytes)) return nullptr;
  const uint8_t* colour = Tables().key;
  const std::string key = LoadedFileKey(resolved, colour);
  const size_t length = bytes.size(), hash = HashOfBytes(bytes);
  LoadedFile& file = Tables().files[key];
  if (auto store = file.store.lock())
    if (file.length == length && file.hash == hash) return store;
  std::shared_ptr<PixelStore> store = TakeDecodedAhead(key, length, hash);
  if (!store) {
    auto checked = Tables().checked.find(key);
    const bool known = checked != Tables().checked.end() && checked->second.length == length &&
                       checked->second.hash == hash;
    store = StoreToDecode(std::move(bytes), colour, known ? &checked->second.size : nullptr);
  }
  if (!store) return nullptr;
  store->file = resolved;
  Tables().checked[key] = {length, hash, {store->width, store->height}};
  store->pixelsUsed = store->wordsUsed = Tables().frame;  // loaded now, wherever it was decoded
  file = {store, length, hash};
  return store;
}

int LoadPicture(const char* path) {
  auto store = LoadStore(path);
  return store ? AddPicture(WholePicture(std::move(store))) : -1;
}

// A picture about to go: the store of a file is kept for a while (kKeepRetiredFlips).
void Retire(const Picture& picture) {
  if (picture.store()->fromFile) Tables().retired.push_back({picture.store(), Tables().frame});
}

}  // namespace

Picture* FindPicture(int handle) { return Tables().pictures.Get(handle); }

std::string PictureFile(int image) {
  const Picture* picture = FindPicture(image);
  return picture != nullptr && picture->store()->fromFile ? picture->store()->file : std::string();
}

namespace {

// Drops what no draw has read for kIdleFrames of each file's pixels not held (see
// KitPrepareImage): the
// premultiplied pixels (unless screen words of a picture with soft edges, whose
// copies blend them, still stand), then the screen words and their runs.
void DropIdlePixels() {
  ImageTables& t = Tables();
  std::vector<const PixelStore*>& dropped = t.dropped;
  dropped.clear();
  for (auto& [key, file] : t.files) {
    std::shared_ptr<PixelStore> store = file.store.lock();
    if (!store || !store->fileBytes) continue;
    PixelStore& s = *store;
    if (static_cast<size_t>(s.width) * s.height < kIdleSmallest || s.holds) continue;
    if (!s.premul.empty() && t.frame - s.pixelsUsed > kIdleFrames && (s.words.empty() || s.binaryAlpha)) {
      s.premul.Clear();
      s.plain.Clear();
      s.rowSpans = {};
      dropped.push_back(&s);
    }
    if (!s.words.empty() && t.frame - s.wordsUsed > kIdleFrames) {
      s.words.Clear();
      s.runs = {};
      s.rowRuns = {};
      s.runWords = {};
    }
  }
  TrimScaledCopies(kIdleScanEvery);
  if (dropped.empty()) return;
  std::sort(dropped.begin(), dropped.end());
  t.pictures.ForEach([&dropped](int, const Picture& picture) {
    if (std::binary_search(dropped.begin(), dropped.end(), picture.store().get())) picture.DropViews();
  });
}

}  // namespace

void ImagesFrameEnd() {
  ImageTables& t = Tables();
  if (++t.frame % kIdleScanEvery == 0) DropIdlePixels();
  const size_t retired = t.retired.size();
  std::erase_if(t.retired, [&t](const ImageTables::Retired& r) {
    const size_t pixels = static_cast<size_t>(r.store->width) * r.store->height;
    return t.frame - r.frame >= kKeepRetiredFlips || pixels >= kMapPixels;
  });
  if (t.retired.size() != retired) {
    for (auto it = t.files.begin(); it != t.files.end();) {
      if (it->second.store.expired()) it = t.files.erase(it);
      else ++it;
    }
  }
  DecodedAheadFrameEnd();
  ReleaseFreedPixelMemory();
}

void ImagesReset() {
  DecodedAheadReset();
  ImageTables& t = Tables();
  t.pictures.Clear();
  PixelImagesReset();
  t.retired.clear();
  t.files.clear();
  t.checked.clear();
  t.frame = 0;
  ClearScaledCopies();
  memcpy(t.key, kDefaultKey, 3);
}

}  // namespace kit

using kit::Tables;

int KitSetTransparentColor(int r, int g, int b) {
  uint8_t* key = Tables().key;
  key[0] = kit::Clamp255(r);
  key[1] = kit::Clamp255(g);
  key[2] = kit::Clamp255(b);
  return 0;
}

namespace kit {
namespace {
int LoadNamedPicture(const char* path) {
  const int image = LoadPicture(path);
  if (g_tracing) [[unlikely]] {
    const uint8_t* key = Tables().key;
    const bool plainKey = key[0] == kDefaultKey[0] && key[1] == kDefaultKey[1] && key[2] == kDefaultKey[2];
    TraceNamePicture(image, plainKey ? "%s" : "%s(key=%d,%d,%d)", SjisToUtf8(path, std::strlen(path)).c_str(),
                     key[0], key[1], key[2]);
  }
  return image;
}
}  // namespace
}  // namespace kit

int KitLoadImage(const char* path, int) { return kit::LoadNamedPicture(path); }
int KitLoadImageAlpha(const char* path) { return kit::LoadNamedPicture(path); }

int KitGetImageSize(int image, int* width, int* height) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (width) *width = picture ? picture->width() : 0;
  if (height) *height = picture ? picture->height() : 0;
  return picture ? 0 : -1;
}

int KitMakeImage(int width, int height, int) {
  if (!kit::PictureSizeIsSane(width, height)) return -1;
  auto black = std::make_shared<kit::PixelStore>();
  black->width = width;
  black->height = height;
  if (!black->premul.Allocate(static_cast<size_t>(width) * height)) return -1;
  std::fill_n(black->premul.data(), black->premul.size(), 0xff000000u);
  const int image = kit::AddPicture(kit::WholePicture(std::move(black)));
  if (kit::g_tracing) [[unlikely]]
    kit::TraceNamePicture(image, "made#%d(%dx%d)", kit::TraceNextMadePicture(), width, height);
  return image;
}

int KitDeriveImage(int x, int y, int width, int height, int source) {
  const kit::Picture* from = kit::FindPicture(source);
  if (!from) return -1;
  long long left = std::max(x, 0), top = std::max(y, 0);
  long long right = std::min<long long>(static_cast<long long>(x) + width, from->width());
  long long bottom = std::min<long long>(static_cast<long long>(y) + height, from->height());
  if (right <= left || bottom <= top) return -1;
  const int image = kit::AddPicture(std::make_unique<kit::Picture>(
      from->store(), from->x() + left, from->y() + top, static_cast<int>(right - left),
      static_cast<int>(bottom - top)));
  if (kit::g_tracing) [[unlikely]]
    kit::TraceNamePicture(image, "%s[%lld,%lld,%lldx%lld]", kit::TracePictureName(source).c_str(), left, top,
                          right - left, bottom - top);
  return image;
}

int KitDeleteImage(int image, int) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  kit::Retire(*picture);
  Tables().pictures.Remove(image);
  if (kit::g_tracing) [[unlikely]] kit::TraceForgetPicture(image);
  return 0;
}

int KitDeleteAllImages(int) {
  Tables().pictures.ForEach([](int, const kit::Picture& picture) { kit::Retire(picture); });
  Tables().pictures.Clear();
  if (kit::g_tracing) [[unlikely]] kit::TraceForgetAllPictures();
  return 0;
}

int KitPrepareImage(int image, int hold) {
  kit::Picture* picture = kit::FindPicture(image);
  if (!picture || hold < 0 || hold > kit::kImageHolds) return -1;
  kit::PixelStore& store = *picture->store();
  if (hold > 0) store.holds |= 1u << (hold - 1);
  // A picture short of the pixels a first draw decodes (those of the compact form when
  // large, the premultiplied ones else, which turned, stretched and blended draws read)
  // has them made ready.
  const bool large = static_cast<size_t>(store.width) * store.height >= kit::kCompactPixels;
  const bool lacking = large ? store.premul.empty() && store.words.empty() : store.premul.empty();
  if (!store.decoded || lacking) kit::PrepareAhead(picture->store());
  return 0;
}

int KitReleaseImages(int hold) {
  if (hold < 1 || hold > kit::kImageHolds) return -1;
  const uint32_t bit = 1u << (hold - 1);
  Tables().pictures.ForEach([bit](int, kit::Picture& picture) { picture.store()->holds &= ~bit; });
  for (auto& [key, file] : Tables().files)
    if (std::shared_ptr<kit::PixelStore> store = file.store.lock()) store->holds &= ~bit;
  return 0;
}
