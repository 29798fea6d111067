// The guest's own library named konsole, beside the board's.
#include <string>

std::string gastGruss() { return "Gast"; }
