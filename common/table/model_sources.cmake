# The document model, its .grd format and byte images, paper and pagination: Qt Core and Gui only, no
# widgets, so the fuzz target can build them alone.
set(COMMON_TABLE_MODEL_SOURCES)
foreach(file
    cell_range.h cell_format.h cell_format.cpp format_pool.h
    print_settings.h print_settings.cpp
    commit_subscription.h table_document.h table_document.cpp table_structure.cpp table_blocks.cpp
    grd_codec.h grd_codec.cpp grd_writer.cpp grd_reader.cpp
    paper.h paper.cpp pagination.h pagination.cpp
    undo_step.h undo_step.cpp)
  list(APPEND COMMON_TABLE_MODEL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${file})
endforeach()
