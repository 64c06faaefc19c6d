#pragma once

#include "common/table/print_settings.h"
#include "common/table/table_document.h"
#include "telmiro/functions/function_list.h"

class QDialog;

namespace telmiro {

// What the tool panel needs of the main window it serves.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    // Opens a library template: the floating panels lowered, the save question, then the title naming
    // titlePath and the table file read; the panels raised and the undo history reset also after a cancel.
    virtual void openTemplate(const QString& titlePath, const QString& file) = 0;
    // The main document with the cell being typed in committed; nothing when its text is refused.
    virtual const common::TableDocument* finishedDocument() = 0;
    // The template's print settings become the main document's.
    virtual void setPrintSettings(const common::PrintSettings& settings) = 0;
    // "作用于Telmiro": one calculation over the recorded selection of the main grid.
    virtual void applyFunction(Calculation calculation, Direction direction, Scope scope) = 0;
    // A modal window of the panel, with the floating panels lowered meanwhile.
    virtual int runModal(QDialog& dialog) = 0;
};

} // namespace telmiro
