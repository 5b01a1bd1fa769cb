// Filter-graph event codes.
#pragma once

// The stream has been played to its end (no parameters).
#define EC_COMPLETE 0x01
#define EC_USERABORT 0x02
#define EC_ERRORABORT 0x03
