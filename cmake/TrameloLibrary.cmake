# tramelo_library(<name> [WINDOWS] [FOLDER <folder>] USES <library>... SOURCES <file>...
#                 [GENERATED <header>...])
#
# The library of one folder of src/, or of the windows of a folder whose other half is Qt-free.
# SOURCES are its sources and headers, in the folder of the calling CMakeLists.txt (a subfolder
# may stand before a name: "qt/QtUi.h"). USES names every library whose headers its files
# include, directly or through the headers they include, and no more; each must be defined
# before it. The folders are added lowest first, so a library can use only those below it.
#
# Its headers are reached as "<folder>/<header>" (the folder under src/, or FOLDER) through an
# include folder of its own (the target's TRAMELO_INCLUDE_ROOT), which holds only them, as links
# to the sources: a file reaches the headers of the libraries its library names and no others,
# and an include of a folder its library does not name fails to build. GENERATED headers are
# written into that folder by a rule of the caller's.
# A WINDOWS library links Qt Widgets and has its moc run; any other links no Qt and uses no
# windows library. Libraries the USES name that are not ours (Qt6::PrintSupport) are linked
# as they are.
function(tramelo_library name)
  cmake_parse_arguments(L "WINDOWS" "FOLDER" "USES;SOURCES;GENERATED" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tramelo_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  set(folder ${L_FOLDER})
  if(NOT folder)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()

  add_library(${name} STATIC ${L_SOURCES})
  set(ours "")
  foreach(used IN LISTS L_USES)
    if(NOT TARGET ${used})
      message(FATAL_ERROR "${name} uses ${used}, which is no library below it: a library uses only the folders "
                          "added before its own (CMakeLists.txt)")
    endif()
    get_target_property(used_windows ${used} TRAMELO_WINDOWS)
    get_target_property(used_ours ${used} TRAMELO_LIBRARY)
    if(NOT L_WINDOWS AND (used_windows OR NOT used_ours))
      message(FATAL_ERROR "${name} is Qt-free and cannot use ${used}")
    endif()
    if(used_ours)
      list(APPEND ours ${used})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${L_USES})

  # The include folder: a link to each header; a link to a header taken out of the list goes.
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(links "")
  foreach(source IN LISTS L_SOURCES)
    if(source MATCHES "\\.h$")
      get_filename_component(dir ${root}/${folder}/${source} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${root}/${folder}/${source} SYMBOLIC)
      list(APPEND links ${root}/${folder}/${source})
    endif()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(file IN LISTS present)
    if(IS_SYMLINK ${file} AND NOT file IN_LIST links)
      file(REMOVE ${file})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${name} PUBLIC ${root})

  if(L_WINDOWS)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  set_target_properties(${name} PROPERTIES TRAMELO_LIBRARY TRUE TRAMELO_WINDOWS "${L_WINDOWS}"
                                           TRAMELO_INCLUDE_ROOT ${root})

  # For the map of the libraries (tests/LibraryUses.sh checks it against the includes and
  # docs/ARCHITECTURE.md): name, folder, half, the libraries of ours it uses, its sources.
  if(L_WINDOWS)
    set(half windows)
  else()
    set(half core)
  endif()
  set(sources "")
  foreach(source IN LISTS L_SOURCES)
    if(NOT IS_ABSOLUTE ${source})  # not one the build writes
      list(APPEND sources ${folder}/${source})
    endif()
  endforeach()
  list(TRANSFORM L_GENERATED PREPEND ${folder}/ OUTPUT_VARIABLE generated)
  list(APPEND sources ${generated})
  list(JOIN ours " " ours)
  list(JOIN sources " " sources)
  set_property(GLOBAL APPEND PROPERTY TRAMELO_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TRAMELO_LIBRARY_${name} "${name}|${folder}|${half}|${ours}|${sources}")
endfunction()

# Writes the map of the libraries defined so far, one line each, lowest first.
function(tramelo_write_library_map file)
  get_property(libraries GLOBAL PROPERTY TRAMELO_LIBRARIES)
  set(text "")
  foreach(library IN LISTS libraries)
    get_property(line GLOBAL PROPERTY TRAMELO_LIBRARY_${library})
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file}.tmp "${text}")
  file(COPY_FILE ${file}.tmp ${file} ONLY_IF_DIFFERENT)
endfunction()
