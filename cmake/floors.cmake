# floor(NAME [ON floors and public libraries...] [USES private libraries...] [EXCEPT regex])
#
# One library for src/NAME. Its include path is a folder that holds only a link to src/NAME, so a floor sees
# itself and the floors it stands ON, and an include of a higher floor does not compile.
function(floor name)
  cmake_parse_arguments(FLOOR "" "EXCEPT" "ON;USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(FLOOR_EXCEPT)
    list(FILTER sources EXCLUDE REGEX ${FLOOR_EXCEPT})
  endif()

  set(view ${PROJECT_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${view}/${name} SYMBOLIC)

  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/floors/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${view})
  target_link_libraries(${name} PUBLIC ${FLOOR_ON} PRIVATE ${FLOOR_USES})
  set_property(GLOBAL APPEND PROPERTY FLOORS ${name})
endfunction()

# Components register themselves and are named only by templates, so the linker must not drop them.
function(keep_components executable)
  get_property(floors GLOBAL PROPERTY FLOORS)
  list(JOIN floors "," floors)
  set_property(TARGET ${executable} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${floors}")
endfunction()
