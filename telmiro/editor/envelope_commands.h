#pragma once

#include "telmiro/envelope/envelope_context.h"
#include "telmiro/envelope/envelope_state.h"

#include <QObject>

namespace telmiro {

class MainWindow;

// Envelopes in the editor: 信封打印模板管理 (menu and 工具条1) opens the designer and 批量打印信封 the batch
// window, both modal over the window's table and grid cursor; the envelope state lives for the whole run.
class EnvelopeCommands : public QObject {
    Q_OBJECT
public:
    explicit EnvelopeCommands(MainWindow& window);

private:
    TableCursor cursor() const;
    void openDesigner();
    // Without the designer, a batch prints with the layout saved last, else the initial one.
    void openBatch();

    MainWindow& window_;
    EnvelopeContext context_;
    EnvelopeState state_;
};

} // namespace telmiro
