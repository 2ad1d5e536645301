# Helpers shared by every folder's CMakeLists.txt.

set(ZELMOR_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)

# One precompiled header for the whole build: a .gch of the Qt headers is several
# hundred megabytes, so every target reuses the one built for zl_pch. Without it the same header
# is included as text in every file: slower per file, but ccache can then share the objects
# between several checkouts of the sources.
option(ZELMOR_PCH "Precompile the common header" ON)
if(ZELMOR_PCH)
    add_library(zl_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(zl_pch PUBLIC ${ZELMOR_QT_LIBS})
    target_precompile_headers(zl_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
else()
    # The test library's definitions would name each checkout's folders; no test reads them.
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()

# moc's collected output is a file per target, empty in every target without Q_OBJECT; loading
# the precompiled header for it costs seconds each time, so it includes what it needs itself.
function(zelmor_skip_pch_for_moc name)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(zelmor_use_pch name)
    zelmor_skip_pch_for_moc(${name})
    if(ZELMOR_PCH)
        target_precompile_headers(${name} REUSE_FROM zl_pch)
    else()
        target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    endif()
endfunction()

# Test code is compiled without optimisation or debug information: it is half the build and
# runs for seconds, so compile time is what counts. It needs its own precompiled header, since
# a header built at another optimisation level is refused.
set(ZELMOR_TEST_FLAGS -O0 -g0)
if(ZELMOR_TESTS AND ZELMOR_PCH)
    add_library(zl_pch_test STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(zl_pch_test PUBLIC ${ZELMOR_QT_LIBS})
    target_compile_options(zl_pch_test PRIVATE ${ZELMOR_TEST_FLAGS})
    target_precompile_headers(zl_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
endif()

function(zelmor_use_test_pch name)
    zelmor_skip_pch_for_moc(${name})
    target_compile_options(${name} PRIVATE ${ZELMOR_TEST_FLAGS})
    if(ZELMOR_PCH)
        target_precompile_headers(${name} REUSE_FROM zl_pch_test)
    else()
        target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    endif()
endfunction()

# A platform library: every .cpp/.h of the folder, linked to the libraries named after it.
function(zelmor_platform_library name)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ZELMOR_QT_LIBS} ${ARGN})
    zelmor_use_pch(${name})
endfunction()

# A library of the program itself: every .cpp/.h of the folder, linked to the libraries named
# after it, which must all lie below it (platform, app, QS_Func, forms, documents, window folders,
# main).
function(zelmor_layer_library name)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    list(APPEND srcs ${hdrs})
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} ${ZELMOR_QT_LIBS})
    zelmor_use_pch(${name})
endfunction()

# A window folder (clients_suppliers, catalogue, sites, ...): it stands on forms, and is linked to
# the document editor and the window folders below it in the chain that it uses (pickers, shared
# helpers), named after it. A window it opens in a folder above goes through the table of openings
# (forms/Aperture.h), so no library needs one above it.
function(zelmor_window_library name)
    zelmor_layer_library(${name} zl_forms ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ZELMOR_WINDOW_LIBS ${name})
endfunction()

# One test executable per folder: every .cpp of the folder, run headless by CTest.
# zelmor_test(name [SHARDS n] libraries...): with SHARDS, CTest runs the program as n entries
# (name_1of<n> ...), each running every n-th test (GoogleTest's own sharding), so that a long
# program that mostly waits on a server's answers shares the cores with the rest of the suite
# instead of finishing last; every test still runs once per suite, new test files included.
function(zelmor_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ZT "" "SHARDS" "")
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE zl_testsupport ${ZT_UNPARSED_ARGUMENTS})
    zelmor_use_test_pch(${name})
    # Tests copy the template database the build makes.
    add_dependencies(${name} zelmor_database)
    set(env "QT_QPA_PLATFORM=offscreen;ZELMOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZELMOR_BUILD_DIR=${PROJECT_BINARY_DIR}")
    if(NOT ZT_SHARDS OR ZT_SHARDS LESS 2)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
        return()
    endif()
    math(EXPR last "${ZT_SHARDS} - 1")
    foreach(i RANGE ${last})
        math(EXPR n "${i} + 1")
        add_test(NAME ${name}_${n}of${ZT_SHARDS} COMMAND ${name})
        # The long entries start first: on a clean clone CTest has no timings of its own yet.
        set_tests_properties(${name}_${n}of${ZT_SHARDS} PROPERTIES
            ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ZT_SHARDS};GTEST_SHARD_INDEX=${i}"
            TIMEOUT 600 COST 1000)
    endforeach()
endfunction()
