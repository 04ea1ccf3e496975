// The configuration program.
#include "app/TrameloMain.h"

int main(int argc, char** argv) { return app::RunTramelo(argc, argv); }
