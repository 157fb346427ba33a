#include "field/pipes.h"

// Placeholders: filled in when the pipes land.
void TakePipeToArea(int pipe) {
  (void)pipe;
}
void TakeLinkedPipe(int pipe) {
  (void)pipe;
}
