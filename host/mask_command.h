// `kgr mask`: makes mask files for the mask transitions, mask copies and mask
// sprites, and shows them as pictures.
#pragma once

// argv[0] is "mask", argv[1] the action (make, show, gradient, noise, help).
// Errors go to stderr. Returns the exit status: 0 done, 1 failure, 2 bad usage.
int RunMaskCommand(int argc, char** argv);
