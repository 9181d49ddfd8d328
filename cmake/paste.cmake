# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings are pasted into window descriptions (XML), the AppStream file (XML), C++ string
# literals and the shell file the end-to-end scripts source. Each value is escaped for the text it lands in, so a setting holding "&", "<", a
# quote or a backslash neither breaks the build nor changes what is shown.

# varnel_escape_xml(<out var> <text>): text for an XML element or attribute value.
function(varnel_escape_xml out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    string(REPLACE "'" "&apos;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# varnel_escape_cxx(<out var> <text>): text between the quotes of a C++ string literal.
function(varnel_escape_cxx out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# varnel_escape_sh(<out var> <text>): text between the single quotes of a shell word, where
# everything is literal but the single quote itself, which closes the word, adds an escaped
# quote and opens the word again.
function(varnel_escape_sh out text)
    string(REPLACE "'" "'\\''" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# varnel_configure(<input> <output> XML|CXX|SH): configure_file(@ONLY) with each @NAME@ of the
# input filled with the value of NAME escaped for that kind of text. The escaped values
# live in this function's scope only.
function(varnel_configure input output kind)
    if(NOT kind MATCHES "^(XML|CXX|SH)$")
        message(FATAL_ERROR "varnel_configure: XML, CXX or SH, not '${kind}'")
    endif()
    string(TOLOWER "${kind}" kind)
    file(READ "${input}" template)
    string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*@" references "${template}")
    list(REMOVE_DUPLICATES references)
    foreach(reference IN LISTS references)
        string(REGEX REPLACE "^@(.*)@$" "\\1" name "${reference}")
        if(DEFINED ${name})
            cmake_language(CALL varnel_escape_${kind} escaped "${${name}}")
            set(${name} "${escaped}")
        endif()
    endforeach()
    configure_file("${input}" "${output}" @ONLY)
endfunction()
