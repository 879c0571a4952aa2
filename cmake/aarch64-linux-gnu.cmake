# Cross build for ARM64 (Debian's g++-aarch64-linux-gnu), run under qemu-user. The libraries the
# core needs beyond the C++ runtime (fmt, GoogleTest, the picture codecs) come from the sysroot
# that scripts/arm64-sysroot makes; QUORVEL_ARM64_SYSROOT names it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# CMake reads this file again for every compiler check, without the cache: the environment carries
# the sysroot to those reads.
if(QUORVEL_ARM64_SYSROOT)
  set(ENV{QUORVEL_ARM64_SYSROOT} ${QUORVEL_ARM64_SYSROOT})
else()
  set(QUORVEL_ARM64_SYSROOT $ENV{QUORVEL_ARM64_SYSROOT})
endif()
set(CMAKE_FIND_ROOT_PATH ${QUORVEL_ARM64_SYSROOT} /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The codecs' own dependencies (zlib) are found at link time where Debian puts them.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${QUORVEL_ARM64_SYSROOT}/lib/aarch64-linux-gnu:${QUORVEL_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVEL_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${QUORVEL_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUORVEL_ARM64_SYSROOT})

# Test binaries (and GoogleTest's discovery) run through qemu; its -L prefix finds the C library
# and the sysroot's shared libraries at the paths an ARM64 Debian has them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${QUORVEL_ARM64_SYSROOT})
