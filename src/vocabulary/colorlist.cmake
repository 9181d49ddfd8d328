# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# VARNEL_BAND_PICTURES: the band pictures' names in master order, for the resource list. They are
# read from the colour list that colors.h expands; a line the pattern misses stops the configure
# step rather than leaving a colour without its picture.
set(color_list ${CMAKE_CURRENT_LIST_DIR}/colorlist.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${color_list})
file(STRINGS ${color_list} color_lines ENCODING UTF-8 REGEX "^VARNEL_COLOR")
set(band_pictures)
foreach(line IN LISTS color_lines)
    if(NOT line MATCHES "^VARNEL_COLOR\\([A-Za-z]+, *u8\"[^\"]+\", *([a-z]+), *0x[0-9a-f]+\\)$")
        message(FATAL_ERROR "${color_list}: not a colour line of the expected form: ${line}")
    endif()
    list(APPEND band_pictures ${CMAKE_MATCH_1})
endforeach()
set(VARNEL_BAND_PICTURES ${band_pictures})
