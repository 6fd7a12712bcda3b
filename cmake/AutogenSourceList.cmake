# With globbed sources, a header added later is not seen by AUTOMOC until its inputs change.
# Writing the source list to a file (only when it changes) and making autogen depend on it
# reruns moc whenever files are added or removed.
function(fdx_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  string(REPLACE ";" "\n" listing "${sources}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  file(CONFIGURE OUTPUT ${stamp} CONTENT "${listing}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${stamp})
endfunction()
