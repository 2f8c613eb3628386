# cmake -DSCRIPT_DIR=... -DOUTPUT=... -P embed_assets.cmake
# Writes the page's script (the logic module, then the page module), styles and template as
# byte arrays, with the SHA-256 of the script and the styles for the page's security policy.
function(bytes_of file out_var)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
  set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()

file(READ "${SCRIPT_DIR}/split_logic.js" logic)
file(READ "${SCRIPT_DIR}/page.js" page)
set(script "${logic}\n${page}")
set(script_file "${OUTPUT}.script.js")
file(WRITE "${script_file}" "${script}")
file(SHA256 "${script_file}" script_hash)
file(SHA256 "${SCRIPT_DIR}/page.css" style_hash)
bytes_of("${script_file}" script_bytes)
bytes_of("${SCRIPT_DIR}/page.css" style_bytes)
bytes_of("${SCRIPT_DIR}/page.html" template_bytes)
file(REMOVE "${script_file}")
file(WRITE "${OUTPUT}.new" "// Generated from web/script by web/page/embed_assets.cmake; do not edit.
#include \"web/page/page_assets.h\"

namespace web {
namespace {
const char kScript[] = {${script_bytes} 0};
const char kStyle[] = {${style_bytes} 0};
const char kTemplate[] = {${template_bytes} 0};
}  // namespace

std::string_view PageScript() { return {kScript, sizeof kScript - 1}; }
std::string_view PageStyle() { return {kStyle, sizeof kStyle - 1}; }
std::string_view PageTemplate() { return {kTemplate, sizeof kTemplate - 1}; }
std::string_view PageScriptSha256() { return \"${script_hash}\"; }
std::string_view PageStyleSha256() { return \"${style_hash}\"; }

}  // namespace web
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
