#pragma once
// Runs a check in a child process whose address space is limited, so memory running out
// can be tested without touching the test process itself.

#include <functional>
#include <string>

namespace testing_support {

/// Why an address-space limit cannot be tested in this build (AddressSanitizer reserves
/// terabytes of shadow memory and dies under RLIMIT_AS, and our programs are built the same
/// way), or an empty text when it can.
std::string AddressSpaceLimitSkipReason();

/// A results file of one group with this many runners (Latin names), for memory tests.
std::string WriteManyRunners(const std::string& path, int runners);

/// While it lives, the address space of this process may grow by at most headroom bytes
/// (the soft limit only, so it can be lifted again); for a window test, which cannot fork.
class AddressSpaceHeadroom {
 public:
  explicit AddressSpaceHeadroom(unsigned long long headroom);
  ~AddressSpaceHeadroom();
  AddressSpaceHeadroom(const AddressSpaceHeadroom&) = delete;
  AddressSpaceHeadroom& operator=(const AddressSpaceHeadroom&) = delete;

 private:
  unsigned long long m_previous = 0;
};

/// Runs check in a child whose address space may grow by at most headroom bytes beyond what
/// it holds at the fork; returns check's value (0-125), or 128 + the signal that ended it.
int RunWithMemoryHeadroom(unsigned long long headroom, const std::function<int()>& check);

}  // namespace testing_support
