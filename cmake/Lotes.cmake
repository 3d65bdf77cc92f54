# Compiles a library's .cpp files in batches: each batch is one translation unit that
# includes a few of its sources, so that the Qt and standard headers they share are
# parsed and instrumented once per batch instead of once per file. This takes about a
# third off a full build. CMake's own UNITY_BUILD names the sources by absolute path,
# which makes every batch a ccache miss in a clone under another folder; these batch
# files name them by their path under an include folder (src/, tests/), as the sources'
# own includes name headers.
#
# Files of one namespace often have helpers of the same name in their unnamed
# namespaces (each window its `kErrores`). Two such files never share a batch: one would
# not compile, or would call the other's overload. Each file's names are read from its
# lines that start at the first column, the way the sources declare file-level things.
option(FORRAX_BATCHES "Compile the program's code in batches of several files" ON)
set(FORRAX_BATCH_SIZE 8 CACHE STRING "How many .cpp files one batch compiles")

# The names `path` declares at file level, each as namespace::name, in `out`.
function(_forrax_file_names path out)
  file(STRINGS "${path}" lines REGEX "^[A-Za-z_]")
  set(ns "")
  set(names "")
  foreach(line IN LISTS lines)
    set(name "")
    if(line MATCHES "^namespace ([A-Za-z0-9_:]+) *{")
      set(ns "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^namespace")
    elseif(line MATCHES "^using namespace")
    elseif(line MATCHES "^using ([A-Za-z0-9_:]*::)?([A-Za-z_][A-Za-z0-9_]*)")
      set(name "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^(struct|class|union|enum class|enum) ([A-Za-z_][A-Za-z0-9_:]*)")
      set(name "${CMAKE_MATCH_2}")
    elseif(line MATCHES "([A-Za-z_:][A-Za-z0-9_:]*) *[({=]")
      set(name "${CMAKE_MATCH_1}")
    elseif(line MATCHES "([A-Za-z_:][A-Za-z0-9_:]*) *\\[")
      set(name "${CMAKE_MATCH_1}")
    endif()
    # A member defined out of its class belongs to the class, not to the file.
    if(name AND NOT name MATCHES "::")
      list(APPEND names "${ns}::${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# `base` is the folder on the target's include path that the batch files name the
# sources from.
function(forrax_batches target base)
  if(NOT FORRAX_BATCHES)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(batches 0)
  set(open "")
  set(batched "")
  foreach(source IN LISTS sources)
    get_source_file_property(alone "${source}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT source MATCHES "\\.cpp$" OR alone)
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
    file(RELATIVE_PATH name "${base}" "${path}")
    # Outside `base`, or listed twice (CMake compiles a source once however often it is
    # listed).
    if(name MATCHES "^\\.\\./" OR path IN_LIST batched)
      continue()
    endif()
    _forrax_file_names("${path}" names)
    # The first batch still open that declares none of these names, else a new one.
    set(chosen "")
    foreach(b IN LISTS open)
      set(free TRUE)
      foreach(n IN LISTS names)
        if(n IN_LIST names_${b})
          set(free FALSE)
          break()
        endif()
      endforeach()
      if(free)
        set(chosen ${b})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      set(chosen ${batches})
      math(EXPR batches "${batches} + 1")
      list(APPEND open ${chosen})
      set(names_${chosen} "")
      set(content_${chosen} "")
      set(count_${chosen} 0)
    endif()
    list(APPEND names_${chosen} ${names})
    string(APPEND content_${chosen} "#include \"${name}\"\n")
    math(EXPR count_${chosen} "${count_${chosen}} + 1")
    if(count_${chosen} EQUAL FORRAX_BATCH_SIZE)
      list(REMOVE_ITEM open ${chosen})
    endif()
    list(APPEND batched "${path}")
  endforeach()
  if(batches EQUAL 0)
    return()
  endif()
  math(EXPR last "${batches} - 1")
  foreach(b RANGE ${last})
    set(file "${CMAKE_CURRENT_BINARY_DIR}/lotes/${target}_${b}.cpp")
    # Rewritten only when its list changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content_${b}}")
    target_sources(${target} PRIVATE "${file}")
    set_source_files_properties("${file}" PROPERTIES SKIP_AUTOMOC ON)
  endforeach()
  # Still listed, for IDEs and for the include check, but compiled through their batch.
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON SKIP_AUTOMOC ON)
  # The batches follow the names the sources declare: an edit that adds one may part two
  # files, so any edit sorts them again (about a second) before the build.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${batched})
endfunction()
