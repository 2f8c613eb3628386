// Virelka, the split chart.

#include "window/app_qt/virelka_app.h"

int main(int argc, char** argv) { return virelka::theApp.Run(argc, argv); }
