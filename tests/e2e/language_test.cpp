// The prompt in the user's language at a terminal: each catalogue's text, chosen as gettext
// chooses, in the terminal's character set, and the keys taken as they are in English.

#include "fixtures.h"
#include "platform/posix/utf8.h"
#include "process.h"
#include "support/rows.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

// Each catalogue's prompt, as its po/LANGUAGE.po gives it: {language, prompt}.
struct Catalogued {
    const char* language;
    const char* prompt;
};
#include "e2e_translations.inc"

std::string prompt_in(std::string_view language)
{
    for (const Catalogued& entry : catalogued) {
        if (entry.language == language) {
            return entry.prompt;
        }
    }
    ADD_FAILURE() << "no catalogue for " << language;
    return {};
}

// UTF-8 text of Latin-1's characters in Latin-1's bytes, as a Latin-1 terminal shows it: each
// code point is its own byte there.
std::string in_latin1(std::string_view text)
{
    std::string bytes;
    while (!text.empty()) {
        const auto character = host::utf8::decode(text);
        if (!character || character->first > 0xff) {
            ADD_FAILURE() << "not Latin-1 text: " << text;
            return {};
        }
        bytes += static_cast<char>(character->first);
        text.remove_prefix(character->second);
    }
    return bytes;
}

// The terminal turns each newline the program writes into CR LF.
std::string on_screen(const Program& program)
{
    return program.report + "\r\n";
}

// Runs the program at the terminal with the environment given, checks that it shows the report
// and then the prompt given, and that an arrow key ends the wait and leaves what follows it
// for the shell.
void expect_prompt(const Program& program, const std::vector<std::string>& env,
                   const std::string& prompt)
{
    TerminalSession terminal(program, Job::foreground, env);
    const termios before = terminal.initial_settings();
    ASSERT_EQ(terminal.screen_until(prompt), on_screen(program) + prompt);
    terminal.type("\x1b[Aq");
    EXPECT_TRUE(exited_with_zero(terminal.next_status()));
    EXPECT_EQ(terminal.whole_screen(), on_screen(program) + prompt + "\r\n");
    EXPECT_TRUE(left_as_found(terminal, before, "q"));
}

// A UTF-8 locale under which LANGUAGE counts: C.UTF-8, which needs no generating; but musl
// takes C.UTF-8's messages for the C locale's, under which LANGUAGE is ignored, and there any
// language's name is a locale.
const std::string& utf8_locale()
{
    static const std::string name = [] {
        const char* messages = std::setlocale(LC_MESSAGES, "C.UTF-8");
        const bool counts = messages != nullptr && std::string_view(messages) != "C";
        static_cast<void>(std::setlocale(LC_MESSAGES, "C"));
        return counts ? std::string("C.UTF-8") : std::string("en_US.UTF-8");
    }();
    return name;
}

// The variables as the row gives them, with C.UTF-8 where it names it the UTF-8 locale above.
std::vector<std::string> with_utf8_locale(std::vector<std::string> env)
{
    for (std::string& variable : env) {
        if (variable == "LC_ALL=C.UTF-8") {
            variable = "LC_ALL=" + utf8_locale();
        }
    }
    return env;
}

struct Language : rows::Row {};

class EachCatalogue
    : public NeedsPseudoTerminal<testing::TestWithParam<std::tuple<Program, Language>>> {};

TEST_P(EachCatalogue, PromptsInItsLanguageAndTakesAKeyAsInEnglish)
{
    const auto& [program, language] = GetParam();
    expect_prompt(program, {"LANGUAGE=" + std::string(language.name), "LC_ALL=" + utf8_locale()},
                  prompt_in(language.name));
}

std::vector<Language> languages()
{
    std::vector<Language> rows;
    rows.reserve(catalogued.size());
    for (const Catalogued& entry : catalogued) {
        rows.push_back(Language{{entry.language}});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Programs, EachCatalogue,
                         testing::Combine(testing::ValuesIn(programs()),
                                          testing::ValuesIn(languages())),
                         rows::Name{});

bool has_locale(const char* name)
{
    locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
    if (locale == nullptr) {
        return false;
    }
    freelocale(locale);
    return true;
}

// A Latin-1 German locale, made by localedef from Debian's locales into a folder of its own,
// once for all the tests, for LOCPATH: a machine seldom has one generated.
class Latin1Locale {
public:
    static constexpr const char* name = "de_DE.ISO-8859-1";

    Latin1Locale()
    {
        const std::string output = dir.file(name);
        const std::vector<std::string> words{"localedef", "-i",         "de_DE",
                                             "-f",        "ISO-8859-1", output};
        const CStringArray argv(words);
        posix_spawn_file_actions_t actions{};
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int status = 0;
        // It needs nothing of the environment, which macOS does not declare as environ.
        const CStringArray no_environment({});
        if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv.get(), no_environment.get()) ==
            0) {
            waitpid(pid, &status, 0);
        }
        posix_spawn_file_actions_destroy(&actions);
        // localedef warns of what the C standard says of the source, and exits 1: what it
        // made is what counts.
        made = access((output + "/LC_CTYPE").c_str(), R_OK) == 0;
    }

    [[nodiscard]] bool ready() const { return made; }
    [[nodiscard]] std::string variable() const { return "LOCPATH=" + dir.path(); }

private:
    TempDir dir;
    bool made = false;
};

const Latin1Locale& latin1_locale()
{
    static const Latin1Locale locale;
    return locale;
}

// What a row needs of the machine, besides a terminal.
enum class Needs : std::uint8_t {
    nothing,
    // the generated locales that the row's variables name
    locales,
    // a C library that lacks a locale nobody generated (glibc; musl has every name)
    missing_locale,
    // a Latin-1 locale, which localedef makes
    latin1,
};

struct Setting : rows::Row {
    std::vector<std::string> env;
    const char* language; // whose catalogue's prompt shows; nullptr for English
    Needs needs = Needs::nothing;
};

// What the machine lacks of what the row needs, and whether an install would bring it: nothing
// where it has it all.
struct Lacking {
    std::string why;
    bool installable = false;
};

Lacking what_is_lacking(const Setting& setting)
{
    // musl takes any name for a locale, every one of them UTF-8.
    const bool every_locale = has_locale("xx_YY.UTF-8");
    switch (setting.needs) {
    case Needs::nothing:
        break;
    case Needs::locales:
        for (const std::string& variable : setting.env) {
            if (variable.starts_with("LANGUAGE=")) {
                continue;
            }
            const std::string locale = variable.substr(variable.find('=') + 1);
            if (!has_locale(locale.c_str())) {
                return {.why = "no locale " + locale + " on this machine: " DEMO_INSTALL_HINT,
                        .installable = true};
            }
        }
        break;
    case Needs::missing_locale:
        if (every_locale) {
            return {.why = "this C library has every locale (musl): none is missing"};
        }
        break;
    case Needs::latin1:
        if (every_locale) {
            return {.why = "this C library's locales are all UTF-8 (musl)"};
        }
        if (!latin1_locale().ready()) {
            return {.why = std::string("localedef could not make ") + Latin1Locale::name +
                           " (it needs Debian's locales): " DEMO_INSTALL_HINT,
                    .installable = true};
        }
        break;
    }
    return {};
}

class Environment
    : public NeedsPseudoTerminal<testing::TestWithParam<std::tuple<Program, Setting>>> {};

TEST_P(Environment, ChoosesThePromptAsGettextDoes)
{
    const auto& [program, setting] = GetParam();
    const Lacking lacking = what_is_lacking(setting);
    if (!lacking.why.empty()) {
        if (DEMO_REQUIRE_TOOLS && lacking.installable) {
            FAIL() << lacking.why;
        }
        GTEST_SKIP() << lacking.why;
    }
    std::vector<std::string> env = with_utf8_locale(setting.env);
    if (setting.needs == Needs::latin1) {
        env.push_back(latin1_locale().variable());
    }
    const std::string english{pause_prompt};
    std::string prompt = setting.language == nullptr ? english : prompt_in(setting.language);
    if (setting.needs == Needs::latin1 && setting.language != nullptr) {
        prompt = in_latin1(prompt);
    }
    expect_prompt(program, env, prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Environment,
    testing::Combine(
        testing::ValuesIn(programs()),
        testing::Values(
            Setting{{"no_variable"}, {}, nullptr},
            Setting{{"lc_all"}, {"LC_ALL=de_DE.UTF-8"}, "de", Needs::locales},
            Setting{{"lang"}, {"LANG=tr_TR.UTF-8"}, "tr", Needs::locales},
            Setting{{"lc_messages_before_lang"},
                    {"LC_MESSAGES=de_DE.UTF-8", "LANG=tr_TR.UTF-8"},
                    "de",
                    Needs::locales},
            Setting{{"lc_all_before_lc_messages"},
                    {"LC_ALL=tr_TR.UTF-8", "LC_MESSAGES=de_DE.UTF-8"},
                    "tr",
                    Needs::locales},
            Setting{{"language_before_the_locale"},
                    {"LANGUAGE=et", "LANG=de_DE.UTF-8"},
                    "et",
                    Needs::locales},
            Setting{{"language_ignored_under_c"}, {"LANGUAGE=de", "LC_ALL=C"}, nullptr},
            Setting{{"c_entry_ends_language"},
                    {"LANGUAGE=C:fr", "LANG=de_DE.UTF-8"},
                    nullptr,
                    Needs::locales},
            Setting{{"posix_entry_ends_language"},
                    {"LANGUAGE=POSIX:fr", "LANG=de_DE.UTF-8"},
                    nullptr,
                    Needs::locales},
            Setting{{"modifier_with_a_charset_after_it"},
                    {"LANGUAGE=de_DE@euro.UTF-8", "LC_ALL=C.UTF-8"},
                    "de"},
            Setting{{"language_ignored_under_posix"}, {"LANGUAGE=de", "LC_ALL=POSIX"}, nullptr},
            Setting{{"c_utf8_alone"}, {"LC_ALL=C.UTF-8"}, nullptr},
            Setting{{"language_without_a_catalogue"}, {"LANGUAGE=xx", "LC_ALL=C.UTF-8"}, nullptr},
            Setting{{"first_language_with_a_catalogue"},
                    {"LANGUAGE=xx:pt_BR:de", "LC_ALL=C.UTF-8"},
                    "pt_BR"},
            Setting{{"language_with_a_territory"}, {"LANGUAGE=de_AT", "LC_ALL=C.UTF-8"}, "de"},
            Setting{
                {"language_of_a_territorys_catalogue"}, {"LANGUAGE=pt", "LC_ALL=C.UTF-8"}, nullptr},
            Setting{{"locale_the_machine_lacks"},
                    {"LANG=xx_YY.UTF-8", "LANGUAGE=de"},
                    nullptr,
                    Needs::missing_locale},
            Setting{{"ascii_terminal"},
                    {"LC_MESSAGES=de_DE.UTF-8", "LC_CTYPE=C"},
                    nullptr,
                    Needs::locales},
            Setting{{"latin1_terminal"}, {"LANG=de_DE.ISO-8859-1"}, "de", Needs::latin1},
            Setting{{"latin1_terminal_and_a_language_it_cannot_show"},
                    {"LANG=de_DE.ISO-8859-1", "LANGUAGE=ru"},
                    nullptr,
                    Needs::latin1})),
    rows::Name{});

// A program laid out as every layout has it, in a folder of the test's own, with a German
// catalogue of the test's making in place: a copy of the built one, or something else there.
enum class Placed : std::uint8_t {
    catalogue,
    fifo,
    link_to_the_terminal,
    folder,
    world_writable_share,
    world_writable_catalogue,
    // as root, which can give a folder to another
    share_of_another_user,
    share_writable_by_a_group_nobody_has,
    share_writable_by_a_group_of_others,
    // a German catalogue where a language name that leads out of the catalogues' folder would
    // find it, and none in the folder: only a modifier may hold a '.', and only a '/' could take
    // it out, through a folder of the modifier's name (de@/../../../elsewhere)
    outside_the_folder,
};

struct Layout : rows::Row {
    Placed placed;
    bool german;
};

class LaidOut : public NeedsPseudoTerminal<testing::TestWithParam<std::tuple<Program, Layout>>> {};

// A user and a group that no system gives out.
constexpr uid_t nobodys_uid = 54321;
constexpr gid_t nobodys_gid = 54321;

// A group of the system's that is not the user's alone: one the user is not listed in, other
// than the user's own; nothing where the system has none.
std::optional<gid_t> group_of_others()
{
    const passwd* me = getpwuid(geteuid());
    if (me == nullptr) {
        return {};
    }
    const std::string name = me->pw_name;
    const gid_t own = me->pw_gid;
    std::optional<gid_t> found;
    setgrent();
    for (const group* entry = getgrent(); entry != nullptr && !found; entry = getgrent()) {
        bool listed = false;
        for (char* const* member = entry->gr_mem; *member != nullptr;
             ++member) { // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): a C list
            listed = listed || name == *member;
        }
        if (entry->gr_gid != own && !listed) {
            found = entry->gr_gid;
        }
    }
    endgrent();
    return found;
}

TEST_P(LaidOut, ReadsOnlyARegularCatalogueThatNobodyElseCouldPut)
{
    const auto& [program, layout] = GetParam();
    const bool as_root = geteuid() == 0;
    if ((layout.placed == Placed::share_of_another_user ||
         layout.placed == Placed::share_writable_by_a_group_nobody_has ||
         layout.placed == Placed::share_writable_by_a_group_of_others) &&
        !as_root) {
        GTEST_SKIP() << "only root can give a folder to another user or group";
    }
    const auto others = group_of_others();
    if (layout.placed == Placed::share_writable_by_a_group_of_others && !others) {
        GTEST_SKIP() << "this system has no group but the user's own";
    }
    namespace fs = std::filesystem;
    const TempDir top;
    const fs::path bin = fs::path(top.path()) / "bin";
    const fs::path share = fs::path(top.path()) / "share";
    const fs::path folder =
        (bin / DEMO_LOCALE_FROM_PROGRAMS / "de" / "LC_MESSAGES").lexically_normal();
    fs::path catalogue = folder / DEMO_TEXT_DOMAIN ".mo";
    std::string language = "LANGUAGE=de";
    if (layout.placed == Placed::outside_the_folder) {
        const fs::path elsewhere = fs::path(top.path()) / "elsewhere" / "LC_MESSAGES";
        fs::create_directories(elsewhere);
        catalogue = elsewhere / DEMO_TEXT_DOMAIN ".mo";
        fs::create_directories(folder.parent_path().parent_path() / "de@");
        language = "LANGUAGE=de@/../../../elsewhere";
    }
    fs::create_directories(bin);
    fs::create_directories(folder);
    const fs::path copy = bin / fs::path(program.path).filename();
    fs::copy_file(program.path, copy);
    switch (layout.placed) {
    case Placed::fifo:
        ASSERT_EQ(mkfifo(catalogue.c_str(), 0644), 0);
        break;
    case Placed::link_to_the_terminal:
        fs::create_symlink("/dev/tty", catalogue);
        break;
    case Placed::folder:
        fs::create_directory(catalogue);
        break;
    default:
        fs::copy_file(DEMO_GERMAN_CATALOGUE, catalogue);
        break;
    }
    switch (layout.placed) {
    case Placed::world_writable_share:
        fs::permissions(share, fs::perms::others_write, fs::perm_options::add);
        break;
    case Placed::world_writable_catalogue:
        fs::permissions(catalogue, fs::perms::others_write, fs::perm_options::add);
        break;
    case Placed::share_of_another_user:
        ASSERT_EQ(chown(share.c_str(), nobodys_uid, static_cast<gid_t>(-1)), 0);
        break;
    case Placed::share_writable_by_a_group_nobody_has:
        ASSERT_EQ(chown(share.c_str(), static_cast<uid_t>(-1), nobodys_gid), 0);
        fs::permissions(share, fs::perms::group_write, fs::perm_options::add);
        break;
    case Placed::share_writable_by_a_group_of_others:
        ASSERT_EQ(chown(share.c_str(), static_cast<uid_t>(-1), *others), 0);
        fs::permissions(share, fs::perms::group_write, fs::perm_options::add);
        break;
    default:
        break;
    }
    Program laid_out = program;
    laid_out.path = copy.string();
    const std::string english{pause_prompt};
    expect_prompt(laid_out, {language, "LC_ALL=" + utf8_locale()},
                  layout.german ? prompt_in("de") : english);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LaidOut,
    testing::Combine(
        testing::ValuesIn(programs()),
        testing::Values(
            Layout{{"own_catalogue"}, Placed::catalogue, true},
            Layout{{"fifo"}, Placed::fifo, false},
            Layout{{"link_to_the_terminal"}, Placed::link_to_the_terminal, false},
            Layout{{"folder"}, Placed::folder, false},
            Layout{{"world_writable_share"}, Placed::world_writable_share, false},
            Layout{{"world_writable_catalogue"}, Placed::world_writable_catalogue, false},
            Layout{{"share_of_another_user"}, Placed::share_of_another_user, false},
            Layout{{"share_writable_by_a_group_nobody_has"},
                   Placed::share_writable_by_a_group_nobody_has,
                   false},
            Layout{{"share_writable_by_a_group_of_others"},
                   Placed::share_writable_by_a_group_of_others,
                   false},
            Layout{{"catalogue_outside_the_folder"}, Placed::outside_the_folder, false})),
    rows::Name{});

} // namespace
} // namespace e2e
