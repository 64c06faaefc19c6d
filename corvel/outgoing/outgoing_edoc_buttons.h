#pragma once

#include "corvel/core/corvel_context.h"

#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace corvel {

// The entries a list box shows, in order.
QStringList listEntries(const QListWidget& list);

// The buttons over the outgoing form's electronic-document list: main text, attachments (both copied
// into 发文电子版 under names made from the document number), open, remove, clear.
class OutgoingEdocButtons : public QWidget {
    Q_OBJECT
public:
    // docNumber gives the text of 编辑框字号1 as typed.
    OutgoingEdocButtons(CorvelContext& context, QListWidget& list, std::function<QString()> docNumber,
                        QWidget* parent = nullptr);

    void addMainText();
    void addAttachments();
    void openSelected();
    void removeSelected();
    void clearList();

private:
    QStringList entries() const { return listEntries(list_); }
    void setEntries(const QStringList& entries);
    // False, after saying why, when the number cannot begin a file name inside the folder.
    bool numberUsable(const QString& number);
    QListWidgetItem* selectedItem() const;

    CorvelContext& context_;
    QListWidget& list_;
    std::function<QString()> docNumber_;
};

} // namespace corvel
