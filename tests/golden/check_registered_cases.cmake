# cmake -DCASES=<tests/cases> -DREGISTERED=<file, one <program>/<case> a line> -P this
# Fails when the case folders on disk are not exactly the registered ones.
file(GLOB folders LIST_DIRECTORIES true ${CASES}/*/*)
set(on_disk)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder})
    file(RELATIVE_PATH case ${CASES} ${folder})
    list(APPEND on_disk ${case})
  endif()
endforeach()
file(STRINGS ${REGISTERED} registered)

set(unregistered ${on_disk})
list(REMOVE_ITEM unregistered ${registered})
set(vanished ${registered})
list(REMOVE_ITEM vanished ${on_disk})
if(unregistered OR vanished)
  message(FATAL_ERROR "The case folders changed since the tests were configured; build again.\n"
                      "  not registered: ${unregistered}\n  registered but gone: ${vanished}")
endif()
