/*
 * Turns enemy list names into Latin capitals and matches battle picture file names to the enemy
 * kinds the party files field. FieldedEnemyFigureName ties these together: it splits the file
 * name, finds a fielded kind whose EnemyStem prefixes the stem, and reads that kind's list name
 * with LatinReading. The enemy list's tokens and the fielded kinds are each read from the game
 * folder once per process and kept in function statics.
 */
#include "content/enemy_names.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

#include "content/game_folder.h"
#include "core/enemy_pictures.h"

namespace content_test {

namespace {

struct Kana {
  const char* kana;
  const char* latin;
};

// Each kana in both scripts (two Shift-JIS bytes each).
const Kana kKana[] = {
    {"あ", "A"},   {"い", "I"},   {"う", "U"},   {"え", "E"},   {"お", "O"},   {"か", "KA"},  {"き", "KI"},
    {"く", "KU"},  {"け", "KE"},  {"こ", "KO"},  {"さ", "SA"},  {"し", "SHI"}, {"す", "SU"},  {"せ", "SE"},
    {"そ", "SO"},  {"た", "TA"},  {"ち", "CHI"}, {"つ", "TSU"}, {"て", "TE"},  {"と", "TO"},  {"な", "NA"},
    {"に", "NI"},  {"ぬ", "NU"},  {"ね", "NE"},  {"の", "NO"},  {"は", "HA"},  {"ひ", "HI"},  {"ふ", "FU"},
    {"へ", "HE"},  {"ほ", "HO"},  {"ま", "MA"},  {"み", "MI"},  {"む", "MU"},  {"め", "ME"},  {"も", "MO"},
    {"や", "YA"},  {"ゆ", "YU"},  {"よ", "YO"},  {"ら", "RA"},  {"り", "RI"},  {"る", "RU"},  {"れ", "RE"},
    {"ろ", "RO"},  {"わ", "WA"},  {"を", "WO"},  {"ん", "N"},   {"が", "GA"},  {"ぎ", "GI"},  {"ぐ", "GU"},
    {"げ", "GE"},  {"ご", "GO"},  {"ざ", "ZA"},  {"じ", "JI"},  {"ず", "ZU"},  {"ぜ", "ZE"},  {"ぞ", "ZO"},
    {"だ", "DA"},  {"ぢ", "JI"},  {"づ", "ZU"},  {"で", "DE"},  {"ど", "DO"},  {"ば", "BA"},  {"び", "BI"},
    {"ぶ", "BU"},  {"べ", "BE"},  {"ぼ", "BO"},  {"ぱ", "PA"},  {"ぴ", "PI"},  {"ぷ", "PU"},  {"ぺ", "PE"},
    {"ぽ", "PO"},  {"ア", "A"},   {"イ", "I"},   {"ウ", "U"},   {"エ", "E"},   {"オ", "O"},   {"カ", "KA"},
    {"キ", "KI"},  {"ク", "KU"},  {"ケ", "KE"},  {"コ", "KO"},  {"サ", "SA"},  {"シ", "SHI"}, {"ス", "SU"},
    {"セ", "SE"},  {"ソ", "SO"},  {"タ", "TA"},  {"チ", "CHI"}, {"ツ", "TSU"}, {"テ", "TE"},  {"ト", "TO"},
    {"ナ", "NA"},  {"ニ", "NI"},  {"ヌ", "NU"},  {"ネ", "NE"},  {"ノ", "NO"},  {"ハ", "HA"},  {"ヒ", "HI"},
    {"フ", "FU"},  {"ヘ", "HE"},  {"ホ", "HO"},  {"マ", "MA"},  {"ミ", "MI"},  {"ム", "MU"},  {"メ", "ME"},
    {"モ", "MO"},  {"ヤ", "YA"},  {"ユ", "YU"},  {"ヨ", "YO"},  {"ラ", "RA"},  {"リ", "RI"},  {"ル", "RU"},
    {"レ", "RE"},  {"ロ", "RO"},  {"ワ", "WA"},  {"ヲ", "WO"},  {"ン", "N"},   {"ガ", "GA"},  {"ギ", "GI"},
    {"グ", "GU"},  {"ゲ", "GE"},  {"ゴ", "GO"},  {"ザ", "ZA"},  {"ジ", "JI"},  {"ズ", "ZU"},  {"ゼ", "ZE"},
    {"ゾ", "ZO"},  {"ダ", "DA"},  {"ヂ", "JI"},  {"ヅ", "ZU"},  {"デ", "DE"},  {"ド", "DO"},  {"バ", "BA"},
    {"ビ", "BI"},  {"ブ", "BU"},  {"ベ", "BE"},  {"ボ", "BO"},  {"パ", "PA"},  {"ピ", "PI"},  {"プ", "PU"},
    {"ペ", "PE"},  {"ポ", "PO"},  {"ヴ", "VU"},  {"⑨", "MARU9"},
};

// The small kana that change the kana before them: the y-sounds (き+ゃ KYA, し+ゃ SHA)
// and the small vowels (ウ+ィ WI, フ+ァ FA).
struct Small {
  const char* kana;
  const char* vowel;
  bool ySound;
};
// Entries with ySound true are the small ya, yu and yo in both scripts; the rest are the small
// vowels.
const Small kSmall[] = {
    {"ゃ", "A", true}, {"ゅ", "U", true}, {"ょ", "O", true}, {"ャ", "A", true}, {"ュ", "U", true},
    {"ョ", "O", true}, {"ぁ", "A", false}, {"ぃ", "I", false}, {"ぅ", "U", false}, {"ぇ", "E", false},
    {"ぉ", "O", false}, {"ァ", "A", false}, {"ィ", "I", false}, {"ゥ", "U", false}, {"ェ", "E", false},
    {"ォ", "O", false},
};

bool At(const std::string& s, size_t i, const char* two) { return s.compare(i, 2, two) == 0; }

// Shift-JIS lead bytes. Any other byte is read as a single-byte character and upper-cased as it
// stands, as with the E of おんみょうだまE.
bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A missing file leaves the text empty, so EnemyListName then gives an empty name for every kind.
std::string EnemyList() {
  std::string text;
  ReadWhole(GamePath("Data/EnemyList.txt"), text);
  return text;
}

// The pose part of a battle picture's name: "" (standing), "Damage", "BShot", "A",
// "CShot", each with its frame number.
bool BattlePose(std::string pose) {
  while (!pose.empty() && std::isdigit(static_cast<unsigned char>(pose.back()))) pose.pop_back();
  // Trailing frame digits are stripped first, so "Damage2" and "A1" pass, as does a pose made only
  // of digits, while "NAttack1" or "Throw" does not.
  return pose.empty() || pose == "Damage" || pose == "BShot" || pose == "A" || pose == "CShot";
}

}  // namespace

std::string LatinReading(const std::string& name) {
  std::string out;
  bool doubled = false;  // a small tsu: the next sound's consonant twice
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!LeadByte(c)) {
      out += static_cast<char>(std::toupper(c));
      ++i;
      continue;
    }
    if (At(name, i, "ー")) {  // a long vowel, unmarked
      i += 2;
      continue;
    }
    if (At(name, i, "っ") || At(name, i, "ッ")) {
      doubled = true;
      i += 2;
      continue;
    }
    bool small = false;
    for (const Small& s : kSmall) {
      if (!At(name, i, s.kana)) continue;
      small = true;
      // The kana before loses its vowel (and a y-sound its I): き+ゃ KYA, し+ゃ SHA,
      // ウ+ィ WI.
      if (!out.empty()) out.pop_back();
      if (s.ySound) {
        const bool palatal = out.size() >= 2 && (out.compare(out.size() - 2, 2, "SH") == 0 ||
                                                 out.compare(out.size() - 2, 2, "CH") == 0);
        // SH, CH and J already carry the y-sound, so し+ゃ gives SHA and じ+ゃ gives JA, not SHYA or
        // JYA.
        if (!palatal && !(out.size() >= 1 && out.back() == 'J')) out += 'Y';
      } else if (out.empty() || std::string("AEIOUN").find(out.back()) != std::string::npos) {
        out += 'W';
      }
      out += s.vowel;
      break;
    }
    if (small) {
      i += 2;
      continue;
    }
    const char* latin = nullptr;
    for (const Kana& k : kKana) {
      const size_t length = std::char_traits<char>::length(k.kana);
      if (name.compare(i, length, k.kana) == 0) {
        latin = k.latin;
        break;
      }
    }
    // An unreadable character ends the reading at once, with "?" appended to what was read so far.
    if (!latin) return out + "?";
    if (doubled) {
      // The doubled consonant is the reading's first letter, except T before CH: ビッグ gives BIGGU,
      // and っち gives TCHI.
      out += latin[0] == 'C' ? 'T' : latin[0];
      doubled = false;
    }
    out += latin;
    i += 2;
  }
  return out;
}

std::string EnemyListName(int kind) {
  static const std::vector<std::string> tokens = Tokens(EnemyList());
  // The list is read as whitespace tokens, ten per kind after ten leading ones: kind 0 takes token
  // 10 and kind 2 takes token 30. Past the end, the name is empty.
  const size_t at = 10 * (static_cast<size_t>(kind) + 1);
  return at < tokens.size() ? tokens[at] : std::string();
}

std::set<int> FieldedEnemyKinds() {
  std::set<int> kinds;
  for (const ManifestLine& line : ManifestLines()) {
    const std::string suffix = "_EnemyParty.txt";
    if (line.path.size() < suffix.size() || line.path.compare(line.path.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string text;
    if (!ReadWhole(GamePath(line.path), text)) continue;
    for (const std::string& token : Tokens(text)) {
      // Each token of a party file counts as a kind through atoi; negative values are left out.
      const int kind = std::atoi(token.c_str());
      if (kind >= 0) kinds.insert(kind);
    }
  }
  return kinds;
}

std::string FieldedEnemyFigureName(const std::string& file) {
  static const std::set<int> fielded = FieldedEnemyKinds();
  // For "Hina3-Damage.png", name is Hina3-Damage, stem is Hina3 and pose is Damage. A name with no
  // dash has an empty pose, the standing picture.
  const std::string name = file.substr(0, file.rfind('.'));
  const size_t dash = name.find('-');
  std::string stem = name.substr(0, dash);
  const std::string pose = dash == std::string::npos ? "" : name.substr(dash + 1);
  if (!BattlePose(pose)) return "";
  // The stem's own frame numbers ("Hina3"), not a stem's digit ("Maru9" has its own).
  for (int kind : fielded) {
    const char* own = EnemyStem(kind);
    if (!own) continue;
    const std::string s = own;
    if (stem.compare(0, s.size(), s) != 0) continue;
    const std::string rest = stem.substr(s.size());
    bool frame = true;
    for (char ch : rest) frame = frame && std::isdigit(static_cast<unsigned char>(ch));
    if (frame) return LatinReading(EnemyListName(kind));
  }
  return "";
}

}  // namespace content_test
