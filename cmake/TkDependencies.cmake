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
# The loopback HTTP server of the tests and the development game server.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
# The development game server (tools/devserver): standalone asio, header only.
find_path(ASIO_INCLUDE_DIR asio.hpp)
if(ASIO_INCLUDE_DIR AND NOT TARGET tk::asio)
  add_library(tk::asio INTERFACE IMPORTED)
  target_include_directories(tk::asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
  target_compile_definitions(tk::asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
  target_link_libraries(tk::asio INTERFACE Threads::Threads)
endif()
# The Java border (JNI). The library itself needs only jni.h: the JVM that
# loads it hands over the VM. The JDK (openjdk-17-jdk-headless) also brings
# javac and java for the tests of that border. FindJNI does not look where
# Debian puts the JDK unless JAVA_HOME says so; the javac on the path does.
find_package(Java 17 COMPONENTS Development QUIET)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(tk_javac_real "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(tk_java_bin "${tk_javac_real}" DIRECTORY)
  get_filename_component(JAVA_HOME "${tk_java_bin}" DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM QUIET)
if(JNI_FOUND)
  set(TK_HAVE_JNI ON)
  message(STATUS "JNI border: ${JAVA_INCLUDE_PATH}")
else()
  set(TK_HAVE_JNI OFF)
  message(STATUS "JNI border: no jni.h found, the Java entry points are left out")
endif()
