/*
 * Swaps in a static Qt message handler for its lifetime and keeps the warnings of one named
 * category in a list shared by all instances. The destructor puts back the handler that was in
 * place before.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace testing_support {

// Collects the warnings logged under one category while it lives.
class LogCapture {
public:
    explicit LogCapture(const char* category) {
        category_ = category;
        warnings_.clear();
        previous_ = qInstallMessageHandler(record);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& warnings() const { return warnings_; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Only warnings of the category are kept; other message types and categories are not
        // recorded.
        if (type == QtWarningMsg && context.category &&
            QLatin1String(context.category) == QLatin1String(category_))
            warnings_ << text;
    }

    inline static const char* category_ = nullptr;
    inline static QStringList warnings_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace testing_support
