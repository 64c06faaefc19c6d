#pragma once

#include "corvel/incoming/numbering.h"

#include <QDate>
#include <QVariantList>
#include <optional>
#include <vector>

namespace corvel {

// What the filter of the incoming list asks for; a missing condition is one whose box is unchecked.
struct IncomingListFilter {
    std::optional<IncomingClassId> onlyClass; // none: all three classes
    std::optional<QDate> receivedOn;
    std::optional<QString> titlePart; // "%" inside stays a wildcard
    std::optional<QString> docNumber; // exact
};

struct IncomingListStatement {
    QString sql;
    QVariantList values;
    std::optional<IncomingClassId> onlyClass; // kept in AppState.listClass; none for all classes
    // The same records class by class, each read along its number index and counted by it.
    struct Part {
        QString select;
        QString count;
        QVariantList values;
    };
    std::vector<Part> parts;
};

// One class in 文件编号 order, or all three: 承办件, then 活动件, then 呈阅件, each in 文件编号 order.
IncomingListStatement incomingListStatement(const IncomingListFilter& filter);

// How the class shown changes the list: the caption of column 10 and the widths of columns 7, 8 and 12
// (密级, 等级, 领导批示), which 呈阅件 and 活动件 hide.
struct ClassColumns {
    QString abstractCaption;
    int secrecyWidth;
    int gradeWidth;
    int instructionsWidth;
};

ClassColumns classColumns(IncomingClassId id);

} // namespace corvel
