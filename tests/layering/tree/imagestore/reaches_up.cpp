#include "imagestore/picture.h"
  #  include "display/graphics_system.h"
