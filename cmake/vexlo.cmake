# vexlo_library(name DIR dir DEPS deps...): a static library of every .cpp in dir (not recursive),
# with moc, uic (window templates from resources/templates) and rcc. An empty folder gives an
# interface library, so that later folders can link to it before it has code.
function(vexlo_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE;EXTRA" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ex}$")
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
    if(sources)
        add_library(${name} STATIC ${sources} ${headers} ${ARG_EXTRA})
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
                              AUTOUIC_SEARCH_PATHS ${VEXLO_TEMPLATES})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# vexlo_tests(name DIR dir DEPS deps...): one test program of every *_test.cpp in dir, each case
# registered with ctest.
function(vexlo_tests name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
                          AUTOUIC_SEARCH_PATHS ${VEXLO_TEMPLATES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    # The test main puts Qt offscreen, sound on the dummy driver and VEXLO_SOURCE_DIR in place.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST)
endfunction()
