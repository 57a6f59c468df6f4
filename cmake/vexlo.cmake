# vexlo_headers(target scope headers...): the target's own include folder, build/include/<target>,
# holds a link to each given header under its path from the tree root. "platform/ini.h" is then
# found only by the targets that link the library owning it, so an include across the layers that
# no link allows fails to compile.
function(vexlo_headers target scope)
    set(dir ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${dir})
    foreach(header IN LISTS ARGN)
        get_filename_component(absolute ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
        get_filename_component(parent ${dir}/${relative} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${absolute} ${dir}/${relative} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${dir})
endfunction()

# vexlo_library(name SOURCES files... [PUBLIC deps...] [PRIVATE deps...]): a static library of the
# listed files (paths from the calling folder) with moc, uic (window templates from
# resources/templates) and rcc; its headers are its include folder. PUBLIC is what its headers
# expose, PRIVATE what only its sources use.
function(vexlo_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
                          AUTOUIC_SEARCH_PATHS ${VEXLO_TEMPLATES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set(headers ${ARG_SOURCES})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    vexlo_headers(${name} PUBLIC ${headers})
endfunction()

# vexlo_tests(name SOURCES files... DEPS deps... LABEL label [HEADERS fixtures...]
#             [GROUPS label=filter...]): one test program of the listed *_test.cpp files and the
# fixtures beside them (HEADERS: fixtures of another folder it shares), each case registered with
# ctest under a label, so that one kind can be run alone (ctest -L / -LE). A group gives the cases
# its gtest filter matches a label of their own; every other case has LABEL.
function(vexlo_tests name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS;HEADERS;GROUPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
                          AUTOUIC_SEARCH_PATHS ${VEXLO_TEMPLATES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY VEXLO_TEST_PROGRAMS ${name})
    set(headers ${ARG_SOURCES})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    vexlo_headers(${name} PRIVATE ${headers} ${ARG_HEADERS})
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
