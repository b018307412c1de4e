# vcpkg's 64-bit MinGW-w64 triplet with shared libraries, as the full Windows build uses it, and
# spdlog built for wide file names: the log lies in the user's profile, whose folder name may be
# in any script.
set(VCPKG_TARGET_ARCHITECTURE x64)
set(VCPKG_CRT_LINKAGE dynamic)
set(VCPKG_LIBRARY_LINKAGE dynamic)
set(VCPKG_ENV_PASSTHROUGH PATH)
set(VCPKG_CMAKE_SYSTEM_NAME MinGW)
set(VCPKG_POLICY_DLLS_WITHOUT_LIBS enabled)
if(PORT STREQUAL "spdlog")
    set(SPDLOG_WCHAR_FILENAMES ON)
endif()
