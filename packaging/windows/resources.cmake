# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# varnel_windows_resources(<target>): compiles the resource script into the Windows executable:
# the program's icon (its 48 × 48 picture and the doubled one, PNG-compressed), the version
# information in Russian and the manifest.
function(varnel_windows_resources target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
    set(pictures ${VARNEL_PICTURES_SOURCE_DIR}/varnel.png ${VARNEL_PICTURES_SOURCE_DIR}/varnel@2x.png)
    set(VARNEL_ICON ${dir}/varnel.ico)
    set(VARNEL_MANIFEST ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/varnel.exe.manifest)
    string(REPLACE "." "," VARNEL_VERSION_COMMAS "${PROJECT_VERSION}")
    add_custom_command(
        OUTPUT ${VARNEL_ICON}
        COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/png2ico.sh ${VARNEL_ICON} ${pictures}
        DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/png2ico.sh ${pictures}
        COMMENT "Writing the program's icon"
        VERBATIM)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/varnel.rc.in ${dir}/varnel.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/varnel.rc)
    set_source_files_properties(${dir}/varnel.rc PROPERTIES
        OBJECT_DEPENDS "${VARNEL_ICON};${VARNEL_MANIFEST}")
endfunction()
