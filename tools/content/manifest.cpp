// The manifest: every picture, sound, music file and data list of the stand-in game folder.
// Character pictures are four times their drawn size, map objects twice, doors and windows
// their drawn size. Numbered series are exactly as long as the game reads them: a series
// ends at its first missing number and some lists append named frames after it.
#include "manifest.h"

#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "palette.h"
#include "stage_areas.h"

namespace {

class Builder {
 public:
  std::vector<ContentFile> files;

  // One picture in Graphic.
  void Pic(const std::string& name, int w, int h, Look look, const std::string& purpose, Rgb key = kDefaultKey,
           bool keyed = true) {
    ContentFile f;
    f.path = "Graphic/" + name;
    f.kind = FileKind::Picture;
    f.width = w;
    f.height = h;
    f.keyed = keyed;
    f.key = key;
    f.look = look;
    f.purpose = purpose;
    Add(f);
  }
  // A numbered series stem1..stemN + suffix (".png" by default).
  void Series(const std::string& stem, int first, int count, int w, int h, Look look, const std::string& purpose,
              const std::string& suffix = ".png") {
    for (int i = first; i < first + count; ++i) {
      Pic(stem + std::to_string(i) + suffix, w, h, look, purpose);
      files.back().frames = count;
    }
  }
  // Gives the last picture its own label.
  void Label(const std::string& text) { files.back().label = text; }
  // Gives the last window its own ground colour.
  void Ground(Rgb colour) { files.back().ground = colour; }
  // Gives the last picture its colour by design.
  void Fill(Rgb colour) { files.back().fill = colour; }
  // Lets the last picture's label grow past the usual size (pictures drawn much smaller).
  void LabelScaleLimit(int dot) { files.back().labelScaleLimit = dot; }
  // The smallest scale the game shows the last picture at.
  void Shown(double scale) { files.back().shownScale = scale; }
  // Keeps the last panel's label inside a box.
  void LabelBox(int x0, int y0, int x1, int y1) { files.back().labelBox = ContentFile::Box{x0, y0, x1, y1}; }
  void Effect(const std::string& name, int millis, const std::string& purpose, int rate = 22050) {
    ContentFile f;
    f.path = "SE/" + name;
    f.kind = FileKind::Sound;
    f.rate = rate;
    f.millis = millis;
    f.purpose = purpose;
    Add(f);
  }
  void Music(const std::string& name, int millis, const std::string& purpose, int rate = 22050) {
    ContentFile f;
    f.path = "BGM/" + name;
    f.kind = FileKind::Music;
    f.rate = rate;
    f.millis = millis;
    f.purpose = purpose;
    Add(f);
  }
  void Data(const std::string& name, const std::string& purpose) {
    ContentFile f;
    f.path = "Data/" + name;
    f.kind = FileKind::Data;
    f.purpose = purpose;
    Add(f);
  }

 private:
  std::set<std::string> seen_;
  void Add(const ContentFile& f) {
    if (!seen_.insert(f.path).second) {
      std::fprintf(stderr, "make_content: %s listed twice\n", f.path.c_str());
      return;
    }
    files.push_back(f);
  }
};

// ---- core: title, windows, sprite-bank singles --------------------------------------------
void CorePictures(Builder& b) {
  b.Pic("Title.png", 640, 480, Look::Scene, "title screen", kDefaultKey, false);
  b.Label("FUWARI MIRTE");
  b.Pic("Press.png", 320, 40, Look::Panel, "title: the button that starts");
  b.Label("START / ESC");
  b.Pic("SaveFile.png", 400, 60, Look::Window, "save selection slot frame");
  b.Pic("SaveFileS.png", 400, 60, Look::Window, "save selection slot shadow");
  b.Pic("icon.bmp", 24, 24, Look::Icon, "cursor and next mark");
  b.Pic("Black.bmp", 640, 480, Look::Black, "black sheet", kDefaultKey, false);
  // The loading screen's windows, each in its corner, holding the line the game writes
  // over it in white: "ろーでぃんぐなう" from (360, 440) over the first, drawn at the bottom
  // right, and "Now Loading..." from (160, 440) over the second, at the bottom left.
  b.Pic("Loading1.png", 300, 60, Look::DarkWindow, "loading screen, bottom right");
  b.Pic("Loading2.png", 320, 60, Look::DarkWindow, "loading screen, bottom left");
  // The revealing windows cover the text still to come with boxes of these grounds.
  b.Pic("MessageWindow.png", 600, 120, Look::Window, "speech balloon at (10,5)");
  b.Ground({255, 255, 255});
  b.Pic("AlartWindow.png", 560, 110, Look::DarkWindow, "narration window at (40,10)");
  b.Ground({16, 51, 66});
  b.Pic("MenuWindow.png", 600, 80, Look::Window, "two-line box at (20,385)");
  // At (350,220) on the partners tab: the four moves (y 240 to 350, costs at x 580) and
  // their cursor inside it, its bottom above the description box at y 385.
  b.Pic("MenuWindow2.png", 280, 160, Look::Window, "partner moves' box at (350,220)");
  b.Pic("GetItemWindow.png", 320, 60, Look::Window, "get banner at (160,43)");
  b.Ground({255, 255, 255});  // the item's name is red: white gives it the most contrast
  // Over doors (entered with up), signs, the black box and chests (checked with A): a
  // mark to look, naming no button.
  b.Pic("ObjectCheck.png", 32, 32, Look::LookHere, "check mark over a checkable object");
  // Drawn at a quarter in the field (32 pixels) and an eighth on the status page and in
  // the coin box (16 pixels): a coin's shape, too small for a word. It rests on the ground by
  // its picture's half height (64) and stays within the heroine's reach.
  b.Pic("PeachCoin.png", 128, 128, Look::Coin, "peach coin pick-up (drawn at 0.25 and 0.125)");
  b.Pic("Fukidashi.png", 48, 48, Look::Balloon, "talk mark over characters");
  b.Pic("\xEF\xBC\x81.png", 32, 32, Look::Balloon, "notice mark (full-width !)");
  b.Pic("\xEF\xBC\x9F.png", 32, 32, Look::Balloon, "question mark (full-width ?)");
  b.Pic("MOMO.bmp", 240, 240, Look::Peephole, "battle transition mask");
  b.Pic("MOMOD.bmp", 48, 48, Look::DamageSign, "damage number sign");
  b.Series("Bakuhatsu", 1, 9, 128, 128, Look::Burst, "explosion frames, drawn at full size");
  // Card pictures WS0000..WS00025 ("WS000" and the number): the hand shows them side by
  // side, each in a colour of its own.
  const std::vector<Rgb> cardColours = DistinctDarkColours(26, 20);
  for (int i = 0; i <= 25; ++i) {
    b.Pic("WS000" + std::to_string(i) + ".png", 64, 88, Look::Panel, "card picture " + std::to_string(i));
    // The hand's small slots show it at 60 %: the card's number alone reads there.
    b.Label(std::to_string(i));
    b.Shown(0.6);
    if (i < static_cast<int>(cardColours.size())) b.Fill(cardColours[i]);
  }
  b.Series("CardGauge", 0, 4, 64, 88, Look::GaugeCard, "card gauge: empty, quarter, half, three quarters");
  // 16 wide: the strips lay them 2 apart from x 190, and ten of them (five at the start
  // and five spirit badges) end short of the field strip's "NEXT" at x 380.
  b.Series("RP", 0, 5, 16, 16, Look::SpiritIcon, "spirit icons: empty, quarter, half, three quarters, full");
  b.Pic("Blind.png", 120, 120, Look::Spotlight, "spotlight of dark areas");
  b.Pic("BlindH.png", 120, 120, Look::Spotlight, "blind status mask");
  b.Pic("Nice.png", 160, 60, Look::Panel, "timing rating");
  b.Label("NICE");
  b.Pic("Good.png", 160, 60, Look::Panel, "timing rating");
  b.Label("GOOD");
  b.Pic("Great.png", 160, 60, Look::Panel, "timing rating");
  b.Label("GREAT");
  // The mark of a badge's full block.
  b.Pic("Zeppeki.png", 160, 60, Look::Panel, "timing rating: a full block");
  b.Label("PERFECT");
  b.Pic("Back-sky.png", 640, 480, Look::Sky, "sky backdrop", kDefaultKey, false);
  b.Pic("Back01.png", 640, 480, Look::FarHills, "far background, stage 0 and the outdoors", kBack01Key);
  for (int i = 2; i <= 6; ++i) b.Pic("Back0" + std::to_string(i) + ".png", 640, 480, Look::Scene, "far background", kDefaultKey, false);
  b.Pic("Cloud1.png", 256, 128, Look::Cloud, "cloud");
  b.Pic("Cloud2.png", 256, 128, Look::Cloud, "cloud");
  b.Series("Rock", 1, 4, 80, 80, Look::Rock, "rocks placed by the mask greys");
  b.Pic("MenuBack.jpg", 640, 480, Look::Scene, "menu background (the one JPEG)", kDefaultKey, false);
}

// ---- the heroine (224x360 stored: half extents 14 x 45 when drawn) ------------------------
void HeroinePictures(Builder& b) {
  const char* poses[] = {"Default1", "Default2", "Default3", "Default4", "Damage", "Jump1", "Jump2", "Guard", "Graze",
                         "Card", "Pinch1", "Down", "NAttack1", "NAttack2", "NAttack1S", "NAttack2S", "BShot-1",
                         "BShot-2", "Dash1", "Dash2", "Dash3", "Walk1", "Walk2", "Walk3", "Walk4", "Walk5",
                         "Hiken11", "Hiken12", "Hiken2", "Hiken3", "Tendo1", "Totsu", "Rokushin1", "Rokushin2",
                         "Sekichu", "Tendo2", "Kien0", "Kien1", "Kien2", "Kien3", "SHammer1", "SHammer2", "J2A1",
                         "J2A2", "J2A3", "Victory0", "Victory", "Victory2", "Moko1", "Moko2", "Moko3", "Moko4",
                         "Moko5", "Angry", "Angry2", "AngryS", "AngryS2", "AngryU2", "CloseEye", "Surprise",
                         "Tsuranuki1", "Tsuranuki2"};
  for (const char* p : poses) b.Pic(std::string("Mirte-") + p + ".png", 224, 360, Look::Party, "heroine pose");
  b.Pic("Mirte-SHammer.png", 160, 160, Look::ThrownHammer, "thrown hammer");
  b.Pic("mirte-kaname.png", 224, 360, Look::Keystone, "the keystone of the C shot, beside the heroine at her scale");
  b.Pic("Stand-Mirte.png", 240, 400, Look::Party, "menu stand picture");
  b.Pic("Stand-MirteS.png", 240, 400, Look::Party, "menu stand picture, hammer grade 1");
  b.Pic("Stand-MirteU.png", 240, 400, Look::Party, "menu stand picture, hammer grade 2");
  b.Pic("Spell-Mirte.png", 360, 120, Look::Banner, "cut-in banner");
  b.Pic("Spell-Mirte2.png", 360, 120, Look::Banner, "cut-in banner");
  b.Pic("mirte-laser.bmp", 400, 60, Look::Strip, "card laser");
  b.Pic("mirte-laser2.bmp", 400, 60, Look::Strip, "card laser");
  b.Pic("hanni.bmp", 300, 200, Look::Fan, "card range fan, stretched from the heroine to the right edge");
}

// ---- partners --------------------------------------------------------------------------------
void PartnerPictures(Builder& b) {
  auto set = [&b](const std::string& prefix, std::initializer_list<const char*> names, int w, int h) {
    for (const char* n : names) b.Pic(prefix + n + ".png", w, h, Look::Party, "partner " + prefix.substr(0, prefix.size() - 1));
  };
  set("Iku-", {"Default1", "Default2", "Default3", "Default4", "Default5", "Sode", "Attack1", "Attack2", "Attack3",
               "Attack4", "Attack5", "Victory1", "Victory2", "Victory3", "Victory4", "SodeArm", "Hate", "LiftAlice"},
      200, 320);
  b.Pic("Iku-HouseDoor.png", 106, 116, Look::Door, "door of the heroine's home");
  // The doll is as small as the dolls she fights (the chase measures her by her picture):
  // her name stands on two lines, SHAN over HAI.
  const size_t doll = b.files.size();
  set("Shanhai-", {"Default1", "Default2", "Default3", "Default4", "Damage", "Walk1", "Walk2", "Walk3"}, 160, 200);
  // Her shot and victory poses lift her body out of its place: they stand taller to keep
  // the two lines of her name clear of her eye.
  set("Shanhai-", {"CShot", "Victory1", "Victory2"}, 160, 260);
  for (size_t i = doll; i < b.files.size(); ++i) b.files[i].figureName = "ShanHai";
  b.Pic("Shanhai-Raser1.png", 400, 60, Look::Strip, "doll beam", kLaserKey);
  b.Pic("Shanhai-Raser2.png", 400, 60, Look::Strip, "doll beam", kLaserKey);
  b.Series("Shanhai-Laser", 1, 5, 160, 60, Look::Strip, "doll laser frames");
  set("Udon-", {"Default1", "Default2", "Default3", "Default4", "Jump1", "Walk1", "Walk2", "Walk3", "Walk4", "Walk5",
                "Ability", "A1", "A2", "Victory1", "Victory2", "Jump", "bata1", "bata2"},
      200, 320);
  b.Pic("Udon-Zayaku.png", 64, 64, Look::Shot, "partner bullet");
  set("Moko-", {"Default0", "Default1", "Default2", "Default3", "Victory1", "Victory2", "Victory3", "Fire1", "A1", "A2"},
      200, 320);
  b.Pic("Moko-Fire.png", 100, 80, Look::Flames, "riding flame, drawn at full size");
  set("Yugi-", {"Default1", "Default2", "Default3", "Default4", "Jump1", "Jump2", "Walk1", "Walk2", "Walk3", "Walk4",
                "Ability1", "Ability2", "Ability3", "Victory1", "Victory2", "A1", "A2", "A3", "A4", "A5", "Throw", "Damage"},
      200, 320);
}

// ---- enemies -------------------------------------------------------------------------------
struct EnemyStem {
  const char* stem;
  int standing;  // numbered standing frames s1..sN
  int actions;   // s-A1..s-AN
  int cShots;    // s-CShot1..N
  int w, h;
};

// The name the battle pictures of a kind that the areas' parties field wear: its name in
// the enemy list (data_lists.cpp) in Latin letters, kana by kana, long vowels unmarked
// ("ピクシー" PIKUSHI, "⑨" MARU9), never the stem of its files. A name too long for the
// picture is left off, and the enemy is told by its colour.
const std::map<std::string, const char*>& FieldedEnemyNames() {
  static const std::map<std::string, const char*> names = {
      {"kedama", "KEDAMA"},         {"Pixi", "PIKUSHI"},          {"Wisp", "WIRUOWISUPU"},
      {"Onmyoudama", "ONMYOUDAMAE"}, {"Maru9", "MARU9"},          {"Kuromaku", "KUROMAKU"},
      {"Bakegasa", "BAKEGASA"},     {"Book", "MADOUSHO"},         {"ShanhaiE", "SHANHAI"},
      {"Suzume", "YAMISUZUME"},     {"Usagi", "USAGI"},           {"Hina", "DOROBOU"},
      {"Hkedama", "HAIPAKEDAMA"},   {"HUsagi", "HAIPAUSAGI"},     {"Yamikedama", "YAMIKEDAMA"},
      {"Spector", "SUPEKUTA"},      {"Tsuchigumo", "TSUCHIGUMO"}, {"OnmyoudamaN", "ONMYOUDAMAN"},
      {"Ichimokuren", "ICHIMOKUREN"}, {"Suika", "CHIBISUIKA"},    {"SuikaR", "AKASUIKA"},
      {"SuikaG", "MIDORISUIKA"},    {"SuikaB", "AOSUIKA"},        {"SuikaM", "MONOKUROSUIKA"},
  };
  return names;
}

void EnemyPictures(Builder& b) {
  const EnemyStem stems[] = {
      {"kedama", 2, 2, 2, 160, 160},      {"Pixi", 2, 2, 0, 160, 160},        {"Wisp", 2, 2, 0, 160, 160},
      {"Onmyoudama", 2, 2, 2, 160, 160},  {"kedamaKing", 2, 2, 2, 320, 320},  {"Maru9", 2, 2, 0, 160, 160},
      {"Kuromaku", 2, 2, 2, 160, 160},    {"Bakegasa", 4, 2, 0, 160, 160},    {"Book", 6, 2, 2, 160, 160},
      {"ShanhaiE", 4, 3, 0, 160, 160},    {"BlackBox", 2, 0, 0, 240, 240},    {"Goriate", 4, 3, 0, 240, 300},
      {"Alice", 4, 2, 0, 200, 320},       {"Hotal", 4, 2, 0, 200, 160},       {"Suzume", 2, 2, 0, 160, 160},
      {"Usagi", 4, 2, 2, 160, 200},       {"Hina", 4, 2, 0, 200, 320},        {"Hkedama", 2, 2, 2, 160, 160},
      {"HUsagi", 4, 2, 2, 160, 200},      {"Kaguya", 6, 2, 2, 240, 320},      {"Yamikedama", 2, 2, 2, 160, 160},
      {"Spector", 2, 2, 0, 160, 160},     {"YugiE", 4, 5, 2, 200, 320},       {"Tsuchigumo", 4, 2, 0, 200, 200},
      {"OnmyoudamaN", 2, 2, 2, 160, 160}, {"Ichimokuren", 3, 2, 2, 240, 240}, {"Suika", 5, 6, 0, 200, 240},
      {"SuikaR", 5, 6, 2, 200, 240},      {"SuikaG", 5, 6, 0, 200, 240},      {"SuikaB", 5, 6, 0, 200, 240},
      {"SuikaM", 5, 6, 0, 200, 240},      {"BSuika", 2, 3, 0, 64, 80},
  };
  for (const EnemyStem& s : stems) {
    std::string stem = s.stem;
    const size_t first = b.files.size();
    b.Series(stem, 1, s.standing, s.w, s.h, Look::Enemy, "enemy " + stem + " standing");
    b.Pic(stem + "-Damage.png", s.w, s.h, Look::Enemy, "enemy " + stem + " hit");
    b.Series(stem + "-BShot", 1, 2, s.w, s.h, Look::Enemy, "enemy " + stem + " shot pose");
    if (s.actions > 0) b.Series(stem + "-A", 1, s.actions, s.w, s.h, Look::Enemy, "enemy " + stem + " action");
    if (s.cShots > 0) b.Series(stem + "-CShot", 1, s.cShots, s.w, s.h, Look::Enemy, "enemy " + stem + " C-shot pose");
    b.Pic(stem + "-BBullet.png", 64, 64, Look::Shot, "enemy " + stem + " B bullet");
    b.Pic(stem + "-CBullet.png", 64, 64, Look::Shot, "enemy " + stem + " C bullet");
    // Yugi fought in the underground is the Yugi who joins, and the giant is Suika grown:
    // each wears her own name.
    const char* own = stem == "YugiE" ? "Yugi" : stem == "BSuika" ? "Suika" : nullptr;
    if (own)
      for (size_t i = first; i < b.files.size(); ++i)
        if (b.files[i].look == Look::Enemy) b.files[i].figureName = own;
    const auto named = FieldedEnemyNames().find(stem);
    if (named == FieldedEnemyNames().end()) continue;
    for (size_t i = first; i < b.files.size(); ++i)
      if (b.files[i].look == Look::Enemy) b.files[i].figureName = named->second;
  }
  // Extra action frames appended after the series (Goriate-A4 must not exist).
  b.Pic("Goriate-A5.png", 240, 300, Look::Enemy, "Goliath strike");
  b.Pic("Goriate-A6.png", 240, 300, Look::Enemy, "Goliath strike");
  b.Pic("Suika-BBullet2.png", 64, 64, Look::Shot, "small Suika bullet, second frame");
  b.Series("ShanhaiE-BBullet", 1, 6, 64, 64, Look::Shot, "doll bullets by shot");
  b.Series("Bullet-Dragon", 1, 5, 96, 96, Look::Shot, "Kaguya dragon bullets");
  b.Series("Ichimokuren-CBullet", 1, 3, 400, 80, Look::Strip, "beam frames");
  b.Pic("BigShanhai-A1.png", 320, 320, Look::Enemy, "big doll");
  b.Pic("Alice-B.png", 200, 320, Look::Enemy, "Alice spell pose");
  b.Pic("Alice-C.png", 200, 320, Look::Enemy, "Alice spell pose");
  b.Series("Return", 1, 3, 200, 200, Look::Smoke, "the puff of the dolls' return, three frames");
  b.Pic("Kinkakuji.png", 240, 800, Look::Block, "falling ceiling");
  b.Series("Suika-Heal", 1, 2, 200, 240, Look::Enemy, "Suika healing");
  b.Series("Suika-Chain", 1, 5, 200, 200, Look::Strip, "Suika chain");
  for (size_t i = b.files.size() - 5; i < b.files.size(); ++i) b.files[i].shownScale = 0.25;
  b.Pic("Suika-Effect.png", 200, 200, Look::Swirl, "Suika's drain over the heroine, pulsing from 0.5 to 1");
  b.Pic("Suika-Summon.png", 200, 240, Look::Enemy, "Suika summon");
  b.Pic("Suika-Awake.png", 200, 240, Look::Enemy, "Suika awake");
  b.Pic("BlackBox-Open.png", 240, 260, Look::Enemy, "open black box");
  b.Pic("BlackBox.png", 160, 160, Look::Block, "black box object");
  b.Fill(kNamedBlack);
  b.Pic("Alice-Angry.png", 200, 320, Look::Enemy, "Alice talk");
  b.Pic("Alice-Down2.png", 200, 320, Look::Enemy, "Alice down");
  b.Series("Alice-Walk", 1, 3, 200, 320, Look::Enemy, "Alice walking");
  b.Series("Alice-Default", 1, 4, 200, 320, Look::Enemy, "Alice in the shop");
  b.Pic("Goriate-Pira.png", 240, 300, Look::Enemy, "Goliath scene");
  b.Pic("Kaguya-laugh.png", 240, 320, Look::Enemy, "Kaguya scene");
  b.Pic("Kaguya-Down.png", 240, 320, Look::Enemy, "Kaguya scene");
  b.Series("FireWall", 1, 4, 160, 320, Look::Flames, "Kaguya fire wall");
  // Goliath is drawn at half his stored size, in battle and in the forest, and the giant
  // Suika whole: their names are sized for that.
  for (ContentFile& f : b.files) {
    if (f.look != Look::Enemy) continue;
    if (f.path.rfind("Graphic/Goriate", 0) == 0) f.shownScale = 0.5;
    if (f.path.rfind("Graphic/BSuika", 0) == 0) f.shownScale = 1.0;
  }
}

// ---- map objects (twice their box), doors, rooms and characters -----------------------------
void FieldPictures(Builder& b) {
  // The blocks a player tells the coloured switches from (the emptied one, the floor block
  // and the item block) each in a colour far from theirs; the hidden item block is pale.
  const struct {
    const char* name;
    Look look;
    const char* purpose;
    std::optional<Rgb> fill;
  } blocks[] = {
      {"EmptyBlock", Look::Block, "map object: an emptied block", Rgb{120, 100, 80}},
      {"ItemBlock", Look::ItemBlock, "map object: a block holding a pick-up", Rgb{236, 176, 40}},
      {"HealBlock", Look::Block, "map object", std::nullopt},
      {"BadgeBlock", Look::BadgeBlock, "map object: a block holding a badge", Rgb{80, 160, 240}},
      {"SuperBlockUsed", Look::UsedSuperBlock, "map object: a used super block, like an emptied block", Rgb{120, 100, 80}},
      {"SwitchL-Blue", Look::Lever, "map object: the lever block, bumped from below", kNamedBlue},
      {"Block", Look::Block, "map object: the floor block, broken by the drop attack", Rgb{200, 150, 90}},
      {"ItemBlockHide", Look::ItemBlock, "map object: the hidden item block, seen while riding", Rgb{186, 196, 236}},
  };
  for (const auto& block : blocks) {
    b.Pic(std::string(block.name) + ".png", 100, 100, block.look, block.purpose);
    b.files.back().fill = block.fill;
    if (std::string(block.name) == "HealBlock") b.Label("HEAL");  // what it does
  }
  // A switch's param is its colour; pressed, it stamps nothing and lies flat.
  const struct {
    const char* name;
    Rgb colour;
  } switches[] = {{"Blue", kNamedBlue}, {"Red", kNamedRed}, {"Green", kNamedGreen}, {"Purple", kNamedPurple}};
  for (const auto& s : switches) {
    const bool colourSwitch = s.colour == kNamedBlue || s.colour == kNamedRed;
    b.Pic(std::string("Switch-") + s.name + ".png", 100, 100, Look::Switch,
          colourSwitch ? "map object: a switch, struck by the hammer; also the colour switch turned this colour"
                       : "map object: a switch, struck by the hammer");
    b.Fill(s.colour);
  }
  for (const auto& s : switches) {
    b.Pic(std::string("Switch-") + s.name + "-Push.png", 100, 100, Look::PressedSwitch, "map object: a pressed switch, not solid");
    b.Fill(s.colour);
  }
  b.Pic("Kanban.png", 100, 100, Look::Signboard, "signboard (drawn at 0.5)");
  b.Series("SaveBlock", 1, 10, 100, 100, Look::Block, "save block frames");
  // "SAVEBLOCK" is too long for letters that read at half size; its first word is not.
  for (size_t i = b.files.size() - 10; i < b.files.size(); ++i) b.files[i].label = "SAVE";
  b.Series("SuperBlock", 1, 6, 100, 100, Look::SuperBlock, "super block frames");
  for (size_t i = b.files.size() - 6; i < b.files.size(); ++i) b.files[i].fill = Rgb{96, 70, 200};
  b.Pic("MomoLift1.png", 140, 80, Look::Block, "lift");
  b.Pic("MomoLift2.png", 140, 80, Look::Block, "lift");
  b.Pic("Sode-Bar.png", 72, 72, Look::Log, "sleeve bar (drawn at 0.5; also Iku's tutorial)");
  // The blocks that break, and (below) their fragments in the same colours.
  const Rgb bigBlock{190, 110, 60}, hardBigBlock{120, 126, 146}, blastRock{150, 132, 112};
  b.Pic("BigBlockN.png", 460, 460, Look::BigBlock, "big block, broken by the hammer (hammer test uses w/4 = 115)");
  b.Fill(bigBlock);
  b.Pic("BigBlockS.png", 460, 460, Look::Block, "hard big block");
  b.Fill(hardBigBlock);
  b.Pic("Dokan.png", 200, 400, Look::Pipe, "pipe, mouth up");
  b.Fill({60, 170, 80});
  b.Pic("Bakuhatsu-iwa.png", 360, 400, Look::BlastRock, "blast rock");
  b.Fill(blastRock);
  b.Pic("Lattice.png", 80, 240, Look::Lattice, "lattice gate, raised by a switch");
  // Drawn at half size: its five boxes of 50 are the cells the valve stamps.
  b.Pic("Rotate.png", 500, 500, Look::Valve, "valve (a diagonal of five boxes)");
  b.Pic("TBox.png", 120, 100, Look::Block, "treasure box");
  b.Pic("TBox-open.png", 120, 100, Look::Block, "open treasure box");
  b.Pic("Object-Paper.png", 200, 400, Look::PaperScreen, "paper wall, burnt by the fire partner");
  b.Pic("Object-Wall.png", 60, 800, Look::Block, "wall, upright");
  b.Pic("Object-WallL.png", 80, 1500, Look::LongWall, "long wall, upright (lying when turned)");
  b.Fill({186, 178, 162});  // pale stone
  b.Pic("PushBlock.png", 200, 200, Look::Block, "push block (probe box from the picture)");
  b.Pic("Kusudama1.png", 160, 160, Look::PartyBall, "party ball, closed");
  b.files.back().frames = 2;
  b.Pic("Kusudama2.png", 160, 160, Look::PartyBall, "party ball, open");
  b.files.back().frames = 2;
  const struct {
    const char* name;
    Rgb colour;
  } fragments[] = {{"BigBlockNP", bigBlock}, {"BigBlockSP", hardBigBlock}, {"Bakuhatsu-iwaP", blastRock},
                   {"BlockNP", {200, 150, 90}}};
  for (const auto& f : fragments) {
    const bool rock = f.colour == blastRock;
    b.Pic(std::string(f.name) + ".png", 60, 60, rock ? Look::RockShard : Look::Fragment, "block fragment");
    b.Fill(f.colour);
  }
  for (const char* n : {"Paru-HouseDoor", "Nitori-Door", "Boroya-Door", "Erin-Door"})
    b.Pic(std::string(n) + ".png", 106, 116, Look::Door, "door, drawn at full size");
  // Drawn at the screen's corner: everyone inside stands on the town's ground, row 419.
  b.Pic("Paru-House.png", 640, 480, Look::Room, "inn room", kDefaultKey, false);
  b.Pic("Nitori-House.png", 640, 480, Look::Room, "shop room", kDefaultKey, false);
  // The back strip: the game slides six copies past the shop's wall, at heights 51 to 57
  // apart and 672 pixels a round, alternate rows the other way; wide enough for the
  // screen at every step of the round.
  b.Pic("Nitori-HouseBack.png", 1344, 40, Look::Shelves, "shop back strip: shelves of wares, six copies, period 672");
  b.Pic("Nitori-HouseFront.png", 640, 480, Look::RoomFront, "shop room's front layer, over its back strips");
  b.Pic("Boroya-House.png", 640, 480, Look::Room, "third building room", kDefaultKey, false);
  b.Series("Rumia-Default", 1, 4, 240, 608, Look::TownFolk, "town character (centre 343, feet on 419)");
  b.Series("Erin-Default", 1, 3, 200, 320, Look::TownFolk, "Erin");
  b.Pic("Paru-Default1.png", 200, 320, Look::TownFolk, "innkeeper");
  // Wide enough for her six-letter name at a quarter.
  b.Series("Nitori-Default", 1, 4, 240, 320, Look::TownFolk, "shopkeeper");
  b.Pic("Rumia-Down.png", 240, 608, Look::TownFolk, "Rumia scene");
  b.Pic("Reinomomo.png", 64, 64, Look::Peach, "the runaway peach");
  b.Shown(0.5);
  b.Pic("Sode.png", 80, 80, Look::Sleeve, "sleeve, stretched from Iku to what it reaches");
  b.Pic("SHammer.png", 160, 160, Look::ItemHammer, "super hammer");
  b.Pic("SuperBoots.png", 160, 160, Look::ItemBoots, "super boots");
  // The title cards name their chapters; the game writes each chapter's title under its card.
  b.Series("Rogo-Stage", 1, 3, 400, 80, Look::Panel, "stage title cards");
  for (int i = 1; i <= 3; ++i) b.files[b.files.size() - 4 + i].label = "STAGE " + std::to_string(i);
  b.Pic("Rogo-Prologue.png", 400, 80, Look::Panel, "prologue title card");
  b.Label("PROLOGUE");
}

// ---- battle scene ----------------------------------------------------------------------------
void BattlePictures(Builder& b) {
  b.Pic("Shot01.png", 64, 64, Look::Shot, "heroine B shot");
  b.Pic("SShot.bmp", 32, 32, Look::Shot, "heroine C shot");
  b.Pic("DeathSmoke.png", 128, 128, Look::Smoke, "defeat smoke (drawn at 0.5)");
  b.Pic("NoDamageStar.png", 64, 64, Look::Star, "no damage star (drawn at 0.6)");
  b.Pic("PowerMater.png", 120, 30, Look::Meter, "power meter frame at (26,76)");
  b.Pic("PowerMaterS.png", 120, 30, Look::Meter, "small power meter");
  b.Pic("Key.png", 48, 48, Look::ButtonKey, "button prompt under the drill's mash panel");
  b.Label("A");
  // At (26, 72): the button picture at (30, 80) covers its left, the mash counter (two
  // digits of the 32-pixel font from (120, 104)) its bottom right.
  b.Pic("DrillCommand.png", 150, 72, Look::Panel, "drill command prompt");
  b.Label("DRILL");
  b.LabelBox(54, 2, 146, 30);
  b.Pic("Sekichu.png", 160, 320, Look::Block, "stone pillar");
  b.Pic("Left.png", 48, 48, Look::LeftHint, "left prompt");
  // At (55, 360), above the hand's first card at y 390.
  b.Pic("Replace.png", 30, 30, Look::SwapHint, "swap hint: the order of the heroine and her partner changes (L)");
  // At (180, 400), above the hand's small slots, which start at y 425.
  b.Pic("CardRotate.png", 48, 24, Look::CardTurn, "hand rotation hint (R)");
  b.Pic("Yen.png", 32, 32, Look::YenCoin, "money sign");
  b.Pic("Batsu.png", 24, 24, Look::Cross, "cross over an unusable command, centred on its circle of radius 12");
  b.Series("Effect-Fire", 1, 5, 128, 128, Look::Flames, "fire over the enemies, catching over its frames");
  // The burst grows from nothing to full size, then its fading picture shows.
  b.Pic("Effect-BS.png", 128, 128, Look::Burst, "burst, growing");
  b.Pic("Effect-BS2.png", 128, 128, Look::Burst, "burst, fading");
  // The command tabs in the colours of their rows' button circles (A green, B red, C blue,
  // D pink), deep enough under the white names. At (80, 60+28i), the names from x 90:
  // wide enough for the seven-letter names, short of the costs at x 260.
  const Rgb tabFrames[4] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 100, 255}};
  const Rgb tabGrounds[4] = {{0, 90, 30}, {130, 20, 30}, {20, 40, 150}, {110, 30, 110}};
  for (int i = 0; i < 4; ++i) {
    b.Pic("CommandTab" + std::to_string(i + 1) + ".png", 150, 28, Look::DarkWindow, "battle command tab");
    b.files.back().frames = 4;
    b.Fill(tabFrames[i]);
    b.Ground(tabGrounds[i]);
  }
  // Wide enough for the manual's longest page line from x 260 (the window at 240).
  b.Pic("MonoshiriWindow.png", 380, 320, Look::Window, "lore window and battle manual");
  b.Pic("EnemyTab.png", 200, 40, Look::DarkWindow, "enemy name tab at (100,98)");
  // At (20, 60): wide enough for the technique menus' longest rows from x 70
  // ("ツラヌキガツーンハンマー", "ツラヌキガツーンジャンプ"); the battle manual's page window at
  // (240, 140) covers its right part below its top rows.
  b.Pic("BattleWindow.png", 280, 320, Look::Window, "partner list, destination menu and technique menus");
  // The three level-up choices side by side, centred 120 pixels apart on (200 + 120i, 189):
  // each as wide as its place, as tall (the light falls on its top corners, 60 above its
  // middle). The game writes each one's name and values below it.
  const struct {
    const char* file;
    const char* label;
    Rgb fill;
  } choices[] = {{"LevelUp-HP.png", "MAX HP", {170, 40, 50}},
                 {"LevelUp-Badge.png", "MAX BP", {40, 60, 170}},
                 {"LevelUp-Card.png", "MAX DECK", {30, 120, 60}}};
  for (const auto& choice : choices) {
    b.Pic(choice.file, 120, 120, Look::Panel, "level-up choice");
    b.Label(choice.label);
    b.Fill(choice.fill);
  }
  b.Pic("Effect-Kaminari.png", 80, 400, Look::Strip, "lightning");
  b.Pic("Effect-Rokushin.png", 200, 200, Look::Quake, "the quake card's shock wave");
  b.Pic("Effect-Fujou.png", 200, 200, Look::Curtain, "the button mash's rising curtain (at least 164 high)");
  b.Pic("Effect-Tendo.png", 200, 200, Look::SpinWheel, "counter effect, turning over the heroine at 0.25");
  b.Pic("Effect-FUR.png", 200, 200, Look::Aura, "charge aura");
  b.Fill({240, 70, 60});
  b.Pic("Effect-FUV.png", 200, 200, Look::Aura, "evasion aura");
  b.Fill({170, 90, 240});
  b.Pic("Effect-Phoenix.png", 300, 200, Look::Phoenix, "phoenix");
  b.Pic("Hiken.png", 200, 100, Look::Strip, "sword flash");
  b.Pic("Twinkle.png", 64, 64, Look::Twinkle, "twinkle");
  b.Series("Spark", 1, 2, 64, 64, Look::Spark, "spark");
}

// ---- items, badges, menus and shops --------------------------------------------------------
void InventoryPictures(Builder& b) {
  // The lists show icons at 0.4.
  for (const char* n : {"Item-Momo", "Item-MomoS", "Item-PowerPeach", "Item-ComboPeach"}) {
    b.Pic(std::string(n) + ".png", 48, 48, Look::Peach, "item icon: a peach");
    b.Shown(0.4);
  }
  b.Pic("Item-SHammerKey.png", 48, 48, Look::KeyItem, "key item: the key of the hammer's chest");
  b.Shown(0.4);
  // Shapes where a word does not fit a 48-pixel icon: thunder, the spirit drink and the
  // return gate.
  b.Pic("Item-Kaminari.png", 48, 48, Look::Bolt, "item icon");
  b.Pic("Item-Potion.png", 48, 48, Look::Bottle, "item icon");
  b.Pic("Item-ModoruGate.png", 48, 48, Look::Gate, "item icon");
  b.Series("BadgeParts", 1, 3, 48, 48, Look::BadgePiece, "badge fragments, the three thirds of one badge");
  for (size_t i = b.files.size() - 3; i < b.files.size(); ++i) b.files[i].shownScale = 0.4;
  for (const char* n : {"Gatsun", "Dokan", "PinchZeppeki", "HP", "Happy", "Nerai", "TamaniZeppeki", "HPMieru", "RP",
                        "PP", "NiceBougyo", "KatteniDraw", "Tsuranuki", "PPP", "Itsumo", "Ibuki", "NingyouDraw",
                        "GrimoreDraw", "UchiwaDraw", "HyoutanDraw", "SeigyobouDraw", "TentekiDraw", "SubayakuKawaru",
                        "Narikin", "RSetsuyaku", "RSetsuyakuP", "HammerCharge", "BougyoPlus", "Jump", "RenzokuJump", "Skill"})
  {
    b.Pic(std::string("Badge-") + n + ".png", 48, 48, Look::Badge, "badge icon");
    b.Shown(0.4);
  }
  b.Series("MenuTab", 1, 6, 104, 30, Look::DarkWindow, "pause menu tabs at 106i+2");
  b.Pic("MenuFrame.png", 640, 450, Look::Window, "pause menu frame at (0,30)");
  // At (20,60) and (20,130); their names are centred on x 95, 20 pixels below their tops.
  b.Pic("BadgeTab1.png", 150, 60, Look::DarkWindow, "badge tab");
  b.Pic("BadgeTab2.png", 150, 60, Look::DarkWindow, "badge tab");
  b.Pic("BP.png", 15, 15, Look::BadgePoint, "badge point");
  b.Pic("BP2.png", 15, 15, Look::BadgePoint, "badge point used");
  b.Pic("ShopWindow.png", 360, 280, Look::Window, "shop list at (140,40)");
  // Its rows' coin counts end near x 470; the coin box's coin stands at x 523 to 547.
  b.Pic("ShopWindowL.png", 340, 360, Look::Window, "long shop list at (140,10), left of the coin box");
}

// ---- block puzzle (its own key colour) ---------------------------------------------------------
void PuzzlePictures(Builder& b) {
  // A night over hills, drawn at brightness 100: black under the board's middle, where
  // the pause's "Pause" is pure blue, and under the counters.
  b.Pic("PazuruBack.png", 640, 480, Look::PuzzleBackdrop, "puzzle background", kPuzzleKey);
  b.Pic("Frame.bmp", 24, 168, Look::PuzzleFrame, "seven stacked 24x24 frame tiles", kPuzzleKey);
  b.Pic("Cursor.bmp", 24, 24, Look::Icon, "cell cursor", kPuzzleKey);
  // The blocks are matched by colour: the colours their names give, and the name's letter
  // large enough to read in a 24-pixel cell.
  const struct {
    const char* letter;
    Rgb colour;
  } blocks[] = {{"R", kPuzzleRed}, {"G", kPuzzleGreen}, {"B", kPuzzleBlue}, {"Y", kPuzzleYellow}, {"P", kPuzzlePurple}};
  for (const auto& block : blocks) {
    b.Pic(std::string("Block") + block.letter + ".png", 184, 184, Look::Block, "puzzle block (drawn at 0.13)");
    b.Label(block.letter);
    b.Fill(block.colour);
    b.LabelScaleLimit(16);
  }
  b.Pic("Baku.BMP", 768, 192, Look::Explosion, "16 explosion frames of 96x96", kPuzzleKey);
  b.Pic("Gauge.bmp", 2, 16, Look::Strip, "gauge strip", kPuzzleKey);
  b.Pic("WGauge.bmp", 2, 16, Look::Strip, "gauge strip", kPuzzleKey);
  b.Pic("YGauge.bmp", 2, 16, Look::Strip, "gauge strip", kPuzzleKey);
}

// ---- areas ----------------------------------------------------------------------------------
void StageFiles(Builder& b) {
  for (const StageArea& a : StageAreas()) {
    std::string id = std::to_string(a.stage) + "-" + std::to_string(a.area);
    b.Pic("Stage" + id + ".png", a.width, a.height, Look::StagePicture, "area picture; its size is the map size");
    b.Pic("Stage" + id + "M.png", a.width, a.height, Look::StageMask, "collision mask", kDefaultKey, false);
    b.Data("Stage" + id + "_Enemy.txt", "field enemies");
    b.Data("Stage" + id + "_Item.txt", "pick-ups");
    b.Data("Stage" + id + "Object.txt", "stage objects");
    b.Data("Stage" + id + "_EnemyParty.txt", "battle parties of the field enemies");
  }
  for (const BackPicture& bp : StageBackPictures())
    b.Pic(bp.name, bp.width, bp.height, Look::StageBack, "back layer, drawn at half the scroll");
  for (int area : {5, 9}) {
    const StageArea* a = FindStageArea(4, area);
    b.Pic("Stage4-" + std::to_string(area) + "W.png", a->width, a->height, Look::WaterOverlay, "water overlay",
          kDefaultKey, false);
  }
}

// ---- sounds and music ----------------------------------------------------------------------------
void Sounds(Builder& b) {
  const char* effects[] = {
      "Select.wav", "MoveCursor.wav", "Menu.wav", "Message.wav", "Bubu.wav", "Jump.wav", "Hammer.wav", "Sode.wav",
      "Aware.wav", "GetItem.wav", "Hit.wav", "Drill.wav", "Pichun.wav", "NoDamage.wav", "Graze.wav", "Replace.wav",
      "Nice.wav", "Shot.wav", "LevelUp.wav", "Slash.wav", "Quake.wav", "Heal.wav", "UseItem.wav", "Parin.wav",
      "Sasen.wav", "Escape.wav", "Hiken.wav", "Dokan.wav", "Thunder.wav", "DoorOpen.wav", "DoorClose.wav",
      "BlockCrash.wav", "Coin.wav", "Ikou.wav", "Save.wav", "HealBlock.wav", "Tumble.wav", "Raser.wav", "JumpE1.wav",
      "Spell.wav", "HSlash.wav", "Throw.wav", "Hammer-Nice.wav", "power36.wav", "Switch.wav", "Goro.wav", "Paper.wav",
      "AliceA.wav", "Biri.wav", "OnPeach.wav", "NiceHit.wav", "FUR.wav", "Zeppeki.wav", "nakama_change_IN.wav",
      "nakama_change_OUT.wav", "Solve.wav", "Boomelang.wav", "Zuruzuru.wav", "Start.wav", "Charge.wav", "Kick.wav",
      "Tomoshibi.wav", "Drumroll.wav", "Fall.wav", "Drain.wav", "Swing.wav", "Swing2.wav", "Burn.wav", "BS-Blind.wav",
      "Walk_Ground.wav", "Walk_Stone.wav", "Walk_Room.wav", "Cursor.wav", "Count.wav", "Bakuon.wav"};
  for (const char* e : effects) b.Effect(e, 250, "sound effect");
  b.Effect("DrillCharge.wav", 400, "drill charge, played at 22050 Hz and up", 22050);
  b.Effect("Cancel.ogg", 200, "cancel (Ogg Vorbis)");
  b.Effect("Bom.ogg", 350, "bomb (Ogg Vorbis)");
  const char* songs[] = {"Battle.mp3", "Battle-Alice.mp3", "Battle-Goriate.mp3", "Battle-Kaguya.mp3", "Battle-Yugi.mp3",
                         "Boss.mp3", "Cave.mp3", "Chikurin.mp3", "Eientei.mp3", "Event-Alice.mp3", "Event01.mp3",
                         "Forest.mp3", "Pazuru.mp3", "Paru.mp3", "Shop.mp3", "Stage0.mp3", "Title.mp3", "Town.mp3",
                         "boss_Demystify_Feast.mp3", "erin.mp3", "saigetsu.mp3", "stage3_titei2.mp3",
                         "stage_logo_short.mp3", "ta42.mp3"};
  for (const char* m : songs) b.Music(m, 3000, "music");
  b.Music("Victory.mp3", 2000, "victory jingle, played at 48000 Hz", 48000);
  b.Music("Rest.mp3", 1000, "inn rest jingle, played blocking");
  b.Music("nakama.mp3", 1000, "join jingle; the area music returns when it ends");
}

void DataLists(Builder& b) {
  b.Data("EnemyList.txt", "enemy statistics by kind: header and 35 rows of 10 tokens");
  b.Data("ItemList.txt", "item names, types 1-6");
  b.Data("ItemExplainList.txt", "item lines, two per type");
  b.Data("BadgeList.txt", "badge name and cost, ids 1-31");
  b.Data("BadgeExplainList.txt", "badge lines, two per badge");
  b.Data("CardList.txt", "card names, ids 1-25");
  b.Data("CardExplainList.txt", "card lines, two per card");
}

std::vector<ContentFile> Build() {
  Builder b;
  CorePictures(b);
  HeroinePictures(b);
  PartnerPictures(b);
  EnemyPictures(b);
  FieldPictures(b);
  BattlePictures(b);
  InventoryPictures(b);
  PuzzlePictures(b);
  StageFiles(b);
  Sounds(b);
  DataLists(b);
  return b.files;
}

const char* KindName(FileKind k) {
  switch (k) {
    case FileKind::Picture: return "picture";
    case FileKind::Sound: return "sound";
    case FileKind::Music: return "music";
    case FileKind::Data: return "data";
  }
  return "?";
}

}  // namespace

const char* LookWord(Look look) {
  switch (look) {
    case Look::Party: return "party";
    case Look::Enemy: return "enemy";
    case Look::TownFolk: return "townfolk";
    case Look::ThrownHammer: return "thrownhammer";
    case Look::Panel: return "panel";
    case Look::Window: return "window";
    case Look::DarkWindow: return "darkwindow";
    case Look::Meter: return "meter";
    case Look::DamageSign: return "damagesign";
    case Look::Shelves: return "shelves";
    case Look::Scene: return "scene";
    case Look::Black: return "black";
    case Look::Sky: return "sky";
    case Look::Block: return "block";
    case Look::Icon: return "icon";
    case Look::Door: return "door";
    case Look::Peephole: return "peephole";
    case Look::Spotlight: return "spotlight";
    case Look::Cloud: return "cloud";
    case Look::FarHills: return "farhills";
    case Look::StagePicture: return "stagepicture";
    case Look::StageMask: return "stagemask";
    case Look::StageBack: return "stageback";
    case Look::WaterOverlay: return "wateroverlay";
    case Look::Rock: return "rock";
    case Look::Keystone: return "keystone";
    case Look::Cross: return "cross";
    case Look::Coin: return "coin";
    case Look::Star: return "star";
    case Look::Log: return "log";
    case Look::Signboard: return "signboard";
    case Look::Bolt: return "bolt";
    case Look::Bottle: return "bottle";
    case Look::Gate: return "gate";
    case Look::GaugeCard: return "gaugecard";
    case Look::SpiritIcon: return "spiriticon";
    case Look::Shot: return "shot";
    case Look::Strip: return "strip";
    case Look::PuzzleFrame: return "puzzleframe";
    case Look::PuzzleBackdrop: return "puzzlebackdrop";
    case Look::Explosion: return "explosion";
    case Look::Burst: return "burst";
    case Look::Flames: return "flames";
    case Look::Smoke: return "smoke";
    case Look::Aura: return "aura";
    case Look::Quake: return "quake";
    case Look::SpinWheel: return "spinwheel";
    case Look::Phoenix: return "phoenix";
    case Look::Swirl: return "swirl";
    case Look::Sleeve: return "sleeve";
    case Look::ItemHammer: return "itemhammer";
    case Look::ItemBoots: return "itemboots";
    case Look::PartyBall: return "partyball";
    case Look::Valve: return "valve";
    case Look::Lattice: return "lattice";
    case Look::SwapHint: return "swaphint";
    case Look::ButtonKey: return "buttonkey";
    case Look::LeftHint: return "lefthint";
    case Look::CardTurn: return "cardturn";
    case Look::YenCoin: return "yencoin";
    case Look::Balloon: return "balloon";
    case Look::Twinkle: return "twinkle";
    case Look::Spark: return "spark";
    case Look::BadgePoint: return "badgepoint";
    case Look::LookHere: return "lookhere";
    case Look::Switch: return "switch";
    case Look::PressedSwitch: return "pressedswitch";
    case Look::Lever: return "lever";
    case Look::ItemBlock: return "itemblock";
    case Look::SuperBlock: return "superblock";
    case Look::UsedSuperBlock: return "usedsuperblock";
    case Look::BlastRock: return "blastrock";
    case Look::Fragment: return "fragment";
    case Look::BadgeBlock: return "badgeblock";
    case Look::Pipe: return "pipe";
    case Look::PaperScreen: return "paperscreen";
    case Look::Room: return "room";
    case Look::RoomFront: return "roomfront";
    case Look::Banner: return "banner";
    case Look::Fan: return "fan";
    case Look::RockShard: return "rockshard";
    case Look::BigBlock: return "bigblock";
    case Look::LongWall: return "longwall";
    case Look::Peach: return "peach";
    case Look::KeyItem: return "keyitem";
    case Look::BadgePiece: return "badgepiece";
    case Look::Badge: return "badge";
    case Look::Curtain: return "curtain";
    case Look::Count: break;
  }
  return "?";
}

const std::vector<ContentFile>& ContentManifest() {
  static const std::vector<ContentFile> files = Build();
  return files;
}

std::string ManifestText() {
  std::string out = "# path\tkind\twidth\theight\tframes\tkey\trate\tmillis\tpurpose\tlook\n";
  char line[512];
  for (const ContentFile& f : ContentManifest()) {
    char key[24] = "-";
    if (f.kind == FileKind::Picture && f.keyed) std::snprintf(key, sizeof key, "%d,%d,%d", f.key.r, f.key.g, f.key.b);
    const char* look = f.kind == FileKind::Picture ? LookWord(f.look) : "-";
    std::snprintf(line, sizeof line, "%s\t%s\t%d\t%d\t%d\t%s\t%d\t%d\t%s\t%s\n", f.path.c_str(), KindName(f.kind), f.width,
                  f.height, f.frames, key, f.rate, f.millis, f.purpose.c_str(), look);
    out += line;
  }
  return out;
}
