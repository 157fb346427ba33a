// One-colour silhouettes of a picture file: the shape filled with one colour, the
// key-coloured background transparent.
#pragma once

// Every pixel that is not the key colour becomes (177, 183, 244), opaque.
int MakeTintedSilhouette(const char* path);
// ... becomes white.
int MakeWhiteSilhouette(const char* path);
// ... becomes black.
int MakeBlackSilhouette(const char* path);
// The silhouette of a file in any fill colour; -1 when the file cannot be read.
int MakeSilhouette(const char* path, int r, int g, int b);
// True when (r, g, b) packs to the same screen colour word as the key (0, 123, 140).
bool IsKeyColour(int r, int g, int b);
