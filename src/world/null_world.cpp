#include "world/null_world.h"
