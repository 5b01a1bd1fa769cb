// `kgr pack`: makes, lists and unpacks pack archives.
#pragma once

// argv[0] is the command's own name ("pack"), argv[1] the action (create,
// list, extract, help) and the rest its arguments, as `kgr pack ...` got them.
// Errors go to stderr. Returns the exit status: 0 done, 1 failure, 2 bad usage.
int RunPackCommand(int argc, char** argv);
