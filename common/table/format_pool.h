#pragma once

#include "common/table/cell_format.h"

#include <QHash>
#include <vector>

namespace common {

// Distinct cell formats, shared by the cells that use them. Ids stay valid for the pool's life, so
// formats no cell uses any more are only dropped when a document is saved.
class FormatPool {
public:
    quint32 intern(const CellFormat& format) {
        auto it = ids_.constFind(format);
        if (it != ids_.constEnd())
            return it.value();
        const auto id = quint32(formats_.size());
        formats_.push_back(format);
        ids_.insert(format, id);
        return id;
    }
    const CellFormat& at(quint32 id) const { return formats_[id]; }
    size_t size() const { return formats_.size(); }
    quint32 defaultFormat() { return intern(CellFormat{}); }

private:
    std::vector<CellFormat> formats_;
    QHash<CellFormat, quint32> ids_;
};

} // namespace common
