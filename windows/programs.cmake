# What makes a Windows program of the game: the WinMain entry point, the GUI
# subsystem, and the resources compiled in by windres (the "MAINICON" icon
# and the manifest asking for the invoker's execution level).
#
# The icon is drawn by the data generator; a cross build takes it from a
# native build (VESK_WINDOWS_ICON), where the generator can run.
enable_language(RC)
set(VESK_WINDOWS_ICON "${CMAKE_BINARY_DIR}/icon/vesk_mirel.ico" CACHE FILEPATH
    "The programs' 32 x 32, 256-colour icon")

function(vesk_windows_program program)
  get_filename_component(icon_dir "${VESK_WINDOWS_ICON}" DIRECTORY)
  get_filename_component(icon_name "${VESK_WINDOWS_ICON}" NAME)
  if(NOT icon_name STREQUAL "vesk_mirel.ico")
    message(FATAL_ERROR "VESK_WINDOWS_ICON must name a file vesk_mirel.ico")
  endif()
  target_sources(${program} PRIVATE
    ${PROJECT_SOURCE_DIR}/game/winmain.cpp
    ${PROJECT_SOURCE_DIR}/windows/vesk_mirel.rc)
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  # CommandLineToArgvW splits the command line.
  target_link_libraries(${program} PRIVATE shell32)
  # windres looks for the files the .rc names in its include folders.
  target_include_directories(${program} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/windows>
    $<$<COMPILE_LANGUAGE:RC>:${icon_dir}>)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/windows/vesk_mirel.rc PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/windows/vesk_mirel.manifest;${VESK_WINDOWS_ICON}")
endfunction()
