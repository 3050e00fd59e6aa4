// zvklocal: the label designer, or print mode for "preview <label> <data>".

#include "designer/app/views/ZVKLocalApp.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
