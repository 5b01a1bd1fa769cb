// `kgr anim`: makes animation files from a text description, shows any
// animation file in that text, and draws a sheet of its cells.
#pragma once

// argv[0] is "anim", argv[1] the action (make, show, sheet, help) and the rest
// its arguments. Errors go to stderr. Exit status: 0 done, 1 failure, 2 bad usage.
int RunAnimCommand(int argc, char** argv);
