# Writes the small pack the window tests start from: the shipped pack's first
# three lessons with their pictures (each with its variants) and sounds, its
# fixed pictures and its progress file. The tests copy it for every case, so it stays a few dozen
# files however large the shipped library grows; what they test is the
# program's handling of a pack, not the library's content.
# Usage: cmake -DSOURCE=<data folder> -DWORDS=<words.tsv> -DDEST=<data folder> -P fixture-pack.cmake
cmake_minimum_required(VERSION 3.25)
set(lessons 1 2 3)

file(MAKE_DIRECTORY ${DEST}/1/pic ${DEST}/1/mp3)
file(COPY ${SOURCE}/img DESTINATION ${DEST})
file(COPY ${SOURCE}/1/start.xml DESTINATION ${DEST}/1)
foreach(lesson IN LISTS lessons)
  file(COPY ${SOURCE}/1/${lesson}.xml DESTINATION ${DEST}/1)
endforeach()

# The catalogue up to the fourth entry, closed again. The titles' GB2312 bytes
# pass through as they are; file(READ) drops the carriage returns, which are
# put back.
file(READ ${SOURCE}/1/part.xml catalogue)
string(FIND "${catalogue}" "<xmling>data\\1\\4.xml</xmling>" fourth)
if(fourth GREATER -1)
  string(SUBSTRING "${catalogue}" 0 ${fourth} head)
  string(FIND "${head}" "<ke>" entryStart REVERSE)
  string(SUBSTRING "${catalogue}" 0 ${entryStart} head)
  string(REGEX REPLACE "[ \t]+$" "" head "${head}")
  set(catalogue "${head}</kecheng>\n")
endif()
string(REPLACE "\n" "\r\n" catalogue "${catalogue}")
file(WRITE ${DEST}/1/part.xml.new "${catalogue}")
file(COPY_FILE ${DEST}/1/part.xml.new ${DEST}/1/part.xml ONLY_IF_DIFFERENT)
file(REMOVE ${DEST}/1/part.xml.new)

file(STRINGS ${WORDS} lines REGEX "^[0-9]+\t")
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 lesson)
  list(GET fields 2 stem)
  list(GET fields 4 format)
  if(lesson IN_LIST lessons)
    # The picture with the sharper variants beside it (stem@2x, stem@3x).
    file(GLOB pictures ${SOURCE}/1/pic/${stem}.${format} ${SOURCE}/1/pic/${stem}@?x.${format})
    file(COPY ${pictures} DESTINATION ${DEST}/1/pic)
    file(COPY ${SOURCE}/1/mp3/${stem}.mp3 DESTINATION ${DEST}/1/mp3)
  endif()
endforeach()
