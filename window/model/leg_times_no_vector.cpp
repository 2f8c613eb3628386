// Processors other than x86 have neither vector reader: LegTimeReaderAvailable says so, so
// ChosenLegTimeReader and ReadLegTimesBy never reach these, which only keep the linker
// whole. Each reads no leg, as a line without leg times would.

#include "window/model/leg_times.h"

namespace virelka::leg_times_detail {

int ReadLegTimesSse2(const unsigned char*, const unsigned char*, std::int32_t*, int, OneTokenReader, bool) { return 0; }

int ReadLegTimesAvx2(const unsigned char*, const unsigned char*, std::int32_t*, int, OneTokenReader, bool) { return 0; }

}  // namespace virelka::leg_times_detail
