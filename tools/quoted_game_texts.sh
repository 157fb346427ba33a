#!/usr/bin/env bash
# Prints the game texts quoted in the given Markdown files: every double-quoted text
# that holds a Japanese character, once each, in order of first appearance. Quotes are
# paired along each line, so the words between two quotes are never taken for one.
#
# Left out, as they are not texts the game writes whole:
# - file paths (a backslash or a slash, or a picture, sound or data file's ending);
# - prices ("￥250", "￥%d"): the counters write the sign and the number;
# - a text quoted short, without the full-width spaces it ends with where it is
#   quoted whole;
# - the few names below, which the game shows only inside longer lines, or never asks
#   for (a font the kit maps but no screen uses).
#
#   tools/quoted_game_texts.sh DOCUMENT.md... > tests/content/quoted_game_texts.txt
#
# tests/content/quoted_game_texts_test.cpp finds each listed text in the string literals of the game's sources
# or in its data lists.
set -euo pipefail
if [ "$#" -eq 0 ]; then
  echo "usage: $0 DOCUMENT.md..." >&2
  exit 2
fi
echo "# The game's fixed texts, one a line (UTF-8, exact to the last full-width space)."
echo "# Written by tools/quoted_game_texts.sh; each stands whole in a string literal of the game's sources or"
echo "# in one of its data lists."
perl -CSD -Mutf8 -e '
  my %names = map { $_ => 1 } ("ペーパーモード", "ＭＳ Ｐ明朝");
  my (@texts, %seen);
  while (<>) {
    while (/"([^"\n]*)"/g) {
      my $text = $1;
      next unless $text =~ /[\x{3000}-\x{30ff}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}\x{2460}-\x{24ff}\x{2160}-\x{217f}]/;
      next if $text =~ m{[\\/]} || $text =~ /\.(png|jpg|bmp|ogg|mp3|wav|txt|dat|ini)$/i;
      next if $text =~ /^\x{ffe5}(\d+|%d)$/ || $names{$text};
      push @texts, $text unless $seen{$text}++;
    }
  }
  for my $text (@texts) {
    next if grep { $seen{$text . $_} } map { "\x{3000}" x $_ } 1 .. 12;
    print "$text\n";
  }
' "$@"
