# Warnings apply to our own code only; with VANTREL_WERROR they stop the build. GCC 12 at
# -O3 (Release) reports false overlaps and overflows in inlined std::string code, which
# stay warnings there.
add_library(vantrel_warnings INTERFACE)
target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra $<$<BOOL:${VANTREL_WERROR}>:-Werror>
  "$<$<AND:$<BOOL:${VANTREL_WERROR}>,$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU>>:-Wno-error=restrict;-Wno-error=stringop-overflow;-Wno-error=array-bounds>")

set(VANTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# The inspector's version block comes from the one number the top CMakeLists sets.
string(REPLACE "." ";" inspector_version_parts "${INSPECTOR_VERSION}")
list(GET inspector_version_parts 0 INSPECTOR_VERSION_MAJOR)
list(GET inspector_version_parts 1 INSPECTOR_VERSION_MINOR)
list(GET inspector_version_parts 2 INSPECTOR_VERSION_PATCH)
list(GET inspector_version_parts 3 INSPECTOR_VERSION_TWEAK)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ProgramVersion.h.in
               ${VANTREL_GENERATED_DIR}/platform/ProgramVersion.h @ONLY)

# vt_library(<target> <folder> [LIBS ...]): one library from the sources of one folder
# (not its subfolders and never its main.cpp). A folder without sources yet gives an
# interface library, so the layout of every subsystem exists from the start.
function(vt_library target folder)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${VANTREL_GENERATED_DIR})
    target_link_libraries(${target} PUBLIC ${A_LIBS} PRIVATE vantrel_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src ${VANTREL_GENERATED_DIR})
    target_link_libraries(${target} INTERFACE ${A_LIBS})
  endif()
endfunction()

# vt_program(<target> <main.cpp> <output folder> LIBS ...)
function(vt_program target main outdir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${target} ${main})
  target_link_libraries(${target} PRIVATE ${A_LIBS} vantrel_warnings)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${outdir})
endfunction()

# vt_test(<target> <folder> [GUI] LIBS ...): one GoogleTest executable from a test folder.
function(vt_test target folder)
  cmake_parse_arguments(A "GUI" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # Every test program's list of names is checked for names shown as raw bytes.
  set_property(GLOBAL APPEND PROPERTY VT_TEST_PROGRAMS ${target})
  target_link_libraries(${target} PRIVATE ${A_LIBS} test_support GTest::gtest GTest::gmock vantrel_warnings)
  # GCC 12 reports false out-of-bounds copies in the byte vectors the golden tests build.
  target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow
    -Wno-error=stringop-overread)
  target_compile_definitions(${target} PRIVATE
    VANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VANTREL_PROGRAM_DIR="${VANTREL_PROGRAM_DIR}"
    VANTREL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
