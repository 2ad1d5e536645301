# Fails when a source file includes a header of a higher layer.
# Usage: cmake -DROOT=<source tree> -P CheckLayers.cmake
# Layers, bottom to top. The window folders form a chain, each on its own rank: a folder uses
# those below it (pickers, shared helpers) and opens a window of one above through the table of
# openings (forms/Aperture.h). certificates/ uses no other window folder and none uses it: it
# stands above the chain, so that none includes it.
set(ranks
    "platform/shell=0" "platform/dao=1" "platform/ui=2" "platform/print=3"
    "app=4" "QS_Func=5" "forms=6" "documents=7"
    "clients_suppliers=8" "catalogue=9" "sites=10" "purchases=11" "sales_delivery=12"
    "credit_payments=13" "sales_invoices=14" "estimates=15" "certificates=16"
    "main=17")

function(rank_of path out)
    set(best -1)
    set(bestlen 0)
    foreach(entry IN LISTS ranks)
        string(REPLACE "=" ";" kv "${entry}")
        list(GET kv 0 folder)
        list(GET kv 1 r)
        string(LENGTH "${folder}" len)
        if(path MATCHES "^${folder}/" AND len GREATER bestlen)
            set(best ${r})
            set(bestlen ${len})
        endif()
    endforeach()
    set(${out} ${best} PARENT_SCOPE)
endfunction()

if(NOT ROOT)
    message(FATAL_ERROR "ROOT not set")
endif()
set(folders)
foreach(entry IN LISTS ranks)
    string(REPLACE "=" ";" kv "${entry}")
    list(GET kv 0 folder)
    list(APPEND folders "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.inc")
endforeach()
file(GLOB files ${folders})
set(bad 0)
foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    rank_of("${rel}" own)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
        if(NOT inc MATCHES "/")
            continue()  # a header of the same folder
        endif()
        rank_of("${inc}" theirs)
        if(theirs GREATER own)
            message(SEND_ERROR "${rel} includes ${inc}, which lies in a higher layer")
            math(EXPR bad "${bad} + 1")
        endif()
    endforeach()
endforeach()
if(bad GREATER 0)
    message(FATAL_ERROR "${bad} upward include(s)")
endif()
list(LENGTH files n)
message(STATUS "Layers: ${n} files checked, no upward include")
