# Checks what a built program is, not the flags that should have made it so: an ELF program is
# a PIE with its relocations read-only after start (BIND_NOW, GNU_RELRO) and a stack that is not
# executable, and a static one needs no loader and no library; a Windows one is marked for ASLR
# and DEP and can be moved; a Mach-O one is a PIE with a stack that is not executable; and
# some function of the project's own checks a stack canary.
#   cmake -DPROGRAM=... -DOBJDUMP=... -DNM=... [-DREADELF=...] [-DSTATIC=ON] [-DPIE=OFF]
#         -P check_hardening.cmake
# OBJDUMP is GNU's, which names the PLT entry that a call goes through, except for Mach-O,
# which only LLVM's reads.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/scripts/ScriptHelpers.cmake")

if(NOT DEFINED PIE)
  set(PIE ON)
endif()
set(failures "")
# LLVM's objdump names a Mach-O file's format, then fails on the rest of -f.
execute_process(COMMAND "${OBJDUMP}" -f "${PROGRAM}" OUTPUT_VARIABLE format ERROR_QUIET)

if(format MATCHES "file format elf")
  demo_run(headers "${READELF}" --wide --file-header --program-headers --section-headers
           --dynamic "${PROGRAM}")
  if(PIE AND (NOT headers MATCHES "Type: +DYN" OR NOT headers MATCHES "\\(FLAGS_1\\)[^\n]* PIE"))
    string(APPEND failures "not a position-independent executable\n")
  elseif(NOT PIE AND NOT headers MATCHES "Type: +EXEC")
    string(APPEND failures "not an executable of a fixed address, as it was linked to be\n")
  endif()
  if(NOT headers MATCHES "\n +GNU_RELRO ")
    string(APPEND failures "no read-only segment after relocation (GNU_RELRO)\n")
  elseif(headers MATCHES "There is no dynamic section")
    # Nothing is bound at run time: full RELRO is every GOT section (.got, and .got.plt where
    # the program was linked for lazy binding) lying wholly in the segment that is made
    # read-only once the start-up code has relocated it.
    # Offset, address, physical address, size in the file, size in memory.
    set(hex "0x([0-9a-f]+)")
    string(REGEX MATCH "\n +GNU_RELRO +${hex} +${hex} +${hex} +${hex} +${hex}" relro "${headers}")
    math(EXPR relro_start "0x${CMAKE_MATCH_2}")
    math(EXPR relro_end "0x${CMAKE_MATCH_2} + 0x${CMAKE_MATCH_5}")
    # Name, address, offset, size. No brackets: they would hold a CMake list together.
    set(got_pattern " (\\.got[.a-z]*) +PROGBITS +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)")
    string(REGEX MATCHALL "${got_pattern}" gots "${headers}")
    if(NOT gots)
      string(APPEND failures "no GOT section (.got, .got.plt) to find in GNU_RELRO\n")
    endif()
    foreach(got IN LISTS gots)
      string(REGEX MATCH "${got_pattern}" got "${got}")
      math(EXPR got_start "0x${CMAKE_MATCH_2}")
      math(EXPR got_end "0x${CMAKE_MATCH_2} + 0x${CMAKE_MATCH_3}")
      if(got_start LESS relro_start OR got_end GREATER relro_end)
        string(APPEND failures "${CMAKE_MATCH_1} is not all read-only after relocation "
                               "(outside GNU_RELRO)\n")
      endif()
    endforeach()
  elseif(NOT headers MATCHES "\\(FLAGS\\)[^\n]* BIND_NOW"
         AND NOT headers MATCHES "\\(FLAGS_1\\)[^\n]* NOW")
    string(APPEND failures "symbols are bound lazily (no BIND_NOW)\n")
  endif()
  # The last field is the alignment, which GNU's readelf writes as 0 where it is nought.
  if(NOT headers MATCHES "\n +GNU_STACK +[^\n]* RW +(0x[0-9a-f]+|0)\n")
    string(APPEND failures "the stack is executable, or has no GNU_STACK header\n")
  endif()
  # What the processor is asked to enforce (x86 IBT and SHSTK, AArch64 BTI and PAC) is in the
  # GNU property note, which the linker keeps only where every object linked in carries it.
  demo_run(notes "${READELF}" --wide --notes "${PROGRAM}")
  string(REGEX MATCHALL "Properties: [^\n]*" properties "${notes}")
  if(properties)
    list(JOIN properties "; " properties)
    message(STATUS "GNU property note: ${properties}")
  else()
    message(STATUS "no GNU property note")
  endif()
  if(STATIC)
    if(headers MATCHES "\n +INTERP ")
      string(APPEND failures "a static program that asks for a dynamic loader\n")
    endif()
    if(headers MATCHES "\\(NEEDED\\)")
      string(APPEND failures "a static program that needs shared libraries\n")
    endif()
  endif()
elseif(format MATCHES "file format pei-")
  demo_run(headers "${OBJDUMP}" -p -h "${PROGRAM}")
  if(NOT headers MATCHES "DllCharacteristics[\t ]+([0-9a-f]+)")
    message(FATAL_ERROR "no DllCharacteristics in ${PROGRAM}")
  endif()
  math(EXPR characteristics "0x${CMAKE_MATCH_1}")
  math(EXPR dynamic_base "${characteristics} & 0x40")
  math(EXPR nx_compat "${characteristics} & 0x100")
  if(dynamic_base EQUAL 0 OR NOT headers MATCHES "\n +[0-9]+ \\.reloc ")
    string(APPEND failures "not relocatable at a random address (DYNAMIC_BASE and .reloc)\n")
  endif()
  if(nx_compat EQUAL 0)
    string(APPEND failures "not marked for data execution prevention (NX_COMPAT)\n")
  endif()
elseif(format MATCHES "file format mach-o")
  # Read with LLVM's objdump, as macOS's own objdump is. Apple's linker has no lazy-binding or
  # RELRO switches of the ELF kind, so a Mach-O program's part is the PIE flag and a stack that
  # is not executable.
  demo_run(headers "${OBJDUMP}" --macho --private-header "${PROGRAM}")
  if(NOT headers MATCHES "[ \t]PIE[ \t\n]")
    string(APPEND failures "not a position-independent executable (no PIE flag)\n")
  endif()
  if(headers MATCHES "ALLOW_STACK_EXECUTION")
    string(APPEND failures "the stack is executable (ALLOW_STACK_EXECUTION)\n")
  endif()
else()
  message(FATAL_ERROR "neither ELF, PE nor Mach-O: ${format}")
endif()

# The project's own functions, and whether any of them calls the canary's failure handler.
demo_run(symbols "${NM}" --defined-only "${PROGRAM}")
string(REGEX MATCHALL "[0-9a-f]+ [Tt] _?(main|_ZN4host[A-Za-z0-9_]+|_ZN?K?4CWin[A-Za-z0-9_]+)\n"
       own "${symbols}")
list(TRANSFORM own REPLACE "^[0-9a-f]+ [Tt] (.*)\n$" "\\1")
if(NOT own)
  message(FATAL_ERROR "none of the project's functions is among the symbols of ${PROGRAM}")
endif()
# Mach-O code calls a library through stubs that the disassembly leaves unnamed, so there the
# calls are told by the addresses of the canary handler's stubs.
set(canary_call "(call|bl|blx)[ \t][^\n]*<_*stack_chk_fail")
set(disassemble "--disassemble=")
if(format MATCHES "mach-o")
  demo_run(stubs "${OBJDUMP}" --macho --indirect-symbols "${PROGRAM}")
  string(REGEX MATCHALL "0x0*[0-9a-f]+ +[0-9]+ ___stack_chk_fail\n" handlers "${stubs}")
  list(TRANSFORM handlers REPLACE "^0x0*([0-9a-f]+) .*$" "\\1")
  list(JOIN handlers "|" handlers)
  set(canary_call "(call|bl)[^\n]*[ \t]0x(${handlers})[ \n]")
  set(disassemble "--disassemble-symbols=")
endif()
# Those of the project's functions whose code matches the pattern.
function(functions_whose_code_matches pattern output)
  set(found "")
  foreach(function IN LISTS own)
    demo_run(code "${OBJDUMP}" -d "${disassemble}${function}" "${PROGRAM}")
    if(code MATCHES "${pattern}")
      list(APPEND found "${function}")
    endif()
  endforeach()
  set(${output} "${found}" PARENT_SCOPE)
endfunction()

functions_whose_code_matches("${canary_call}" guarded)
if(NOT guarded)
  string(APPEND failures "no stack protector: none of ${own} checks a canary\n")
endif()

# On 64-bit ARM Linux, the project's functions sign their return addresses.
if(format MATCHES "elf64-(little)?aarch64")
  functions_whose_code_matches("[ \t]paciasp" signed)
  if(NOT signed)
    string(APPEND failures "no pointer authentication: none of ${own} signs its return\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
message(STATUS "canary checked in: ${guarded}")
