#pragma once
// The IOF XML result lists: version 3.0 and version 2.0.3.

#include <pugixml.hpp>

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// Fills event from the root element of an IOF XML 3.0 ResultList. Classes keep their
/// file order; a relay class gives one class per leg. False with error filled when the
/// document cannot be taken as a result list.
bool ReadIof3ResultList(pugi::xml_node root, Event& event, ReadError& error);

/// The same for IOF XML 2.0.3.
bool ReadIof2ResultList(pugi::xml_node root, Event& event, ReadError& error);

}  // namespace formats
