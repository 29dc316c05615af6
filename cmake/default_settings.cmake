# The default settings travel inside the programs, which then start from any folder.
set(HOLLOWMERE_SETTINGS ${PROJECT_SOURCE_DIR}/config/development.json CACHE FILEPATH "The default settings")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOLLOWMERE_SETTINGS})
file(READ ${HOLLOWMERE_SETTINGS} settings)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/default_settings.h @ONLY
  CONTENT "inline constexpr char kDefaultSettings[] = R\"json(@settings@)json\";\n")
target_include_directories(framework PRIVATE ${PROJECT_BINARY_DIR}/generated)
