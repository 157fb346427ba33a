// Travelling through pipes.
#pragma once

// Enters mapObjects[pipe] and travels to the place its table gives.
void TakePipeToArea(int pipe);
// Enters mapObjects[pipe] and comes out of the pipe it is linked to in this area.
void TakeLinkedPipe(int pipe);
