# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the 64-bit nominal DLL as other programs bind it: it exports GetResistNominal alone,
# undecorated, and imports none of the compiler's runtime DLLs, which those programs' machines
# need not have.
# cmake -DOBJDUMP=<objdump> -DLIBRARY=<path> -P nominal_dll.cmake
# (objdump's own words, which the checks read, in English whatever the caller's locale.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${OBJDUMP} -p ${LIBRARY}
                OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
    message(FATAL_ERROR "${LIBRARY} is no 64-bit PE file")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)" table "${headers}")
string(REGEX MATCHALL "\\] [^\n]+" exports "${CMAKE_MATCH_1}")
if(NOT exports STREQUAL "] GetResistNominal")
    message(FATAL_ERROR "expected GetResistNominal alone, undecorated; exports: ${exports}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
message(STATUS "exports: GetResistNominal; imports: ${imports}")
if(imports MATCHES "libgcc|libstdc\\+\\+|libwinpthread")
    message(FATAL_ERROR "the library depends on the compiler's runtime DLLs")
endif()
