# The target's processor, named once for everything that depends on it:
#   DEMO_PROCESSOR         x86 (Intel and AMD, 32- or 64-bit), arm64, arm (32-bit), or else the
#                          toolchain's own name for it
#   DEMO_DEB_ARCHITECTURE  Debian's name for it: amd64, i386, arm64, armhf
#   DEMO_PACKAGE_PROCESSOR its name in the packages' file names, as its users name it: x86_64,
#                          aarch64, armhf (32-bit ARM with hardware floating point)

set(DEMO_PACKAGE_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(DEMO_PROCESSOR x86)
  set(DEMO_DEB_ARCHITECTURE amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
  set(DEMO_PROCESSOR x86)
  set(DEMO_DEB_ARCHITECTURE i386)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(DEMO_PROCESSOR arm64)
  set(DEMO_DEB_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(DEMO_PROCESSOR arm)
  set(DEMO_DEB_ARCHITECTURE armhf)
  set(DEMO_PACKAGE_PROCESSOR armhf)
else()
  set(DEMO_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")
  set(DEMO_DEB_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
endif()
