# Cross build for x86_64 Windows with Debian's mingw-w64 (posix threads),
# against the libraries scripts/windows-deps builds:
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The libraries' prefix is LEXMOOR_WINDOWS_PREFIX (a cache variable or the
# environment), by default the last one windows-deps finished. Tests run
# through Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LEXMOOR_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LEXMOOR_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LEXMOOR_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${LEXMOOR_MINGW_HOST}-windres)
set(CMAKE_AR ${LEXMOOR_MINGW_HOST}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${LEXMOOR_MINGW_HOST}-ranlib CACHE FILEPATH "")

if(NOT LEXMOOR_WINDOWS_PREFIX)
  if(DEFINED ENV{LEXMOOR_WINDOWS_PREFIX})
    set(LEXMOOR_WINDOWS_PREFIX "$ENV{LEXMOOR_WINDOWS_PREFIX}")
  elseif(DEFINED ENV{LEXMOOR_WINDOWS_CACHE})
    set(LEXMOOR_WINDOWS_PREFIX "$ENV{LEXMOOR_WINDOWS_CACHE}/latest")
  else()
    set(LEXMOOR_WINDOWS_PREFIX "$ENV{HOME}/.cache/lexmoor-windows/latest")
  endif()
endif()
# A link such as latest is followed once, so that what CMake records stays
# valid when a newer prefix is built beside it.
get_filename_component(LEXMOOR_WINDOWS_PREFIX "${LEXMOOR_WINDOWS_PREFIX}" REALPATH)
set(LEXMOOR_WINDOWS_PREFIX "${LEXMOOR_WINDOWS_PREFIX}" CACHE PATH "The Windows libraries' prefix")
# try_compile projects read this file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEXMOOR_WINDOWS_PREFIX)

# Headers, libraries and CMake packages from the prefix and the compiler's
# own folder only; programs (moc, lrelease, pkg-config) from this machine.
set(CMAKE_FIND_ROOT_PATH "${LEXMOOR_WINDOWS_PREFIX}" /usr/${LEXMOOR_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files and none of this machine's.
set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "")
set(ENV{PKG_CONFIG_LIBDIR} "${LEXMOOR_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# ctest runs the Windows test programs under Wine (64-bit).
find_program(LEXMOOR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LEXMOOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${LEXMOOR_WINE}")
endif()
