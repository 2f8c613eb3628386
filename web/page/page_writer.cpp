/*
 * Puts the page together from the built-in template and writes it to disk. SaveWebPage refuses an
 * output that is the input, loads the event unless the caller already has, and passes it to
 * WritePageFile, which lets PageHtml build the whole text before the file is created. PageHtml
 * fills the template's marks with the data, the assets and a content policy made from the assets'
 * hashes. Failures come back as false with the reason in error, and the language asked for decides
 * the language of that reason.
 */
#include "web/page/page_writer.h"

#include <map>

#include "data/formats/read_messages.h"
#include "platform/core/atomic_file.h"
#include "platform/core/text_encoding.h"
#include "web/page/page_assets.h"
#include "web/page/page_data.h"

namespace web {
namespace {

// The policy's hash sources want base64 of the raw digest, while the assets give it as hex, so the
// text is first turned back into bytes. A digest of 32 bytes makes ten groups of three and a rest
// of two: 44 characters, the last one '='.
std::string Base64OfHex(std::string_view hex) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // Handles digits and lower-case letters only, which is how the assets supply their digests.
    const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    bytes += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
  }
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign into the
    // higher bits.
    std::uint32_t value = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(value >> 18) & 63];
    out += kDigits[(value >> 12) & 63];
    out += left > 1 ? kDigits[(value >> 6) & 63] : '=';
    out += left > 2 ? kDigits[value & 63] : '=';
  }
  return out;
}

// Text for an HTML element's content or a quoted attribute.
std::string HtmlText(std::string_view text) {
  std::string out;
  // One pass over the characters, so the '&' of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

PageSource LoadPageSource(const std::string& path) {
  PageSource source;
  // The source event is kept because PageDataJson takes clubs, start clocks, lengths, codes and
  // notes from it.
  source.outcome = tavrino::LoadEventFile(path, tavrino::EventSource::kKept);
  return source;
}

std::string PagePolicy() {
  // The browser hashes the exact text inside the script and style elements. PageHtml therefore
  // inserts both unchanged; even an added line break there would make the browser refuse them.
  return "default-src 'none'; script-src 'sha256-" + Base64OfHex(PageScriptSha256()) + "'; style-src 'sha256-" +
         Base64OfHex(PageStyleSha256()) +
         "'; img-src data:; font-src 'none'; connect-src 'none'; form-action 'none'; base-uri 'none'; "
         "require-trusted-types-for 'script'; trusted-types 'none'";
}

std::string PageHtml(const PageSource& source, PageLanguage language) {
  const tavrino::LoadedEvent& loaded = source.outcome.event;
  const std::string data = PageDataJson(loaded);
  const std::string title = platform::ToUtf8(loaded.EventTitle, loaded.textEncoding);
  const std::map<std::string_view, std::string> fills = {
      {"@LANG@", language == PageLanguage::kRussian ? "ru" : "en"},
      {"@TITLE@", HtmlText(title)},
      {"@POLICY@", HtmlText(PagePolicy())},
      {"@STYLE@", std::string(PageStyle())},
      {"@DATA@", data},
      {"@SCRIPT@", std::string(PageScript())},
  };
  const std::string_view page = PageTemplate();
  std::string out;
  out.reserve(page.size() + data.size() + PageScript().size() + PageStyle().size() + 256);
  std::size_t at = 0;
  // Only the template is searched, never the text put in, so a title that contains "@DATA@" stays
  // as it is.
  while (at < page.size()) {
    const std::size_t mark = page.find('@', at);
    if (mark == std::string_view::npos) break;
    const std::size_t end = page.find('@', mark + 1);
    if (end == std::string_view::npos) break;
    const auto fill = fills.find(page.substr(mark, end - mark + 1));
    if (fill == fills.end()) {
      // Only the first '@' is passed over, because the second may open a real mark. In
      // "a@b@TITLE@" the piece "@b@" is unknown, so "a@" is copied and the search resumes at "b",
      // where it finds "@TITLE@".
      out.append(page.substr(at, mark + 1 - at));
      at = mark + 1;
      continue;
    }
    out.append(page.substr(at, mark - at));
    out += fill->second;
    at = end + 1;
  }
  out.append(page.substr(at));
  return out;
}

bool WritePageFile(const PageSource& source, const std::string& path, std::string& error, PageLanguage language,
                   formats::MessageLanguage messages) {
  const std::string page = PageHtml(source, language);
  platform::AtomicFile file(path);
  // The steps stop at the first that fails, so Commit is reached only after the whole page has
  // been written.
  if (!file.Create() || !file.Write(page) || !file.Commit()) {
    // The Russian wording is built from the system's error number; without one the file's own
    // message is used.
    if (messages == formats::MessageLanguage::kRussian && file.SystemError() != 0) {
      error = "не удалось записать файл: " +
              formats::WriteErrorReason(file.SystemError(), formats::MessageLanguage::kRussian);
    } else {
      error = file.Error();
    }
    return false;
  }
  return true;
}

namespace {

// The results file is never overwritten by its page; a Russian page says so in Russian.
bool RefuseTheInput(const std::string& input, const std::string& output, PageLanguage language, std::string& error) {
  const auto same = platform::OutputIsInput(output, {input});
  if (!same) return false;
  error = language == PageLanguage::kRussian ? "это сам файл результатов" : *same;
  return true;
}

}  // namespace

bool SaveWebPage(const std::string& input, const std::string& output, PageLanguage language, std::string& error) {
  // Checked before the loading, so that a refused output costs no reading. The overload below
  // checks again, since it can be called directly with a source already loaded.
  if (RefuseTheInput(input, output, language, error)) return false;
  return SaveWebPage(LoadPageSource(input), input, output, language, error);
}

bool SaveWebPage(const PageSource& source, const std::string& input, const std::string& output, PageLanguage language,
                 std::string& error) {
  if (RefuseTheInput(input, output, language, error)) return false;
  if (source.outcome.status == tavrino::LoadOutcome::Status::kLoaded)
    // A Russian page is saved by Tavrino, whose every message is Russian.
    return WritePageFile(
        source, output, error, language,
        language == PageLanguage::kRussian ? formats::MessageLanguage::kRussian : formats::MessageLanguage::kEnglish);
  if (language == PageLanguage::kRussian) {
    error = tavrino::LoadFailureMessage(source.outcome, input);
  } else {
    // Works on a copy, as the source is const. Running out of memory is told by the status, so it
    // is entered as the failure before the message is made.
    formats::ReadError failure = source.outcome.error;
    if (source.outcome.status == tavrino::LoadOutcome::Status::kOutOfMemory)
      failure.failure = formats::ReadFailure::kOutOfMemory;
    error = formats::ReadErrorMessage(failure, input, formats::MessageLanguage::kEnglish);
  }
  return false;
}

}  // namespace web
