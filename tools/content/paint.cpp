// The dispatch: each kind's painter from the painter files, in one table indexed by kind.
#include "paint.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "effect_painters.h"
#include "figures.h"
#include "icon_painters.h"
#include "map_object_painters.h"
#include "pickup_painters.h"
#include "piece_painters.h"
#include "pictures.h"
#include "shapes.h"
#include "stage_areas.h"
#include "thing_painters.h"

namespace {

// The stage generator's pictures: the area's picture, mask, back picture or water overlay,
// found by the area in the file's name.
const StageArea& AreaOf(const std::string& label) {
  int stage = 0, area = 0;
  std::sscanf(label.c_str(), "Stage%d-%d", &stage, &area);
  static const StageArea none{};
  const StageArea* a = FindStageArea(stage, area);
  return a ? *a : none;
}

const std::vector<KindPainter>& StagePainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::StagePicture, [](Canvas& c, P p) { c = DrawStagePicture(AreaOf(p.label)); }},
      {Look::StageMask, [](Canvas& c, P p) { c = DrawStageMask(AreaOf(p.label)); }},
      {Look::WaterOverlay, [](Canvas& c, P p) { c = DrawWaterOverlay(AreaOf(p.label)); }},
      {Look::StageBack, [](Canvas& c, P p) { c = DrawStageBack({p.label + ".png", p.file.width, p.file.height}); }},
  };
  return painters;
}

constexpr size_t kKinds = static_cast<size_t>(Look::Count);

struct Table {
  std::array<Painter, kKinds> painters{};
  std::array<int, kKinds> counts{};
};

const Table& Painters() {
  static const Table table = [] {
    Table t;
    for (const std::vector<KindPainter>* list : {&CharacterPainters(), &FlatPainters(), &EffectPainters(),
                                                  &ThingPainters(), &IconPainters(), &MapObjectPainters(),
                                                  &PiecePainters(), &PickUpPainters(), &StagePainters()})
      for (const KindPainter& k : *list) {
        t.painters[static_cast<size_t>(k.look)] = k.paint;
        ++t.counts[static_cast<size_t>(k.look)];
      }
    return t;
  }();
  return table;
}

// The name a picture's colour comes from: a character's every frame, a block's every
// frame share theirs.
std::string ColourName(const ContentFile& f, const std::string& label) {
  switch (f.look) {
    case Look::Party:
    case Look::Enemy:
    case Look::TownFolk: return CharacterOf(label);
    case Look::Block: return SeriesStem(label);
    default: return label;
  }
}

// The smallest scale the game shows a picture at, where a player looks at it.
double ShownScale(const ContentFile& f) {
  if (f.shownScale > 0) return f.shownScale;
  switch (f.look) {
    case Look::Party:
    case Look::Enemy:
    case Look::TownFolk: return 0.25;
    case Look::Block: return 0.5;
    default: return 1.0;
  }
}

}  // namespace

std::string PictureLabel(const std::string& path) {
  std::string name = path.substr(path.find('/') + 1);
  name = name.substr(0, name.rfind('.'));
  if (name == "\xEF\xBC\x81") return "!";
  if (name == "\xEF\xBC\x9F") return "?";
  return name;
}

bool EveryKindHasOnePainter() {
  bool ok = true;
  for (size_t k = 0; k < kKinds; ++k)
    if (Painters().counts[k] != 1) {
      std::fprintf(stderr, "make_content: kind %s has %d painters\n", LookWord(static_cast<Look>(k)),
                   Painters().counts[k]);
      ok = false;
    }
  return ok;
}

Canvas PaintPicture(const ContentFile& f) {
  std::string label = f.label.empty() ? PictureLabel(f.path) : f.label;
  // The frames of an animated block or icon share one label.
  if (f.label.empty() && f.frames > 1 && (f.look == Look::Block || f.look == Look::Icon)) label = SeriesStem(label);
  const Rgb colour = f.fill.value_or(ShapeColour(ColourName(f, label)));
  Canvas c(f.width, f.height, f.key);
  // The game's smallest text stands 10 pixels tall; a letter of the label is 7 dots.
  c.leastLabelDot = static_cast<int>(std::ceil(10.0 / (7.0 * ShownScale(f)) - 1e-9));
  const Painter paint = Painters().painters[static_cast<size_t>(f.look)];
  if (paint) paint(c, {f, label, colour});
  return c;
}
