#include <zeichenpult/TastaturInterface.h>
