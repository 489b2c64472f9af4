#include "ui/screens/screen_seams.h"
