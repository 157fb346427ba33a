// The save block: bumped from below, it asks whether to save and writes the slot.
#pragma once

// The whole save event for mapObjects[objectIndex]: the block's bump while the heroine
// lands, the question "セーブしますか？" with はい / いいえ, and on はい the slot file
// and the message that the save is done. The message shows only when the file was
// really written; closing the window during the question saves nothing.
void UseSaveBlock(int objectIndex);
