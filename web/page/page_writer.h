#pragma once
// The event as one self-contained web page: its data, script and styles inside, loading
// nothing from anywhere, which its Content-Security-Policy states.

#include <string>

#include "data/formats/event.h"
#include "data/formats/read_messages.h"
#include "tableviewer/core/event_file.h"

namespace web {

/// What the page is made from: Tavrino's tables of the file (a forked class is one group per
/// course variant) and, for the formats other than QLX, the event they were imported from
/// (tavrino::LoadedEvent::source).
struct PageSource {
  tavrino::LoadOutcome outcome;  ///< status and, when kLoaded, the groups and tables
};

/// Reads the file at path (any format, told by its bytes) into a PageSource, as Tavrino
/// loads it. A failure is said by outcome.status as tavrino::LoadEventFile says it.
PageSource LoadPageSource(const std::string& path);

/// The page's language when the browser's gives none of ours.
enum class PageLanguage { kEnglish, kRussian };

/// The whole page of a loaded source.
std::string PageHtml(const PageSource& source, PageLanguage language = PageLanguage::kEnglish);

/// The policy the page states: nothing from anywhere, its one script and its one style
/// sheet allowed by their hashes.
std::string PagePolicy();

/// Writes the page of source to path, replacing a file there only when complete. False with
/// the reason in error, in messages (the Russian words say a reason the system gave).
bool WritePageFile(const PageSource& source, const std::string& path, std::string& error,
                   PageLanguage language = PageLanguage::kEnglish,
                   formats::MessageLanguage messages = formats::MessageLanguage::kEnglish);

/// The page of the results file at input written to output, as a program's "Save as web
/// page" does it: an output that is the input is refused, the file is read afresh. False with
/// the reason in error (UTF-8; the reader's own words for a file it cannot read).
bool SaveWebPage(const std::string& input, const std::string& output, PageLanguage language, std::string& error);

/// The same for a file already loaded from input (Tavrino's): the page is made of what was
/// loaded, whatever became of the file since.
bool SaveWebPage(const PageSource& loaded, const std::string& input, const std::string& output, PageLanguage language,
                 std::string& error);

}  // namespace web
