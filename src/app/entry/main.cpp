/*
 * Hands the arguments to MirteMain and returns its exit status.
 */
#include "app/mirte_main.h"

int main(int argc, char** argv) { return MirteMain(argc, argv); }
