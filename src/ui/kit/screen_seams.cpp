#include "ui/kit/screen_seams.h"
