#include "modell/TastaturInterface.h"
