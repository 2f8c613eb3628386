#pragma once
// Which of a program's resource languages the user gets.

namespace platform {

enum class ResourceLanguage { kEnglish, kRussian };

/// Russian when the user's locale is Russian (e.g. LANG=ru_RU.UTF-8), else English.
ResourceLanguage UserLanguage();

}  // namespace platform
