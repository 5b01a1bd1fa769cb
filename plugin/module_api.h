// The boundary between a host script engine and the module. Its one home is
// the public header that is installed for hosts; code in this tree includes it
// through here.
#pragma once

#include "include/KroGr12/KroGr12.h"
