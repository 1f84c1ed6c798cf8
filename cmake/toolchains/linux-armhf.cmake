# Linux on 32-bit ARM with hardware floating point (ARMv7 and up: a
# Raspberry Pi 2 or newer with a 32-bit system).
set(tovek_triplet arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TOVEK_DEB_ARCH armhf)
set(tovek_qemu qemu-arm-static)
# A 32-bit time_t ends in 2038 and a 32-bit off_t at 2 GiB; the C library
# gives both at 64 bits when asked.
set(tovek_cxx_flags "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
