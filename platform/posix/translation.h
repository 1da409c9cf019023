#pragma once

// The pause prompt in the user's language, from the project's gettext catalogues (.mo files,
// as msgfmt makes them): chosen by gettext's rules, and written in the terminal's character set.
// The rules, the catalogue's format and where the catalogues lie are pure functions here;
// catalogues.h has the system's part.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace host {

// The catalogues to look for, best first, each once, as gettext chooses them: none under the C
// or POSIX locale (LANGUAGE too is ignored there); otherwise each language of LANGUAGE, a
// colon-separated list that an entry C or POSIX ends, or the locale's own name where LANGUAGE
// is empty. A name is `ll_CC.charset@modifier`, its territory and character set ending at '.'
// or '@', its modifier running to the end; it gives `ll_CC@modifier`, `ll@modifier`, `ll_CC`,
// `ll`. A name that could lead out of the catalogues' folder (anything but letters, digits,
// '_' and '-' in the language and territory, and but those and '.' in the modifier) gives
// none.
std::vector<std::string> catalogue_names(std::string_view messages_locale,
                                         std::string_view language);

// The translation of `original` in a catalogue's bytes, or nothing where the catalogue lacks it
// or is not one.
std::optional<std::string_view> find_translation(std::string_view catalogue,
                                                 std::string_view original);

// UTF-8 text in the character set that nl_langinfo(CODESET) names, as any of the C libraries
// spell it: UTF-8, Latin-1 (ISO-8859-1), Latin-9 (ISO-8859-15) or ASCII, and ASCII text as it
// is in any other set, all of which a terminal shows ASCII in. Nothing where the text is not
// UTF-8, holds a control character (C0, DEL or C1: none of the prompt's, and a terminal would
// obey it), or a character has no byte in the set: converting to others would take the C
// library's run-time modules, which a static program cannot count on.
std::optional<std::string> in_charset(std::string_view text, std::string_view codeset);

// What the C library made of the environment for the prompt.
struct MessageLocale {
    std::string_view messages; // the name setlocale(LC_MESSAGES, "") gave
    std::string_view language; // LANGUAGE, or empty
    std::string_view codeset;  // nl_langinfo(CODESET) under LC_CTYPE's locale
};

// Reads the catalogue at a path relative to the catalogues' folder
// ("de/LC_MESSAGES/windemo.mo"): its bytes, or nothing.
using CatalogueReader = std::function<std::optional<std::string>(const std::string& path)>;

// `original` translated into the language the locale asks for messages in, from the catalogues
// of `domain` (LANGUAGE/LC_MESSAGES/domain.mo) that `read` gives, each asked for at most once,
// in the terminal's character set: `original` itself where any of that fails.
std::string translated(std::string_view original, const MessageLocale& locale,
                       std::string_view domain, const CatalogueReader& read);

// The catalogues' folder of a program, where `from_programs` ("../share/locale") leads from the
// folder of the program at `program` (a full path without links): the folder above the
// program's that it starts from, and the names on the way down from there. Nothing where the
// program's path is not a full one.
struct CatalogueFolder {
    std::string top;
    std::vector<std::string> below;
    bool operator==(const CatalogueFolder&) const = default;
};
std::optional<CatalogueFolder> catalogue_folder(std::string_view program,
                                                std::string_view from_programs);

// Whether a folder or file with this mode and owner may decide what `user` is shown, as
// OpenSSH's StrictModes judges it: owned by root or by the user, and writable by nobody else;
// group-writable only where the group holds the user alone (a user-private group).
bool is_trusted(mode_t mode, uid_t owner, uid_t user, bool group_holds_user_alone);

// Whether the group holds the user alone, as the system's files of groups and accounts
// (/etc/group, /etc/passwd) say: the user's name is its only listed member, if any, and no other
// account has it as its own group; at least one of the two makes the user a member. Nothing
// else is asked, so that a static program needs none of the C library's run-time modules; a
// group or an account known only elsewhere (a directory service) counts as nobody's alone.
bool group_holds_user_alone(std::string_view groups, std::string_view accounts, gid_t group,
                            uid_t user);

} // namespace host
