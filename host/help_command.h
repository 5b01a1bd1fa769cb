// kgr help [NAME | --markdown] and kgr stubs OUT.lua: the script reference.
#pragma once

int RunHelpCommand(int argc, char** argv);
int RunStubsCommand(int argc, char** argv);
