/*
 * Holds the one generator state, which each draw moves on.
 */
#include "animation/pseudo_random.h"

namespace {
std::uint32_t g_dwRandomState = 1;
}

int NextPseudoRandom() { return PseudoRandomAfter(g_dwRandomState); }

std::uint32_t PseudoRandomState() { return g_dwRandomState; }
