#include "world/world_seam.h"
