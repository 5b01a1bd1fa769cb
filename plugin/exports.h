// How the module's exports are marked: C names, visible from outside the
// shared object (everything else stays hidden).
#pragma once

#define KGR_EXPORT extern "C" __attribute__((visibility("default")))
