# What the suite needs beyond README's apt-get line, written once for the scripts that source
# this file, each of which defines what `part` and `need` do: `part NAME` begins a part of the
# suite, and `need COMMAND PACKAGE` says that it needs the Debian PACKAGE, which is there where
# COMMAND (or, given as a path, that file) is.

# Whether the command, or the file given as a path, is there.
present() {
    case $1 in
    /*) [ -e "$1" ] ;;
    *) command -v "$1" >/dev/null 2>&1 ;;
    esac
}

needs() {
    # The 32-bit Windows programs, their tests under Wine, and the .zip, whose pages mandoc
    # renders as text (and col cleans, in its check).
    part windows
    need i686-w64-mingw32-g++-posix g++-mingw-w64-i686
    need wine wine
    need /usr/lib/wine/wine wine32:i386
    need mandoc mandoc
    need file file
    need col bsdextrautils
    # The ARM Linux programs, and their tests under qemu-user.
    part arm
    need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
    need arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf
    need qemu-aarch64-static qemu-user-static
    need qemu-arm-static qemu-user-static
    # The musl and macOS programs, built with Zig; LLVM's objdump and install_name_tool read
    # and finish the macOS ones.
    part zig
    need llvm-objdump llvm
    # Zig's download from the npm registry, and the check of its hash.
    part zig-download
    need npm npm
    need openssl openssl
    # Tests of every build: the manual pages' (with mandoc), the .deb's, and the .rpm's, which
    # rpmbuild makes.
    part tests
    need groff groff-base
    need lintian lintian
    need rpmbuild rpm
    need rpmlint rpmlint
}
