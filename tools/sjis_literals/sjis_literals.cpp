// Copies a C++ source with the non-ASCII text of its plain string and character
// literals written as Shift-JIS (CP932) byte escapes, the bytes that g++'s
// -fexec-charset=CP932 gives them. Clang has no such option; it compiles the copies.
//
// Everything else is copied as it is: comments and u8, u, U and L literals stay
// UTF-8, and a raw string keeps its bytes (a raw string with non-ASCII text is refused,
// since it has no escapes). An escape that a hex digit follows ends its piece of the
// literal ("\x83\x5c" "A"), so the digit is not read into it.
//
// usage: sjis_literals INPUT OUTPUT
#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool IsIdentifier(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

class Converter {
 public:
  Converter(const std::string& source, const std::string& name) : in_(source), name_(name) {}

  bool Run(std::string& out) {
    while (at_ < in_.size() && error_.empty()) Step();
    if (!error_.empty()) {
      std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), line_, error_.c_str());
      return false;
    }
    out = out_;
    return true;
  }

 private:
  char Peek(size_t ahead = 0) const { return at_ + ahead < in_.size() ? in_[at_ + ahead] : 0; }

  void Copy(size_t count = 1) {
    for (size_t i = 0; i < count && at_ < in_.size(); ++i) {
      if (in_[at_] == '\n') ++line_;
      out_ += in_[at_++];
    }
  }

  void Step() {
    const char c = Peek();
    if (c == '/' && Peek(1) == '/') return CopyUntil("\n");
    if (c == '/' && Peek(1) == '*') return CopyUntil("*/", 2);
    if (IsIdentifier(c)) return Word();
    if (c == '"' || c == '\'') return Literal(c, true);
    Copy();
  }

  // Copies up to and including `end`, or to the end of the file.
  void CopyUntil(const char* end, size_t skip = 0) {
    Copy(skip);
    const size_t found = in_.find(end, at_);
    const size_t stop = found == std::string::npos ? in_.size() : found + std::string(end).size();
    Copy(stop - at_);
  }

  // An identifier or a number; a literal's prefix decides how the literal is copied.
  void Word() {
    const size_t start = at_;
    const bool number = std::isdigit(static_cast<unsigned char>(Peek()));
    while (IsIdentifier(Peek()) || (number && (Peek() == '.' || (Peek() == '\'' && IsIdentifier(Peek(1))))))
      Copy();
    const std::string word = in_.substr(start, at_ - start);
    if (number || (Peek() != '"' && Peek() != '\'')) return;
    if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") {
      if (Peek() == '"') return RawString();
      return;
    }
    const bool prefixed = word == "u8" || word == "u" || word == "U" || word == "L";
    Literal(Peek(), !prefixed);
  }

  void RawString() {
    const size_t open = in_.find('(', at_);
    if (open == std::string::npos) return Copy();
    const std::string close = ")" + in_.substr(at_ + 1, open - at_ - 1) + "\"";
    const size_t end = in_.find(close, open);
    const size_t stop = end == std::string::npos ? in_.size() : end + close.size();
    for (size_t i = at_; i < stop; ++i) {
      if (IsNonAscii(in_[i])) error_ = "a raw string holds non-ASCII text; write it as a plain string";
    }
    Copy(stop - at_);
  }

  // A literal from its opening quote; `convert` for the plain ones.
  void Literal(char quote, bool convert) {
    Copy();
    bool afterEscape = false;  // the last thing written was a hex escape of ours
    while (at_ < in_.size() && Peek() != quote && Peek() != '\n') {
      if (Peek() == '\\') {
        Copy(2);
        afterEscape = false;
      } else if (convert && IsNonAscii(Peek())) {
        WriteShiftJis();
        afterEscape = true;
      } else {
        if (afterEscape && std::isxdigit(static_cast<unsigned char>(Peek()))) {
          if (quote != '"') {
            error_ = "a character literal mixes non-ASCII text and hex digits";
            return;
          }
          out_ += "\" \"";
        }
        Copy();
        afterEscape = false;
      }
    }
    Copy();  // the closing quote
  }

  // The run of non-ASCII bytes at the cursor, as CP932 escapes.
  void WriteShiftJis() {
    const size_t start = at_;
    while (IsNonAscii(Peek())) ++at_;
    std::string utf8 = in_.substr(start, at_ - start);
    iconv_t convert = iconv_open("CP932", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
      error_ = "iconv has no CP932";
      return;
    }
    std::string sjis(utf8.size() * 2, '\0');
    char* from = utf8.data();
    size_t fromLeft = utf8.size();
    char* to = sjis.data();
    size_t toLeft = sjis.size();
    const size_t done = iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1) || fromLeft != 0) {
      error_ = "text that Shift-JIS cannot hold: " + utf8;
      return;
    }
    sjis.resize(sjis.size() - toLeft);
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char byte : sjis) {
      out_ += "\\x";
      out_ += kHex[byte >> 4];
      out_ += kHex[byte & 15];
    }
  }

  const std::string& in_;
  std::string name_;
  std::string out_;
  std::string error_;
  size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sjis_literals INPUT OUTPUT\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "sjis_literals: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::string converted;
  if (!Converter(source, argv[1]).Run(converted)) return 1;
  // Written only when it changes, so that the build does not recompile what did not.
  std::ifstream old(argv[2], std::ios::binary);
  if (old && std::string((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>()) == converted)
    return 0;
  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  output << converted;
  if (!output.flush()) {
    std::fprintf(stderr, "sjis_literals: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
