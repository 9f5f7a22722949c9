# cmake -DDIR=<folder> -DOUT=<archive> -P ZipFolder.cmake: zips the files of
# a folder as entries at the archive's root.
file(GLOB names RELATIVE ${DIR} ${DIR}/*.plist)
list(SORT names)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- ${names}
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zipping ${DIR} failed")
endif()
