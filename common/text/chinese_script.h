#pragma once

#include <QString>
#include <memory>

namespace common {

// The published simplified/traditional character tables (OpenCC's), phrase by phrase.
enum class ScriptMapping {
    SimplifiedToTraditional,
    SimplifiedToTaiwan, // traditional forms as written in Taiwan, which BIG5 holds
    TraditionalToSimplified,
    TaiwanToSimplified,
};

class ScriptConverter {
public:
    explicit ScriptConverter(ScriptMapping mapping);
    ~ScriptConverter();
    ScriptConverter(const ScriptConverter&) = delete;
    ScriptConverter& operator=(const ScriptConverter&) = delete;
    ScriptConverter(ScriptConverter&&) noexcept;
    ScriptConverter& operator=(ScriptConverter&&) noexcept;

    // False when the tables could not be loaded (the reason is logged).
    bool isReady() const { return handle_ != nullptr; }
    // The converted text; the text unchanged when the converter is not ready or fails.
    QString convert(const QString& text) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace common
