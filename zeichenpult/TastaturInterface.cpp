#include "TastaturInterface.h"
