#include "data/result_file.h"

// Placeholder until the reader lands.
int CResultFile::Parse(const char*) { return -1; }
