/*
 * Wraps an OpenCC converter chosen by ScriptMapping. The constructor opens the configuration file
 * for the mapping and keeps the handle in a Handle whose destructor closes it. convert passes text
 * through the converter as UTF-8. When opening fails no handle is kept, and convert then returns
 * its input unchanged.
 */
#include "chinese_script.h"

#include <QLoggingCategory>
#include <opencc/opencc.h>

namespace common {

Q_LOGGING_CATEGORY(textScript, "common.text.script")

struct ScriptConverter::Handle {
    opencc_t od;
    ~Handle() { opencc_close(od); }
};

namespace {
const char* configOf(ScriptMapping mapping) {
    switch (mapping) {
    case ScriptMapping::SimplifiedToTraditional:
        return "s2t.json";
    case ScriptMapping::SimplifiedToTaiwan:
        return "s2tw.json";
    case ScriptMapping::TraditionalToSimplified:
        return "t2s.json";
    case ScriptMapping::TaiwanToSimplified:
        return "tw2s.json";
    }
    return "s2t.json";
}
} // namespace

ScriptConverter::ScriptConverter(ScriptMapping mapping) {
    const opencc_t od = opencc_open(configOf(mapping));
    // opencc_open reports failure with the handle value -1 rather than null, and the converter is
    // then left without a handle.
    if (od == reinterpret_cast<opencc_t>(-1)) {
        qCWarning(textScript) << "cannot load the character tables" << configOf(mapping) << opencc_error();
        return;
    }
    handle_.reset(new Handle{od});
}

ScriptConverter::~ScriptConverter() = default;
ScriptConverter::ScriptConverter(ScriptConverter&&) noexcept = default;
ScriptConverter& ScriptConverter::operator=(ScriptConverter&&) noexcept = default;

QString ScriptConverter::convert(const QString& text) const {
    if (!handle_ || text.isEmpty())
        return text;
    const QByteArray utf8 = text.toUtf8();
    char* converted = opencc_convert_utf8(handle_->od, utf8.constData(), size_t(utf8.size()));
    if (!converted) {
        qCWarning(textScript) << "conversion failed" << opencc_error();
        return text;
    }
    // The result is copied into a QString before the library's buffer is freed.
    QString result = QString::fromUtf8(converted);
    opencc_convert_utf8_free(converted);
    return result;
}

} // namespace common
