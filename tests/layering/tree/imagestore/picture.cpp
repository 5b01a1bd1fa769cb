#include "imagestore/picture.h"
#include "plugin/error_report.h"
#include <vector>
