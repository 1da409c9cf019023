# shellcheck shell=sh
# What the checks of the release packages share, sourced by each check-FORMAT script, which
# sets check to its name (for what it says) first and is called as
#   check-FORMAT FACTS [PACKAGE]
# FACTS is the file the build writes of what it declared and made (package-facts.sh.in names
# each fact); PACKAGE, where the check has one, must be there. A check counts its failures with fail, and ends with finish. Every tool is read by its
# words (dpkg-deb's, rpm's, readelf's): in the C locale they are the same whatever language the
# machine speaks.

LC_ALL=C
export LC_ALL

# shellcheck source=tests/release/package-facts.sh.in
. "$1"
check=${check:?the script sets check to its name}
package=${2:-}
if [ -n "$package" ] && [ ! -e "$package" ]; then
    echo "check-$check: no $package" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "check-$check: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "check-$check: $failures failure(s)" >&2
        exit 1
    fi
    echo "check-$check: ${package:-$build} is as it should be"
}

# A program's report line and its manual page, from the build's table of programs.
report_of() {
    awk -F '\t' -v name="$1" '$1 == name { print $2 }' "$program_table"
}
manual_of() {
    awk -F '\t' -v name="$1" '$1 == name { print $3 }' "$program_table"
}

# The entries of an archive or package, one per line in the file LISTING, against those
# expected. The listing comes in a file, not a pipe: fail must count in this shell, not in a
# pipeline's.
#   expect_entries WHAT LISTING ENTRY...
expect_entries() {
    what=$1
    listing=$2
    shift 2
    printf '%s\n' "$@" | sort >"$scratch/expected"
    sort "$listing" >"$scratch/actual"
    if ! cmp -s "$scratch/expected" "$scratch/actual"; then
        fail "$what does not hold what it should:"
        diff "$scratch/expected" "$scratch/actual" >&2 || true
    fi
}

same_file() {
    cmp -s "$1" "$2" || fail "$2 is not $1"
}

# Each program's manual page, compressed in a folder as a system package installs it.
same_compressed_pages() {
    for program in $programs; do
        gzip -d -c "$1/$program.1.gz" >"$scratch/$program.1"
        same_file "$(manual_of "$program")" "$scratch/$program.1"
    done
}

# Runs a Linux program with nothing to wait for at its standard input and checks all it did.
expect_run() {
    status=0
    emulated "$1" </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
    printf '%s\n' "$2" | cmp -s - "$scratch/out" || fail "$1 wrote: $(cat "$scratch/out")"
    [ ! -s "$scratch/err" ] || fail "$1 wrote to standard error: $(cat "$scratch/err")"
    [ "$status" -eq 0 ] || fail "$1 exited with $status"
}

expect_stripped_elf() {
    if "$readelf" --section-headers "$1" | grep -q -E ' \.(symtab|debug_info) '; then
        fail "$1 is not stripped"
    fi
}

# Debian's name for the processor an ELF program is for.
architecture_of() {
    case $("$readelf" --file-header "$1" | sed -n 's/^ *Machine: *//p') in
    *X86-64) echo amd64 ;;
    AArch64) echo arm64 ;;
    ARM) echo armhf ;;
    *) echo unknown ;;
    esac
}

# A program at a terminal under a German locale: its report, then the prompt in German, from
# the catalogue that lies beside it in the package.
expect_german_prompt() {
    # The environment's words are to be split.
    # shellcheck disable=SC2086
    emulated "$prompt_check" "$1" "$2" "$german_prompt" $german_environment ||
        fail "$1 does not prompt in German ($german_environment)"
}

# The programs in a folder, for the architecture the package is for, stripped, and each doing
# what it should, in English and, where the programs read the catalogues, in German.
check_linux_programs() {
    for program in $programs; do
        expect_stripped_elf "$1/$program"
        [ "$(architecture_of "$1/$program")" = "$deb_architecture" ] ||
            fail "$1/$program is for $(architecture_of "$1/$program"), not $deb_architecture"
        expect_run "$1/$program" "$(report_of "$program")"
        if [ -n "$prompt_check" ]; then
            expect_german_prompt "$1/$program" "$(report_of "$program")"
        fi
    done
}

# The catalogues as a layout holds them, under the folder given: the entries for a listing
# (with the folders from the locale folder down, where WITH_FOLDERS is given), and each the
# build's own.
#   catalogue_entries PREFIX [WITH_FOLDERS]
catalogue_entries() {
    [ -n "$languages" ] || return 0
    if [ -n "${2:-}" ]; then
        echo "$1/$locale_dir/"
    fi
    for language in $languages; do
        if [ -n "${2:-}" ]; then
            echo "$1/$locale_dir/$language/"
            echo "$1/$locale_dir/$language/LC_MESSAGES/"
        fi
        echo "$1/$locale_dir/$language/LC_MESSAGES/$text_domain.mo"
    done
}
same_catalogues() {
    for language in $languages; do
        same_file "$build/$locale_dir/$language/LC_MESSAGES/$text_domain.mo" \
            "$1/$locale_dir/$language/LC_MESSAGES/$text_domain.mo"
    done
}

# A system package (.deb, .rpm) installed as its package manager installs it, into an empty
# root of its own, then removed again: its documents and pages where the layout puts them, its
# programs running from there, nothing left behind. The calling check defines how:
#   install_package ROOT, verify_package ROOT, remove_package ROOT (each fails the check itself)
#   check_in_empty_root README LICENCE PAGES    the installed paths, under the root
check_in_empty_root() {
    root="$scratch/root"
    mkdir "$root"
    install_package "$root" || return 0
    same_file "$top/README.md" "$root$1"
    same_file "$top/LICENSE" "$root$2"
    same_compressed_pages "$root$3"
    check_linux_programs "$root/usr/bin"
    verify_package "$root"
    remove_package "$root"
    [ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "$package leaves files behind"
}
