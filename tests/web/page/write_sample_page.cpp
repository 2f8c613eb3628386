// write_sample_page OUTPUT.html: the page of the hand-built sample event, for the browser tests.

#include <iostream>
#include <memory>

#include "tableviewer/core/event_import.h"
#include "tests/web/page/sample_event.h"
#include "web/page/page_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_sample_page OUTPUT.html\n";
    // Wrong usage exits with 2, a failed write with 1, so a calling script can tell them apart.
    return 2;
  }
  web::PageSource source;
  formats::Event event = web::SampleEvent();
  // The import reads the event and must come before the next line, which moves the event into the
  // shared source.
  source.outcome.event = tavrino::ImportEvent(event);
  source.outcome.event.source = std::make_shared<const formats::Event>(std::move(event));
  source.outcome.status = tavrino::LoadOutcome::Status::kLoaded;
  std::string error;
  if (!web::WritePageFile(source, argv[1], error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
