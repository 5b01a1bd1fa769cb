#include "KroUty12.h"

// Hosts read the script status as it is: 0, 1 or 2.
extern "C" KUAPI int ku_ConvErr(int status) { return status; }
