# The C library functions that the POSIX programs and their test harness call, each with the
# systems whose C library has it: glibc and musl (Linux), macOS, FreeBSD, OpenBSD and NetBSD.
# A function that is called but not listed here fails the check until it is added, and so does
# one listed without all six. "all" stands for the six. Each system's own manual pages are the
# source; a doubt is said beside the entry.
set(c_library_functions
    # <unistd.h>
    _exit=all
    access=all
    close=all
    dup2=all
    execve=all
    fork=all
    getpgrp=all
    getpid=all
    getsid=all
    getuid=all
    geteuid=all
    chown=all
    isatty=all
    readlink=all
    pipe=all
    read=all
    setpgid=all
    setsid=all
    tcgetpgrp=all
    tcsetpgrp=all
    write=all
    # <fcntl.h>, <sys/ioctl.h>, <poll.h>, <sys/select.h>
    fcntl=all
    open=all
    # OpenBSD since 5.0 (2011), NetBSD since 7.0 (2015).
    openat=all
    ioctl=all
    poll=all
    select=all
    # OpenBSD since 5.4 (2013), NetBSD since 3.0.
    pselect=all
    # <signal.h>. On macOS and the BSDs the sigset_t operations are often macros, and then
    # they are not called at all.
    kill=all
    raise=all
    sigaction=all
    sigaddset=all
    sigdelset=all
    sigemptyset=all
    sigfillset=all
    sigismember=all
    signal=all
    sigpending=all
    sigprocmask=all
    # OpenBSD's libc has it since 5.x, before that only libpthread.
    sigwait=all
    # <sys/resource.h>
    setrlimit=all
    # <termios.h>
    tcflush=all
    tcgetattr=all
    tcsetattr=all
    # <stdlib.h>: pseudo-terminals (OpenBSD since 5.3, 2012) and the rest.
    abort=all
    free=all
    getenv=all
    realpath=all
    # <locale.h>: newlocale and freelocale on OpenBSD since 6.2 (2017), NetBSD since 7.0 (2015).
    setlocale=all
    # <langinfo.h>
    nl_langinfo=all
    newlocale=all
    freelocale=all
    # <unistd.h>'s, where _GNU_SOURCE or _BSD_SOURCE ask for it; macOS's crt_externs gives it too.
    environ=all
    grantpt=all
    mkdtemp=all
    posix_openpt=all
    ptsname=all
    unlockpt=all
    # <spawn.h>: OpenBSD since 5.2, NetBSD since 6.0.
    posix_spawn=all
    posix_spawnp=all
    posix_spawn_file_actions_addclose=all
    posix_spawn_file_actions_adddup2=all
    posix_spawn_file_actions_addopen=all
    posix_spawn_file_actions_destroy=all
    posix_spawn_file_actions_init=all
    posix_spawnattr_destroy=all
    posix_spawnattr_init=all
    posix_spawnattr_setflags=all
    posix_spawnattr_setsigdefault=all
    posix_spawnattr_setsigmask=all
    # <pwd.h>, <grp.h>
    getpwuid=all
    getgrent=all
    setgrent=all
    endgrent=all
    # <sys/stat.h>, <sys/wait.h>, <time.h>
    chmod=all
    fstat=all
    mkfifo=all
    waitpid=all
    nanosleep=all
    # <string.h>, <strings.h>. bcmp is what LLVM turns an equality test of memcmp into; it is
    # no longer in POSIX, but every one of the six still has it.
    bcmp=all
    # What Apple's clang clears memory with; likewise gone from POSIX and still everywhere.
    bzero=all
    memchr=all
    memcmp=all
    memcpy=all
    memmove=all
    memset=all
    strcmp=all
    strerror=all
    strlen=all
    # NetBSD since 1.3; OpenBSD has it in libc, though it was long undocumented there.
    strsignal=all
    # <math.h>: what GoogleTest calls, built from source for musl (Debian 13's).
    ceilf=all
    # <stdio.h>, <ctype.h>: what libc++'s streams and GoogleTest's headers call.
    fclose=all
    fflush=all
    fopen=all
    fread=all
    fseek=all
    fseeko=all
    ftello=all
    fwrite=all
    isalnum=all
    # errno, wherever a C library keeps it, and assert, whatever each calls when it fails.
    errno=all
    assert=all
    # Calls that some of the six lack, listed so that reaching for one says where it fails.

    pipe2=glibc|musl|freebsd|openbsd|netbsd
    sigtimedwait=glibc|musl|freebsd|netbsd
    signalfd=glibc|musl
    accept4=glibc|musl|freebsd|openbsd|netbsd
    dup3=glibc|musl|freebsd|openbsd|netbsd)

# What a system's own code calls, under its own #if, to tell where the program is: allowed only in
# what is built for one of the systems given. FreeBSD's and NetBSD's is sysctl, which no build
# here makes.
set(c_library_own_calls
    # <mach-o/dyld.h>
    _NSGetExecutablePath=macos)

# The names a C library gives in its objects to what the source calls by another name.
set(c_library_spellings
    # errno: glibc and musl, macOS and FreeBSD, OpenBSD and NetBSD.
    __errno_location=errno
    __error=errno
    __errno=errno
    # assert: glibc and musl, macOS, FreeBSD, OpenBSD, NetBSD.
    __assert_fail=assert
    __assert_rtn=assert
    __assert=assert
    __assert2=assert
    __assert13=assert
    # FD_SET and FD_ISSET check the descriptor: glibc's under _FORTIFY_SOURCE (its checked form
    # __fdelt_chk), and macOS's. macOS's ctype macros read a table of rune classes.
    fdelt=select
    __darwin_check_fd_set_overflow=select
    __maskrune=isalnum
    _DefaultRuneLocale=isalnum
    # macOS's own spelling of bzero on Intel.
    __bzero=bzero)

# What the compiler and the C++ runtime put in every object: the C++ ABI, unwinding, the stack
# protector, Apple's clang's probe of a stack frame over 4 KiB, the sanitizers' runtimes, the
# compiler runtime's ARM helpers (the EABI's, and the out-of-line atomics of 64-bit ARM), the
# linker's own symbols, and glibc's single-thread flag that libstdc++'s headers read where
# glibc has it. Matched as regular expressions.
set(toolchain_symbols
    "^__(asan|lsan|ubsan|sanitizer)_"
    "^__aeabi_"
    "^__aarch64_"
    "^__cxa_"
    "^__gxx_personality_v0$"
    "^__dynamic_cast$"
    "^_Unwind_"
    "^__dso_handle$"
    "^_GLOBAL_OFFSET_TABLE_$"
    "^__stack_chk_(fail|guard)$"
    "^__chkstk_darwin$"
    "^__libc_single_threaded$")

# The call that an undefined name of an object stands for, by the rules above, into output;
# nothing for a name that is the C++ library's or the toolchain's. A Mach-O name comes without
# its leading underscore.
#   demo_c_library_call(symbol output)
function(demo_c_library_call symbol output)
  set(name "${symbol}")
  foreach(pattern IN ITEMS "^_Z" ${toolchain_symbols})
    if(name MATCHES "${pattern}")
      set(${output} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # _FORTIFY_SOURCE's checked forms stand for the functions they check: __memcpy_chk, and
  # __open_2 for an open whose flags take no mode.
  if(name MATCHES "^__(.+)_chk$")
    set(name "${CMAKE_MATCH_1}")
  elseif(name MATCHES "^__(.+)_2$")
    set(name "${CMAKE_MATCH_1}")
  endif()
  demo_value_of(c_library_spellings "${name}" spelled)
  if(spelled)
    set(name "${spelled}")
  endif()
  # A 32-bit system built for 64-bit time and file offsets (Debian 13's armhf) calls the form
  # of each call that takes them: glibc's __pselect64, __fcntl_time64 and fopen64, musl's
  # __pselect_time64; each stands for the listed call of the name before its suffix.
  # A call that takes both has both suffixes: glibc's __fstat64_time64 is fstat's.
  set(base "")
  if(name MATCHES "^(__)?(.+)_time64$")
    set(base "${CMAKE_MATCH_2}")
    if(base MATCHES "^(.+)64$")
      demo_value_of(c_library_functions "${base}" systems)
      if(NOT systems)
        set(base "${CMAKE_MATCH_1}")
      endif()
    endif()
  elseif(name MATCHES "^(__)?(.+)64$")
    set(base "${CMAKE_MATCH_2}")
  endif()
  if(base)
    demo_value_of(c_library_functions "${base}" systems)
    if(systems)
      set(name "${base}")
    endif()
  endif()
  set(${output} "${name}" PARENT_SCOPE)
endfunction()
