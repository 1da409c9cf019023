#include "platform/posix/translation.h"
#include "platform/posix/utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace host {
namespace {

constexpr std::string_view name_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";

// A modifier may hold a '.' too (`de_DE@euro.UTF-8`): the name stays one folder's all the same.
constexpr std::string_view modifier_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.";

bool is_safe_name(std::string_view name)
{
    return name.find_first_not_of(name_characters) == std::string_view::npos;
}

// The catalogues one locale or language name gives, most specific first, as gettext orders
// them: the modifier counts for more than the territory. The name's parts are split as
// gettext splits them: the territory and the character set end at '.' or '@', and the modifier
// runs to the end, '.' and all.
void add_variants(std::string_view name, std::vector<std::string>& names)
{
    const std::size_t language_end = std::min(name.find_first_of("_.@"), name.size());
    const std::string_view language = name.substr(0, language_end);
    std::string_view rest = name.substr(language_end);
    std::string_view territory;
    if (rest.starts_with('_')) {
        const std::size_t end = std::min(rest.find_first_of(".@"), rest.size());
        territory = rest.substr(0, end);
        rest.remove_prefix(end);
    }
    const std::size_t at = rest.find('@');
    const std::string_view modifier = at == std::string_view::npos ? "" : rest.substr(at + 1);
    if (language.empty() || !is_safe_name(language) ||
        !is_safe_name(territory.empty() ? territory : territory.substr(1)) ||
        modifier.find_first_not_of(modifier_characters) != std::string_view::npos) {
        return;
    }
    const std::string base = std::string(language).append(territory);
    if (!modifier.empty()) {
        if (!territory.empty()) {
            names.push_back(base + "@" + std::string(modifier));
        }
        names.push_back(std::string(language) + "@" + std::string(modifier));
    }
    if (!territory.empty()) {
        names.push_back(base);
    }
    names.emplace_back(language);
}

// A .mo file's words are in the byte order of the machine that made it, which its magic number
// tells.
constexpr std::uint32_t mo_magic = 0x950412de;

class MoFile {
public:
    // The header's words, by their offsets: each table's is where the table begins.
    enum Header : std::uint8_t {
        magic = 0,
        revision = 4,
        entries = 8,
        originals = 12,
        translations = 16,
    };

    explicit MoFile(std::string_view file) : bytes(file)
    {
        if (read_word(magic, false) == mo_magic) {
            valid = true;
        } else if (read_word(magic, true) == mo_magic) {
            valid = big_endian = true;
        }
        // Revisions 0 and 1 share the tables read here.
        const auto major_minor = word(revision);
        valid = valid && major_minor && (*major_minor >> 16U) <= 1;
    }

    [[nodiscard]] std::optional<std::uint32_t> count() const { return word(entries); }

    // The ith string of a table, the originals' or the translations'.
    [[nodiscard]] std::optional<std::string_view> string(Header table, std::uint32_t i) const
    {
        const auto start = word(table);
        if (!start) {
            return {};
        }
        const std::uint64_t entry = *start + (std::uint64_t{8} * i);
        const auto length = word(entry);
        const auto offset = word(entry + 4);
        if (!length || !offset || std::uint64_t{*offset} + *length > bytes.size()) {
            return {};
        }
        return bytes.substr(*offset, *length);
    }

private:
    [[nodiscard]] std::optional<std::uint32_t> word(std::uint64_t at) const
    {
        if (!valid) {
            return {};
        }
        return read_word(at, big_endian);
    }

    [[nodiscard]] std::optional<std::uint32_t> read_word(std::uint64_t at, bool big) const
    {
        if (at + 4 > bytes.size()) {
            return {};
        }
        const auto first = static_cast<std::size_t>(at);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes[first + (big ? i : 3 - i)]);
            value = (value << 8U) | byte;
        }
        return value;
    }

    std::string_view bytes;
    bool valid = false;
    bool big_endian = false;
};

enum class Charset : std::uint8_t { utf8, latin1, latin9, ascii };

// A character set by the name nl_langinfo gives it: glibc's "ISO-8859-1" and
// "ANSI_X3.4-1968", the BSDs' "ISO8859-1" and "US-ASCII", musl's "ASCII".
std::optional<Charset> charset_named(std::string_view codeset)
{
    std::string name;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    if (name == "UTF8") {
        return Charset::utf8;
    }
    if (name == "ISO88591") {
        return Charset::latin1;
    }
    if (name == "ISO885915") {
        return Charset::latin9;
    }
    if (name == "ANSIX3.41968" || name == "USASCII" || name == "ASCII") {
        return Charset::ascii;
    }
    return {};
}

// The characters where Latin-9 differs from Latin-1: at each of these bytes, Latin-1 has the
// code point of the byte's own value, and Latin-9 the one given.
constexpr std::array<std::pair<char32_t, unsigned char>, 8> latin9_own{{{0x20ac, 0xa4},
                                                                        {0x0160, 0xa6},
                                                                        {0x0161, 0xa8},
                                                                        {0x017d, 0xb4},
                                                                        {0x017e, 0xb8},
                                                                        {0x0152, 0xbc},
                                                                        {0x0153, 0xbd},
                                                                        {0x0178, 0xbe}}};

// The byte of a code point in a single-byte character set, or nothing where it has none.
std::optional<char> single_byte(char32_t point, Charset charset)
{
    if (point < 0x80) {
        return static_cast<char>(point);
    }
    if (charset == Charset::ascii) {
        return {};
    }
    if (charset == Charset::latin9) {
        for (const auto& [own, byte] : latin9_own) {
            if (point == own) {
                return static_cast<char>(byte);
            }
            if (point == byte) {
                return {};
            }
        }
    }
    if (point > 0xff) {
        return {};
    }
    return static_cast<char>(point);
}

// The code points that a terminal takes for commands: C0, DEL and C1.
bool is_control(char32_t point)
{
    return point < 0x20 || (point >= 0x7f && point < 0xa0);
}

} // namespace

std::vector<std::string> catalogue_names(std::string_view messages_locale,
                                         std::string_view language)
{
    std::vector<std::string> names;
    const auto is_c = [](std::string_view name) { return name == "C" || name == "POSIX"; };
    if (messages_locale.empty() || is_c(messages_locale)) {
        return names;
    }
    if (language.empty()) {
        add_variants(messages_locale, names);
        return names;
    }
    while (!language.empty()) {
        const std::size_t colon = language.find(':');
        const std::string_view entry = language.substr(0, colon);
        if (is_c(entry)) {
            break;
        }
        add_variants(entry, names);
        language = colon == std::string_view::npos ? "" : language.substr(colon + 1);
    }
    // A name LANGUAGE gives again is no new catalogue: each is looked for once.
    std::vector<std::string> once;
    std::set<std::string_view> seen;
    for (const std::string& name : names) {
        if (seen.insert(name).second) {
            once.push_back(name);
        }
    }
    return once;
}

std::optional<std::string_view> find_translation(std::string_view catalogue,
                                                 std::string_view original)
{
    const MoFile file(catalogue);
    const auto count = file.count();
    if (!count) {
        return {};
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto key = file.string(MoFile::originals, i);
        if (!key) {
            return {};
        }
        if (*key != original) {
            continue;
        }
        // A message with plural forms has them one after another, each ended by NUL.
        auto text = file.string(MoFile::translations, i);
        if (!text) {
            return {};
        }
        text = text->substr(0, text->find('\0'));
        if (text->empty()) {
            return {};
        }
        return text;
    }
    return {};
}

std::optional<std::string> in_charset(std::string_view text, std::string_view codeset)
{
    if (codeset.empty()) {
        return {};
    }
    // Any other set shows ASCII as it is.
    const Charset charset = charset_named(codeset).value_or(Charset::ascii);
    std::string converted;
    while (!text.empty()) {
        const auto character = utf8::decode(text);
        if (!character || is_control(character->first)) {
            return {};
        }
        if (charset == Charset::utf8) {
            converted.append(text.substr(0, character->second));
        } else {
            const auto byte = single_byte(character->first, charset);
            if (!byte) {
                return {};
            }
            converted += *byte;
        }
        text.remove_prefix(character->second);
    }
    return converted;
}

std::string translated(std::string_view original, const MessageLocale& locale,
                       std::string_view domain, const CatalogueReader& read)
{
    for (const std::string& name : catalogue_names(locale.messages, locale.language)) {
        const auto catalogue = read(name + "/LC_MESSAGES/" + std::string(domain) + ".mo");
        if (!catalogue) {
            continue;
        }
        if (const auto text = find_translation(*catalogue, original)) {
            return in_charset(*text, locale.codeset).value_or(std::string(original));
        }
    }
    return std::string(original);
}

std::optional<CatalogueFolder> catalogue_folder(std::string_view program,
                                                std::string_view from_programs)
{
    if (!program.starts_with('/')) {
        return {};
    }
    // The folders of the program's path, without the program itself.
    std::vector<std::string> above;
    std::string_view rest = program.substr(1);
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         slash = rest.find('/')) {
        if (slash != 0) {
            above.emplace_back(rest.substr(0, slash));
        }
        rest.remove_prefix(slash + 1);
    }
    CatalogueFolder folder;
    bool descending = false;
    while (!from_programs.empty()) {
        const std::size_t slash = from_programs.find('/');
        const std::string_view step = from_programs.substr(0, slash);
        from_programs = slash == std::string_view::npos ? "" : from_programs.substr(slash + 1);
        if (step.empty() || step == ".") {
            continue;
        }
        if (step == "..") {
            // The way leads up only before it leads down, as a relative path between two
            // installed folders does.
            if (descending || above.empty()) {
                return {};
            }
            above.pop_back();
            continue;
        }
        descending = true;
        folder.below.emplace_back(step);
    }
    for (const std::string& name : above) {
        folder.top.append("/").append(name);
    }
    if (folder.top.empty()) {
        folder.top.push_back('/');
    }
    return folder;
}

namespace {

// The fields of a line of /etc/group or /etc/passwd, parted by ':'.
std::vector<std::string_view> fields_of(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':')) {
        fields.push_back(line.substr(0, colon));
        line.remove_prefix(colon + 1);
    }
    fields.push_back(line);
    return fields;
}

// Each line's fields, where it has at least `least` of them.
std::vector<std::vector<std::string_view>> records(std::string_view file, std::size_t least)
{
    std::vector<std::vector<std::string_view>> found;
    while (!file.empty()) {
        const std::size_t end = std::min(file.find('\n'), file.size());
        auto fields = fields_of(file.substr(0, end));
        file.remove_prefix(std::min(end + 1, file.size()));
        if (fields.size() >= least) {
            found.push_back(std::move(fields));
        }
    }
    return found;
}

// A decimal id, or nothing.
std::optional<std::uint64_t> id_of(std::string_view text)
{
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return {};
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        value = (value * 10) + static_cast<std::uint64_t>(digit - '0');
    }
    return value;
}

} // namespace

bool group_holds_user_alone(std::string_view groups, std::string_view accounts, gid_t group,
                            uid_t user)
{
    // name:password:uid:gid:...
    std::optional<std::string_view> name;
    std::size_t members = 0;
    for (const auto& account : records(accounts, 4)) {
        const auto uid = id_of(account[2]);
        if (uid == user) {
            name = account[0];
        }
        if (id_of(account[3]) == group) {
            if (uid != user) {
                return false;
            }
            ++members;
        }
    }
    if (!name) {
        return false;
    }
    // name:password:gid:member,member
    for (const auto& entry : records(groups, 4)) {
        if (id_of(entry[2]) != group) {
            continue;
        }
        std::string_view listed = entry[3];
        while (!listed.empty()) {
            const std::size_t comma = std::min(listed.find(','), listed.size());
            if (listed.substr(0, comma) != *name) {
                return false;
            }
            ++members;
            listed.remove_prefix(std::min(comma + 1, listed.size()));
        }
    }
    return members > 0;
}

bool is_trusted(mode_t mode, uid_t owner, uid_t user, bool group_holds_user_alone)
{
    if (owner != 0 && owner != user) {
        return false;
    }
    if ((mode & S_IWOTH) != 0) {
        return false;
    }
    return (mode & S_IWGRP) == 0 || group_holds_user_alone;
}

} // namespace host
