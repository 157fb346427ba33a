// The program behind main(): command line, backend, game, state dump.
#pragma once

int MirteMain(int argc, char** argv);
