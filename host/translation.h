#pragma once

// The pause prompt in the user's language, from the project's gettext catalogues (.mo files,
// as msgfmt makes them): chosen by gettext's rules, and written in the terminal's character set.
// The rules and the catalogue's format are pure functions here; translated() does the rest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The catalogues to look for, best first, as gettext chooses them: none under the C or POSIX
// locale (LANGUAGE too is ignored there); otherwise each language of LANGUAGE, a colon-separated
// list, or the locale's own name where LANGUAGE is empty. Each name gives, without its
// character set, `ll_CC@modifier`, `ll@modifier`, `ll_CC`, `ll`. A name that could lead out of
// the catalogues' folder (anything but letters, digits, '_', '-', and what follows '.' or '@')
// gives none.
std::vector<std::string> catalogue_names(std::string_view messages_locale,
                                         std::string_view language);

// The translation of `original` in a catalogue's bytes, or nothing where the catalogue lacks it
// or is not one.
std::optional<std::string_view> find_translation(std::string_view catalogue,
                                                 std::string_view original);

// UTF-8 text in the character set that nl_langinfo(CODESET) names, as any of the C libraries
// spell it: UTF-8, Latin-1 (ISO-8859-1), Latin-9 (ISO-8859-15) or ASCII. Nothing where the text
// is not UTF-8, a character has no byte there, or the character set is another: converting to
// those would take the C library's run-time modules, which a static program cannot count on.
std::optional<std::string> in_charset(std::string_view utf8, std::string_view codeset);

// `original` translated into the language that the environment asks for messages in, from the
// catalogue of `domain` found in `folder` (folder/LANGUAGE/LC_MESSAGES/domain.mo), in the
// terminal's character set: `original` itself where any of that fails. Sets LC_MESSAGES and
// LC_CTYPE from the environment.
std::string translated(std::string_view original, const std::string& folder,
                       std::string_view domain);

} // namespace host
