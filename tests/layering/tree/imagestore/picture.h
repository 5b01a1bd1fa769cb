#pragma once
#include "display/pixel_kernels.h"
