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

# vexlo_tests(name DIR dir DEPS deps... LABEL label [GROUPS label=filter...]): one test program of
# every *_test.cpp in dir, each case registered with ctest under a label, so that one kind can be
# run alone (ctest -L / -LE). A group gives the cases its gtest filter matches a label of their own;
# every other case has LABEL.
function(vexlo_tests name)
    cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS;GROUPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
                          AUTOUIC_SEARCH_PATHS ${VEXLO_TEMPLATES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    # The test main puts Qt offscreen, sound on the dummy driver and VEXLO_SOURCE_DIR in place.
    set(grouped "")
    foreach(group IN LISTS ARG_GROUPS)
        string(REPLACE "=" ";" parts ${group})
        list(GET parts 0 label)
        list(GET parts 1 filter)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
                             TEST_FILTER ${filter} PROPERTIES LABELS ${label})
        string(APPEND grouped ":${filter}")
    endforeach()
    if(grouped)
        string(SUBSTRING "${grouped}" 1 -1 grouped)
        set(rest "*-${grouped}")
    else()
        set(rest "*")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
                         TEST_FILTER ${rest} PROPERTIES LABELS ${ARG_LABEL})
endfunction()
