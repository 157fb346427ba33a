// The one list of every file in the stand-in game folder: name, kind, size, frames,
// key colour and purpose. The generator writes exactly these files, and writes the list
// itself as "manifest.txt" so that tests and the game's file tables can be checked against it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

enum class FileKind { Picture, Sound, Music, Data };

// A picture's kind: what the game uses it for, which says how it is drawn. Each kind has one
// painter (paint.cpp's table) and one rule in the kinds test, and is written in the
// manifest as its word (LookWord).
enum class Look {
  Party,       // the heroine and her partners: a rounded body facing right, its pose marked
  Enemy,       // an enemy or a boss, in battle, in the field or in a scene: facing left
  TownFolk,    // the people of the town and their scenes
  ThrownHammer,  // the heroine's hammer, turning as it flies
  Panel,       // a banner or card: a framed box filling the picture, its label in the middle
  Window,      // a window or frame the game writes dark text on: a light framed box, no label
  DarkWindow,  // a window or tab the game writes light text on: a dark framed box, no label
  Meter,       // a meter's frame around the dark bed of the bar the game draws
  DamageSign,  // the dark sign under the damage number
  Shelves,     // a band of the shop's shelves of wares, slid past the back wall
  Scene,       // an opaque full picture (title, backdrops, rooms); a label only when given one
  Black,       // all black
  Sky,         // a blue sky
  Block,       // a square map object filling the picture
  Icon,        // a small round token
  Door,        // a door filling the picture
  Peephole,    // black with a key-coloured peach-shaped hole (battle transition mask)
  Spotlight,   // black with a key-coloured disc
  Cloud,       // white clouds on the key colour
  FarHills,    // far background: hills under a key-coloured sky, no label
  StagePicture,
  StageMask,
  StageBack,
  WaterOverlay,
  Rock,        // a grey stone of the scenery: no eye, no label
  Keystone,    // the heroine's keystone: a grey standing stone girt with a straw rope, no label
  Cross,       // the cross over an unusable command: a red X on the button circle, thin over its letter
  Coin,        // the peach coin: a gold coin with a peach on it, no label (it is drawn very small)
  Star,        // a five-pointed star, no label
  Log,         // a log seen end on, as square as its box: bark round the cut end's rings, no label
  Signboard,   // a wooden board on a post with lines of writing, no label
  Bolt,        // an item icon: a lightning bolt on a dark token
  Bottle,      // an item icon: a drink in a bottle on a light token
  Gate,        // an item icon: a gate with an arrow turning back, on a light token
  GaugeCard,   // a card of the card gauge, filled from the bottom by its quarter (the last digit of its name)
  SpiritIcon,  // a spirit icon, filled clockwise by its quarter (the last digit of its name)
  Shot,        // a shot in flight: a bright core in a black and a white ring, seen on any ground
  Strip,       // a thin bar filling the picture
  PuzzleFrame, // the puzzle's stacked 24x24 tiles: one moulding round the board, seamless
  PuzzleBackdrop,  // the puzzle's backdrop: a calm night over hills, black where the game writes
  Explosion,   // the puzzle's 16-frame explosion sheet
  // Effects (effect_painters.cpp): shapes of fire, light and smoke, no creature's face.
  Burst,       // an explosion's frames: a fireball growing, then a ring cooling to smoke
  Flames,      // fire: tongues of flame rising from the foot, catching over a series' frames
  Smoke,       // a puff of smoke, spreading and thinning over a series' frames
  Aura,        // a glowing ring of rays round a character, clear inside
  Quake,       // a shock wave spreading over the ground with stones thrown up
  SpinWheel,   // the counter's wheel of curved blades of light
  Phoenix,     // a bird of flame, wings spread
  Swirl,       // a drain: mist coiling in to the middle
  // Things (thing_painters.cpp): the object itself, no creature's face.
  Sleeve,      // the sleeve's cloth band, stretched from the partner to what it reaches
  ItemHammer,  // the super hammer found in its chest
  ItemBoots,   // the super boots found in their chest
  PartyBall,   // the party ball: closed, or (its series' second picture) open
  // Map objects solid only in part (map_object_painters.cpp).
  Valve,       // five boxes corner to corner along the rising diagonal, the rest the key colour
  Lattice,     // a gate of bars crossing on the diagonals in an iron frame, small gaps between
  // Icons that carry a meaning (icon_painters.cpp), shown as a shape that reads at their size.
  SwapHint,    // the swap hint: two arrows pointing opposite ways
  ButtonKey,   // a button to press: a key cap with its letter (the label)
  LeftHint,    // the left page's hint: an arrow pointing left
  CardTurn,    // the hand's turn: the R button, a card and an arrow turning round it
  YenCoin,     // money: a gold coin with the yen sign
  Balloon,     // a speech balloon holding its mark: the label's sign, or three dots for talk
  Twinkle,     // a four-pointed star of light
  Spark,       // jagged rays of lightning, each frame crackling differently
  BadgePoint,  // a badge point: a gem, hollow once taken (the series' second picture)
  LookHere,    // the mark over a thing to look at or enter: a magnifier, no key and no letter
  // Map pieces (piece_painters.cpp): what the field stamps and what breaks off it.
  Switch,      // a switch: a round button in its colour on a steel base, filling its box
  PressedSwitch,  // a pressed switch: the button sunk into a low plate at the box's bottom
  Lever,       // a lever block: a handle in its colour leaning on a steel block
  ItemBlock,   // a block holding a pick-up: a "?" on it
  SuperBlock,  // a super block: a gold star on a block, a band of light crossing it frame by frame
  UsedSuperBlock,  // a used super block: an emptied block with the dent of its star
  BlastRock,   // a rock to blow up: a lump of stone with cracks, no label
  Fragment,    // a piece broken off a block: a chunk in its block's colour
  BadgeBlock,  // a block holding a badge: a medal on its face
  Pipe,        // a pipe, mouth up: a tube under a wider lip
  PaperScreen, // a wall of paper: paper panes in a wooden lattice, scorched at its foot by a flame
  // Pictures of places and moments (pictures.cpp, effect_painters.cpp).
  Room,        // a room's inside: a papered wall down to the line everyone stands on, a plank floor below
  RoomFront,   // a room's front layer: its floor alone, the rest the key colour
  Banner,      // a cut-in banner: a ribbon with a notched end, the heroine's face at its left
  Fan,         // a fan of light spreading from the middle of its left edge to its whole right edge
  RockShard,   // a piece blown off a blast rock: a jagged shard of its stone, no square corner
  BigBlock,    // a block the hammer breaks: courses of bricks filling its box, a crack through them
  LongWall,    // a long wall: stones laid in courses across its length, filling its box
  // Pick-ups (pickup_painters.cpp): the thing itself.
  Peach,       // a peach: pink, round with a point and a cleft, a leaf on its stalk
  KeyItem,     // a key: a gold bow and a bit
  BadgePiece,  // a piece of a badge: its third of the round badge, the rest only outlined
  Badge,       // a badge: a medal in its own colour on two ribbon tails, a star on its face
  // Effects drawn for a card.
  Curtain,     // the button mash's curtain: a rising column of light, brightest at its top
  Count,       // the number of kinds
};

// The kind's word in manifest.txt: lower case, stable.
const char* LookWord(Look look);

struct ContentFile {
  std::string path;       // relative to the game folder, '/' separators, UTF-8 on disk
  FileKind kind = FileKind::Picture;
  int width = 0;          // pictures: pixel size
  int height = 0;
  int frames = 1;         // the length of the numbered series the file belongs to, else 1
  bool keyed = false;     // pictures: drawn on a transparent key colour
  Rgb key{0, 123, 140};
  Look look = Look::Panel;
  int rate = 0;           // sounds and music: sample rate
  int millis = 0;         // sounds and music: length
  std::string purpose;
  std::string label;      // pictures: the text written on it, when not the file name
  std::string figureName; // characters: the name the figure wears, when not its file's
  std::optional<Rgb> ground;  // windows: the colour inside the frame, when not the look's own
  struct Box {
    int x0, y0, x1, y1;
  };
  std::optional<Box> labelBox;  // panels: where the label goes, clear of what the game draws on them
  // The colour a player tells this picture apart by, given by design (the puzzle's blocks,
  // the command tabs, the cards); otherwise one comes from the name.
  std::optional<Rgb> fill;
  int labelScaleLimit = 6;  // the largest font dot of the label, in picture pixels
  // The smallest scale the game shows the picture at where a player looks at it; 0: by
  // its look (characters a quarter, map blocks a half, the rest whole). Its label is at
  // least 10 screen pixels tall there, or it has none.
  double shownScale = 0;
};

// Every file, in a fixed order. Built once.
const std::vector<ContentFile>& ContentManifest();

// The text of "manifest.txt": one line a file, tab-separated:
// path kind width height frames key rate millis purpose look (the picture's kind; "-" for
// other files).
std::string ManifestText();

inline constexpr Rgb kDefaultKey{0, 123, 140};
inline constexpr Rgb kBack01Key{0, 91, 103};
inline constexpr Rgb kLaserKey{237, 157, 189};
inline constexpr Rgb kPuzzleKey{255, 194, 14};
// The open sky behind the outdoor areas and battles, top to bottom.
inline constexpr Rgb kSkyTop{70, 130, 215};
inline constexpr Rgb kSkyBottom{175, 215, 245};
