// The software pixel kernels: percentage blend, mask blend, additive,
// subtractive and negative copies between locked surfaces of 16, 24 or 32 bits
// per pixel (the layout is the source surface's; 8 bits is refused).
//
// Rectangles are in each surface's own pixel coordinates; the source
// rectangle's size is the size drawn. Without an output surface the result goes
// back into the first surface at the first rectangle. Results: 1 drawn (or
// nothing to draw), 0 refused, with every lock taken undone.
//
// The work is limited to what lies inside every surface and inside the first
// and output rectangles, so a rectangle that reaches past an edge draws only
// its inside part, never outside the memory of a surface. Surfaces of
// different bit counts are refused.
#pragma once

#include <kgrwin/ddraw.h>

int BlendPercent(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
                 const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
                 DWORD keyValue, int percent);
// mask: rows of maskWidth bytes, maskHeight of them. originFlag non-zero: the
// mask's (0, 0) lies at the source rectangle's corner, else at the source
// surface's. Pixels whose mask cell lies outside the mask count as cell 0
// (the first picture stays), so nothing outside the mask is read.
int BlendMask(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
              const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int maskWidth,
              int maskHeight, const BYTE* mask, int originFlag);
int AddColors(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
              const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
              DWORD keyValue);
int SubtractColors(IDirectDrawSurface4* first, const RECT& firstRect, IDirectDrawSurface4* source,
                   const RECT& sourceRect, IDirectDrawSurface4* output, const RECT* outputRect, int keyFlag,
                   DWORD keyValue);
int NegateColors(IDirectDrawSurface4* output, const RECT& outputRect, IDirectDrawSurface4* source,
                 const RECT& sourceRect);

// Which row kernels the operations use: the fastest the processor has, unless
// the environment variable KGR_KERNELS (reference, sse2 or avx2) names one,
// for tests and measurements. A path the processor or build lacks falls back
// to the next slower one.
enum class KernelPath { Reference, Sse2, Avx2 };
KernelPath ActiveKernelPath();
// Returns the path in use before; a path not available is taken down to one that is.
KernelPath SetKernelPath(KernelPath path);
// Whether the processor and build have the path.
bool KernelPathAvailable(KernelPath path);
const char* KernelPathName(KernelPath path);
