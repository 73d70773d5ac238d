cmake_minimum_required(VERSION 3.25)
# Copies the shipped data folder to the program folder. Files that the program
# itself writes (the progress file and the nickname file) and the catalogue,
# to which lexmoor-lesson adds the lessons it makes, are copied only when the
# program folder has none yet, so a rebuild never undoes a run's progress or
# drops a parent's lesson from the list.
set(PROGRAM_WRITES "1/start.xml" "name.xml" "1/part.xml")

file(GLOB_RECURSE shipped RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(rel IN LISTS shipped)
  set(target ${DEST}/${rel})
  if(rel IN_LIST PROGRAM_WRITES AND EXISTS ${target})
    continue()
  endif()
  get_filename_component(dir ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SOURCE}/${rel} ${target} ONLY_IF_DIFFERENT)
endforeach()
