// The clock program.
#include "clock/HoraLineMain.h"

int main(int argc, char** argv) { return clk::RunHoraLine(argc, argv); }
