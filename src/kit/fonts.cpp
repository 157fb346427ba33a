// Face names to font files through a table of stand-ins and fontconfig.
#include "kit/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <vector>

#include "kit/kit_internal.h"

namespace kit {
namespace {

// One candidate font: a fontconfig pattern, the em scale that gives the game's
// layout its widths (the pop and bold stand-ins have full-width kana where the
// originals have proportional ones, so they are set a tenth smaller), and extra
// weight for a stand-in lighter than the face it stands for.
struct Candidate {
  const char* pattern;
  double emScale;
  double extraWeight = 0;
};

struct FaceEntry {
  const char8_t* name;  // UTF-8; compared after NormaliseName
  std::vector<Candidate> candidates;
};

const std::vector<FaceEntry>& FaceTable() {
  static const std::vector<FaceEntry> table = {
      {u8"ＭＳ Ｐゴシック", {{"IPAPGothic", 1.0}, {"VL PGothic", 1.0}}},
      {u8"ＭＳ ゴシック", {{"IPAGothic", 1.0}, {"VL Gothic", 1.0}}},
      {u8"ＭＳ Ｐ明朝", {{"IPAPMincho", 1.0}, {"Noto Serif CJK JP", 1.0}}},
      {u8"ＭＳ 明朝", {{"IPAMincho", 1.0}, {"Noto Serif CJK JP", 1.0}}},
      {u8"HGP創英角ﾎﾟｯﾌﾟ体", {{"M PLUS 1:style=Black", 0.9}, {"VL PGothic", 1.0}}},
      {u8"HG創英角ﾎﾟｯﾌﾟ体", {{"M PLUS 1:style=Black", 0.9}, {"VL Gothic", 1.0}}},
      {u8"HGS創英角ﾎﾟｯﾌﾟ体", {{"M PLUS 1:style=Black", 0.9}, {"VL PGothic", 1.0}}},
      {u8"HGSｺﾞｼｯｸE", {{"M PLUS 1:style=ExtraBold", 0.9}, {"VL PGothic", 1.0}}},
      {u8"HGPｺﾞｼｯｸE", {{"M PLUS 1:style=ExtraBold", 0.9}, {"VL PGothic", 1.0}}},
      {u8"HGｺﾞｼｯｸE", {{"M PLUS 1:style=ExtraBold", 0.9}, {"VL Gothic", 1.0}}},
      {u8"HG丸ｺﾞｼｯｸM-PRO", {{"MotoyaLMaru", 1.0, 0.03}, {"VL PGothic", 1.0}}},
  };
  return table;
}

// Face names compare without spaces, with full-width ASCII folded to ASCII and
// ASCII letters lower-cased, so "MS Pゴシック" typed with half-width letters finds
// the entry of "ＭＳ Ｐゴシック".
std::u32string NormaliseName(const std::u32string& name) {
  std::u32string out;
  for (char32_t c : name) {
    if (c == U' ' || c == 0x3000) continue;
    if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21;
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    out += c;
  }
  return out;
}

std::u32string Utf8ToUtf32(const char8_t* text) {
  std::u32string out;
  for (const char8_t* p = text; *p;) {
    char32_t c = *p;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= (0x3F >> extra);
    ++p;
    for (int i = 0; i < extra && *p; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    out += c;
  }
  return out;
}

bool SameFamily(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

FcConfig* Config() {
  static FcConfig* config = FcInitLoadConfigAndFonts();
  return config;
}

// Asks fontconfig for `pattern`. With `wantFamily`, the answer counts only when it
// is that family (fontconfig answers every request with something); with
// `needJapanese`, only when it draws kana and kanji.
bool Match(const std::string& pattern, bool wantFamily, bool needJapanese, double emScale,
           FontFile& file, double extraWeight = 0) {
  FcConfig* config = Config();
  if (config == nullptr) return false;
  FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (request == nullptr) return false;
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, request, &result);
  bool ok = false;
  FcChar8* path = nullptr;
  if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    ok = true;
    if (wantFamily) {
      FcChar8* wanted = nullptr;
      bool familyFound = false;
      if (FcPatternGetString(request, FC_FAMILY, 0, &wanted) == FcResultMatch) {
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
          if (SameFamily(reinterpret_cast<const char*>(family),
                         reinterpret_cast<const char*>(wanted))) {
            familyFound = true;
          }
        }
      }
      ok = familyFound;
    }
    if (ok && needJapanese) {
      FcCharSet* charset = nullptr;
      ok = FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x6F22);
    }
    if (ok) {
      int index = 0;
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      FcChar8* family = nullptr;
      file.path = reinterpret_cast<const char*>(path);
      file.index = index;
      file.family = FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch
                        ? reinterpret_cast<const char*>(family)
                        : "";
      file.emScale = emScale;
      file.extraWeight = extraWeight;
    }
  }
  if (found != nullptr) FcPatternDestroy(found);
  FcPatternDestroy(request);
  return ok;
}

bool FindFallback(FontFile& file) {
  if (Match("IPAPGothic", true, true, 1.0, file)) return true;
  if (Match(":lang=ja", false, true, 1.0, file)) return true;
  return Match("sans-serif", false, false, 1.0, file);
}

bool Lookup(const std::u32string& key, const std::string& utf8Name, FontFile& file) {
  for (const FaceEntry& entry : FaceTable()) {
    if (NormaliseName(Utf8ToUtf32(entry.name)) != key) continue;
    for (const Candidate& candidate : entry.candidates) {
      if (Match(candidate.pattern, true, true, candidate.emScale, file, candidate.extraWeight)) {
        return true;
      }
    }
    return FindFallback(file);
  }
  // Not a Windows name: perhaps a family fontconfig knows, as long as it is not
  // a fontconfig pattern in disguise.
  if (!utf8Name.empty() && utf8Name.find_first_of(":=\\") == std::string::npos &&
      Match(utf8Name, true, true, 1.0, file)) {
    return true;
  }
  return FindFallback(file);
}

}  // namespace

bool FindFontFile(const char* sjisFace, FontFile& file) {
  static std::map<std::u32string, std::pair<bool, FontFile>> found;
  const char* face = sjisFace != nullptr ? sjisFace : "";
  std::string utf8Name = SjisToUtf8(face, std::char_traits<char>::length(face));
  std::u32string key = NormaliseName(SjisToUtf32(face, std::char_traits<char>::length(face)));
  auto it = found.find(key);
  if (it == found.end()) {
    FontFile result;
    bool ok = Lookup(key, utf8Name, result);
    it = found.emplace(key, std::make_pair(ok, result)).first;
  }
  if (it->second.first) file = it->second.second;
  return it->second.first;
}

const FontFile* FallbackFontFile() {
  static FontFile fallback;
  static const bool ok = FindFallback(fallback);
  return ok ? &fallback : nullptr;
}

}  // namespace kit

// Fontconfig keeps a few bytes of its parsed configuration unreachable for the life
// of the process; sanitizer builds are told so, rather than failing every run that
// draws text.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
