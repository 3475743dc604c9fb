# Creates saves/ and an empty saves/saves.dat when they are missing; never
# touches existing saved games.
file(MAKE_DIRECTORY ${SAVES})
if(NOT EXISTS ${SAVES}/saves.dat)
  file(TOUCH ${SAVES}/saves.dat)
endif()
