# Copies every file of SOURCE_DIR into TARGET_DIR that TARGET_DIR does not have yet: templates a user
# edited are never replaced by a rebuild.
file(GLOB files "${SOURCE_DIR}/*")
foreach(file ${files})
  get_filename_component(name "${file}" NAME)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY_FILE "${file}" "${TARGET_DIR}/${name}")
  endif()
endforeach()
