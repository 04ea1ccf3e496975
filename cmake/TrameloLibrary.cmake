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
                                           TRAMELO_INCLUDE_ROOT ${root} TRAMELO_USES "${L_USES}")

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

# tramelo_program(<name> USES <library>... SOURCES <file>...)
#
# One of the two programs: its `main`, in the folder of the calling CMakeLists.txt, linked with the
# libraries it names. Like a library's, its files include only headers of the libraries it names,
# and it stands in the map of the libraries (tests/LibraryUses.sh).
function(tramelo_program name)
  cmake_parse_arguments(P "" "" "USES;SOURCES" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tramelo_program(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_USES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM P_SOURCES PREPEND ${folder}/ OUTPUT_VARIABLE sources)
  list(JOIN P_USES " " uses)
  list(JOIN sources " " sources)
  set_property(GLOBAL APPEND PROPERTY TRAMELO_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY TRAMELO_PROGRAM_LIBRARIES ${P_USES})
  set_property(GLOBAL PROPERTY TRAMELO_LIBRARY_${name} "${name}|${folder}|program|${uses}|${sources}")
endfunction()

# What a target links and the include folders it is given, as the map writes them: each entry
# once, a static library's $<LINK_ONLY:...> as the library it names.
function(tramelo_target_links target out_links out_includes)
  set(links "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(entries ${target} ${property})
    if(entries)
      foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" entry "${entry}")
        list(APPEND links "${entry}")
      endforeach()
    endif()
  endforeach()
  set(includes "")
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
    get_target_property(entries ${target} ${property})
    if(entries)
      list(APPEND includes ${entries})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  list(REMOVE_DUPLICATES includes)
  # The map's fields are separated by "|" and its lists by blanks.
  list(TRANSFORM links REPLACE "[| ]" "_")
  list(TRANSFORM includes REPLACE "[| ]" "_")
  list(JOIN links " " links)
  list(JOIN includes " " includes)
  set(${out_links} "${links}" PARENT_SCOPE)
  set(${out_includes} "${includes}" PARENT_SCOPE)
endfunction()

# tramelo_link_tested(<target> [PUBLIC] <library>...): links a test program, or a helper of the
# tests, with the libraries it tests and what each of them names (its USES), and with nothing
# else of ours. It tests one library, the first, or the libraries of the two programs; every
# other library it is given is one that a library given before it names, so that it links only
# what its library names. It reaches the headers of those only. A helper (PUBLIC) passes on to
# the programs that link it the libraries it is given, and keeps what they name to itself; one
# given here (a helper made so) brings only libraries that those given before it name. However a
# helper reaches a test program (given here, linked by hand, through another helper), once every
# folder is read the configure refuses one that brings a library the program's does not name.
function(tramelo_link_tested target)
  set(scope PRIVATE)
  set(libraries "")
  set(helpers "")
  set(given "")
  get_property(program_libraries GLOBAL PROPERTY TRAMELO_PROGRAM_LIBRARIES)
  foreach(library IN LISTS ARGN)
    if(library STREQUAL PUBLIC)
      set(scope PUBLIC)
      continue()
    endif()
    get_target_property(brings ${library} TRAMELO_TESTS_GIVE)
    if(brings)
      foreach(brought IN LISTS brings)
        if(NOT brought IN_LIST libraries)
          message(FATAL_ERROR "${target} is given ${library}, which brings ${brought}, which the library it tests does "
                              "not name: a test program links only what its library names")
        endif()
      endforeach()
      list(APPEND helpers ${library})
      continue()
    endif()
    if(libraries AND NOT library IN_LIST libraries AND NOT library IN_LIST program_libraries)
      message(FATAL_ERROR "${target} is given ${library}, which the library it tests does not name: a test program "
                          "links only what its library names")
    endif()
    get_target_property(uses ${library} TRAMELO_USES)
    if(NOT uses)
      set(uses "")
    endif()
    list(APPEND given ${library})
    list(APPEND libraries ${library} ${uses})
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  if(scope STREQUAL PUBLIC)
    list(REMOVE_ITEM libraries ${given})
    target_link_libraries(${target} PUBLIC ${given} ${helpers} PRIVATE ${libraries})
    set_target_properties(${target} PROPERTIES TRAMELO_TESTS_GIVE "${given}")
    return()
  endif()
  target_link_libraries(${target} PRIVATE ${libraries} ${helpers})
  set_target_properties(${target} PROPERTIES TRAMELO_TESTS_NAME "${libraries}")
  set_property(GLOBAL APPEND PROPERTY TRAMELO_TEST_PROGRAMS ${target})
  get_property(deferred GLOBAL PROPERTY TRAMELO_TEST_PROGRAMS_CHECKED SET)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY TRAMELO_TEST_PROGRAMS_CHECKED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tramelo_check_test_programs)
  endif()
endfunction()

# What the targets a test program links pass on to it: the libraries of ours and, through every
# target that is none (a helper, an interface library), what those pass on in turn.
function(tramelo_passed_on program entries out)
  set(found "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${entry})  # linked only: no headers come with it
      continue()
    endif()
    get_target_property(ours ${entry} TRAMELO_LIBRARY)
    if(ours)
      list(APPEND found "${entry}|${entry}")
      continue()
    endif()
    get_target_property(passed ${entry} INTERFACE_LINK_LIBRARIES)
    if(passed)
      tramelo_passed_on(${program} "${passed}" more)
      foreach(brought IN LISTS more)
        string(REGEX REPLACE "^[^|]*\\|" "${entry}|" brought "${brought}")
        list(APPEND found "${brought}")
      endforeach()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(tramelo_check_test_programs)
  get_property(programs GLOBAL PROPERTY TRAMELO_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    get_target_property(names ${program} TRAMELO_TESTS_NAME)
    get_target_property(linked ${program} LINK_LIBRARIES)
    tramelo_passed_on(${program} "${linked}" found)
    foreach(pair IN LISTS found)
      string(REPLACE "|" ";" pair "${pair}")
      list(GET pair 0 through)
      list(GET pair 1 library)
      if(NOT library IN_LIST names)
        message(FATAL_ERROR "${program} is given ${through}, which brings ${library}, which the library it tests does "
                            "not name: a test program links only what its library names")
      endif()
    endforeach()
  endforeach()
endfunction()

# Writes the map of the libraries and programs defined so far, one line each, the libraries
# lowest first, then the programs: name|folder|half|uses|sources|links|include root|include folders,
# the last three as the targets stand once every folder is read.
function(tramelo_write_library_map file)
  get_property(libraries GLOBAL PROPERTY TRAMELO_LIBRARIES)
  get_property(programs GLOBAL PROPERTY TRAMELO_PROGRAMS)
  set(text "")
  foreach(target IN LISTS libraries programs)
    get_property(line GLOBAL PROPERTY TRAMELO_LIBRARY_${target})
    tramelo_target_links(${target} links includes)
    set(root "")
    if(target IN_LIST libraries)
      get_target_property(root ${target} TRAMELO_INCLUDE_ROOT)
    endif()
    string(APPEND text "${line}|${links}|${root}|${includes}\n")
  endforeach()
  file(WRITE ${file}.tmp "${text}")
  file(COPY_FILE ${file}.tmp ${file} ONLY_IF_DIFFERENT)

  # Beside it, in the build folder, Qt's header folders and libraries, every one installed beside
  # its core, whether the build finds it or not: a Qt-free library reaches none of them, by
  # whatever route.
  set(qt "")
  set(libraries "")
  foreach(component Core Gui Widgets PrintSupport DBus OpenGL Network)
    if(TARGET Qt6::${component})
      get_target_property(dirs Qt6::${component} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir IN LISTS dirs)
        string(APPEND qt "headers ${dir}\n")
      endforeach()
      get_target_property(location Qt6::${component} LOCATION)
      if(location)
        get_filename_component(folder ${location} DIRECTORY)
        file(GLOB installed ${location} ${folder}/libQt6*.so.[0-9]*)
        foreach(library IN LISTS installed)
          file(REAL_PATH ${library} library)
          list(APPEND libraries ${library})
        endforeach()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  foreach(library IN LISTS libraries)
    string(APPEND qt "library ${library}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/qt.txt.tmp "${qt}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/qt.txt.tmp ${CMAKE_BINARY_DIR}/qt.txt ONLY_IF_DIFFERENT)
endfunction()
