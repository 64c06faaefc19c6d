#pragma once

#include "telmiro/editor/undo_history.h"
#include "telmiro/sums/recorded_selection.h"

#include <QString>

namespace telmiro {

// Database mode: the grid holds a copy of a database's records being edited; columns stay fixed.
enum class DocumentMode { Table, Database };
// Where 数据源1 takes its rows from: the general in-memory provider or a database file.
enum class Provider { General, Database };

// The editor's document state, one per process, owned by the main window.
struct EditorState {
    QString currentFile; // the .grd file read or last saved; empty when untitled or a database view
    bool modified = false;
    DocumentMode mode = DocumentMode::Table;
    Provider provider = Provider::General;
    UndoHistory history;
    bool equalRowHeights = false;
    bool appendOnEnter = true;
    RecordedSelection recordedSelection;

    // Columns may be neither inserted nor deleted.
    bool inDatabaseMode() const { return mode == DocumentMode::Database; }
    // 数据源1 shows a database through 数据库提供者1: rows are appended at the end, row heights stay.
    bool onDatabaseProvider() const { return provider == Provider::Database; }
};

} // namespace telmiro
