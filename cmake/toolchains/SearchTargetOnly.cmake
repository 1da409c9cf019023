# For a cross build: the build machine's programs are run as they are, but libraries, headers
# and packages are found only for the target, so that nothing of the build machine's own leaks
# into what is built. The including file sets CMAKE_FIND_ROOT_PATH first where it has one.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
