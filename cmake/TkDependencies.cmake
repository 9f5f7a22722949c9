# Third-party libraries, all from Debian packages.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest CONFIG QUIET)
if(NOT GTest_FOUND)
  find_package(GTest REQUIRED)
endif()
find_package(benchmark QUIET)
find_package(ZLIB REQUIRED)

# Packages that later areas link; each is optional here so that the tree
# configures while an area is not yet built.
pkg_check_modules(JSONCPP IMPORTED_TARGET jsoncpp)
pkg_check_modules(CURL IMPORTED_TARGET libcurl)
pkg_check_modules(PUGIXML IMPORTED_TARGET pugixml)
pkg_check_modules(MINIZIP IMPORTED_TARGET minizip)
pkg_check_modules(SODIUM IMPORTED_TARGET libsodium)
# MD5 of the payment signature (Classes/util/MD5).
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
# Tests only: the loopback HTTP server.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
