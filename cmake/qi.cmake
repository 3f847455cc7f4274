# Build conventions shared by every folder.
#
# A folder with code has a CMakeLists.txt that calls qi_module(). Every *.cpp of
# the folder except *_test.cpp goes into the static library qi_<path>, where
# <path> is the folder below the project root with "/" as "_" (platform/json ->
# qi_platform_json). Every *_test.cpp goes into the test binary qi_<path>_test,
# linked with the library, GoogleTest and gmock, and registered with CTest.
#
#   qi_module(DEPS qi_platform_json ...        # libraries this one uses
#             LIBS CURL::libcurl ...           # outside libraries
#             TEST_DEPS ...                    # extra libraries for the tests only
#             TEST_MAIN qi_tests_e2e           # the library whose main() the test binary
#                                              # runs instead of GoogleTest's own
#             TEST_PROPERTIES TIMEOUT 60 ...)  # properties of each of its tests
#   qi_module(TESTS_OF qi_client ...)         # the folder's sources belong to
#                                             # that library (its parent folder
#                                             # gathers them); only its tests
#                                             # are built here

# Warnings are errors only when QI_WERROR is on (the project's scripts and CI):
# a plain build with another compiler version still builds.
function(qi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 reports overlapping copies inside std::string's own insert
  # and replace (a known false positive of that release, GCC bug 105329 and
  # its kin): plain code such as "\n" + text trips it. Off for GCC 12 only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(qi_target_name out dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" name "${rel}")
  string(REPLACE "-" "_" name "${name}")
  set(${out} "qi_${name}" PARENT_SCOPE)
endfunction()

function(qi_module)
  cmake_parse_arguments(M "NO_TESTS" "TESTS_OF;TEST_MAIN" "DEPS;LIBS;TEST_DEPS;TEST_PROPERTIES;EXTRA_SOURCES" ${ARGN})
  qi_target_name(lib ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources)
  set(test_sources)
  foreach(src ${all_sources})
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  list(APPEND lib_sources ${M_EXTRA_SOURCES})
  if(M_TESTS_OF)
    # The tests of a folder whose sources another library builds.
    set(lib_sources)
    add_library(${lib} INTERFACE)
    target_link_libraries(${lib} INTERFACE ${M_TESTS_OF})
  elseif(lib_sources)
    add_library(${lib} STATIC ${lib_sources})
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${lib} PUBLIC ${M_DEPS} ${M_LIBS})
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${lib} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
  if(lib_sources)
    qi_warnings(${lib})
  endif()
  if(QI_TESTS AND test_sources AND NOT M_NO_TESTS)
    add_executable(${lib}_test ${test_sources})
    qi_warnings(${lib}_test)
    if(NOT M_TEST_MAIN)
      set(M_TEST_MAIN GTest::gtest_main)
    endif()
    target_link_libraries(${lib}_test PRIVATE ${lib} ${M_TEST_DEPS} GTest::gtest GTest::gmock ${M_TEST_MAIN})
    if(M_TEST_PROPERTIES)
      gtest_discover_tests(${lib}_test DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES ${M_TEST_PROPERTIES})
    else()
      gtest_discover_tests(${lib}_test DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
  endif()
endfunction()

# Adds dir and every folder below it that has a CMakeLists.txt, so a new folder
# needs no edit anywhere else. Such a CMakeLists.txt must not add_subdirectory.
function(qi_add_tree dir)
  if(EXISTS ${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      qi_add_tree(${child})
    endif()
  endforeach()
endfunction()
