# Helpers that give every target of ours the same standard, warnings and
# include roots. Engine headers are included as "engine/<area>/X.h"; game
# headers relative to Classes/ ("net/SocketClient.h").

function(tk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(tk_apply_sanitizers)
  if(TK_SANITIZE)
    add_compile_options(-fsanitize=${TK_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TK_SANITIZE})
    if(TK_SANITIZE MATCHES "undefined")
      add_compile_options(-fno-sanitize-recover=all)
    endif()
  endif()
  # The fuzzer steers by the coverage of the code under test, so all our
  # code carries its instrumentation; only the fuzz programs link its main.
  if(TK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endfunction()

# tk_engine_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(tk_engine_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${name} PUBLIC cxx_std_17)
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  tk_warnings(${name})
endfunction()

# tk_test(name SOURCES ... [LIBS ...] [LABELS ...])
# One test program; every GoogleTest case in it becomes a CTest test.
function(tk_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(TK_ONLY_THREADED_TESTS AND NOT "threaded" IN_LIST A_LABELS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} tk_test_support GTest::gtest GTest::gmock Threads::Threads)
  tk_warnings(${name})
  set(props TIMEOUT 300)
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  # Listed when ctest runs, not after the build: the list is then taken in
  # the same environment as the tests (ThreadSanitizer programs may need the
  # address layout that `setarch -R` gives).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES ${props}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# tk_test_folder(prefix DIR dir LIBS ...): the *Test.cpp files of a folder make
# one program; files named *ThreadedTest.cpp make a second one labelled
# 'threaded', which CI also runs under ThreadSanitizer.
function(tk_test_folder prefix)
  cmake_parse_arguments(A "" "DIR" "LIBS;LABELS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${A_DIR}/*Test.cpp)
  file(GLOB threaded CONFIGURE_DEPENDS ${A_DIR}/*ThreadedTest.cpp)
  set(plain ${all})
  if(threaded)
    list(REMOVE_ITEM plain ${threaded})
    tk_test(${prefix}_threaded_tests SOURCES ${threaded} LIBS ${A_LIBS} LABELS threaded ${A_LABELS})
  endif()
  if(plain)
    tk_test(${prefix}_tests SOURCES ${plain} LIBS ${A_LIBS} LABELS ${A_LABELS})
  endif()
endfunction()
