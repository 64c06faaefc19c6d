#pragma once

#include "corvel/core/incoming_class_id.h"

#include <QChar>
#include <QString>
#include <array>

namespace corvel {


struct IncomingClass {
    IncomingClassId id;
    QString name;            // 承办件, 呈阅件, 活动件
    QString table;           // the class table of the current year
    QString prefix;          // of every registration number: "", "CY", "HD"
    QString startColumn;     // the class's start-number column of 基础信息
    QString abstractCaption; // abstract box and list column 10
    QString formRadio;       // radio buttons of the registration form, the list filter and the query
    QString listRadio;
    QString queryRadio;
    bool usableWithSimpleTemplate;

    // The character that marks a number of this class; none for 承办件, whose numbers start with the year.
    QChar firstCharacter() const { return prefix.isEmpty() ? QChar() : prefix.front(); }
};

const IncomingClass& incomingClass(IncomingClassId id);
const std::array<IncomingClass, 3>& incomingClasses();

// "C…" is 呈阅件, "H…" 活动件, anything else (a lower-case c too) 承办件.
IncomingClassId classOfNumber(const QString& number);

} // namespace corvel
