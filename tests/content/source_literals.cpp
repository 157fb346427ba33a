/*
 * Scans C++ source text by hand and returns its string literals with their escapes undone. Reader
 * walks the text once with a single cursor, i_. ReadLiteral either yields a literal or steps past
 * one token. Literals then joins on any literal that follows with only blanks and comments
 * between. Numbers with digit separators, character literals and comments are consumed whole, so a
 * quote inside them never opens a false literal. SourceLiterals gathers the files and feeds each
 * one through StringLiteralsOf.
 */
#include "content/source_literals.h"

#include <cctype>
#include <filesystem>

#include "content/game_folder.h"
#include "kit/sjis.h"

namespace content_test {

namespace {

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  // Holds a reference, so the source string must outlive the Reader.
  explicit Reader(const std::string& source) : s_(source) {}

  std::vector<std::string> Literals() {
    std::vector<std::string> literals;
    while (i_ < s_.size()) {
      std::string literal;
      // A false return has still moved i_ past one token or comment, so the loop always advances.
      if (!ReadLiteral(literal)) continue;
      // Literals with only blanks and comments between them are one.
      for (;;) {
        const size_t mark = i_;
        SkipBlanksAndComments();
        std::string next;
        if (StartsLiteral() && ReadLiteral(next)) {
          literal += next;
          continue;
        }
        // Going back to the mark leaves the skipped comments for the next ReadLiteral to pass over
        // again, so nothing after the joined literal is lost.
        i_ = mark;
        break;
      }
      literals.push_back(literal);
    }
    return literals;
  }

 private:
  // Returns '\0' past the end, so lookahead such as At(i_ + 1) needs no bounds check.
  char At(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

  void SkipBlanksAndComments() {
    for (;;) {
      if (std::isspace(static_cast<unsigned char>(At(i_)))) {
        ++i_;
      } else if (At(i_) == '/' && At(i_ + 1) == '/') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (At(i_) == '/' && At(i_ + 1) == '*') {
        const size_t end = s_.find("*/", i_ + 2);
        // A block comment that is never closed runs to the end of the text.
        i_ = end == std::string::npos ? s_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  // Whether a string literal (with its encoding prefix) starts here.
  bool StartsLiteral() const {
    size_t k = i_;
    while (IdentifierChar(At(k))) ++k;
    const std::string prefix = s_.substr(i_, k - i_);
    return At(k) == '"' && (prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" ||
                            prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR");
  }

  // Reads what stands here: a string literal into `literal` (true), or else skips one
  // comment, character literal, number, word or other character (false).
  bool ReadLiteral(std::string& literal) {
    const char c = At(i_);
    if (c == '/' && (At(i_ + 1) == '/' || At(i_ + 1) == '*')) {
      SkipBlanksAndComments();
      return false;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {  // a number, digit separators and all
      while (IdentifierChar(At(i_)) || At(i_) == '.' || At(i_) == '\'') ++i_;
      return false;
    }
    if (IdentifierChar(c)) {
      size_t k = i_;
      while (IdentifierChar(At(k))) ++k;
      const std::string word = s_.substr(i_, k - i_);
      if (At(k) == '"' && StartsLiteral()) {
        i_ = k;
        // Any allowed prefix ending in R (R, u8R, uR, UR, LR) marks a raw literal; i_ now stands
        // on its opening quote.
        if (!word.empty() && word.back() == 'R') return ReadRaw(literal);
        return ReadQuoted('"', &literal);
      }
      i_ = k;
      // A prefixed character literal such as u8'a' is consumed here, so its quote is not later
      // read as the start of something else.
      if (At(k) == '\'' && (word == "u8" || word == "u" || word == "U" || word == "L")) ReadQuoted('\'', nullptr);
      return false;
    }
    if (c == '"') return ReadQuoted('"', &literal);
    if (c == '\'') {
      ReadQuoted('\'', nullptr);
      return false;
    }
    ++i_;
    return false;
  }

  // From the opening quote to the closing one, escapes undone.
  bool ReadQuoted(char quote, std::string* out) {
    ++i_;
    std::string text;
    // A newline ends an unterminated literal, and the ++i_ below then steps past that newline.
    while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
      if (s_[i_] != '\\') {
        text += s_[i_++];
        continue;
      }
      ++i_;
      const char e = At(i_++);
      switch (e) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case 'a': text += '\a'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'v': text += '\v'; break;
        case 'x': {
          unsigned value = 0;
          while (HexValue(At(i_)) >= 0) value = value * 16 + static_cast<unsigned>(HexValue(s_[i_++]));
          text += static_cast<char>(value);
          break;
        }
        case 'u':
        case 'U': {
          unsigned value = 0;
          for (int n = e == 'u' ? 4 : 8; n > 0 && HexValue(At(i_)) >= 0; --n)
            value = value * 16 + static_cast<unsigned>(HexValue(s_[i_++]));
          kit::AppendUtf8(text, value);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            unsigned value = static_cast<unsigned>(e - '0');
            // At most three octal digits in all: \101 gives 65, which is 'A'.
            for (int n = 2; n > 0 && At(i_) >= '0' && At(i_) <= '7'; --n) value = value * 8 + (s_[i_++] - '0');
            text += static_cast<char>(value);
          } else {
            text += e;  // \" \' \\ \?
          }
      }
    }
    ++i_;  // the closing quote
    if (out) *out = text;
    // Only text read into `out` counts as a literal; character literals pass nullptr and are
    // dropped.
    return out != nullptr;
  }

  // R"delimiter( ... )delimiter"
  bool ReadRaw(std::string& literal) {
    const size_t open = s_.find('(', i_);
    if (open == std::string::npos) {
      i_ = s_.size();
      return false;
    }
    // Appended to the bracket: GCC 12 takes a one-letter literal put in front of a new
    // string for an overlapping copy (-Wrestrict).
    std::string close = ")";
    // For R"xy(a)xy" the delimiter is xy, close becomes )xy" and the literal read is a.
    close += s_.substr(i_ + 1, open - i_ - 1) + "\"";
    const size_t end = s_.find(close, open + 1);
    // With no closing sequence, the literal takes the rest of the text.
    const size_t stop = end == std::string::npos ? s_.size() : end;
    literal = s_.substr(open + 1, stop - open - 1);
    i_ = end == std::string::npos ? s_.size() : end + close.size();
    return true;
  }

  const std::string& s_;
  size_t i_ = 0;
};

void AddLiteralsOf(const std::string& path, std::vector<std::string>& literals) {
  std::string source;
  // A file that cannot be read adds nothing and raises no failure here.
  if (!ReadWhole(path, source)) return;
  for (std::string& literal : StringLiteralsOf(source)) literals.push_back(std::move(literal));
}

}  // namespace

std::vector<std::string> StringLiteralsOf(const std::string& source) { return Reader(source).Literals(); }

std::vector<std::string> SourceLiterals(const std::vector<std::string>& folders,
                                        const std::vector<std::string>& files) {
  std::vector<std::string> literals;
  for (const std::string& folder : folders) {
    // Descends into every subfolder. Only regular files ending in .cpp or .h are read, in the
    // order the directory walk yields them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string ending = entry.path().extension().string();
      if (entry.is_regular_file() && (ending == ".cpp" || ending == ".h"))
        AddLiteralsOf(entry.path().string(), literals);
    }
  }
  // Named files are read after all the folders, whatever their extension.
  for (const std::string& file : files) AddLiteralsOf(file, literals);
  return literals;
}

}  // namespace content_test
