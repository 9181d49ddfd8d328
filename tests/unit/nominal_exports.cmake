# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the nominal library exports GetResistNominal and nothing else of its own.
# cmake -DNM=<nm> -DLIBRARY=<path> -P nominal_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    # "<address> <type> <name>"; the version node that a version script adds is no symbol of ours.
    if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "A")
        list(APPEND names "${CMAKE_MATCH_2}")
    endif()
endforeach()
if(NOT names STREQUAL "GetResistNominal")
    message(FATAL_ERROR "expected GetResistNominal alone, the library exports: ${names}")
endif()
message(STATUS "exports: ${names}")
