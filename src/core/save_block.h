// The save block: bumped from below, it asks whether to save and writes the slot.
#pragma once

// The whole save event for mapObjects[objectIndex]: the block's bump while the heroine
// lands, the question "セーブしますか？" with はい / いいえ, and on はい the slot file and
// a message in the same window until A: that the save is done, or, when the file could
// not be written (the old one is then left as it was), that it could not be. Closing
// the window during the question saves nothing.
void UseSaveBlock(int objectIndex);

// The message after the writing: "セーブがおわりました" or "セーブできませんでした".
const char* SaveResultText(bool saved);
