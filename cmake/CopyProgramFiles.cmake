# Copies the program's auxiliary files (resources/program, resources/help) into the build's
# program folder. Placeholder files named .keep only keep empty folders in the repository.
file(GLOB_RECURSE files RELATIVE ${SRC}/program ${SRC}/program/*)
foreach(f IN LISTS files)
    get_filename_component(name ${f} NAME)
    get_filename_component(dir ${DEST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    if(NOT name STREQUAL ".keep")
        file(COPY ${SRC}/program/${f} DESTINATION ${dir} USE_SOURCE_PERMISSIONS)
    endif()
endforeach()
if(EXISTS ${SRC}/help)
    file(COPY ${SRC}/help/ DESTINATION ${DEST}/help)
endif()
