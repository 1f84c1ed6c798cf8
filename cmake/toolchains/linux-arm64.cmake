# Linux on 64-bit ARM: a Raspberry Pi 3 or newer with a 64-bit system.
set(tovek_triplet aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOVEK_DEB_ARCH arm64)
set(tovek_qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
